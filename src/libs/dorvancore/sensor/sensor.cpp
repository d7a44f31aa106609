/*
 * Reads and writes which sensors a terminal supports, as "SUPPORT_SENSOR_INFO" tasks. The query
 * builds its own task-array request through SettingRequest::sendWith and swaps the caller's
 * callback for one that runs answerQueryReply, so the terminal's task array is unwrapped before
 * the caller sees it. The setting passes only the "taskInfo" member to SettingRequest::setTask
 * with the shared RequestDataHelper, which builds and answers that request itself.
 */
#include "sensor/sensor.h"

#include <exception>
#include <utility>

#include "dorvancoreassist/requestdatahelper.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/sensorrecords.h"
#include "modulecommon/settingrequest.h"
#include "modulecommon/terminalcodes.h"
#include "spdlogger.h"

namespace {

const std::string kSensorTaskType = "SUPPORT_SENSOR_INFO";
constexpr TerminalCommand kSensorQuery{kCmdTaskArray, 0, kMethodTaskArray};

}  // namespace

// The helper is created once per module and shared, so setSupportSensorInfo uses the same
// requester and data manager as the base class.
Sensor::Sensor(IDorvanRequester& requester, IDataManager& dataManager)
    : IModule(requester, dataManager), m_helper(std::make_shared<RequestDataHelper>(requester, dataManager)) {}

void Sensor::answerQueryReply(uint16_t code, const char* text, const CompletionCallback& callback) {
    // A null text is read as an empty reply, so a zero code with no text fails to parse and
    // answers ERR_JSON.
    const std::string reply = text ? text : "";
    uint16_t outCode = 0;
    std::string outText;
    try {
        if (code != 0) {
            // The requester's refusals and the transport's codes, as they came.
            outCode = code;
            outText = reply;
        } else {
            ns::SensorResponse parsed;
            // A parse failure throws and ends in the catch blocks below as ERR_JSON.
            ns::from_string(reply, parsed);
            if (parsed.taskArray.empty()) {
                outCode = ERR_CALLBACK_DATA;
                outText = descriptionWithError(ERR_CALLBACK_DATA);
            } else if (parsed.taskArray.front().errorCode != 0) {
                // Only the first task is read, and its error code is mapped through
                // RequestDataHelper while the reply text stays empty.
                outCode = RequestDataHelper::terminalCode(parsed.taskArray.front().errorCode);
            } else {
                // The answer is the first task's "data" written again on its own, without the
                // surrounding task array.
                ns::to_string(parsed.taskArray.front().data, outText);
            }
        }
    } catch (const std::exception& e) {
        DLOG_ERROR("sensor reply unreadable: {}", e.what());
        outCode = ERR_JSON;
        outText = e.what();
    } catch (...) {
        outCode = ERR_JSON;
        outText = descriptionWithError(ERR_JSON);
    }
    // Kept apart from the parsing try, so an exception thrown by the caller's callback is logged
    // instead of leaving on the transport's thread, and the callback is never called a second
    // time.
    try {
        callback(outCode, outText.c_str());
    } catch (...) {
        DLOG_ERROR("sensor reply callback failed");
    }
}

void Sensor::getSupportSensorInfo(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendWith<ns::SensorDataInfo>(
        m_requester, json, kSensorQuery, std::move(callback),
        [](const ns::SensorDataInfo& info, std::string& body, CompletionCallback& reply) {
            ns::SensorRequest request;
            request.source = DorvanCoreCommon::m_source;
            ns::SensorTaskArray task;
            task.type = kSensorTaskType;
            task.action = kActionGet;
            task.data = info.taskInfo;
            request.taskArray.push_back(std::move(task));
            ns::to_string(request, body);
            // The init-capture copies the caller's callback before "reply" is overwritten, so the
            // wrapper forwards to the original and not to itself.
            reply = [cb = reply](uint16_t code, const char* text) { answerQueryReply(code, text, cb); };
            return true;
        });
}

void Sensor::setSupportSensorInfo(const std::string& json, CompletionCallback callback) {
    SettingRequest::setTask<ns::SetSensorDataInfo, ns::SetSensorRequest>(
        m_helper, json, kSensorTaskType, std::move(callback),
        [](const ns::SetSensorDataInfo& info) { return info.taskInfo; });
}
