// Function-power controller in task-array form: manual switching, the timed
// policy, output states and the power mode.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/functionpowerrecords.h"
#include "jsonserializer/source.h"
#include "jsonserializer/tasksetrecords.h"

namespace ns {

// ---- manual switching (every key required) ----

struct PowerControllerManualCondiotions {
    // Every key of a manual condition is required when read.
    int32_t action = 0;
    std::string type;
    int32_t powerIndex = 0;
};

// One controller's manual command. The request aliases below carry a vector of these, so one task
// can address several portIndex and connectIndex pairs.
struct PowerControllerManualData {
    // Converted element by element, and an empty list is written as [].
    std::vector<PowerControllerManualCondiotions> conditions;
    int32_t portIndex = 0;
    int32_t connectIndex = 0;
};

using PowerControllerManualInfo = TaskInfoEnvelope<std::vector<PowerControllerManualData>>;
using PowerControllerManualTaskArray = TaskSetItem<std::vector<PowerControllerManualData>>;
using PowerControllerManualRequest = TaskSetRequest<std::vector<PowerControllerManualData>>;

// ---- timed policy ----

struct PowerControllerPolicyData {
    // Each condition goes through PolicyCondition's own converters. All four keys of this record
    // are required.
    std::vector<PolicyCondition> conditions;
    bool enable = false;
    int32_t portIndex = 0;
    int32_t connectIndex = 0;
};

using PowerControllerPolicyInfo = TaskInfoEnvelope<std::vector<PowerControllerPolicyData>>;
using PowerControllerPolicyTaskArray = TaskSetItem<std::vector<PowerControllerPolicyData>>;
using PowerControllerPolicyRequest = TaskSetRequest<std::vector<PowerControllerPolicyData>>;

// The same four fields as PowerControllerPolicyData, repeated for the reply, and all required when
// read.
struct PowerPolicyResponseDataInfo {
    std::vector<PolicyCondition> conditions;
    int32_t connectIndex = 0;
    bool enable = false;
    int32_t portIndex = 0;
};

// Reply data and host answer; "orderId" read only when present.
struct PowerPolicyResponseData {
    // Required here, while PowerStatusResponseData reads its source only when present.
    Source source;
    // Required, though it may be an empty list.
    std::vector<PowerPolicyResponseDataInfo> data;
    // Read through I64, and stays 0 when the reply has no orderId.
    int64_t orderId = 0;
};

using PowerPolicyResponseTaskArray = TaskReplyItem<PowerPolicyResponseData>;
using PowerPolicyResponse = TaskItemsReply<PowerPolicyResponseTaskArray>;

// ---- output states ----

struct PowerStatusResponseUpdateStates {
    int32_t action = 0;
    std::string type;
    int32_t powerIndex = 0;
    // The only field missing from the manual condition; action, type and powerIndex match it. All
    // four keys are required.
    int32_t state = 0;
};

// Every key read only when present.
struct PowerStatusResponseCurrentInfo {
    int32_t portIndex = 0;
    int32_t connectIndex = 0;
    // Empty when the key is absent. Each entry needs all four of its own keys.
    std::vector<PowerStatusResponseUpdateStates> updatePowerIndexStates;
};

// Reply data and host answer; every key read only when present.
struct PowerStatusResponseData {
    // Optional here, so a status reply without source keeps a default-constructed Source.
    Source source;
    // The member keeps the underscore spelling and is bound through g_jCurrent_status_info.
    std::vector<PowerStatusResponseCurrentInfo> current_status_info;
};

// "orderId" read only when present.
struct PowerStatusResponseTaskArray {
    // Every key except orderId is required when read.
    std::string type;
    // Stays 0 when the item carries no orderId.
    int64_t orderId = 0;
    int32_t action = 0;
    int32_t status = 0;
    int32_t errorCode = 0;
    PowerStatusResponseData data;
};

using PowerStatusResponse = TaskItemsReply<PowerStatusResponseTaskArray>;

// ---- power mode ----

// "mode" is text here and a number in the reply.
struct PowerModeData {
    // The only key of a mode request's data, and required.
    std::string mode;
};

using PowerModeInfo = TaskInfoEnvelope<PowerModeData>;

// "orderId" and "errorCode" read only when present, always written.
struct PowerModeTaskArray {
    std::string type;
    int32_t action = 0;
    // Starts at -1, so an item read without orderId is written back with orderId -1.
    int64_t orderId = -1;
    // Stays 0 unless the key is present, and is written either way.
    int32_t errorCode = 0;
    PowerModeData data;
};

using PowerModeRequest = TaskArrayRequest<PowerModeTaskArray>;

// Both keys required; type -1 marks a reply without a source.
struct PowerModeSource {
    // modeSourcePresent checks for exactly -1. Any other type, including 0, causes the source to
    // be written.
    int32_t type = -1;
    // Also starts at -1, but only type decides whether source is written.
    int32_t platform = -1;
};

// "source" written only when its type is not -1.
struct PowerModeResponseData {
    // Read only when present. A reply without source keeps type -1 and so writes no source when
    // converted back.
    PowerModeSource source;
    // Required, and read before source.
    int32_t mode = 0;
};

// No "orderId" member.
struct PowerModeResponseTaskArray {
    // All five keys are required when read.
    std::string type;
    int32_t action = 0;
    int32_t status = 0;
    int32_t errorCode = 0;
    PowerModeResponseData data;
};

using PowerModeResponse = TaskItemsReply<PowerModeResponseTaskArray>;

// The aliases resolve to template instantiations declared in namespace ns, so argument-dependent
// lookup still finds these overloads for them.
void to_json(nlohmann::json& j, const PowerControllerManualCondiotions& r);
void from_json(const nlohmann::json& j, PowerControllerManualCondiotions& r);
void to_json(nlohmann::json& j, const PowerControllerManualData& r);
void from_json(const nlohmann::json& j, PowerControllerManualData& r);
void to_json(nlohmann::json& j, const PowerControllerManualInfo& r);
void from_json(const nlohmann::json& j, PowerControllerManualInfo& r);
void to_json(nlohmann::json& j, const PowerControllerManualTaskArray& r);
void from_json(const nlohmann::json& j, PowerControllerManualTaskArray& r);
void to_json(nlohmann::json& j, const PowerControllerManualRequest& r);
void from_json(const nlohmann::json& j, PowerControllerManualRequest& r);
void to_json(nlohmann::json& j, const PowerControllerPolicyData& r);
void from_json(const nlohmann::json& j, PowerControllerPolicyData& r);
void to_json(nlohmann::json& j, const PowerControllerPolicyInfo& r);
void from_json(const nlohmann::json& j, PowerControllerPolicyInfo& r);
void to_json(nlohmann::json& j, const PowerControllerPolicyTaskArray& r);
void from_json(const nlohmann::json& j, PowerControllerPolicyTaskArray& r);
void to_json(nlohmann::json& j, const PowerControllerPolicyRequest& r);
void from_json(const nlohmann::json& j, PowerControllerPolicyRequest& r);
void to_json(nlohmann::json& j, const PowerPolicyResponseDataInfo& r);
void from_json(const nlohmann::json& j, PowerPolicyResponseDataInfo& r);
void to_json(nlohmann::json& j, const PowerPolicyResponseData& r);
void from_json(const nlohmann::json& j, PowerPolicyResponseData& r);
void to_json(nlohmann::json& j, const PowerPolicyResponseTaskArray& r);
void from_json(const nlohmann::json& j, PowerPolicyResponseTaskArray& r);
// PowerPolicyResponse and PowerModeResponse share TaskItemsReply but differ in item type, so each
// needs its own pair.
void to_json(nlohmann::json& j, const PowerPolicyResponse& r);
void from_json(const nlohmann::json& j, PowerPolicyResponse& r);
void to_json(nlohmann::json& j, const PowerStatusResponseUpdateStates& r);
void from_json(const nlohmann::json& j, PowerStatusResponseUpdateStates& r);
void to_json(nlohmann::json& j, const PowerStatusResponseCurrentInfo& r);
void from_json(const nlohmann::json& j, PowerStatusResponseCurrentInfo& r);
void to_json(nlohmann::json& j, const PowerStatusResponseData& r);
void from_json(const nlohmann::json& j, PowerStatusResponseData& r);
void to_json(nlohmann::json& j, const PowerStatusResponseTaskArray& r);
void from_json(const nlohmann::json& j, PowerStatusResponseTaskArray& r);
void to_json(nlohmann::json& j, const PowerStatusResponse& r);
void from_json(const nlohmann::json& j, PowerStatusResponse& r);
void to_json(nlohmann::json& j, const PowerModeData& r);
void from_json(const nlohmann::json& j, PowerModeData& r);
void to_json(nlohmann::json& j, const PowerModeInfo& r);
void from_json(const nlohmann::json& j, PowerModeInfo& r);
void to_json(nlohmann::json& j, const PowerModeTaskArray& r);
void from_json(const nlohmann::json& j, PowerModeTaskArray& r);
void to_json(nlohmann::json& j, const PowerModeRequest& r);
void from_json(const nlohmann::json& j, PowerModeRequest& r);
void to_json(nlohmann::json& j, const PowerModeSource& r);
void from_json(const nlohmann::json& j, PowerModeSource& r);
void to_json(nlohmann::json& j, const PowerModeResponseData& r);
void from_json(const nlohmann::json& j, PowerModeResponseData& r);
void to_json(nlohmann::json& j, const PowerModeResponseTaskArray& r);
void from_json(const nlohmann::json& j, PowerModeResponseTaskArray& r);
// Matches the PowerModeResponse definition, which reads every item through
// PowerModeResponseTaskArray's required keys.
void to_json(nlohmann::json& j, const PowerModeResponse& r);
void from_json(const nlohmann::json& j, PowerModeResponse& r);

}  // namespace ns
