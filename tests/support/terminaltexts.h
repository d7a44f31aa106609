// Texts of terminal requests and replies as the module and export tests
// compare and script them.
#pragma once

#include <string>

#include "dorvancorecommon/dorvancorecommon.h"
#include "jsonserializer/jsonmodel.h"

namespace dorvan_test {

// A task-array reply (command 153) with one task:
// {"currentTime":"t","taskArray":[{"type","orderId":-1,"action":5,"status":0,"errorCode","data"}]};
// without currentTime when withTime is false.
inline std::string taskReply(const std::string& type, int errorCode, const std::string& data, bool withTime = true) {
    return std::string("{") + (withTime ? R"("currentTime":"t",)" : "") + R"("taskArray":[{"type":")" + type +
           R"(","orderId":-1,"action":5,"status":0,"errorCode":)" + std::to_string(errorCode) + R"(,"data":)" + data +
           "}]}";
}

// The kit's request source as request bodies carry it.
inline std::string kitSource() {
    std::string text;
    ns::to_string(DorvanCoreCommon::m_source, text);
    return text;
}

}  // namespace dorvan_test
