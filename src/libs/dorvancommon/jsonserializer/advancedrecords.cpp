/*
 * Binds the command 22 option records and the terminal-file envelope to their JSON keys. Each
 * DORVAN_JSON_RECORD line pairs a key constant with a member: rec::opt marks a key that is read
 * only when present, and rec::req marks one that must be there. Nested records such as RebootInfo
 * and ModeInfo have their own lists and are reached through AdvancedOption's members, so a key
 * added to a sub-record changes only that sub-record's list. SetTerminalStatus and
 * SetCustomResolutionRequest require every key, including those inside "info".
 */
#include "jsonserializer/advancedrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// Entries marked .never() are read but never written; here these are AdvancedOption's rebootInfo
// and channelId. An incoming reboot body or channel id is therefore not echoed back, and channelId
// stays -1 unless the input carried it.
DORVAN_JSON_RECORD(RebootInfo,
    rec::opt(g_jType, &RebootInfo::type),
    rec::opt(g_jSource, &RebootInfo::source),
    rec::opt(g_jExecutionType, &RebootInfo::executionType),
    rec::opt(g_jReason, &RebootInfo::reason),
    rec::opt(g_jConditions, &RebootInfo::conditions))

DORVAN_JSON_RECORD(SetInfo,
    rec::opt(g_jReason, &SetInfo::reason))

DORVAN_JSON_RECORD(ModeInfo,
    rec::opt(g_jValue, &ModeInfo::value))

DORVAN_JSON_RECORD(RequestInfo,
    rec::opt(g_jDisplayMode, &RequestInfo::displayMode))

DORVAN_JSON_RECORD(ResolutionInfo,
    rec::opt(g_jDisplayMode, &ResolutionInfo::displayMode),
    rec::opt(g_jResolutionValue, &ResolutionInfo::resolutionValue))

DORVAN_JSON_RECORD(AdvancedOption,
    rec::opt(g_jSn, &AdvancedOption::sn),
    rec::opt(g_jEnable, &AdvancedOption::enable),
    rec::opt(g_jRebootInfo, &AdvancedOption::rebootInfo).never(),
    rec::opt(g_jSetInfo, &AdvancedOption::setInfo),
    rec::opt(g_jModeInfo, &AdvancedOption::modeInfo),
    rec::opt(g_jRequestInfo, &AdvancedOption::requestInfo),
    rec::opt(g_jResolutionInfo, &AdvancedOption::resolutionInfo),
    rec::opt(g_jAliasName, &AdvancedOption::aliasName),
    rec::opt(g_jSuffix, &AdvancedOption::suffix),
    rec::opt(g_jPassword, &AdvancedOption::password),
    rec::opt(g_jChannelId, &AdvancedOption::channelId).never())

DORVAN_JSON_RECORD(SyncPlayInfo,
    rec::opt(g_jType, &SyncPlayInfo::type),
    rec::opt(g_jSource, &SyncPlayInfo::source),
    rec::opt(g_jEnable, &SyncPlayInfo::enable))

DORVAN_JSON_RECORD(SetTerminalStatusValue,
    rec::req(g_jValue, &SetTerminalStatusValue::value))

DORVAN_JSON_RECORD(SetTerminalStatus,
    rec::req(g_jSn, &SetTerminalStatus::sn),
    rec::req(g_jInfo, &SetTerminalStatus::info))

DORVAN_JSON_RECORD(ResolutionData,
    rec::req(g_jDisplayMode, &ResolutionData::displayMode),
    rec::req(g_jWidth, &ResolutionData::width),
    rec::req(g_jHeight, &ResolutionData::height))

DORVAN_JSON_RECORD(SetCustomResolutionRequest,
    rec::req(g_jSn, &SetCustomResolutionRequest::sn),
    rec::req(g_jInfo, &SetCustomResolutionRequest::info))

DORVAN_JSON_TASK_ENVELOPE(FileManagerData)

DORVAN_JSON_RECORD(OTGUSBInfo,
    rec::opt(g_jValue, &OTGUSBInfo::value))

DORVAN_JSON_RECORD(VersionInfo,
    rec::opt(g_jPackageName, &VersionInfo::packageName))

}  // namespace ns
