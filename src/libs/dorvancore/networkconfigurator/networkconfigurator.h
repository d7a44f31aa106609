// A terminal's networking: Wi-Fi station and access point (commands 19 and
// 17), mobile network, APNs and flight mode (35), Ethernet (34), the
// AP/station state, module information and network check (task-array command
// 153) and the ping verdict (107). All on the main link.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class RequestDataHelper;

class NetworkConfigurator : public IModule {
public:
    // knownHosts: the hosts a successful ping must name to count as reaching
    // the public network (DORVAN_PING_KNOWN_HOSTS by default).
    NetworkConfigurator(IDorvanRequester& requester, IDataManager& dataManager,
                        const std::vector<std::string>& knownHosts = pingKnownHostsSetting());
    ~NetworkConfigurator() override;

    // The comma-separated DORVAN_PING_KNOWN_HOSTS, blanks around names dropped.
    static std::vector<std::string> pingKnownHostsSetting();

    // ---- Wi-Fi and access point; the terminal's reply is handed on ----
    void getWifiList(const std::string& json, CompletionCallback callback);            // {"sn"}
    void connectWifiNetwork(const std::string& json, CompletionCallback callback);     // {"sn","taskInfo":{"ssid","password"}}
    void getWifiCurrentStatus(const std::string& json, CompletionCallback callback);   // {"sn"}
    void setWifiApStationSwitch(const std::string& json, CompletionCallback callback); // {"sn","taskInfo":{...}}
    void disconnectWifiNetwork(const std::string& json, CompletionCallback callback);  // {"sn","taskInfo":{"ssid"}}
    void getWifiEnabled(const std::string& json, CompletionCallback callback);         // {"sn"}
    void setWifiEnabled(const std::string& json, CompletionCallback callback);         // {"sn","taskInfo":{"state"}}
    void sendForgetWifiCommand(const std::string& json, CompletionCallback callback);  // {"sn","taskInfo":{"ssid"}}
    void getAPNetwork(const std::string& json, CompletionCallback callback);           // optional {"sn"}
    // Optional {"sn","aliasName","suffix","password","channelId"}; no channel: 6.
    void setAPNetwork(const std::string& json, CompletionCallback callback);
    void getAPNetworkOpenStatus(const std::string& json, CompletionCallback callback);  // {"sn"}
    void setAPNetworkOpenStatus(const std::string& json, CompletionCallback callback);  // optional {"sn","enable"}

    // ---- mobile network, APNs, flight mode, Ethernet ----
    void getMobileNetwork(const std::string& json, CompletionCallback callback);       // {"sn"}
    void setMobileNetwork(const std::string& json, CompletionCallback callback);       // {"sn","mobileData":{...}}
    void isMobileModuleExisted(const std::string& json, CompletionCallback callback);  // {"sn"}
    void get4GNetworkStatus(const std::string& json, CompletionCallback callback);     // {"sn"}
    void getAPNInfo(const std::string& json, CompletionCallback callback);             // {"sn"}
    void setAPNInfo(const std::string& json, CompletionCallback callback);             // optional {"sn","APNs"}
    void setFlightMode(const std::string& json, CompletionCallback callback);  // optional {"sn","enable"}, sent as given
    void getFlightMode(const std::string& json, CompletionCallback callback);          // {"sn"}
    void getEthernetInfo(const std::string& json, CompletionCallback callback);        // {"sn"}
    void setEthernetInfo(const std::string& json, CompletionCallback callback);  // {"sn","taskInfo":{"ethernets"}}

    // ---- task-array reads and the ping verdict ----
    // {"sn"}: the module's {"Imei","model","version"}; a terminal error code
    // comes with an empty text.
    void getModuleInfo(const std::string& json, CompletionCallback callback);
    // {"sn","data":[{"address","enable","type"}]}: answers the task's code.
    void setNetworkCheck(const std::string& json, CompletionCallback callback);
    // {"sn"}: the task's code and {"enable","networkConfigs","orderId"}.
    void getNetworkCheck(const std::string& json, CompletionCallback callback);
    // {"sn"}: 0 and the pinged host when it is a known one, 554 and the host
    // when it is not, 555 "ping failed" when the ping failed (or the reply
    // does not say); a refusal or terminal error passes through.
    void getNetworkPing(const std::string& json, CompletionCallback callback);

private:
    void pingVerdict(uint16_t code, const std::string& text, const CompletionCallback& callback) const;

    std::shared_ptr<RequestDataHelper> m_helper;
    std::map<std::string, int32_t> m_knownHosts;  // host -> 1 when known
};
