// Reads of a logged-in terminal's resources and card monitoring (command 33).
// Each hands the terminal's reply to the caller unchanged.
#pragma once

#include <cstdint>
#include <string>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class MonitorConfigurator : public IModule {
public:
    MonitorConfigurator(IDorvanRequester& requester, IDataManager& dataManager);

    // Parameter {"sn"} for all but getMonitorInfoByReceiverIndex.
    void getConfiguration(const std::string& json, CompletionCallback callback, uint16_t subCode);
    void getCPUUsage(const std::string& json, CompletionCallback callback);
    void getCPUTemp(const std::string& json, CompletionCallback callback);
    void getAvailableMemory(const std::string& json, CompletionCallback callback);
    void getAvailableStorageData(const std::string& json, CompletionCallback callback);
    void getSendCardMonitorInfo(const std::string& json, CompletionCallback callback);
    void getReceiverCountAndInfo(const std::string& json, CompletionCallback callback);
    // {"sn","info":{"receiveCardRegionInfo":[{"connectedIndex","portIndex"},...]}}
    void getMonitorInfoByReceiverIndex(const std::string& json, CompletionCallback callback);
};
