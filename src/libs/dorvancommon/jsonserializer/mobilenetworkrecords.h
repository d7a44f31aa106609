// Mobile network (command 35), APN list, Ethernet (command 34), flight mode
// and the mobile module's identity (task "GET_MODULE_INFO").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/tasksetrecords.h"

namespace ns {

// ---- mobile network; every key required ----

struct BasicConfigs {
    bool mobileData = false;
    bool dataRoaming = false;
    bool enable4G = false;
};

struct APN {
    std::string providerName;
};

struct Advanced {
    std::string networkType;
    ns::APN APN;
};

struct MobileNetworkInfo {
    BasicConfigs basicConfigs;
    Advanced advanced;
};

struct MobileNetwork {
    std::string sn;
    MobileNetworkInfo mobileData;
};

// ---- APN list ----

// One entry; every key read only when present. "password" is a secret.
struct APNInfoData {
    std::string carrier;
    std::string mcc;
    std::string mnc;
    std::string Apn;
    std::string user;
    std::string password;
    std::string server;
    std::string proxy;
    std::string port;
    std::string mmsc;
    std::string mmsproxy;
    std::string mmsport;
    std::string type;
    std::string protocol;
    std::string authtype;
    std::string roamingProtocol;
    bool isUserDefined = false;
    bool isUsed = false;
};

// "APNs" elements may be objects or their JSON texts; read entries are
// appended to the list.
struct APNInfo {
    std::string sn;
    std::vector<APNInfoData> APNs;
};

struct APNSDatas {
    std::vector<APNInfoData> APNs;
};

// ---- Ethernet ----

// "scopeId", "name", "dhcp" required; the rest read only when present.
struct Ethernets {
    int32_t scopeId = -1;
    std::string name;
    bool dhcp = false;
    std::string ip;
    std::string mask;
    std::string gateWay;
    std::vector<std::string> dns;
};

struct EthernetDetail {
    std::vector<Ethernets> ethernets;
};

using EthernetInfo = TaskInfoEnvelope<EthernetDetail>;

// ---- flight mode and 4G; every key read only when present ----

struct FlightModeInfo {
    std::string sn;
    bool enable = false;
};

struct NetworkStatus4G {
    int32_t mobileNetState = 0;
    int32_t netType = 0;
};

// ---- mobile module identity reply; every key required ----

struct GetModuleInfoResponseData {
    std::string Imei;
    std::string model;
    std::string version;
};

using GetModuleInfoResponseTaskArray = TaskReplyItem<GetModuleInfoResponseData>;
using GetModuleInfoResponse = TaskArrayReply<GetModuleInfoResponseTaskArray>;

void to_json(nlohmann::json& j, const BasicConfigs& r);
void from_json(const nlohmann::json& j, BasicConfigs& r);
void to_json(nlohmann::json& j, const APN& r);
void from_json(const nlohmann::json& j, APN& r);
void to_json(nlohmann::json& j, const Advanced& r);
void from_json(const nlohmann::json& j, Advanced& r);
void to_json(nlohmann::json& j, const MobileNetworkInfo& r);
void from_json(const nlohmann::json& j, MobileNetworkInfo& r);
void to_json(nlohmann::json& j, const MobileNetwork& r);
void from_json(const nlohmann::json& j, MobileNetwork& r);
void to_json(nlohmann::json& j, const APNInfoData& r);
void from_json(const nlohmann::json& j, APNInfoData& r);
void to_json(nlohmann::json& j, const APNInfo& r);
void from_json(const nlohmann::json& j, APNInfo& r);
void to_json(nlohmann::json& j, const APNSDatas& r);
void from_json(const nlohmann::json& j, APNSDatas& r);
void to_json(nlohmann::json& j, const Ethernets& r);
void from_json(const nlohmann::json& j, Ethernets& r);
void to_json(nlohmann::json& j, const EthernetDetail& r);
void from_json(const nlohmann::json& j, EthernetDetail& r);
void to_json(nlohmann::json& j, const EthernetInfo& r);
void from_json(const nlohmann::json& j, EthernetInfo& r);
void to_json(nlohmann::json& j, const FlightModeInfo& r);
void from_json(const nlohmann::json& j, FlightModeInfo& r);
void to_json(nlohmann::json& j, const NetworkStatus4G& r);
void from_json(const nlohmann::json& j, NetworkStatus4G& r);
void to_json(nlohmann::json& j, const GetModuleInfoResponseData& r);
void from_json(const nlohmann::json& j, GetModuleInfoResponseData& r);
void to_json(nlohmann::json& j, const GetModuleInfoResponseTaskArray& r);
void from_json(const nlohmann::json& j, GetModuleInfoResponseTaskArray& r);
void to_json(nlohmann::json& j, const GetModuleInfoResponse& r);
void from_json(const nlohmann::json& j, GetModuleInfoResponse& r);

}  // namespace ns
