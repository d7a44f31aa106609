/*
 * Binds the timed and manual multifunction-card power records to JSON in both directions. The
 * timed chain nests conditions inside commands, commands inside per-port policies, and those
 * inside the detail and its task-info envelope. It requires every key except a condition's
 * powerIndex, flag and status. The manual chain marks every key optional, so missing keys keep the
 * values already in the record.
 */
#include "jsonserializer/functionpowerrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// A condition read without status keeps -1 and writes it back. Power controller policies reuse
// this record, so a change to its keys changes both.
DORVAN_JSON_RECORD(PolicyCondition,
    rec::req(g_jCron, &PolicyCondition::cron),
    rec::req(g_jAction, &PolicyCondition::action),
    rec::req(g_jType, &PolicyCondition::type),
    rec::req(g_jStartTime, &PolicyCondition::startTime),
    rec::req(g_jEndTime, &PolicyCondition::endTime),
    rec::req(g_jEnable, &PolicyCondition::enable),
    rec::opt(g_jPowerIndex, &PolicyCondition::powerIndex),
    rec::opt(g_jFlag, &PolicyCondition::flag),
    rec::opt(g_jStatus, &PolicyCondition::status))

DORVAN_JSON_RECORD(FunctionCardCommand,
    rec::req(g_jConditions, &FunctionCardCommand::conditions))

DORVAN_JSON_RECORD(FunctionCardPolicy,
    rec::req(g_jEnable, &FunctionCardPolicy::enable),
    rec::req(g_jPortIndex, &FunctionCardPolicy::portIndex),
    rec::req(g_jConnectIndex, &FunctionCardPolicy::connectIndex),
    rec::req(g_jCommands, &FunctionCardPolicy::commands))

DORVAN_JSON_RECORD(FunctionPowerPolicyDetail,
    rec::req(g_jType, &FunctionPowerPolicyDetail::type),
    rec::req(g_jSource, &FunctionPowerPolicyDetail::source),
    rec::req(g_jData, &FunctionPowerPolicyDetail::data))

DORVAN_JSON_TASK_INFO_ENVELOPE(FunctionPowerPolicy)

DORVAN_JSON_RECORD(FunctionCardManual,
    rec::opt(g_jAction, &FunctionCardManual::action),
    rec::opt(g_jType, &FunctionCardManual::type),
    rec::opt(g_jPowerIndex, &FunctionCardManual::powerIndex))

DORVAN_JSON_RECORD(ManualPowerSwitchStatusData,
    rec::opt(g_jConditions, &ManualPowerSwitchStatusData::conditions),
    rec::opt(g_jPortIndex, &ManualPowerSwitchStatusData::portIndex),
    rec::opt(g_jConnectIndex, &ManualPowerSwitchStatusData::connectIndex))

DORVAN_JSON_RECORD(ManualPowerSwitchStatus,
    rec::opt(g_jType, &ManualPowerSwitchStatus::type),
    rec::opt(g_jSource, &ManualPowerSwitchStatus::source),
    rec::opt(g_jData, &ManualPowerSwitchStatus::data))

DORVAN_JSON_RECORD(ManualPowerSwitchStatusInfo,
    rec::opt(g_jSn, &ManualPowerSwitchStatusInfo::sn),
    rec::opt(g_jData, &ManualPowerSwitchStatusInfo::data))

}  // namespace ns
