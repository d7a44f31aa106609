#include "jsonserializer/relaypowerrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// ---- manual switching ----

DORVAN_JSON_RECORD(RelayStatus,
    rec::req(g_jType, &RelayStatus::type),
    rec::req(g_jPowerIndex, &RelayStatus::powerIndex),
    rec::req(g_jStatus, &RelayStatus::status))

DORVAN_JSON_TASK_INFO_ENVELOPE(RelayPowerManualInfo)

DORVAN_JSON_TASK_ITEM(RelayPowerManualTaskArray)

DORVAN_JSON_TASK_REQUEST(RelayPowerManualRequest)

// ---- timed policy ----

DORVAN_JSON_RECORD(RelayPowerPolicyData,
    rec::req(g_jCron, &RelayPowerPolicyData::cron),
    rec::req(g_jPowerIndex, &RelayPowerPolicyData::powerIndex),
    rec::req(g_jType, &RelayPowerPolicyData::type),
    rec::req(g_jStatus, &RelayPowerPolicyData::status),
    rec::req(g_jStartTime, &RelayPowerPolicyData::startTime),
    rec::req(g_jEndTime, &RelayPowerPolicyData::endTime),
    rec::req(g_jEnable, &RelayPowerPolicyData::enable))

DORVAN_JSON_TASK_INFO_ENVELOPE(RelayPowerPolicyInfo)

DORVAN_JSON_TASK_ITEM(RelayPowerPolicyTaskArray)

DORVAN_JSON_TASK_REQUEST(RelayPowerPolicyRequest)

DORVAN_JSON_RECORD(RelayPowerPolicyResponseData,
    rec::req(g_jSource, &RelayPowerPolicyResponseData::source),
    rec::req(g_jRelayPolicyTask, &RelayPowerPolicyResponseData::relayPolicyTask))

DORVAN_JSON_TASK_REPLY_ITEM_STATUS_FIRST(RelayPowerPolicyResponseTaskArray, rec::opt)

DORVAN_JSON_TASK_ITEMS_REPLY(RelayPowerPolicyResponse)

// ---- relay states ----


DORVAN_JSON_RECORD(RelayPowerStatusData,
    rec::req(g_jRelayStatus, &RelayPowerStatusData::relayStatus))

DORVAN_JSON_TASK_INFO_ENVELOPE(RelayPowerStatusInfo)

DORVAN_JSON_TASK_ITEM(RelayPowerStatusTaskArray)

DORVAN_JSON_TASK_REQUEST(RelayPowerStatusRequest)

DORVAN_JSON_RECORD(RelayPowerStatusResponseData,
    rec::opt(g_jSource, &RelayPowerStatusResponseData::source),
    rec::opt(g_jRelayStatus, &RelayPowerStatusResponseData::relayStatus))

DORVAN_JSON_TASK_REPLY_ITEM_STATUS_FIRST(RelayPowerStatusResponseTaskArray, rec::opt)

DORVAN_JSON_TASK_ITEMS_REPLY(RelayPowerStatusResponse)

}  // namespace ns
