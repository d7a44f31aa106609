// Manual brightness and the timed brightness policy in task-array form
// (command 153): envelopes, requests, replies and host answers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "jsonserializer/brightnessrecords.h"
#include "jsonserializer/source.h"
#include "jsonserializer/tasksetrecords.h"

namespace ns {

// One body carried three ways: bare in the task-set envelope, as a task item, and inside the
// task-array request. Reading it fails when "ratio" is absent.
struct Ratio0x99 {
    float ratio = 0;
};

using setScreenBrightness = TaskSetEnvelope<Ratio0x99>;
using LightTaskArrayDataFor0x99 = TaskSetItem<Ratio0x99, 0>;
using LightRequestDataFor0x99 = TaskArrayRequest<LightTaskArrayDataFor0x99>;

// Both keys read only when present; "ratio" keeps the terminal's JSON value
// (null when absent).
struct RatioResponse0x99 {
    // Held as raw JSON, so whatever value type the terminal sends is kept as is, with no number
    // conversion on read.
    nlohmann::json ratio;
    // Read as a 64-bit integer; stays 0 when "orderId" is missing.
    int64_t orderId = 0;
};

using ScreenBrightnessResponseTaskArray = TaskReplyItem<RatioResponse0x99, int16_t>;

// "currentTime" read only when present.
using ScreenBrightnessResponseData = TaskArrayReply<ScreenBrightnessResponseTaskArray>;

// "segmentConfig" always written.
struct BrightnessAdjustDataDetail {
    // All four keys are required on read, so a body without "segmentConfig" is rejected here,
    // although ScreenBrightnessPolicyTaskInfo accepts its absence.
    bool enable = false;
    std::vector<Conditions> conditions;
    // Written even when it holds no segments, since no .when test guards it. Inside it, "args" is
    // required, and segments and the optical failure record follow SegmentConfig's write rules.
    SegmentConfig segmentConfig;
    std::string timeStamp;
};

using SetBrightnessAdjustDataInfo = TaskInfoEnvelope<BrightnessAdjustDataDetail>;
using SetBrightnessAdjustTaskArray = TaskSetItem<BrightnessAdjustDataDetail, 0>;
using SetBrightnessAdjustRequest = TaskArrayRequest<SetBrightnessAdjustTaskArray>;

// Keys and rules of Conditions, with integer "args".
struct PolicyBrightnessResponseConditions {
    int32_t type = 0;
    std::vector<std::string> cron;
    std::string startTime;
    std::string endTime;
    // An integer list, while "segments" and "opticalFailureInfo" keep the float family's Segments
    // and OpticalFailureInfo types.
    std::vector<int32_t> args;
    std::vector<Segments> segments;
    // Written only when screenBrightness is not -1, so a condition built with defaults sends no
    // optical failure record.
    OpticalFailureInfo opticalFailureInfo;
    bool enable = false;
};

// Integer family throughout: "args" is required, "segments" is written only when non-empty, and
// the optical failure record only when its brightness is not -1.
struct PolicyBrightnessResponseSegmentConfig {
    std::vector<int32_t> args;
    std::vector<SegmentsInt> segments;
    OpticalFailureInfoInt opticalFailureInfo;
};

// "source" required, the rest read only when present; "segmentConfig" written
// only when it holds segments.
struct DataResponse0x99 {
    // The only key this record requires on read; the other four stay at their defaults when
    // missing.
    Source source;
    bool enable = false;
    std::vector<PolicyBrightnessResponseConditions> conditions;
    // Written only when its segments list is non-empty, so a config with "args" but no segments is
    // left out entirely.
    PolicyBrightnessResponseSegmentConfig segmentConfig;
    std::string timeStamp;
};

using PolicyBrightnessResponseTaskArray = TaskReplyItem<DataResponse0x99, int16_t>;
using PolicyBrightnessResponseData = TaskArrayReply<PolicyBrightnessResponseTaskArray>;

// All three keys are required on read, and none has a write condition.
struct CompanyInfo {
    std::string company;
    std::string phone;
    std::string email;
};

// These pairs let nlohmann::json convert each record and alias implicitly, found by
// argument-dependent lookup in ns. Their bodies come from the field tables and task macros in the
// .cpp.
void to_json(nlohmann::json& j, const Ratio0x99& r);
void from_json(const nlohmann::json& j, Ratio0x99& r);
void to_json(nlohmann::json& j, const setScreenBrightness& r);
void from_json(const nlohmann::json& j, setScreenBrightness& r);
void to_json(nlohmann::json& j, const LightTaskArrayDataFor0x99& r);
void from_json(const nlohmann::json& j, LightTaskArrayDataFor0x99& r);
void to_json(nlohmann::json& j, const LightRequestDataFor0x99& r);
void from_json(const nlohmann::json& j, LightRequestDataFor0x99& r);
void to_json(nlohmann::json& j, const RatioResponse0x99& r);
void from_json(const nlohmann::json& j, RatioResponse0x99& r);
void to_json(nlohmann::json& j, const ScreenBrightnessResponseTaskArray& r);
void from_json(const nlohmann::json& j, ScreenBrightnessResponseTaskArray& r);
void to_json(nlohmann::json& j, const ScreenBrightnessResponseData& r);
void from_json(const nlohmann::json& j, ScreenBrightnessResponseData& r);
void to_json(nlohmann::json& j, const BrightnessAdjustDataDetail& r);
void from_json(const nlohmann::json& j, BrightnessAdjustDataDetail& r);
void to_json(nlohmann::json& j, const SetBrightnessAdjustDataInfo& r);
void from_json(const nlohmann::json& j, SetBrightnessAdjustDataInfo& r);
void to_json(nlohmann::json& j, const SetBrightnessAdjustTaskArray& r);
void from_json(const nlohmann::json& j, SetBrightnessAdjustTaskArray& r);
void to_json(nlohmann::json& j, const SetBrightnessAdjustRequest& r);
void from_json(const nlohmann::json& j, SetBrightnessAdjustRequest& r);
void to_json(nlohmann::json& j, const PolicyBrightnessResponseConditions& r);
void from_json(const nlohmann::json& j, PolicyBrightnessResponseConditions& r);
void to_json(nlohmann::json& j, const PolicyBrightnessResponseSegmentConfig& r);
void from_json(const nlohmann::json& j, PolicyBrightnessResponseSegmentConfig& r);
void to_json(nlohmann::json& j, const DataResponse0x99& r);
void from_json(const nlohmann::json& j, DataResponse0x99& r);
void to_json(nlohmann::json& j, const PolicyBrightnessResponseTaskArray& r);
void from_json(const nlohmann::json& j, PolicyBrightnessResponseTaskArray& r);
void to_json(nlohmann::json& j, const PolicyBrightnessResponseData& r);
void from_json(const nlohmann::json& j, PolicyBrightnessResponseData& r);
void to_json(nlohmann::json& j, const CompanyInfo& r);
void from_json(const nlohmann::json& j, CompanyInfo& r);

}  // namespace ns
