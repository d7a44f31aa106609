// Task-array brightness records: requests, replies and host answers.
#include <gtest/gtest.h>

#include "jsonserializer/brightnesstaskrecords.h"
#include "jsontesting.h"

namespace {

using jsontest::expectRoundTrip;
using jsontest::freshError;
using jsontest::readOk;
using jsontest::write;

// Every sample lists its keys in alphabetical order, the same order the written texts elsewhere in
// this file show, so a sample reads back unchanged only if reading keeps every value and writing
// adds nothing.
TEST(BrightnessTaskRecords, CanonicalSamples) {
    expectRoundTrip<ns::setScreenBrightness>(R"({"data":{"ratio":0.5},"sn":"S"})");
    // The request wraps one task in taskArray with action 4 and orderId -1, while the reply sample
    // below carries action 5 with status and errorCode, and its data repeats the orderId.
    expectRoundTrip<ns::LightRequestDataFor0x99>(
        R"({"source":{"platform":1,"type":1},"taskArray":[{"action":4,"data":{"ratio":0.5},"orderId":-1,"type":"MANUAL_BRIGHTNESS"}]})");
    expectRoundTrip<ns::ScreenBrightnessResponseData>(
        R"({"currentTime":"t","taskArray":[{"action":5,"data":{"orderId":3,"ratio":80},"errorCode":0,"orderId":3,"status":1,"type":"MANUAL_BRIGHTNESS"}]})");
    expectRoundTrip<ns::SetBrightnessAdjustDataInfo>(
        R"({"sn":"S","taskInfo":{"conditions":[],"enable":true,"segmentConfig":{"args":[]},"timeStamp":"t"}})");
    // In the request form, condition args are strings such as "a". The reported form in the next
    // sample takes numbers, and FailingInputs shows that a string arg there fails.
    expectRoundTrip<ns::SetBrightnessAdjustRequest>(
        R"({"source":{"platform":1,"type":1},"taskArray":[{"action":4,"data":{"conditions":[{"args":["a"],"cron":[],"enable":true,)"
        R"("endTime":"","startTime":"","type":1}],"enable":false,"segmentConfig":{"args":[],"segments":[{"environmentBrightness":1,)"
        R"("screenBrightness":2.0}]},"timeStamp":""},"orderId":-1,"type":"POLICY_BRIGHTNESS"}]})");
    // The reported policy carries opticalFailureInfo twice, once per condition and once in
    // segmentConfig, and it also carries a source inside data.
    expectRoundTrip<ns::PolicyBrightnessResponseData>(
        R"({"currentTime":"t","taskArray":[{"action":5,"data":{"conditions":[{"args":[1],"cron":["c"],"enable":true,"endTime":"",)"
        R"("opticalFailureInfo":{"enable":true,"screenBrightness":-0.5},"segments":[{"environmentBrightness":1,"screenBrightness":2.5}],)"
        R"("startTime":"","type":2}],"enable":true,"segmentConfig":{"args":[],"opticalFailureInfo":{"enable":false,"screenBrightness":7},)"
        R"("segments":[{"environmentBrightness":1,"screenBrightness":2}]},"source":{"platform":1,"type":1},"timeStamp":"x"},)"
        R"("errorCode":-1,"orderId":1,"status":0,"type":"POLICY_BRIGHTNESS"}]})");
    expectRoundTrip<ns::CompanyInfo>(R"({"company":"c","email":"e","phone":"p"})");
}

// The ratio in a reply keeps the JSON type it arrived with: the number 80 stays a number and "80"
// stays a string. A missing ratio is written as null, and a missing orderId is written as 0.
TEST(BrightnessTaskRecords, RatioAnswerKeepsTheTerminalValue) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"ratio":80})", R"({"orderId":0,"ratio":80})"},
        {R"({"ratio":"80"})", R"({"orderId":0,"ratio":"80"})"},
        {R"({"ratio":0.1,"orderId":5})", R"({"orderId":5,"ratio":0.1})"},
        {"{}", R"({"orderId":0,"ratio":null})"},
    };
    // Each input is read and written again. Streaming c.first names the failing input in the test
    // output.
    for (const auto& c : cases) EXPECT_EQ(write(readOk<ns::RatioResponse0x99>(c.first)), c.second) << c.first;
    // Ratio0x99 holds a float. Writing 0.1f widens it to double, so it comes out as
    // 0.10000000149011612, unlike the reply form above, which writes 0.1 back as given.
    EXPECT_EQ(write(ns::Ratio0x99{0.1f}), R"({"ratio":0.10000000149011612})");
}

// DataResponse0x99 requires only source. An empty source object reads platform as 1 and type as 0.
TEST(BrightnessTaskRecords, ReportedPolicyOmissions) {
    // Only a source: no conditions, empty time stamp, no segment table.
    const auto d = readOk<ns::DataResponse0x99>(R"({"source":{}})");
    EXPECT_EQ(write(d), R"({"conditions":[],"enable":false,"source":{"platform":1,"type":0},"timeStamp":""})");
    // A segmentConfig with args and opticalFailureInfo is read but does not appear in the written
    // text. A condition that gives only type and enable is written with empty args and cron and
    // empty start and end times.
    const auto withArgs = readOk<ns::DataResponse0x99>(
        R"({"source":{},"segmentConfig":{"args":[1],"opticalFailureInfo":{"enable":true,"screenBrightness":3}},)"
        R"("conditions":[{"type":1,"enable":true}]})");
    EXPECT_EQ(write(withArgs),
              R"({"conditions":[{"args":[],"cron":[],"enable":true,"endTime":"","startTime":"","type":1}],)"
              R"("enable":false,"source":{"platform":1,"type":0},"timeStamp":""})");
    // The task-array policy always writes its segment table.
    EXPECT_EQ(write(ns::BrightnessAdjustDataDetail{}),
              R"({"conditions":[],"enable":false,"segmentConfig":{"args":[]},"timeStamp":""})");
}

// orderId 4294967301 is 2^32 + 5, so it only survives in a 64-bit member. errorCode is an int16_t:
// 65537 wraps to 1 (65537 - 65536), and 2.9 truncates to 2.
TEST(BrightnessTaskRecords, NumberForms) {
    // The text stops right after "errorCode":, so each case appends its number and then closes the
    // task with an empty data object and the brackets.
    const std::string item = R"({"taskArray":[{"type":"T","orderId":4294967301,"action":5,"status":0,"errorCode":)";
    struct Case { const char* errorCode; int16_t expected; };
    const Case cases[] = {{"3", 3}, {"-1", -1}, {"65537", 1}, {"2.9", 2}};
    for (const auto& c : cases) {
        const auto r = readOk<ns::ScreenBrightnessResponseData>(item + c.errorCode + R"(,"data":{}}]})");
        // ASSERT ends this iteration before taskArray[0] is indexed if the read produced no task.
        ASSERT_EQ(r.taskArray.size(), 1u);
        EXPECT_EQ(r.taskArray[0].errorCode, c.expected) << c.errorCode;
        EXPECT_EQ(r.taskArray[0].orderId, 4294967301LL);
    }
}

// Each freshError call returns the exception text from one read, and the text is compared word for
// word. A numeric type fails because the task type is read as a string such as
// "MANUAL_BRIGHTNESS".
TEST(BrightnessTaskRecords, FailingInputs) {
    const std::pair<std::string, const char*> bad[] = {
        {freshError<ns::SetBrightnessAdjustTaskArray>(
             R"({"type":4,"orderId":-1,"action":4,"data":{"enable":true,"conditions":[],"segmentConfig":{"args":[]},"timeStamp":""}})"),
         "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::ScreenBrightnessResponseData>(R"({"currentTime":"t"})"),
         "[json.exception.out_of_range.403] key 'taskArray' not found"},
        {freshError<ns::BrightnessAdjustDataDetail>(R"({"enable":true,"conditions":[],"timeStamp":""})"),
         "[json.exception.out_of_range.403] key 'segmentConfig' not found"},
        {freshError<ns::DataResponse0x99>(R"({"enable":true})"), "[json.exception.out_of_range.403] key 'source' not found"},
        {freshError<ns::DataResponse0x99>(R"({"source":{},"conditions":[{"type":1,"enable":true,"args":["x"]}]})"),
         "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::setScreenBrightness>(R"({"sn":"S","data":{}})"), "[json.exception.out_of_range.403] key 'ratio' not found"},
        {freshError<ns::RatioResponse0x99>(R"({"orderId":"1"})"), "[json.exception.type_error.302] type must be number, but is string"},
    };
    for (const auto& c : bad) EXPECT_EQ(c.first, c.second);
    // A present but empty taskArray meets the required key whose absence fails in the second case
    // above.
    EXPECT_TRUE(readOk<ns::PolicyBrightnessResponseData>(R"({"taskArray":[]})").taskArray.empty());
}

}  // namespace
