// VPN settings in classic form (command 22, sub-code 14) and in task-array
// form (task type "VPN"), and the unused reply descriptions. Every key is
// required; "source" reads its own keys only when present.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/source.h"
#include "jsonserializer/tasksetrecords.h"

namespace ns {

// "password" and "sharedSecretKey" are secrets: never log these records.
struct VpnInfo {
    std::string name;
    std::string address;
    int32_t protocolType = 0;
    std::string username;
    std::string password;
    std::string sharedSecretKey;
    int32_t redialNumber = 0;
    int32_t redialInterval = 0;
    int32_t sessionTimeout = 0;
    bool isReconnect = false;
};

struct VPNInfoDetail {
    std::string guid;
    std::string taskAction;
    Source source;
    VpnInfo vpnInfo;
};

using VPN = TaskInfoEnvelope<VPNInfoDetail>;

// The task-array payload has the classic body's shape.
using VPNTaskArrayDataFor0x99 = VPNInfoDetail;

// The payload travels under "taskArray" (one object), not "data".
struct VPNTaskArrayFor0x99 {
    std::string type;
    int64_t orderId = -1;
    int32_t action = 0;
    VPNTaskArrayDataFor0x99 taskArray;
};

using VPNRequestDataFor0x99 = TaskArrayRequest<VPNTaskArrayFor0x99>;

struct VPNRequestFor0x99 {
    std::string sn;
    int32_t action = 0;
    VPNTaskArrayDataFor0x99 data;
};

// ---- reply descriptions no module reads; numbers are texts but playerType ----

struct VpnInfoResponse {
    std::string guid;
    std::string platform;
    std::string taskAction;
    std::string softwareVersion;
    int32_t playerType = 0;
    std::string time;
    std::string vpnName;
    std::string vpnAddress;
    std::string vpnType;
    std::string username;
    std::string password;
    std::string sharedSecretKey;
    std::string redialNumber;
    std::string redialInterval;
    std::string sessionTime;
    std::string isBolTredial;
};

struct ConnectInfo {
    std::string connectStatus;
    std::string failReasonCode;
};

struct NetWorkInfo {
    std::string ipAddress;
};

struct VPNInfoDetailResponse {
    std::string guid;
    std::string taskAction;
    Source source;
    std::string timeStamp;
    VpnInfoResponse vpnInfo;
    ConnectInfo connectInfo;
    NetWorkInfo netWorkInfo;
};

void to_json(nlohmann::json& j, const VpnInfo& r);
void from_json(const nlohmann::json& j, VpnInfo& r);
void to_json(nlohmann::json& j, const VPNInfoDetail& r);
void from_json(const nlohmann::json& j, VPNInfoDetail& r);
void to_json(nlohmann::json& j, const VPN& r);
void from_json(const nlohmann::json& j, VPN& r);
void to_json(nlohmann::json& j, const VPNTaskArrayFor0x99& r);
void from_json(const nlohmann::json& j, VPNTaskArrayFor0x99& r);
void to_json(nlohmann::json& j, const VPNRequestDataFor0x99& r);
void from_json(const nlohmann::json& j, VPNRequestDataFor0x99& r);
void to_json(nlohmann::json& j, const VPNRequestFor0x99& r);
void from_json(const nlohmann::json& j, VPNRequestFor0x99& r);
void to_json(nlohmann::json& j, const VpnInfoResponse& r);
void from_json(const nlohmann::json& j, VpnInfoResponse& r);
void to_json(nlohmann::json& j, const ConnectInfo& r);
void from_json(const nlohmann::json& j, ConnectInfo& r);
void to_json(nlohmann::json& j, const NetWorkInfo& r);
void from_json(const nlohmann::json& j, NetWorkInfo& r);
void to_json(nlohmann::json& j, const VPNInfoDetailResponse& r);
void from_json(const nlohmann::json& j, VPNInfoDetailResponse& r);

}  // namespace ns
