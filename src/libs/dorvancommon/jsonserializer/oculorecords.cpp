/*
 * Binds each monitoring-cloud, screen-temperature and storage record to its JSON keys with one
 * DORVAN_JSON_RECORD per struct. The requests (the get and set config, the temperature query and
 * the storage query) use rec::req, so each of their keys is required when read. The terminal's
 * answers (ServerNodes, GetOculoConfigReturnInfo and the storage results) use rec::opt, so each
 * key is read only when present. Nested members such as requestInfo, serverNodes and storageInfos
 * go through their own converter pairs.
 */
#include "jsonserializer/oculorecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// The key constants come from jsonkeys.h, and the request-info key of each config record holds a
// nested object.
DORVAN_JSON_RECORD(GetOculoRequestInfo,
    rec::req(g_jLanguage, &GetOculoRequestInfo::language))

DORVAN_JSON_RECORD(GetOculoConfigInfo,
    rec::req(g_jSn, &GetOculoConfigInfo::sn),
    rec::req(g_jGetOculoRequestInfo, &GetOculoConfigInfo::requestInfo))

DORVAN_JSON_RECORD(SetOculoRequestInfo,
    rec::req(g_jState, &SetOculoRequestInfo::state),
    rec::req(g_jUrl, &SetOculoRequestInfo::url),
    rec::req(g_jUsername, &SetOculoRequestInfo::username))

DORVAN_JSON_RECORD(SetOculoConfigInfo,
    rec::req(g_jSn, &SetOculoConfigInfo::sn),
    rec::req(g_jSetOculoRequestInfo, &SetOculoConfigInfo::requestInfo))

DORVAN_JSON_RECORD(ServerNodes,
    rec::opt(g_jLabel, &ServerNodes::label),
    rec::opt(g_jNode, &ServerNodes::node))

DORVAN_JSON_RECORD(GetOculoConfigReturnInfo,
    rec::opt(g_jState, &GetOculoConfigReturnInfo::state),
    rec::opt(g_jServerNodes, &GetOculoConfigReturnInfo::serverNodes),
    rec::opt(g_jUrl, &GetOculoConfigReturnInfo::url),
    rec::opt(g_jUsername, &GetOculoConfigReturnInfo::username),
    rec::opt(g_jIsOnline, &GetOculoConfigReturnInfo::isOnline))

DORVAN_JSON_RECORD(GetScreenUnitTempInfo,
    rec::req(g_jSn, &GetScreenUnitTempInfo::sn))

DORVAN_JSON_RECORD(GetAvailableStorageDataInfo,
    rec::req(g_jSn, &GetAvailableStorageDataInfo::sn))

DORVAN_JSON_RECORD(GetAvailableStorageDataStorageInfos,
    rec::opt(g_jDiskAvailableSize, &GetAvailableStorageDataStorageInfos::diskAvailableSize))

DORVAN_JSON_RECORD(GetAvailableStorageData,
    rec::opt(g_jStorageInfos, &GetAvailableStorageData::storageInfos))

}  // namespace ns
