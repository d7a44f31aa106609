/*
 * Gives each clock and time-zone struct a DORVAN_JSON_RECORD table that pairs a key constant with
 * a member, producing the to_json/from_json pair the header declares. Embedded members such as
 * TimeAndZone::timeZoneInfo, SetTimeAndZoneTaskArray::data and TimeZoneList's vector go through
 * their own types' conversions, so each embedded struct needs its table here. The set request is
 * built with two task macros: one wraps the data in a TaskInfoEnvelope, the other wraps the
 * entries in a TaskArrayRequest.
 */
#include "jsonserializer/timezonerecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"
#include "jsonserializer/taskarray.h"

namespace ns {

// Same seven keys as SetTimeAndZoneData, but here gmt, beginTime and endTime are opt. A report
// without them still parses, while the set command's data must carry all seven.
DORVAN_JSON_RECORD(TimeZoneInfo,
    rec::req<rec::I64Strict>(g_jUtcTimeMillis, &TimeZoneInfo::utcTimeMillis),
    rec::req(g_jTimeZone, &TimeZoneInfo::timeZone),
    rec::opt(g_jGmt, &TimeZoneInfo::gmt),
    rec::req(g_jIsTimeOffsetEnable, &TimeZoneInfo::isTimeOffsetEnable),
    rec::opt(g_jBeginTime, &TimeZoneInfo::beginTime),
    rec::opt(g_jEndTime, &TimeZoneInfo::endTime),
    rec::req<rec::I64Strict>(g_jTimeOffsetValue, &TimeZoneInfo::timeOffsetValue))

DORVAN_JSON_RECORD(TimeAndZone,
    rec::req(g_jSn, &TimeAndZone::sn),
    rec::req(g_jCurrentTime, &TimeAndZone::currentTime),
    rec::req(g_jTimeZoneInfo, &TimeAndZone::timeZoneInfo))

DORVAN_JSON_RECORD(SetTimeAndZoneData,
    rec::req<rec::I64Strict>(g_jUtcTimeMillis, &SetTimeAndZoneData::utcTimeMillis),
    rec::req(g_jTimeZone, &SetTimeAndZoneData::timeZone),
    rec::req(g_jGmt, &SetTimeAndZoneData::gmt),
    rec::req(g_jIsTimeOffsetEnable, &SetTimeAndZoneData::isTimeOffsetEnable),
    rec::req(g_jBeginTime, &SetTimeAndZoneData::beginTime),
    rec::req(g_jEndTime, &SetTimeAndZoneData::endTime),
    rec::req<rec::I64Strict>(g_jTimeOffsetValue, &SetTimeAndZoneData::timeOffsetValue))

DORVAN_JSON_TASK_INFO_ENVELOPE(SetTimeAndZone)

static bool timeTaskCarriesOrderId(const SetTimeAndZoneTaskArray& r) { return taskCarriesOrderId(r.type); }

// orderId is handled only when timeTaskCarriesOrderId, and so taskCarriesOrderId(r.type), returns
// true. On reading, that check sees whatever type holds when orderId is reached, and type is
// listed first. orderId uses rec::I64 rather than the I64Strict of the data fields.
DORVAN_JSON_RECORD(SetTimeAndZoneTaskArray,
    rec::req(g_jType, &SetTimeAndZoneTaskArray::type),
    rec::req<rec::I64>(g_jOrderId, &SetTimeAndZoneTaskArray::orderId).when(timeTaskCarriesOrderId),
    rec::req(g_jAction, &SetTimeAndZoneTaskArray::action),
    rec::req(g_jData, &SetTimeAndZoneTaskArray::data))

DORVAN_JSON_TASK_REQUEST(SetTimeAndZoneRequest)

DORVAN_JSON_RECORD(IsUseDayLightTimeData,
    rec::opt(g_jTimeZone, &IsUseDayLightTimeData::timeZone),
    rec::opt(g_jGmt, &IsUseDayLightTimeData::gmt))

DORVAN_JSON_RECORD(IsUseDayLightTimeInfo,
    rec::opt(g_jSn, &IsUseDayLightTimeInfo::sn),
    rec::opt(g_jIsUseDayLightTimeData, &IsUseDayLightTimeInfo::isUseDayLightTimeData))

DORVAN_JSON_RECORD(IsUseDayLightTimeResponse,
    rec::opt(g_jIsUseDayLightTime, &IsUseDayLightTimeResponse::isUseDayLightTime),
    rec::opt<rec::I64>(g_jTimeOffsetValue, &IsUseDayLightTimeResponse::timeOffsetValue))

DORVAN_JSON_RECORD(TimeZoneListData,
    rec::req(g_jId, &TimeZoneListData::id),
    rec::req(g_jName, &TimeZoneListData::name))

DORVAN_JSON_RECORD(TimeZoneList,
    rec::req(g_jTimeZoneListData, &TimeZoneList::timeZoneListData))

}  // namespace ns
