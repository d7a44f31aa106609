#include "jsonserializer/volumerecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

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

DORVAN_JSON_RECORD(TimingVolume,
    rec::req(g_jSn, &TimingVolume::sn),
    rec::req(g_jData, &TimingVolume::data))

DORVAN_JSON_RECORD(Ratio,
    rec::req(g_jRatio, &Ratio::ratio))

DORVAN_JSON_RECORD(SetVolumeRequest,
    rec::req(g_jSn, &SetVolumeRequest::sn),
    rec::req(g_jData, &SetVolumeRequest::data))

DORVAN_JSON_RECORD(VolumeTaskArrayDataFor0x99,
    rec::req(g_jType, &VolumeTaskArrayDataFor0x99::type),
    rec::req<rec::I64>(g_jOrderId, &VolumeTaskArrayDataFor0x99::orderId),
    rec::req(g_jAction, &VolumeTaskArrayDataFor0x99::action),
    rec::req(g_jData, &VolumeTaskArrayDataFor0x99::data))

DORVAN_JSON_RECORD(VolumeRequestDataFor0x99,
    rec::req(g_jSource, &VolumeRequestDataFor0x99::source),
    rec::req(g_jTaskArray, &VolumeRequestDataFor0x99::taskArray))

DORVAN_JSON_RECORD(RatioResponse,
    rec::req(g_jRatio, &RatioResponse::ratio),
    rec::req<rec::I64>(g_jOrderId, &RatioResponse::orderId))

DORVAN_JSON_RECORD(VolumeResponseTaskArray,
    rec::req(g_jAction, &VolumeResponseTaskArray::action),
    rec::req(g_jErrorCode, &VolumeResponseTaskArray::errorCode),
    rec::req<rec::I64>(g_jOrderId, &VolumeResponseTaskArray::orderId),
    rec::req(g_jStatus, &VolumeResponseTaskArray::status),
    rec::req(g_jType, &VolumeResponseTaskArray::type),
    rec::req(g_jData, &VolumeResponseTaskArray::data))

DORVAN_JSON_RECORD(VolumeResponseData,
    rec::opt(g_jCurrentTime, &VolumeResponseData::currentTime),
    rec::req(g_jTaskArray, &VolumeResponseData::taskArray))

DORVAN_JSON_RECORD(SetTimingVolumeTaskArrayData,
    rec::req(g_jEnable, &SetTimingVolumeTaskArrayData::enable),
    rec::req(g_jConditions, &SetTimingVolumeTaskArrayData::conditions))

DORVAN_JSON_RECORD(SetTimingVolumeRequestData,
    rec::req(g_jSn, &SetTimingVolumeRequestData::sn),
    rec::req(g_jData, &SetTimingVolumeRequestData::data))

DORVAN_JSON_RECORD(SetTimingVolumeTaskArrayFor0x99,
    rec::req(g_jType, &SetTimingVolumeTaskArrayFor0x99::type),
    rec::req<rec::I64>(g_jOrderId, &SetTimingVolumeTaskArrayFor0x99::orderId),
    rec::req(g_jAction, &SetTimingVolumeTaskArrayFor0x99::action),
    rec::req(g_jData, &SetTimingVolumeTaskArrayFor0x99::data))

DORVAN_JSON_RECORD(SetTimingVolumeDataFor0x99,
    rec::req(g_jSource, &SetTimingVolumeDataFor0x99::source),
    rec::req(g_jTaskArray, &SetTimingVolumeDataFor0x99::taskArray))

DORVAN_JSON_RECORD(TimingVolumeResponseTAData,
    rec::req(g_jConditions, &TimingVolumeResponseTAData::conditions),
    rec::req(g_jEnable, &TimingVolumeResponseTAData::enable),
    rec::req(g_jSource, &TimingVolumeResponseTAData::source),
    rec::req<rec::I64>(g_jOrderId, &TimingVolumeResponseTAData::orderId))

DORVAN_JSON_RECORD(TimingVolumeResponseTaskArray,
    rec::req(g_jAction, &TimingVolumeResponseTaskArray::action),
    rec::req(g_jErrorCode, &TimingVolumeResponseTaskArray::errorCode),
    rec::req<rec::I64>(g_jOrderId, &TimingVolumeResponseTaskArray::orderId),
    rec::req(g_jStatus, &TimingVolumeResponseTaskArray::status),
    rec::req(g_jType, &TimingVolumeResponseTaskArray::type),
    rec::req(g_jData, &TimingVolumeResponseTaskArray::data))

DORVAN_JSON_RECORD(TimingVolumeResponseData,
    rec::req(g_jCurrentTime, &TimingVolumeResponseData::currentTime),
    rec::req(g_jTaskArray, &TimingVolumeResponseData::taskArray))

DORVAN_JSON_RECORD(GetVolumeDataFor0x99,
    rec::req(g_jSource, &GetVolumeDataFor0x99::source),
    rec::req(g_jTaskArray, &GetVolumeDataFor0x99::taskArray))

DORVAN_JSON_RECORD(GetVolumeRequestDataFor0x99,
    rec::req(g_jSn, &GetVolumeRequestDataFor0x99::sn),
    rec::req(g_jData, &GetVolumeRequestDataFor0x99::data))

DORVAN_JSON_RECORD(SetVolumeRequestData,
    rec::req(g_jSource, &SetVolumeRequestData::source),
    rec::req(g_jTaskArray, &SetVolumeRequestData::taskArray))

DORVAN_JSON_RECORD(SetVolumeRequestDataFor0x99,
    rec::req(g_jSn, &SetVolumeRequestDataFor0x99::sn),
    rec::req(g_jData, &SetVolumeRequestDataFor0x99::data))

}  // namespace ns
