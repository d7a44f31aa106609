// Screenshot, rotation and display-information records.
#include <gtest/gtest.h>

#include "jsonserializer/screenshotrecords.h"
#include "jsontesting.h"

namespace {

using jsontest::expectRoundTrip;
using jsontest::freshError;
using jsontest::readOk;
using jsontest::write;

// The same upload-info sample is spliced into two samples below. Every field is a string,
// including expire, which is rejected as a number in FailingReads.
const char* const kOss =
    R"({"accessid":"AK","callback":"cb","dir":"shots/","expire":"1718000000","host":"https://oss.local",)"
    R"("policy":"cG9saWN5","signature":"c2ln"})";

// The rotation request task has no orderId key and the display-info reply task has no errorCode
// key, so neither kind writes one.
TEST(ScreenshotRecords, CanonicalSamples) {
    expectRoundTrip<ns::ScreenshotInfo>(
        R"({"downLoadDirectoryPath":"/tmp/shots","height":1080,"pictureName":"a.png","pictureType":0,"sn":"S1","type":"PNG","width":1920})");
    expectRoundTrip<ns::ScreenshotResult>(R"({"path":"/sdcard/shot/a.png"})");
    // The upload info is nested under taskInfo, next to sessionID.
    expectRoundTrip<ns::SetScreenShot>(std::string(R"({"sn":"S1","taskInfo":{"sessionID":"sess","uploadOssInfo":)") + kOss + "}}");
    expectRoundTrip<ns::SetScreenShotRequest>(
        std::string(R"({"source":{"platform":1,"type":0},"taskArray":[{"action":4,"data":{"sessionID":"s","uploadOssInfo":)") +
        kOss + R"(},"orderId":123456,"type":"SCREEN_SHOT"}]})");
    expectRoundTrip<ns::ScreenRotationSettings>(R"({"sn":"S1","taskInfo":{"rotationValue":90}})");
    expectRoundTrip<ns::ScreenRotationSettingsRequest>(
        R"({"source":{"platform":1,"type":0},"taskArray":[{"action":4,"data":{"rotationValue":270},"type":"ROTATION"}]})");
    // An errorCode of -1 survives the round trip.
    expectRoundTrip<ns::GetRotationResponse>(
        R"({"currentTime":"2024-01-01 00:00:00","taskArray":[{"action":5,"data":{"rotationValue":180},"errorCode":-1,"status":1,"type":"ROTATION"}]})");
    expectRoundTrip<ns::GetDisplayInfoResponse>(
        R"({"currentTime":"","taskArray":[{"action":5,"data":{"height":64,"rotation":0,"width":128},"status":1,"type":"DISPLAY_INFO"}]})");
    expectRoundTrip<ns::GetRotationData>(R"({"rotationValue":0})");
}

TEST(ScreenshotRecords, DefaultsAndPartialReads) {
    // An empty object reads without error, and every field is written back at its default.
    EXPECT_EQ(write(readOk<ns::ScreenshotInfo>("{}")),
              R"({"downLoadDirectoryPath":"","height":0,"pictureName":"","pictureType":0,"sn":"","type":"","width":0})");
    // The braces fill type, action and data in that order.
    EXPECT_EQ(write(ns::ScreenRotationSettingsTaskArray{"ROTATION", 4, {1}}),
              R"({"action":4,"data":{"rotationValue":1},"type":"ROTATION"})");
    ns::SetScreenShotTaskArray shot;
    shot.type = "SUPPORT_SENSOR_INFO";
    shot.orderId = 123456;
    // A task built for writing keeps its orderId, and 123456 appears in the output.
    EXPECT_NE(write(shot).find(R"("orderId":123456)"), std::string::npos);

    // currentTime is optional and defaults to "", while the task list may be empty.
    auto reply = readOk<ns::GetRotationResponse>(R"({"taskArray":[]})");
    EXPECT_EQ(reply.currentTime, "");
    EXPECT_TRUE(reply.taskArray.empty());
    // 16-bit error codes: -1 and 65 survive, wider values keep their low bits.
    for (int code : {-1, 65}) {
        auto r = readOk<ns::GetRotationResponse>(
            R"({"taskArray":[{"type":"ROTATION","action":5,"status":1,"errorCode":)" + std::to_string(code) +
            R"(,"data":{"rotationValue":0}}]})");
        EXPECT_EQ(r.taskArray.at(0).errorCode, code);
    }
    // 65535 reads back as -1, the signed 16-bit form of the same bits.
    EXPECT_EQ(readOk<ns::GetRotationTaskArray>(
                  R"({"type":"R","action":5,"status":1,"errorCode":65535,"data":{"rotationValue":0}})")
                  .errorCode,
              -1);
}

TEST(ScreenshotRecords, FailingReads) {
    struct Case { std::string text; const char* error; };
    // expire must be a string, and dir is required.
    const Case oss[] = {
        {R"({"accessid":"a","host":"h","policy":"p","signature":"s","expire":1718000000,"callback":"c","dir":"d"})",
         "[json.exception.type_error.302] type must be string, but is number"},
        {R"({"accessid":"a","host":"h","policy":"p","signature":"s","expire":"1","callback":"c"})",
         "[json.exception.out_of_range.403] key 'dir' not found"},
    };
    for (const auto& c : oss) EXPECT_EQ(freshError<ns::SetScreenShotUploadOssInfo>(c.text), c.error) << c.text;

    // Each rotation reply item needs errorCode, status, data and rotationValue. currentTime is
    // optional but must be a string when present.
    const Case rotation[] = {
        {R"({"taskArray":[{"type":"R","action":5,"status":1,"data":{"rotationValue":0}}]})",
         "[json.exception.out_of_range.403] key 'errorCode' not found"},
        {R"({"taskArray":[{"type":"R","action":5,"errorCode":0,"data":{"rotationValue":0}}]})",
         "[json.exception.out_of_range.403] key 'status' not found"},
        {R"({"taskArray":[{"type":"R","action":5,"status":1,"errorCode":0}]})",
         "[json.exception.out_of_range.403] key 'data' not found"},
        {R"({"taskArray":[{"type":"R","action":5,"status":1,"errorCode":0,"data":{}}]})",
         "[json.exception.out_of_range.403] key 'rotationValue' not found"},
        {R"({"currentTime":1,"taskArray":[]})", "[json.exception.type_error.302] type must be string, but is number"},
    };
    for (const auto& c : rotation) EXPECT_EQ(freshError<ns::GetRotationResponse>(c.text), c.error) << c.text;

    // Display info requires rotation as well as width and height.
    EXPECT_EQ(freshError<ns::GetDisplayInfoResponse>(
                  R"({"taskArray":[{"type":"D","action":5,"status":1,"data":{"width":1,"height":1}}]})"),
              "[json.exception.out_of_range.403] key 'rotation' not found");
    // path is required and must be a string, so null is rejected.
    EXPECT_EQ(freshError<ns::ScreenshotResult>("{}"), "[json.exception.out_of_range.403] key 'path' not found");
    EXPECT_EQ(freshError<ns::ScreenshotResult>(R"({"path":null})"),
              "[json.exception.type_error.302] type must be string, but is null");
    // pictureType must be a number, even when it is given as a numeric string.
    EXPECT_EQ(freshError<ns::ScreenshotInfo>(R"({"pictureType":"1"})"),
              "[json.exception.type_error.302] type must be number, but is string");
    // taskInfo is required in the rotation envelope.
    EXPECT_EQ(freshError<ns::ScreenRotationSettings>(R"({"sn":"a"})"),
              "[json.exception.out_of_range.403] key 'taskInfo' not found");
}

}  // namespace
