// A logged-in terminal's screen power: state, mode and timed policy (command
// 31), and the state and policy as task-array tasks ("SCREEN_POWER_MANUAL",
// "SCREEN_POWER_POLICY"). Values are the terminal's; none is checked here.
#pragma once

#include <memory>
#include <string>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class RequestDataHelper;

class SwitchController : public IModule {
public:
    SwitchController(IDorvanRequester& requester, IDataManager& dataManager);

    void setScreenPowerState(const std::string& json, CompletionCallback callback);
    void getScreenPowerState(const std::string& json, CompletionCallback callback);
    void setScreenPowerPolicy(const std::string& json, CompletionCallback callback);
    void getScreenPowerPolicy(const std::string& json, CompletionCallback callback);
    void setScreenPowerMode(const std::string& json, CompletionCallback callback);
    void getScreenPowerMode(const std::string& json, CompletionCallback callback);

    void setScreenPowerManual0x99(const std::string& json, CompletionCallback callback);
    void setScreenPowerPolicy0x99(const std::string& json, CompletionCallback callback);
    void GetScreenPowerManual0x99(const std::string& json, CompletionCallback callback);
    void GetScreenPowerPolicyFor0x99(const std::string& json, CompletionCallback callback);

private:
    std::shared_ptr<RequestDataHelper> m_requestDataHelper;
};
