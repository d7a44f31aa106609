/*
 * Handles a terminal's VPN profile on two paths. The classic get and set use command kCmdSystem
 * with sub-code 14 and en_SYSSET. The set stamps the kit's source onto taskInfo and sends that
 * record alone. VPNManagerFor0x99 builds a one-task array through the shared RequestDataHelper.
 */
#include "vpnconnection.h"

#include <utility>

#include "dorvancoreassist/requestdatahelper.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "jsonserializer/vpnrecords.h"
#include "modulecommon/settingrequest.h"
#include "modulecommon/terminalcodes.h"

namespace {

constexpr uint16_t kSubVpn = 14;

// Unlike the USB commands on the same kCmdSystem, these carry en_SYSSET as a fourth member.
constexpr TerminalCommand kVpnGet{kCmdSystem, kSubVpn, kMethodGet, en_SYSSET};
constexpr TerminalCommand kVpnSet{kCmdSystem, kSubVpn, kMethodSet, en_SYSSET};

}  // namespace

VPNConnection::VPNConnection(IDorvanRequester& requester, IDataManager& dataManager)
    : IModule(requester, dataManager), m_helper(std::make_shared<RequestDataHelper>(requester, dataManager)) {}

VPNConnection::~VPNConnection() = default;

void VPNConnection::setVPNConnectInfo(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendWith<ns::VPN>(m_requester, json, kVpnSet, std::move(callback),
                                      [](ns::VPN& vpn, std::string& body, const CompletionCallback&) {
                                          vpn.taskInfo.source = DorvanCoreCommon::m_source;
                                          ns::to_string(vpn.taskInfo, body);
                                          return true;
                                      });
}

void VPNConnection::getVPNConnectInfo(const std::string& json, CompletionCallback callback) {
    SettingRequest::query(m_requester, json, kVpnGet, std::move(callback));
}

void VPNConnection::VPNManagerFor0x99(const std::string& json, CompletionCallback callback) {
    // The host chooses the task's action.
    SettingRequest::setTaskWith<ns::VPNRequestFor0x99>(
        m_helper, json, std::move(callback), [](ns::VPNRequestFor0x99& params) {
            ns::VPNRequestDataFor0x99 request;
            request.source = DorvanCoreCommon::m_source;
            // The array always holds exactly one task, named "VPN", with kNewOrderId. The host's
            // action is passed through unchecked.
            request.taskArray.push_back({"VPN", kNewOrderId, params.action, std::move(params.data)});
            return request;
        });
}
