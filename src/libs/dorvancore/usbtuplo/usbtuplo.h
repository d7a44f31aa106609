// The terminal's USB playback authentication switch (command 22, sub-code 13).
#pragma once

#include <string>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class USBTuplo : public IModule {
public:
    USBTuplo(IDorvanRequester& requester, IDataManager& dataManager);

    // {"sn"}; the terminal's answer unchanged.
    void getUSBAuthentic(const std::string& json, CompletionCallback callback);
    // {"sn", "taskInfo": {"enable": bool}}; sends {"enable"} only.
    void setUSBAuthentic(const std::string& json, CompletionCallback callback);
};
