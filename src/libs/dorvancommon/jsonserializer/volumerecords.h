// Volume in the timed classic form (command 38, sub-code 2) and the manual
// and timed volume in task-array form (command 153).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/source.h"
#include "jsonserializer/taskarray.h"

namespace ns {

// Every key of this family is required, except "currentTime" of
// VolumeResponseData.

struct TimingVolumeConditions {
    std::vector<std::string> cron;
    float value = 0;
    bool enable = false;
    std::string startTime;
    std::string endTime;
};

// The task-array timed entry has the same shape.
using SetTimingVolumeCondition = TimingVolumeConditions;

struct TimingVolumeInfo {
    std::string type;
    Source source;
    bool enable = false;
    std::vector<TimingVolumeConditions> conditions;
};

struct TimingVolume {
    std::string sn;
    TimingVolumeInfo data;
};

struct Ratio {
    float ratio = 0;
};

struct SetVolumeRequest {
    std::string sn;
    Ratio data;
};

struct VolumeTaskArrayDataFor0x99 {
    std::string type;
    int64_t orderId = 0;
    int32_t action = 0;
    Ratio data;
};

// The unused set request item has the same shape.
using SetVolumeRequestTaskArray = VolumeTaskArrayDataFor0x99;

struct VolumeRequestDataFor0x99 {
    Source source;
    std::vector<VolumeTaskArrayDataFor0x99> taskArray;
};

struct RatioResponse {
    float ratio = 0;
    int64_t orderId = 0;
};

struct VolumeResponseTaskArray {
    int32_t action = 0;
    int32_t errorCode = 0;
    int64_t orderId = 0;
    int32_t status = 0;
    std::string type;
    RatioResponse data;
};

// "currentTime" read only when present.
struct VolumeResponseData {
    std::string currentTime;
    std::vector<VolumeResponseTaskArray> taskArray;
};

struct SetTimingVolumeTaskArrayData {
    bool enable = false;
    std::vector<SetTimingVolumeCondition> conditions;
};

struct SetTimingVolumeRequestData {
    std::string sn;
    SetTimingVolumeTaskArrayData data;
};

struct SetTimingVolumeTaskArrayFor0x99 {
    std::string type;
    int64_t orderId = 0;
    int32_t action = 0;
    SetTimingVolumeTaskArrayData data;
};

struct SetTimingVolumeDataFor0x99 {
    Source source;
    std::vector<SetTimingVolumeTaskArrayFor0x99> taskArray;
};

struct TimingVolumeResponseTAData {
    std::vector<TimingVolumeConditions> conditions;
    bool enable = false;
    Source source;
    int64_t orderId = 0;
};

struct TimingVolumeResponseTaskArray {
    int32_t action = 0;
    int32_t errorCode = 0;
    int64_t orderId = 0;
    int32_t status = 0;
    std::string type;
    TimingVolumeResponseTAData data;
};

// "currentTime" required.
struct TimingVolumeResponseData {
    std::string currentTime;
    std::vector<TimingVolumeResponseTaskArray> taskArray;
};

// Not used by any operation.
struct GetVolumeDataFor0x99 {
    Source source;
    std::vector<TaskArrayFor0x99> taskArray;
};

struct GetVolumeRequestDataFor0x99 {
    std::string sn;
    GetVolumeDataFor0x99 data;
};

struct SetVolumeRequestData {
    Source source;
    std::vector<SetVolumeRequestTaskArray> taskArray;
};

struct SetVolumeRequestDataFor0x99 {
    std::string sn;
    SetVolumeRequestData data;
};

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
void to_json(nlohmann::json& j, const GetVolumeDataFor0x99& r);
void from_json(const nlohmann::json& j, GetVolumeDataFor0x99& r);
void to_json(nlohmann::json& j, const GetVolumeRequestDataFor0x99& r);
void from_json(const nlohmann::json& j, GetVolumeRequestDataFor0x99& r);
void to_json(nlohmann::json& j, const SetVolumeRequestData& r);
void from_json(const nlohmann::json& j, SetVolumeRequestData& r);
void to_json(nlohmann::json& j, const SetVolumeRequestDataFor0x99& r);
void from_json(const nlohmann::json& j, SetVolumeRequestDataFor0x99& r);

}  // namespace ns
