// The composite screen-device answer: receiving cards, monitoring, LoRa
// radio, sensors and mobile module, each with the status of its step.
// Every key is read only when present.
#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/screenmonitorrecords.h"
#include "jsonserializer/sensorrecords.h"

namespace ns {

struct GetLoraInfos {
    bool exist = false;
    float frequency = 0;
    float power = 0;
    int32_t version = 0;
    float channel = 0;
    int32_t baudRate = 0;
    float transSpeed = 0;
    int32_t workState = 0;
    int32_t modelNum = 0;
};

// "status": 0 success, the step's failure code, or 1 when skipped.
struct GetLoraInfo {
    int32_t status = 0;
    GetLoraInfos data;
};

struct GetSensorInfo {
    int32_t status = 0;
    SensorResponseData data;
};

struct Existed {
    bool existed = false;
};

struct GetMobileInfo {
    int32_t status = 0;
    Existed data;
};

// Key "receiveCardinfo" with a lower-case i; "receiveCardMonitorInfo" is
// written, never read.
struct GetScreenDeviceInfo {
    ReceiveCardInfo receiveCardinfo;
    ReceiveCardMonitorInfos receiveCardMonitorInfo;
    GetLoraInfo getLoraInfo;
    GetSensorInfo getSensorInfo;
    GetMobileInfo getMobileInfo;
};

void to_json(nlohmann::json& j, const GetLoraInfos& r);
void from_json(const nlohmann::json& j, GetLoraInfos& r);
void to_json(nlohmann::json& j, const GetLoraInfo& r);
void from_json(const nlohmann::json& j, GetLoraInfo& r);
void to_json(nlohmann::json& j, const GetSensorInfo& r);
void from_json(const nlohmann::json& j, GetSensorInfo& r);
void to_json(nlohmann::json& j, const Existed& r);
void from_json(const nlohmann::json& j, Existed& r);
void to_json(nlohmann::json& j, const GetMobileInfo& r);
void from_json(const nlohmann::json& j, GetMobileInfo& r);
void to_json(nlohmann::json& j, const GetScreenDeviceInfo& r);
void from_json(const nlohmann::json& j, GetScreenDeviceInfo& r);

}  // namespace ns
