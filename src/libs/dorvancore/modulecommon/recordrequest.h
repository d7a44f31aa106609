// Record pieces the settings modules build requests from: a host parameter
// read into its record, a record's body text and the one-task request of the
// task-array command.
#pragma once

#include <string>
#include <utility>

#include "dorvancorecommon/dorvancorecommon.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/tasksetrecords.h"
#include "modulecommon/terminalcodes.h"

namespace modulecommon {

// The JSON library's error propagates (the request wrapper answers 16).
template <class T>
T parsedRecord(const std::string& text) {
    T record{};
    ns::from_string(text, record);
    return record;
}

template <class R>
std::string recordText(const R& record) {
    std::string body;
    ns::to_string(record, body);
    return body;
}

// One setting task: the kit's request source, "orderId" -1, action 4 (set).
template <class D>
ns::TaskSetRequest<D> taskSetRequest(const char* type, D data) {
    ns::TaskSetRequest<D> request;
    request.source = DorvanCoreCommon::m_source;
    request.taskArray.push_back({type, kNewOrderId, kActionSet, std::move(data)});
    return request;
}

}  // namespace modulecommon
