// Batch answers, the simple screen layout and the program-list records.
#include <gtest/gtest.h>

#include "jsonserializer/batchrecords.h"
#include "jsontesting.h"

namespace {

using jsontest::expectRoundTrip;
using jsontest::freshError;
using jsontest::readOk;
using jsontest::write;

// data is a list of answers, and an empty list also round-trips.
TEST(BatchRecords, CanonicalSamples) {
    expectRoundTrip<ns::BatchLoginResponseInfo>(
        R"({"data":[{"errorCode":0,"sn":"A1"},{"errorCode":65535,"sn":"B2"}]})");
    expectRoundTrip<ns::BatchLoginResponseInfo>(R"({"data":[]})");
    expectRoundTrip<ns::ScreenAttributeInfos>(
        R"({"height":64,"orders":[3,1],"portNumber":2,"sn":"A1","width":128,"xCount":4,"yCount":2})");
    expectRoundTrip<ns::GetProgramInfos>(
        R"({"programInfos":[{"identifier":"id1","isSupportMd5Checkout":true,"name":"P","source":2,)"
        R"("statusCode":200,"thumbnailUrl":"http://t/x.png"}]})");

    // An empty data list is written as [] rather than left out.
    EXPECT_EQ(write(ns::BatchLoginResponseInfo{}), R"({"data":[]})");
    ns::BatchLoginResponseInfo answer;
    // The braces fill sn then errorCode in member order. The written text still puts errorCode
    // first because keys come out sorted.
    answer.data.push_back({"C3", 65535});
    EXPECT_EQ(write(answer), R"({"data":[{"errorCode":65535,"sn":"C3"}]})");
    EXPECT_EQ(write(ns::ScreenAttributeInfos{}),
              R"({"height":0,"orders":[],"portNumber":0,"sn":"","width":0,"xCount":0,"yCount":0})");
    // An empty orders array is accepted when every other key is present.
    EXPECT_TRUE(readOk<ns::ScreenAttributeInfos>(
                    R"({"sn":"a","width":1,"height":1,"xCount":1,"yCount":1,"orders":[],"portNumber":1})")
                    .orders.empty());
}

TEST(BatchRecords, FailingInputs) {
    const std::string layout = R"("sn":"a","width":1,"height":1,"xCount":1,"yCount":1,"portNumber":1)";
    // Every layout key is required. orders must be an array of numbers, and a string width fails
    // even when the rest is valid.
    const std::pair<std::string, const char*> layouts[] = {
        {"{" + layout + "}", "[json.exception.out_of_range.403] key 'orders' not found"},
        {"{" + layout + R"(,"orders":"0"})", "[json.exception.type_error.302] type must be array, but is string"},
        {"{" + layout + R"(,"orders":["0"]})", "[json.exception.type_error.302] type must be number, but is string"},
        {R"({"sn":"a","width":"1","height":1,"xCount":1,"yCount":1,"orders":[],"portNumber":1})",
         "[json.exception.type_error.302] type must be number, but is string"},
    };
    for (const auto& c : layouts) EXPECT_EQ(freshError<ns::ScreenAttributeInfos>(c.first), c.second) << c.first;

    // Each answer entry needs errorCode. data itself is required on read, though a fresh record
    // writes it as [].
    EXPECT_EQ(freshError<ns::BatchLoginResponseInfo>(R"({"data":[{"sn":"a"}]})"),
              "[json.exception.out_of_range.403] key 'errorCode' not found");
    EXPECT_EQ(freshError<ns::BatchLoginResponseInfo>("{}"), "[json.exception.out_of_range.403] key 'data' not found");
    // source in ProgramInfos must be a number, so an object fails, and isSupportMd5Checkout must
    // be a real boolean, so 1 fails.
    EXPECT_EQ(freshError<ns::ProgramInfos>(R"({"statusCode":1,"isSupportMd5Checkout":false,"thumbnailUrl":"",)"
                                           R"("identifier":"","name":"","source":{"type":1}})"),
              "[json.exception.type_error.302] type must be number, but is object");
    EXPECT_EQ(freshError<ns::ProgramInfos>(R"({"statusCode":1,"isSupportMd5Checkout":1,"thumbnailUrl":"",)"
                                           R"("identifier":"","name":"","source":1})"),
              "[json.exception.type_error.302] type must be boolean, but is number");
}

}  // namespace
