// The sensors a terminal supports ("SUPPORT_SENSOR_INFO" tasks of command 153):
// the query builds and reads its own request, the setting goes through the
// task-array helper.
#pragma once

#include <memory>
#include <string>

#include "completioncallback.h"
#include "dorvancorecommon/imodule.h"

class RequestDataHelper;

class Sensor : public IModule {
public:
    Sensor(IDorvanRequester& requester, IDataManager& dataManager);

    // {"sn", "taskInfo"?: {"isUpgradeSensorProgram", "sensorInfos": text}}.
    // Answers 0 and {"sensorInfos": [...]}, the first task's non-zero
    // "errorCode" with an empty text, 65379 without a task, 16 for a reply
    // that is no sensor reply; refusals of the requester pass through.
    void getSupportSensorInfo(const std::string& json, CompletionCallback callback);
    // {"sn", "taskInfo": {"sensorInfos": [...], "isUpgradeSensorProgram"?}}.
    void setSupportSensorInfo(const std::string& json, CompletionCallback callback);

    // The reply rules of the query, on the transport's thread: never throws,
    // answers exactly once.
    static void answerQueryReply(uint16_t code, const char* text, const CompletionCallback& callback);

private:
    std::shared_ptr<RequestDataHelper> m_helper;
};
