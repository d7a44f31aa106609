#include "jsonserializer/relaypowerrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// ---- manual switching ----

DORVAN_JSON_RECORD(RelayPowerManualData,
    rec::req(g_jType, &RelayPowerManualData::type),
    rec::req(g_jPowerIndex, &RelayPowerManualData::powerIndex),
    rec::req(g_jStatus, &RelayPowerManualData::status))

DORVAN_JSON_RECORD(RelayPowerManualInfo,
    rec::req(g_jSn, &RelayPowerManualInfo::sn),
    rec::req(g_jTaskInfo, &RelayPowerManualInfo::taskInfo))

DORVAN_JSON_RECORD(RelayPowerManualTaskArray,
    rec::req(g_jType, &RelayPowerManualTaskArray::type),
    rec::req<rec::I64>(g_jOrderId, &RelayPowerManualTaskArray::orderId),
    rec::req(g_jAction, &RelayPowerManualTaskArray::action),
    rec::req(g_jData, &RelayPowerManualTaskArray::data))

DORVAN_JSON_RECORD(RelayPowerManualRequest,
    rec::req(g_jSource, &RelayPowerManualRequest::source),
    rec::req(g_jTaskArray, &RelayPowerManualRequest::taskArray))

// ---- timed policy ----

DORVAN_JSON_RECORD(RelayPowerPolicyData,
    rec::req(g_jCron, &RelayPowerPolicyData::cron),
    rec::req(g_jPowerIndex, &RelayPowerPolicyData::powerIndex),
    rec::req(g_jType, &RelayPowerPolicyData::type),
    rec::req(g_jStatus, &RelayPowerPolicyData::status),
    rec::req(g_jStartTime, &RelayPowerPolicyData::startTime),
    rec::req(g_jEndTime, &RelayPowerPolicyData::endTime),
    rec::req(g_jEnable, &RelayPowerPolicyData::enable))

DORVAN_JSON_RECORD(RelayPowerPolicyInfo,
    rec::req(g_jSn, &RelayPowerPolicyInfo::sn),
    rec::req(g_jTaskInfo, &RelayPowerPolicyInfo::taskInfo))

DORVAN_JSON_RECORD(RelayPowerPolicyTaskArray,
    rec::req(g_jType, &RelayPowerPolicyTaskArray::type),
    rec::req<rec::I64>(g_jOrderId, &RelayPowerPolicyTaskArray::orderId),
    rec::req(g_jAction, &RelayPowerPolicyTaskArray::action),
    rec::req(g_jData, &RelayPowerPolicyTaskArray::data))

DORVAN_JSON_RECORD(RelayPowerPolicyRequest,
    rec::req(g_jSource, &RelayPowerPolicyRequest::source),
    rec::req(g_jTaskArray, &RelayPowerPolicyRequest::taskArray))

DORVAN_JSON_RECORD(RelayPowerPolicyResponseData,
    rec::req(g_jSource, &RelayPowerPolicyResponseData::source),
    rec::req(g_jRelayPolicyTask, &RelayPowerPolicyResponseData::relayPolicyTask))

DORVAN_JSON_RECORD(RelayPowerPolicyResponseTaskArray,
    rec::req(g_jType, &RelayPowerPolicyResponseTaskArray::type),
    rec::req<rec::I64>(g_jOrderId, &RelayPowerPolicyResponseTaskArray::orderId),
    rec::req(g_jAction, &RelayPowerPolicyResponseTaskArray::action),
    rec::req(g_jStatus, &RelayPowerPolicyResponseTaskArray::status),
    rec::req(g_jErrorCode, &RelayPowerPolicyResponseTaskArray::errorCode),
    rec::opt(g_jData, &RelayPowerPolicyResponseTaskArray::data))

DORVAN_JSON_RECORD(RelayPowerPolicyResponse,
    rec::req(g_jTaskArray, &RelayPowerPolicyResponse::taskArray))

// ---- relay states ----

DORVAN_JSON_RECORD(RelayStatus,
    rec::req(g_jType, &RelayStatus::type),
    rec::req(g_jPowerIndex, &RelayStatus::powerIndex),
    rec::req(g_jStatus, &RelayStatus::status))

DORVAN_JSON_RECORD(RelayPowerStatusData,
    rec::req(g_jRelayStatus, &RelayPowerStatusData::relayStatus))

DORVAN_JSON_RECORD(RelayPowerStatusInfo,
    rec::req(g_jSn, &RelayPowerStatusInfo::sn),
    rec::req(g_jTaskInfo, &RelayPowerStatusInfo::taskInfo))

DORVAN_JSON_RECORD(RelayPowerStatusTaskArray,
    rec::req(g_jType, &RelayPowerStatusTaskArray::type),
    rec::req<rec::I64>(g_jOrderId, &RelayPowerStatusTaskArray::orderId),
    rec::req(g_jAction, &RelayPowerStatusTaskArray::action),
    rec::req(g_jData, &RelayPowerStatusTaskArray::data))

DORVAN_JSON_RECORD(RelayPowerStatusRequest,
    rec::req(g_jSource, &RelayPowerStatusRequest::source),
    rec::req(g_jTaskArray, &RelayPowerStatusRequest::taskArray))

DORVAN_JSON_RECORD(RelayPowerStatusResponseData,
    rec::opt(g_jSource, &RelayPowerStatusResponseData::source),
    rec::opt(g_jRelayStatus, &RelayPowerStatusResponseData::relayStatus))

DORVAN_JSON_RECORD(RelayPowerStatusResponseTaskArray,
    rec::req(g_jType, &RelayPowerStatusResponseTaskArray::type),
    rec::req<rec::I64>(g_jOrderId, &RelayPowerStatusResponseTaskArray::orderId),
    rec::req(g_jAction, &RelayPowerStatusResponseTaskArray::action),
    rec::req(g_jStatus, &RelayPowerStatusResponseTaskArray::status),
    rec::req(g_jErrorCode, &RelayPowerStatusResponseTaskArray::errorCode),
    rec::opt(g_jData, &RelayPowerStatusResponseTaskArray::data))

DORVAN_JSON_RECORD(RelayPowerStatusResponse,
    rec::req(g_jTaskArray, &RelayPowerStatusResponse::taskArray))

}  // namespace ns
