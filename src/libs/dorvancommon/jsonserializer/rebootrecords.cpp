#include "jsonserializer/rebootrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// ---- data records ----

DORVAN_JSON_RECORD(ImmediatelyRebootTaskArrayData,
    rec::req(g_jReason, &ImmediatelyRebootTaskArrayData::reason))

DORVAN_JSON_RECORD(SetTimingRebootTaskArrayDataInfo,
    rec::req(g_jCron, &SetTimingRebootTaskArrayDataInfo::cron),
    rec::req(g_jEnable, &SetTimingRebootTaskArrayDataInfo::enable))

DORVAN_JSON_RECORD(SetTimingRebootTaskArrayDataConditions,
    rec::req(g_jConditions, &SetTimingRebootTaskArrayDataConditions::conditions))

DORVAN_JSON_RECORD(ClearMediaTaskArrayData,
    rec::req(g_jscope, &ClearMediaTaskArrayData::scope))

DORVAN_JSON_RECORD(SyncPlayTaskArrayDataFor0x99,
    rec::req(g_jEnable, &SyncPlayTaskArrayDataFor0x99::enable))

DORVAN_JSON_RECORD(SetPolicySourceOutModeTaskArrayData,
    rec::req(g_jSource, &SetPolicySourceOutModeTaskArrayData::source),
    rec::req(g_jCurrentSourceOutMode, &SetPolicySourceOutModeTaskArrayData::currentSourceOutMode))

// ---- envelopes, items and requests ----

DORVAN_JSON_TASK_ENVELOPE(SetImmediatelyRebootData)
DORVAN_JSON_TASK_ITEM(SetImmediatelyRebootTaskArray)
DORVAN_JSON_TASK_REQUEST(SetImmediatelyRebootInfo)

DORVAN_JSON_TASK_ENVELOPE(SetTimingRebootData)
DORVAN_JSON_TASK_ITEM(SetTimingRebootTaskArray)
DORVAN_JSON_TASK_REQUEST(SetTimingRebootInfo)

DORVAN_JSON_TASK_ENVELOPE(ClearMediaFor0x99)
DORVAN_JSON_TASK_ITEM(ClearMediaTaskArray)
DORVAN_JSON_TASK_REQUEST(ClearMediaDataFor0x99)

DORVAN_JSON_TASK_ENVELOPE(SyncPlayFor0x99)
DORVAN_JSON_TASK_ITEM(SyncPlayTaskArrayFor0x99)
DORVAN_JSON_TASK_REQUEST(SyncPlayDataFor0x99)

DORVAN_JSON_RECORD(SetPolicySourceOutModeData,
    rec::req(g_jSn, &SetPolicySourceOutModeData::sn),
    rec::req(g_jCurrentSourceOutMode, &SetPolicySourceOutModeData::currentSourceOutMode))
DORVAN_JSON_TASK_ITEM(SetPolicySourceOutModeTaskArray)
DORVAN_JSON_TASK_REQUEST(SetPolicySourceOutModeInfo)

// ---- replies ----

DORVAN_JSON_RECORD(GetTimingRebootResponseTaskArrayData,
    rec::req(g_jSource, &GetTimingRebootResponseTaskArrayData::source),
    rec::req(g_jConditions, &GetTimingRebootResponseTaskArrayData::conditions))

DORVAN_JSON_TASK_REPLY_ITEM(GetTimingRebootResponseTaskArray, rec::I32AsI64)

DORVAN_JSON_RECORD(GetTimingRebootResponseData,
    rec::req(g_jSource, &GetTimingRebootResponseData::source),
    rec::req(g_jTaskArray, &GetTimingRebootResponseData::taskArray))

DORVAN_JSON_RECORD(PolicySourceOutModeTaskArrayData,
    rec::req(g_jCurrentSourceOutMode, &PolicySourceOutModeTaskArrayData::currentSourceOutMode),
    rec::req<rec::I64>(g_jOrderId, &PolicySourceOutModeTaskArrayData::orderId))

DORVAN_JSON_TASK_REPLY_ITEM(PolicySourceOutModeTaskArray, rec::I32AsI64)

DORVAN_JSON_TASK_REPLY(PolicySourceOutModeInfo, rec::req)

DORVAN_JSON_RECORD(SyncPlayResponseData,
    rec::opt(g_jEnable, &SyncPlayResponseData::enable),
    rec::opt<rec::I64>(g_jOrderId, &SyncPlayResponseData::orderId))

// ---- classic reboot task envelopes ----

DORVAN_JSON_RECORD(RebootTaskData,
    rec::req(g_jSn, &RebootTaskData::sn),
    rec::req(g_jReboottaskinfo, &RebootTaskData::taskInfo))

DORVAN_JSON_RECORD(RebootData,
    rec::req(g_jSn, &RebootData::sn),
    rec::req(g_jRebootInfo, &RebootData::rebootInfo))

}  // namespace ns
