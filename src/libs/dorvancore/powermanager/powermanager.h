// The multifunction card's power outputs (command 66): manual switching and
// the timed policy, set and read, and the real-time state. Each answer goes
// to the caller unchanged.
#pragma once

#include <string>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class PowerManager : public IModule {
public:
    PowerManager(IDorvanRequester& requester, IDataManager& dataManager);

    // {"sn", "taskInfo": {"type", "source", "data": [port policies]}}; sends "taskInfo".
    void setTimingPowerSwitchStatus(const std::string& json, CompletionCallback callback);
    // {"sn", "data": {"type", "source", "data": [ports]}}, every key optional; sends "data".
    void setManualPowerSwitchStatus(const std::string& json, CompletionCallback callback);
    // {"sn"}.
    void getTimingPowerSwitchStatus(const std::string& json, CompletionCallback callback);
    void getManualPowerSwitchStatus(const std::string& json, CompletionCallback callback);
    void getRealtimePowerSwitchStatus(const std::string& json, CompletionCallback callback);
};
