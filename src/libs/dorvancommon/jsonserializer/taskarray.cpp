/*
 * Key tables for the generic task-array request and reply, plus the rule deciding which request
 * items carry orderId.
 */
#include "jsonserializer/taskarray.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// Exact, case-sensitive match: only that text gives false; any other, even empty, gives true.
bool taskCarriesOrderId(const std::string& type) {
    return type != "SUPPORT_SENSOR_INFO";
}

static bool taskItemHasOrderId(const TaskArrayFor0x99& r) {
    return taskCarriesOrderId(r.type);
}

// orderId is handled only when the predicate on the whole item holds, e.g. type
// SUPPORT_SENSOR_INFO skips it.
DORVAN_JSON_RECORD(TaskArrayFor0x99,
    rec::req(g_jType, &TaskArrayFor0x99::type),
    rec::req<rec::I64>(g_jOrderId, &TaskArrayFor0x99::orderId).when(taskItemHasOrderId),
    rec::req(g_jAction, &TaskArrayFor0x99::action))

DORVAN_JSON_TASK_REQUEST(GetFuncDataFor0x99)

DORVAN_JSON_RECORD(GetResponseTaskArray,
    rec::req(g_jAction, &GetResponseTaskArray::action),
    rec::req(g_jErrorCode, &GetResponseTaskArray::errorCode),
    rec::opt<rec::I64>(g_jOrderId, &GetResponseTaskArray::orderId),
    rec::opt(g_jStatus, &GetResponseTaskArray::status),
    rec::req(g_jType, &GetResponseTaskArray::type))

DORVAN_JSON_TASK_REPLY(GetResponseData, rec::opt)

DORVAN_JSON_RECORD(Type,
    rec::req(g_jType, &Type::type))

}  // namespace ns
