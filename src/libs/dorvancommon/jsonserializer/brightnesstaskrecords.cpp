/*
 * Binds each task-array brightness record and alias to a JSON reader and writer. Field tables pair
 * a key constant from jsonkeys.h with a member. rec::req makes the key required on read, and
 * rec::opt reads it only when present. .when attaches a brightnessrules test that decides whether
 * the key is written, so segment lists go out only when non-empty and an optical failure record
 * only when its brightness is not -1. The task macros do the same for the envelope, item, request
 * and reply aliases built on the task-set templates. The reply macros also take a reading rule:
 * rec::req for each item, rec::opt for each reply.
 */
#include "jsonserializer/brightnesstaskrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

using namespace brightnessrules;

// Ratio0x99 demands "ratio", whereas RatioResponse0x99 below reads both its keys only when present
// and takes "orderId" through rec::I64 as a 64-bit integer. Every key of
// BrightnessAdjustDataDetail and CompanyInfo is required, while DataResponse0x99 requires only
// "source".
DORVAN_JSON_RECORD(Ratio0x99,
    rec::req(g_jRatio, &Ratio0x99::ratio))

DORVAN_JSON_TASK_ENVELOPE(setScreenBrightness)

DORVAN_JSON_TASK_ITEM(LightTaskArrayDataFor0x99)

DORVAN_JSON_TASK_REQUEST(LightRequestDataFor0x99)

DORVAN_JSON_RECORD(RatioResponse0x99,
    rec::opt(g_jRatio, &RatioResponse0x99::ratio),
    rec::opt<rec::I64>(g_jOrderId, &RatioResponse0x99::orderId))

DORVAN_JSON_TASK_REPLY_ITEM_STATUS_FIRST(ScreenBrightnessResponseTaskArray, rec::req)

DORVAN_JSON_TASK_REPLY(ScreenBrightnessResponseData, rec::opt)

DORVAN_JSON_RECORD(BrightnessAdjustDataDetail,
    rec::req(g_jEnable, &BrightnessAdjustDataDetail::enable),
    rec::req(g_jConditions, &BrightnessAdjustDataDetail::conditions),
    rec::req(g_jSegmentConfig, &BrightnessAdjustDataDetail::segmentConfig),
    rec::req(g_jTimeStamp, &BrightnessAdjustDataDetail::timeStamp))

DORVAN_JSON_TASK_INFO_ENVELOPE(SetBrightnessAdjustDataInfo)

DORVAN_JSON_TASK_ITEM(SetBrightnessAdjustTaskArray)

DORVAN_JSON_TASK_REQUEST(SetBrightnessAdjustRequest)

DORVAN_JSON_RECORD(PolicyBrightnessResponseConditions,
    rec::req(g_jType, &PolicyBrightnessResponseConditions::type),
    rec::opt(g_jCron, &PolicyBrightnessResponseConditions::cron),
    rec::opt(g_jStartTime, &PolicyBrightnessResponseConditions::startTime),
    rec::opt(g_jEndTime, &PolicyBrightnessResponseConditions::endTime),
    rec::opt(g_jArgs, &PolicyBrightnessResponseConditions::args),
    rec::opt(g_jSegments, &PolicyBrightnessResponseConditions::segments)
        .when(hasSegments<PolicyBrightnessResponseConditions>),
    rec::opt(g_jOpticalFailureInfo, &PolicyBrightnessResponseConditions::opticalFailureInfo)
        .when(opticalFailureSet<PolicyBrightnessResponseConditions>),
    rec::req(g_jEnable, &PolicyBrightnessResponseConditions::enable))

DORVAN_JSON_RECORD(PolicyBrightnessResponseSegmentConfig,
    rec::req(g_jArgs, &PolicyBrightnessResponseSegmentConfig::args),
    rec::opt(g_jSegments, &PolicyBrightnessResponseSegmentConfig::segments)
        .when(hasSegments<PolicyBrightnessResponseSegmentConfig>),
    rec::opt(g_jOpticalFailureInfo, &PolicyBrightnessResponseSegmentConfig::opticalFailureInfo)
        .when(opticalFailureSet<PolicyBrightnessResponseSegmentConfig>))

DORVAN_JSON_RECORD(DataResponse0x99,
    rec::req(g_jSource, &DataResponse0x99::source),
    rec::opt(g_jEnable, &DataResponse0x99::enable),
    rec::opt(g_jConditions, &DataResponse0x99::conditions),
    rec::opt(g_jSegmentConfig, &DataResponse0x99::segmentConfig).when(segmentConfigHasSegments<DataResponse0x99>),
    rec::opt(g_jTimeStamp, &DataResponse0x99::timeStamp))

DORVAN_JSON_TASK_REPLY_ITEM_STATUS_FIRST(PolicyBrightnessResponseTaskArray, rec::req)

DORVAN_JSON_TASK_REPLY(PolicyBrightnessResponseData, rec::opt)

DORVAN_JSON_RECORD(CompanyInfo,
    rec::req(g_jCompany, &CompanyInfo::company),
    rec::req(g_jPhone, &CompanyInfo::phone),
    rec::req(g_jEmail, &CompanyInfo::email))

}  // namespace ns
