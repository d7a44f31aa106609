// Classic video source and EDID records.
#include <gtest/gtest.h>

#include "jsonserializer/videosourcerecords.h"
#include "jsontesting.h"

namespace {

using jsontest::expectRoundTrip;
using jsontest::freshError;
using jsontest::readError;
using jsontest::readOk;
using jsontest::write;

TEST(VideoSourceRecords, CanonicalSamples) {
    // The envelope key is spelt videdSourceInfo, and the nested source writes both platform and
    // type.
    expectRoundTrip<ns::VideoSourceCtrlInfo>(
        R"({"sn":"S","videdSourceInfo":{"conditions":[{"cron":"x","enable":true,"source":2}],"isScale":true,"offsetX":1,)"
        R"("offsetY":2,"source":{"platform":1,"type":1},"type":"VIDEO","videoMode":3,"videoSource":4}})");
    expectRoundTrip<ns::EDIDControl>(R"({"sn":"S","taskInfo":{"fieldRate":60,"height":1080,"width":1920}})");
    // speed 0.10000000149011612 is the float nearest 0.1 widened to double, so the round-trip text
    // has to use that long form.
    expectRoundTrip<ns::WidgetNameAttribute>(
        R"({"id":"w","index":1,"random":true,"scroll":2,"speed":0.10000000149011612,"subtabId":3,"turn":4})");
    // 65535 is the largest code that survives, since code keeps 16 bits, as the last test shows.
    expectRoundTrip<ns::APIContent>(
        R"({"callTime":1700000000000,"code":65535,"credentials":"c","data":"d","funcName":"f","productType":"p",)"
        R"("productVersion":"v","responseTime":1700000000001,"sn":"S","terminalInfo":"t"})");
}

TEST(VideoSourceRecords, EdidFieldRateIsAlways60) {
    // A fieldRate of 50 is read, but the written record below carries 60.
    const auto e = readOk<ns::EDIDControl>(R"({"sn":"S","taskInfo":{"width":1920,"height":1080,"fieldRate":50}})");
    EXPECT_EQ(write(e.taskInfo), R"({"fieldRate":60,"height":1080,"width":1920})");
    // width alone is not enough, because height is required too.
    EXPECT_EQ(freshError<ns::EDIDControl>(R"({"sn":"S","taskInfo":{"width":1920}})"),
              "[json.exception.out_of_range.403] key 'height' not found");
}

TEST(VideoSourceRecords, ConditionsTextOrObjectAppended) {
    // Only conditions differ from a fresh record. The rest keeps its defaults: platform 1, type 0,
    // empty type string and zeros.
    const char* const written = R"({"conditions":[{"cron":"x","enable":true,"source":2}],"isScale":false,"offsetX":0,)"
                                R"("offsetY":0,"source":{"platform":1,"type":0},"type":"","videoMode":0,"videoSource":0})";
    // Conditions may be an array of objects, an array of JSON text strings, or an object whose
    // values are conditions. All three yield the same single condition.
    for (const char* text : {R"({"conditions":[{"cron":"x","enable":true,"source":2}]})",
                             R"({"conditions":["{\"cron\":\"x\",\"enable\":true,\"source\":2}"]})",
                             R"({"conditions":{"k":{"cron":"x","enable":true,"source":2}}})"}) {
        EXPECT_EQ(write(readOk<ns::VideoSourceInfo>(text)), written) << text;
    }
    // Absent: nothing appended; a second read appends to the list.
    ns::VideoSourceInfo info;
    ASSERT_EQ(readError("{}", info), "");
    // An absent conditions key leaves the list empty, and it is still written as [].
    EXPECT_NE(write(info).find(R"("conditions":[])"), std::string::npos);
    ASSERT_EQ(readError(R"({"conditions":[{"source":1}]})", info), "");
    // Reads append, so the first read adds 1 entry and this one adds 2, giving 3. The last entry
    // is parsed from the string, so its source is 3.
    ASSERT_EQ(readError(R"({"conditions":[{"source":2},"{\"source\":3}"]})", info), "");
    ASSERT_EQ(info.conditions.size(), 3u);
    EXPECT_EQ(info.conditions[2].source, 3);
    // A fresh envelope starts over.
    ns::VideoSourceCtrlInfo ctrl;
    ctrl.videdSourceInfo = info;
    // Reading the envelope starts its inner record afresh. The three entries assigned just above
    // are dropped, and only the new one remains.
    ASSERT_EQ(readError(R"({"videdSourceInfo":{"conditions":[{"source":9}]}})", ctrl), "");
    ASSERT_EQ(ctrl.videdSourceInfo.conditions.size(), 1u);

    // A non-object entry must be a string. A string that is not valid JSON fails with the parser's
    // own error. A condition's source must be a number.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"conditions":[true]})", "[json.exception.type_error.302] type must be string, but is boolean"},
        {R"({"conditions":[[1]]})", "[json.exception.type_error.302] type must be string, but is array"},
        {R"({"conditions":["{"]})",
         "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error while parsing object key - unexpected end of input; expected string literal"},
        {R"({"conditions":[{"source":"2"}]})", "[json.exception.type_error.302] type must be number, but is string"},
    };
    for (const auto& c : bad) EXPECT_EQ(freshError<ns::VideoSourceInfo>(c.first), c.second) << c.first;
}

TEST(VideoSourceRecords, EnvelopeKeysAndDefaults) {
    // A misspelt key is ignored: the envelope keeps its starting record.
    const auto ctrl = readOk<ns::VideoSourceCtrlInfo>(R"({"sn":"S","videoSourceInfo":{"videoMode":3}})");
    // The misspelt videoSourceInfo is not read, so videoMode stays 0 and every inner member keeps
    // its default.
    EXPECT_EQ(write(ctrl),
              R"({"sn":"S","videdSourceInfo":{"conditions":[],"isScale":false,"offsetX":0,"offsetY":0,)"
              R"("source":{"platform":1,"type":0},"type":"","videoMode":0,"videoSource":0}})");
    EXPECT_EQ(write(ns::VedioCondition{}), R"({"cron":"","enable":false,"source":0})");
    // The API record's times take JSON numbers only; its code keeps 16 bits.
    const std::string api = R"({"sn":"S","terminalInfo":"t","productType":"p","productVersion":"v","credentials":"c",)"
                            R"("funcName":"f","data":"d",)";
    // A boolean callTime is refused, though other readers here turn true into 1.
    EXPECT_EQ(freshError<ns::APIContent>(api + R"("callTime":true,"responseTime":1,"code":0})"),
              "[json.exception.type_error.302] type must be number, but is boolean");
    // 65537 is 2^16 + 1. Keeping the low 16 bits turns it into 1.
    EXPECT_EQ(readOk<ns::APIContent>(api + R"("callTime":1,"responseTime":2,"code":65537})").code, 1);
}

}  // namespace
