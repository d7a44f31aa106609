// Automatic-splicing records.
#include <gtest/gtest.h>

#include "jsonserializer/autosplicerecords.h"
#include "jsonserializer/jsonmodel.h"
#include "jsontesting.h"

namespace {

using jsontest::expectRoundTrip;
using jsontest::freshError;
using jsontest::readError;
using jsontest::readOk;
using jsontest::write;

// Keys are in sorted order so the sample round-trips. The fresh record must write zero and false
// for every nested member.
TEST(AutoSpliceRecords, SamplesAndDefaults) {
    expectRoundTrip<ns::SetAutoSpliceInfoForPalmo>(
        R"({"data":{"enable":true,"info":{"direction":1,"mode":2,"totalLength":3840}},"sn":"X"})");
    // A fresh record sends defined values, never garbage.
    EXPECT_EQ(write(ns::SetAutoSpliceInfoForPalmo{}),
              R"({"data":{"enable":false,"info":{"direction":0,"mode":0,"totalLength":0}},"sn":""})");

    ns::SetAutoSpliceInfoForPalmo env;
    env.data.enable = true;
    env.data.info.mode = 9;
    // With "data" absent, whatever env.data already held survives: enable stays true and mode
    // stays 9.
    EXPECT_EQ(readError(R"({"sn":"X"})", env), "");
    EXPECT_TRUE(env.data.enable);
    EXPECT_EQ(env.data.info.mode, 9);
    // "data" holding only "enable" is read fresh: its "info" members are 0.
    EXPECT_EQ(readError(R"({"data":{"enable":true}})", env), "");
    EXPECT_EQ(write(env.data), R"({"enable":true,"info":{"direction":0,"mode":0,"totalLength":0}})");
    // A top-level array reads without error and yields a record at its defaults.
    EXPECT_EQ(write(readOk<ns::SetAutoSpliceInfo>("[1]")), R"({"enable":false,"info":{"direction":0,"mode":0,"totalLength":0}})");
}

TEST(AutoSpliceRecords, FailingInputs) {
    const std::pair<const char*, const char*> bad[] = {
        {R"({"data":{"enable":1}})", "[json.exception.type_error.302] type must be boolean, but is number"},
        {R"({"data":{"info":{"mode":"1"}}})", "[json.exception.type_error.302] type must be number, but is string"},
        {R"({"sn":null})", "[json.exception.type_error.302] type must be string, but is null"},
    };
    // Missing keys are tolerated here, but wrong types at any depth, including null for sn, still
    // fail.
    for (const auto& c : bad) EXPECT_EQ(freshError<ns::SetAutoSpliceInfoForPalmo>(c.first), c.second) << c.first;
}

}  // namespace
