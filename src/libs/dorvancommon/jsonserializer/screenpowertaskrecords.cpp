/*
 * Binds the task-array screen power structs to JSON keys. Each payload is a plain record, and the
 * macros then wrap it. DORVAN_JSON_TASK_INFO_ENVELOPE builds the envelope, DORVAN_JSON_TASK_ITEM
 * with DORVAN_JSON_TASK_REQUEST builds the outgoing request, and
 * DORVAN_JSON_TASK_REPLY_ITEM_STATUS_FIRST with DORVAN_JSON_TASK_REPLY handles incoming replies.
 * Every payload key here is rec::req. The reply item macros are given rec::req and the outer reply
 * macros rec::opt.
 */
#include "jsonserializer/screenpowertaskrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// state is the one payload key and it is required. SwitchingScreen, TaskArrayData and
// SwitchingScreenRequest below all reuse this record for their data.
DORVAN_JSON_RECORD(SwitchingScreenInfo,
    rec::req(g_jState, &SwitchingScreenInfo::state))

DORVAN_JSON_TASK_INFO_ENVELOPE(SwitchingScreen)

DORVAN_JSON_TASK_ITEM(TaskArrayData)

DORVAN_JSON_TASK_REQUEST(SwitchingScreenRequest)

DORVAN_JSON_RECORD(ConditionsData,
    rec::req(g_jCron, &ConditionsData::cron),
    rec::req(g_jAction, &ConditionsData::action),
    rec::req(g_jEnable, &ConditionsData::enable))

DORVAN_JSON_RECORD(SwitchScreenStatusInfo,
    rec::req(g_jEnable, &SwitchScreenStatusInfo::enable),
    rec::req(g_jConditions, &SwitchScreenStatusInfo::conditions))

DORVAN_JSON_TASK_INFO_ENVELOPE(SwitchScreenStatus)

DORVAN_JSON_TASK_ITEM(SwitchScreenStatusTaskArray)

DORVAN_JSON_TASK_REQUEST(SwitchScreenStatusRequest)

DORVAN_JSON_RECORD(GetSwitchScreenStatusData,
    rec::req(g_jState, &GetSwitchScreenStatusData::state))

DORVAN_JSON_TASK_REPLY_ITEM_STATUS_FIRST(GetSwitchScreenResponseStatusTaskArray, rec::req)

DORVAN_JSON_TASK_REPLY(GetSwitchScreenResponseStatus, rec::opt)

DORVAN_JSON_RECORD(GetTimingSwitchScreenResponseCommandConditions,
    rec::req(g_jCron, &GetTimingSwitchScreenResponseCommandConditions::cron),
    rec::req(g_jAction, &GetTimingSwitchScreenResponseCommandConditions::action),
    rec::req(g_jEnable, &GetTimingSwitchScreenResponseCommandConditions::enable))

DORVAN_JSON_RECORD(GetTimingSwitchScreenResponseCommandData,
    rec::req(g_jSource, &GetTimingSwitchScreenResponseCommandData::source),
    rec::req(g_jEnable, &GetTimingSwitchScreenResponseCommandData::enable),
    rec::req(g_jConditions, &GetTimingSwitchScreenResponseCommandData::conditions))

DORVAN_JSON_TASK_REPLY_ITEM_STATUS_FIRST(GetTimingSwitchScreenResponseCommandTaskArray, rec::req)

DORVAN_JSON_TASK_REPLY(GetTimingSwitchScreenResponseCommand, rec::opt)

}  // namespace ns
