// Relay power task-array records: manual, policy and relay states.
#include <gtest/gtest.h>

#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/relaypowerrecords.h"
#include "jsontesting.h"

namespace {

using jsontest::expectRoundTrip;
using jsontest::freshError;
using jsontest::readOk;
using jsontest::write;

// One policy entry in written key order, reused inside the info, request and response samples
// below.
const std::string kRelayEntry =
    R"({"cron":["c1","c2"],"enable":false,"endTime":"e","powerIndex":1,"startTime":"s","status":1,"type":"RELAY"})";
// This is the source that requests write by default.
const std::string kRelaySource = R"({"platform":1,"type":0})";
// An open reply item with no data and no closing text. Each case appends its own data and closes
// it, and its errorCode 6 is checked later.
const std::string kItemHead = R"({"taskArray":[{"type":"T","orderId":2,"action":5,"status":1,"errorCode":6)";

TEST(RelayPowerRecords, CanonicalSamples) {
    const std::string manual = R"([{"powerIndex":0,"status":1,"type":"RELAY"}])";
    // The manual taskInfo is a bare array of relay states; the status records wrap the same array
    // under relayStatus.
    expectRoundTrip<ns::RelayPowerManualInfo>(R"({"sn":"X","taskInfo":)" + manual + "}");
    expectRoundTrip<ns::RelayPowerManualRequest>(
        R"({"source":)" + kRelaySource + R"(,"taskArray":[{"action":4,"data":)" + manual +
        R"(,"orderId":-1,"type":"MANUAL_RELAYPOWER"}]})");
    expectRoundTrip<ns::RelayPowerPolicyInfo>(R"({"sn":"X","taskInfo":[)" + kRelayEntry + "]}");
    expectRoundTrip<ns::RelayPowerPolicyRequest>(
        R"({"source":)" + kRelaySource + R"(,"taskArray":[{"action":4,"data":[)" + kRelayEntry +
        R"(],"orderId":-1,"type":"POLICY_RELAYPOWER"}]})");
    // The policy reply's data is an object holding relayPolicyTask and its own source.
    expectRoundTrip<ns::RelayPowerPolicyResponse>(
        R"({"taskArray":[{"action":5,"data":{"relayPolicyTask":[)" + kRelayEntry + R"(],"source":)" + kRelaySource +
        R"(},"errorCode":0,"orderId":1,"status":1,"type":"POLICY_RELAYPOWER"}]})");
    expectRoundTrip<ns::RelayPowerStatusInfo>(R"({"sn":"X","taskInfo":{"relayStatus":)" + manual + "}}");
    expectRoundTrip<ns::RelayPowerStatusRequest>(
        R"({"source":)" + kRelaySource + R"(,"taskArray":[{"action":4,"data":{"relayStatus":[]},"orderId":-1,)"
        R"("type":"STATUS_RELAYPOWER"}]})");
    expectRoundTrip<ns::RelayPowerStatusResponse>(
        R"({"taskArray":[{"action":5,"data":{"relayStatus":)" + manual + R"(,"source":{"platform":2,"type":1}},)"
        R"("errorCode":0,"orderId":1,"status":1,"type":"STATUS_RELAYPOWER"}]})");
}

// Reply items with no data read as default data: an empty list and source platform 1, type 0.
// Status replies also accept data that is {} or a string, but a policy reply with data {} fails
// (see FailingInputs). A partial source {"platform":4} keeps type at 0.
TEST(RelayPowerRecords, ReplyItemsWithoutData) {
    struct Case { std::string reply; bool policy; const char* answer; };
    const Case cases[] = {
        {kItemHead + "}]}", true, R"({"relayPolicyTask":[],"source":{"platform":1,"type":0}})"},
        {kItemHead + "}]}", false, R"({"relayStatus":[],"source":{"platform":1,"type":0}})"},
        {kItemHead + R"(,"data":{}}]})", false, R"({"relayStatus":[],"source":{"platform":1,"type":0}})"},
        {kItemHead + R"(,"data":"x"}]})", false, R"({"relayStatus":[],"source":{"platform":1,"type":0}})"},
        {kItemHead + R"(,"data":{"source":{"platform":4},"relayPolicyTask":[]}}]})", true,
         R"({"relayPolicyTask":[],"source":{"platform":4,"type":0}})"},
    };
    for (const auto& c : cases) {
        std::string answer;
        int32_t code = 0;
        if (c.policy) {
            const auto r = readOk<ns::RelayPowerPolicyResponse>(c.reply);
            answer = write(r.taskArray.at(0).data);
            code = r.taskArray.at(0).errorCode;
        } else {
            const auto r = readOk<ns::RelayPowerStatusResponse>(c.reply);
            answer = write(r.taskArray.at(0).data);
            code = r.taskArray.at(0).errorCode;
        }
        EXPECT_EQ(answer, c.answer) << c.reply;
        // errorCode is still read from the item head even when data falls back to defaults.
        EXPECT_EQ(code, 6);
    }
    // The status setting carries the envelope's states as they came.
    const auto env = readOk<ns::RelayPowerStatusInfo>(R"({"sn":"X","taskInfo":{"relayStatus":[]}})");
    // Brace order is {type, orderId, action, data}, and data is the envelope's taskInfo unchanged.
    ns::RelayPowerStatusTaskArray task{"STATUS_RELAYPOWER", -1, 4, env.taskInfo};
    EXPECT_EQ(write(task), R"({"action":4,"data":{"relayStatus":[]},"orderId":-1,"type":"STATUS_RELAYPOWER"})");
}

// Relay reads require taskInfo to have the right container type and each cron element to be a
// string. Reply items need orderId. A policy data object must hold source before relayPolicyTask
// is read. Each status entry needs powerIndex.
TEST(RelayPowerRecords, FailingInputs) {
    struct Case { std::string (*read)(const std::string&); std::string text; const char* error; };
    const Case cases[] = {
        {freshError<ns::RelayPowerStatusInfo>, R"({"sn":"X","taskInfo":[]})",
         "[json.exception.type_error.304] cannot use at() with array"},
        {freshError<ns::RelayPowerManualInfo>, R"({"sn":"X","taskInfo":{}})",
         "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::RelayPowerPolicyInfo>, R"({"sn":"X","taskInfo":[{"cron":["a",2]}]})",
         "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::RelayPowerPolicyResponse>, kItemHead + R"(,"data":{}}]})",
         "[json.exception.out_of_range.403] key 'source' not found"},
        {freshError<ns::RelayPowerPolicyResponse>, kItemHead + R"(,"data":{"source":{}}}]})",
         "[json.exception.out_of_range.403] key 'relayPolicyTask' not found"},
        {freshError<ns::RelayPowerPolicyResponse>, "{}", "[json.exception.out_of_range.403] key 'taskArray' not found"},
        {freshError<ns::RelayPowerStatusResponse>, kItemHead + R"(,"data":{"relayStatus":{}}}]})",
         "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::RelayPowerStatusResponse>, kItemHead + R"(,"data":{"relayStatus":[{"type":"T"}]}}]})",
         "[json.exception.out_of_range.403] key 'powerIndex' not found"},
        {freshError<ns::RelayPowerStatusResponse>, R"({"taskArray":[{"type":"T","action":5,"status":1,"errorCode":0}]})",
         "[json.exception.out_of_range.403] key 'orderId' not found"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
    // An empty taskArray reads cleanly, and a currentTime given as a number does not cause an
    // error.
    EXPECT_TRUE(readOk<ns::RelayPowerStatusResponse>(R"({"taskArray":[],"currentTime":5})").taskArray.empty());
}

}  // namespace
