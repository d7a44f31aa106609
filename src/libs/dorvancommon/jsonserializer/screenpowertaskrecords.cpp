#include "jsonserializer/screenpowertaskrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

DORVAN_JSON_RECORD(SwitchingScreenInfo,
    rec::req(g_jState, &SwitchingScreenInfo::state))

DORVAN_JSON_RECORD(SwitchingScreen,
    rec::req(g_jSn, &SwitchingScreen::sn),
    rec::req(g_jTaskInfo, &SwitchingScreen::taskInfo))

DORVAN_JSON_RECORD(TaskArrayData,
    rec::req(g_jType, &TaskArrayData::type),
    rec::req<rec::I64>(g_jOrderId, &TaskArrayData::orderId),
    rec::req(g_jAction, &TaskArrayData::action),
    rec::req(g_jData, &TaskArrayData::data))

DORVAN_JSON_RECORD(SwitchingScreenRequest,
    rec::req(g_jSource, &SwitchingScreenRequest::source),
    rec::req(g_jTaskArray, &SwitchingScreenRequest::taskArray))

DORVAN_JSON_RECORD(ConditionsData,
    rec::req(g_jCron, &ConditionsData::cron),
    rec::req(g_jAction, &ConditionsData::action),
    rec::req(g_jEnable, &ConditionsData::enable))

DORVAN_JSON_RECORD(SwitchScreenStatusInfo,
    rec::req(g_jEnable, &SwitchScreenStatusInfo::enable),
    rec::req(g_jConditions, &SwitchScreenStatusInfo::conditions))

DORVAN_JSON_RECORD(SwitchScreenStatus,
    rec::req(g_jSn, &SwitchScreenStatus::sn),
    rec::req(g_jTaskInfo, &SwitchScreenStatus::taskInfo))

DORVAN_JSON_RECORD(SwitchScreenStatusTaskArray,
    rec::req(g_jType, &SwitchScreenStatusTaskArray::type),
    rec::req<rec::I64>(g_jOrderId, &SwitchScreenStatusTaskArray::orderId),
    rec::req(g_jAction, &SwitchScreenStatusTaskArray::action),
    rec::req(g_jData, &SwitchScreenStatusTaskArray::data))

DORVAN_JSON_RECORD(SwitchScreenStatusRequest,
    rec::req(g_jSource, &SwitchScreenStatusRequest::source),
    rec::req(g_jTaskArray, &SwitchScreenStatusRequest::taskArray))

DORVAN_JSON_RECORD(GetSwitchScreenStatusData,
    rec::req(g_jState, &GetSwitchScreenStatusData::state))

DORVAN_JSON_RECORD(GetSwitchScreenResponseStatusTaskArray,
    rec::req(g_jType, &GetSwitchScreenResponseStatusTaskArray::type),
    rec::req<rec::I64>(g_jOrderId, &GetSwitchScreenResponseStatusTaskArray::orderId),
    rec::req(g_jAction, &GetSwitchScreenResponseStatusTaskArray::action),
    rec::req(g_jStatus, &GetSwitchScreenResponseStatusTaskArray::status),
    rec::req(g_jErrorCode, &GetSwitchScreenResponseStatusTaskArray::errorCode),
    rec::req(g_jData, &GetSwitchScreenResponseStatusTaskArray::data))

DORVAN_JSON_RECORD(GetSwitchScreenResponseStatus,
    rec::opt(g_jCurrentTime, &GetSwitchScreenResponseStatus::currentTime),
    rec::req(g_jTaskArray, &GetSwitchScreenResponseStatus::taskArray))

DORVAN_JSON_RECORD(GetTimingSwitchScreenResponseCommandConditions,
    rec::req(g_jCron, &GetTimingSwitchScreenResponseCommandConditions::cron),
    rec::req(g_jAction, &GetTimingSwitchScreenResponseCommandConditions::action),
    rec::req(g_jEnable, &GetTimingSwitchScreenResponseCommandConditions::enable))

DORVAN_JSON_RECORD(GetTimingSwitchScreenResponseCommandData,
    rec::req(g_jSource, &GetTimingSwitchScreenResponseCommandData::source),
    rec::req(g_jEnable, &GetTimingSwitchScreenResponseCommandData::enable),
    rec::req(g_jConditions, &GetTimingSwitchScreenResponseCommandData::conditions))

DORVAN_JSON_RECORD(GetTimingSwitchScreenResponseCommandTaskArray,
    rec::req(g_jType, &GetTimingSwitchScreenResponseCommandTaskArray::type),
    rec::req<rec::I64>(g_jOrderId, &GetTimingSwitchScreenResponseCommandTaskArray::orderId),
    rec::req(g_jAction, &GetTimingSwitchScreenResponseCommandTaskArray::action),
    rec::req(g_jStatus, &GetTimingSwitchScreenResponseCommandTaskArray::status),
    rec::req(g_jErrorCode, &GetTimingSwitchScreenResponseCommandTaskArray::errorCode),
    rec::req(g_jData, &GetTimingSwitchScreenResponseCommandTaskArray::data))

DORVAN_JSON_RECORD(GetTimingSwitchScreenResponseCommand,
    rec::opt(g_jCurrentTime, &GetTimingSwitchScreenResponseCommand::currentTime),
    rec::req(g_jTaskArray, &GetTimingSwitchScreenResponseCommand::taskArray))

}  // namespace ns
