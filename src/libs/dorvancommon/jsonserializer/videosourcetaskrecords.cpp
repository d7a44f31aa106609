#include "jsonserializer/videosourcetaskrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

DORVAN_JSON_RECORD(VideoSetData,
    rec::req(g_jVideoSource, &VideoSetData::videoSource))

DORVAN_JSON_RECORD(VideoSetRequset,
    rec::req(g_jSn, &VideoSetRequset::sn),
    rec::req(g_jData, &VideoSetRequset::data))

DORVAN_JSON_WRITER(VideoSetTaskFor0x99,
    rec::writeOnly(g_jType, &VideoSetTaskFor0x99::type),
    rec::writeOnly<rec::I64>(g_jOrderId, &VideoSetTaskFor0x99::orderId),
    rec::writeOnly(g_jAction, &VideoSetTaskFor0x99::action),
    rec::writeOnly(g_jData, &VideoSetTaskFor0x99::data))

DORVAN_JSON_WRITER(VideoSetRequestFor0x99,
    rec::writeOnly(g_jSource, &VideoSetRequestFor0x99::source),
    rec::writeOnly(g_jTaskArray, &VideoSetRequestFor0x99::taskArray))

DORVAN_JSON_RECORD(PolicyVideoSetCondition,
    rec::req(g_jCron, &PolicyVideoSetCondition::cron),
    rec::req(g_jSource, &PolicyVideoSetCondition::source),
    rec::req(g_jEnable, &PolicyVideoSetCondition::enable))

DORVAN_JSON_RECORD(PolicyVideoSetData,
    rec::req(g_jEnable, &PolicyVideoSetData::enable),
    rec::req(g_jConditions, &PolicyVideoSetData::conditions))

DORVAN_JSON_RECORD(PolicyVideoSetRequset,
    rec::req(g_jSn, &PolicyVideoSetRequset::sn),
    rec::req(g_jData, &PolicyVideoSetRequset::data))

DORVAN_JSON_WRITER(PolicyVideoSetTaskFor0x99,
    rec::writeOnly(g_jType, &PolicyVideoSetTaskFor0x99::type),
    rec::writeOnly<rec::I64>(g_jOrderId, &PolicyVideoSetTaskFor0x99::orderId),
    rec::writeOnly(g_jAction, &PolicyVideoSetTaskFor0x99::action),
    rec::writeOnly(g_jData, &PolicyVideoSetTaskFor0x99::data))

DORVAN_JSON_WRITER(PolicyVideoSetRequestFor0x99,
    rec::writeOnly(g_jSource, &PolicyVideoSetRequestFor0x99::source),
    rec::writeOnly(g_jTaskArray, &PolicyVideoSetRequestFor0x99::taskArray))

DORVAN_JSON_RECORD(VideoStatusResponseData,
    rec::req(g_jEnable, &VideoStatusResponseData::enable),
    rec::req(g_jIsScale, &VideoStatusResponseData::isScale),
    rec::req(g_jOffsetX, &VideoStatusResponseData::offsetX),
    rec::req(g_jOffsetY, &VideoStatusResponseData::offsetY),
    rec::req(g_jVideoMode, &VideoStatusResponseData::videoMode),
    rec::req(g_jVideoSource, &VideoStatusResponseData::videoSource),
    rec::req(g_jOrderId, &VideoStatusResponseData::orderId))

DORVAN_JSON_RECORD(VideoStatusResponseTask,
    rec::req(g_jAction, &VideoStatusResponseTask::action),
    rec::req(g_jErrorCode, &VideoStatusResponseTask::errorCode),
    rec::req<rec::I32AsI64>(g_jOrderId, &VideoStatusResponseTask::orderId),
    rec::req(g_jStatus, &VideoStatusResponseTask::status),
    rec::req(g_jType, &VideoStatusResponseTask::type),
    rec::req(g_jData, &VideoStatusResponseTask::data))

DORVAN_JSON_RECORD(VideoStatusResponseInfo,
    rec::req(g_jTaskArray, &VideoStatusResponseInfo::taskArray))

DORVAN_JSON_RECORD(PolicyVideoStatusResponseData,
    rec::req(g_jConditions, &PolicyVideoStatusResponseData::conditions),
    rec::req(g_jEnable, &PolicyVideoStatusResponseData::enable),
    rec::req(g_jIsScale, &PolicyVideoStatusResponseData::isScale),
    rec::req(g_jOffsetX, &PolicyVideoStatusResponseData::offsetX),
    rec::req(g_jOffsetY, &PolicyVideoStatusResponseData::offsetY),
    rec::req(g_jVideoMode, &PolicyVideoStatusResponseData::videoMode),
    rec::req(g_jVideoSource, &PolicyVideoStatusResponseData::videoSource),
    rec::req(g_jOrderId, &PolicyVideoStatusResponseData::orderId))

DORVAN_JSON_RECORD(PolicyVideoStatusResponseTask,
    rec::req(g_jAction, &PolicyVideoStatusResponseTask::action),
    rec::req(g_jErrorCode, &PolicyVideoStatusResponseTask::errorCode),
    rec::req<rec::I32AsI64>(g_jOrderId, &PolicyVideoStatusResponseTask::orderId),
    rec::req(g_jStatus, &PolicyVideoStatusResponseTask::status),
    rec::req(g_jType, &PolicyVideoStatusResponseTask::type),
    rec::req(g_jData, &PolicyVideoStatusResponseTask::data))

DORVAN_JSON_RECORD(PolicyVideoStatusResponseInfo,
    rec::req(g_jTaskArray, &PolicyVideoStatusResponseInfo::taskArray))

}  // namespace ns
