// Command 22 system options, their shared envelope and the terminal-file envelope.
#include <gtest/gtest.h>

#include "jsonserializer/advancedrecords.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

// Each sample must come back unchanged after a read and a write. So keys appear in sorted order,
// and every floating member carries a fractional part, such as 2.5, 1.0 and 0.0.
TEST(AdvancedRecords, CanonicalSamples) {
    expectRoundTrip<ns::RebootInfo>(
        R"({"conditions":[{"cron":["0 0 3 * * ?"],"enable":true}],"executionType":"IMMEDIATELY","reason":"r",)"
        R"("source":{"platform":2,"type":1},"type":"REBOOT"})");
    expectRoundTrip<ns::SetInfo>(R"({"reason":"wipe"})");
    expectRoundTrip<ns::ModeInfo>(R"({"value":2.5})");
    expectRoundTrip<ns::RequestInfo>(R"({"displayMode":3})");
    expectRoundTrip<ns::ResolutionInfo>(R"({"displayMode":1,"resolutionValue":"1920x1080"})");
    // The envelope sample holds no rebootInfo or channelId. A written envelope never contains
    // them, so a sample with them could not come back equal.
    expectRoundTrip<ns::AdvancedOption>(
        R"({"aliasName":"ap","enable":true,"modeInfo":{"value":1.0},"password":"pw",)"
        R"("requestInfo":{"displayMode":2},"resolutionInfo":{"displayMode":1,"resolutionValue":"1280x720"},)"
        R"("setInfo":{"reason":"x"},"sn":"SN1","suffix":"s"})");
    expectRoundTrip<ns::SyncPlayInfo>(R"({"enable":true,"source":{"platform":1,"type":0},"type":"SYNC_PLAY"})");
    expectRoundTrip<ns::SetTerminalStatus>(R"({"info":{"value":1},"sn":"S"})");
    expectRoundTrip<ns::SetCustomResolutionRequest>(R"({"info":{"displayMode":1,"height":1080,"width":1920},"sn":"S"})");
    expectRoundTrip<ns::FileManagerData>(R"({"data":{"url":"/sdcard/a.txt"},"sn":"S"})");
    expectRoundTrip<ns::OTGUSBInfo>(R"({"value":0.0})");
    expectRoundTrip<ns::VersionInfo>(R"({"packageName":"com.x"})");
}

TEST(AdvancedRecords, EnvelopeDefaultsAndOmissions) {
    // Reading "{}" succeeds and leaves every member at its default. Most defaults are zero or
    // empty, but channelId starts at -1 and rebootInfo.source.platform at 1.
    const auto fresh = readOk<ns::AdvancedOption>("{}");
    EXPECT_EQ(fresh.sn, "");
    EXPECT_EQ(fresh.channelId, -1);
    EXPECT_FALSE(fresh.enable);
    EXPECT_EQ(fresh.modeInfo.value, 0.0);
    EXPECT_EQ(fresh.requestInfo.displayMode, 0);
    EXPECT_EQ(fresh.rebootInfo.source.platform, 1);
    // A fresh record still writes every written member, including empty strings, false and zero
    // values, so no key is dropped for holding a default.
    EXPECT_EQ(write(fresh),
              R"({"aliasName":"","enable":false,"modeInfo":{"value":0.0},"password":"",)"
              R"("requestInfo":{"displayMode":0},"resolutionInfo":{"displayMode":0,"resolutionValue":""},)"
              R"("setInfo":{"reason":""},"sn":"","suffix":""})");

    // "rebootInfo" and "channelId" are read but never written.
    const auto opt = readOk<ns::AdvancedOption>(
        R"({"channelId":11,"rebootInfo":{"reason":"r","executionType":"IMMEDIATELY"},"modeInfo":{"value":1}})");
    EXPECT_EQ(opt.channelId, 11);
    EXPECT_EQ(opt.rebootInfo.reason, "r");
    // The integer 1 read into modeInfo.value is written back in floating form as 1.0.
    EXPECT_EQ(write(opt.modeInfo), R"({"value":1.0})");
    const std::string text = write(opt);
    EXPECT_EQ(text.find("rebootInfo"), std::string::npos);
    EXPECT_EQ(text.find("channelId"), std::string::npos);

    // A reboot body without "conditions" is sent with [].
    EXPECT_EQ(write(readOk<ns::AdvancedOption>(R"({"rebootInfo":{"reason":"r"}})").rebootInfo),
              R"({"conditions":[],"executionType":"","reason":"r","source":{"platform":1,"type":0},"type":""})");
}

TEST(AdvancedRecords, NestedValuesThatAreNotObjects) {
    ns::AdvancedOption opt;
    opt.rebootInfo.reason = "old";
    opt.modeInfo.value = 4;
    // A string, an array, null and a number in place of nested records all read without error.
    EXPECT_EQ(readError(R"({"rebootInfo":"now","modeInfo":[1],"setInfo":null,"requestInfo":3})", opt), "");
    EXPECT_EQ(opt.rebootInfo.reason, "");  // replaced whole by a record at its defaults
    // modeInfo held 4 before the read, and the array [1] does not supply its 1. The member is
    // reset to 0.0.
    EXPECT_EQ(opt.modeInfo.value, 0.0);

    // Nested keys absent leave nothing over from the member.
    opt.resolutionInfo = {5, "old"};
    // Only displayMode is given, yet resolutionValue drops from "old" to "". A nested object
    // present in the input rebuilds the member from defaults rather than merging into it.
    EXPECT_EQ(readError(R"({"resolutionInfo":{"displayMode":2}})", opt), "");
    EXPECT_EQ(opt.resolutionInfo.resolutionValue, "");
    EXPECT_EQ(opt.resolutionInfo.displayMode, 2);

    // The string entry in conditions does not fail the read. Each array element yields one
    // condition, and the empty object gives one with enable false.
    const auto condition = readOk<ns::RebootInfo>(R"({"conditions":[{},"x"]})");
    ASSERT_EQ(condition.conditions.size(), 2u);
    EXPECT_FALSE(condition.conditions[0].enable);
}

TEST(AdvancedRecords, FailingInputs) {
    // Keys in the envelope are optional, but their types are not. A wrong type fails with the
    // exact nlohmann::json type_error text, and the string "6" is not turned into a number for
    // channelId.
    const std::pair<const char*, const char*> options[] = {
        {R"({"rebootInfo":{"conditions":{}}})", "[json.exception.type_error.302] type must be array, but is object"},
        {R"({"enable":1})", "[json.exception.type_error.302] type must be boolean, but is number"},
        {R"({"modeInfo":{"value":true}})", "[json.exception.type_error.302] type must be number, but is boolean"},
        {R"({"modeInfo":{"value":"1"}})", "[json.exception.type_error.302] type must be number, but is string"},
        {R"({"channelId":"6"})", "[json.exception.type_error.302] type must be number, but is string"},
        {R"({"sn":5})", "[json.exception.type_error.302] type must be string, but is number"},
    };
    for (const auto& c : options) EXPECT_EQ(freshError<ns::AdvancedOption>(c.first), c.second) << c.first;

    // SetTerminalStatus is strict, unlike AdvancedOption: sn, info and info.value are all
    // required. A string info fails with at()'s error instead of being reset.
    const std::pair<const char*, const char*> status[] = {
        {R"({"sn":"S"})", "[json.exception.out_of_range.403] key 'info' not found"},
        {R"({"sn":"S","info":{}})", "[json.exception.out_of_range.403] key 'value' not found"},
        {R"({"sn":"S","info":"1"})", "[json.exception.type_error.304] cannot use at() with string"},
        {R"({"info":{"value":1}})", "[json.exception.out_of_range.403] key 'sn' not found"},
    };
    for (const auto& c : status) EXPECT_EQ(freshError<ns::SetTerminalStatus>(c.first), c.second) << c.first;
    // A boolean is taken for info.value here and reads as 1, while modeInfo.value in
    // AdvancedOption rejects booleans.
    EXPECT_EQ(readOk<ns::SetTerminalStatus>(R"({"sn":"S","info":{"value":true}})").info.value, 1);

    // Each pass removes one of the three keys and builds the envelope with nlohmann::json. The
    // error must name exactly that key: removing "width" leaves displayMode 1 and height 3 and
    // expects "key 'width' not found".
    for (const char* missing : {"displayMode", "width", "height"}) {
        nlohmann::json info = {{"displayMode", 1}, {"width", 2}, {"height", 3}};
        info.erase(missing);
        const nlohmann::json env = {{"sn", "S"}, {"info", info}};
        EXPECT_EQ(freshError<ns::SetCustomResolutionRequest>(env.dump()),
                  std::string("[json.exception.out_of_range.403] key '") + missing + "' not found");
    }

    // data must be present, but url inside it may be missing. An empty data object reads and
    // writes url as "".
    EXPECT_EQ(freshError<ns::FileManagerData>(R"({"sn":"S"})"), "[json.exception.out_of_range.403] key 'data' not found");
    EXPECT_EQ(write(readOk<ns::FileManagerData>(R"({"sn":"S","data":{}})").data), R"({"url":""})");
}

}  // namespace
