// Task-array video source records.
#include <gtest/gtest.h>

#include "jsonserializer/videosourcetaskrecords.h"
#include "jsontesting.h"

namespace {

using jsontest::expectRoundTrip;
using jsontest::freshError;
using jsontest::readOk;
using jsontest::write;

// This is the reply body shared by several cases. Its own orderId is separate from the task's
// orderId.
const char* const kStatusData =
    R"({"enable":true,"isScale":false,"offsetX":1,"offsetY":-2,"orderId":3,"videoMode":4,"videoSource":2})";

TEST(VideoSourceTaskRecords, CanonicalSamples) {
    // The manual request body carries only videoSource.
    expectRoundTrip<ns::VideoSetRequset>(R"({"data":{"videoSource":2},"sn":"S"})");
    expectRoundTrip<ns::PolicyVideoSetRequset>(
        R"({"data":{"conditions":[{"cron":"0 0 8 * * ?","enable":true,"source":1}],"enable":true},"sn":"S"})");
    expectRoundTrip<ns::VideoStatusResponseInfo>(std::string(R"({"taskArray":[{"action":5,"data":)") + kStatusData +
                                                R"(,"errorCode":0,"orderId":3,"status":1,"type":"VIDEO_SOURCE_SWITCH_MANUAL"}]})");
    expectRoundTrip<ns::PolicyVideoStatusResponseInfo>(
        R"({"taskArray":[{"action":5,"data":{"conditions":[{"cron":"c","enable":false,"source":3}],"enable":true,"isScale":true,)"
        R"("offsetX":0,"offsetY":0,"orderId":-1,"videoMode":1,"videoSource":3},"errorCode":-1,"orderId":-1,"status":0,)"
        R"("type":"VIDEO_SOURCE_SWITCH_POLICY"}]})");
}

TEST(VideoSourceTaskRecords, WriterOnlyRequests) {
    ns::VideoSetRequestFor0x99 manual;
    manual.source.type = 1;
    // The task braces go type, orderId, action, data, as traced to "type", -1, 4 and videoSource 2
    // in the written text.
    manual.taskArray.push_back({"VIDEO_SOURCE_SWITCH_MANUAL", -1, 4, {2}});
    EXPECT_EQ(write(manual),
              R"({"source":{"platform":1,"type":1},"taskArray":[{"action":4,"data":{"videoSource":2},"orderId":-1,"type":"VIDEO_SOURCE_SWITCH_MANUAL"}]})");
    ns::PolicyVideoSetRequestFor0x99 policy;
    // Empty data braces write conditions as [] and enable as false. source keeps platform 1 and
    // type 0 when untouched.
    policy.taskArray.push_back({"VIDEO_SOURCE_SWITCH_POLICY", -1, 4, {}});
    EXPECT_EQ(write(policy),
              R"({"source":{"platform":1,"type":0},"taskArray":[{"action":4,"data":{"conditions":[],"enable":false},"orderId":-1,"type":"VIDEO_SOURCE_SWITCH_POLICY"}]})");
}

TEST(VideoSourceTaskRecords, ReplyOrderIdIsReadAs32Bits) {
    // currentTime is accepted in the reply but is not kept, as the round trip above has no such
    // key.
    const std::string head = R"({"currentTime":"ignored","taskArray":[{"action":5,"errorCode":0,"status":0,"type":"T","data":)";
    struct Case { const char* orderId; int64_t expected; };
    // 2^32 + 5 wraps to 5, 2^31 wraps to -2^31, 7.8 is cut to 7, and true reads as 1.
    const Case cases[] = {{"4294967301", 5}, {"-1", -1}, {"2147483648", -2147483648LL}, {"7.8", 7}, {"true", 1}};
    for (const auto& c : cases) {
        const auto r = readOk<ns::VideoStatusResponseInfo>(head + kStatusData + R"(,"orderId":)" + c.orderId + "}]}");
        ASSERT_EQ(r.taskArray.size(), 1u);
        EXPECT_EQ(r.taskArray[0].orderId, c.expected) << c.orderId;
        // In the policy reply the task's orderId comes before data, which shows key order does not
        // matter on read.
        const auto p = readOk<ns::PolicyVideoStatusResponseInfo>(
            R"({"taskArray":[{"action":5,"errorCode":0,"status":0,"type":"T","orderId":)" + std::string(c.orderId) +
            R"(,"data":{"conditions":[],"enable":true,"isScale":true,"offsetX":0,"offsetY":0,"videoMode":0,"videoSource":0,"orderId":0}}]})");
        EXPECT_EQ(p.taskArray.at(0).orderId, c.expected) << c.orderId;
    }
    // An empty task array is valid and reads as no tasks.
    EXPECT_TRUE(readOk<ns::VideoStatusResponseInfo>(R"({"taskArray":[]})").taskArray.empty());
}

TEST(VideoSourceTaskRecords, FailingInputs) {
    // Each error is computed when the table is built. A condition's cron must be a string and its
    // source a number. The reply's data needs its own orderId even when the task has one. A manual
    // request needs videoSource, and a reply needs taskArray.
    const std::pair<std::string, const char*> bad[] = {
        {freshError<ns::PolicyVideoSetRequset>(R"({"sn":"S","data":{"enable":true,"conditions":[{"cron":[],"source":1,"enable":true}]}})"),
         "[json.exception.type_error.302] type must be string, but is array"},
        {freshError<ns::PolicyVideoSetRequset>(R"({"sn":"S","data":{"enable":true,"conditions":[{"cron":"c","source":{},"enable":true}]}})"),
         "[json.exception.type_error.302] type must be number, but is object"},
        {freshError<ns::VideoStatusResponseInfo>(
             R"({"taskArray":[{"action":5,"errorCode":0,"orderId":1,"status":0,"type":"T","data":{"enable":true,"isScale":false,)"
             R"("offsetX":1,"offsetY":-2,"videoMode":4,"videoSource":2}}]})"),
         "[json.exception.out_of_range.403] key 'orderId' not found"},
        {freshError<ns::VideoSetRequset>(R"({"sn":"S","data":{}})"), "[json.exception.out_of_range.403] key 'videoSource' not found"},
        {freshError<ns::VideoStatusResponseInfo>("{}"), "[json.exception.out_of_range.403] key 'taskArray' not found"},
    };
    for (const auto& c : bad) EXPECT_EQ(c.first, c.second);
}

}  // namespace
