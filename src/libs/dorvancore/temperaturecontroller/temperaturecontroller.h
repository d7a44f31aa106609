// A logged-in terminal's colour temperature (command 25) and the temperature
// of its screen units (command 29).
#pragma once

#include <string>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class TemperatureController : public IModule {
public:
    TemperatureController(IDorvanRequester& requester, IDataManager& dataManager);

    void getColorTemperature(const std::string& json, CompletionCallback callback);
    // Sent without a range check.
    void setColorTemperature(const std::string& json, CompletionCallback callback);
    void getScreenUnitTemp(const std::string& json, CompletionCallback callback);
};
