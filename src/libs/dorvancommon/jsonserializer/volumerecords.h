// Volume in the timed classic form (command 38, sub-code 2) and the manual
// and timed volume in task-array form (command 153).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/source.h"
#include "jsonserializer/tasksetrecords.h"
#include "jsonserializer/taskarray.h"

namespace ns {

// Every key of this family is required, except "currentTime" of
// VolumeResponseData.

struct TimingVolumeConditions {
    // A list of cron texts per condition, unlike the single cron text of the video policy
    // conditions.
    std::vector<std::string> cron;
    float value = 0;
    bool enable = false;
    // Start and end times are kept as texts; nothing here parses or compares them.
    std::string startTime;
    std::string endTime;
};

// The task-array timed entry has the same shape.
using SetTimingVolumeCondition = TimingVolumeConditions;

// The classic timed volume body; all four keys are required, including the nested source and the
// conditions array.
struct TimingVolumeInfo {
    std::string type;
    Source source;
    bool enable = false;
    // Each element must carry all five keys of TimingVolumeConditions.
    std::vector<TimingVolumeConditions> conditions;
};

using TimingVolume = TaskSetEnvelope<TimingVolumeInfo>;

// The manual volume ratio, shared by the classic envelope and the task item.
struct Ratio {
    float ratio = 0;
};

using SetVolumeRequest = TaskSetEnvelope<Ratio>;
using VolumeTaskArrayDataFor0x99 = TaskSetItem<Ratio, 0>;
using VolumeRequestDataFor0x99 = TaskArrayRequest<VolumeTaskArrayDataFor0x99>;
// The unused set request item has the same shape.
using SetVolumeRequestTaskArray = VolumeTaskArrayDataFor0x99;

// Reply payload holding the ratio and an order id, which is read through rec::I64 into this 64-bit
// member.
struct RatioResponse {
    float ratio = 0;
    int64_t orderId = 0;
};

using VolumeResponseTaskArray = TaskReplyItem<RatioResponse>;

// "currentTime" read only when present.
using VolumeResponseData = TaskArrayReply<VolumeResponseTaskArray>;

// Task-array timed payload with the shape of TimingVolumeInfo, minus type and source.
struct SetTimingVolumeTaskArrayData {
    bool enable = false;
    // The conditions use the classic entry type, so both forms read the same five keys for each
    // entry.
    std::vector<SetTimingVolumeCondition> conditions;
};

using SetTimingVolumeRequestData = TaskSetEnvelope<SetTimingVolumeTaskArrayData>;
using SetTimingVolumeTaskArrayFor0x99 = TaskSetItem<SetTimingVolumeTaskArrayData, 0>;
using SetTimingVolumeDataFor0x99 = TaskArrayRequest<SetTimingVolumeTaskArrayFor0x99>;

// Reply payload for the timed volume, read in this order: conditions, enable, source, then the
// order id.
struct TimingVolumeResponseTAData {
    std::vector<TimingVolumeConditions> conditions;
    bool enable = false;
    Source source;
    // Read through rec::I64, like RatioResponse::orderId.
    int64_t orderId = 0;
};

using TimingVolumeResponseTaskArray = TaskReplyItem<TimingVolumeResponseTAData>;

// "currentTime" required.
using TimingVolumeResponseData = TaskArrayReply<TimingVolumeResponseTaskArray>;

// Not used by any operation.
using GetVolumeDataFor0x99 = GetFuncDataFor0x99;
using GetVolumeRequestDataFor0x99 = TaskSetEnvelope<GetVolumeDataFor0x99>;
// The unused set request names the volume request again.
using SetVolumeRequestData = VolumeRequestDataFor0x99;
using SetVolumeRequestDataFor0x99 = TaskSetEnvelope<SetVolumeRequestData>;

// Every type in this file gets both a reader and a writer, including the task items and array
// requests, unlike the writer-only video task requests.
void to_json(nlohmann::json& j, const TimingVolumeConditions& r);
void from_json(const nlohmann::json& j, TimingVolumeConditions& r);
void to_json(nlohmann::json& j, const TimingVolumeInfo& r);
void from_json(const nlohmann::json& j, TimingVolumeInfo& r);
void to_json(nlohmann::json& j, const TimingVolume& r);
void from_json(const nlohmann::json& j, TimingVolume& r);
void to_json(nlohmann::json& j, const Ratio& r);
void from_json(const nlohmann::json& j, Ratio& r);
void to_json(nlohmann::json& j, const SetVolumeRequest& r);
void from_json(const nlohmann::json& j, SetVolumeRequest& r);
void to_json(nlohmann::json& j, const VolumeTaskArrayDataFor0x99& r);
void from_json(const nlohmann::json& j, VolumeTaskArrayDataFor0x99& r);
void to_json(nlohmann::json& j, const VolumeRequestDataFor0x99& r);
void from_json(const nlohmann::json& j, VolumeRequestDataFor0x99& r);
void to_json(nlohmann::json& j, const RatioResponse& r);
void from_json(const nlohmann::json& j, RatioResponse& r);
void to_json(nlohmann::json& j, const VolumeResponseTaskArray& r);
void from_json(const nlohmann::json& j, VolumeResponseTaskArray& r);
void to_json(nlohmann::json& j, const VolumeResponseData& r);
void from_json(const nlohmann::json& j, VolumeResponseData& r);
void to_json(nlohmann::json& j, const SetTimingVolumeTaskArrayData& r);
void from_json(const nlohmann::json& j, SetTimingVolumeTaskArrayData& r);
void to_json(nlohmann::json& j, const SetTimingVolumeRequestData& r);
void from_json(const nlohmann::json& j, SetTimingVolumeRequestData& r);
void to_json(nlohmann::json& j, const SetTimingVolumeTaskArrayFor0x99& r);
void from_json(const nlohmann::json& j, SetTimingVolumeTaskArrayFor0x99& r);
void to_json(nlohmann::json& j, const SetTimingVolumeDataFor0x99& r);
void from_json(const nlohmann::json& j, SetTimingVolumeDataFor0x99& r);
void to_json(nlohmann::json& j, const TimingVolumeResponseTAData& r);
void from_json(const nlohmann::json& j, TimingVolumeResponseTAData& r);
void to_json(nlohmann::json& j, const TimingVolumeResponseTaskArray& r);
void from_json(const nlohmann::json& j, TimingVolumeResponseTaskArray& r);
void to_json(nlohmann::json& j, const TimingVolumeResponseData& r);
void from_json(const nlohmann::json& j, TimingVolumeResponseData& r);
// SetVolumeRequestDataFor0x99 places a whole array request, with its own task items, in the
// payload slot of an envelope.
void to_json(nlohmann::json& j, const GetVolumeRequestDataFor0x99& r);
void from_json(const nlohmann::json& j, GetVolumeRequestDataFor0x99& r);
void to_json(nlohmann::json& j, const SetVolumeRequestDataFor0x99& r);
void from_json(const nlohmann::json& j, SetVolumeRequestDataFor0x99& r);

}  // namespace ns
