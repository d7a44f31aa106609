/*
 * Defines the relay switching and infrared conversions. Both relay families list every key with
 * rec::opt, so missing keys leave fields untouched. Both infrared records list every key with
 * rec::req. InfraredInfo comes from the task envelope macro over InfraredData, not a field list.
 */
#include "jsonserializer/relayswitchrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// A switch entry without "powerIndex" or "status" keeps whatever value the field already held.
DORVAN_JSON_RECORD(RelayPowerSwitchData,
    rec::opt(g_jPowerIndex, &RelayPowerSwitchData::powerIndex),
    rec::opt(g_jStatus, &RelayPowerSwitchData::status))

DORVAN_JSON_RECORD(RelayPowerSwitchInfo,
    rec::opt(g_jSource, &RelayPowerSwitchInfo::source),
    rec::opt(g_jData, &RelayPowerSwitchInfo::data))

DORVAN_JSON_RECORD(RelayPowerSwitchRequest,
    rec::opt(g_jSn, &RelayPowerSwitchRequest::sn),
    rec::opt(g_jInfo, &RelayPowerSwitchRequest::info))

DORVAN_JSON_RECORD(RelayPowerPolicySwitchData,
    rec::opt(g_jCron, &RelayPowerPolicySwitchData::cron),
    rec::opt(g_jPowerIndex, &RelayPowerPolicySwitchData::powerIndex),
    rec::opt(g_jStatus, &RelayPowerPolicySwitchData::status),
    rec::opt(g_jStartTime, &RelayPowerPolicySwitchData::startTime),
    rec::opt(g_jEndTime, &RelayPowerPolicySwitchData::endTime),
    rec::opt(g_jType, &RelayPowerPolicySwitchData::type),
    rec::opt(g_jEnable, &RelayPowerPolicySwitchData::enable))

DORVAN_JSON_RECORD(RelayPowerPolicySwitchInfo,
    rec::opt(g_jSource, &RelayPowerPolicySwitchInfo::source),
    rec::opt(g_jData, &RelayPowerPolicySwitchInfo::data))

DORVAN_JSON_RECORD(RelayPowerPolicySwitchRequest,
    rec::opt(g_jSn, &RelayPowerPolicySwitchRequest::sn),
    rec::opt(g_jInfo, &RelayPowerPolicySwitchRequest::info))

DORVAN_JSON_RECORD(InfraredBehavior,
    rec::req(g_jType, &InfraredBehavior::type),
    rec::req(g_jAction, &InfraredBehavior::action))

DORVAN_JSON_RECORD(InfraredData,
    rec::req(g_jEnable, &InfraredData::enable),
    rec::req(g_jTrigger, &InfraredData::trigger),
    rec::req(g_jCondition, &InfraredData::condition),
    rec::req(g_jBehaviors, &InfraredData::behaviors))

DORVAN_JSON_TASK_ENVELOPE(InfraredInfo)

}  // namespace ns
