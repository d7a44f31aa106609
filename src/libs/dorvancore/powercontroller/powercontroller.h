// The terminal's power controllers in task-array form (command 153): function
// power and power mode, relay power and solid-state power. A setting answers
// the first task's "errorCode"; a query answers it with that task's "data".
#pragma once

#include <memory>
#include <string>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class RequestDataHelper;

class PowerController : public IModule {
public:
    PowerController(IDorvanRequester& requester, IDataManager& dataManager);

    // Function power: {"sn", "taskInfo": [...]}; power mode {"sn", "taskInfo": {"mode": text}}.
    void setPowerInfoManual(const std::string& json, CompletionCallback callback);
    void setPowerInfoPolicy(const std::string& json, CompletionCallback callback);
    void setPowerMode(const std::string& json, CompletionCallback callback);
    // Queries take {"sn"}.
    void getPowerInfoPolicy(const std::string& json, CompletionCallback callback);
    void getPowerInfoStatus(const std::string& json, CompletionCallback callback);
    void getPowerMode(const std::string& json, CompletionCallback callback);

    // Relay power: {"sn", "taskInfo": [...]} ({"relayStatus": [...]} for the states).
    void setRelayPowerManual(const std::string& json, CompletionCallback callback);
    void setRelayPowerPolicy(const std::string& json, CompletionCallback callback);
    void setRelayPowerStatus(const std::string& json, CompletionCallback callback);
    void getRelayPowerPolicy(const std::string& json, CompletionCallback callback);
    void getRelayPowerStatus(const std::string& json, CompletionCallback callback);

    // Solid-state power: {"sn", "data": [...]} ({"relayStatus": [...]} for the states).
    void setManualSolidPower(const std::string& json, CompletionCallback callback);
    void setTimingSolidPower(const std::string& json, CompletionCallback callback);
    void setSolidPowerStatus(const std::string& json, CompletionCallback callback);
    void getTimingSolidPower(const std::string& json, CompletionCallback callback);
    void getSolidPowerStatus(const std::string& json, CompletionCallback callback);
    void isExistSolidPower(const std::string& json, CompletionCallback callback);

private:
    std::shared_ptr<RequestDataHelper> m_helper;
};
