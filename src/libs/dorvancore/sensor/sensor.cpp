#include "sensor/sensor.h"

#include <exception>
#include <utility>

#include "dorvancoreassist/requestdatahelper.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/sensorrecords.h"
#include "modulecommon/terminalcodes.h"
#include "modulecommon/terminalrequest.h"
#include "spdlogger.h"

namespace {

const std::string kSensorTaskType = "SUPPORT_SENSOR_INFO";

}  // namespace

Sensor::Sensor(IDorvanRequester& requester, IDataManager& dataManager)
    : IModule(requester, dataManager), m_helper(std::make_shared<RequestDataHelper>(requester, dataManager)) {}

void Sensor::answerQueryReply(uint16_t code, const char* text, const CompletionCallback& callback) {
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
            ns::from_string(reply, parsed);
            if (parsed.taskArray.empty()) {
                outCode = ERR_CALLBACK_DATA;
                outText = descriptionWithError(ERR_CALLBACK_DATA);
            } else if (parsed.taskArray.front().errorCode != 0) {
                outCode = RequestDataHelper::terminalCode(parsed.taskArray.front().errorCode);
            } else {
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
    try {
        callback(outCode, outText.c_str());
    } catch (...) {
        DLOG_ERROR("sensor reply callback failed");
    }
}

void Sensor::getSupportSensorInfo(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            ns::SensorDataInfo info;
            ns::from_string(text, info);
            ns::SensorRequest request;
            request.source = DorvanCoreCommon::m_source;
            ns::SensorTaskArray task;
            task.type = kSensorTaskType;
            task.action = kActionGet;
            task.data = info.taskInfo;
            request.taskArray.push_back(std::move(task));
            std::string body;
            ns::to_string(request, body);
            modulecommon::sendRequest(m_requester, kCmdTaskArray, 0, 0, std::move(body), info.sn,
                                      [cb](uint16_t code, const char* reply) { answerQueryReply(code, reply, cb); });
        },
        json, std::move(callback));
}

void Sensor::setSupportSensorInfo(const std::string& json, CompletionCallback callback) {
    std::shared_ptr<RequestDataHelper> helper = m_helper;
    DorvanCoreCommon::request(
        [helper](const std::string& text, CompletionCallback cb) {
            ns::SetSensorDataInfo info;
            ns::from_string(text, info);
            ns::SetSensorRequest request;
            request.source = DorvanCoreCommon::m_source;
            ns::SetSensorTaskArray task;
            task.type = kSensorTaskType;
            task.orderId = -1;
            task.action = kActionSet;
            task.data = info.taskInfo;
            request.taskArray.push_back(std::move(task));
            helper->setFor0x99(info.sn, request, std::move(cb));
        },
        json, std::move(callback));
}
