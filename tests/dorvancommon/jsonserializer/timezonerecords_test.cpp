// Clock, time zone and daylight-saving records.
#include <gtest/gtest.h>

#include "jsonserializer/timezonerecords.h"
#include "jsontesting.h"

namespace {

using jsontest::expectRoundTrip;
using jsontest::freshError;
using jsontest::readError;
using jsontest::readOk;
using jsontest::write;

// Shared body read alone and inside the envelopes below; utcTimeMillis needs more than 32 bits.
const char* const kZone =
    R"({"beginTime":"03-01","endTime":"10-31","gmt":"GMT+08:00","isTimeOffsetEnable":true,)"
    R"("timeOffsetValue":3600000,"timeZone":"Asia/Shanghai","utcTimeMillis":1718000000123})";

// Each record must read its text and write it back unchanged, with keys in sorted order.
TEST(TimeZoneRecords, CanonicalSamples) {
    expectRoundTrip<ns::TimeZoneInfo>(kZone);
    expectRoundTrip<ns::SetTimeAndZoneData>(kZone);
    expectRoundTrip<ns::TimeAndZone>(std::string(R"({"currentTime":"2024-06-10 06:13:20","sn":"S1","timeZoneInfo":)") +
                                     kZone + "}");
    expectRoundTrip<ns::SetTimeAndZone>(std::string(R"({"sn":"S1","taskInfo":)") + kZone + "}");
    // The body becomes a task's data, next to action, orderId and the type "TIME_AND_ZONE"; the
    // source block writes platform before type.
    expectRoundTrip<ns::SetTimeAndZoneRequest>(
        std::string(R"({"source":{"platform":1,"type":0},"taskArray":[{"action":1,"data":)") + kZone +
        R"(,"orderId":123456,"type":"TIME_AND_ZONE"}]})");
    expectRoundTrip<ns::IsUseDayLightTimeInfo>(R"({"isUseDayLightTimeData":{"gmt":"GMT+01:00","timeZone":"Europe/Paris"},"sn":"S1"})");
    expectRoundTrip<ns::IsUseDayLightTimeResponse>(R"({"isUseDayLightTime":true,"timeOffsetValue":3600000})");
    expectRoundTrip<ns::TimeZoneList>(R"({"timeZoneListData":[{"id":"UTC","name":"(UTC) Coordinated Universal Time"}]})");
}

TEST(TimeZoneRecords, PartialAndNestedReads) {
    // Absent optional texts come back as empty keys.
    auto info = readOk<ns::TimeZoneInfo>(R"({"utcTimeMillis":1,"timeZone":"UTC","isTimeOffsetEnable":false,"timeOffsetValue":0})");
    // The text left out gmt, beginTime and endTime; TimeZoneInfo still reads it and writes them
    // back as empty strings.
    EXPECT_EQ(write(info), R"({"beginTime":"","endTime":"","gmt":"","isTimeOffsetEnable":false,"timeOffsetValue":0,"timeZone":"UTC","utcTimeMillis":1})");

    // A nested record is read fresh: nothing is left over from before.
    ns::TimeAndZone env;
    // A key-by-key read would keep this gmt; the empty gmt expected afterwards shows the nested
    // object replaces the record whole.
    env.timeZoneInfo.gmt = "old";
    EXPECT_EQ(readError(R"({"sn":"a","currentTime":"t","timeZoneInfo":{"utcTimeMillis":2,"timeZone":"Z","isTimeOffsetEnable":true,"timeOffsetValue":5}})", env), "");
    EXPECT_EQ(env.timeZoneInfo.gmt, "");
    EXPECT_EQ(env.timeZoneInfo.utcTimeMillis, 2);

    // An empty text leaves sn empty and the nested daylight data with an empty gmt and timeZone.
    auto day = readOk<ns::IsUseDayLightTimeInfo>("{}");
    EXPECT_EQ(day.sn, "");
    EXPECT_EQ(write(day.isUseDayLightTimeData), R"({"gmt":"","timeZone":""})");
    ns::IsUseDayLightTimeInfo prior;
    prior.isUseDayLightTimeData.gmt = "x";
    // A value that is not an object still resets the nested record: gmt goes from "x" to empty and
    // no error is reported.
    EXPECT_EQ(readError(R"({"isUseDayLightTimeData":5})", prior), "");
    EXPECT_EQ(prior.isUseDayLightTimeData.gmt, "");

    // The empty source object is read as a fresh block, whose defaults platform 1 and type 0 are
    // written.
    ns::SetTimeAndZoneRequest req = readOk<ns::SetTimeAndZoneRequest>(R"({"source":{},"taskArray":[]})");
    EXPECT_EQ(write(req), R"({"source":{"platform":1,"type":0},"taskArray":[]})");
}

TEST(TimeZoneRecords, OrderIdByType) {
    // orderId is left out only for the exact type "SUPPORT_SENSOR_INFO"; the loop shows that
    // "TIME_AND_ZONE", the lower-case spelling and the spelling with a trailing space all write
    // it, so the match is exact and case-sensitive.
    ns::SetTimeAndZoneTaskArray item;
    item.type = "SUPPORT_SENSOR_INFO";
    item.orderId = 123456;
    item.action = 1;
    EXPECT_EQ(write(item).find("orderId"), std::string::npos);
    for (const char* t : {"TIME_AND_ZONE", "support_sensor_info", "SUPPORT_SENSOR_INFO "}) {
        item.type = t;
        EXPECT_NE(write(item).find(R"("orderId":123456)"), std::string::npos) << t;
    }
}

TEST(TimeZoneRecords, StrictAndFailingReads) {
    // base supplies the four text keys, so each case varies only the typed keys; the last case
    // drops base to show gmt is required, and with base a fractional utcTimeMillis such as
    // 1718000000123.9 reads as 1718000000123.
    const std::string base = R"("timeZone":"Z","gmt":"","beginTime":"","endTime":"")";
    struct Case { std::string text; const char* error; };
    const Case cases[] = {
        {"{" + base + R"(,"utcTimeMillis":true,"isTimeOffsetEnable":true,"timeOffsetValue":0})",
         "[json.exception.type_error.302] type must be number, but is boolean"},
        {"{" + base + R"(,"utcTimeMillis":1,"isTimeOffsetEnable":true,"timeOffsetValue":false})",
         "[json.exception.type_error.302] type must be number, but is boolean"},
        {"{" + base + R"(,"utcTimeMillis":1,"isTimeOffsetEnable":"true","timeOffsetValue":0})",
         "[json.exception.type_error.302] type must be boolean, but is string"},
        {"{" + base + R"(,"utcTimeMillis":"1","isTimeOffsetEnable":true,"timeOffsetValue":0})",
         "[json.exception.type_error.302] type must be number, but is string"},
        {R"({"utcTimeMillis":1,"timeZone":"Z","isTimeOffsetEnable":true,"timeOffsetValue":0})",
         "[json.exception.out_of_range.403] key 'gmt' not found"},
    };
    for (const auto& c : cases) {
        // Each text is read into a fresh SetTimeAndZoneData and must fail with exactly this
        // message.
        EXPECT_EQ(freshError<ns::SetTimeAndZoneData>(c.text), c.error) << c.text;
    }
    // The classic body shares the strict 64-bit rule and the boolean rule.
    EXPECT_EQ(freshError<ns::TimeZoneInfo>(cases[0].text), cases[0].error);
    // TimeZoneInfo fails the same way on a boolean utcTimeMillis and on a text isTimeOffsetEnable.
    EXPECT_EQ(freshError<ns::TimeZoneInfo>(cases[2].text), cases[2].error);
    // Unlike SetTimeAndZoneData, TimeZoneInfo accepts the text without gmt, beginTime and endTime.
    EXPECT_EQ(freshError<ns::TimeZoneInfo>(cases[4].text), "");
    // Present-day milliseconds need more than 32 bits.
    EXPECT_EQ(readOk<ns::SetTimeAndZoneData>("{" + base + R"(,"utcTimeMillis":1718000000123.9,"isTimeOffsetEnable":true,"timeOffsetValue":-1})").utcTimeMillis,
              1718000000123);
    // currentTime is required in TimeAndZone, and null does not pass as a string.
    EXPECT_EQ(freshError<ns::TimeAndZone>(R"({"sn":"a","timeZoneInfo":{}})"),
              "[json.exception.out_of_range.403] key 'currentTime' not found");
    EXPECT_EQ(freshError<ns::TimeAndZone>(R"({"sn":"a","currentTime":null,"timeZoneInfo":{}})"),
              "[json.exception.type_error.302] type must be string, but is null");
    // IsUseDayLightTimeResponse accepts a boolean timeOffsetValue without error, unlike the strict
    // number rule of the time-zone bodies.
    EXPECT_EQ(freshError<ns::IsUseDayLightTimeResponse>(R"({"timeOffsetValue":true})"), "");
    // Every entry of timeZoneListData needs both id and name.
    EXPECT_EQ(freshError<ns::TimeZoneList>(R"({"timeZoneListData":[{"id":"a"}]})"),
              "[json.exception.out_of_range.403] key 'name' not found");
}

}  // namespace
