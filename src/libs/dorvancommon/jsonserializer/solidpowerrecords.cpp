#include "jsonserializer/solidpowerrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// ---- manual switching ----


DORVAN_JSON_TASK_ENVELOPE(SetManualSolidPowerRequestData)



// ---- timed policy ----


DORVAN_JSON_TASK_ENVELOPE(TimingSolidPowerRequestData)



DORVAN_JSON_RECORD(TimingSolidPowerResponseTaskArrayData,
    rec::req(g_jEnable, &TimingSolidPowerResponseTaskArrayData::enable),
    rec::req(g_jRelayPolicyTask, &TimingSolidPowerResponseTaskArrayData::relayPolicyTask),
    rec::req(g_jSource, &TimingSolidPowerResponseTaskArrayData::source),
    rec::req(g_jOrderId, &TimingSolidPowerResponseTaskArrayData::orderId))

DORVAN_JSON_TASK_REPLY_ITEM(TimingSolidPowerResponseTaskArray, rec::I64)

DORVAN_JSON_TASK_REPLY(TimingSolidPowerResponseInfo, rec::req)

// ---- output states ----

DORVAN_JSON_RECORD(SetSolidPowerStatusRelayStatusInfo,
    rec::req(g_jType, &SetSolidPowerStatusRelayStatusInfo::type),
    rec::req(g_jPowerIndex, &SetSolidPowerStatusRelayStatusInfo::powerIndex))

DORVAN_JSON_RECORD(SetSolidPowerStatusRelayStatus,
    rec::req(g_jRelayStatus, &SetSolidPowerStatusRelayStatus::relayStatus))

DORVAN_JSON_TASK_ENVELOPE(SetSolidPowerRequestData)

DORVAN_JSON_TASK_ITEM(SetSolidPowerStatusTaskArray)

DORVAN_JSON_TASK_REQUEST(SetSolidPowerRequestDataInfo)


DORVAN_JSON_RECORD(GetSolidPowerStatusTAData,
    rec::opt(g_jRelayStatus, &GetSolidPowerStatusTAData::relayStatus),
    rec::opt(g_jSource, &GetSolidPowerStatusTAData::source),
    rec::opt<rec::I64>(g_jOrderId, &GetSolidPowerStatusTAData::orderId))

DORVAN_JSON_TASK_REPLY_ITEM(GetSolidPowerStatusTaskArray, rec::I64)

DORVAN_JSON_TASK_REPLY(GetSolidPowerStatusResponseInfo, rec::req)

// ---- presence ----

DORVAN_JSON_RECORD(IsExistSolidPowerTaskArrayData,
    rec::req(g_jIsExist, &IsExistSolidPowerTaskArrayData::isExist),
    rec::req<rec::I64>(g_jOrderId, &IsExistSolidPowerTaskArrayData::orderId))

DORVAN_JSON_TASK_REPLY_ITEM(IsExistSolidPowerTaskArray, rec::I64)

DORVAN_JSON_TASK_REPLY(IsExistSolidPowerResponseInfo, rec::req)

DORVAN_JSON_RECORD(ResponseTaskArrayFor0x99,
    rec::req(g_jType, &ResponseTaskArrayFor0x99::type),
    rec::req<rec::I64>(g_jOrderId, &ResponseTaskArrayFor0x99::orderId),
    rec::req(g_jAction, &ResponseTaskArrayFor0x99::action),
    rec::req(g_jErrorCode, &ResponseTaskArrayFor0x99::errorCode),
    rec::req(g_jStatus, &ResponseTaskArrayFor0x99::status))

}  // namespace ns
