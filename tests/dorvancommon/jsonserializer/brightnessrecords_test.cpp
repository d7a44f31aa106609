// Classic brightness records: envelopes, the float and integer policy
// families and their omission rules.
#include <gtest/gtest.h>

#include "jsonserializer/brightnessrecords.h"
#include "jsontesting.h"

namespace {

using jsontest::expectRoundTrip;
using jsontest::freshError;
using jsontest::readOk;
using jsontest::write;

// The float family writes screenBrightness with a fraction, as in 4.5 or 0.0, while the integer
// family writes 4 or 0. args in the float family may mix numbers, strings and objects holding
// null.
TEST(BrightnessRecords, CanonicalSamples) {
    expectRoundTrip<ns::BrightnessAdjustMode>(
        R"({"brightnessAdjustModeInfo":{"mode":"AUTO","source":{"platform":1,"type":1},"type":"SCREEN_BRIGHTNESS"},"sn":"S"})");
    expectRoundTrip<ns::ScreenBrightness>(
        R"({"screenBrightnessInfo":{"ratio":0.10000000149011612,"source":{"platform":1,"type":1}},"sn":"S"})");
    expectRoundTrip<ns::ScreenBrightnessPolicy>(R"({"brightnessPolicyInfo":{"isSupportCompleteCron":true},"sn":"S"})");
    expectRoundTrip<ns::ScreenBrightnessPolicyDetail>(
        R"({"sn":"S","taskInfo":{"conditions":[{"args":[1,"x",{"k":null}],"cron":["c"],"enable":true,"endTime":"e",)"
        R"("opticalFailureInfo":{"enable":true,"screenBrightness":0.0},"segments":[{"environmentBrightness":3,"screenBrightness":4.5}],)"
        R"("startTime":"s","type":2}],"enable":true,"segmentConfig":{"args":[],"opticalFailureInfo":{"enable":false,"screenBrightness":20.0},)"
        R"("segments":[{"environmentBrightness":1,"screenBrightness":2.0}]},"source":{"platform":1,"type":1},"timeStamp":"t","type":"BRIGHTNESS"}})");
    expectRoundTrip<ns::ScreenBrightnessPolicyDetailInt>(
        R"({"sn":"S","taskInfo":{"conditions":[{"args":[1,2],"cron":[],"enable":false,"endTime":"",)"
        R"("opticalFailureInfo":{"enable":true,"screenBrightness":0},"segments":[{"environmentBrightness":3,"screenBrightness":4}],)"
        R"("startTime":"","type":2}],"enable":true,"segmentConfig":{"args":[5],)"
        R"("segments":[{"environmentBrightness":1,"screenBrightness":2}]},"source":{"platform":1,"type":1},"timeStamp":"t","type":"BRIGHTNESS"}})");
    expectRoundTrip<ns::GetEnvironmentBrightnessInfo>(R"({"sn":"S"})");
    expectRoundTrip<ns::GetEnvironmentBrightnessReturnData>(R"({"value":42})");
}

// In fresh records source defaults to platform 1, type 0, and both optical screenBrightness
// members start at -1. That is why fresh Conditions and SegmentConfig write no opticalFailureInfo.
TEST(BrightnessRecords, FreshRecords) {
    EXPECT_EQ(write(ns::Conditions{}), R"({"args":[],"cron":[],"enable":false,"endTime":"","startTime":"","type":0})");
    EXPECT_EQ(write(ns::ScreenBrightnessPolicyTaskInfoInt{}),
              R"({"conditions":[],"enable":false,"source":{"platform":1,"type":0},"timeStamp":"","type":""})");
    EXPECT_EQ(write(ns::SegmentConfig{}), R"({"args":[]})");
    EXPECT_EQ(ns::OpticalFailureInfo{}.screenBrightness, -1);
    EXPECT_EQ(ns::OpticalFailureInfoInt{}.screenBrightness, -1);
    // Only mode is required for BrightnessAdjustModeInfo. A read with just mode fills source and
    // type from defaults.
    const auto mode = readOk<ns::BrightnessAdjustModeInfo>(R"({"mode":"x"})");
    EXPECT_EQ(write(mode), R"({"mode":"x","source":{"platform":1,"type":0},"type":""})");
}

TEST(BrightnessRecords, OmissionRules) {
    struct Case { double screenBrightness; bool written; };
    // Only exactly -1.0 is left out. -1.000001 and -0.5 are both written, so the rule is equality
    // with -1, not a range.
    const Case cases[] = {{-1.0, false}, {-0.5, true}, {0.0, true}, {-1.000001, true}, {100.0, true}};
    for (const auto& c : cases) {
        ns::Conditions cond;
        cond.opticalFailureInfo.screenBrightness = c.screenBrightness;
        ns::SegmentConfig seg;
        seg.opticalFailureInfo.screenBrightness = c.screenBrightness;
        EXPECT_EQ(write(cond).find("opticalFailureInfo") != std::string::npos, c.written) << c.screenBrightness;
        EXPECT_EQ(write(seg).find("opticalFailureInfo") != std::string::npos, c.written) << c.screenBrightness;
    }
    // The integer family follows the same rule. Default -1 is omitted, while 0 is written together
    // with enable false.
    ns::ConditionsInt condInt;
    EXPECT_EQ(write(condInt).find("opticalFailureInfo"), std::string::npos);
    condInt.opticalFailureInfo.screenBrightness = 0;
    EXPECT_NE(write(condInt).find(R"("opticalFailureInfo":{"enable":false,"screenBrightness":0})"), std::string::npos);

    // segmentConfig goes only with segments, whatever args and optical info hold.
    ns::ScreenBrightnessPolicyTaskInfo task;
    task.segmentConfig.args = {1, "x"};
    task.segmentConfig.opticalFailureInfo.screenBrightness = 5;
    EXPECT_EQ(write(task).find("segmentConfig"), std::string::npos);
    task.segmentConfig.segments.push_back({1, 2});
    EXPECT_NE(write(task).find("segmentConfig"), std::string::npos);
    ns::ScreenBrightnessPolicyTaskInfoInt taskInt;
    taskInt.segmentConfig.args = {1};
    EXPECT_EQ(write(taskInt).find("segmentConfig"), std::string::npos);

    // Read without optical info and written back: still left out.
    const auto c = readOk<ns::Conditions>(R"({"type":2,"enable":true})");
    // The read did not supply optical info, so screenBrightness stays -1 and the block is left out
    // again.
    EXPECT_EQ(write(c), R"({"args":[],"cron":[],"enable":true,"endTime":"","startTime":"","type":2})");
}

TEST(BrightnessRecords, NumberFormsAndArgs) {
    // The integer 50 read into ratio comes back as 50.0.
    EXPECT_EQ(write(readOk<ns::ScreenBrightnessInfo>(R"({"ratio":50})")),
              R"({"ratio":50.0,"source":{"platform":1,"type":0}})");
    // SegmentsInt truncates 40.9 to 40 rather than rounding it to 41.
    EXPECT_EQ(readOk<ns::SegmentsInt>(R"({"environmentBrightness":1.9,"screenBrightness":40.9})").screenBrightness, 40);
    // The float family writes the integer 40 back as 40.0, while environmentBrightness stays an
    // integer.
    EXPECT_EQ(write(readOk<ns::Segments>(R"({"environmentBrightness":1,"screenBrightness":40})")),
              R"({"environmentBrightness":1,"screenBrightness":40.0})");
    // Float-family args keep any JSON value; the integer family takes numbers only.
    EXPECT_EQ(write(readOk<ns::SegmentConfig>(R"({"args":[1.5,"t",{"b":1,"a":[]},null,true]})")),
              R"({"args":[1.5,"t",{"a":[],"b":1},null,true]})");
    EXPECT_EQ(freshError<ns::ConditionsInt>(R"({"type":1,"enable":true,"args":[1,"2"]})"),
              "[json.exception.type_error.302] type must be number, but is string");
}

TEST(BrightnessRecords, FailingInputs) {
    // Each pair holds the error actually produced and the text expected. In the first case the
    // top-level enable is present, so the missing enable is the one inside opticalFailureInfo: a
    // given optical block must be complete. source {} is accepted, while timeStamp, args and mode
    // are each required.
    const std::pair<std::string, const char*> bad[] = {
        {freshError<ns::Conditions>(R"({"type":2,"enable":true,"opticalFailureInfo":{"screenBrightness":1}})"),
         "[json.exception.out_of_range.403] key 'enable' not found"},
        {freshError<ns::Conditions>(R"({"type":2})"), "[json.exception.out_of_range.403] key 'enable' not found"},
        {freshError<ns::Segments>(R"({"environmentBrightness":1,"screenBrightness":true})"),
         "[json.exception.type_error.302] type must be number, but is boolean"},
        {freshError<ns::SegmentConfig>(R"({"segments":[]})"), "[json.exception.out_of_range.403] key 'args' not found"},
        {freshError<ns::ScreenBrightnessPolicyTaskInfo>(
             R"({"type":"t","source":{},"enable":true,"conditions":[],"segmentConfig":{"args":[]}})"),
         "[json.exception.out_of_range.403] key 'timeStamp' not found"},
        {freshError<ns::ScreenBrightness>(R"({"sn":"S","screenBrightnessInfo":{"ratio":"5"}})"),
         "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::BrightnessAdjustModeInfo>(R"({"type":"t"})"), "[json.exception.out_of_range.403] key 'mode' not found"},
        {freshError<ns::ScreenBrightnessPolicy>(R"({"sn":"S","brightnessPolicyInfo":{"isSupportCompleteCron":1}})"),
         "[json.exception.type_error.302] type must be boolean, but is number"},
    };
    for (const auto& c : bad) EXPECT_EQ(c.first, c.second);
}

}  // namespace
