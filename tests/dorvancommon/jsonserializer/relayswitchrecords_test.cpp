// Classic relay switching (lenient) and infrared trigger (strict) records.
#include <gtest/gtest.h>

#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/relayswitchrecords.h"
#include "jsontesting.h"

namespace {

using jsontest::expectRoundTrip;
using jsontest::freshError;
using jsontest::readOk;
using jsontest::write;

// Each sample lists its keys in alphabetical order. That is the order the writer emits, and a
// round trip must give the text back unchanged, so the samples have to be in that form.
TEST(RelaySwitchRecords, CanonicalSamples) {
    expectRoundTrip<ns::RelayPowerSwitchRequest>(
        R"({"info":{"data":[{"powerIndex":1,"status":0}],"source":{"platform":2,"type":1}},"sn":"X"})");
    expectRoundTrip<ns::RelayPowerPolicySwitchRequest>(
        R"({"info":{"data":[{"cron":["c"],"enable":true,"endTime":"e","powerIndex":1,"startTime":"s","status":1,)"
        R"("type":"T"}],"source":{"platform":1,"type":0}},"sn":"X"})");
    expectRoundTrip<ns::InfraredInfo>(
        R"({"data":{"behaviors":[{"action":2,"type":"PLAY"}],"condition":1,"enable":true,"trigger":3},"sn":"X"})");
    // Empty behaviors and zero or false values also round trip, so the strict infrared reader
    // accepts them when they are present.
    expectRoundTrip<ns::InfraredInfo>(R"({"data":{"behaviors":[],"condition":0,"enable":false,"trigger":0},"sn":"X"})");
}

// Lenient relay reads fill in defaults rather than failing. A top-level array and a non-object
// list element (the 5) both read as defaults, true reads as 1, and 1.9 truncates to 1. The written
// source comes out as platform 1, type 0 even when the text has no source.
TEST(RelaySwitchRecords, RelayFamiliesReadLeniently) {
    struct Case { const char* text; const char* written; };
    const Case cases[] = {
        {"{}", R"({"info":{"data":[],"source":{"platform":1,"type":0}},"sn":""})"},
        {"[]", R"({"info":{"data":[],"source":{"platform":1,"type":0}},"sn":""})"},
        {R"({"info":{"data":[{"powerIndex":2},5]}})",
         R"({"info":{"data":[{"powerIndex":2,"status":0},{"powerIndex":0,"status":0}],"source":{"platform":1,"type":0}},"sn":""})"},
        {R"({"info":{"data":[{"powerIndex":true,"status":1.9}]}})",
         R"({"info":{"data":[{"powerIndex":1,"status":1}],"source":{"platform":1,"type":0}},"sn":""})"},
    };
    // The input text is streamed on failure so the failing case can be identified.
    for (const auto& c : cases) EXPECT_EQ(write(readOk<ns::RelayPowerSwitchRequest>(c.text)), c.written) << c.text;
    // An empty policy element gets a default for every member; cron becomes an empty list, not a
    // missing key.
    EXPECT_EQ(write(readOk<ns::RelayPowerPolicySwitchRequest>(R"({"info":{"data":[{}]}})")),
              R"({"info":{"data":[{"cron":[],"enable":false,"endTime":"","powerIndex":0,"startTime":"","status":0,)"
              R"("type":""}],"source":{"platform":1,"type":0}},"sn":""})");
}

// Leniency covers missing keys only. A present key of the wrong JSON type still fails, as "sn":1
// does. InfraredInfo also fails on a missing key (403), and it fails with 304 when data or a
// behavior element is not an object, because it is read with at().
TEST(RelaySwitchRecords, FailingInputs) {
    struct Case { std::string (*read)(const std::string&); const char* text; const char* error; };
    const Case cases[] = {
        {freshError<ns::RelayPowerSwitchRequest>, R"({"sn":1})", "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::RelayPowerSwitchRequest>, R"({"info":{"data":{}}})",
         "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::RelayPowerPolicySwitchRequest>, R"({"info":{"data":[{"enable":1}]}})",
         "[json.exception.type_error.302] type must be boolean, but is number"},
        {freshError<ns::RelayPowerPolicySwitchRequest>, R"({"info":{"data":[{"cron":"c"}]}})",
         "[json.exception.type_error.302] type must be array, but is string"},
        {freshError<ns::InfraredInfo>, R"({"sn":"X","data":{"enable":true,"trigger":1,"condition":1}})",
         "[json.exception.out_of_range.403] key 'behaviors' not found"},
        {freshError<ns::InfraredInfo>,
         R"({"sn":"X","data":{"enable":true,"trigger":1,"condition":1,"behaviors":[{"type":"T","action":"1"}]}})",
         "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::InfraredInfo>, R"({"sn":"X","data":{"enable":true,"trigger":1,"condition":1,"behaviors":[1]}})",
         "[json.exception.type_error.304] cannot use at() with number"},
        {freshError<ns::InfraredInfo>, R"({"sn":"X","data":[]})", "[json.exception.type_error.304] cannot use at() with array"},
        {freshError<ns::InfraredInfo>, R"({"data":{}})", "[json.exception.out_of_range.403] key 'sn' not found"},
    };
    // freshError reads into a new record and returns the error text.
    for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

}  // namespace
