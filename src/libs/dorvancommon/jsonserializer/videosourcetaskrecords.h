// Video source selection and timed policy in task-array form (command 153):
// envelopes, writer-only requests, replies and host answers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/source.h"
#include "jsonserializer/tasksetrecords.h"

namespace ns {

// Payload of a manual source selection, with one key that is required on reading; the three
// aliases below wrap it as envelope, task item and array request.
struct VideoSetData {
    int32_t videoSource = 0;
};

using VideoSetRequset = TaskSetEnvelope<VideoSetData>;
using VideoSetTaskFor0x99 = TaskSetItem<VideoSetData, 0>;
using VideoSetRequestFor0x99 = TaskArrayRequest<VideoSetTaskFor0x99>;

// "cron" is one text; "source" is the input number, not a request source.
struct PolicyVideoSetCondition {
    // One cron text per condition, whereas the timed volume entry holds a list of cron texts.
    std::string cron;
    int32_t source = 0;
    bool enable = false;
};

// Both keys are required when reading; the conditions are written in list order.
struct PolicyVideoSetData {
    bool enable = false;
    std::vector<PolicyVideoSetCondition> conditions;
};

using PolicyVideoSetRequset = TaskSetEnvelope<PolicyVideoSetData>;
using PolicyVideoSetTaskFor0x99 = TaskSetItem<PolicyVideoSetData, 0>;
using PolicyVideoSetRequestFor0x99 = TaskArrayRequest<PolicyVideoSetTaskFor0x99>;

// All seven keys are required when reading, so a reply that lacks any one of them fails as a
// whole; the policy reply shares this key list.
struct VideoStatusResponseData {
    bool enable = false;
    bool isScale = false;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t videoMode = 0;
    int32_t videoSource = 0;
    // This orderId sits inside the payload and is read as a plain required int32 key.
    int32_t orderId = 0;
};

// "orderId" is read as an int32 and widened.
using VideoStatusResponseTask = TaskReplyItem<VideoStatusResponseData>;

// "taskArray" is the only key.
using VideoStatusResponseInfo = TaskItemsReply<VideoStatusResponseTask>;

// The manual state and the policy's conditions ("conditions" read first).
struct PolicyVideoStatusResponseData : VideoStatusResponseData {
    // Read before the inherited fields, and every inherited field stays required, so a policy
    // reply must also carry the full manual state.
    std::vector<PolicyVideoSetCondition> conditions;
};

// "orderId" is read as an int32 and widened.
using PolicyVideoStatusResponseTask = TaskReplyItem<PolicyVideoStatusResponseData>;
using PolicyVideoStatusResponseInfo = TaskItemsReply<PolicyVideoStatusResponseTask>;

// The macros in the matching source file define each of these; the task items and array requests
// get writers only, so no reader is declared for them.
void to_json(nlohmann::json& j, const VideoSetData& r);
void from_json(const nlohmann::json& j, VideoSetData& r);
void to_json(nlohmann::json& j, const VideoSetRequset& r);
void from_json(const nlohmann::json& j, VideoSetRequset& r);
void to_json(nlohmann::json& j, const VideoSetTaskFor0x99& r);
void to_json(nlohmann::json& j, const VideoSetRequestFor0x99& r);
void to_json(nlohmann::json& j, const PolicyVideoSetCondition& r);
void from_json(const nlohmann::json& j, PolicyVideoSetCondition& r);
void to_json(nlohmann::json& j, const PolicyVideoSetData& r);
void from_json(const nlohmann::json& j, PolicyVideoSetData& r);
void to_json(nlohmann::json& j, const PolicyVideoSetRequset& r);
void from_json(const nlohmann::json& j, PolicyVideoSetRequset& r);
void to_json(nlohmann::json& j, const PolicyVideoSetTaskFor0x99& r);
void to_json(nlohmann::json& j, const PolicyVideoSetRequestFor0x99& r);
void to_json(nlohmann::json& j, const VideoStatusResponseData& r);
void from_json(const nlohmann::json& j, VideoStatusResponseData& r);
void to_json(nlohmann::json& j, const VideoStatusResponseTask& r);
void from_json(const nlohmann::json& j, VideoStatusResponseTask& r);
void to_json(nlohmann::json& j, const VideoStatusResponseInfo& r);
void from_json(const nlohmann::json& j, VideoStatusResponseInfo& r);
void to_json(nlohmann::json& j, const PolicyVideoStatusResponseData& r);
void from_json(const nlohmann::json& j, PolicyVideoStatusResponseData& r);
void to_json(nlohmann::json& j, const PolicyVideoStatusResponseTask& r);
void from_json(const nlohmann::json& j, PolicyVideoStatusResponseTask& r);
void to_json(nlohmann::json& j, const PolicyVideoStatusResponseInfo& r);
void from_json(const nlohmann::json& j, PolicyVideoStatusResponseInfo& r);

}  // namespace ns
