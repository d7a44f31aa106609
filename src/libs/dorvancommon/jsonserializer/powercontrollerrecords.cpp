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

DORVAN_JSON_RECORD(PowerControllerManualInfo,
    rec::req(g_jSn, &PowerControllerManualInfo::sn),
    rec::req(g_jTaskInfo, &PowerControllerManualInfo::taskInfo))

DORVAN_JSON_RECORD(PowerControllerManualTaskArray,
    rec::req(g_jType, &PowerControllerManualTaskArray::type),
    rec::req<rec::I64>(g_jOrderId, &PowerControllerManualTaskArray::orderId),
    rec::req(g_jAction, &PowerControllerManualTaskArray::action),
    rec::req(g_jData, &PowerControllerManualTaskArray::data))

DORVAN_JSON_RECORD(PowerControllerManualRequest,
    rec::req(g_jSource, &PowerControllerManualRequest::source),
    rec::req(g_jTaskArray, &PowerControllerManualRequest::taskArray))

// ---- timed policy ----

DORVAN_JSON_RECORD(PowerControllerPolicyData,
    rec::req(g_jConditions, &PowerControllerPolicyData::conditions),
    rec::req(g_jEnable, &PowerControllerPolicyData::enable),
    rec::req(g_jPortIndex, &PowerControllerPolicyData::portIndex),
    rec::req(g_jConnectIndex, &PowerControllerPolicyData::connectIndex))

DORVAN_JSON_RECORD(PowerControllerPolicyInfo,
    rec::req(g_jSn, &PowerControllerPolicyInfo::sn),
    rec::req(g_jTaskInfo, &PowerControllerPolicyInfo::taskInfo))

DORVAN_JSON_RECORD(PowerControllerPolicyTaskArray,
    rec::req(g_jType, &PowerControllerPolicyTaskArray::type),
    rec::req<rec::I64>(g_jOrderId, &PowerControllerPolicyTaskArray::orderId),
    rec::req(g_jAction, &PowerControllerPolicyTaskArray::action),
    rec::req(g_jData, &PowerControllerPolicyTaskArray::data))

DORVAN_JSON_RECORD(PowerControllerPolicyRequest,
    rec::req(g_jSource, &PowerControllerPolicyRequest::source),
    rec::req(g_jTaskArray, &PowerControllerPolicyRequest::taskArray))

DORVAN_JSON_RECORD(PowerPolicyResponseDataInfo,
    rec::req(g_jConditions, &PowerPolicyResponseDataInfo::conditions),
    rec::req(g_jConnectIndex, &PowerPolicyResponseDataInfo::connectIndex),
    rec::req(g_jEnable, &PowerPolicyResponseDataInfo::enable),
    rec::req(g_jPortIndex, &PowerPolicyResponseDataInfo::portIndex))

DORVAN_JSON_RECORD(PowerPolicyResponseData,
    rec::req(g_jSource, &PowerPolicyResponseData::source),
    rec::req(g_jData, &PowerPolicyResponseData::data),
    rec::opt<rec::I64>(g_jOrderId, &PowerPolicyResponseData::orderId))

DORVAN_JSON_RECORD(PowerPolicyResponseTaskArray,
    rec::req(g_jType, &PowerPolicyResponseTaskArray::type),
    rec::req<rec::I64>(g_jOrderId, &PowerPolicyResponseTaskArray::orderId),
    rec::req(g_jAction, &PowerPolicyResponseTaskArray::action),
    rec::req(g_jStatus, &PowerPolicyResponseTaskArray::status),
    rec::req(g_jErrorCode, &PowerPolicyResponseTaskArray::errorCode),
    rec::req(g_jData, &PowerPolicyResponseTaskArray::data))

DORVAN_JSON_RECORD(PowerPolicyResponse,
    rec::req(g_jTaskArray, &PowerPolicyResponse::taskArray))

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

DORVAN_JSON_RECORD(PowerStatusResponse,
    rec::req(g_jTaskArray, &PowerStatusResponse::taskArray))

// ---- power mode ----

DORVAN_JSON_RECORD(PowerModeData,
    rec::req(g_jMode, &PowerModeData::mode))

DORVAN_JSON_RECORD(PowerModeInfo,
    rec::req(g_jSn, &PowerModeInfo::sn),
    rec::req(g_jTaskInfo, &PowerModeInfo::taskInfo))

DORVAN_JSON_RECORD(PowerModeTaskArray,
    rec::req(g_jType, &PowerModeTaskArray::type),
    rec::req(g_jAction, &PowerModeTaskArray::action),
    rec::opt<rec::I64>(g_jOrderId, &PowerModeTaskArray::orderId),
    rec::opt(g_jErrorCode, &PowerModeTaskArray::errorCode),
    rec::req(g_jData, &PowerModeTaskArray::data))

DORVAN_JSON_RECORD(PowerModeRequest,
    rec::req(g_jSource, &PowerModeRequest::source),
    rec::req(g_jTaskArray, &PowerModeRequest::taskArray))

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

DORVAN_JSON_RECORD(PowerModeResponse,
    rec::req(g_jTaskArray, &PowerModeResponse::taskArray))

}  // namespace ns
