// Where a terminal keeps its running log.
#pragma once

#include <string>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class RunningLogger : public IModule {
public:
    RunningLogger(IDorvanRequester& requester, IDataManager& dataManager);
    // {"sn"}; the terminal's answer unchanged.
    void getRunningLogPath(const std::string& json, CompletionCallback callback);
};
