// A terminal's memory reading and the end of a data collection.
#pragma once

#include <string>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class StatusCollector : public IModule {
public:
    StatusCollector(IDorvanRequester& requester, IDataManager& dataManager);

    // {"sn"}: command 33, sub-code 3, the reply unchanged.
    void startGetAvailableMemoryData(const std::string& json, CompletionCallback callback);
    // {"sn", "type"}: ends that collection (command 36, sub-code 1, method 3).
    void finishData(const std::string& json, CompletionCallback callback);
};
