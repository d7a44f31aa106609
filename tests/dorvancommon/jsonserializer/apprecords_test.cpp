// Android package and service request records.
#include <gtest/gtest.h>

#include "jsonserializer/apprecords.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

// Samples list keys in sorted order so the round trip can match. A fresh InstalllAppInfo writes
// all four keys, with startAfterInstall false.
TEST(AppRecords, CanonicalSamples) {
    expectRoundTrip<ns::ForceStopAppInfo>(R"({"requestInfo":{"packageName":"com.a"},"sn":"S"})");
    expectRoundTrip<ns::UninstalllAppInfo>(R"({"packageName":"com.a","sn":"S"})");
    expectRoundTrip<ns::InstalllAppInfo>(R"({"apkFile":"/tmp/a.apk","packageName":"com.a","sn":"S","startAfterInstall":true})");
    expectRoundTrip<ns::SerciveData>(R"({"sn":"S","taskInfo":{"serviceName":"svc"}})");
    EXPECT_EQ(write(ns::InstalllAppInfo{}), R"({"apkFile":"","packageName":"","sn":"","startAfterInstall":false})");
}

TEST(AppRecords, ReadRules) {
    // Service envelopes read only what is there, from anything.
    const std::pair<const char*, const char*> services[] = {
        {R"({"sn":"A"})", R"({"sn":"A","taskInfo":{"serviceName":""}})"},
        {"{}", R"({"sn":"","taskInfo":{"serviceName":""}})"},
        {"[1]", R"({"sn":"","taskInfo":{"serviceName":""}})"},
        {R"({"sn":"A","taskInfo":"svc"})", R"({"sn":"A","taskInfo":{"serviceName":""}})"},
    };
    // SerciveData reads tolerantly: missing keys keep their defaults, a top-level array reads as
    // empty, and a string taskInfo leaves serviceName at "".
    for (const auto& c : services) EXPECT_EQ(write(readOk<ns::SerciveData>(c.first)), c.second) << c.first;
    ns::SerciveData kept;
    kept.taskInfo.serviceName = "old";
    // An empty taskInfo object counts as present and rebuilds the member, so the earlier "old" is
    // lost.
    EXPECT_EQ(readError(R"({"taskInfo":{}})", kept), "");
    EXPECT_EQ(kept.taskInfo.serviceName, "");  // replaced whole

    // ForceStopAppInfo requires sn, requestInfo and packageName, and a string requestInfo fails
    // instead of being ignored.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"sn":"A","requestInfo":{}})", "[json.exception.out_of_range.403] key 'packageName' not found"},
        {R"({"sn":"A","requestInfo":"com.a"})", "[json.exception.type_error.304] cannot use at() with string"},
        {R"({"requestInfo":{"packageName":"p"}})", "[json.exception.out_of_range.403] key 'sn' not found"},
    };
    for (const auto& c : bad) EXPECT_EQ(freshError<ns::ForceStopAppInfo>(c.first), c.second) << c.first;
    // The string "true" is not converted to a boolean, and apkFile is required even though the
    // sample gives startAfterInstall.
    EXPECT_EQ(freshError<ns::InstalllAppInfo>(R"({"sn":"A","packageName":"p","apkFile":"f","startAfterInstall":"true"})"),
              "[json.exception.type_error.302] type must be boolean, but is string");
    EXPECT_EQ(freshError<ns::InstalllAppInfo>(R"({"sn":"A","packageName":"p","startAfterInstall":true})"),
              "[json.exception.out_of_range.403] key 'apkFile' not found");
    EXPECT_EQ(freshError<ns::UninstalllAppInfo>(R"({"sn":"A"})"), "[json.exception.out_of_range.403] key 'packageName' not found");
    // Even the tolerant SerciveData read rejects wrong types: a numeric sn and a null serviceName
    // both fail.
    EXPECT_EQ(freshError<ns::SerciveData>(R"({"sn":1})"), "[json.exception.type_error.302] type must be string, but is number");
    EXPECT_EQ(freshError<ns::SerciveData>(R"({"taskInfo":{"serviceName":null}})"),
              "[json.exception.type_error.302] type must be string, but is null");
}

}  // namespace
