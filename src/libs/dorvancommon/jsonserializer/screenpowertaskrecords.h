// Screen power state and timed policy in task-array form (command 153):
// envelopes, requests, replies and host answers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/source.h"
#include "jsonserializer/tasksetrecords.h"

namespace ns {

// The envelope, the task item and, through the item, the request all carry this same payload.
struct SwitchingScreenInfo {
    // Bound with rec::req, unlike the optional type and source keys of the classic power records.
    std::string state;
};

using SwitchingScreen = TaskInfoEnvelope<SwitchingScreenInfo>;
using TaskArrayData = TaskSetItem<SwitchingScreenInfo, 0>;
using SwitchingScreenRequest = TaskArrayRequest<TaskArrayData>;

// Same three required keys as ScreenConditions and GetTimingSwitchScreenResponseCommandConditions.
// Because the types are separate, a change to this key set must be repeated in each of them.
struct ConditionsData {
    // A list of texts under the cron key, not a single string.
    std::vector<std::string> cron;
    std::string action;
    bool enable = false;
};

struct SwitchScreenStatusInfo {
    bool enable = false;
    // The conditions keep the order of the JSON array.
    std::vector<ConditionsData> conditions;
};

using SwitchScreenStatus = TaskInfoEnvelope<SwitchScreenStatusInfo>;
using SwitchScreenStatusTaskArray = TaskSetItem<SwitchScreenStatusInfo, 0>;
using SwitchScreenStatusRequest = TaskArrayRequest<SwitchScreenStatusTaskArray>;

// Reply payload with the same single required state key as SwitchingScreenInfo. It is kept as its
// own type for the reply item.
struct GetSwitchScreenStatusData {
    std::string state;
};

using GetSwitchScreenResponseStatusTaskArray = TaskReplyItem<GetSwitchScreenStatusData, int16_t>;

// "currentTime" read only when present.
using GetSwitchScreenResponseStatus = TaskArrayReply<GetSwitchScreenResponseStatusTaskArray>;

struct GetTimingSwitchScreenResponseCommandConditions {
    std::vector<std::string> cron;
    std::string action;
    bool enable = false;
};

// Unlike the classic ScreenPowerPolicyInfo, source is required here and there is no type key at
// all.
struct GetTimingSwitchScreenResponseCommandData {
    // Converted through Source's own to_json/from_json.
    Source source;
    bool enable = false;
    std::vector<GetTimingSwitchScreenResponseCommandConditions> conditions;
};

using GetTimingSwitchScreenResponseCommandTaskArray = TaskReplyItem<GetTimingSwitchScreenResponseCommandData, int16_t>;

// "currentTime" read only when present.
using GetTimingSwitchScreenResponseCommand = TaskArrayReply<GetTimingSwitchScreenResponseCommandTaskArray>;

// Each alias gets its own pair, resolved on the template instance it names, such as
// TaskSetItem<SwitchingScreenInfo, 0> versus TaskSetItem<SwitchScreenStatusInfo, 0>. Two aliases
// naming the same instance would make the .cpp macros define one function twice.
void to_json(nlohmann::json& j, const SwitchingScreenInfo& r);
void from_json(const nlohmann::json& j, SwitchingScreenInfo& r);
void to_json(nlohmann::json& j, const SwitchingScreen& r);
void from_json(const nlohmann::json& j, SwitchingScreen& r);
void to_json(nlohmann::json& j, const TaskArrayData& r);
void from_json(const nlohmann::json& j, TaskArrayData& r);
void to_json(nlohmann::json& j, const SwitchingScreenRequest& r);
void from_json(const nlohmann::json& j, SwitchingScreenRequest& r);
void to_json(nlohmann::json& j, const ConditionsData& r);
void from_json(const nlohmann::json& j, ConditionsData& r);
void to_json(nlohmann::json& j, const SwitchScreenStatusInfo& r);
void from_json(const nlohmann::json& j, SwitchScreenStatusInfo& r);
void to_json(nlohmann::json& j, const SwitchScreenStatus& r);
void from_json(const nlohmann::json& j, SwitchScreenStatus& r);
void to_json(nlohmann::json& j, const SwitchScreenStatusTaskArray& r);
void from_json(const nlohmann::json& j, SwitchScreenStatusTaskArray& r);
void to_json(nlohmann::json& j, const SwitchScreenStatusRequest& r);
void from_json(const nlohmann::json& j, SwitchScreenStatusRequest& r);
void to_json(nlohmann::json& j, const GetSwitchScreenStatusData& r);
void from_json(const nlohmann::json& j, GetSwitchScreenStatusData& r);
void to_json(nlohmann::json& j, const GetSwitchScreenResponseStatusTaskArray& r);
void from_json(const nlohmann::json& j, GetSwitchScreenResponseStatusTaskArray& r);
void to_json(nlohmann::json& j, const GetSwitchScreenResponseStatus& r);
void from_json(const nlohmann::json& j, GetSwitchScreenResponseStatus& r);
void to_json(nlohmann::json& j, const GetTimingSwitchScreenResponseCommandConditions& r);
void from_json(const nlohmann::json& j, GetTimingSwitchScreenResponseCommandConditions& r);
void to_json(nlohmann::json& j, const GetTimingSwitchScreenResponseCommandData& r);
void from_json(const nlohmann::json& j, GetTimingSwitchScreenResponseCommandData& r);
void to_json(nlohmann::json& j, const GetTimingSwitchScreenResponseCommandTaskArray& r);
void from_json(const nlohmann::json& j, GetTimingSwitchScreenResponseCommandTaskArray& r);
void to_json(nlohmann::json& j, const GetTimingSwitchScreenResponseCommand& r);
void from_json(const nlohmann::json& j, GetTimingSwitchScreenResponseCommand& r);

}  // namespace ns
