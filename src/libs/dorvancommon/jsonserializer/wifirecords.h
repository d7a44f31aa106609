// Wi-Fi station (command 19), access point and AP/station switch (command
// 17), the AP/station state query of command 153 and the Wi-Fi list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/source.h"
#include "jsonserializer/tasksetrecords.h"

namespace ns {

// ---- station side; every key required ----

// "password" is a secret: never log these records.
struct WifiConntctInfo {
    // Read through rec::req, so "ssid" must be present for the record to read.
    std::string ssid;
    std::string password;
};

using WifiConnect = TaskInfoEnvelope<WifiConntctInfo>;

struct WifiDisconnectInfo {
    std::string ssid;
};

using WifiDisconnect = TaskInfoEnvelope<WifiDisconnectInfo>;

struct WifiStateInfo {
    // Plain required integer under "state"; no range is checked here.
    int32_t state = 0;
};

using WifiState = TaskInfoEnvelope<WifiStateInfo>;

// ---- access point ----

// Every key read only when present.
struct WifiAPInfo {
    std::string aliasName;
    std::string suffix;
    std::string password;
    // Keyed by g_jChannelId; when the key is absent the member stays 0 or whatever it held before.
    int32_t channelId = 0;
};

struct WifiAPOpenStatus {
    // Stays false unless "enable" is present.
    bool enable = false;
};

// Unused second access-point pair; every key required, channel as "channelID".
struct APNetworkInfo {
    std::string aliasName;
    std::string suffix;
    std::string password;
    // Uses g_jChannelID, a different key constant from WifiAPInfo's g_jChannelId, so the two
    // records do not read each other's channel key.
    int32_t channelID = 0;
};

using APNetwork = TaskInfoEnvelope<APNetworkInfo>;

// ---- AP/station switch ----

// "security" and "hiddenSSID" read only when present.
struct SetWifiApStationSwitchTaskInfo {
    int32_t state = 0;
    std::string ssid;
    std::string password;
    // When absent, security stays "" and hiddenSSID stays false, while state, ssid and password
    // must all be present.
    std::string security;
    bool hiddenSSID = false;
};

using SetWifiApStationSwitch = TaskInfoEnvelope<SetWifiApStationSwitchTaskInfo>;

// Task-array form (unused); the item has no "orderId".
struct SetWifiApStationSwitchTaskArray {
    std::string type;
    int32_t action = 0;
    // Decoded as a nested SetWifiApStationSwitchTaskInfo, so that record's required keys apply
    // inside "data".
    SetWifiApStationSwitchTaskInfo data;
};

using SetWifiApStationSwitchRequest = TaskArrayRequest<SetWifiApStationSwitchTaskArray>;

// ---- AP/station state query ----

// No "orderId"; "data" is a JSON string.
struct TaskArray {
    std::string type;
    int32_t action = 0;
    // Held as text: whatever document it encodes is built or parsed by the caller, not by this
    // record.
    std::string data;
};

using WifiApStation = TaskArrayRequest<TaskArray>;

// Replies (unused); every key read only when present.
struct WifiCurrentStatusResponseData {
    int32_t state = 0;
    // Read through rec::I64; stays -1 when "orderId" is absent.
    int64_t orderId = -1;
};

struct WifiCurrentStatusResponseTaskArray {
    int32_t action = 0;
    WifiCurrentStatusResponseData data;
    int32_t errorCode = 0;
    // Same 64-bit codec and -1 default as the orderId inside data; the two are separate keys at
    // different levels.
    int64_t orderId = -1;
    int32_t status = 0;
    std::string type;
};

struct WifiCurrentStatusResponse {
    std::string currentTime;
    // Each array element is decoded as a WifiCurrentStatusResponseTaskArray with its own optional
    // keys.
    std::vector<WifiCurrentStatusResponseTaskArray> taskArray;
};

struct GetWifiApStationTaskArrayData {
    int32_t state = 0;
};

struct GetWifiApStationTaskArray {
    std::string type;
    int32_t action = 0;
    int32_t status = 0;
    // Decoded as a nested object; a missing "data" leaves state at 0.
    GetWifiApStationTaskArrayData data;
};

// "taskArray" is one object, not an array.
struct GetWifiApStation {
    // A reply therefore holds a single task.
    GetWifiApStationTaskArray taskArray;
};

// ---- Wi-Fi list (unused) ----

// Every key required; a null text leaves the member as it was.
struct WifiListResult {
    std::string bssid;
    // level and state are plain required integers; only bssid, security and ssid accept null.
    int32_t level = 0;
    std::string security;
    std::string ssid;
    int32_t state = 0;
};

struct WifiListInfo {
    // Every element must carry all five keys of WifiListResult.
    std::vector<WifiListResult> result;
};

// These pairs are the nlohmann ADL hooks, so j.get<T>() and j = r find them; their bodies come
// from the record macros in wifirecords.cpp.
void to_json(nlohmann::json& j, const WifiConntctInfo& r);
void from_json(const nlohmann::json& j, WifiConntctInfo& r);
// The envelope aliases are distinct TaskInfoEnvelope instances, so these overloads do not clash
// with the info-record ones.
void to_json(nlohmann::json& j, const WifiConnect& r);
void from_json(const nlohmann::json& j, WifiConnect& r);
void to_json(nlohmann::json& j, const WifiDisconnectInfo& r);
void from_json(const nlohmann::json& j, WifiDisconnectInfo& r);
void to_json(nlohmann::json& j, const WifiDisconnect& r);
void from_json(const nlohmann::json& j, WifiDisconnect& r);
void to_json(nlohmann::json& j, const WifiStateInfo& r);
void from_json(const nlohmann::json& j, WifiStateInfo& r);
void to_json(nlohmann::json& j, const WifiState& r);
void from_json(const nlohmann::json& j, WifiState& r);
void to_json(nlohmann::json& j, const WifiAPInfo& r);
void from_json(const nlohmann::json& j, WifiAPInfo& r);
void to_json(nlohmann::json& j, const WifiAPOpenStatus& r);
void from_json(const nlohmann::json& j, WifiAPOpenStatus& r);
void to_json(nlohmann::json& j, const APNetworkInfo& r);
void from_json(const nlohmann::json& j, APNetworkInfo& r);
void to_json(nlohmann::json& j, const APNetwork& r);
void from_json(const nlohmann::json& j, APNetwork& r);
void to_json(nlohmann::json& j, const SetWifiApStationSwitchTaskInfo& r);
void from_json(const nlohmann::json& j, SetWifiApStationSwitchTaskInfo& r);
void to_json(nlohmann::json& j, const SetWifiApStationSwitch& r);
void from_json(const nlohmann::json& j, SetWifiApStationSwitch& r);
void to_json(nlohmann::json& j, const SetWifiApStationSwitchTaskArray& r);
void from_json(const nlohmann::json& j, SetWifiApStationSwitchTaskArray& r);
// Overloads for the TaskArrayRequest instances, defined by DORVAN_JSON_TASK_REQUEST.
void to_json(nlohmann::json& j, const SetWifiApStationSwitchRequest& r);
void from_json(const nlohmann::json& j, SetWifiApStationSwitchRequest& r);
void to_json(nlohmann::json& j, const TaskArray& r);
void from_json(const nlohmann::json& j, TaskArray& r);
void to_json(nlohmann::json& j, const WifiApStation& r);
void from_json(const nlohmann::json& j, WifiApStation& r);
void to_json(nlohmann::json& j, const WifiCurrentStatusResponseData& r);
void from_json(const nlohmann::json& j, WifiCurrentStatusResponseData& r);
void to_json(nlohmann::json& j, const WifiCurrentStatusResponseTaskArray& r);
void from_json(const nlohmann::json& j, WifiCurrentStatusResponseTaskArray& r);
void to_json(nlohmann::json& j, const WifiCurrentStatusResponse& r);
void from_json(const nlohmann::json& j, WifiCurrentStatusResponse& r);
void to_json(nlohmann::json& j, const GetWifiApStationTaskArrayData& r);
void from_json(const nlohmann::json& j, GetWifiApStationTaskArrayData& r);
void to_json(nlohmann::json& j, const GetWifiApStationTaskArray& r);
void from_json(const nlohmann::json& j, GetWifiApStationTaskArray& r);
void to_json(nlohmann::json& j, const GetWifiApStation& r);
void from_json(const nlohmann::json& j, GetWifiApStation& r);
void to_json(nlohmann::json& j, const WifiListResult& r);
void from_json(const nlohmann::json& j, WifiListResult& r);
void to_json(nlohmann::json& j, const WifiListInfo& r);
void from_json(const nlohmann::json& j, WifiListInfo& r);

}  // namespace ns
