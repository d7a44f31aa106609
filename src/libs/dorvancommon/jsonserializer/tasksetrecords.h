// The shape most task-array settings share: the host envelope {"sn", "data"},
// the task item {"type", "orderId", "action", "data"}, the request
// {"source", "taskArray"} and the reply item {"type", "orderId", "action",
// "errorCode", "status", "data"}. Only the data record differs between
// settings, so each names its records as aliases of these templates.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "jsonserializer/source.h"

namespace ns {

template <class D>
struct TaskSetEnvelope {
    std::string sn;
    D data{};
};

template <class D>
struct TaskSetItem {
    std::string type;
    int64_t orderId = -1;
    int32_t action = 0;
    D data{};
};

template <class D>
struct TaskSetRequest {
    Source source;
    std::vector<TaskSetItem<D>> taskArray;
};

template <class D>
struct TaskReplyItem {
    std::string type;
    int64_t orderId = 0;
    int32_t action = 0;
    int32_t errorCode = 0;
    int32_t status = 0;
    D data{};
};

}  // namespace ns

// Field tables of the three shapes (every key required), for a record's .cpp.
#define DORVAN_JSON_TASK_ENVELOPE(Type)                                    \
    DORVAN_JSON_RECORD(Type,                                               \
        rec::req(g_jSn, &Type::sn),                                        \
        rec::req(g_jData, &Type::data))
#define DORVAN_JSON_TASK_ITEM(Type)                                        \
    DORVAN_JSON_RECORD(Type,                                               \
        rec::req(g_jType, &Type::type),                                    \
        rec::req<rec::I64>(g_jOrderId, &Type::orderId),                    \
        rec::req(g_jAction, &Type::action),                                \
        rec::req(g_jData, &Type::data))
#define DORVAN_JSON_TASK_REQUEST(Type)                                     \
    DORVAN_JSON_RECORD(Type,                                               \
        rec::req(g_jSource, &Type::source),                                \
        rec::req(g_jTaskArray, &Type::taskArray))
// OrderIdConv: how the reply reads "orderId" (rec::I64 or rec::I32AsI64).
#define DORVAN_JSON_TASK_REPLY_ITEM(Type, OrderIdConv)                     \
    DORVAN_JSON_RECORD(Type,                                               \
        rec::req(g_jType, &Type::type),                                    \
        rec::req<OrderIdConv>(g_jOrderId, &Type::orderId),                 \
        rec::req(g_jAction, &Type::action),                                \
        rec::req(g_jErrorCode, &Type::errorCode),                          \
        rec::req(g_jStatus, &Type::status),                                \
        rec::req(g_jData, &Type::data))
