// The terminal's clock and time zone: the classic body (command 16), the
// task-array form "TIME_AND_ZONE" and the daylight-saving query.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/source.h"
#include "jsonserializer/tasksetrecords.h"

namespace ns {

// "gmt", "beginTime", "endTime" read only when present; the 64-bit members
// take JSON numbers only.
struct TimeZoneInfo {
    // Required when read, like timeZone, isTimeOffsetEnable and timeOffsetValue; only the other
    // three keys may be missing.
    int64_t utcTimeMillis = 0;
    std::string timeZone;
    // Keeps its previous text when the key is absent, so an object reused for several reads can
    // carry a stale value.
    std::string gmt;
    bool isTimeOffsetEnable = false;
    std::string beginTime;
    std::string endTime;
    int64_t timeOffsetValue = 0;
};

// "currentTime" is "yyyy-MM-dd hh:mm:ss", UTC.
struct TimeAndZone {
    std::string sn;
    std::string currentTime;
    // Required, and parsed by TimeZoneInfo's table, so the optional keys stay optional inside a
    // TimeAndZone.
    TimeZoneInfo timeZoneInfo;
};

// Same keys as TimeZoneInfo, all required.
struct SetTimeAndZoneData {
    int64_t utcTimeMillis = 0;
    std::string timeZone;
    std::string gmt;
    bool isTimeOffsetEnable = false;
    std::string beginTime;
    std::string endTime;
    int64_t timeOffsetValue = 0;
};

using SetTimeAndZone = TaskInfoEnvelope<SetTimeAndZoneData>;

// "orderId" is not written for "SUPPORT_SENSOR_INFO".
struct SetTimeAndZoneTaskArray {
    std::string type;
    // Stays 0 and is skipped when taskCarriesOrderId(type) is false.
    int64_t orderId = 0;
    int32_t action = 0;
    // Required, and every one of its seven keys is required too, so a partial time setting fails
    // to parse.
    SetTimeAndZoneData data;
};

using SetTimeAndZoneRequest = TaskArrayRequest<SetTimeAndZoneTaskArray>;

// Both keys read only when present.
struct IsUseDayLightTimeData {
    std::string timeZone;
    std::string gmt;
};

struct IsUseDayLightTimeInfo {
    std::string sn;
    // Optional, and its own two keys are optional, so on a fresh object a missing key yields empty
    // timeZone and gmt.
    IsUseDayLightTimeData isUseDayLightTimeData;
};

struct IsUseDayLightTimeResponse {
    bool isUseDayLightTime = false;
    // Optional and read with rec::I64, unlike the required, strict field of the same key in
    // TimeZoneInfo.
    int64_t timeOffsetValue = 0;
};

struct TimeZoneListData {
    std::string id;
    std::string name;
};

struct TimeZoneList {
    // Required key; each element must carry both id and name.
    std::vector<TimeZoneListData> timeZoneListData;
};

// Defined by the tables in the .cpp; nlohmann's conversions find them by argument-dependent lookup
// in ns.
void to_json(nlohmann::json& j, const TimeZoneInfo& r);
void from_json(const nlohmann::json& j, TimeZoneInfo& r);
void to_json(nlohmann::json& j, const TimeAndZone& r);
void from_json(const nlohmann::json& j, TimeAndZone& r);
void to_json(nlohmann::json& j, const SetTimeAndZoneData& r);
void from_json(const nlohmann::json& j, SetTimeAndZoneData& r);
// These serve TaskInfoEnvelope<SetTimeAndZoneData> itself, since SetTimeAndZone is only an alias.
void to_json(nlohmann::json& j, const SetTimeAndZone& r);
void from_json(const nlohmann::json& j, SetTimeAndZone& r);
void to_json(nlohmann::json& j, const SetTimeAndZoneTaskArray& r);
void from_json(const nlohmann::json& j, SetTimeAndZoneTaskArray& r);
void to_json(nlohmann::json& j, const SetTimeAndZoneRequest& r);
void from_json(const nlohmann::json& j, SetTimeAndZoneRequest& r);
void to_json(nlohmann::json& j, const IsUseDayLightTimeData& r);
void from_json(const nlohmann::json& j, IsUseDayLightTimeData& r);
void to_json(nlohmann::json& j, const IsUseDayLightTimeInfo& r);
void from_json(const nlohmann::json& j, IsUseDayLightTimeInfo& r);
void to_json(nlohmann::json& j, const IsUseDayLightTimeResponse& r);
void from_json(const nlohmann::json& j, IsUseDayLightTimeResponse& r);
void to_json(nlohmann::json& j, const TimeZoneListData& r);
void from_json(const nlohmann::json& j, TimeZoneListData& r);
void to_json(nlohmann::json& j, const TimeZoneList& r);
void from_json(const nlohmann::json& j, TimeZoneList& r);

}  // namespace ns
