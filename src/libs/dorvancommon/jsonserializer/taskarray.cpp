#include "jsonserializer/taskarray.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

bool taskCarriesOrderId(const std::string& type) {
    return type != "SUPPORT_SENSOR_INFO";
}

static bool taskItemHasOrderId(const TaskArrayFor0x99& r) {
    return taskCarriesOrderId(r.type);
}

DORVAN_JSON_RECORD(TaskArrayFor0x99,
    rec::req(g_jType, &TaskArrayFor0x99::type),
    rec::req<rec::I64>(g_jOrderId, &TaskArrayFor0x99::orderId).when(taskItemHasOrderId),
    rec::req(g_jAction, &TaskArrayFor0x99::action))

DORVAN_JSON_RECORD(GetFuncDataFor0x99,
    rec::req(g_jSource, &GetFuncDataFor0x99::source),
    rec::req(g_jTaskArray, &GetFuncDataFor0x99::taskArray))

DORVAN_JSON_RECORD(GetResponseTaskArray,
    rec::req(g_jAction, &GetResponseTaskArray::action),
    rec::req(g_jErrorCode, &GetResponseTaskArray::errorCode),
    rec::opt<rec::I64>(g_jOrderId, &GetResponseTaskArray::orderId),
    rec::opt(g_jStatus, &GetResponseTaskArray::status),
    rec::req(g_jType, &GetResponseTaskArray::type))

DORVAN_JSON_RECORD(GetResponseData,
    rec::opt(g_jCurrentTime, &GetResponseData::currentTime),
    rec::req(g_jTaskArray, &GetResponseData::taskArray))

DORVAN_JSON_RECORD(Type,
    rec::req(g_jType, &Type::type))

}  // namespace ns
