// Solid-state power outputs in task-array form: manual switching, the timed
// policy, output states and whether the terminal has such control at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/source.h"

namespace ns {

// ---- manual switching (every key required) ----

struct SolidPowerRequestTaskArrayData {
    std::string type;
    int32_t powerIndex = 0;
    int32_t status = 0;
};

struct SetManualSolidPowerRequestData {
    std::string sn;
    std::vector<SolidPowerRequestTaskArrayData> data;
};

struct SolidPowerRequestTaskArray {
    std::string type;
    int64_t orderId = -1;
    int32_t action = 0;
    std::vector<SolidPowerRequestTaskArrayData> data;
};

struct SetManualSolidPowerRequestInfo {
    Source source;
    std::vector<SolidPowerRequestTaskArray> taskArray;
};

// ---- timed policy (every key required) ----

struct TimingSolidPowerTaskArrayData {
    std::vector<std::string> cron;
    int32_t powerIndex = 0;
    std::string type;
    int32_t status = 0;
    std::string startTime;
    std::string endTime;
    bool enable = false;
};

struct TimingSolidPowerRequestData {
    std::string sn;
    std::vector<TimingSolidPowerTaskArrayData> data;
};

struct TimingSolidPowerTaskarray {
    std::string type;
    int64_t orderId = -1;
    int32_t action = 0;
    std::vector<TimingSolidPowerTaskArrayData> data;
};

struct TimingSolidPowerRequestInfo {
    Source source;
    std::vector<TimingSolidPowerTaskarray> taskArray;
};

// Reply data and host answer; "orderId" is 32-bit (low bits of the number).
struct TimingSolidPowerResponseTaskArrayData {
    bool enable = false;
    std::vector<TimingSolidPowerTaskArrayData> relayPolicyTask;
    Source source;
    int32_t orderId = 0;
};

struct TimingSolidPowerResponseTaskArray {
    std::string type;
    int64_t orderId = 0;
    int32_t action = 0;
    int32_t errorCode = 0;
    int32_t status = 0;
    TimingSolidPowerResponseTaskArrayData data;
};

// "currentTime" required.
struct TimingSolidPowerResponseInfo {
    std::string currentTime;
    std::vector<TimingSolidPowerResponseTaskArray> taskArray;
};

// ---- output states ----

struct SetSolidPowerStatusRelayStatusInfo {
    std::string type;
    int32_t powerIndex = 0;
};

struct SetSolidPowerStatusRelayStatus {
    std::vector<SetSolidPowerStatusRelayStatusInfo> relayStatus;
};

struct SetSolidPowerRequestData {
    std::string sn;
    SetSolidPowerStatusRelayStatus data;
};

struct SetSolidPowerStatusTaskArray {
    std::string type;
    int64_t orderId = -1;
    int32_t action = 0;
    SetSolidPowerStatusRelayStatus data;
};

struct SetSolidPowerRequestDataInfo {
    Source source;
    std::vector<SetSolidPowerStatusTaskArray> taskArray;
};

struct GetSolidPowerStatusTADataRelayStatus {
    std::string type;
    int32_t powerIndex = 0;
    int32_t status = 0;
};

// Reply data and host answer; every key read only when present.
struct GetSolidPowerStatusTAData {
    std::vector<GetSolidPowerStatusTADataRelayStatus> relayStatus;
    Source source;
    int64_t orderId = 0;
};

struct GetSolidPowerStatusTaskArray {
    std::string type;
    int64_t orderId = 0;
    int32_t action = 0;
    int32_t errorCode = 0;
    int32_t status = 0;
    GetSolidPowerStatusTAData data;
};

struct GetSolidPowerStatusResponseInfo {
    std::string currentTime;
    std::vector<GetSolidPowerStatusTaskArray> taskArray;
};

// ---- presence ----

struct IsExistSolidPowerTaskArrayData {
    bool isExist = false;
    int64_t orderId = 0;
};

struct IsExistSolidPowerTaskArray {
    std::string type;
    int64_t orderId = 0;
    int32_t action = 0;
    int32_t errorCode = 0;
    int32_t status = 0;
    IsExistSolidPowerTaskArrayData data;
};

struct IsExistSolidPowerResponseInfo {
    std::string currentTime;
    std::vector<IsExistSolidPowerTaskArray> taskArray;
};

// A reply item without data; every key required.
struct ResponseTaskArrayFor0x99 {
    std::string type;
    int64_t orderId = 0;
    int32_t action = 0;
    int32_t errorCode = 0;
    int32_t status = 0;
};

void to_json(nlohmann::json& j, const SolidPowerRequestTaskArrayData& r);
void from_json(const nlohmann::json& j, SolidPowerRequestTaskArrayData& r);
void to_json(nlohmann::json& j, const SetManualSolidPowerRequestData& r);
void from_json(const nlohmann::json& j, SetManualSolidPowerRequestData& r);
void to_json(nlohmann::json& j, const SolidPowerRequestTaskArray& r);
void from_json(const nlohmann::json& j, SolidPowerRequestTaskArray& r);
void to_json(nlohmann::json& j, const SetManualSolidPowerRequestInfo& r);
void from_json(const nlohmann::json& j, SetManualSolidPowerRequestInfo& r);
void to_json(nlohmann::json& j, const TimingSolidPowerTaskArrayData& r);
void from_json(const nlohmann::json& j, TimingSolidPowerTaskArrayData& r);
void to_json(nlohmann::json& j, const TimingSolidPowerRequestData& r);
void from_json(const nlohmann::json& j, TimingSolidPowerRequestData& r);
void to_json(nlohmann::json& j, const TimingSolidPowerTaskarray& r);
void from_json(const nlohmann::json& j, TimingSolidPowerTaskarray& r);
void to_json(nlohmann::json& j, const TimingSolidPowerRequestInfo& r);
void from_json(const nlohmann::json& j, TimingSolidPowerRequestInfo& r);
void to_json(nlohmann::json& j, const TimingSolidPowerResponseTaskArrayData& r);
void from_json(const nlohmann::json& j, TimingSolidPowerResponseTaskArrayData& r);
void to_json(nlohmann::json& j, const TimingSolidPowerResponseTaskArray& r);
void from_json(const nlohmann::json& j, TimingSolidPowerResponseTaskArray& r);
void to_json(nlohmann::json& j, const TimingSolidPowerResponseInfo& r);
void from_json(const nlohmann::json& j, TimingSolidPowerResponseInfo& r);
void to_json(nlohmann::json& j, const SetSolidPowerStatusRelayStatusInfo& r);
void from_json(const nlohmann::json& j, SetSolidPowerStatusRelayStatusInfo& r);
void to_json(nlohmann::json& j, const SetSolidPowerStatusRelayStatus& r);
void from_json(const nlohmann::json& j, SetSolidPowerStatusRelayStatus& r);
void to_json(nlohmann::json& j, const SetSolidPowerRequestData& r);
void from_json(const nlohmann::json& j, SetSolidPowerRequestData& r);
void to_json(nlohmann::json& j, const SetSolidPowerStatusTaskArray& r);
void from_json(const nlohmann::json& j, SetSolidPowerStatusTaskArray& r);
void to_json(nlohmann::json& j, const SetSolidPowerRequestDataInfo& r);
void from_json(const nlohmann::json& j, SetSolidPowerRequestDataInfo& r);
void to_json(nlohmann::json& j, const GetSolidPowerStatusTADataRelayStatus& r);
void from_json(const nlohmann::json& j, GetSolidPowerStatusTADataRelayStatus& r);
void to_json(nlohmann::json& j, const GetSolidPowerStatusTAData& r);
void from_json(const nlohmann::json& j, GetSolidPowerStatusTAData& r);
void to_json(nlohmann::json& j, const GetSolidPowerStatusTaskArray& r);
void from_json(const nlohmann::json& j, GetSolidPowerStatusTaskArray& r);
void to_json(nlohmann::json& j, const GetSolidPowerStatusResponseInfo& r);
void from_json(const nlohmann::json& j, GetSolidPowerStatusResponseInfo& r);
void to_json(nlohmann::json& j, const IsExistSolidPowerTaskArrayData& r);
void from_json(const nlohmann::json& j, IsExistSolidPowerTaskArrayData& r);
void to_json(nlohmann::json& j, const IsExistSolidPowerTaskArray& r);
void from_json(const nlohmann::json& j, IsExistSolidPowerTaskArray& r);
void to_json(nlohmann::json& j, const IsExistSolidPowerResponseInfo& r);
void from_json(const nlohmann::json& j, IsExistSolidPowerResponseInfo& r);
void to_json(nlohmann::json& j, const ResponseTaskArrayFor0x99& r);
void from_json(const nlohmann::json& j, ResponseTaskArrayFor0x99& r);

}  // namespace ns
