// Sensors attached to a terminal: the query, its reply and the setting, all
// carried as "SUPPORT_SENSOR_INFO" tasks of command 153.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/source.h"
#include "jsonserializer/tasksetrecords.h"

namespace ns {

// One sensor; every key read only when present.
struct SensorData {
    int32_t functionId = 0;
    int32_t vendor = 0;
    int32_t sensorId = 0;
    int32_t baudRate = 0;
    bool connected = false;
    std::string vendorAliasName;
    std::string previewValue;
    int32_t previewUnit = 0;
};

// Data of the query; "sensorInfos" is a text here. Both keys required.
struct SensorRequestData {
    bool isUpgradeSensorProgram = false;
    std::string sensorInfos;
};

// Host envelope of the query; "taskInfo" read only when present.
struct SensorDataInfo {
    std::string sn;
    SensorRequestData taskInfo;
};

// The query task; it carries no "orderId".
struct SensorTaskArray {
    std::string type;
    int32_t action = 0;
    SensorRequestData data;
};

using SensorRequest = TaskArrayRequest<SensorTaskArray>;

// The reported sensors, also the host's answer; read only when present.
struct SensorResponseData {
    std::vector<SensorData> sensorInfos;
};

// One reply item; every key read only when present.
struct SensorResponseArray {
    int32_t action = 0;
    int32_t errorCode = 0;
    int32_t status = 0;
    std::string type;
    SensorResponseData data;
};

struct SensorResponse {
    std::vector<SensorResponseArray> taskArray;
};

// The sensors to report; "sensorInfos" required.
struct SensorDataDetail {
    std::vector<SensorData> sensorInfos;
    bool isUpgradeSensorProgram = false;
};

// Host envelope of the setting; both keys required.
using SetSensorDataInfo = TaskInfoEnvelope<SensorDataDetail>;

// The setting task; "orderId" always written.
using SetSensorTaskArray = TaskSetItem<SensorDataDetail>;
using SetSensorRequest = TaskSetRequest<SensorDataDetail>;

void to_json(nlohmann::json& j, const SensorData& r);
void from_json(const nlohmann::json& j, SensorData& r);
void to_json(nlohmann::json& j, const SensorRequestData& r);
void from_json(const nlohmann::json& j, SensorRequestData& r);
void to_json(nlohmann::json& j, const SensorDataInfo& r);
void from_json(const nlohmann::json& j, SensorDataInfo& r);
void to_json(nlohmann::json& j, const SensorTaskArray& r);
void from_json(const nlohmann::json& j, SensorTaskArray& r);
void to_json(nlohmann::json& j, const SensorRequest& r);
void from_json(const nlohmann::json& j, SensorRequest& r);
void to_json(nlohmann::json& j, const SensorResponseData& r);
void from_json(const nlohmann::json& j, SensorResponseData& r);
void to_json(nlohmann::json& j, const SensorResponseArray& r);
void from_json(const nlohmann::json& j, SensorResponseArray& r);
void to_json(nlohmann::json& j, const SensorResponse& r);
void from_json(const nlohmann::json& j, SensorResponse& r);
void to_json(nlohmann::json& j, const SensorDataDetail& r);
void from_json(const nlohmann::json& j, SensorDataDetail& r);
void to_json(nlohmann::json& j, const SetSensorDataInfo& r);
void from_json(const nlohmann::json& j, SetSensorDataInfo& r);
void to_json(nlohmann::json& j, const SetSensorTaskArray& r);
void from_json(const nlohmann::json& j, SetSensorTaskArray& r);
void to_json(nlohmann::json& j, const SetSensorRequest& r);
void from_json(const nlohmann::json& j, SetSensorRequest& r);

}  // namespace ns
