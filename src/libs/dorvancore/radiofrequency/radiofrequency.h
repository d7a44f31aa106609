// The terminal's LoRa radio state (command 70). Keeps nothing between calls,
// so a short-lived instance serves as well as the core's.
#pragma once

#include <string>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class RadioFrequency : public IModule {
public:
    RadioFrequency(IDorvanRequester& requester, IDataManager& dataManager);

    // {"sn"}; the terminal's answer unchanged. The answer does not refer to
    // this instance, which may go once the call has returned.
    void getLoraInfo(const std::string& json, CompletionCallback callback);
};
