// Video source control and EDID in the classic per-command form (command
// 39), with two records of the same group that no operation uses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/source.h"
#include "jsonserializer/tasksetrecords.h"

namespace ns {

// Every key read only when present; "source" is the input number.
struct VedioCondition {
    std::string cron;
    int32_t source = 0;
    bool enable = false;
};

// Every key read only when present. "conditions" may hold objects or their
// JSON texts; reading appends to the list.
struct VideoSourceInfo {
    std::string type;
    Source source;
    int32_t videoMode = 0;
    int32_t videoSource = 0;
    bool isScale = false;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    std::vector<VedioCondition> conditions;
};

// Both keys read only when present ("videdSourceInfo" as the terminals spell it).
struct VideoSourceCtrlInfo {
    std::string sn;
    VideoSourceInfo videdSourceInfo;
};

// "fieldRate" is written, never read: requests always carry 60.
struct EDIDInfo {
    int32_t width = 0;
    int32_t height = 0;
    int32_t fieldRate = 60;
};

using EDIDControl = TaskInfoEnvelope<EDIDInfo>;

// Every key read only when present.
struct WidgetNameAttribute {
    int32_t index = 0;
    float speed = 0;
    int32_t turn = 0;
    int32_t scroll = 0;
    bool random = false;
    std::string id;
    int32_t subtabId = 0;
};

// Every key required; the two times take JSON numbers only.
struct APIContent {
    std::string sn;
    std::string terminalInfo;
    std::string productType;
    std::string productVersion;
    std::string credentials;
    std::string funcName;
    std::string data;
    int64_t callTime = 0;
    int64_t responseTime = 0;
    uint16_t code = 0;
};

void to_json(nlohmann::json& j, const VedioCondition& r);
void from_json(const nlohmann::json& j, VedioCondition& r);
void to_json(nlohmann::json& j, const VideoSourceInfo& r);
void from_json(const nlohmann::json& j, VideoSourceInfo& r);
void to_json(nlohmann::json& j, const VideoSourceCtrlInfo& r);
void from_json(const nlohmann::json& j, VideoSourceCtrlInfo& r);
void to_json(nlohmann::json& j, const EDIDInfo& r);
void from_json(const nlohmann::json& j, EDIDInfo& r);
void to_json(nlohmann::json& j, const EDIDControl& r);
void from_json(const nlohmann::json& j, EDIDControl& r);
void to_json(nlohmann::json& j, const WidgetNameAttribute& r);
void from_json(const nlohmann::json& j, WidgetNameAttribute& r);
void to_json(nlohmann::json& j, const APIContent& r);
void from_json(const nlohmann::json& j, APIContent& r);

}  // namespace ns
