/*
 * Binds the network-check records to JSON. The set request is built up from
 * SetNetWorkTaskArrayData through the task envelope, item and request macros. The query reply is
 * built the same way through the reply-item and reply macros around GetNetworkCheckTaskArrayData.
 * The ping response reads both of its keys only when present.
 */
#include "jsonserializer/networkcheckrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// Every key of a configuration entry is required.
DORVAN_JSON_RECORD(GetNetworkCheckConfigs,
    rec::req(g_jAddress, &GetNetworkCheckConfigs::address),
    rec::req(g_jEnable, &GetNetworkCheckConfigs::enable),
    rec::req(g_jType, &GetNetworkCheckConfigs::type))

DORVAN_JSON_RECORD(SetNetWorkTaskArrayData,
    rec::req(g_jEnable, &SetNetWorkTaskArrayData::enable),
    rec::req(g_jNetworkConfigs, &SetNetWorkTaskArrayData::networkConfigs))

DORVAN_JSON_TASK_ENVELOPE(SetNetWorkData)
DORVAN_JSON_TASK_ITEM(SetNetWorkTaskArray)
DORVAN_JSON_TASK_REQUEST(SetNetWorkInfo)

DORVAN_JSON_RECORD(GetNetworkCheckTaskArrayData,
    rec::req(g_jNetworkConfigs, &GetNetworkCheckTaskArrayData::networkConfigs),
    rec::req(g_jEnable, &GetNetworkCheckTaskArrayData::enable),
    rec::req<rec::I64>(g_jOrderId, &GetNetworkCheckTaskArrayData::orderId))

DORVAN_JSON_TASK_REPLY_ITEM(GetNetworkCheckTaskArray, rec::I64)

DORVAN_JSON_TASK_REPLY(GetNetworkCheckInfo, rec::req)

DORVAN_JSON_RECORD(GetNetworkPingResponse,
    rec::opt(g_jState, &GetNetworkPingResponse::state),
    rec::opt(g_jUrl, &GetNetworkPingResponse::url))

}  // namespace ns
