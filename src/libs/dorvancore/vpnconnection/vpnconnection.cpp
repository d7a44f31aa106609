#include "vpnconnection.h"

#include <utility>

#include "dorvancoreassist/requestdatahelper.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvancorecommon/idorvanrequester.h"
#include "jsonserializer/vpnrecords.h"
#include "modulecommon/recordrequest.h"
#include "modulecommon/terminalcodes.h"
#include "modulecommon/terminalrequest.h"

namespace {

using modulecommon::parsedRecord;
using modulecommon::recordText;
using modulecommon::sendRequest;

constexpr uint16_t kSubVpn = 14;

}  // namespace

VPNConnection::VPNConnection(IDorvanRequester& requester, IDataManager& dataManager)
    : IModule(requester, dataManager), m_helper(std::make_shared<RequestDataHelper>(requester, dataManager)) {}

VPNConnection::~VPNConnection() = default;

void VPNConnection::setVPNConnectInfo(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            auto vpn = parsedRecord<ns::VPN>(text);
            vpn.taskInfo.source = DorvanCoreCommon::m_source;
            sendRequest(m_requester, kCmdSystem, kSubVpn, kMethodSet, recordText(vpn.taskInfo), vpn.sn, cb, en_SYSSET);
        },
        json, std::move(callback));
}

void VPNConnection::getVPNConnectInfo(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            sendRequest(m_requester, kCmdSystem, kSubVpn, kMethodGet, "", parsedRecord<std::string>(text), cb, en_SYSSET);
        },
        json, std::move(callback));
}

void VPNConnection::VPNManagerFor0x99(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            auto params = parsedRecord<ns::VPNRequestFor0x99>(text);
            ns::VPNRequestDataFor0x99 request;
            request.source = DorvanCoreCommon::m_source;
            request.taskArray.push_back({"VPN", -1, params.action, std::move(params.data)});
            m_helper->setFor0x99(params.sn, request, cb);
        },
        json, std::move(callback));
}
