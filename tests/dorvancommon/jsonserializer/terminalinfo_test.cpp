// Terminal info store records and the cloud node entry.
#include <gtest/gtest.h>

#include "jsonserializer/terminalinfo.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

TEST(TerminalInfo, CanonicalSamples) {
    expectRoundTrip<ns::PackageInfoWithSN>(R"({"packageInfo":{"packageName":["com.a","com.b"]},"sn":"S"})");
    expectRoundTrip<ns::InsertValueWithSN>(R"({"sn":"S","type":"setIgnoreTime","value":"100"})");
    expectRoundTrip<ns::DelValueWithSN>(R"({"sn":"S","type":"clearPassWord"})");
    expectRoundTrip<ns::GetValueWithSN>(R"({"sn":"S","type":"getSystemInfo"})");
    expectRoundTrip<ns::NodeInfo>(
        R"({"bind_host":"b","fast_cloud_host":"f","icon":"i","key":"cn","label":"L","node":"n","platform_host":"p"})");
    // A mosaicInfo read from {} writes every key with its default: 256 for both mosaic sizes, -1
    // for qeltoUserType and "user" for userType. So no key is required on read.
    EXPECT_EQ(write(readOk<ns::mosaicInfo>("{}")),
              R"({"authInfo":[],"authPassword":"","authUserName":"","demo":false,"email":"","lang":"",)"
              R"("mosaicHeight":256,"mosaicNum":0,"mosaicWidth":256,"node":"","nodeInfo":[],"phone":"",)"
              R"("qeltoToken":"","qeltoUserType":-1,"routineToken":"","userType":"user","username":""})");
}

TEST(TerminalInfo, ReadRules) {
    // The stored object is filled first, so the reads below show overlay behaviour: only lang
    // changes, and mosaicNum keeps 4.
    ns::mosaicInfo stored;
    stored.lang = "en";
    stored.mosaicNum = 4;
    stored.nodeInfo.resize(2);
    EXPECT_EQ(readError(R"({"lang":"de"})", stored), "");
    EXPECT_EQ(stored.lang, "de");
    EXPECT_EQ(stored.mosaicNum, 4);
    // The string element "x" gives a default entry with an empty key rather than an error.
    EXPECT_EQ(readError(R"({"nodeInfo":[{"key":"us"},"x"]})", stored), "");
    ASSERT_EQ(stored.nodeInfo.size(), 2u);  // replaced, not merged
    EXPECT_EQ(stored.nodeInfo[0].key, "us");
    EXPECT_EQ(stored.nodeInfo[1].key, "");

    // value may be absent and then reads as empty.
    EXPECT_EQ(readOk<ns::InsertValueWithSN>(R"({"sn":"S","type":"t"})").value, "");
    // packageName must be an array, and each of its elements must be a string.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"packageInfo":{"packageName":"com.a"}})", "[json.exception.type_error.302] type must be array, but is string"},
        {R"({"packageInfo":{"packageName":[1]}})", "[json.exception.type_error.302] type must be string, but is number"},
    };
    for (const auto& c : bad) EXPECT_EQ(freshError<ns::PackageInfoWithSN>(c.first), c.second);
    // demo accepts only a boolean; the number 1 fails.
    EXPECT_EQ(freshError<ns::mosaicInfo>(R"({"demo":1})"), "[json.exception.type_error.302] type must be boolean, but is number");
}

}  // namespace
