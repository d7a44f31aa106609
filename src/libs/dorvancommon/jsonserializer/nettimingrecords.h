// Network time synchronisation: the task-array form ("NTP_CONFIG",
// "LORA_SYNC", command 153) and the older single record of command 50.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/playerbinding.h"
#include "jsonserializer/source.h"
#include "jsonserializer/tasksetrecords.h"
#include "jsonserializer/updaterecords.h"

namespace ns {

// Every key required.
struct Regulation {
    bool timeEnable = false;
    bool brightnessEnable = false;
    bool volumeEnable = false;
    bool environmentalMonitoring = false;
};

// "data" of "LORA_SYNC"; every key required. "mode" "MASTER" marks the master.
struct LoraData {
    int32_t address = 0;
    int32_t channel = 0;
    bool enable = false;
    std::string groupId;
    std::string mode;
    Regulation regulation;
};

// One item of a set request; "type" chooses which data member travels as
// "data" (none for other types). No "orderId".
struct TaskArrays {
    std::string type;
    int32_t action = 0;
    NtpData ntpData;
    LoraData loraData;
};

using TimingVertify = TaskArrayRequest<TaskArrays>;

// Key "TimingInfo" with a capital T.
struct TimingVertifyInfo {
    std::string sn;
    TimingVertify timingInfo;
};

// One item of a query or of the answer built for older terminals. -1 in
// "status" or "errorCode" means absent; "data" is written only with status 1.
struct GetTaskArray {
    std::string type;
    int32_t action = 0;
    int32_t status = -1;
    int32_t errorCode = -1;
    NtpData ntpData;
    LoraData loraData;
};

// "source" read only when present.
struct GetTimingVertify {
    Source source;
    std::vector<GetTaskArray> taskArray;
};

struct Compatibility {
    bool supportLoraInfo = false;
};

// Body and reply of command 50, sub-code 0.
struct TimingInfo {
    bool enable = false;
    std::string type = "NET_TIMING";
    Source source;
    Ntp ntp;
    Lora lora;
    Gps gps;
    Compatibility compatibility;
};

struct VerifyNetTimeInfo {
    std::string sn;
    TimingInfo timingInfo;
};

void to_json(nlohmann::json& j, const Regulation& r);
void from_json(const nlohmann::json& j, Regulation& r);
void to_json(nlohmann::json& j, const LoraData& r);
void from_json(const nlohmann::json& j, LoraData& r);
void to_json(nlohmann::json& j, const TaskArrays& r);
void from_json(const nlohmann::json& j, TaskArrays& r);
void to_json(nlohmann::json& j, const TimingVertify& r);
void from_json(const nlohmann::json& j, TimingVertify& r);
void to_json(nlohmann::json& j, const TimingVertifyInfo& r);
void from_json(const nlohmann::json& j, TimingVertifyInfo& r);
void to_json(nlohmann::json& j, const GetTaskArray& r);
void from_json(const nlohmann::json& j, GetTaskArray& r);
void to_json(nlohmann::json& j, const GetTimingVertify& r);
void from_json(const nlohmann::json& j, GetTimingVertify& r);
void to_json(nlohmann::json& j, const Compatibility& r);
void from_json(const nlohmann::json& j, Compatibility& r);
void to_json(nlohmann::json& j, const TimingInfo& r);
void from_json(const nlohmann::json& j, TimingInfo& r);
void to_json(nlohmann::json& j, const VerifyNetTimeInfo& r);
void from_json(const nlohmann::json& j, VerifyNetTimeInfo& r);

}  // namespace ns
