// Screen brightness in the classic per-command form (command 24 and 26): the
// host's envelopes, the request bodies, and the timed policy in its float and
// integer families.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "jsonserializer/source.h"
#include "jsonserializer/tasksetrecords.h"

namespace ns {

// "type" and "source" read only when present, "mode" required.
struct BrightnessAdjustModeInfo {
    std::string type;
    Source source;
    std::string mode;
};

struct BrightnessAdjustMode {
    std::string sn;
    BrightnessAdjustModeInfo brightnessAdjustModeInfo;
};

// "ratio" required, "source" read only when present.
struct ScreenBrightnessInfo {
    float ratio = 0;
    Source source;
};

struct ScreenBrightness {
    std::string sn;
    ScreenBrightnessInfo screenBrightnessInfo;
};

struct BrightnessPolicyInfo {
    bool isSupportCompleteCron = false;
};

struct ScreenBrightnessPolicy {
    std::string sn;
    BrightnessPolicyInfo brightnessPolicyInfo;
};

struct Segments {
    int32_t environmentBrightness = 0;
    double screenBrightness = 0;
};

// A "screenBrightness" of exactly -1 means not set: the holder leaves the
// record out when writing.
struct OpticalFailureInfo {
    bool enable = false;
    double screenBrightness = -1;
};

// "args" required; "segments" written only when non-empty.
struct SegmentConfig {
    std::vector<nlohmann::json> args;
    std::vector<Segments> segments;
    OpticalFailureInfo opticalFailureInfo;
};

// "type" and "enable" required, the rest read only when present.
struct Conditions {
    int32_t type = 0;
    std::vector<std::string> cron;
    std::string startTime;
    std::string endTime;
    std::vector<nlohmann::json> args;
    std::vector<Segments> segments;
    OpticalFailureInfo opticalFailureInfo;
    bool enable = false;
};

// "segmentConfig" read only when present and written only when it holds segments.
struct ScreenBrightnessPolicyTaskInfo {
    std::string type;
    Source source;
    bool enable = false;
    std::vector<Conditions> conditions;
    SegmentConfig segmentConfig;
    std::string timeStamp;
};

using ScreenBrightnessPolicyDetail = TaskInfoEnvelope<ScreenBrightnessPolicyTaskInfo>;

// The integer family: the same keys and rules with integer brightness values.
struct SegmentsInt {
    int32_t environmentBrightness = 0;
    int32_t screenBrightness = 0;
};

struct OpticalFailureInfoInt {
    bool enable = false;
    int32_t screenBrightness = -1;
};

struct SegmentConfigInt {
    std::vector<int32_t> args;
    std::vector<SegmentsInt> segments;
    OpticalFailureInfoInt opticalFailureInfo;
};

struct ConditionsInt {
    int32_t type = 0;
    std::vector<std::string> cron;
    std::string startTime;
    std::string endTime;
    std::vector<int32_t> args;
    std::vector<SegmentsInt> segments;
    OpticalFailureInfoInt opticalFailureInfo;
    bool enable = false;
};

struct ScreenBrightnessPolicyTaskInfoInt {
    std::string type;
    Source source;
    bool enable = false;
    std::vector<ConditionsInt> conditions;
    SegmentConfigInt segmentConfig;
    std::string timeStamp;
};

using ScreenBrightnessPolicyDetailInt = TaskInfoEnvelope<ScreenBrightnessPolicyTaskInfoInt>;

struct GetEnvironmentBrightnessInfo {
    std::string sn;
};

struct GetEnvironmentBrightnessReturnData {
    int32_t value = 0;
};

// Write rules shared by the brightness records of both forms: an optical
// failure brightness of exactly -1 (not set) and empty segment lists are left out.
namespace brightnessrules {
template <class R>
bool opticalFailureSet(const R& r) {
    return r.opticalFailureInfo.screenBrightness != -1;
}
template <class R>
bool hasSegments(const R& r) {
    return !r.segments.empty();
}
template <class R>
bool segmentConfigHasSegments(const R& r) {
    return !r.segmentConfig.segments.empty();
}
}  // namespace brightnessrules

void to_json(nlohmann::json& j, const BrightnessAdjustModeInfo& r);
void from_json(const nlohmann::json& j, BrightnessAdjustModeInfo& r);
void to_json(nlohmann::json& j, const BrightnessAdjustMode& r);
void from_json(const nlohmann::json& j, BrightnessAdjustMode& r);
void to_json(nlohmann::json& j, const ScreenBrightnessInfo& r);
void from_json(const nlohmann::json& j, ScreenBrightnessInfo& r);
void to_json(nlohmann::json& j, const ScreenBrightness& r);
void from_json(const nlohmann::json& j, ScreenBrightness& r);
void to_json(nlohmann::json& j, const BrightnessPolicyInfo& r);
void from_json(const nlohmann::json& j, BrightnessPolicyInfo& r);
void to_json(nlohmann::json& j, const ScreenBrightnessPolicy& r);
void from_json(const nlohmann::json& j, ScreenBrightnessPolicy& r);
void to_json(nlohmann::json& j, const Segments& r);
void from_json(const nlohmann::json& j, Segments& r);
void to_json(nlohmann::json& j, const OpticalFailureInfo& r);
void from_json(const nlohmann::json& j, OpticalFailureInfo& r);
void to_json(nlohmann::json& j, const SegmentConfig& r);
void from_json(const nlohmann::json& j, SegmentConfig& r);
void to_json(nlohmann::json& j, const Conditions& r);
void from_json(const nlohmann::json& j, Conditions& r);
void to_json(nlohmann::json& j, const ScreenBrightnessPolicyTaskInfo& r);
void from_json(const nlohmann::json& j, ScreenBrightnessPolicyTaskInfo& r);
void to_json(nlohmann::json& j, const ScreenBrightnessPolicyDetail& r);
void from_json(const nlohmann::json& j, ScreenBrightnessPolicyDetail& r);
void to_json(nlohmann::json& j, const SegmentsInt& r);
void from_json(const nlohmann::json& j, SegmentsInt& r);
void to_json(nlohmann::json& j, const OpticalFailureInfoInt& r);
void from_json(const nlohmann::json& j, OpticalFailureInfoInt& r);
void to_json(nlohmann::json& j, const SegmentConfigInt& r);
void from_json(const nlohmann::json& j, SegmentConfigInt& r);
void to_json(nlohmann::json& j, const ConditionsInt& r);
void from_json(const nlohmann::json& j, ConditionsInt& r);
void to_json(nlohmann::json& j, const ScreenBrightnessPolicyTaskInfoInt& r);
void from_json(const nlohmann::json& j, ScreenBrightnessPolicyTaskInfoInt& r);
void to_json(nlohmann::json& j, const ScreenBrightnessPolicyDetailInt& r);
void from_json(const nlohmann::json& j, ScreenBrightnessPolicyDetailInt& r);
void to_json(nlohmann::json& j, const GetEnvironmentBrightnessInfo& r);
void from_json(const nlohmann::json& j, GetEnvironmentBrightnessInfo& r);
void to_json(nlohmann::json& j, const GetEnvironmentBrightnessReturnData& r);
void from_json(const nlohmann::json& j, GetEnvironmentBrightnessReturnData& r);

}  // namespace ns
