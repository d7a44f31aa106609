/*
 * Maps each Wi-Fi record in wifirecords.h to its JSON keys through DORVAN_JSON_RECORD, one entry
 * per member naming its key constant and marking it required (rec::req) or read only when present
 * (rec::opt). The info records are then wrapped in task-info envelopes or task-array requests by
 * the two envelope macros, so each alias in the header gets its own to_json/from_json pair. Order
 * ids use the rec::I64 codec for their 64-bit members. The three text members of the Wi-Fi list go
 * through the local TextUnlessNull codec, which is the one place here where a JSON null is
 * accepted for a text member.
 */
#include "jsonserializer/wifirecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

namespace {

// The Wi-Fi list names a network's texts null when it has none: the key is
// still required, a null keeps the member.
struct TextUnlessNull {
    // A null returns without touching m, so the member keeps what it held (an empty string in a
    // fresh record); any other value is handed to rec::Text::read, which decides what happens to a
    // non-string.
    static void read(const nlohmann::json& v, std::string& m) {
        if (!v.is_null()) rec::Text::read(v, m);
    }
    // Writing always emits the string itself, so an empty member goes out as "" and never as null;
    // a record read with a null text is therefore written back with "" or its earlier value.
    static void write(nlohmann::json& out, const std::string& m) { out = m; }
};

}  // namespace

// ---- station side ----

DORVAN_JSON_RECORD(WifiConntctInfo,
    rec::req(g_jSsid, &WifiConntctInfo::ssid),
    rec::req(g_jPassword, &WifiConntctInfo::password))

DORVAN_JSON_TASK_INFO_ENVELOPE(WifiConnect)

DORVAN_JSON_RECORD(WifiDisconnectInfo,
    rec::req(g_jSsid, &WifiDisconnectInfo::ssid))

DORVAN_JSON_TASK_INFO_ENVELOPE(WifiDisconnect)

DORVAN_JSON_RECORD(WifiStateInfo,
    rec::req(g_jState, &WifiStateInfo::state))

DORVAN_JSON_TASK_INFO_ENVELOPE(WifiState)

// ---- access point ----

DORVAN_JSON_RECORD(WifiAPInfo,
    rec::opt(g_jAliasName, &WifiAPInfo::aliasName),
    rec::opt(g_jSuffix, &WifiAPInfo::suffix),
    rec::opt(g_jPassword, &WifiAPInfo::password),
    rec::opt(g_jChannelId, &WifiAPInfo::channelId))

DORVAN_JSON_RECORD(WifiAPOpenStatus,
    rec::opt(g_jEnable, &WifiAPOpenStatus::enable))

DORVAN_JSON_RECORD(APNetworkInfo,
    rec::req(g_jAliasName, &APNetworkInfo::aliasName),
    rec::req(g_jSuffix, &APNetworkInfo::suffix),
    rec::req(g_jPassword, &APNetworkInfo::password),
    rec::req(g_jChannelID, &APNetworkInfo::channelID))

DORVAN_JSON_TASK_INFO_ENVELOPE(APNetwork)

// ---- AP/station switch ----

DORVAN_JSON_RECORD(SetWifiApStationSwitchTaskInfo,
    rec::req(g_jState, &SetWifiApStationSwitchTaskInfo::state),
    rec::req(g_jSsid, &SetWifiApStationSwitchTaskInfo::ssid),
    rec::req(g_jPassword, &SetWifiApStationSwitchTaskInfo::password),
    rec::opt(g_jSecurity, &SetWifiApStationSwitchTaskInfo::security),
    rec::opt(g_jHiddenSSID, &SetWifiApStationSwitchTaskInfo::hiddenSSID))

DORVAN_JSON_TASK_INFO_ENVELOPE(SetWifiApStationSwitch)

DORVAN_JSON_RECORD(SetWifiApStationSwitchTaskArray,
    rec::req(g_jType, &SetWifiApStationSwitchTaskArray::type),
    rec::req(g_jAction, &SetWifiApStationSwitchTaskArray::action),
    rec::req(g_jData, &SetWifiApStationSwitchTaskArray::data))

DORVAN_JSON_TASK_REQUEST(SetWifiApStationSwitchRequest)

// ---- AP/station state query ----

DORVAN_JSON_RECORD(TaskArray,
    rec::req(g_jType, &TaskArray::type),
    rec::req(g_jAction, &TaskArray::action),
    rec::req(g_jData, &TaskArray::data))

DORVAN_JSON_TASK_REQUEST(WifiApStation)

DORVAN_JSON_RECORD(WifiCurrentStatusResponseData,
    rec::opt(g_jState, &WifiCurrentStatusResponseData::state),
    rec::opt<rec::I64>(g_jOrderId, &WifiCurrentStatusResponseData::orderId))

DORVAN_JSON_RECORD(WifiCurrentStatusResponseTaskArray,
    rec::opt(g_jAction, &WifiCurrentStatusResponseTaskArray::action),
    rec::opt(g_jData, &WifiCurrentStatusResponseTaskArray::data),
    rec::opt(g_jErrorCode, &WifiCurrentStatusResponseTaskArray::errorCode),
    rec::opt<rec::I64>(g_jOrderId, &WifiCurrentStatusResponseTaskArray::orderId),
    rec::opt(g_jStatus, &WifiCurrentStatusResponseTaskArray::status),
    rec::opt(g_jType, &WifiCurrentStatusResponseTaskArray::type))

DORVAN_JSON_RECORD(WifiCurrentStatusResponse,
    rec::opt(g_jCurrentTime, &WifiCurrentStatusResponse::currentTime),
    rec::opt(g_jTaskArray, &WifiCurrentStatusResponse::taskArray))

DORVAN_JSON_RECORD(GetWifiApStationTaskArrayData,
    rec::opt(g_jState, &GetWifiApStationTaskArrayData::state))

DORVAN_JSON_RECORD(GetWifiApStationTaskArray,
    rec::opt(g_jType, &GetWifiApStationTaskArray::type),
    rec::opt(g_jAction, &GetWifiApStationTaskArray::action),
    rec::opt(g_jStatus, &GetWifiApStationTaskArray::status),
    rec::opt(g_jData, &GetWifiApStationTaskArray::data))

DORVAN_JSON_RECORD(GetWifiApStation,
    rec::opt(g_jTaskArray, &GetWifiApStation::taskArray))

// ---- Wi-Fi list ----

DORVAN_JSON_RECORD(WifiListResult,
    rec::req<TextUnlessNull>(g_jBssid, &WifiListResult::bssid),
    rec::req(g_jLevel, &WifiListResult::level),
    rec::req<TextUnlessNull>(g_jSecurity, &WifiListResult::security),
    rec::req<TextUnlessNull>(g_jSsid, &WifiListResult::ssid),
    rec::req(g_jState, &WifiListResult::state))

DORVAN_JSON_RECORD(WifiListInfo,
    rec::req(g_jResult, &WifiListInfo::result))

}  // namespace ns
