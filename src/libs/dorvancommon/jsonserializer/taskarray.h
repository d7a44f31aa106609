// Task-array envelope of terminal command 153: the generic read request and
// the generic reply view. Per-type requests and replies reuse this vocabulary.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/source.h"
#include "jsonserializer/tasksetrecords.h"

namespace ns {

// One task of a request. "orderId" is not written for "SUPPORT_SENSOR_INFO".
struct TaskArrayFor0x99 {
    std::string type;
    int64_t orderId = -1;
    int32_t action = 0;
};

// Body of every task-array read; all keys required.
using GetFuncDataFor0x99 = TaskArrayRequest<TaskArrayFor0x99>;

// One reply item; "orderId" and "status" stay -1 when absent.
struct GetResponseTaskArray {
    int32_t action = 0;
    int32_t errorCode = 0;
    int64_t orderId = -1;
    int32_t status = -1;
    std::string type;
};

// Reply of every task-array request; "taskArray" required, may be empty.
using GetResponseData = TaskArrayReply<GetResponseTaskArray>;

// {"type"} only; the terminal-log upload writes "palmolog".
struct Type {
    std::string type;
};

// True for the one task type that is sent without "orderId".
bool taskCarriesOrderId(const std::string& type);

void to_json(nlohmann::json& j, const TaskArrayFor0x99& r);
void from_json(const nlohmann::json& j, TaskArrayFor0x99& r);
void to_json(nlohmann::json& j, const GetFuncDataFor0x99& r);
void from_json(const nlohmann::json& j, GetFuncDataFor0x99& r);
void to_json(nlohmann::json& j, const GetResponseTaskArray& r);
void from_json(const nlohmann::json& j, GetResponseTaskArray& r);
void to_json(nlohmann::json& j, const GetResponseData& r);
void from_json(const nlohmann::json& j, GetResponseData& r);
void to_json(nlohmann::json& j, const Type& r);
void from_json(const nlohmann::json& j, Type& r);

}  // namespace ns
