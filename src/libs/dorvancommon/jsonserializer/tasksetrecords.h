// The shape most task-array settings share: the host envelope {"sn", "data"}
// (or {"sn", "taskInfo"}), the task item {"type", "orderId", "action",
// "data"}, the request {"source", "taskArray"}, the reply {"currentTime",
// "taskArray"} and the reply item {"type", "orderId", "action", "errorCode",
// "status", "data"}. Only the data record differs between settings, so each
// names its records as aliases of these templates. A data type may back one
// alias of each template only: the conversions are defined once per instance.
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
struct TaskInfoEnvelope {
    std::string sn;
    D taskInfo{};
};

// InitialOrderId: "orderId" before one is set; -1 marks a new task, and some
// settings' items start at 0.
template <class D, int64_t InitialOrderId = -1>
struct TaskSetItem {
    std::string type;
    int64_t orderId = InitialOrderId;
    int32_t action = 0;
    D data{};
};

// The body {"source", "taskArray"} of a task-array request.
template <class Item>
struct TaskArrayRequest {
    Source source;
    std::vector<Item> taskArray;
};

template <class D>
using TaskSetRequest = TaskArrayRequest<TaskSetItem<D>>;

// Some replies carry "errorCode" as a 16-bit value (low bits of the number).
template <class D, class ErrorCode = int32_t>
struct TaskReplyItem {
    std::string type;
    int64_t orderId = 0;
    int32_t action = 0;
    ErrorCode errorCode = 0;
    int32_t status = 0;
    D data{};
};

// A reply {"currentTime", "taskArray"}.
template <class Item>
struct TaskArrayReply {
    std::string currentTime;
    std::vector<Item> taskArray;
};

// A reply that holds only "taskArray".
template <class Item>
struct TaskItemsReply {
    std::vector<Item> taskArray;
};

}  // namespace ns

// Field tables of the shapes (every key required unless a rule is passed),
// for a record's .cpp.
#define DORVAN_JSON_TASK_ENVELOPE(Type)                                    \
    DORVAN_JSON_RECORD(Type,                                               \
        rec::req(g_jSn, &Type::sn),                                        \
        rec::req(g_jData, &Type::data))
#define DORVAN_JSON_TASK_INFO_ENVELOPE(Type)                               \
    DORVAN_JSON_RECORD(Type,                                               \
        rec::req(g_jSn, &Type::sn),                                        \
        rec::req(g_jTaskInfo, &Type::taskInfo))
// Define: DORVAN_JSON_RECORD (both directions) or DORVAN_JSON_WRITER (a
// request that is only ever sent).
#define DORVAN_JSON_TASK_ITEM_AS(Define, Type)                             \
    Define(Type,                                                           \
        rec::req(g_jType, &Type::type),                                    \
        rec::req<rec::I64>(g_jOrderId, &Type::orderId),                    \
        rec::req(g_jAction, &Type::action),                                \
        rec::req(g_jData, &Type::data))
#define DORVAN_JSON_TASK_REQUEST_AS(Define, Type)                          \
    Define(Type,                                                           \
        rec::req(g_jSource, &Type::source),                                \
        rec::req(g_jTaskArray, &Type::taskArray))
#define DORVAN_JSON_TASK_ITEM(Type) DORVAN_JSON_TASK_ITEM_AS(DORVAN_JSON_RECORD, Type)
#define DORVAN_JSON_TASK_REQUEST(Type) DORVAN_JSON_TASK_REQUEST_AS(DORVAN_JSON_RECORD, Type)
#define DORVAN_JSON_TASK_ITEMS_REPLY(Type)                                 \
    DORVAN_JSON_RECORD(Type,                                               \
        rec::req(g_jTaskArray, &Type::taskArray))
// CurrentTimeRule: rec::req or rec::opt; "taskArray" is required.
#define DORVAN_JSON_TASK_REPLY(Type, CurrentTimeRule)                      \
    DORVAN_JSON_RECORD(Type,                                               \
        CurrentTimeRule(g_jCurrentTime, &Type::currentTime),               \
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
// The same reply item read in the keys' name order ("data" last).
#define DORVAN_JSON_TASK_REPLY_ITEM_BY_NAME(Type, OrderIdConv)             \
    DORVAN_JSON_RECORD(Type,                                               \
        rec::req(g_jAction, &Type::action),                                \
        rec::req(g_jErrorCode, &Type::errorCode),                          \
        rec::req<OrderIdConv>(g_jOrderId, &Type::orderId),                 \
        rec::req(g_jStatus, &Type::status),                                \
        rec::req(g_jType, &Type::type),                                    \
        rec::req(g_jData, &Type::data))
// The same reply item read with "status" before "errorCode"; DataRule is
// rec::req or rec::opt.
#define DORVAN_JSON_TASK_REPLY_ITEM_STATUS_FIRST(Type, DataRule)           \
    DORVAN_JSON_RECORD(Type,                                               \
        rec::req(g_jType, &Type::type),                                    \
        rec::req<rec::I64>(g_jOrderId, &Type::orderId),                    \
        rec::req(g_jAction, &Type::action),                                \
        rec::req(g_jStatus, &Type::status),                                \
        rec::req(g_jErrorCode, &Type::errorCode),                          \
        DataRule(g_jData, &Type::data))
