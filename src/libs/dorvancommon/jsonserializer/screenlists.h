// Screen lists: the routine service's binding-screen lists (listed and
// failed screens) and the cloud's list of screens bound to the account.
// Every key is read only when present; a value that is no object reads
// nothing, and a list element that is no object is a default record.
// Numbers the cloud carries as texts ("currentPage", "pageSize", "count",
// "playerWidth", "limit" of the bound query, ...) stay texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ns {

// ---- binding-screen lists of the routine service ----

struct GetBindingScreenListForPalmo {
    std::string routineToken;
    // A body without limit reads as 1000, since nlohmann's get default-constructs the record
    // before filling present keys.
    int32_t limit = 1000;
    int32_t offset = 1;  // zero-based page; the query asks for offset + 1
    std::string lang;
    std::string node;
};

// Holds paging as texts, unlike the int32 limit and offset of GetBindingScreenListForPalmo. The
// defaults are the strings "1" and "1000".
struct GetBindingScreenListForQelto {
    std::string currentPage = "1";
    std::string pageSize = "1000";
};

// Same paging as GetBindingScreenListForQelto, plus a serial list under g_jSnList.
struct GetBindingScreenListForQeltoWithSn {
    std::string currentPage = "1";
    std::string pageSize = "1000";
    std::vector<std::string> snList;
};

// Member order has no bearing on the output, since nlohmann's default object type stores keys
// sorted. Width before height here, or height before width below, writes the same JSON.
struct GetBindingScreenListResPonse4QeltoDataInfo {
    std::string sn;
    std::string screenName;
    std::string version;
    int32_t width = 0;
    int32_t height = 0;
    // Zero is both the default and a possible sent value, so a missing failType cannot be told
    // from a present 0.
    int32_t failType = 0;
    std::string failMessage;
};

struct GetBindingScreenListResPonse4QeltoData {
    std::vector<GetBindingScreenListResPonse4QeltoDataInfo> list;
};

// Routine-service reply.
struct GetBindingScreenListResPonse4Qelto {
    // Filled through cloud::statusCode, cloud::message and cloud::data, the same trio
    // BindScreenForQeltoResponse uses.
    int32_t statusCode = 0;
    std::string message;
    GetBindingScreenListResPonse4QeltoData data;
};

// Height before width, unlike the service's entry.
struct GetBindingScreenListResPonseData4Palmo {
    std::string sn;
    int32_t status = 0;  // 1 listed, 2 failed binding
    std::string screenName;
    int32_t height = 0;
    int32_t width = 0;
    std::string version;
    // Stays false when the key is absent.
    bool isUpgrade = false;
    // Starts at -1 rather than 0, so an entry read without errorStatus keeps -1 and stays distinct
    // from a present 0.
    int32_t errorStatus = -1;
    std::string errorMessage;
};

struct GetBindingScreenListResPonse4Palmo {
    std::vector<GetBindingScreenListResPonseData4Palmo> list;
};

// ---- screens bound to the account ----

struct GetBindedScreenList {
    // Carries qeltoToken where the binding requests carry routineToken. Its limit and offset are
    // numbers, while GetBindedScreenListQelto holds them as texts.
    std::string qeltoToken;
    std::string node;
    int32_t limit = 0;
    int32_t offset = 0;
    std::string lang;
};

// All seven members are texts, so filters, fields and search are written as JSON strings, not as
// nested objects or arrays.
struct GetBindedScreenListQelto {
    std::string limit;
    std::string offset;
    std::string sort;
    std::string filters;
    std::string fields;
    std::string search;
    std::string sortType;
};

struct GetBindedScreenListQeltoResponseHeartbeatStatus {
    // Kept as int32_t, not bool.
    int32_t isHeartbeatOverdue = 0;
    std::string heartbeatTime;
};

struct GetBindedScreenListQeltoResponsePlayerWindow {
    std::string player_id;
    std::string channel_id;
    std::string playerWidth;
    std::string playerHeight;
    std::string windowId;  // "window-id"
};

struct GetBindedScreenListQeltoResponsePlayer_monitor_status {
    std::string softwareVersion;
    std::string hostIdentifier;  // the terminal's serial number
};

struct GetBindedScreenListQeltoResponsePlayerInfo {
    std::string playerName;
    std::string player_id;
    GetBindedScreenListQeltoResponseHeartbeatStatus HeartbeatStatus;
    // A list under g_jPlayer_Window; each element converts through its own pair.
    std::vector<GetBindedScreenListQeltoResponsePlayerWindow> player_window;
    GetBindedScreenListQeltoResponsePlayer_monitor_status player_monitor_status;
};

struct GetBindedScreenListQeltoResponseDisks {
    // 64-bit, so a size past 2147483647, such as 3000000000, fits. Both fields are read through
    // rec::I64Strict.
    int64_t diskSize = 0;
    int64_t diskUsed = 0;
};

struct GetBindedScreenListQeltoResponseMediaDisk {
    std::vector<GetBindedScreenListQeltoResponseDisks> disks;
};

struct GetBindedScreenListQeltoResponseSchedule {
    std::string schedule_name;
};

// A null "screen_state" reads as the text "null".
struct GetBindedScreenListQeltoResponseCurrentStatus {
    std::string screen_state;
};

struct GetBindedScreenListQeltoResponsePlayerStatus {
    GetBindedScreenListQeltoResponseMediaDisk mediaDisk;
    GetBindedScreenListQeltoResponseSchedule schedule;
    GetBindedScreenListQeltoResponseCurrentStatus player_current_state;
};

struct GetBindedScreenListQeltoResponseFilterResult {
    // This list and the playerInfo list of GetBindedScreenListQeltoResponseData are separate; no
    // key in these records links an element of one to the other.
    std::vector<GetBindedScreenListQeltoResponsePlayerStatus> playerStatus;
};

struct GetBindedScreenListQeltoResponseData {
    std::vector<GetBindedScreenListQeltoResponsePlayerInfo> playerInfo;
    GetBindedScreenListQeltoResponseFilterResult filterResult;
    // A text, so a count of 12 arrives and stays as "12".
    std::string count;
};

// Cloud REST reply.
struct GetBindedScreenListQeltoResponse {
    int32_t http_code = 0;
    // Read through cloud::statusList as a list of codes; http_code comes through cloud::httpCode.
    std::vector<int32_t> status;
    GetBindedScreenListQeltoResponseData data;
};

// One screen as the host gets it; here a null "screen_state" is an error.
struct GetBindedScreenListData {
    int32_t status = 0;
    int32_t height = 0;
    int32_t width = 0;
    std::string screenName;
    std::string version;
    std::string sn;
    // 64-bit and read through rec::I64Strict, like the disk sizes.
    int64_t remainSpace = 0;
    std::string programName;
    std::string heartbeatTime;
    std::string player_id;
    // Read with plain rec::opt, not the rec::TextNullAsWord policy the cloud record uses for the
    // same key.
    std::string screen_state;
};

// Holds only the list under g_jList; GetBindedScreenListResponse adds code beside the same list.
struct GetBindedScreenListResponseOnlyData {
    std::vector<GetBindedScreenListData> list;
};

struct GetBindedScreenListResponse {
    int32_t code = 0;
    std::vector<GetBindedScreenListData> list;
};

// Every record has a to_json and from_json pair in namespace ns, found by nlohmann's
// argument-dependent lookup. screenlists.cpp defines them with DORVAN_JSON_RECORD.
void to_json(nlohmann::json& j, const GetBindingScreenListForPalmo& r);
void from_json(const nlohmann::json& j, GetBindingScreenListForPalmo& r);
void to_json(nlohmann::json& j, const GetBindingScreenListForQelto& r);
void from_json(const nlohmann::json& j, GetBindingScreenListForQelto& r);
void to_json(nlohmann::json& j, const GetBindingScreenListForQeltoWithSn& r);
void from_json(const nlohmann::json& j, GetBindingScreenListForQeltoWithSn& r);
void to_json(nlohmann::json& j, const GetBindingScreenListResPonse4QeltoDataInfo& r);
void from_json(const nlohmann::json& j, GetBindingScreenListResPonse4QeltoDataInfo& r);
void to_json(nlohmann::json& j, const GetBindingScreenListResPonse4QeltoData& r);
void from_json(const nlohmann::json& j, GetBindingScreenListResPonse4QeltoData& r);
void to_json(nlohmann::json& j, const GetBindingScreenListResPonse4Qelto& r);
void from_json(const nlohmann::json& j, GetBindingScreenListResPonse4Qelto& r);
void to_json(nlohmann::json& j, const GetBindingScreenListResPonseData4Palmo& r);
void from_json(const nlohmann::json& j, GetBindingScreenListResPonseData4Palmo& r);
void to_json(nlohmann::json& j, const GetBindingScreenListResPonse4Palmo& r);
void from_json(const nlohmann::json& j, GetBindingScreenListResPonse4Palmo& r);
void to_json(nlohmann::json& j, const GetBindedScreenList& r);
void from_json(const nlohmann::json& j, GetBindedScreenList& r);
void to_json(nlohmann::json& j, const GetBindedScreenListQelto& r);
void from_json(const nlohmann::json& j, GetBindedScreenListQelto& r);
void to_json(nlohmann::json& j, const GetBindedScreenListQeltoResponseHeartbeatStatus& r);
void from_json(const nlohmann::json& j, GetBindedScreenListQeltoResponseHeartbeatStatus& r);
void to_json(nlohmann::json& j, const GetBindedScreenListQeltoResponsePlayerWindow& r);
void from_json(const nlohmann::json& j, GetBindedScreenListQeltoResponsePlayerWindow& r);
void to_json(nlohmann::json& j, const GetBindedScreenListQeltoResponsePlayer_monitor_status& r);
void from_json(const nlohmann::json& j, GetBindedScreenListQeltoResponsePlayer_monitor_status& r);
void to_json(nlohmann::json& j, const GetBindedScreenListQeltoResponsePlayerInfo& r);
void from_json(const nlohmann::json& j, GetBindedScreenListQeltoResponsePlayerInfo& r);
void to_json(nlohmann::json& j, const GetBindedScreenListQeltoResponseDisks& r);
void from_json(const nlohmann::json& j, GetBindedScreenListQeltoResponseDisks& r);
void to_json(nlohmann::json& j, const GetBindedScreenListQeltoResponseMediaDisk& r);
void from_json(const nlohmann::json& j, GetBindedScreenListQeltoResponseMediaDisk& r);
void to_json(nlohmann::json& j, const GetBindedScreenListQeltoResponseSchedule& r);
void from_json(const nlohmann::json& j, GetBindedScreenListQeltoResponseSchedule& r);
void to_json(nlohmann::json& j, const GetBindedScreenListQeltoResponseCurrentStatus& r);
void from_json(const nlohmann::json& j, GetBindedScreenListQeltoResponseCurrentStatus& r);
void to_json(nlohmann::json& j, const GetBindedScreenListQeltoResponsePlayerStatus& r);
void from_json(const nlohmann::json& j, GetBindedScreenListQeltoResponsePlayerStatus& r);
void to_json(nlohmann::json& j, const GetBindedScreenListQeltoResponseFilterResult& r);
void from_json(const nlohmann::json& j, GetBindedScreenListQeltoResponseFilterResult& r);
void to_json(nlohmann::json& j, const GetBindedScreenListQeltoResponseData& r);
void from_json(const nlohmann::json& j, GetBindedScreenListQeltoResponseData& r);
void to_json(nlohmann::json& j, const GetBindedScreenListQeltoResponse& r);
void from_json(const nlohmann::json& j, GetBindedScreenListQeltoResponse& r);
void to_json(nlohmann::json& j, const GetBindedScreenListData& r);
void from_json(const nlohmann::json& j, GetBindedScreenListData& r);
void to_json(nlohmann::json& j, const GetBindedScreenListResponseOnlyData& r);
void from_json(const nlohmann::json& j, GetBindedScreenListResponseOnlyData& r);
void to_json(nlohmann::json& j, const GetBindedScreenListResponse& r);
void from_json(const nlohmann::json& j, GetBindedScreenListResponse& r);

}  // namespace ns
