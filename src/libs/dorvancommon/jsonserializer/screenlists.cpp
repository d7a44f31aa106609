/*
 * Maps the screen-list records to JSON keys with DORVAN_JSON_RECORD: routine-service binding
 * lists, the cloud's bound-screen query and its deep reply, and the host's flat list. Plain
 * members use rec::opt. The two reply envelopes come from cloudenvelope.h: statusCode, message and
 * data for GetBindingScreenListResPonse4Qelto, and httpCode, statusList and data for
 * GetBindedScreenListQeltoResponse. The 64-bit diskSize, diskUsed and remainSpace use the
 * rec::I64Strict policy. The cloud's screen_state uses rec::TextNullAsWord, while the host
 * record's screen_state uses the plain policy.
 */
#include "jsonserializer/screenlists.h"

#include "jsonserializer/cloudenvelope.h"

namespace ns {

// Read through nlohmann's get, a body without limit or offset keeps 1000 and 1. Later records nest
// through pairs defined here, so one call on GetBindedScreenListQeltoResponse reads player info,
// disks, schedule and state together. Some keys are spelled unlike their members: HeartbeatStatus
// uses g_jHeartbeatStatus and player_window uses g_jPlayer_Window. Both
// GetBindedScreenListResponse and GetBindedScreenListResponseOnlyData keep their screens under
// g_jList; the first also carries g_jCode.
DORVAN_JSON_RECORD(GetBindingScreenListForPalmo,
    rec::opt(g_jRoutineToken, &GetBindingScreenListForPalmo::routineToken),
    rec::opt(g_jLimit, &GetBindingScreenListForPalmo::limit),
    rec::opt(g_jOffset, &GetBindingScreenListForPalmo::offset),
    rec::opt(g_jLang, &GetBindingScreenListForPalmo::lang),
    rec::opt(g_jNode, &GetBindingScreenListForPalmo::node))

DORVAN_JSON_RECORD(GetBindingScreenListForQelto,
    rec::opt(g_jCurrentPage, &GetBindingScreenListForQelto::currentPage),
    rec::opt(g_jPageSize, &GetBindingScreenListForQelto::pageSize))

DORVAN_JSON_RECORD(GetBindingScreenListForQeltoWithSn,
    rec::opt(g_jCurrentPage, &GetBindingScreenListForQeltoWithSn::currentPage),
    rec::opt(g_jPageSize, &GetBindingScreenListForQeltoWithSn::pageSize),
    rec::opt(g_jSnList, &GetBindingScreenListForQeltoWithSn::snList))

DORVAN_JSON_RECORD(GetBindingScreenListResPonse4QeltoDataInfo,
    rec::opt(g_jSn, &GetBindingScreenListResPonse4QeltoDataInfo::sn),
    rec::opt(g_jScreenName, &GetBindingScreenListResPonse4QeltoDataInfo::screenName),
    rec::opt(g_jVersion, &GetBindingScreenListResPonse4QeltoDataInfo::version),
    rec::opt(g_jWidth, &GetBindingScreenListResPonse4QeltoDataInfo::width),
    rec::opt(g_jHeight, &GetBindingScreenListResPonse4QeltoDataInfo::height),
    rec::opt(g_jFailType, &GetBindingScreenListResPonse4QeltoDataInfo::failType),
    rec::opt(g_jFailMessage, &GetBindingScreenListResPonse4QeltoDataInfo::failMessage))

DORVAN_JSON_RECORD(GetBindingScreenListResPonse4QeltoData,
    rec::opt(g_jList, &GetBindingScreenListResPonse4QeltoData::list))

DORVAN_JSON_RECORD(GetBindingScreenListResPonse4Qelto,
    cloud::statusCode(&GetBindingScreenListResPonse4Qelto::statusCode),
    cloud::message(&GetBindingScreenListResPonse4Qelto::message),
    cloud::data(&GetBindingScreenListResPonse4Qelto::data))

DORVAN_JSON_RECORD(GetBindingScreenListResPonseData4Palmo,
    rec::opt(g_jSn, &GetBindingScreenListResPonseData4Palmo::sn),
    rec::opt(g_jStatus, &GetBindingScreenListResPonseData4Palmo::status),
    rec::opt(g_jScreenName, &GetBindingScreenListResPonseData4Palmo::screenName),
    rec::opt(g_jHeight, &GetBindingScreenListResPonseData4Palmo::height),
    rec::opt(g_jWidth, &GetBindingScreenListResPonseData4Palmo::width),
    rec::opt(g_jVersion, &GetBindingScreenListResPonseData4Palmo::version),
    rec::opt(g_jIsUpgrade, &GetBindingScreenListResPonseData4Palmo::isUpgrade),
    rec::opt(g_jErrorStatus, &GetBindingScreenListResPonseData4Palmo::errorStatus),
    rec::opt(g_jErrorMessage, &GetBindingScreenListResPonseData4Palmo::errorMessage))

DORVAN_JSON_RECORD(GetBindingScreenListResPonse4Palmo,
    rec::opt(g_jList, &GetBindingScreenListResPonse4Palmo::list))

DORVAN_JSON_RECORD(GetBindedScreenList,
    rec::opt(g_jQeltoToken, &GetBindedScreenList::qeltoToken),
    rec::opt(g_jNode, &GetBindedScreenList::node),
    rec::opt(g_jLimit, &GetBindedScreenList::limit),
    rec::opt(g_jOffset, &GetBindedScreenList::offset),
    rec::opt(g_jLang, &GetBindedScreenList::lang))

DORVAN_JSON_RECORD(GetBindedScreenListQelto,
    rec::opt(g_jLimit, &GetBindedScreenListQelto::limit),
    rec::opt(g_jOffset, &GetBindedScreenListQelto::offset),
    rec::opt(g_jSort, &GetBindedScreenListQelto::sort),
    rec::opt(g_jFilters, &GetBindedScreenListQelto::filters),
    rec::opt(g_jFields, &GetBindedScreenListQelto::fields),
    rec::opt(g_jSearch, &GetBindedScreenListQelto::search),
    rec::opt(g_jSortType, &GetBindedScreenListQelto::sortType))

DORVAN_JSON_RECORD(GetBindedScreenListQeltoResponseHeartbeatStatus,
    rec::opt(g_jIsHeartbeatOverdue, &GetBindedScreenListQeltoResponseHeartbeatStatus::isHeartbeatOverdue),
    rec::opt(g_jHeartbeatTime, &GetBindedScreenListQeltoResponseHeartbeatStatus::heartbeatTime))

DORVAN_JSON_RECORD(GetBindedScreenListQeltoResponsePlayerWindow,
    rec::opt(g_jPlayer_id, &GetBindedScreenListQeltoResponsePlayerWindow::player_id),
    rec::opt(g_jChannel_id, &GetBindedScreenListQeltoResponsePlayerWindow::channel_id),
    rec::opt(g_jPlayerWidth, &GetBindedScreenListQeltoResponsePlayerWindow::playerWidth),
    rec::opt(g_jPlayerHeight, &GetBindedScreenListQeltoResponsePlayerWindow::playerHeight),
    rec::opt(g_jWindowId, &GetBindedScreenListQeltoResponsePlayerWindow::windowId))

DORVAN_JSON_RECORD(GetBindedScreenListQeltoResponsePlayer_monitor_status,
    rec::opt(g_jSoftwareVersion, &GetBindedScreenListQeltoResponsePlayer_monitor_status::softwareVersion),
    rec::opt(g_jHostIdentifier, &GetBindedScreenListQeltoResponsePlayer_monitor_status::hostIdentifier))

DORVAN_JSON_RECORD(GetBindedScreenListQeltoResponsePlayerInfo,
    rec::opt(g_jPlayerName, &GetBindedScreenListQeltoResponsePlayerInfo::playerName),
    rec::opt(g_jPlayer_id, &GetBindedScreenListQeltoResponsePlayerInfo::player_id),
    rec::opt(g_jHeartbeatStatus, &GetBindedScreenListQeltoResponsePlayerInfo::HeartbeatStatus),
    rec::opt(g_jPlayer_Window, &GetBindedScreenListQeltoResponsePlayerInfo::player_window),
    rec::opt(g_jPlayer_monitor_status, &GetBindedScreenListQeltoResponsePlayerInfo::player_monitor_status))

DORVAN_JSON_RECORD(GetBindedScreenListQeltoResponseDisks,
    rec::opt<rec::I64Strict>(g_jDiskSize, &GetBindedScreenListQeltoResponseDisks::diskSize),
    rec::opt<rec::I64Strict>(g_jDiskUsed, &GetBindedScreenListQeltoResponseDisks::diskUsed))

DORVAN_JSON_RECORD(GetBindedScreenListQeltoResponseMediaDisk,
    rec::opt(g_jDisks, &GetBindedScreenListQeltoResponseMediaDisk::disks))

DORVAN_JSON_RECORD(GetBindedScreenListQeltoResponseSchedule,
    rec::opt(g_jSchedule_name, &GetBindedScreenListQeltoResponseSchedule::schedule_name))

DORVAN_JSON_RECORD(GetBindedScreenListQeltoResponseCurrentStatus,
    rec::opt<rec::TextNullAsWord>(g_jScreen_state, &GetBindedScreenListQeltoResponseCurrentStatus::screen_state))

DORVAN_JSON_RECORD(GetBindedScreenListQeltoResponsePlayerStatus,
    rec::opt(g_jMediaDisk, &GetBindedScreenListQeltoResponsePlayerStatus::mediaDisk),
    rec::opt(g_jSchedule, &GetBindedScreenListQeltoResponsePlayerStatus::schedule),
    rec::opt(g_jPlayer_current_state, &GetBindedScreenListQeltoResponsePlayerStatus::player_current_state))

DORVAN_JSON_RECORD(GetBindedScreenListQeltoResponseFilterResult,
    rec::opt(g_jPlayerStatus, &GetBindedScreenListQeltoResponseFilterResult::playerStatus))

DORVAN_JSON_RECORD(GetBindedScreenListQeltoResponseData,
    rec::opt(g_jPlayerInfo, &GetBindedScreenListQeltoResponseData::playerInfo),
    rec::opt(g_jFilterResult, &GetBindedScreenListQeltoResponseData::filterResult),
    rec::opt(g_jCount, &GetBindedScreenListQeltoResponseData::count))

DORVAN_JSON_RECORD(GetBindedScreenListQeltoResponse,
    cloud::httpCode(&GetBindedScreenListQeltoResponse::http_code),
    cloud::statusList(&GetBindedScreenListQeltoResponse::status),
    cloud::data(&GetBindedScreenListQeltoResponse::data))

DORVAN_JSON_RECORD(GetBindedScreenListData,
    rec::opt(g_jStatus, &GetBindedScreenListData::status),
    rec::opt(g_jHeight, &GetBindedScreenListData::height),
    rec::opt(g_jWidth, &GetBindedScreenListData::width),
    rec::opt(g_jScreenName, &GetBindedScreenListData::screenName),
    rec::opt(g_jVersion, &GetBindedScreenListData::version),
    rec::opt(g_jSn, &GetBindedScreenListData::sn),
    rec::opt<rec::I64Strict>(g_jRemainSpace, &GetBindedScreenListData::remainSpace),
    rec::opt(g_jProgramName, &GetBindedScreenListData::programName),
    rec::opt(g_jHeartbeatTime, &GetBindedScreenListData::heartbeatTime),
    rec::opt(g_jPlayer_id, &GetBindedScreenListData::player_id),
    rec::opt(g_jScreen_state, &GetBindedScreenListData::screen_state))

DORVAN_JSON_RECORD(GetBindedScreenListResponseOnlyData,
    rec::opt(g_jList, &GetBindedScreenListResponseOnlyData::list))

DORVAN_JSON_RECORD(GetBindedScreenListResponse,
    rec::opt(g_jCode, &GetBindedScreenListResponse::code),
    rec::opt(g_jList, &GetBindedScreenListResponse::list))

}  // namespace ns
