// Sensor query, reply and setting records.
#include <gtest/gtest.h>

#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/sensorrecords.h"
#include "jsontesting.h"

namespace {

using jsontest::expectRoundTrip;
using jsontest::freshError;
using jsontest::readOk;
using jsontest::write;

// This shared sensor sample is reused in several records. previewValue is a string even though it
// holds a number.
const char* const kSensor =
    R"({"baudRate":9600,"connected":true,"functionId":3,"previewUnit":2,"previewValue":"21.5",)"
    R"("sensorId":7,"vendor":1,"vendorAliasName":"Acme"})";

TEST(SensorRecords, CanonicalSamples) {
    const std::string sensor = kSensor;
    expectRoundTrip<ns::SensorData>(sensor);
    // Here sensorInfos is a plain string. In SensorDataDetail and SetSensorDataInfo the same key
    // holds a list of sensor objects.
    expectRoundTrip<ns::SensorRequestData>(R"({"isUpgradeSensorProgram":true,"sensorInfos":"[1,2]"})");
    expectRoundTrip<ns::SensorDataInfo>(
        R"({"sn":"SN1","taskInfo":{"isUpgradeSensorProgram":false,"sensorInfos":"x"}})");
    expectRoundTrip<ns::SensorResponseData>(R"({"sensorInfos":[)" + sensor + "]}");
    expectRoundTrip<ns::SensorResponse>(
        R"({"taskArray":[{"action":5,"data":{"sensorInfos":[)" + sensor +
        R"(]},"errorCode":0,"status":1,"type":"SUPPORT_SENSOR_INFO"}]})");
    expectRoundTrip<ns::SensorDataDetail>(R"({"isUpgradeSensorProgram":true,"sensorInfos":[)" + sensor + "]}");
    expectRoundTrip<ns::SetSensorDataInfo>(
        R"({"sn":"SN1","taskInfo":{"isUpgradeSensorProgram":false,"sensorInfos":[]}})");
    // The query task has action 5 and no orderId. The setting task below has action 4 and orderId
    // -1.
    expectRoundTrip<ns::SensorRequest>(
        R"({"source":{"platform":1,"type":0},"taskArray":[{"action":5,"data":)"
        R"({"isUpgradeSensorProgram":false,"sensorInfos":""},"type":"SUPPORT_SENSOR_INFO"}]})");
    expectRoundTrip<ns::SetSensorRequest>(
        R"({"source":{"platform":2,"type":1},"taskArray":[{"action":4,"data":)"
        R"({"isUpgradeSensorProgram":false,"sensorInfos":[]},"orderId":-1,"type":"SUPPORT_SENSOR_INFO"}]})");
}

TEST(SensorRecords, QueryAndSettingTasks) {
    // An envelope without "taskInfo" leaves the fresh data: false and "".
    const auto info = readOk<ns::SensorDataInfo>(R"({"sn":"SN1"})");
    ns::SensorRequest req;
    // The braces fill type, action and data. The missing taskInfo leaves data with
    // isUpgradeSensorProgram false and sensorInfos "".
    req.taskArray.push_back({"SUPPORT_SENSOR_INFO", 5, info.taskInfo});
    EXPECT_EQ(write(req), R"({"source":{"platform":1,"type":0},"taskArray":[{"action":5,"data":)"
                          R"({"isUpgradeSensorProgram":false,"sensorInfos":""},"type":"SUPPORT_SENSOR_INFO"}]})");

    // The setting task always carries "orderId"; a fresh detail never asks for an upgrade.
    const auto set = readOk<ns::SetSensorDataInfo>(R"({"sn":"SN1","taskInfo":{"sensorInfos":[{"sensorId":4}]}})");
    ns::SetSensorRequest setReq;
    // The setting task's braces fill type, orderId, action and data, so -1 is the orderId and 4
    // the action.
    setReq.taskArray.push_back({"SUPPORT_SENSOR_INFO", -1, 4, set.taskInfo});
    EXPECT_EQ(write(setReq),
              R"({"source":{"platform":1,"type":0},"taskArray":[{"action":4,"data":{"isUpgradeSensorProgram":false,)"
              R"("sensorInfos":[{"baudRate":0,"connected":false,"functionId":0,"previewUnit":0,"previewValue":"",)"
              R"("sensorId":4,"vendor":0,"vendorAliasName":""}]},"orderId":-1,"type":"SUPPORT_SENSOR_INFO"}]})");
}

TEST(SensorRecords, PartialReplies) {
    // Every reply key is read only when present; absent ones keep the defaults.
    EXPECT_EQ(write(readOk<ns::SensorResponse>("{}")), R"({"taskArray":[]})");
    // A top-level array reads as an empty reply rather than failing.
    EXPECT_EQ(write(readOk<ns::SensorResponse>("[1]")), R"({"taskArray":[]})");
    // An empty task object gets every field at its default, including a nested data holding an
    // empty sensor list.
    EXPECT_EQ(write(readOk<ns::SensorResponse>(R"({"taskArray":[{}]})")),
              R"({"taskArray":[{"action":0,"data":{"sensorInfos":[]},"errorCode":0,"status":0,"type":""}]})");
    EXPECT_EQ(write(readOk<ns::SensorResponseData>("{}")), R"({"sensorInfos":[]})");
    EXPECT_EQ(write(readOk<ns::SensorResponseData>(R"({"sensorInfos":[{"previewValue":"3"}]})")),
              R"({"sensorInfos":[{"baudRate":0,"connected":false,"functionId":0,"previewUnit":0,)"
              R"("previewValue":"3","sensorId":0,"vendor":0,"vendorAliasName":""}]})");
    // Numbers take floats and booleans, cut toward zero.
    const auto s = readOk<ns::SensorData>(R"({"vendor":true,"baudRate":9600.9,"previewUnit":-2.5})");
    EXPECT_EQ(s.vendor, 1);
    EXPECT_EQ(s.baudRate, 9600);
    EXPECT_EQ(s.previewUnit, -2);
    // A nested reply item is read fresh: a second read keeps nothing of the first.
    ns::SensorResponse r = readOk<ns::SensorResponse>(R"({"taskArray":[{"errorCode":3,"data":{"sensorInfos":[{}]}}]})");
    EXPECT_EQ(r.taskArray.at(0).errorCode, 3);
    // from_string is called directly and reads into r in place. The single task is rebuilt from
    // defaults, so errorCode returns to 0.
    ns::from_string(R"({"taskArray":[{"type":"T"}]})", r);
    EXPECT_EQ(r.taskArray.at(0).errorCode, 0);
    EXPECT_TRUE(r.taskArray.at(0).data.sensorInfos.empty());
}

TEST(SensorRecords, FailingInputs) {
    // Each case carries a pointer to a reader function, so one table covers several record types.
    // Each freshError<T> instantiation fits that pointer type.
    struct Case { std::string (*read)(const std::string&); const char* text; const char* error; };
    const Case cases[] = {
        {freshError<ns::SensorDataInfo>, "{}", "[json.exception.out_of_range.403] key 'sn' not found"},
        {freshError<ns::SensorDataInfo>, R"({"sn":"A","taskInfo":{"sensorInfos":""}})",
         "[json.exception.out_of_range.403] key 'isUpgradeSensorProgram' not found"},
        {freshError<ns::SensorDataInfo>, R"({"sn":"A","taskInfo":{"isUpgradeSensorProgram":false,"sensorInfos":[]}})",
         "[json.exception.type_error.302] type must be string, but is array"},
        {freshError<ns::SensorDataInfo>, R"({"sn":1})", "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::SetSensorDataInfo>, R"({"sn":"A"})", "[json.exception.out_of_range.403] key 'taskInfo' not found"},
        {freshError<ns::SetSensorDataInfo>, R"({"sn":"A","taskInfo":{}})",
         "[json.exception.out_of_range.403] key 'sensorInfos' not found"},
        {freshError<ns::SetSensorDataInfo>, R"({"sn":"A","taskInfo":{"sensorInfos":{}}})",
         "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::SetSensorDataInfo>, R"({"sn":"A","taskInfo":{"sensorInfos":[],"isUpgradeSensorProgram":1}})",
         "[json.exception.type_error.302] type must be boolean, but is number"},
        {freshError<ns::SensorResponse>, R"({"taskArray":{}})", "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::SensorResponseData>, R"({"sensorInfos":{}})",
         "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::SensorData>, R"({"connected":1})", "[json.exception.type_error.302] type must be boolean, but is number"},
        {freshError<ns::SensorData>, R"({"vendorAliasName":null})",
         "[json.exception.type_error.302] type must be string, but is null"},
        {freshError<ns::SensorResponse>, R"({"taskArray":[{"errorCode":"0"}]})",
         "[json.exception.type_error.302] type must be number, but is string"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

}  // namespace
