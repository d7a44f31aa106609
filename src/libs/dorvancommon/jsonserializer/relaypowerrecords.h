// Relay power outputs in task-array form: manual switching, the timed
// policy, and setting and reading the relay states.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/source.h"
#include "jsonserializer/tasksetrecords.h"

namespace ns {

// ---- manual switching (every key required) ----

// One output's state: to switch, to set and as reported; every key required.
struct RelayStatus {
    // Serves as the manual-switch element, the set-state element and the reported-state element,
    // so its three required keys change all three at once.
    std::string type;
    // Selects which output; "type" and "status" are passed through as given.
    int32_t powerIndex = 0;
    int32_t status = 0;
};

using RelayPowerManualData = RelayStatus;
using RelayPowerManualInfo = TaskInfoEnvelope<std::vector<RelayPowerManualData>>;
using RelayPowerManualTaskArray = TaskSetItem<std::vector<RelayPowerManualData>>;
using RelayPowerManualRequest = TaskSetRequest<std::vector<RelayPowerManualData>>;

// ---- timed policy ----

struct RelayPowerPolicyData {
    // Policy rule; every key is required, including the cron list and both time texts.
    std::vector<std::string> cron;
    int32_t powerIndex = 0;
    std::string type;
    int32_t status = 0;
    std::string startTime;
    std::string endTime;
    bool enable = false;
};

using RelayPowerPolicyInfo = TaskInfoEnvelope<std::vector<RelayPowerPolicyData>>;
using RelayPowerPolicyTaskArray = TaskSetItem<std::vector<RelayPowerPolicyData>>;
using RelayPowerPolicyRequest = TaskSetRequest<std::vector<RelayPowerPolicyData>>;

// Reply data and host answer; both keys required.
struct RelayPowerPolicyResponseData {
    // Reply data for the policy query: the answering source and the rule list under the key named
    // by g_jRelayPolicyTask.
    Source source;
    // Uses the same rule record as the setter, so reply rules need every rule key too.
    std::vector<RelayPowerPolicyData> relayPolicyTask;
};

// "data" read only when present.
using RelayPowerPolicyResponseTaskArray = TaskReplyItem<RelayPowerPolicyResponseData>;
using RelayPowerPolicyResponse = TaskItemsReply<RelayPowerPolicyResponseTaskArray>;

// ---- relay states ----


struct RelayPowerStatusData {
    // The state setter wraps its list in an object under "relayStatus", whereas the manual
    // setter's envelope holds a bare list of the same RelayStatus elements.
    std::vector<RelayStatus> relayStatus;
};

using RelayPowerStatusInfo = TaskInfoEnvelope<RelayPowerStatusData>;
using RelayPowerStatusTaskArray = TaskSetItem<RelayPowerStatusData>;
using RelayPowerStatusRequest = TaskSetRequest<RelayPowerStatusData>;

// Reply data and host answer; every key read only when present.
struct RelayPowerStatusResponseData {
    // Both outer keys are optional here, but each list element is still a RelayStatus with all
    // three keys required.
    Source source;
    std::vector<RelayStatus> relayStatus;
};

// "data" read only when present.
using RelayPowerStatusResponseTaskArray = TaskReplyItem<RelayPowerStatusResponseData>;
using RelayPowerStatusResponse = TaskItemsReply<RelayPowerStatusResponseTaskArray>;

// RelayPowerManualData is only an alias of RelayStatus, so this one pair serves the manual element
// as well. The manual and state envelopes differ only in their payload: a bare vector or the
// RelayPowerStatusData wrapper.
void to_json(nlohmann::json& j, const RelayStatus& r);
void from_json(const nlohmann::json& j, RelayStatus& r);
void to_json(nlohmann::json& j, const RelayPowerManualInfo& r);
void from_json(const nlohmann::json& j, RelayPowerManualInfo& r);
void to_json(nlohmann::json& j, const RelayPowerManualTaskArray& r);
void from_json(const nlohmann::json& j, RelayPowerManualTaskArray& r);
void to_json(nlohmann::json& j, const RelayPowerManualRequest& r);
void from_json(const nlohmann::json& j, RelayPowerManualRequest& r);
void to_json(nlohmann::json& j, const RelayPowerPolicyData& r);
void from_json(const nlohmann::json& j, RelayPowerPolicyData& r);
void to_json(nlohmann::json& j, const RelayPowerPolicyInfo& r);
void from_json(const nlohmann::json& j, RelayPowerPolicyInfo& r);
void to_json(nlohmann::json& j, const RelayPowerPolicyTaskArray& r);
void from_json(const nlohmann::json& j, RelayPowerPolicyTaskArray& r);
void to_json(nlohmann::json& j, const RelayPowerPolicyRequest& r);
void from_json(const nlohmann::json& j, RelayPowerPolicyRequest& r);
void to_json(nlohmann::json& j, const RelayPowerPolicyResponseData& r);
void from_json(const nlohmann::json& j, RelayPowerPolicyResponseData& r);
void to_json(nlohmann::json& j, const RelayPowerPolicyResponseTaskArray& r);
void from_json(const nlohmann::json& j, RelayPowerPolicyResponseTaskArray& r);
void to_json(nlohmann::json& j, const RelayPowerPolicyResponse& r);
void from_json(const nlohmann::json& j, RelayPowerPolicyResponse& r);
void to_json(nlohmann::json& j, const RelayPowerStatusData& r);
void from_json(const nlohmann::json& j, RelayPowerStatusData& r);
void to_json(nlohmann::json& j, const RelayPowerStatusInfo& r);
void from_json(const nlohmann::json& j, RelayPowerStatusInfo& r);
void to_json(nlohmann::json& j, const RelayPowerStatusTaskArray& r);
void from_json(const nlohmann::json& j, RelayPowerStatusTaskArray& r);
void to_json(nlohmann::json& j, const RelayPowerStatusRequest& r);
void from_json(const nlohmann::json& j, RelayPowerStatusRequest& r);
void to_json(nlohmann::json& j, const RelayPowerStatusResponseData& r);
void from_json(const nlohmann::json& j, RelayPowerStatusResponseData& r);
void to_json(nlohmann::json& j, const RelayPowerStatusResponseTaskArray& r);
void from_json(const nlohmann::json& j, RelayPowerStatusResponseTaskArray& r);
void to_json(nlohmann::json& j, const RelayPowerStatusResponse& r);
void from_json(const nlohmann::json& j, RelayPowerStatusResponse& r);

}  // namespace ns
