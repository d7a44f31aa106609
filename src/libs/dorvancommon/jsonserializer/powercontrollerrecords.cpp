#include "jsonserializer/powercontrollerrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// ---- manual switching ----

DORVAN_JSON_RECORD(PowerControllerManualCondiotions,
    rec::req(g_jAction, &PowerControllerManualCondiotions::action),
    rec::req(g_jType, &PowerControllerManualCondiotions::type),
    rec::req(g_jPowerIndex, &PowerControllerManualCondiotions::powerIndex))

DORVAN_JSON_RECORD(PowerControllerManualData,
    rec::req(g_jConditions, &PowerControllerManualData::conditions),
    rec::req(g_jPortIndex, &PowerControllerManualData::portIndex),
    rec::req(g_jConnectIndex, &PowerControllerManualData::connectIndex))

DORVAN_JSON_TASK_INFO_ENVELOPE(PowerControllerManualInfo)

DORVAN_JSON_TASK_ITEM(PowerControllerManualTaskArray)

DORVAN_JSON_TASK_REQUEST(PowerControllerManualRequest)

// ---- timed policy ----

DORVAN_JSON_RECORD(PowerControllerPolicyData,
    rec::req(g_jConditions, &PowerControllerPolicyData::conditions),
    rec::req(g_jEnable, &PowerControllerPolicyData::enable),
    rec::req(g_jPortIndex, &PowerControllerPolicyData::portIndex),
    rec::req(g_jConnectIndex, &PowerControllerPolicyData::connectIndex))

DORVAN_JSON_TASK_INFO_ENVELOPE(PowerControllerPolicyInfo)

DORVAN_JSON_TASK_ITEM(PowerControllerPolicyTaskArray)

DORVAN_JSON_TASK_REQUEST(PowerControllerPolicyRequest)

DORVAN_JSON_RECORD(PowerPolicyResponseDataInfo,
    rec::req(g_jConditions, &PowerPolicyResponseDataInfo::conditions),
    rec::req(g_jConnectIndex, &PowerPolicyResponseDataInfo::connectIndex),
    rec::req(g_jEnable, &PowerPolicyResponseDataInfo::enable),
    rec::req(g_jPortIndex, &PowerPolicyResponseDataInfo::portIndex))

DORVAN_JSON_RECORD(PowerPolicyResponseData,
    rec::req(g_jSource, &PowerPolicyResponseData::source),
    rec::req(g_jData, &PowerPolicyResponseData::data),
    rec::opt<rec::I64>(g_jOrderId, &PowerPolicyResponseData::orderId))

DORVAN_JSON_TASK_REPLY_ITEM_STATUS_FIRST(PowerPolicyResponseTaskArray, rec::req)

DORVAN_JSON_TASK_ITEMS_REPLY(PowerPolicyResponse)

// ---- output states ----

DORVAN_JSON_RECORD(PowerStatusResponseUpdateStates,
    rec::req(g_jAction, &PowerStatusResponseUpdateStates::action),
    rec::req(g_jType, &PowerStatusResponseUpdateStates::type),
    rec::req(g_jPowerIndex, &PowerStatusResponseUpdateStates::powerIndex),
    rec::req(g_jState, &PowerStatusResponseUpdateStates::state))

DORVAN_JSON_RECORD(PowerStatusResponseCurrentInfo,
    rec::opt(g_jPortIndex, &PowerStatusResponseCurrentInfo::portIndex),
    rec::opt(g_jConnectIndex, &PowerStatusResponseCurrentInfo::connectIndex),
    rec::opt(g_jUpdatePowerIndexStates, &PowerStatusResponseCurrentInfo::updatePowerIndexStates))

DORVAN_JSON_RECORD(PowerStatusResponseData,
    rec::opt(g_jSource, &PowerStatusResponseData::source),
    rec::opt(g_jCurrent_status_info, &PowerStatusResponseData::current_status_info))

DORVAN_JSON_RECORD(PowerStatusResponseTaskArray,
    rec::req(g_jType, &PowerStatusResponseTaskArray::type),
    rec::opt<rec::I64>(g_jOrderId, &PowerStatusResponseTaskArray::orderId),
    rec::req(g_jAction, &PowerStatusResponseTaskArray::action),
    rec::req(g_jStatus, &PowerStatusResponseTaskArray::status),
    rec::req(g_jErrorCode, &PowerStatusResponseTaskArray::errorCode),
    rec::req(g_jData, &PowerStatusResponseTaskArray::data))

DORVAN_JSON_TASK_ITEMS_REPLY(PowerStatusResponse)

// ---- power mode ----

DORVAN_JSON_RECORD(PowerModeData,
    rec::req(g_jMode, &PowerModeData::mode))

DORVAN_JSON_TASK_INFO_ENVELOPE(PowerModeInfo)

DORVAN_JSON_RECORD(PowerModeTaskArray,
    rec::req(g_jType, &PowerModeTaskArray::type),
    rec::req(g_jAction, &PowerModeTaskArray::action),
    rec::opt<rec::I64>(g_jOrderId, &PowerModeTaskArray::orderId),
    rec::opt(g_jErrorCode, &PowerModeTaskArray::errorCode),
    rec::req(g_jData, &PowerModeTaskArray::data))

DORVAN_JSON_TASK_REQUEST(PowerModeRequest)

DORVAN_JSON_RECORD(PowerModeSource,
    rec::req(g_jType, &PowerModeSource::type),
    rec::req(g_jPlatform, &PowerModeSource::platform))

static bool modeSourcePresent(const PowerModeResponseData& r) { return r.source.type != -1; }

// "mode" is read before "source".
DORVAN_JSON_RECORD(PowerModeResponseData,
    rec::req(g_jMode, &PowerModeResponseData::mode),
    rec::opt(g_jSource, &PowerModeResponseData::source).when(modeSourcePresent))

DORVAN_JSON_RECORD(PowerModeResponseTaskArray,
    rec::req(g_jType, &PowerModeResponseTaskArray::type),
    rec::req(g_jAction, &PowerModeResponseTaskArray::action),
    rec::req(g_jStatus, &PowerModeResponseTaskArray::status),
    rec::req(g_jErrorCode, &PowerModeResponseTaskArray::errorCode),
    rec::req(g_jData, &PowerModeResponseTaskArray::data))

DORVAN_JSON_TASK_ITEMS_REPLY(PowerModeResponse)

}  // namespace ns
