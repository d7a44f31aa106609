// Task-array reboot, media clearing, sync play and source-out records; the
// classic reboot task envelopes.
#include <gtest/gtest.h>

#include "jsonserializer/rebootrecords.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

// Each sample is already in the writer's sorted key order, so reading and writing it should
// reproduce the text.
TEST(RebootRecords, CanonicalSamples) {
    expectRoundTrip<ns::SetImmediatelyRebootData>(R"({"data":{"reason":"test"},"sn":"S"})");
    expectRoundTrip<ns::SetTimingRebootData>(R"({"data":{"conditions":[{"cron":["0 0 1 * * ?"],"enable":true}]},"sn":"S"})");
    expectRoundTrip<ns::ClearMediaFor0x99>(R"({"data":{"scope":2},"sn":"S"})");
    expectRoundTrip<ns::SyncPlayFor0x99>(R"({"data":{"enable":false},"sn":"S"})");
    expectRoundTrip<ns::SetPolicySourceOutModeData>(R"({"currentSourceOutMode":"HDMI","sn":"S"})");
    // Requests use action 4, orderId -1 and a source of platform 1, type 0.
    expectRoundTrip<ns::SetTimingRebootInfo>(
        R"({"source":{"platform":1,"type":0},"taskArray":[{"action":4,"data":{"conditions":[]},"orderId":-1,"type":"REBOOT_POLICY"}]})");
    expectRoundTrip<ns::ClearMediaDataFor0x99>(
        R"({"source":{"platform":1,"type":0},"taskArray":[{"action":4,"data":{"scope":1},"orderId":-1,"type":"CLEAR_MEDIA"}]})");
    expectRoundTrip<ns::SyncPlayDataFor0x99>(
        R"({"source":{"platform":1,"type":0},"taskArray":[{"action":4,"data":{"enable":true},"orderId":-1,"type":"SYNC_PLAY"}]})");
    // Replies use action 5 and add errorCode and status to each item. The timing reply's data
    // carries its own source beside the conditions.
    expectRoundTrip<ns::GetTimingRebootResponseData>(
        R"({"source":{"platform":1,"type":1},"taskArray":[{"action":5,"data":{"conditions":[{"cron":["c"],"enable":false}],)"
        R"("source":{"platform":1,"type":0}},"errorCode":0,"orderId":7,"status":1,"type":"REBOOT_POLICY"}]})");
    // The data's orderId 4294967296 stays 64-bit here; the item-level orderId is narrower, as
    // ReplyOrderIdIsReadAsInt32 shows.
    expectRoundTrip<ns::PolicySourceOutModeInfo>(
        R"({"currentTime":"t","taskArray":[{"action":5,"data":{"currentSourceOutMode":"M","orderId":4294967296},)"
        R"("errorCode":3,"orderId":9,"status":0,"type":"POLICY_SOURCE_OUT_MODE"}]})");
    expectRoundTrip<ns::SyncPlayResponseData>(R"({"enable":true,"orderId":5})");
    expectRoundTrip<ns::RebootTaskData>(
        R"({"sn":"S","taskInfo":{"conditions":[],"executionType":"IMMEDIATELY","reason":"r","source":{"platform":1,"type":0},"type":"t"}})");
    // An sn containing a space, a slash and a non-ASCII letter comes back unchanged, so none of
    // them is escaped on write.
    expectRoundTrip<ns::RebootData>(
        R"({"rebootInfo":{"conditions":[],"executionType":"","reason":"","source":{"platform":1,"type":0},"type":""},"sn":"S 1/é"})");
}

// Task items brace-initialise as {type, orderId, action, data}. The source is never set and still
// writes platform 1, type 0.
TEST(RebootRecords, RequestsAsTheSettersBuildThem) {
    ns::SetImmediatelyRebootInfo now;
    now.taskArray.push_back({"REBOOT_MANUAL", -1, 4, {"test"}});
    EXPECT_EQ(write(now),
              R"({"source":{"platform":1,"type":0},"taskArray":[{"action":4,"data":{"reason":"test"},"orderId":-1,"type":"REBOOT_MANUAL"}]})");

    // The source-out request carries the request source twice.
    ns::Source source;
    // The type and platform values differ so the output shows which is which.
    source.type = 1;
    source.platform = 3;
    ns::SetPolicySourceOutModeInfo out;
    out.source = source;
    // The data initialiser is {source, currentSourceOutMode}, and the same source goes into both
    // places.
    out.taskArray.push_back({"POLICY_SOURCE_OUT_MODE", -1, 4, {source, "MODE_A"}});
    EXPECT_EQ(write(out),
              R"({"source":{"platform":3,"type":1},"taskArray":[{"action":4,"data":{"currentSourceOutMode":"MODE_A",)"
              R"("source":{"platform":3,"type":1}},"orderId":-1,"type":"POLICY_SOURCE_OUT_MODE"}]})");

    // The data part of a read envelope can be placed directly into a request task item.
    const auto timed = readOk<ns::SetTimingRebootData>(R"({"sn":"S","data":{"conditions":[]}})");
    ns::SetTimingRebootInfo timedReq;
    timedReq.taskArray.push_back({"REBOOT_POLICY", -1, 4, timed.data});
    EXPECT_NE(write(timedReq).find(R"("data":{"conditions":[]})"), std::string::npos);
}

// The item orderId is narrowed to 32 bits. 4294967301 is 2^32 + 5 and wraps to 5; 2147483648 is
// 2^31 and wraps to -2147483648; 7.9 truncates to 7; true gives 1.
TEST(RebootRecords, ReplyOrderIdIsReadAsInt32) {
    struct Case { const char* orderId; int64_t value; };
    const Case cases[] = {{"4294967301", 5}, {"2147483648", -2147483648LL}, {"-1", -1}, {"7.9", 7}, {"true", 1}};
    for (const auto& c : cases) {
        // This builds one task item prefix shared by both reply types, and each reply appends its
        // own data object and closing text.
        const std::string item = std::string(R"({"type":"T","orderId":)") + c.orderId +
                                 R"(,"action":5,"errorCode":0,"status":0,"data":)";
        const auto timed = readOk<ns::GetTimingRebootResponseData>(
            R"({"source":{},"taskArray":[)" + item + R"({"source":{},"conditions":[]}}]})");
        EXPECT_EQ(timed.taskArray.at(0).orderId, c.value) << c.orderId;
        const auto out = readOk<ns::PolicySourceOutModeInfo>(
            R"({"currentTime":"t","taskArray":[)" + item + R"({"currentSourceOutMode":"M","orderId":4294967301}}]})");
        EXPECT_EQ(out.taskArray.at(0).orderId, c.value) << c.orderId;
        EXPECT_EQ(out.taskArray.at(0).data.orderId, 4294967301LL);  // the data's own orderId is 64-bit
    }
}

TEST(RebootRecords, ReadRules) {
    // An empty taskArray is valid as long as the other required top-level key is present.
    EXPECT_TRUE(readOk<ns::GetTimingRebootResponseData>(R"({"source":{},"taskArray":[]})").taskArray.empty());
    EXPECT_TRUE(readOk<ns::PolicySourceOutModeInfo>(R"({"currentTime":"","taskArray":[]})").taskArray.empty());

    // A "taskInfo" that is not an object reads as a reboot body at its defaults.
    const auto task = readOk<ns::RebootTaskData>(R"({"sn":"S","taskInfo":"IMMEDIATELY"})");
    // Neither field comes from the text: executionType stays "" and the default source platform is
    // 1.
    EXPECT_EQ(task.taskInfo.executionType, "");
    EXPECT_EQ(task.taskInfo.source.platform, 1);

    // Neither an empty object nor a non-object top level changes an existing SyncPlayResponseData,
    // and no read fails.
    ns::SyncPlayResponseData sync;
    sync.enable = true;
    sync.orderId = 8;
    for (const char* text : {"{}", "[]", "\"x\"", "3"}) {
        EXPECT_EQ(readError(text, sync), "") << text;
        EXPECT_TRUE(sync.enable);
        EXPECT_EQ(sync.orderId, 8);
    }
    const ns::SyncPlayResponseData fresh;
    EXPECT_EQ(write(fresh), R"({"enable":false,"orderId":0})");

    // The timing reply requires top-level source, data in each item, and a source inside data. In
    // the last row, data lacks source but the error names orderId, so orderId is read before data.
    const std::pair<const char*, const char*> timed[] = {
        {R"({"taskArray":[]})", "[json.exception.out_of_range.403] key 'source' not found"},
        {R"({"source":{},"taskArray":[{"type":"T","orderId":1,"action":5,"errorCode":0,"status":0}]})",
         "[json.exception.out_of_range.403] key 'data' not found"},
        {R"({"source":{},"taskArray":[{"type":"T","orderId":1,"action":5,"errorCode":0,"status":0,"data":{"conditions":[]}}]})",
         "[json.exception.out_of_range.403] key 'source' not found"},
        {R"({"source":{},"taskArray":[{"type":"T","orderId":"1","action":5,"errorCode":0,"status":0,"data":{}}]})",
         "[json.exception.type_error.302] type must be number, but is string"},
    };
    for (const auto& c : timed) EXPECT_EQ(freshError<ns::GetTimingRebootResponseData>(c.first), c.second) << c.first;

    // The source-out reply requires currentTime, each item's status, and the orderId inside data.
    // The second row has errorCode but no status, and status is reported before data is looked at.
    const std::pair<const char*, const char*> out[] = {
        {R"({"taskArray":[]})", "[json.exception.out_of_range.403] key 'currentTime' not found"},
        {R"({"currentTime":"t","taskArray":[{"type":"T","orderId":1,"action":5,"errorCode":0,"data":{}}]})",
         "[json.exception.out_of_range.403] key 'status' not found"},
        {R"({"currentTime":"t","taskArray":[{"type":"T","orderId":1,"action":5,"errorCode":0,"status":0,"data":{"currentSourceOutMode":"M"}}]})",
         "[json.exception.out_of_range.403] key 'orderId' not found"},
    };
    for (const auto& c : out) EXPECT_EQ(freshError<ns::PolicySourceOutModeInfo>(c.first), c.second) << c.first;

    // The envelope requires both sn and data, and data must carry reason. A string data fails with
    // type_error.304 because fields are fetched with at().
    const std::pair<const char*, const char*> envelopes[] = {
        {R"({"sn":"S"})", "[json.exception.out_of_range.403] key 'data' not found"},
        {R"({"sn":"S","data":{}})", "[json.exception.out_of_range.403] key 'reason' not found"},
        {R"({"sn":"S","data":"x"})", "[json.exception.type_error.304] cannot use at() with string"},
        {R"({"data":{"reason":"r"}})", "[json.exception.out_of_range.403] key 'sn' not found"},
    };
    for (const auto& c : envelopes) EXPECT_EQ(freshError<ns::SetImmediatelyRebootData>(c.first), c.second) << c.first;
    // Inside envelope data, numbers and booleans do not convert from strings or numbers, unlike
    // the lenient reply readers.
    EXPECT_EQ(freshError<ns::ClearMediaFor0x99>(R"({"sn":"S","data":{"scope":"1"}})"),
              "[json.exception.type_error.302] type must be number, but is string");
    EXPECT_EQ(freshError<ns::SyncPlayFor0x99>(R"({"sn":"S","data":{"enable":1}})"),
              "[json.exception.type_error.302] type must be boolean, but is number");
    // Each timing condition needs enable as well as cron.
    EXPECT_EQ(freshError<ns::SetTimingRebootData>(R"({"sn":"S","data":{"conditions":[{"cron":["c"]}]}})"),
              "[json.exception.out_of_range.403] key 'enable' not found");
    EXPECT_EQ(freshError<ns::SetPolicySourceOutModeData>(R"({"sn":"S"})"),
              "[json.exception.out_of_range.403] key 'currentSourceOutMode' not found");
    EXPECT_EQ(freshError<ns::RebootTaskData>(R"({"sn":"S"})"), "[json.exception.out_of_range.403] key 'taskInfo' not found");
    // RebootData's body key is rebootInfo, and a taskInfo key does not stand in for it.
    EXPECT_EQ(freshError<ns::RebootData>(R"({"sn":"S","taskInfo":{}})"),
              "[json.exception.out_of_range.403] key 'rebootInfo' not found");
}

}  // namespace
