// Task-array screen power records.
#include <gtest/gtest.h>

#include "jsonserializer/screenpowertaskrecords.h"
#include "jsontesting.h"

namespace {

using jsontest::expectRoundTrip;
using jsontest::freshError;
using jsontest::readOk;
using jsontest::write;

// Request tasks in these samples carry orderId -1, and reply tasks add status and errorCode next
// to action 5.
TEST(ScreenPowerTaskRecords, CanonicalSamples) {
    expectRoundTrip<ns::SwitchingScreen>(R"({"sn":"S","taskInfo":{"state":"OPEN"}})");
    expectRoundTrip<ns::SwitchingScreenRequest>(
        R"({"source":{"platform":1,"type":1},"taskArray":[{"action":4,"data":{"state":"OPEN"},"orderId":-1,"type":"SCREEN_POWER_MANUAL"}]})");
    expectRoundTrip<ns::SwitchScreenStatus>(
        R"({"sn":"S","taskInfo":{"conditions":[{"action":"OPEN","cron":["c"],"enable":true}],"enable":true}})");
    expectRoundTrip<ns::SwitchScreenStatusRequest>(
        R"({"source":{"platform":1,"type":1},"taskArray":[{"action":4,"data":{"conditions":[],"enable":false},"orderId":-1,"type":"SCREEN_POWER_POLICY"}]})");
    expectRoundTrip<ns::GetSwitchScreenResponseStatus>(
        R"({"currentTime":"t","taskArray":[{"action":5,"data":{"state":"CLOSE"},"errorCode":0,"orderId":2,"status":1,"type":"SCREEN_POWER_MANUAL"}]})");
    expectRoundTrip<ns::GetTimingSwitchScreenResponseCommand>(
        R"({"currentTime":"t","taskArray":[{"action":5,"data":{"conditions":[{"action":"a","cron":[],"enable":false}],"enable":true,)"
        R"("source":{"platform":1,"type":1}},"errorCode":7,"orderId":-1,"status":0,"type":"SCREEN_POWER_POLICY"}]})");
}

TEST(ScreenPowerTaskRecords, ReplyForms) {
    // A missing currentTime reads as "", while taskArray is required (see FailingInputs).
    const auto empty = readOk<ns::GetSwitchScreenResponseStatus>(R"({"taskArray":[]})");
    EXPECT_EQ(empty.currentTime, "");
    EXPECT_TRUE(empty.taskArray.empty());
    // Integers keep their low bits; booleans read as 0 or 1.
    const auto r = readOk<ns::GetSwitchScreenResponseStatus>(
        R"({"taskArray":[{"type":"T","orderId":true,"action":4294967301,"status":1.9,"errorCode":65535,"data":{"state":"s"}}]})");
    EXPECT_EQ(r.taskArray.at(0).orderId, 1);
    EXPECT_EQ(r.taskArray.at(0).action, 5);
    EXPECT_EQ(r.taskArray.at(0).status, 1);
    EXPECT_EQ(r.taskArray.at(0).errorCode, -1);
    // A default task still writes its nested data object with an empty state.
    EXPECT_EQ(write(ns::TaskArrayData{}), R"({"action":0,"data":{"state":""},"orderId":0,"type":""})");
}

TEST(ScreenPowerTaskRecords, FailingInputs) {
    // taskArray and the nested state are required. enable must be a real boolean in both the reply
    // data and the envelope. orderId rejects a string.
    const std::pair<std::string, const char*> bad[] = {
        {freshError<ns::GetSwitchScreenResponseStatus>(R"({"currentTime":"t"})"),
         "[json.exception.out_of_range.403] key 'taskArray' not found"},
        {freshError<ns::GetSwitchScreenResponseStatus>(
             R"({"taskArray":[{"type":"T","orderId":1,"action":5,"status":0,"errorCode":0,"data":{}}]})"),
         "[json.exception.out_of_range.403] key 'state' not found"},
        {freshError<ns::GetTimingSwitchScreenResponseCommand>(
             R"({"taskArray":[{"type":"T","orderId":1,"action":5,"status":0,"errorCode":0,"data":{"source":{},"enable":1,"conditions":[]}}]})"),
         "[json.exception.type_error.302] type must be boolean, but is number"},
        {freshError<ns::SwitchScreenStatus>(R"({"sn":"S","taskInfo":{"enable":0,"conditions":[]}})"),
         "[json.exception.type_error.302] type must be boolean, but is number"},
        {freshError<ns::SwitchingScreen>(R"({"sn":"S","taskInfo":{}})"), "[json.exception.out_of_range.403] key 'state' not found"},
        {freshError<ns::GetSwitchScreenResponseStatus>(
             R"({"taskArray":[{"type":"T","orderId":"1","action":5,"status":0,"errorCode":0,"data":{"state":""}}]})"),
         "[json.exception.type_error.302] type must be number, but is string"},
    };
    for (const auto& c : bad) EXPECT_EQ(c.first, c.second);
}

}  // namespace
