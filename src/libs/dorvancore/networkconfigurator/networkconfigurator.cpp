/*
 * Configures a terminal's networks: Wi-Fi, access point, mobile data, APNs, flight mode, Ethernet,
 * module info, network check and ping. Each one is a single SettingRequest call over the command
 * table below. Most reads are bodyless gets passed straight to the caller. Writes build a body
 * from the parsed parameter, and the task-array ones go through the shared RequestDataHelper
 * m_helper. Only the module-info and ping reads handle the reply themselves, and pingVerdict
 * judges it against m_knownHosts, which is filled from the constructor's host list.
 */
#include "networkconfigurator.h"

#include <iostream>
#include <utility>

#include "dorvancoreassist/requestdatahelper.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "jsonserializer/advancedrecords.h"
#include "jsonserializer/mobilenetworkrecords.h"
#include "jsonserializer/networkcheckrecords.h"
#include "jsonserializer/tasksetrecords.h"
#include "jsonserializer/wifirecords.h"
#include "logredact.h"
#include "modulecommon/settingrequest.h"
#include "modulecommon/terminalcodes.h"
#include "spdlogger.h"

namespace {

constexpr uint16_t kCmdAccessPoint = 17;
constexpr uint16_t kCmdWifi = 19;
constexpr uint16_t kCmdEthernet = 34;
constexpr uint16_t kCmdMobile = 35;
constexpr uint16_t kCmdPing = 107;

// Sub-codes are numbered per command, so the same value means different things in the three enums.
enum WifiSubCode : uint16_t { kSubWifiState = 1, kSubForget = 2, kSubConnect = 3, kSubDisconnect = 4, kSubList = 5 };
enum AccessPointSubCode : uint16_t { kSubApSettings = 0, kSubApOpen = 1, kSubApStation = 2 };
enum MobileSubCode : uint16_t {
    kSubMobileData = 1,
    kSubModuleExists = 2,
    kSubApnList = 3,
    kSubFlightMode = 4,
    kSubNetworkStatus = 5,
};

constexpr TerminalCommand kWifiList{kCmdWifi, kSubList, kMethodGet};
constexpr TerminalCommand kWifiConnect{kCmdWifi, kSubConnect, kMethodSet};
constexpr TerminalCommand kWifiDisconnect{kCmdWifi, kSubDisconnect, kMethodSet};
constexpr TerminalCommand kWifiForget{kCmdWifi, kSubForget, kMethodSet};
constexpr TerminalCommand kWifiStateGet{kCmdWifi, kSubWifiState, kMethodGet};
constexpr TerminalCommand kWifiStateSet{kCmdWifi, kSubWifiState, kMethodSet};
constexpr TerminalCommand kApStationSet{kCmdAccessPoint, kSubApStation, kMethodSet};
constexpr TerminalCommand kApSettingsGet{kCmdAccessPoint, kSubApSettings, kMethodGet};
// The access-point settings write goes out as method 1 (kMethodExecute), not as a set, while open
// status uses its own pair of methods, 33 and 34.
constexpr TerminalCommand kApSettingsSet{kCmdAccessPoint, kSubApSettings, kMethodExecute};
constexpr TerminalCommand kApOpenGet{kCmdAccessPoint, kSubApOpen, kMethodGetOpenStatus};
constexpr TerminalCommand kApOpenSet{kCmdAccessPoint, kSubApOpen, kMethodSetOpenStatus};
constexpr TerminalCommand kMobileDataGet{kCmdMobile, kSubMobileData, kMethodGet};
constexpr TerminalCommand kMobileDataSet{kCmdMobile, kSubMobileData, kMethodSet};
constexpr TerminalCommand kMobileModuleGet{kCmdMobile, kSubModuleExists, kMethodGet};
constexpr TerminalCommand kMobileStatusGet{kCmdMobile, kSubNetworkStatus, kMethodGet};
constexpr TerminalCommand kApnGet{kCmdMobile, kSubApnList, kMethodGet};
constexpr TerminalCommand kApnSet{kCmdMobile, kSubApnList, kMethodSet};
constexpr TerminalCommand kFlightModeGet{kCmdMobile, kSubFlightMode, kMethodGet};
constexpr TerminalCommand kFlightModeSet{kCmdMobile, kSubFlightMode, kMethodSet};
constexpr TerminalCommand kEthernetGet{kCmdEthernet, 0, kMethodGet};
constexpr TerminalCommand kEthernetSet{kCmdEthernet, 0, kMethodSet};
constexpr TerminalCommand kPingGet{kCmdPing, 1, kMethodGet};
// Sub-code 0 with method 0 of command 153 carries a task array in its body.
constexpr TerminalCommand kNetworkTaskArray{kCmdTaskArray, 0, kMethodTaskArray};

// An AdvancedOption channel of -1 means none was chosen, and setAPNetwork then sends channel 6.
constexpr int32_t kNoChannel = -1;
constexpr int32_t kDefaultChannel = 6;
const std::string kStationSwitchTask = "WIFI_AP_STATION_SWITCH";
const std::string kModuleInfoTask = "GET_MODULE_INFO";
const std::string kNetworkCheckTask = "NETWORK_CHECK";

// Runs on the transport's thread: answers exactly once and lets nothing out.
template <class Fn>
void answerOnce(const CompletionCallback& callback, Fn decide) {
    // If decide returns without setting anything, the answer is (0, "").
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
        // The callback is called once, after decide, and its exceptions are logged and dropped.
        callback(code, text.c_str());
    } catch (...) {
        DLOG_ERROR("network reply callback failed");
    }
}

}  // namespace

NetworkConfigurator::NetworkConfigurator(IDorvanRequester& requester, IDataManager& dataManager,
                                         const std::vector<std::string>& knownHosts)
    : IModule(requester, dataManager), m_helper(std::make_shared<RequestDataHelper>(requester, dataManager)) {
    // Each host maps to 1, the value pingVerdict requires; duplicates collapse into one entry, and
    // an empty list leaves every ping host unknown.
    for (const auto& host : knownHosts) m_knownHosts[host] = 1;
}

NetworkConfigurator::~NetworkConfigurator() = default;

// Splits the pingKnownHosts setting on commas, trims spaces and tabs from each piece, and skips
// pieces that are empty after trimming. "a, b,,c " gives a, b and c, and an empty setting gives no
// hosts.
std::vector<std::string> NetworkConfigurator::pingKnownHostsSetting() {
    std::vector<std::string> hosts;
    const std::string& list = dorvan::Settings::get().pingKnownHosts;
    size_t start = 0;
    // Using <= lets the piece after the last comma, or the whole text when there is no comma, be
    // examined; start then becomes size + 1, which ends the loop.
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        std::string name = list.substr(start, end - start);
        const size_t first = name.find_first_not_of(" \t");
        const size_t last = name.find_last_not_of(" \t");
        // last cannot be npos when first is not, so the substring always stays in range.
        if (first != std::string::npos) hosts.push_back(name.substr(first, last - first + 1));
        start = end + 1;
    }
    return hosts;
}

// ---- Wi-Fi and access point ----

void NetworkConfigurator::getWifiList(const std::string& json, CompletionCallback callback) {
    // Like every query here, only the parameter's sn is read and the body is empty.
    SettingRequest::query(m_requester, json, kWifiList, std::move(callback));
}

void NetworkConfigurator::connectWifiNetwork(const std::string& json, CompletionCallback callback) {
    // Like every sendField here, the sn and the body come from one envelope; the body is the
    // serialized member named, here taskInfo.
    SettingRequest::sendField(m_requester, json, kWifiConnect, std::move(callback), &ns::WifiConnect::taskInfo);
}

void NetworkConfigurator::getWifiCurrentStatus(const std::string& json, CompletionCallback callback) {
    // With std::string as the envelope, snOf returns the string itself, so the parameter is read
    // as its sn alone and the body ignores everything else.
    SettingRequest::sendWith<std::string>(
        m_requester, json, kNetworkTaskArray, std::move(callback),
        [](const std::string&, std::string& body, const CompletionCallback&) {
            // Built here, not by the task helper: the task has no "orderId"
            // and a text "data", and the reply goes to the host as it came.
            ns::WifiApStation query;
            query.source = DorvanCoreCommon::m_source;
            query.taskArray.push_back({kStationSwitchTask, kActionGet, ""});
            ns::to_string(query, body);
            return true;
        });
}

void NetworkConfigurator::setWifiApStationSwitch(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendField(m_requester, json, kApStationSet, std::move(callback),
                              &ns::SetWifiApStationSwitch::taskInfo);
}

void NetworkConfigurator::disconnectWifiNetwork(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendField(m_requester, json, kWifiDisconnect, std::move(callback), &ns::WifiDisconnect::taskInfo);
}

void NetworkConfigurator::getWifiEnabled(const std::string& json, CompletionCallback callback) {
    SettingRequest::query(m_requester, json, kWifiStateGet, std::move(callback));
}

void NetworkConfigurator::setWifiEnabled(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendField(m_requester, json, kWifiStateSet, std::move(callback), &ns::WifiState::taskInfo);
}

void NetworkConfigurator::sendForgetWifiCommand(const std::string& json, CompletionCallback callback) {
    // Forgetting a network reuses the WifiDisconnect envelope; only the sub-code differs from
    // disconnectWifiNetwork.
    SettingRequest::sendField(m_requester, json, kWifiForget, std::move(callback), &ns::WifiDisconnect::taskInfo);
}

void NetworkConfigurator::getAPNetwork(const std::string& json, CompletionCallback callback) {
    // Unlike query, the parameter must parse as AdvancedOption before anything is sent, though the
    // body stays empty.
    SettingRequest::sendWith<ns::AdvancedOption>(
        m_requester, json, kApSettingsGet, std::move(callback),
        [](const ns::AdvancedOption&, std::string&, const CompletionCallback&) { return true; });
}

void NetworkConfigurator::setAPNetwork(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendWith<ns::AdvancedOption>(
        m_requester, json, kApSettingsSet, std::move(callback),
        [](const ns::AdvancedOption& option, std::string& body, const CompletionCallback&) {
            ns::WifiAPInfo ap;
            ap.aliasName = option.aliasName;
            ap.suffix = option.suffix;
            ap.password = option.password;
            // Only these four fields reach the body; a channel of -1 becomes 6, and any other
            // value, 11 say, is sent as given.
            ap.channelId = option.channelId == kNoChannel ? kDefaultChannel : option.channelId;
            ns::to_string(ap, body);
            return true;
        });
}

void NetworkConfigurator::getAPNetworkOpenStatus(const std::string& json, CompletionCallback callback) {
    SettingRequest::query(m_requester, json, kApOpenGet, std::move(callback));
}

void NetworkConfigurator::setAPNetworkOpenStatus(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendWith<ns::AdvancedOption>(
        m_requester, json, kApOpenSet, std::move(callback),
        [](const ns::AdvancedOption& option, std::string& body, const CompletionCallback&) {
            ns::WifiAPOpenStatus status;
            // The body carries only the parameter's enable flag.
            status.enable = option.enable;
            ns::to_string(status, body);
            return true;
        });
}

// ---- mobile network, APNs, flight mode, Ethernet ----

void NetworkConfigurator::getMobileNetwork(const std::string& json, CompletionCallback callback) {
    SettingRequest::query(m_requester, json, kMobileDataGet, std::move(callback));
}

void NetworkConfigurator::setMobileNetwork(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendField(m_requester, json, kMobileDataSet, std::move(callback), &ns::MobileNetwork::mobileData);
}

void NetworkConfigurator::isMobileModuleExisted(const std::string& json, CompletionCallback callback) {
    SettingRequest::query(m_requester, json, kMobileModuleGet, std::move(callback));
}

void NetworkConfigurator::get4GNetworkStatus(const std::string& json, CompletionCallback callback) {
    SettingRequest::query(m_requester, json, kMobileStatusGet, std::move(callback));
}

void NetworkConfigurator::getAPNInfo(const std::string& json, CompletionCallback callback) {
    SettingRequest::query(m_requester, json, kApnGet, std::move(callback));
}

void NetworkConfigurator::setAPNInfo(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendWith<ns::APNInfo>(m_requester, json, kApnSet, std::move(callback),
                                          [](ns::APNInfo& apn, std::string& body, const CompletionCallback&) {
                                              ns::APNSDatas list;
                                              // Moving APNs out does no harm: sendWith reads the
                                              // envelope's sn only after prepare, and sn is not
                                              // touched here.
                                              list.APNs = std::move(apn.APNs);
                                              ns::to_string(list, body);
                                              return true;
                                          });
}

void NetworkConfigurator::setFlightMode(const std::string& json, CompletionCallback callback) {
    // Once the parameter parses as FlightModeInfo, the body is the whole parameter text as
    // received.
    SettingRequest::sendParam<ns::FlightModeInfo>(m_requester, json, kFlightModeSet, std::move(callback));
}

void NetworkConfigurator::getFlightMode(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendBuilt(m_requester, json, kFlightModeGet, std::move(callback),
                              [](const std::string& text, std::string& sn, std::string&, CompletionCallback&) {
                                  ns::from_string(text, sn);
                                  // Works like a query, plus a console line with the sn and the
                                  // parameter passed through dorvan::redact.
                                  std::cout << "sn = " << sn << " data = " << dorvan::redact(text) << std::endl;
                                  return true;
                              });
}

void NetworkConfigurator::getEthernetInfo(const std::string& json, CompletionCallback callback) {
    SettingRequest::query(m_requester, json, kEthernetGet, std::move(callback));
}

void NetworkConfigurator::setEthernetInfo(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendField(m_requester, json, kEthernetSet, std::move(callback), &ns::EthernetInfo::taskInfo);
}

// ---- task-array reads and the ping verdict ----

void NetworkConfigurator::getModuleInfo(const std::string& json, CompletionCallback callback) {
    SettingRequest::getTaskText(
        m_helper, json, kModuleInfoTask, std::move(callback),
        [](uint16_t code, const char* t, const CompletionCallback& cb) {
            // A null reply text is treated as empty.
            const std::string reply = t ? t : "";
            if (code != 0) {
                // A terminal's task error carries no data; a refusal keeps its message.
                cb(code, RequestDataHelper::isTaskArrayReply(t) ? "" : reply.c_str());
                return;
            }
            ns::GetModuleInfoResponse parsed;
            try {
                // A reply that does not parse as GetModuleInfoResponse answers ERR_JSON with the
                // parser's message.
                ns::from_string(reply, parsed);
            } catch (const std::exception& e) {
                cb(ERR_JSON, e.what());
                return;
            }
            // The parsed reply and the caller's callback are handed on to
            // RequestDataHelper::getDataValue.
            RequestDataHelper::getDataValue(parsed, cb);
        });
}

void NetworkConfigurator::setNetworkCheck(const std::string& json, CompletionCallback callback) {
    SettingRequest::setTask<ns::SetNetWorkData, ns::TaskSetRequest<ns::SetNetWorkTaskArrayData>>(
        m_helper, json, kNetworkCheckTask, std::move(callback), [](const ns::SetNetWorkData& params) {
            ns::SetNetWorkTaskArrayData data;
            data.enable = true;
            data.networkConfigs = params.data;
            return data;
        });
}

void NetworkConfigurator::getNetworkCheck(const std::string& json, CompletionCallback callback) {
    // Set and get share the task type kNetworkCheckTask.
    SettingRequest::getTask<ns::GetNetworkCheckInfo>(m_helper, json, kNetworkCheckTask, std::move(callback));
}

void NetworkConfigurator::pingVerdict(uint16_t code, const std::string& text,
                                      const CompletionCallback& callback) const {
    answerOnce(callback, [&](uint16_t& c, std::string& out) {
        // A refused request keeps the terminal's own code and text.
        if (code != 0) {
            c = code;
            out = text;
            return;
        }
        ns::GetNetworkPingResponse ping;  // no "state": a failed ping
        ns::from_string(text, ping);
        // A ping that reports no success answers ERR_PING_FAILED with its standard description,
        // whatever url came back.
        if (!ping.state) {
            c = ERR_PING_FAILED;
            out = descriptionWithError(ERR_PING_FAILED);
            return;
        }
        const auto known = m_knownHosts.find(ping.url);
        // The answer is success only for a url in m_knownHosts with value 1. With known hosts
        // {"a"}, a reply {"state":true,"url":"b"} answers ERR_NOT_PUBLIC_NETWORK with the text
        // "b".
        c = (known != m_knownHosts.end() && known->second == 1) ? 0 : ERR_NOT_PUBLIC_NETWORK;
        out = ping.url;
    });
}

void NetworkConfigurator::getNetworkPing(const std::string& json, CompletionCallback callback) {
    // The module lives as long as the core, which outlives every link.
    SettingRequest::query(m_requester, json, kPingGet, std::move(callback),
                          [this](uint16_t code, const char* t, const CompletionCallback& cb) {
                              // The reader replaces the caller's answer, so every reply, failures
                              // included, reaches the caller through pingVerdict; a null text
                              // becomes empty.
                              pingVerdict(code, t ? t : "", cb);
                          });
}
