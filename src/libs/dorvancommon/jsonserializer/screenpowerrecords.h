// Screen power in the classic per-command form (command 31): the host's
// envelopes, the request bodies and the reader-only mode reply.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/source.h"
#include "jsonserializer/tasksetrecords.h"

namespace ns {

// "type" and "source" read only when present; the setters overwrite both.
struct ScreenPowerInfo {
    std::string type;
    Source source;
    std::string state;
};

using ScreenPower = TaskInfoEnvelope<ScreenPowerInfo>;

struct ScreenPowerModeInfo {
    std::string type;
    Source source;
    std::string mode;
};

using ScreenPowerMode = TaskInfoEnvelope<ScreenPowerModeInfo>;

struct ScreenConditions {
    std::vector<std::string> cron;
    std::string action;
    bool enable = false;
};

struct ScreenPowerPolicyInfo {
    std::string type;
    Source source;
    bool enable = false;
    std::vector<ScreenConditions> conditions;
};

using ScreenPowerPolicy = TaskInfoEnvelope<ScreenPowerPolicyInfo>;

// Reader only; every key read only when present.
struct SetScreenPowerModeConditions {
    std::string action;
    std::vector<std::string> cron;
    bool enable = false;
    int64_t orderId = 0;
};

// Reader only; every key read only when present.
struct SetScreenPowerModeResponse {
    std::vector<SetScreenPowerModeConditions> conditions;
    bool enable = false;
    Source source;
    int64_t orderId = 0;
};

void to_json(nlohmann::json& j, const ScreenPowerInfo& r);
void from_json(const nlohmann::json& j, ScreenPowerInfo& r);
void to_json(nlohmann::json& j, const ScreenPower& r);
void from_json(const nlohmann::json& j, ScreenPower& r);
void to_json(nlohmann::json& j, const ScreenPowerModeInfo& r);
void from_json(const nlohmann::json& j, ScreenPowerModeInfo& r);
void to_json(nlohmann::json& j, const ScreenPowerMode& r);
void from_json(const nlohmann::json& j, ScreenPowerMode& r);
void to_json(nlohmann::json& j, const ScreenConditions& r);
void from_json(const nlohmann::json& j, ScreenConditions& r);
void to_json(nlohmann::json& j, const ScreenPowerPolicyInfo& r);
void from_json(const nlohmann::json& j, ScreenPowerPolicyInfo& r);
void to_json(nlohmann::json& j, const ScreenPowerPolicy& r);
void from_json(const nlohmann::json& j, ScreenPowerPolicy& r);
void from_json(const nlohmann::json& j, SetScreenPowerModeConditions& r);
void from_json(const nlohmann::json& j, SetScreenPowerModeResponse& r);

}  // namespace ns
