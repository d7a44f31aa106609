/*
 * Binds the classic screen power structs to JSON keys. There is a record for each payload, a
 * DORVAN_JSON_TASK_INFO_ENVELOPE for each envelope alias, and the policy's condition list. The two
 * reply structs use DORVAN_JSON_READER, which matches the header declaring only from_json for
 * them.
 */
#include "jsonserializer/screenpowerrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// type and source are rec::opt while state is rec::req. The mode and policy records repeat this
// split, so in these payloads only the payload's own keys are required.
DORVAN_JSON_RECORD(ScreenPowerInfo,
    rec::opt(g_jType, &ScreenPowerInfo::type),
    rec::opt(g_jSource, &ScreenPowerInfo::source),
    rec::req(g_jState, &ScreenPowerInfo::state))

DORVAN_JSON_TASK_INFO_ENVELOPE(ScreenPower)

DORVAN_JSON_RECORD(ScreenPowerModeInfo,
    rec::opt(g_jType, &ScreenPowerModeInfo::type),
    rec::opt(g_jSource, &ScreenPowerModeInfo::source),
    rec::req(g_jMode, &ScreenPowerModeInfo::mode))

DORVAN_JSON_TASK_INFO_ENVELOPE(ScreenPowerMode)

DORVAN_JSON_RECORD(ScreenConditions,
    rec::req(g_jCron, &ScreenConditions::cron),
    rec::req(g_jAction, &ScreenConditions::action),
    rec::req(g_jEnable, &ScreenConditions::enable))

DORVAN_JSON_RECORD(ScreenPowerPolicyInfo,
    rec::opt(g_jType, &ScreenPowerPolicyInfo::type),
    rec::opt(g_jSource, &ScreenPowerPolicyInfo::source),
    rec::req(g_jEnable, &ScreenPowerPolicyInfo::enable),
    rec::req(g_jConditions, &ScreenPowerPolicyInfo::conditions))

DORVAN_JSON_TASK_INFO_ENVELOPE(ScreenPowerPolicy)

DORVAN_JSON_READER(SetScreenPowerModeConditions,
    rec::opt(g_jAction, &SetScreenPowerModeConditions::action),
    rec::opt(g_jCron, &SetScreenPowerModeConditions::cron),
    rec::opt(g_jEnable, &SetScreenPowerModeConditions::enable),
    rec::opt<rec::I64>(g_jOrderId, &SetScreenPowerModeConditions::orderId))

DORVAN_JSON_READER(SetScreenPowerModeResponse,
    rec::opt(g_jConditions, &SetScreenPowerModeResponse::conditions),
    rec::opt(g_jEnable, &SetScreenPowerModeResponse::enable),
    rec::opt(g_jSource, &SetScreenPowerModeResponse::source),
    rec::opt<rec::I64>(g_jOrderId, &SetScreenPowerModeResponse::orderId))

}  // namespace ns
