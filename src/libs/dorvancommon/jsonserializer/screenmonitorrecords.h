// Receiving-card places and the monitoring state of receiving and monitor
// cards. Every key is read only when present; index maps travel as
// [[index, value], ...].
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ns {

// Keys "X", "Y", "XInPort", "YInPort" in capitals.
struct ReceiveCardRegionInfoData {
    // Like every field in this header, it keeps its default when its key is absent on read. For a
    // freshly built object that default is 0.
    int32_t senderIndex = 0;
    int32_t portIndex = 0;
    int32_t connectIndex = 0;
    // The capital spelling is used as it stands by &RC::X in the record. The key comes from g_jXX.
    int32_t X = 0;
    int32_t Y = 0;
    int32_t XInPort = 0;
    int32_t YInPort = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t rowIndexInScreen = 0;
    int32_t colIndexInScreen = 0;
};

// The terminal's reply to command 33, sub-code 7.
struct ReceiveCardRegionInfo {
    // Read from a JSON array with one element per region object. If the key is absent, the vector
    // is left unchanged.
    std::vector<ReceiveCardRegionInfoData> receiveCardRegionInfo;
};

struct ReceiveCardInfo {
    // Read next to data, and both keys are optional. A reply that carries only a status therefore
    // leaves the region list empty.
    int32_t status = 0;
    ReceiveCardRegionInfo data;
};

struct CabinDoorUpdateInfo {
    bool isDoorOpen = false;
    bool isUpdate = false;
};

struct FansUpdateInfoData {
    // For example, [[0, 25.5], [3, 30.0]] reads as {0: 25.5, 3: 30.0}. The gap at indices 1 and 2
    // stays a gap, and std::map keeps the entries in ascending index order.
    std::map<int32_t, float> data;
};

struct FansUpdateInfo {
    // The index map sits under g_jData inside this object, one level below the collection key. It
    // is not placed directly under the collection key.
    FansUpdateInfoData fansMonitorInfoCollection;
    bool isUpdate = false;
};

struct HumidityUpdateInfo {
    int32_t humidity = 0;
    bool isUpdate = false;
};

// "deviceWorkStatus" (not "...State"), "Temperature" with a capital T.
struct ModuleStatus {
    int32_t deviceWorkStatus = 0;
    int32_t busIndex = 0;
    int32_t flashIndex = 0;
    int32_t rowIndex = 0;
    int32_t colIndex = 0;
    float Temperature = 0;
    float voltage = 0;
    // The only 64-bit field in this header, and the only one bound through rec::I64.
    int64_t workTime = 0;
};

struct ModuleUpdateInfoData {
    // Each value is a whole ModuleStatus object, so an entry looks like [index, {deviceWorkStatus:
    // ..., busIndex: ..., ...}]. Each object follows the same optional-key rules.
    std::map<int32_t, ModuleStatus> data;
};

struct ModuleUpdateInfo {
    ModuleUpdateInfoData moduleMonitorInfoCollection;
    bool isUpdate = false;
};

struct PowerUpdateInfoData {
    // Same nesting as the fans group, with an int32_t value per index in place of a float.
    std::map<int32_t, int32_t> data;
};

struct PowerUpdateInfo {
    PowerUpdateInfoData powerMonitorInfoCollection;
    bool isUpdate = false;
};

struct SmokeUpdateInfo {
    bool smoke = false;
    bool isUpdate = false;
};

// "cableType" may arrive as a number; non-zero is true.
struct SocketCableStatus {
    bool isCableOK = false;
    // Through rec::BoolFromInt, a value of 0 reads as false and a value of 2 reads as true.
    bool cableType = false;
};

struct SocketCableUpdateInfo {
    // One vector of cable states per index, so an entry is [index, [{isCableOK, cableType}, ...]].
    // Unlike the fans, module and power groups, there is no data wrapper: the map sits directly
    // under g_jSocketCableMonitorInfoList.
    std::map<int32_t, std::vector<SocketCableStatus>> socketCableMonitorInfoList;
    bool isUpdate = false;
};

// Key "temprature" as the peers spell it.
struct TemperatureUpdateInfo {
    int32_t temprature = 0;
    bool isUpdate = false;
};

struct DeviceInfo {
    int32_t deviceIndex = 0;
    int32_t deviceType = 0;
};

struct ReceiveCardMonitorInfo {
    // The only member of a receiving card's state that travels. It uses the same
    // g_jDeviceWorkState key as the monitor card.
    int32_t deviceWorkState = 0;
};

// Only "deviceWorkState" travels; the groups are held in memory only.
struct MonitorCardMonitorInfo {
    CabinDoorUpdateInfo cabinDoor;
    FansUpdateInfo fans;
    HumidityUpdateInfo humidity;
    ModuleUpdateInfo module;
    PowerUpdateInfo power;
    SmokeUpdateInfo smoke;
    SocketCableUpdateInfo socketCable;
    TemperatureUpdateInfo temperature;
    // This is the single member the record binds. After from_json on a fresh object, all eight
    // groups above stay at their defaults: isUpdate false, maps empty, readings 0.
    int32_t deviceWorkState = 0;
};

struct ScreenMonitorDataInfo {
    ReceiveCardMonitorInfo receiveCardMonitorInfo;
    MonitorCardMonitorInfo monitorCardMonitorInfo;
};

struct ScreenMonitorData {
    // Each element pairs one receiving-card state with one monitor-card state. Elements are read
    // in array order.
    std::vector<ScreenMonitorDataInfo> screenMonitorData;
};

struct ReceiveCardMonitorInfos {
    // Same status-plus-data shape as ReceiveCardInfo. Both keys are optional.
    int32_t status = 0;
    ScreenMonitorData data;
};

// All of these live in namespace ns, so nlohmann::json finds them by argument-dependent lookup
// when it converts nested members, vectors and map values. They are defined by the records in
// screenmonitorrecords.cpp.
void to_json(nlohmann::json& j, const ReceiveCardRegionInfoData& r);
void from_json(const nlohmann::json& j, ReceiveCardRegionInfoData& r);
void to_json(nlohmann::json& j, const ReceiveCardRegionInfo& r);
void from_json(const nlohmann::json& j, ReceiveCardRegionInfo& r);
void to_json(nlohmann::json& j, const ReceiveCardInfo& r);
void from_json(const nlohmann::json& j, ReceiveCardInfo& r);
void to_json(nlohmann::json& j, const CabinDoorUpdateInfo& r);
void from_json(const nlohmann::json& j, CabinDoorUpdateInfo& r);
void to_json(nlohmann::json& j, const FansUpdateInfoData& r);
void from_json(const nlohmann::json& j, FansUpdateInfoData& r);
void to_json(nlohmann::json& j, const FansUpdateInfo& r);
void from_json(const nlohmann::json& j, FansUpdateInfo& r);
void to_json(nlohmann::json& j, const HumidityUpdateInfo& r);
void from_json(const nlohmann::json& j, HumidityUpdateInfo& r);
void to_json(nlohmann::json& j, const ModuleStatus& r);
void from_json(const nlohmann::json& j, ModuleStatus& r);
void to_json(nlohmann::json& j, const ModuleUpdateInfoData& r);
void from_json(const nlohmann::json& j, ModuleUpdateInfoData& r);
void to_json(nlohmann::json& j, const ModuleUpdateInfo& r);
void from_json(const nlohmann::json& j, ModuleUpdateInfo& r);
void to_json(nlohmann::json& j, const PowerUpdateInfoData& r);
void from_json(const nlohmann::json& j, PowerUpdateInfoData& r);
void to_json(nlohmann::json& j, const PowerUpdateInfo& r);
void from_json(const nlohmann::json& j, PowerUpdateInfo& r);
void to_json(nlohmann::json& j, const SmokeUpdateInfo& r);
void from_json(const nlohmann::json& j, SmokeUpdateInfo& r);
void to_json(nlohmann::json& j, const SocketCableStatus& r);
void from_json(const nlohmann::json& j, SocketCableStatus& r);
void to_json(nlohmann::json& j, const SocketCableUpdateInfo& r);
void from_json(const nlohmann::json& j, SocketCableUpdateInfo& r);
void to_json(nlohmann::json& j, const TemperatureUpdateInfo& r);
void from_json(const nlohmann::json& j, TemperatureUpdateInfo& r);
void to_json(nlohmann::json& j, const DeviceInfo& r);
void from_json(const nlohmann::json& j, DeviceInfo& r);
void to_json(nlohmann::json& j, const ReceiveCardMonitorInfo& r);
void from_json(const nlohmann::json& j, ReceiveCardMonitorInfo& r);
void to_json(nlohmann::json& j, const MonitorCardMonitorInfo& r);
void from_json(const nlohmann::json& j, MonitorCardMonitorInfo& r);
void to_json(nlohmann::json& j, const ScreenMonitorDataInfo& r);
void from_json(const nlohmann::json& j, ScreenMonitorDataInfo& r);
void to_json(nlohmann::json& j, const ScreenMonitorData& r);
void from_json(const nlohmann::json& j, ScreenMonitorData& r);
void to_json(nlohmann::json& j, const ReceiveCardMonitorInfos& r);
void from_json(const nlohmann::json& j, ReceiveCardMonitorInfos& r);

}  // namespace ns
