/*
 * Supplies the JSON functions for the volume records, both the classic timed form and the
 * task-array manual and timed forms, with every payload key marked required. The two task replies
 * differ in how their reply macro is told to read the top-level time: VolumeResponseData with opt
 * and TimingVolumeResponseData with req. Order ids in the reply payloads and items go through
 * rec::I64 into 64-bit members.
 */
#include "jsonserializer/volumerecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// One list serves both the classic timed entry and SetTimingVolumeCondition, which is the same
// type, so a change here changes both forms.
DORVAN_JSON_RECORD(TimingVolumeConditions,
    rec::req(g_jCron, &TimingVolumeConditions::cron),
    rec::req(g_jValue, &TimingVolumeConditions::value),
    rec::req(g_jEnable, &TimingVolumeConditions::enable),
    rec::req(g_jStartTime, &TimingVolumeConditions::startTime),
    rec::req(g_jEndTime, &TimingVolumeConditions::endTime))

DORVAN_JSON_RECORD(TimingVolumeInfo,
    rec::req(g_jType, &TimingVolumeInfo::type),
    rec::req(g_jSource, &TimingVolumeInfo::source),
    rec::req(g_jEnable, &TimingVolumeInfo::enable),
    rec::req(g_jConditions, &TimingVolumeInfo::conditions))

DORVAN_JSON_TASK_ENVELOPE(TimingVolume)

DORVAN_JSON_RECORD(Ratio,
    rec::req(g_jRatio, &Ratio::ratio))

DORVAN_JSON_TASK_ENVELOPE(SetVolumeRequest)

DORVAN_JSON_TASK_ITEM(VolumeTaskArrayDataFor0x99)

DORVAN_JSON_TASK_REQUEST(VolumeRequestDataFor0x99)

DORVAN_JSON_RECORD(RatioResponse,
    rec::req(g_jRatio, &RatioResponse::ratio),
    rec::req<rec::I64>(g_jOrderId, &RatioResponse::orderId))

DORVAN_JSON_TASK_REPLY_ITEM_BY_NAME(VolumeResponseTaskArray, rec::I64)

DORVAN_JSON_TASK_REPLY(VolumeResponseData, rec::opt)

DORVAN_JSON_RECORD(SetTimingVolumeTaskArrayData,
    rec::req(g_jEnable, &SetTimingVolumeTaskArrayData::enable),
    rec::req(g_jConditions, &SetTimingVolumeTaskArrayData::conditions))

DORVAN_JSON_TASK_ENVELOPE(SetTimingVolumeRequestData)

DORVAN_JSON_TASK_ITEM(SetTimingVolumeTaskArrayFor0x99)

DORVAN_JSON_TASK_REQUEST(SetTimingVolumeDataFor0x99)

DORVAN_JSON_RECORD(TimingVolumeResponseTAData,
    rec::req(g_jConditions, &TimingVolumeResponseTAData::conditions),
    rec::req(g_jEnable, &TimingVolumeResponseTAData::enable),
    rec::req(g_jSource, &TimingVolumeResponseTAData::source),
    rec::req<rec::I64>(g_jOrderId, &TimingVolumeResponseTAData::orderId))

DORVAN_JSON_TASK_REPLY_ITEM_BY_NAME(TimingVolumeResponseTaskArray, rec::I64)

DORVAN_JSON_TASK_REPLY(TimingVolumeResponseData, rec::req)


DORVAN_JSON_TASK_ENVELOPE(GetVolumeRequestDataFor0x99)


DORVAN_JSON_TASK_ENVELOPE(SetVolumeRequestDataFor0x99)

}  // namespace ns
