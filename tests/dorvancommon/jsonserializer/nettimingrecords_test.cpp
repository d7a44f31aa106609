// Network time synchronisation: task items whose "data" follows the type,
// the query items with their -1 sentinels, and the older single record.
#include <gtest/gtest.h>

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/nettimingrecords.h"
#include "jsontesting.h"

namespace {

using jsontest::expectRoundTrip;
using jsontest::freshError;
using jsontest::readError;
using jsontest::readOk;
using jsontest::write;

// LORA_SYNC "data" sample with a full "regulation" block, reused inside the task lists below; its
// keys are in alphabetical order because the written text must match it character for character.
const char* const kLora =
    R"({"address":3,"channel":12,"enable":true,"groupId":"g1","mode":"MASTER","regulation":)"
    R"({"brightnessEnable":false,"environmentalMonitoring":true,"timeEnable":true,"volumeEnable":false}})";

// Each text goes through expectRoundTrip, so it must already be in written form: sorted keys, and
// no key the writer would drop or add.
TEST(NetTimingRecords, CanonicalSamples) {
    expectRoundTrip<ns::LoraData>(kLora);
    // Two task items, one per data-carrying type: NTP_CONFIG carries {enable, server} and
    // LORA_SYNC carries the kLora record, both with action 4 and no "status".
    expectRoundTrip<ns::TimingVertifyInfo>(
        std::string(R"({"TimingInfo":{"source":{"platform":1,"type":1},"taskArray":[)"
                    R"({"action":4,"data":{"enable":true,"server":"ntp.local"},"type":"NTP_CONFIG"},)"
                    R"({"action":4,"data":)") + kLora + R"(,"type":"LORA_SYNC"}]},"sn":"S1"})");
    // The query form adds "status":1 to each item, and that status is what lets "data" be written;
    // "errorCode" is absent, so it stays out of the written text.
    expectRoundTrip<ns::GetTimingVertify>(
        std::string(R"({"source":{"platform":1,"type":0},"taskArray":[)"
                    R"({"action":5,"data":{"enable":false,"server":""},"status":1,"type":"NTP_CONFIG"},)"
                    R"({"action":5,"data":)") + kLora + R"(,"status":1,"type":"LORA_SYNC"}]})");
    // The older single record holds ntp, lora and gps side by side instead of a task list; its
    // "lora" has no "regulation", unlike kLora.
    expectRoundTrip<ns::TimingInfo>(
        R"({"compatibility":{"supportLoraInfo":true},"enable":true,"gps":{"enable":false},)"
        R"("lora":{"address":1,"channel":2,"enable":true,"groupId":"g","mode":"SLAVE"},)"
        R"("ntp":{"enable":true,"server":"s"},"source":{"platform":1,"type":0},"type":"NET_TIMING"})");
    // Same older record nested under the capitalised key "TimingInfo"; "type":"X" shows any type
    // text is kept as is.
    expectRoundTrip<ns::VerifyNetTimeInfo>(
        R"({"TimingInfo":{"compatibility":{"supportLoraInfo":false},"enable":false,"gps":{"enable":true},)"
        R"("lora":{"address":0,"channel":0,"enable":false,"groupId":"","mode":""},)"
        R"("ntp":{"enable":false,"server":""},"source":{"platform":2,"type":1},"type":"X"},"sn":"S"})");
}

// GetTaskArray writing: status and errorCode of -1 are left out, and "data" appears only for
// status 1 with an exact, case-sensitive type match.
TEST(NetTimingRecords, QueryItemWriting) {
    // A fresh item writes only action and type, so both status and errorCode start at -1.
    ns::GetTaskArray fresh;
    fresh.type = NTP_CONFIG;
    fresh.action = 5;
    EXPECT_EQ(write(fresh), R"({"action":5,"type":"NTP_CONFIG"})");

    // Expected text for each type, status and errorCode mix.
    struct Case { const char* type; int32_t status; int32_t errorCode; const char* text; };
    const Case cases[] = {
        {"NTP_CONFIG", -1, 7, R"({"action":5,"type":"NTP_CONFIG"})"},
        {"NTP_CONFIG", 2, 5, R"({"action":5,"errorCode":5,"status":2,"type":"NTP_CONFIG"})"},
        {"NTP_CONFIG", 2, -1, R"({"action":5,"status":2,"type":"NTP_CONFIG"})"},
        {"NTP_CONFIG", 1, -1, R"({"action":5,"data":{"enable":true,"server":"n"},"status":1,"type":"NTP_CONFIG"})"},
        {"LORA_SYNC", 1, 0,
         R"({"action":5,"data":{"address":0,"channel":0,"enable":false,"groupId":"","mode":"","regulation":)"
         R"({"brightnessEnable":false,"environmentalMonitoring":false,"timeEnable":false,"volumeEnable":false}},)"
         R"("errorCode":0,"status":1,"type":"LORA_SYNC"})"},
        {"ntp_config", 1, -1, R"({"action":5,"status":1,"type":"ntp_config"})"},
    };
    // Every item gets the same NTP data, so the table shows when type and status let it be
    // written: only the fourth case does.
    for (const auto& c : cases) {
        ns::GetTaskArray item;
        item.type = c.type;
        item.action = 5;
        item.status = c.status;
        item.errorCode = c.errorCode;
        item.ntpData.enable = true;
        item.ntpData.server = "n";
        EXPECT_EQ(write(item), c.text) << c.type << " " << c.status;
    }
}

// TaskArrays writes "data" only for an exact known type; the misspelt, lower-case and unrelated
// types below all drop it.
TEST(NetTimingRecords, DataFollowsType) {
    ns::TaskArrays item;
    item.action = 4;
    item.ntpData.server = "n";
    for (const char* t : {"Ntp_Config", "LORA_SYNC2", "SCREEN_SHOT"}) {
        item.type = t;
        EXPECT_EQ(write(item), std::string(R"({"action":4,"type":")") + t + R"("})");
    }
    // Another type ignores a "data" present; the member that does not travel keeps its value.
    ns::TaskArrays read;
    read.ntpData.server = "kept";
    // For an unknown type, "data" is not read at all, so even a string there gives no error and
    // ntpData stays "kept".
    EXPECT_EQ(readError(R"({"type":"OTHER","action":4,"data":"garbage"})", read), "");
    EXPECT_EQ(read.ntpData.server, "kept");
    // A LORA_SYNC read fills loraData (address 3 from kLora) and leaves ntpData untouched.
    EXPECT_EQ(readError(std::string(R"({"type":"LORA_SYNC","action":4,"data":)") + kLora + "}", read), "");
    EXPECT_EQ(read.ntpData.server, "kept");
    EXPECT_EQ(read.loraData.address, 3);

    // The query item: "errorCode" keeps -1 when absent, so it is left out again.
    auto q = readOk<ns::GetTaskArray>(R"({"action":5,"type":"NTP_CONFIG","data":{},"status":2})");
    EXPECT_EQ(q.errorCode, -1);
    EXPECT_EQ(write(q), R"({"action":5,"status":2,"type":"NTP_CONFIG"})");
    // Fresh items inside a list start at -1 too.
    auto vertify = readOk<ns::GetTimingVertify>(R"({"taskArray":[{"action":5,"type":"X","status":1}]})");
    EXPECT_EQ(vertify.taskArray.at(0).errorCode, -1);
    EXPECT_EQ(vertify.source.platform, 1);

    // Missing "type" leaves "NET_TIMING" and missing "compatibility" leaves supportLoraInfo false;
    // empty ntp, lora and gps objects raise no error.
    auto older = readOk<ns::TimingInfo>(R"({"enable":true,"ntp":{},"lora":{},"gps":{}})");
    EXPECT_EQ(older.type, "NET_TIMING");
    EXPECT_FALSE(older.compatibility.supportLoraInfo);
}

// Expected messages are the nlohmann exception texts, so the reported key is the first one read
// that fails.
TEST(NetTimingRecords, FailingReads) {
    struct Case { const char* text; const char* error; };
    // In turn: NTP_CONFIG needs "data"; a LORA regulation needs all four flags; "type" is
    // required; "action" must be a number, not the text "4".
    const Case items[] = {
        {R"({"type":"NTP_CONFIG","action":4})", "[json.exception.out_of_range.403] key 'data' not found"},
        {R"({"type":"LORA_SYNC","action":4,"data":{"address":1,"channel":1,"enable":true,"groupId":"","mode":"","regulation":{"timeEnable":true,"brightnessEnable":true,"volumeEnable":true}}})",
         "[json.exception.out_of_range.403] key 'environmentalMonitoring' not found"},
        {R"({"action":4,"data":{}})", "[json.exception.out_of_range.403] key 'type' not found"},
        {R"({"type":"NTP_CONFIG","action":"4","data":{}})", "[json.exception.type_error.302] type must be number, but is string"},
    };
    for (const auto& c : items) EXPECT_EQ(freshError<ns::TaskArrays>(c.text), c.error) << c.text;

    const Case queries[] = {
        // "data" is required by type whatever "status" holds, and is read before "status".
        {R"({"action":5,"type":"NTP_CONFIG","status":2})", "[json.exception.out_of_range.403] key 'data' not found"},
        {R"({"action":5,"type":"X"})", "[json.exception.out_of_range.403] key 'status' not found"},
        {R"({"type":"X","status":1})", "[json.exception.out_of_range.403] key 'action' not found"},
        {R"({"action":5,"type":"X","status":1,"errorCode":"e"})", "[json.exception.type_error.302] type must be number, but is string"},
    };
    // GetTaskArray needs "action" and "status" but accepts a missing "errorCode"; if present, it
    // must be a number.
    for (const auto& c : queries) EXPECT_EQ(freshError<ns::GetTaskArray>(c.text), c.error) << c.text;

    // Both "enable" and "lora" are required in the older record, even when ntp and gps are
    // present.
    EXPECT_EQ(freshError<ns::TimingInfo>(R"({"ntp":{},"lora":{},"gps":{}})"),
              "[json.exception.out_of_range.403] key 'enable' not found");
    EXPECT_EQ(freshError<ns::TimingInfo>(R"({"enable":true,"ntp":{},"gps":{}})"),
              "[json.exception.out_of_range.403] key 'lora' not found");
    // Key matching is case-sensitive: "timingInfo" does not stand in for "TimingInfo".
    EXPECT_EQ(freshError<ns::TimingVertifyInfo>(R"({"sn":"a","timingInfo":{}})"),
              "[json.exception.out_of_range.403] key 'TimingInfo' not found");
    // "taskArray" must be a JSON array; an object is rejected.
    EXPECT_EQ(freshError<ns::TimingVertify>(R"({"source":{},"taskArray":{}})"),
              "[json.exception.type_error.302] type must be array, but is object");
}

}  // namespace
