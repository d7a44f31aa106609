#include "networkconfigurator.h"

#include <iostream>
#include <utility>

#include "dorvancoreassist/requestdatahelper.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvancorecommon/idorvanrequester.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "jsonserializer/advancedrecords.h"
#include "jsonserializer/mobilenetworkrecords.h"
#include "jsonserializer/networkcheckrecords.h"
#include "jsonserializer/wifirecords.h"
#include "logredact.h"
#include "modulecommon/recordrequest.h"
#include "modulecommon/terminalcodes.h"
#include "modulecommon/terminalrequest.h"
#include "spdlogger.h"

namespace {

using modulecommon::parsedRecord;
using modulecommon::recordText;
using modulecommon::sendRequest;
using modulecommon::taskSetRequest;

constexpr uint16_t kCmdAccessPoint = 17;
constexpr uint16_t kCmdWifi = 19;
constexpr uint16_t kCmdEthernet = 34;
constexpr uint16_t kCmdMobile = 35;
constexpr uint16_t kCmdPing = 107;


enum WifiSubCode : uint16_t { kSubWifiState = 1, kSubForget = 2, kSubConnect = 3, kSubDisconnect = 4, kSubList = 5 };
enum AccessPointSubCode : uint16_t { kSubApSettings = 0, kSubApOpen = 1, kSubApStation = 2 };
enum MobileSubCode : uint16_t {
    kSubMobileData = 1,
    kSubModuleExists = 2,
    kSubApnList = 3,
    kSubFlightMode = 4,
    kSubNetworkStatus = 5,
};

constexpr int32_t kNoChannel = -1;
constexpr int32_t kDefaultChannel = 6;
const char* const kStationSwitchTask = "WIFI_AP_STATION_SWITCH";
const char* const kModuleInfoTask = "GET_MODULE_INFO";
const char* const kNetworkCheckTask = "NETWORK_CHECK";

// Runs on the transport's thread: answers exactly once and lets nothing out.
template <class Fn>
void answerOnce(const CompletionCallback& callback, Fn decide) {
    uint16_t code = 0;
    std::string text;
    try {
        decide(code, text);
    } catch (const std::exception& e) {
        DLOG_ERROR("network reply unreadable: {}", e.what());
        code = ERR_JSON;
        text = e.what();
    }
    try {
        callback(code, text.c_str());
    } catch (...) {
        DLOG_ERROR("network reply callback failed");
    }
}

}  // namespace

NetworkConfigurator::NetworkConfigurator(IDorvanRequester& requester, IDataManager& dataManager,
                                         const std::vector<std::string>& knownHosts)
    : IModule(requester, dataManager), m_helper(std::make_shared<RequestDataHelper>(requester, dataManager)) {
    for (const auto& host : knownHosts) m_knownHosts[host] = 1;
}

NetworkConfigurator::~NetworkConfigurator() = default;

std::vector<std::string> NetworkConfigurator::pingKnownHostsSetting() {
    std::vector<std::string> hosts;
    const std::string& list = dorvan::Settings::get().pingKnownHosts;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        std::string name = list.substr(start, end - start);
        const size_t first = name.find_first_not_of(" \t");
        const size_t last = name.find_last_not_of(" \t");
        if (first != std::string::npos) hosts.push_back(name.substr(first, last - first + 1));
        start = end + 1;
    }
    return hosts;
}

void NetworkConfigurator::sendSnOnly(const std::string& json, CompletionCallback callback, uint16_t command,
                                     uint16_t subCode, uint8_t method) {
    DorvanCoreCommon::request(
        [this, command, subCode, method](const std::string& text, CompletionCallback cb) {
            sendRequest(m_requester, command, subCode, method, "", parsedRecord<std::string>(text), cb);
        },
        json, std::move(callback));
}

// ---- Wi-Fi and access point ----

void NetworkConfigurator::getWifiList(const std::string& json, CompletionCallback callback) {
    sendSnOnly(json, std::move(callback), kCmdWifi, kSubList, kMethodGet);
}

void NetworkConfigurator::connectWifiNetwork(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            const auto wifi = parsedRecord<ns::WifiConnect>(text);
            sendRequest(m_requester, kCmdWifi, kSubConnect, kMethodSet, recordText(wifi.taskInfo), wifi.sn, cb);
        },
        json, std::move(callback));
}

void NetworkConfigurator::getWifiCurrentStatus(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            const auto sn = parsedRecord<std::string>(text);
            // Built here, not by the task helper: the task has no "orderId"
            // and a text "data", and the reply goes to the host as it came.
            ns::WifiApStation query;
            query.source = DorvanCoreCommon::m_source;
            query.taskArray.push_back({kStationSwitchTask, kActionGet, ""});
            sendRequest(m_requester, kCmdTaskArray, 0, 0, recordText(query), sn, cb);
        },
        json, std::move(callback));
}

void NetworkConfigurator::setWifiApStationSwitch(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            const auto sw = parsedRecord<ns::SetWifiApStationSwitch>(text);
            sendRequest(m_requester, kCmdAccessPoint, kSubApStation, kMethodSet, recordText(sw.taskInfo), sw.sn, cb);
        },
        json, std::move(callback));
}

void NetworkConfigurator::disconnectWifiNetwork(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            const auto wifi = parsedRecord<ns::WifiDisconnect>(text);
            sendRequest(m_requester, kCmdWifi, kSubDisconnect, kMethodSet, recordText(wifi.taskInfo), wifi.sn, cb);
        },
        json, std::move(callback));
}

void NetworkConfigurator::getWifiEnabled(const std::string& json, CompletionCallback callback) {
    sendSnOnly(json, std::move(callback), kCmdWifi, kSubWifiState, kMethodGet);
}

void NetworkConfigurator::setWifiEnabled(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            const auto state = parsedRecord<ns::WifiState>(text);
            sendRequest(m_requester, kCmdWifi, kSubWifiState, kMethodSet, recordText(state.taskInfo), state.sn, cb);
        },
        json, std::move(callback));
}

void NetworkConfigurator::sendForgetWifiCommand(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            const auto wifi = parsedRecord<ns::WifiDisconnect>(text);
            sendRequest(m_requester, kCmdWifi, kSubForget, kMethodSet, recordText(wifi.taskInfo), wifi.sn, cb);
        },
        json, std::move(callback));
}

void NetworkConfigurator::getAPNetwork(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            const auto option = parsedRecord<ns::AdvancedOption>(text);
            sendRequest(m_requester, kCmdAccessPoint, kSubApSettings, kMethodGet, "", option.sn, cb);
        },
        json, std::move(callback));
}

void NetworkConfigurator::setAPNetwork(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            const auto option = parsedRecord<ns::AdvancedOption>(text);
            ns::WifiAPInfo ap;
            ap.aliasName = option.aliasName;
            ap.suffix = option.suffix;
            ap.password = option.password;
            ap.channelId = option.channelId == kNoChannel ? kDefaultChannel : option.channelId;
            sendRequest(m_requester, kCmdAccessPoint, kSubApSettings, kMethodExecute, recordText(ap), option.sn, cb);
        },
        json, std::move(callback));
}

void NetworkConfigurator::getAPNetworkOpenStatus(const std::string& json, CompletionCallback callback) {
    sendSnOnly(json, std::move(callback), kCmdAccessPoint, kSubApOpen, kMethodGetOpenStatus);
}

void NetworkConfigurator::setAPNetworkOpenStatus(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            const auto option = parsedRecord<ns::AdvancedOption>(text);
            ns::WifiAPOpenStatus status;
            status.enable = option.enable;
            sendRequest(m_requester, kCmdAccessPoint, kSubApOpen, kMethodSetOpenStatus, recordText(status), option.sn, cb);
        },
        json, std::move(callback));
}

// ---- mobile network, APNs, flight mode, Ethernet ----

void NetworkConfigurator::getMobileNetwork(const std::string& json, CompletionCallback callback) {
    sendSnOnly(json, std::move(callback), kCmdMobile, kSubMobileData, kMethodGet);
}

void NetworkConfigurator::setMobileNetwork(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            const auto mobile = parsedRecord<ns::MobileNetwork>(text);
            sendRequest(m_requester, kCmdMobile, kSubMobileData, kMethodSet, recordText(mobile.mobileData), mobile.sn, cb);
        },
        json, std::move(callback));
}

void NetworkConfigurator::isMobileModuleExisted(const std::string& json, CompletionCallback callback) {
    sendSnOnly(json, std::move(callback), kCmdMobile, kSubModuleExists, kMethodGet);
}

void NetworkConfigurator::get4GNetworkStatus(const std::string& json, CompletionCallback callback) {
    sendSnOnly(json, std::move(callback), kCmdMobile, kSubNetworkStatus, kMethodGet);
}

void NetworkConfigurator::getAPNInfo(const std::string& json, CompletionCallback callback) {
    sendSnOnly(json, std::move(callback), kCmdMobile, kSubApnList, kMethodGet);
}

void NetworkConfigurator::setAPNInfo(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            auto apn = parsedRecord<ns::APNInfo>(text);
            ns::APNSDatas body;
            body.APNs = std::move(apn.APNs);
            sendRequest(m_requester, kCmdMobile, kSubApnList, kMethodSet, recordText(body), apn.sn, cb);
        },
        json, std::move(callback));
}

void NetworkConfigurator::setFlightMode(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            const auto flight = parsedRecord<ns::FlightModeInfo>(text);
            sendRequest(m_requester, kCmdMobile, kSubFlightMode, kMethodSet, text, flight.sn, cb);
        },
        json, std::move(callback));
}

void NetworkConfigurator::getFlightMode(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            const auto sn = parsedRecord<std::string>(text);
            std::cout << "sn = " << sn << " data = " << dorvan::redact(text) << std::endl;
            sendRequest(m_requester, kCmdMobile, kSubFlightMode, kMethodGet, "", sn, cb);
        },
        json, std::move(callback));
}

void NetworkConfigurator::getEthernetInfo(const std::string& json, CompletionCallback callback) {
    sendSnOnly(json, std::move(callback), kCmdEthernet, 0, kMethodGet);
}

void NetworkConfigurator::setEthernetInfo(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            const auto ethernet = parsedRecord<ns::EthernetInfo>(text);
            sendRequest(m_requester, kCmdEthernet, 0, kMethodSet, recordText(ethernet.taskInfo), ethernet.sn, cb);
        },
        json, std::move(callback));
}

// ---- task-array reads and the ping verdict ----

void NetworkConfigurator::getModuleInfo(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            m_helper->getFor0x99(parsedRecord<std::string>(text), kModuleInfoTask, [cb](uint16_t code, const char* t) {
                const std::string reply = t ? t : "";
                if (code != 0) {
                    // A terminal's task error carries no data; a refusal keeps its message.
                    cb(code, RequestDataHelper::isTaskArrayReply(t) ? "" : reply.c_str());
                    return;
                }
                ns::GetModuleInfoResponse parsed;
                try {
                    ns::from_string(reply, parsed);
                } catch (const std::exception& e) {
                    cb(ERR_JSON, e.what());
                    return;
                }
                RequestDataHelper::getDataValue(parsed, cb);
            });
        },
        json, std::move(callback));
}

void NetworkConfigurator::setNetworkCheck(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            auto params = parsedRecord<ns::SetNetWorkData>(text);
            ns::SetNetWorkTaskArrayData data;
            data.enable = true;
            data.networkConfigs = std::move(params.data);
            m_helper->setFor0x99(params.sn, taskSetRequest(kNetworkCheckTask, std::move(data)), cb);
        },
        json, std::move(callback));
}

void NetworkConfigurator::getNetworkCheck(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            m_helper->getValueFor0x99<ns::GetNetworkCheckInfo>(parsedRecord<std::string>(text), kNetworkCheckTask, cb);
        },
        json, std::move(callback));
}

void NetworkConfigurator::pingVerdict(uint16_t code, const std::string& text,
                                      const CompletionCallback& callback) const {
    answerOnce(callback, [&](uint16_t& c, std::string& out) {
        if (code != 0) {
            c = code;
            out = text;
            return;
        }
        ns::GetNetworkPingResponse ping;  // no "state": a failed ping
        ns::from_string(text, ping);
        if (!ping.state) {
            c = ERR_PING_FAILED;
            out = descriptionWithError(ERR_PING_FAILED);
            return;
        }
        const auto known = m_knownHosts.find(ping.url);
        c = (known != m_knownHosts.end() && known->second == 1) ? 0 : ERR_NOT_PUBLIC_NETWORK;
        out = ping.url;
    });
}

void NetworkConfigurator::getNetworkPing(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            const auto sn = parsedRecord<std::string>(text);
            // The module lives as long as the core, which outlives every link.
            sendRequest(m_requester, kCmdPing, 1, kMethodGet, "", sn,
                        [this, cb](uint16_t code, const char* t) { pingVerdict(code, t ? t : "", cb); });
        },
        json, std::move(callback));
}
