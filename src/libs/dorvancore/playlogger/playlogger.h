// Where a terminal keeps its play log.
#pragma once

#include <string>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class PlayLogger : public IModule {
public:
    PlayLogger(IDorvanRequester& requester, IDataManager& dataManager);
    // {"sn"}; the terminal's answer unchanged.
    void getPlaylogPath(const std::string& json, CompletionCallback callback);
};
