// Relay switching and the infrared trigger in classic envelope form. The
// relay families are read leniently, the infrared family strictly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/source.h"
#include "jsonserializer/tasksetrecords.h"

namespace ns {

// ---- manual relay switching: every key read only when present ----

struct RelayPowerSwitchData {
    // Lenient counterpart of RelayStatus without "type"; an absent key leaves the field unchanged.
    int32_t powerIndex = 0;
    int32_t status = 0;
};

// Source and list under "source" and "data", both optional, so an empty object reads as an empty
// info.
struct RelayPowerSwitchInfo {
    Source source;
    std::vector<RelayPowerSwitchData> data;
};

// The outer request holds "sn" and "info", both optional.
struct RelayPowerSwitchRequest {
    std::string sn;
    RelayPowerSwitchInfo info;
};

// ---- timed relay switching: every key read only when present ----

struct RelayPowerPolicySwitchData {
    // Same seven fields as RelayPowerPolicyData, in a different order, but every key optional
    // here.
    std::vector<std::string> cron;
    int32_t powerIndex = 0;
    int32_t status = 0;
    std::string startTime;
    std::string endTime;
    std::string type;
    bool enable = false;
};

// Source plus the rule list under "data"; both optional.
struct RelayPowerPolicySwitchInfo {
    Source source;
    std::vector<RelayPowerPolicySwitchData> data;
};

// The outer request holds "sn" and "info", both optional.
struct RelayPowerPolicySwitchRequest {
    std::string sn;
    RelayPowerPolicySwitchInfo info;
};

// ---- infrared trigger: every key required ----

struct InfraredBehavior {
    // Every key is required; a behavior lacking "action" fails to read.
    std::string type;
    int32_t action = 0;
};

// Trigger settings; all four keys are required, including an empty "behaviors" list.
struct InfraredData {
    bool enable = false;
    int32_t trigger = 0;
    int32_t condition = 0;
    // Each element is read with the strict InfraredBehavior rules.
    std::vector<InfraredBehavior> behaviors;
};

using InfraredInfo = TaskSetEnvelope<InfraredData>;

void to_json(nlohmann::json& j, const RelayPowerSwitchData& r);
void from_json(const nlohmann::json& j, RelayPowerSwitchData& r);
void to_json(nlohmann::json& j, const RelayPowerSwitchInfo& r);
void from_json(const nlohmann::json& j, RelayPowerSwitchInfo& r);
void to_json(nlohmann::json& j, const RelayPowerSwitchRequest& r);
void from_json(const nlohmann::json& j, RelayPowerSwitchRequest& r);
void to_json(nlohmann::json& j, const RelayPowerPolicySwitchData& r);
void from_json(const nlohmann::json& j, RelayPowerPolicySwitchData& r);
void to_json(nlohmann::json& j, const RelayPowerPolicySwitchInfo& r);
void from_json(const nlohmann::json& j, RelayPowerPolicySwitchInfo& r);
void to_json(nlohmann::json& j, const RelayPowerPolicySwitchRequest& r);
void from_json(const nlohmann::json& j, RelayPowerPolicySwitchRequest& r);
void to_json(nlohmann::json& j, const InfraredBehavior& r);
void from_json(const nlohmann::json& j, InfraredBehavior& r);
void to_json(nlohmann::json& j, const InfraredData& r);
void from_json(const nlohmann::json& j, InfraredData& r);
void to_json(nlohmann::json& j, const InfraredInfo& r);
void from_json(const nlohmann::json& j, InfraredInfo& r);

}  // namespace ns
