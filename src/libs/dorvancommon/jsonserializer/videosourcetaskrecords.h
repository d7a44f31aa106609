// Video source selection and timed policy in task-array form (command 153):
// envelopes, writer-only requests, replies and host answers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/source.h"

namespace ns {

struct VideoSetData {
    int32_t videoSource = 0;
};

struct VideoSetRequset {
    std::string sn;
    VideoSetData data;
};

// Writer only.
struct VideoSetTaskFor0x99 {
    std::string type;
    int64_t orderId = 0;
    int32_t action = 0;
    VideoSetData data;
};

// Writer only.
struct VideoSetRequestFor0x99 {
    Source source;
    std::vector<VideoSetTaskFor0x99> taskArray;
};

// "cron" is one text; "source" is the input number, not a request source.
struct PolicyVideoSetCondition {
    std::string cron;
    int32_t source = 0;
    bool enable = false;
};

struct PolicyVideoSetData {
    bool enable = false;
    std::vector<PolicyVideoSetCondition> conditions;
};

struct PolicyVideoSetRequset {
    std::string sn;
    PolicyVideoSetData data;
};

// Writer only.
struct PolicyVideoSetTaskFor0x99 {
    std::string type;
    int64_t orderId = 0;
    int32_t action = 0;
    PolicyVideoSetData data;
};

// Writer only.
struct PolicyVideoSetRequestFor0x99 {
    Source source;
    std::vector<PolicyVideoSetTaskFor0x99> taskArray;
};

struct VideoStatusResponseData {
    bool enable = false;
    bool isScale = false;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t videoMode = 0;
    int32_t videoSource = 0;
    int32_t orderId = 0;
};

// "orderId" is read as an int32 and widened.
struct VideoStatusResponseTask {
    int32_t action = 0;
    int32_t errorCode = 0;
    int64_t orderId = 0;
    int32_t status = 0;
    std::string type;
    VideoStatusResponseData data;
};

// "taskArray" is the only key.
struct VideoStatusResponseInfo {
    std::vector<VideoStatusResponseTask> taskArray;
};

struct PolicyVideoStatusResponseData {
    std::vector<PolicyVideoSetCondition> conditions;
    bool enable = false;
    bool isScale = false;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t videoMode = 0;
    int32_t videoSource = 0;
    int32_t orderId = 0;
};

// "orderId" is read as an int32 and widened.
struct PolicyVideoStatusResponseTask {
    int32_t action = 0;
    int32_t errorCode = 0;
    int64_t orderId = 0;
    int32_t status = 0;
    std::string type;
    PolicyVideoStatusResponseData data;
};

struct PolicyVideoStatusResponseInfo {
    std::vector<PolicyVideoStatusResponseTask> taskArray;
};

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
