// Screen attribute records.
#include <gtest/gtest.h>

#include "jsonserializer/screenattributerecords.h"
#include "jsontesting.h"

namespace {

using jsontest::expectRoundTrip;
using jsontest::freshError;
using jsontest::readError;
using jsontest::readOk;
using jsontest::write;

// One scan card in written key order, used on its own and again inside a screen's scanInfos.
const char* const kCard =
    R"({"connectIndex":1,"height":64,"portIndex":0,"width":128,"x":128,"xInPort":128,"y":0,"yInPort":0})";

TEST(ScreenAttributeRecords, CanonicalSamples) {
    expectRoundTrip<ns::ScanInfos>(kCard);
    expectRoundTrip<ns::ScreenAttributeInfo>(
        std::string(R"({"screenAttribute":{"screenAttributes":[{"id":0,"orders":[2],"portNumber":1,"scanInfos":[)") +
        kCard + R"(],"screenSource":0,"screenType":3,"xCount":2,"xOffset":0,"yCount":1,"yOffset":0}]},"sn":"S1"})");
    expectRoundTrip<ns::ScreenAttributeInfo>(R"({"screenAttribute":{"screenAttributes":[]},"sn":"S1"})");
    // A default-constructed screen writes zeros and empty lists, including the optional screenType
    // and orders.
    EXPECT_EQ(write(ns::ScreenAttributeData{}),
              R"({"id":0,"orders":[],"portNumber":0,"scanInfos":[],"screenSource":0,"screenType":0,)"
              R"("xCount":0,"xOffset":0,"yCount":0,"yOffset":0})");
}

// screenType and orders may be absent. Reading text without them into an existing record leaves
// that record's values (7 and {1,2}) in place.
TEST(ScreenAttributeRecords, OptionalMembers) {
    const char* const noOptional =
        R"({"id":1,"screenSource":0,"xCount":1,"yCount":1,"xOffset":0,"yOffset":0,"portNumber":1,"scanInfos":[]})";
    ns::ScreenAttributeData screen;
    screen.screenType = 7;
    screen.orders = {1, 2};
    EXPECT_EQ(readError(noOptional, screen), "");
    EXPECT_EQ(screen.screenType, 7);
    EXPECT_EQ(screen.orders, (std::vector<int32_t>{1, 2}));
    // Inside a list every screen is fresh: unset members are 0 and [].
    auto attr = readOk<ns::ScreenAttribute>(std::string(R"({"screenAttributes":[)") + noOptional + "]}");
    // The element built from the list has screenType 0, not the 7 set on the separate record
    // above.
    EXPECT_EQ(attr.screenAttributes.at(0).screenType, 0);
    EXPECT_NE(write(attr).find(R"("orders":[])"), std::string::npos);
    EXPECT_TRUE(attr.screenAttributes.at(0).scanInfos.empty());
}

// head carries every required key except scanInfos, so each case adds scanInfos or breaks one
// field.
TEST(ScreenAttributeRecords, FailingReads) {
    const std::string head = R"({"id":1,"screenSource":0,"xCount":1,"yCount":1,"xOffset":0,"yOffset":0,"portNumber":1)";
    struct Case { std::string text; const char* error; };
    const Case cases[] = {
        {head + "}", "[json.exception.out_of_range.403] key 'scanInfos' not found"},
        {head + R"(,"screenType":"1","scanInfos":[]})", "[json.exception.type_error.302] type must be number, but is string"},
        {head + R"(,"orders":{},"scanInfos":[]})", "[json.exception.type_error.302] type must be array, but is object"},
        {head + R"(,"scanInfos":[{"width":1,"height":1,"x":0,"y":0,"xInPort":0,"yInPort":0,"portIndex":0}]})",
         "[json.exception.out_of_range.403] key 'connectIndex' not found"},
    };
    // Each case is checked alone and again nested inside a ScreenAttributeInfo list. The error
    // text is identical both ways, so the nested read passes the inner error through unchanged.
    for (const auto& c : cases) {
        EXPECT_EQ(freshError<ns::ScreenAttributeData>(c.text), c.error) << c.text;
        EXPECT_EQ(freshError<ns::ScreenAttributeInfo>(R"({"sn":"a","screenAttribute":{"screenAttributes":[)" + c.text + "]}}"),
                  c.error);
    }
    // At the top level, screenAttribute is required just as sn is.
    EXPECT_EQ(freshError<ns::ScreenAttributeInfo>(R"({"sn":"a"})"),
              "[json.exception.out_of_range.403] key 'screenAttribute' not found");
}

}  // namespace
