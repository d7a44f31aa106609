// Classic screen power records and the reader-only mode reply.
#include <gtest/gtest.h>

#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/screenpowerrecords.h"
#include "jsontesting.h"

namespace {

using jsontest::expectRoundTrip;
using jsontest::freshError;
using jsontest::readError;
using jsontest::readOk;
using jsontest::write;

// The samples keep sorted keys so they survive a read and write unchanged. The last one shows that
// the default source (platform 1, type 0) and an empty type string are still written.
TEST(ScreenPowerRecords, CanonicalSamples) {
    expectRoundTrip<ns::ScreenPower>(
        R"({"sn":"S","taskInfo":{"source":{"platform":1,"type":1},"state":"OPEN","type":"SCREENPOWER"}})");
    expectRoundTrip<ns::ScreenPowerMode>(
        R"({"sn":"S","taskInfo":{"mode":"MANUALLY","source":{"platform":1,"type":1},"type":"SCREENPOWER"}})");
    expectRoundTrip<ns::ScreenPowerPolicy>(
        R"({"sn":"S","taskInfo":{"conditions":[{"action":"CLOSE","cron":["0 0 22 * * ?"],"enable":true}],"enable":true,)"
        R"("source":{"platform":1,"type":1},"type":"SCREENPOWER"}})");
    expectRoundTrip<ns::ScreenPowerPolicyInfo>(R"({"conditions":[],"enable":false,"source":{"platform":1,"type":0},"type":""})");
}

TEST(ScreenPowerRecords, EnvelopeReading) {
    // Only "state": empty type, default source, whatever the envelope held before.
    ns::ScreenPower p;
    p.taskInfo.type = "old";
    p.taskInfo.source.platform = 9;
    // The type "old" and platform 9 set above are both gone after the read. The output shows
    // taskInfo rebuilt from defaults rather than merged.
    ASSERT_EQ(readError(R"({"sn":"S","taskInfo":{"state":"OPEN"}})", p), "");
    EXPECT_EQ(write(p.taskInfo), R"({"source":{"platform":1,"type":0},"state":"OPEN","type":""})");
    // A source that is not an object reads as the default.
    EXPECT_EQ(readOk<ns::ScreenPowerModeInfo>(R"({"mode":"m","source":[1]})").source.platform, 1);
    // An empty cron array is accepted and stays empty.
    EXPECT_TRUE(readOk<ns::ScreenConditions>(R"({"cron":[],"action":"a","enable":false})").cron.empty());
}

TEST(ScreenPowerRecords, ModeReplyReaderOnly) {
    // For a non-object text the reader touches nothing, so enable and orderId keep the values set
    // before it.
    for (const char* text : {"{}", "[1]", "5", "null"}) {
        ns::SetScreenPowerModeResponse r;
        r.enable = true;
        r.orderId = 4;
        EXPECT_EQ(readError(text, r), "") << text;
        EXPECT_TRUE(r.enable);
        EXPECT_EQ(r.orderId, 4);
    }
    // orderId 2.5 cuts to 2, a missing orderId stays 0, a missing enable reads false and orderId
    // true reads as 1. A source holding only type keeps its other fields at their defaults.
    const auto r = readOk<ns::SetScreenPowerModeResponse>(
        R"({"conditions":[{"action":"a","cron":["c"],"enable":true,"orderId":2.5},{}],"enable":true,"source":{"type":1},"orderId":true})");
    ASSERT_EQ(r.conditions.size(), 2u);
    EXPECT_EQ(r.conditions[0].orderId, 2);
    EXPECT_EQ(r.conditions[1].orderId, 0);
    EXPECT_FALSE(r.conditions[1].enable);
    EXPECT_EQ(r.orderId, 1);
    EXPECT_EQ(r.source.type, 1);
    EXPECT_EQ(freshError<ns::SetScreenPowerModeResponse>(R"({"orderId":"1"})"),
              "[json.exception.type_error.302] type must be number, but is string");
}

TEST(ScreenPowerRecords, FailingInputs) {
    // state, mode, conditions and action are required keys. enable accepts only a boolean, and
    // cron only an array. A string taskInfo fails with type_error.304 from at().
    const std::pair<std::string, const char*> bad[] = {
        {freshError<ns::ScreenPower>(R"({"sn":"S","taskInfo":{"type":"t"}})"), "[json.exception.out_of_range.403] key 'state' not found"},
        {freshError<ns::ScreenPowerMode>(R"({"sn":"S","taskInfo":{}})"), "[json.exception.out_of_range.403] key 'mode' not found"},
        {freshError<ns::ScreenPowerPolicy>(R"({"sn":"S","taskInfo":{"enable":true}})"),
         "[json.exception.out_of_range.403] key 'conditions' not found"},
        {freshError<ns::ScreenPowerPolicyInfo>(R"({"enable":1,"conditions":[]})"),
         "[json.exception.type_error.302] type must be boolean, but is number"},
        {freshError<ns::ScreenPowerPolicyInfo>(R"({"enable":"true","conditions":[]})"),
         "[json.exception.type_error.302] type must be boolean, but is string"},
        {freshError<ns::ScreenConditions>(R"({"cron":"c","action":"a","enable":true})"),
         "[json.exception.type_error.302] type must be array, but is string"},
        {freshError<ns::ScreenPowerPolicyInfo>(R"({"enable":true,"conditions":[{"cron":[],"enable":true}]})"),
         "[json.exception.out_of_range.403] key 'action' not found"},
        {freshError<ns::ScreenPower>(R"({"sn":"S","taskInfo":"x"})"), "[json.exception.type_error.304] cannot use at() with string"},
    };
    // Each pair holds the actual message first and the expected message second.
    for (const auto& c : bad) EXPECT_EQ(c.first, c.second);
}

}  // namespace
