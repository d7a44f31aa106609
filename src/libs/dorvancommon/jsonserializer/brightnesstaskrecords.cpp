#include "jsonserializer/brightnesstaskrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

using namespace brightnessrules;

DORVAN_JSON_RECORD(Ratio0x99,
    rec::req(g_jRatio, &Ratio0x99::ratio))

DORVAN_JSON_RECORD(setScreenBrightness,
    rec::req(g_jSn, &setScreenBrightness::sn),
    rec::req(g_jData, &setScreenBrightness::data))

DORVAN_JSON_RECORD(LightTaskArrayDataFor0x99,
    rec::req(g_jType, &LightTaskArrayDataFor0x99::type),
    rec::req<rec::I64>(g_jOrderId, &LightTaskArrayDataFor0x99::orderId),
    rec::req(g_jAction, &LightTaskArrayDataFor0x99::action),
    rec::req(g_jData, &LightTaskArrayDataFor0x99::data))

DORVAN_JSON_RECORD(LightRequestDataFor0x99,
    rec::req(g_jSource, &LightRequestDataFor0x99::source),
    rec::req(g_jTaskArray, &LightRequestDataFor0x99::taskArray))

DORVAN_JSON_RECORD(RatioResponse0x99,
    rec::opt(g_jRatio, &RatioResponse0x99::ratio),
    rec::opt<rec::I64>(g_jOrderId, &RatioResponse0x99::orderId))

DORVAN_JSON_RECORD(ScreenBrightnessResponseTaskArray,
    rec::req(g_jType, &ScreenBrightnessResponseTaskArray::type),
    rec::req<rec::I64>(g_jOrderId, &ScreenBrightnessResponseTaskArray::orderId),
    rec::req(g_jAction, &ScreenBrightnessResponseTaskArray::action),
    rec::req(g_jStatus, &ScreenBrightnessResponseTaskArray::status),
    rec::req(g_jErrorCode, &ScreenBrightnessResponseTaskArray::errorCode),
    rec::req(g_jData, &ScreenBrightnessResponseTaskArray::data))

DORVAN_JSON_RECORD(ScreenBrightnessResponseData,
    rec::opt(g_jCurrentTime, &ScreenBrightnessResponseData::currentTime),
    rec::req(g_jTaskArray, &ScreenBrightnessResponseData::taskArray))

DORVAN_JSON_RECORD(BrightnessAdjustDataDetail,
    rec::req(g_jEnable, &BrightnessAdjustDataDetail::enable),
    rec::req(g_jConditions, &BrightnessAdjustDataDetail::conditions),
    rec::req(g_jSegmentConfig, &BrightnessAdjustDataDetail::segmentConfig),
    rec::req(g_jTimeStamp, &BrightnessAdjustDataDetail::timeStamp))

DORVAN_JSON_RECORD(SetBrightnessAdjustDataInfo,
    rec::req(g_jSn, &SetBrightnessAdjustDataInfo::sn),
    rec::req(g_jTaskInfo, &SetBrightnessAdjustDataInfo::taskInfo))

DORVAN_JSON_RECORD(SetBrightnessAdjustTaskArray,
    rec::req(g_jType, &SetBrightnessAdjustTaskArray::type),
    rec::req<rec::I64>(g_jOrderId, &SetBrightnessAdjustTaskArray::orderId),
    rec::req(g_jAction, &SetBrightnessAdjustTaskArray::action),
    rec::req(g_jData, &SetBrightnessAdjustTaskArray::data))

DORVAN_JSON_RECORD(SetBrightnessAdjustRequest,
    rec::req(g_jSource, &SetBrightnessAdjustRequest::source),
    rec::req(g_jTaskArray, &SetBrightnessAdjustRequest::taskArray))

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

DORVAN_JSON_RECORD(PolicyBrightnessResponseTaskArray,
    rec::req(g_jType, &PolicyBrightnessResponseTaskArray::type),
    rec::req<rec::I64>(g_jOrderId, &PolicyBrightnessResponseTaskArray::orderId),
    rec::req(g_jAction, &PolicyBrightnessResponseTaskArray::action),
    rec::req(g_jStatus, &PolicyBrightnessResponseTaskArray::status),
    rec::req(g_jErrorCode, &PolicyBrightnessResponseTaskArray::errorCode),
    rec::req(g_jData, &PolicyBrightnessResponseTaskArray::data))

DORVAN_JSON_RECORD(PolicyBrightnessResponseData,
    rec::opt(g_jCurrentTime, &PolicyBrightnessResponseData::currentTime),
    rec::req(g_jTaskArray, &PolicyBrightnessResponseData::taskArray))

DORVAN_JSON_RECORD(CompanyInfo,
    rec::req(g_jCompany, &CompanyInfo::company),
    rec::req(g_jPhone, &CompanyInfo::phone),
    rec::req(g_jEmail, &CompanyInfo::email))

}  // namespace ns
