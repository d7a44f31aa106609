#include "jsonserializer/solidpowerrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// ---- manual switching ----

DORVAN_JSON_RECORD(SolidPowerRequestTaskArrayData,
    rec::req(g_jType, &SolidPowerRequestTaskArrayData::type),
    rec::req(g_jPowerIndex, &SolidPowerRequestTaskArrayData::powerIndex),
    rec::req(g_jStatus, &SolidPowerRequestTaskArrayData::status))

DORVAN_JSON_RECORD(SetManualSolidPowerRequestData,
    rec::req(g_jSn, &SetManualSolidPowerRequestData::sn),
    rec::req(g_jData, &SetManualSolidPowerRequestData::data))

DORVAN_JSON_RECORD(SolidPowerRequestTaskArray,
    rec::req(g_jType, &SolidPowerRequestTaskArray::type),
    rec::req<rec::I64>(g_jOrderId, &SolidPowerRequestTaskArray::orderId),
    rec::req(g_jAction, &SolidPowerRequestTaskArray::action),
    rec::req(g_jData, &SolidPowerRequestTaskArray::data))

DORVAN_JSON_RECORD(SetManualSolidPowerRequestInfo,
    rec::req(g_jSource, &SetManualSolidPowerRequestInfo::source),
    rec::req(g_jTaskArray, &SetManualSolidPowerRequestInfo::taskArray))

// ---- timed policy ----

DORVAN_JSON_RECORD(TimingSolidPowerTaskArrayData,
    rec::req(g_jCron, &TimingSolidPowerTaskArrayData::cron),
    rec::req(g_jPowerIndex, &TimingSolidPowerTaskArrayData::powerIndex),
    rec::req(g_jType, &TimingSolidPowerTaskArrayData::type),
    rec::req(g_jStatus, &TimingSolidPowerTaskArrayData::status),
    rec::req(g_jStartTime, &TimingSolidPowerTaskArrayData::startTime),
    rec::req(g_jEndTime, &TimingSolidPowerTaskArrayData::endTime),
    rec::req(g_jEnable, &TimingSolidPowerTaskArrayData::enable))

DORVAN_JSON_RECORD(TimingSolidPowerRequestData,
    rec::req(g_jSn, &TimingSolidPowerRequestData::sn),
    rec::req(g_jData, &TimingSolidPowerRequestData::data))

DORVAN_JSON_RECORD(TimingSolidPowerTaskarray,
    rec::req(g_jType, &TimingSolidPowerTaskarray::type),
    rec::req<rec::I64>(g_jOrderId, &TimingSolidPowerTaskarray::orderId),
    rec::req(g_jAction, &TimingSolidPowerTaskarray::action),
    rec::req(g_jData, &TimingSolidPowerTaskarray::data))

DORVAN_JSON_RECORD(TimingSolidPowerRequestInfo,
    rec::req(g_jSource, &TimingSolidPowerRequestInfo::source),
    rec::req(g_jTaskArray, &TimingSolidPowerRequestInfo::taskArray))

DORVAN_JSON_RECORD(TimingSolidPowerResponseTaskArrayData,
    rec::req(g_jEnable, &TimingSolidPowerResponseTaskArrayData::enable),
    rec::req(g_jRelayPolicyTask, &TimingSolidPowerResponseTaskArrayData::relayPolicyTask),
    rec::req(g_jSource, &TimingSolidPowerResponseTaskArrayData::source),
    rec::req(g_jOrderId, &TimingSolidPowerResponseTaskArrayData::orderId))

DORVAN_JSON_RECORD(TimingSolidPowerResponseTaskArray,
    rec::req(g_jType, &TimingSolidPowerResponseTaskArray::type),
    rec::req<rec::I64>(g_jOrderId, &TimingSolidPowerResponseTaskArray::orderId),
    rec::req(g_jAction, &TimingSolidPowerResponseTaskArray::action),
    rec::req(g_jErrorCode, &TimingSolidPowerResponseTaskArray::errorCode),
    rec::req(g_jStatus, &TimingSolidPowerResponseTaskArray::status),
    rec::req(g_jData, &TimingSolidPowerResponseTaskArray::data))

DORVAN_JSON_RECORD(TimingSolidPowerResponseInfo,
    rec::req(g_jCurrentTime, &TimingSolidPowerResponseInfo::currentTime),
    rec::req(g_jTaskArray, &TimingSolidPowerResponseInfo::taskArray))

// ---- output states ----

DORVAN_JSON_RECORD(SetSolidPowerStatusRelayStatusInfo,
    rec::req(g_jType, &SetSolidPowerStatusRelayStatusInfo::type),
    rec::req(g_jPowerIndex, &SetSolidPowerStatusRelayStatusInfo::powerIndex))

DORVAN_JSON_RECORD(SetSolidPowerStatusRelayStatus,
    rec::req(g_jRelayStatus, &SetSolidPowerStatusRelayStatus::relayStatus))

DORVAN_JSON_RECORD(SetSolidPowerRequestData,
    rec::req(g_jSn, &SetSolidPowerRequestData::sn),
    rec::req(g_jData, &SetSolidPowerRequestData::data))

DORVAN_JSON_RECORD(SetSolidPowerStatusTaskArray,
    rec::req(g_jType, &SetSolidPowerStatusTaskArray::type),
    rec::req<rec::I64>(g_jOrderId, &SetSolidPowerStatusTaskArray::orderId),
    rec::req(g_jAction, &SetSolidPowerStatusTaskArray::action),
    rec::req(g_jData, &SetSolidPowerStatusTaskArray::data))

DORVAN_JSON_RECORD(SetSolidPowerRequestDataInfo,
    rec::req(g_jSource, &SetSolidPowerRequestDataInfo::source),
    rec::req(g_jTaskArray, &SetSolidPowerRequestDataInfo::taskArray))

DORVAN_JSON_RECORD(GetSolidPowerStatusTADataRelayStatus,
    rec::req(g_jType, &GetSolidPowerStatusTADataRelayStatus::type),
    rec::req(g_jPowerIndex, &GetSolidPowerStatusTADataRelayStatus::powerIndex),
    rec::req(g_jStatus, &GetSolidPowerStatusTADataRelayStatus::status))

DORVAN_JSON_RECORD(GetSolidPowerStatusTAData,
    rec::opt(g_jRelayStatus, &GetSolidPowerStatusTAData::relayStatus),
    rec::opt(g_jSource, &GetSolidPowerStatusTAData::source),
    rec::opt<rec::I64>(g_jOrderId, &GetSolidPowerStatusTAData::orderId))

DORVAN_JSON_RECORD(GetSolidPowerStatusTaskArray,
    rec::req(g_jType, &GetSolidPowerStatusTaskArray::type),
    rec::req<rec::I64>(g_jOrderId, &GetSolidPowerStatusTaskArray::orderId),
    rec::req(g_jAction, &GetSolidPowerStatusTaskArray::action),
    rec::req(g_jErrorCode, &GetSolidPowerStatusTaskArray::errorCode),
    rec::req(g_jStatus, &GetSolidPowerStatusTaskArray::status),
    rec::req(g_jData, &GetSolidPowerStatusTaskArray::data))

DORVAN_JSON_RECORD(GetSolidPowerStatusResponseInfo,
    rec::req(g_jCurrentTime, &GetSolidPowerStatusResponseInfo::currentTime),
    rec::req(g_jTaskArray, &GetSolidPowerStatusResponseInfo::taskArray))

// ---- presence ----

DORVAN_JSON_RECORD(IsExistSolidPowerTaskArrayData,
    rec::req(g_jIsExist, &IsExistSolidPowerTaskArrayData::isExist),
    rec::req<rec::I64>(g_jOrderId, &IsExistSolidPowerTaskArrayData::orderId))

DORVAN_JSON_RECORD(IsExistSolidPowerTaskArray,
    rec::req(g_jType, &IsExistSolidPowerTaskArray::type),
    rec::req<rec::I64>(g_jOrderId, &IsExistSolidPowerTaskArray::orderId),
    rec::req(g_jAction, &IsExistSolidPowerTaskArray::action),
    rec::req(g_jErrorCode, &IsExistSolidPowerTaskArray::errorCode),
    rec::req(g_jStatus, &IsExistSolidPowerTaskArray::status),
    rec::req(g_jData, &IsExistSolidPowerTaskArray::data))

DORVAN_JSON_RECORD(IsExistSolidPowerResponseInfo,
    rec::req(g_jCurrentTime, &IsExistSolidPowerResponseInfo::currentTime),
    rec::req(g_jTaskArray, &IsExistSolidPowerResponseInfo::taskArray))

DORVAN_JSON_RECORD(ResponseTaskArrayFor0x99,
    rec::req(g_jType, &ResponseTaskArrayFor0x99::type),
    rec::req<rec::I64>(g_jOrderId, &ResponseTaskArrayFor0x99::orderId),
    rec::req(g_jAction, &ResponseTaskArrayFor0x99::action),
    rec::req(g_jErrorCode, &ResponseTaskArrayFor0x99::errorCode),
    rec::req(g_jStatus, &ResponseTaskArrayFor0x99::status))

}  // namespace ns
