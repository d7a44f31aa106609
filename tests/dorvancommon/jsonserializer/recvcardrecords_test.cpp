// Receiving-card file, region selection and feedback-form records.
#include <gtest/gtest.h>

#include "jsonserializer/monitorrecords.h"
#include "jsonserializer/recvcardrecords.h"
#include "jsontesting.h"

namespace {

using jsontest::expectRoundTrip;
using jsontest::freshError;
using jsontest::readOk;
using jsontest::write;

// File, upload and region records round trip in their written key order.
TEST(RecvCardRecords, CanonicalSamples) {
    expectRoundTrip<ns::RecvCardFileData>(R"({"fileName":"card.rcfg","filePath":"/tmp/card.rcfg","sn":"S1"})");
    expectRoundTrip<ns::RecvCardFileInfo>(R"({"uri":"/data/rcfg"})");
    expectRoundTrip<ns::UpLoadUserInfo>(
        R"({"content":"c","emailOrphone":"a@b.c","file":"f.zip","platform":"android","title":"t"})");
    // Region entries sit two levels down, under info and then receiveCardRegionInfo.
    expectRoundTrip<ns::receiveCardRegionRequest>(
        R"({"info":{"receiveCardRegionInfo":[{"connectedIndex":2,"portIndex":1}]},"sn":"S1"})");
    // An empty wrapper writes an empty array, and reading that back gives an empty vector.
    EXPECT_EQ(write(ns::receiveCardRegionWrapper{}), R"({"receiveCardRegionInfo":[]})");
    EXPECT_TRUE(readOk<ns::receiveCardRegionWrapper>(R"({"receiveCardRegionInfo":[]})").receiveCardRegionInfo.empty());
    // An empty uri is a valid value, not a missing key.
    EXPECT_EQ(readOk<ns::RecvCardFileInfo>(R"({"uri":""})").uri, "");
}

// Region reads are strict: info must be an object, each entry needs connectedIndex under that
// exact name, and null does not convert to a number.
TEST(RecvCardRecords, FailingReads) {
    struct Case { const char* text; const char* error; };
    const Case regions[] = {
        {R"({"sn":"a","info":{}})", "[json.exception.out_of_range.403] key 'receiveCardRegionInfo' not found"},
        {R"({"sn":"a","info":[]})", "[json.exception.type_error.304] cannot use at() with array"},
        {R"({"sn":"a","info":{"receiveCardRegionInfo":[{"connectIndex":1,"portIndex":0}]}})",
         "[json.exception.out_of_range.403] key 'connectedIndex' not found"},
        {R"({"sn":"a","info":{"receiveCardRegionInfo":[{"connectedIndex":null,"portIndex":0}]}})",
         "[json.exception.type_error.302] type must be number, but is null"},
    };
    for (const auto& c : regions) EXPECT_EQ(freshError<ns::receiveCardRegionRequest>(c.text), c.error) << c.text;
    // The wrapper alone also requires receiveCardRegionInfo; an empty object fails.
    EXPECT_EQ(freshError<ns::receiveCardRegionWrapper>("{}"),
              "[json.exception.out_of_range.403] key 'receiveCardRegionInfo' not found");
    // A region entry on its own converts loosely: true becomes connectedIndex 1, and portIndex 1.9
    // is accepted.
    EXPECT_EQ(readOk<ns::receiveCardRegionData>(R"({"connectedIndex":true,"portIndex":1.9})").connectedIndex, 1);

    // Key lookup is case-sensitive, so "emailOrPhone" does not satisfy the required
    // "emailOrphone".
    EXPECT_EQ(freshError<ns::UpLoadUserInfo>(R"({"platform":"p","title":"t","content":"c","file":"f","emailOrPhone":"x"})"),
              "[json.exception.out_of_range.403] key 'emailOrphone' not found");
    EXPECT_EQ(freshError<ns::RecvCardFileData>(R"({"sn":"a","filePath":"/x"})"),
              "[json.exception.out_of_range.403] key 'fileName' not found");
    // A null uri fails instead of reading as an empty string.
    EXPECT_EQ(freshError<ns::RecvCardFileInfo>(R"({"uri":null})"),
              "[json.exception.type_error.302] type must be string, but is null");
}

}  // namespace
