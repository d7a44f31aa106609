// Multifunction-card power outputs in classic form (command 66): the timed
// policy per port, read strictly, and manual switching, read leniently.
// PolicyCondition is also an element of the power controller policies.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/source.h"
#include "jsonserializer/tasksetrecords.h"

namespace ns {

// ---- timed family: every key required but the last three of PolicyCondition ----

struct PolicyCondition {
    std::vector<std::string> cron;
    int32_t action = 0;
    std::string type;
    std::string startTime;
    std::string endTime;
    bool enable = false;
    int32_t powerIndex = 0;
    std::string flag;
    int32_t status = -1;  // an absent "status" is sent as -1
};

struct FunctionCardCommand {
    std::vector<PolicyCondition> conditions;
};

struct FunctionCardPolicy {
    bool enable = false;
    int32_t portIndex = 0;
    int32_t connectIndex = 0;
    std::vector<FunctionCardCommand> commands;
};

struct FunctionPowerPolicyDetail {
    std::string type;
    Source source;
    std::vector<FunctionCardPolicy> data;
};

using FunctionPowerPolicy = TaskInfoEnvelope<FunctionPowerPolicyDetail>;

// ---- manual family: every key read only when present ----

struct FunctionCardManual {
    int32_t action = 0;
    std::string type;
    int32_t powerIndex = 0;
};

struct ManualPowerSwitchStatusData {
    std::vector<FunctionCardManual> conditions;
    int32_t portIndex = 0;
    int32_t connectIndex = 0;
};

struct ManualPowerSwitchStatus {
    std::string type;
    Source source;
    std::vector<ManualPowerSwitchStatusData> data;
};

struct ManualPowerSwitchStatusInfo {
    std::string sn;
    ManualPowerSwitchStatus data;
};

void to_json(nlohmann::json& j, const PolicyCondition& r);
void from_json(const nlohmann::json& j, PolicyCondition& r);
void to_json(nlohmann::json& j, const FunctionCardCommand& r);
void from_json(const nlohmann::json& j, FunctionCardCommand& r);
void to_json(nlohmann::json& j, const FunctionCardPolicy& r);
void from_json(const nlohmann::json& j, FunctionCardPolicy& r);
void to_json(nlohmann::json& j, const FunctionPowerPolicyDetail& r);
void from_json(const nlohmann::json& j, FunctionPowerPolicyDetail& r);
void to_json(nlohmann::json& j, const FunctionPowerPolicy& r);
void from_json(const nlohmann::json& j, FunctionPowerPolicy& r);
void to_json(nlohmann::json& j, const FunctionCardManual& r);
void from_json(const nlohmann::json& j, FunctionCardManual& r);
void to_json(nlohmann::json& j, const ManualPowerSwitchStatusData& r);
void from_json(const nlohmann::json& j, ManualPowerSwitchStatusData& r);
void to_json(nlohmann::json& j, const ManualPowerSwitchStatus& r);
void from_json(const nlohmann::json& j, ManualPowerSwitchStatus& r);
void to_json(nlohmann::json& j, const ManualPowerSwitchStatusInfo& r);
void from_json(const nlohmann::json& j, ManualPowerSwitchStatusInfo& r);

}  // namespace ns
