// The terminal's data collectors (command 36, sub-code 1): list, add, delete.
// Answers reach the caller as the transport delivers them; an add's answers
// keep coming until a delete's answer ends their routing.
#pragma once

#include <string>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class AcquisitionReceiver : public IModule {
public:
    AcquisitionReceiver(IDorvanRequester& requester, IDataManager& dataManager);

    // {"sn"}; one answer.
    void getPickerReceiver(const std::string& json, CompletionCallback callback);
    // {"sn", "info": {"pickers": [...]}}; sends "info", one callback per answer.
    void addCollector(const std::string& json, CompletionCallback callback);
    // {"sn", "info": {"type": [...]}}; sends "info", one answer.
    void deleteCollector(const std::string& json, CompletionCallback callback);
};
