// Firmware, package, product and splice records.
#include <gtest/gtest.h>

#include "jsonserializer/terminalversion.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

TEST(TerminalVersion, CanonicalSamples) {
    // The first sample is the fresh record's exact text, fixing both the key order and the default
    // upgradeStatus of -1; the second must read and write back unchanged.
    const char* const samples[] = {
        R"({"aliasName":"","fpga":"","mac":"","mainVersion":"","model":"","productName":"","registerAddress":"","upgradeStatus":-1})",
        R"({"aliasName":"Hall","fpga":"1.2","mac":"aa:bb","mainVersion":"3.9.1","model":"X1","productName":"P","registerAddress":"r","upgradeStatus":2})",
    };
    EXPECT_EQ(write(ns::Version4CS{}), samples[0]);
    expectRoundTrip<ns::Version4CS>(samples[1]);
    expectRoundTrip<ns::InstalledPackageVersions>(
        R"({"result":[{"packageName":"com.a","versionCode":31,"versionName":"3.1"}]})");
    expectRoundTrip<ns::ConfigInfo>(
        R"({"configInfo":{"displayDevice":"LED","portConfig":[{"belongMainPort":1,"isMainPort":true,"portNO":2}],)"
        R"("videoSwitch":true},"productInfo":{"modelId":7,"productName":"P"}})");
    expectRoundTrip<ns::ScreenMosaicInfo>(R"({"order":2,"videoSource":1})");
}

TEST(TerminalVersion, ReadRules) {
    // An empty object leaves every default, so upgradeStatus stays -1.
    auto v = readOk<ns::Version4CS>("{}");
    EXPECT_EQ(v.upgradeStatus, -1);
    // Version4CS reads key by key: a key absent from the text leaves its member as it was, so
    // model keeps "keep".
    ns::Version4CS partial;
    partial.model = "keep";
    EXPECT_EQ(readError(R"({"mainVersion":"2.0"})", partial), "");
    EXPECT_EQ(partial.model, "keep");
    EXPECT_EQ(partial.mainVersion, "2.0");

    ns::InstalledPackageVersions pkgs;
    // The list follows another rule: an absent key keeps the two entries, but a present array,
    // even an empty one, replaces the list.
    pkgs.result.resize(2);
    EXPECT_EQ(readError("{}", pkgs), "");
    EXPECT_EQ(pkgs.result.size(), 2u);
    EXPECT_EQ(readError(R"({"result":[]})", pkgs), "");
    EXPECT_TRUE(pkgs.result.empty());
    // Each element that is not an object still adds one default entry, so "x" and 3 give the two
    // empty packages written next.
    EXPECT_EQ(readError(R"({"result":["x",3]})", pkgs), "");  // non-objects give empty entries
    EXPECT_EQ(write(pkgs), R"({"result":[{"packageName":"","versionCode":0,"versionName":""},{"packageName":"","versionCode":0,"versionName":""}]})");
    EXPECT_EQ(freshError<ns::InstalledPackageVersions>(R"({"result":{}})"),
              "[json.exception.type_error.302] type must be array, but is object");

    // The nested configInfo object replaces the stored one whole, so videoSwitch resets to false
    // and portConfig empties, while productInfo, absent from the text, keeps "keep".
    ns::ConfigInfo product;
    product.productInfo.productName = "keep";
    product.configInfo.videoSwitch = true;
    product.configInfo.portConfig.resize(1);
    EXPECT_EQ(readError(R"({"configInfo":{"displayDevice":"LED"}})", product), "");
    EXPECT_FALSE(product.configInfo.videoSwitch);
    EXPECT_TRUE(product.configInfo.portConfig.empty());
    EXPECT_EQ(product.productInfo.productName, "keep");
}

TEST(TerminalVersion, DescriptionPackagesAsTexts) {
    ns::Description d;
    d.packages.push_back({"old"});
    // A package may arrive as a JSON text that is parsed again or as an object; both are appended
    // after the existing "old" entry.
    EXPECT_EQ(readError(R"({"packages":["{\"identifier\":\"a\"}",{"identifier":"b"}]})", d), "");
    ASSERT_EQ(d.packages.size(), 3u);  // appended, not replaced
    EXPECT_EQ(d.packages[1].identifier, "a");
    EXPECT_EQ(d.packages[2].identifier, "b");
    // A string that is not valid JSON fails with the parser's message for that inner text, and
    // null fails the string type check before any parsing.
    EXPECT_EQ(freshError<ns::Description>(R"({"packages":["x"]})"),
              "[json.exception.parse_error.101] parse error at line 1, column 1: syntax error while parsing value - invalid literal; last read: 'x'");
    EXPECT_EQ(freshError<ns::Description>(R"({"packages":[null]})"),
              "[json.exception.type_error.302] type must be string, but is null");
}

}  // namespace
