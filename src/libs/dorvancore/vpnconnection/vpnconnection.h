// A terminal's VPN profile: the classic pair on the system-settings link
// (command 22, sub-code 14, the reply handed on unchanged) and the "VPN" task
// of the task-array command on the main link.
#pragma once

#include <memory>
#include <string>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class RequestDataHelper;

class VPNConnection : public IModule {
public:
    VPNConnection(IDorvanRequester& requester, IDataManager& dataManager);
    ~VPNConnection() override;

    // {"sn","taskInfo":{"guid","source","taskAction","vpnInfo"}}; the kit's
    // own request source replaces the host's.
    void setVPNConnectInfo(const std::string& json, CompletionCallback callback);
    void getVPNConnectInfo(const std::string& json, CompletionCallback callback);  // {"sn"}
    // {"sn","action","data"}: one "VPN" task with the host's action, its payload
    // under "taskArray"; answers the task's code.
    void VPNManagerFor0x99(const std::string& json, CompletionCallback callback);

private:
    std::shared_ptr<RequestDataHelper> m_helper;
};
