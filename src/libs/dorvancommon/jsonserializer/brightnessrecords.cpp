/*
 * Binds the brightness records to JSON keys: adjust mode, screen brightness ratio, the brightness
 * policy and its detail, and the environment brightness query. Each record lists its keys, using
 * rec::req for those that must be present and rec::opt for those read only when present. Nested
 * records are bound on their own, so ScreenBrightnessPolicyTaskInfo reaches Conditions,
 * SegmentConfig, Segments and OpticalFailureInfo through their lists. The Int records repeat the
 * keys and rules of their counterparts one for one, so a key added to one family belongs in the
 * other too. The brightnessrules namespace supplies the .when guards.
 */
#include "jsonserializer/brightnessrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

using namespace brightnessrules;

DORVAN_JSON_RECORD(BrightnessAdjustModeInfo,
    rec::opt(g_jType, &BrightnessAdjustModeInfo::type),
    rec::opt(g_jSource, &BrightnessAdjustModeInfo::source),
    rec::req(g_jMode, &BrightnessAdjustModeInfo::mode))

DORVAN_JSON_RECORD(BrightnessAdjustMode,
    rec::req(g_jSn, &BrightnessAdjustMode::sn),
    rec::req(g_jBrightnessAdjustModeInfo, &BrightnessAdjustMode::brightnessAdjustModeInfo))

DORVAN_JSON_RECORD(ScreenBrightnessInfo,
    rec::req(g_jRatio, &ScreenBrightnessInfo::ratio),
    rec::opt(g_jSource, &ScreenBrightnessInfo::source))

DORVAN_JSON_RECORD(ScreenBrightness,
    rec::req(g_jSn, &ScreenBrightness::sn),
    rec::req(g_jScreenBrightnessInfo, &ScreenBrightness::screenBrightnessInfo))

DORVAN_JSON_RECORD(BrightnessPolicyInfo,
    rec::req(g_jIsSupportCompleteCron, &BrightnessPolicyInfo::isSupportCompleteCron))

DORVAN_JSON_RECORD(ScreenBrightnessPolicy,
    rec::req(g_jSn, &ScreenBrightnessPolicy::sn),
    rec::req(g_jBrightnessPolicyInfo, &ScreenBrightnessPolicy::brightnessPolicyInfo))

DORVAN_JSON_RECORD(Segments,
    rec::req(g_jEnvironmentBrightness, &Segments::environmentBrightness),
    rec::req(g_jScreenBrightness, &Segments::screenBrightness))

DORVAN_JSON_RECORD(OpticalFailureInfo,
    rec::req(g_jEnable, &OpticalFailureInfo::enable),
    rec::req(g_jScreenBrightness, &OpticalFailureInfo::screenBrightness))

DORVAN_JSON_RECORD(SegmentConfig,
    rec::req(g_jArgs, &SegmentConfig::args),
    rec::opt(g_jSegments, &SegmentConfig::segments).when(hasSegments<SegmentConfig>),
    rec::opt(g_jOpticalFailureInfo, &SegmentConfig::opticalFailureInfo).when(opticalFailureSet<SegmentConfig>))

DORVAN_JSON_RECORD(Conditions,
    rec::req(g_jType, &Conditions::type),
    rec::opt(g_jCron, &Conditions::cron),
    rec::opt(g_jStartTime, &Conditions::startTime),
    rec::opt(g_jEndTime, &Conditions::endTime),
    rec::opt(g_jArgs, &Conditions::args),
    rec::opt(g_jSegments, &Conditions::segments).when(hasSegments<Conditions>),
    rec::opt(g_jOpticalFailureInfo, &Conditions::opticalFailureInfo).when(opticalFailureSet<Conditions>),
    rec::req(g_jEnable, &Conditions::enable))

DORVAN_JSON_RECORD(ScreenBrightnessPolicyTaskInfo,
    rec::req(g_jType, &ScreenBrightnessPolicyTaskInfo::type),
    rec::req(g_jSource, &ScreenBrightnessPolicyTaskInfo::source),
    rec::req(g_jEnable, &ScreenBrightnessPolicyTaskInfo::enable),
    rec::req(g_jConditions, &ScreenBrightnessPolicyTaskInfo::conditions),
    rec::opt(g_jSegmentConfig, &ScreenBrightnessPolicyTaskInfo::segmentConfig)
        .when(segmentConfigHasSegments<ScreenBrightnessPolicyTaskInfo>),
    rec::req(g_jTimeStamp, &ScreenBrightnessPolicyTaskInfo::timeStamp))

DORVAN_JSON_TASK_INFO_ENVELOPE(ScreenBrightnessPolicyDetail)

DORVAN_JSON_RECORD(SegmentsInt,
    rec::req(g_jEnvironmentBrightness, &SegmentsInt::environmentBrightness),
    rec::req(g_jScreenBrightness, &SegmentsInt::screenBrightness))

DORVAN_JSON_RECORD(OpticalFailureInfoInt,
    rec::req(g_jEnable, &OpticalFailureInfoInt::enable),
    rec::req(g_jScreenBrightness, &OpticalFailureInfoInt::screenBrightness))

DORVAN_JSON_RECORD(SegmentConfigInt,
    rec::req(g_jArgs, &SegmentConfigInt::args),
    rec::opt(g_jSegments, &SegmentConfigInt::segments).when(hasSegments<SegmentConfigInt>),
    rec::opt(g_jOpticalFailureInfo, &SegmentConfigInt::opticalFailureInfo).when(opticalFailureSet<SegmentConfigInt>))

DORVAN_JSON_RECORD(ConditionsInt,
    rec::req(g_jType, &ConditionsInt::type),
    rec::opt(g_jCron, &ConditionsInt::cron),
    rec::opt(g_jStartTime, &ConditionsInt::startTime),
    rec::opt(g_jEndTime, &ConditionsInt::endTime),
    rec::opt(g_jArgs, &ConditionsInt::args),
    rec::opt(g_jSegments, &ConditionsInt::segments).when(hasSegments<ConditionsInt>),
    rec::opt(g_jOpticalFailureInfo, &ConditionsInt::opticalFailureInfo).when(opticalFailureSet<ConditionsInt>),
    rec::req(g_jEnable, &ConditionsInt::enable))

DORVAN_JSON_RECORD(ScreenBrightnessPolicyTaskInfoInt,
    rec::req(g_jType, &ScreenBrightnessPolicyTaskInfoInt::type),
    rec::req(g_jSource, &ScreenBrightnessPolicyTaskInfoInt::source),
    rec::req(g_jEnable, &ScreenBrightnessPolicyTaskInfoInt::enable),
    rec::req(g_jConditions, &ScreenBrightnessPolicyTaskInfoInt::conditions),
    rec::opt(g_jSegmentConfig, &ScreenBrightnessPolicyTaskInfoInt::segmentConfig)
        .when(segmentConfigHasSegments<ScreenBrightnessPolicyTaskInfoInt>),
    rec::req(g_jTimeStamp, &ScreenBrightnessPolicyTaskInfoInt::timeStamp))

DORVAN_JSON_TASK_INFO_ENVELOPE(ScreenBrightnessPolicyDetailInt)

DORVAN_JSON_RECORD(GetEnvironmentBrightnessInfo,
    rec::req(g_jSn, &GetEnvironmentBrightnessInfo::sn))

DORVAN_JSON_RECORD(GetEnvironmentBrightnessReturnData,
    rec::req(g_jValue, &GetEnvironmentBrightnessReturnData::value))

}  // namespace ns
