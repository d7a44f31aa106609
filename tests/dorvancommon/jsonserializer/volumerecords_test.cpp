// Timed classic volume and the task-array volume records.
#include <gtest/gtest.h>

#include "jsonserializer/volumerecords.h"
#include "jsontesting.h"

namespace {

using jsontest::expectRoundTrip;
using jsontest::freshError;
using jsontest::readOk;
using jsontest::write;

// value is the float nearest 0.1, and cron is an array of strings, unlike the single cron string
// in video conditions.
const char* const kVolumeCondition =
    R"({"cron":["0 0 8 * * ?"],"enable":true,"endTime":"2025-12-31","startTime":"2025-01-01","value":0.10000000149011612})";

TEST(VolumeRecords, CanonicalSamples) {
    const std::string cond = kVolumeCondition;
    expectRoundTrip<ns::TimingVolumeConditions>(cond);
    expectRoundTrip<ns::TimingVolumeInfo>(
        R"({"conditions":[)" + cond + R"(],"enable":true,"source":{"platform":1,"type":1},"type":"VOLUME"})");
    expectRoundTrip<ns::TimingVolume>(
        R"({"data":{"conditions":[],"enable":false,"source":{"platform":1,"type":0},"type":"t"},"sn":"SN1"})");
    expectRoundTrip<ns::Ratio>(R"({"ratio":30.0})");
    expectRoundTrip<ns::SetVolumeRequest>(R"({"data":{"ratio":100.0},"sn":"SN1"})");
    // Task braces here use action 4 with data, and the reply below uses action 5.
    expectRoundTrip<ns::VolumeRequestDataFor0x99>(
        R"({"source":{"platform":1,"type":1},"taskArray":[{"action":4,"data":{"ratio":50.0},"orderId":-1,"type":"MANUAL_VOLUME"}]})");
    expectRoundTrip<ns::VolumeResponseData>(
        R"({"currentTime":"t","taskArray":[{"action":5,"data":{"orderId":7,"ratio":20.0},"errorCode":0,"orderId":7,"status":1,"type":"MANUAL_VOLUME"}]})");
    expectRoundTrip<ns::SetTimingVolumeRequestData>(R"({"data":{"conditions":[)" + cond + R"(],"enable":true},"sn":"S"})");
    expectRoundTrip<ns::SetTimingVolumeDataFor0x99>(
        R"({"source":{"platform":1,"type":1},"taskArray":[{"action":4,"data":{"conditions":[],"enable":true},"orderId":-1,"type":"POLICY_VOLUME"}]})");
    // The inner orderId 4294967296 (2^32) survives the round trip. That member is therefore wider
    // than 32 bits, unlike the task orderIds elsewhere.
    expectRoundTrip<ns::TimingVolumeResponseData>(
        R"({"currentTime":"t","taskArray":[{"action":5,"data":{"conditions":[)" + cond +
        R"(],"enable":true,"orderId":4294967296,"source":{"platform":2,"type":1}},"errorCode":3,"orderId":1,"status":0,"type":"POLICY_VOLUME"}]})");
    // Get requests carry tasks with no data key.
    expectRoundTrip<ns::GetVolumeRequestDataFor0x99>(
        R"({"data":{"source":{"platform":1,"type":0},"taskArray":[{"action":5,"orderId":-1,"type":"MANUAL_VOLUME"}]},"sn":"S"})");
    expectRoundTrip<ns::SetVolumeRequestDataFor0x99>(
        R"({"data":{"source":{"platform":1,"type":0},"taskArray":[{"action":4,"data":{"ratio":1.0},"orderId":-1,"type":"MANUAL_VOLUME"}]},"sn":"S"})");
}

TEST(VolumeRecords, FreshRecordsAndNumberForms) {
    // A fresh policy reply body writes empty conditions, false, 0 and the default source.
    EXPECT_EQ(write(ns::TimingVolumeResponseTAData{}),
              R"({"conditions":[],"enable":false,"orderId":0,"source":{"platform":1,"type":0}})");
    EXPECT_EQ(write(ns::RatioResponse{}), R"({"orderId":0,"ratio":0.0})");
    // Numbers for the float members are read as the nearest float.
    const std::pair<const char*, const char*> ratios[] = {
        {R"({"ratio":0.1})", R"({"ratio":0.10000000149011612})"},
        {R"({"ratio":30})", R"({"ratio":30.0})"},
        {R"({"ratio":100})", R"({"ratio":100.0})"},
        {R"({"ratio":true})", R"({"ratio":1.0})"},
    };
    // 0.1 read into a float is written as 0.10000000149011612. Whole numbers gain .0, and true
    // reads as 1.0.
    for (const auto& c : ratios) EXPECT_EQ(write(readOk<ns::Ratio>(c.first)), c.second) << c.first;
    // A nested source without "platform" reads as platform 1.
    const auto info = readOk<ns::TimingVolume>(
        R"({"sn":"S","data":{"type":"x","source":{"type":1},"enable":true,"conditions":[]}})");
    // With platform absent, the nested source falls back to 1 while type is still read.
    EXPECT_EQ(info.data.source.platform, 1);
    EXPECT_EQ(info.data.source.type, 1);
}

TEST(VolumeRecords, ReplyCurrentTime) {
    // VolumeResponseData tolerates a missing currentTime and leaves it empty, while
    // TimingVolumeResponseData requires it.
    const auto manual = readOk<ns::VolumeResponseData>(R"({"taskArray":[]})");
    EXPECT_EQ(manual.currentTime, "");
    EXPECT_TRUE(manual.taskArray.empty());
    EXPECT_EQ(freshError<ns::TimingVolumeResponseData>(R"({"taskArray":[]})"),
              "[json.exception.out_of_range.403] key 'currentTime' not found");
}

TEST(VolumeRecords, FailingInputs) {
    const std::string cond = kVolumeCondition;
    // Expected text comes first and the actual text second, so both are fixed when the table is
    // built.
    struct Case { std::string error; std::string got; };
    // ratio must be a number and data an object. enable must be boolean and cron an array. A task
    // needs data, and data needs its own orderId. The envelope needs sn even though source {} is
    // accepted.
    const Case cases[] = {
        {"[json.exception.type_error.302] type must be number, but is string",
         freshError<ns::SetVolumeRequest>(R"({"sn":"S","data":{"ratio":"50"}})")},
        {"[json.exception.out_of_range.403] key 'ratio' not found",
         freshError<ns::SetVolumeRequest>(R"({"sn":"S","data":{}})")},
        {"[json.exception.type_error.304] cannot use at() with number",
         freshError<ns::SetVolumeRequest>(R"({"sn":"S","data":5})")},
        {"[json.exception.type_error.302] type must be boolean, but is number",
         freshError<ns::TimingVolumeConditions>(R"({"cron":[],"value":1,"enable":1,"startTime":"","endTime":""})")},
        {"[json.exception.type_error.302] type must be array, but is number",
         freshError<ns::TimingVolumeConditions>(R"({"cron":5,"value":1,"enable":true,"startTime":"","endTime":""})")},
        {"[json.exception.type_error.302] type must be array, but is object",
         freshError<ns::SetTimingVolumeTaskArrayData>(R"({"enable":true,"conditions":{}})")},
        {"[json.exception.out_of_range.403] key 'data' not found",
         freshError<ns::VolumeResponseData>(
             R"({"taskArray":[{"action":5,"errorCode":0,"orderId":1,"status":0,"type":"MANUAL_VOLUME"}]})")},
        {"[json.exception.out_of_range.403] key 'orderId' not found",
         freshError<ns::VolumeResponseData>(
             R"({"taskArray":[{"action":5,"errorCode":0,"orderId":1,"status":0,"type":"T","data":{"ratio":1}}]})")},
        {"[json.exception.out_of_range.403] key 'taskArray' not found", freshError<ns::VolumeResponseData>("{}")},
        {"[json.exception.out_of_range.403] key 'sn' not found",
         freshError<ns::TimingVolume>(R"({"data":{"type":"t","source":{},"enable":true,"conditions":[]}})")},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.error);
    // Out-of-range values are the module's business: the record carries 100.5.
    const auto policy = readOk<ns::SetTimingVolumeRequestData>(
        R"({"sn":"S","data":{"enable":true,"conditions":[{"cron":[],"value":100.5,"enable":true,"startTime":"","endTime":""}]}})");
    // The reader does not clamp values, so 100.5 passes through unchanged.
    EXPECT_FLOAT_EQ(policy.data.conditions.at(0).value, 100.5f);
}

}  // namespace
