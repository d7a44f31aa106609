// Screen power state and timed policy in task-array form (command 153):
// envelopes, requests, replies and host answers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/source.h"

namespace ns {

struct SwitchingScreenInfo {
    std::string state;
};

struct SwitchingScreen {
    std::string sn;
    SwitchingScreenInfo taskInfo;
};

struct TaskArrayData {
    std::string type;
    int64_t orderId = 0;
    int32_t action = 0;
    SwitchingScreenInfo data;
};

struct SwitchingScreenRequest {
    Source source;
    std::vector<TaskArrayData> taskArray;
};

struct ConditionsData {
    std::vector<std::string> cron;
    std::string action;
    bool enable = false;
};

struct SwitchScreenStatusInfo {
    bool enable = false;
    std::vector<ConditionsData> conditions;
};

struct SwitchScreenStatus {
    std::string sn;
    SwitchScreenStatusInfo taskInfo;
};

struct SwitchScreenStatusTaskArray {
    std::string type;
    int64_t orderId = 0;
    int32_t action = 0;
    SwitchScreenStatusInfo data;
};

struct SwitchScreenStatusRequest {
    Source source;
    std::vector<SwitchScreenStatusTaskArray> taskArray;
};

struct GetSwitchScreenStatusData {
    std::string state;
};

struct GetSwitchScreenResponseStatusTaskArray {
    std::string type;
    int64_t orderId = 0;
    int32_t action = 0;
    int32_t status = 0;
    int16_t errorCode = 0;
    GetSwitchScreenStatusData data;
};

// "currentTime" read only when present.
struct GetSwitchScreenResponseStatus {
    std::string currentTime;
    std::vector<GetSwitchScreenResponseStatusTaskArray> taskArray;
};

struct GetTimingSwitchScreenResponseCommandConditions {
    std::vector<std::string> cron;
    std::string action;
    bool enable = false;
};

struct GetTimingSwitchScreenResponseCommandData {
    Source source;
    bool enable = false;
    std::vector<GetTimingSwitchScreenResponseCommandConditions> conditions;
};

struct GetTimingSwitchScreenResponseCommandTaskArray {
    std::string type;
    int64_t orderId = 0;
    int32_t action = 0;
    int32_t status = 0;
    int16_t errorCode = 0;
    GetTimingSwitchScreenResponseCommandData data;
};

// "currentTime" read only when present.
struct GetTimingSwitchScreenResponseCommand {
    std::string currentTime;
    std::vector<GetTimingSwitchScreenResponseCommandTaskArray> taskArray;
};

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
