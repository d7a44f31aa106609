// The terminal's network check (task "NETWORK_CHECK") and its ping reply.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/source.h"
#include "jsonserializer/tasksetrecords.h"

namespace ns {

// One address to check; every key required.
struct GetNetworkCheckConfigs {
    std::string address;
    bool enable = false;
    int32_t type = 0;
};

// Setting the check: {"sn", "data": [addresses]} sent as one task whose data
// switches the check on.
struct SetNetWorkTaskArrayData {
    bool enable = true;
    std::vector<GetNetworkCheckConfigs> networkConfigs;
};

using SetNetWorkData = TaskSetEnvelope<std::vector<GetNetworkCheckConfigs>>;
using SetNetWorkTaskArray = TaskSetItem<SetNetWorkTaskArrayData>;
using SetNetWorkInfo = TaskSetRequest<SetNetWorkTaskArrayData>;

// Reading the check back; every key required.
struct GetNetworkCheckTaskArrayData {
    std::vector<GetNetworkCheckConfigs> networkConfigs;
    bool enable = false;
    int64_t orderId = 0;
};

using GetNetworkCheckTaskArray = TaskReplyItem<GetNetworkCheckTaskArrayData>;
using GetNetworkCheckInfo = TaskArrayReply<GetNetworkCheckTaskArray>;

// Ping reply; both keys read only when present. A reply without "state" is
// a failed ping.
struct GetNetworkPingResponse {
    bool state = false;
    std::string url;
};

void to_json(nlohmann::json& j, const GetNetworkCheckConfigs& r);
void from_json(const nlohmann::json& j, GetNetworkCheckConfigs& r);
void to_json(nlohmann::json& j, const SetNetWorkTaskArrayData& r);
void from_json(const nlohmann::json& j, SetNetWorkTaskArrayData& r);
void to_json(nlohmann::json& j, const SetNetWorkData& r);
void from_json(const nlohmann::json& j, SetNetWorkData& r);
void to_json(nlohmann::json& j, const SetNetWorkTaskArray& r);
void from_json(const nlohmann::json& j, SetNetWorkTaskArray& r);
void to_json(nlohmann::json& j, const SetNetWorkInfo& r);
void from_json(const nlohmann::json& j, SetNetWorkInfo& r);
void to_json(nlohmann::json& j, const GetNetworkCheckTaskArrayData& r);
void from_json(const nlohmann::json& j, GetNetworkCheckTaskArrayData& r);
void to_json(nlohmann::json& j, const GetNetworkCheckTaskArray& r);
void from_json(const nlohmann::json& j, GetNetworkCheckTaskArray& r);
void to_json(nlohmann::json& j, const GetNetworkCheckInfo& r);
void from_json(const nlohmann::json& j, GetNetworkCheckInfo& r);
void to_json(nlohmann::json& j, const GetNetworkPingResponse& r);
void from_json(const nlohmann::json& j, GetNetworkPingResponse& r);

}  // namespace ns
