// Function-power controller records: manual, policy, status and power mode.
#include <gtest/gtest.h>

#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/powercontrollerrecords.h"
#include "jsontesting.h"

namespace {

using jsontest::expectRoundTrip;
using jsontest::freshError;
using jsontest::readOk;
using jsontest::write;

// A policy condition with every key; "flag" is empty and "cron" is a list.
const std::string kControllerCondition =
    R"({"action":1,"cron":["c"],"enable":true,"endTime":"e","flag":"","powerIndex":1,"startTime":"s",)"
    R"("status":0,"type":"T"})";
// This is also the default source (platform 1, type 0), as the lenient status reads show.
const std::string kControllerSource = R"({"platform":1,"type":0})";

TEST(PowerControllerRecords, CanonicalSamples) {
    // A manual condition carries only action, powerIndex and type.
    const std::string manual =
        R"([{"conditions":[{"action":1,"powerIndex":2,"type":"T"}],"connectIndex":1,"portIndex":0}])";
    // A policy entry adds "enable" to the entry and the full schedule keys to each condition.
    const std::string policy = R"([{"conditions":[)" + kControllerCondition + R"(],"connectIndex":1,"enable":true,"portIndex":0}])";
    expectRoundTrip<ns::PowerControllerManualInfo>(R"({"sn":"X","taskInfo":)" + manual + "}");
    expectRoundTrip<ns::PowerControllerManualRequest>(
        R"({"source":)" + kControllerSource + R"(,"taskArray":[{"action":4,"data":)" + manual +
        R"(,"orderId":-1,"type":"MANUAL_FUNCTIONPOWER"}]})");
    expectRoundTrip<ns::PowerControllerPolicyInfo>(R"({"sn":"X","taskInfo":)" + policy + "}");
    expectRoundTrip<ns::PowerControllerPolicyRequest>(
        R"({"source":)" + kControllerSource + R"(,"taskArray":[{"action":4,"data":)" + policy +
        R"(,"orderId":-1,"type":"POLICY_FUNCTIONPOWER"}]})");
    // The policy reply nests the entries under "data" inside the item's data, next to its own
    // orderId and source.
    expectRoundTrip<ns::PowerPolicyResponse>(
        R"({"taskArray":[{"action":5,"data":{"data":)" + policy + R"(,"orderId":8,"source":)" + kControllerSource +
        R"(},"errorCode":0,"orderId":8,"status":1,"type":"POLICY_FUNCTIONPOWER"}]})");
    expectRoundTrip<ns::PowerStatusResponse>(
        R"({"taskArray":[{"action":5,"data":{"current_status_info":[{"connectIndex":1,"portIndex":2,)"
        R"("updatePowerIndexStates":[{"action":1,"powerIndex":0,"state":1,"type":"T"}]}],"source":)" + kControllerSource +
        R"(},"errorCode":0,"orderId":3,"status":1,"type":"STATUS_FUNCTIONPOWER"}]})");
    // The mode travels as the text "2" in info and request, but as the number 2 in the reply.
    expectRoundTrip<ns::PowerModeInfo>(R"({"sn":"X","taskInfo":{"mode":"2"}})");
    // Mode requests write "errorCode":0 and "orderId":-1 even when unset, as the next test shows.
    expectRoundTrip<ns::PowerModeRequest>(
        R"({"source":)" + kControllerSource + R"(,"taskArray":[{"action":4,"data":{"mode":"2"},"errorCode":0,"orderId":-1,)"
        R"("type":"MODE_POWER"}]})");
    expectRoundTrip<ns::PowerModeResponse>(
        R"({"taskArray":[{"action":5,"data":{"mode":2,"source":{"platform":3,"type":0}},"errorCode":0,"status":0,)"
        R"("type":"MODE_POWER"}]})");
}

// Copying the read taskInfo drops the unknown key "x", and the task writes errorCode 0 and orderId
// -1 by default.
TEST(PowerControllerRecords, ModeTaskWritesDefinedErrorCode) {
    const auto env = readOk<ns::PowerModeInfo>(R"({"sn":"X","taskInfo":{"mode":"1","x":2}})");
    ns::PowerModeTaskArray task;
    task.type = "MODE_POWER";
    task.action = 4;
    task.data = env.taskInfo;
    EXPECT_EQ(write(task), R"({"action":4,"data":{"mode":"1"},"errorCode":0,"orderId":-1,"type":"MODE_POWER"})");
}

// Source is written only when present with type not -1; mode 2.7 truncates to 2, type true reads
// as 1, and platform -1 is kept.
TEST(PowerControllerRecords, PowerModeSources) {
    struct Case { const char* data; const char* answer; };
    const Case cases[] = {
        {R"({"mode":2})", R"({"mode":2})"},
        {R"({"mode":2,"source":{"type":-1,"platform":3}})", R"({"mode":2})"},
        {R"({"mode":2,"source":{"type":0,"platform":3}})", R"({"mode":2,"source":{"platform":3,"type":0}})"},
        {R"({"mode":2.7,"source":{"type":true,"platform":-1}})", R"({"mode":2,"source":{"platform":-1,"type":1}})"},
    };
    for (const auto& c : cases) {
        // The reply's "currentTime" is not kept, so only the item's data is compared.
        const auto reply = readOk<ns::PowerModeResponse>(
            std::string(R"({"currentTime":"ignored","taskArray":[{"type":"MODE_POWER","action":5,"status":0,)"
                        R"("errorCode":0,"orderId":4,"data":)") + c.data + "}]}");
        EXPECT_EQ(write(reply.taskArray.at(0).data), c.answer) << c.data;
    }
}

// Status replies read leniently: missing orderId gives 0 while errorCode is read, and data of {}
// or null gives an empty list with the default source.
TEST(PowerControllerRecords, StatusRepliesReadLeniently) {
    const std::string head = R"({"taskArray":[{"type":"S","action":5,"status":0,"errorCode":7,"data":)";
    struct Case { std::string data; const char* answer; };
    // In the third case, the non-object element 5 becomes a default entry and portIndex 3.7
    // truncates to 3.
    const Case cases[] = {
        {"{}", R"({"current_status_info":[],"source":{"platform":1,"type":0}})"},
        {"null", R"({"current_status_info":[],"source":{"platform":1,"type":0}})"},
        {R"({"current_status_info":[5,{"portIndex":3.7}]})",
         R"({"current_status_info":[{"connectIndex":0,"portIndex":0,"updatePowerIndexStates":[]},)"
         R"({"connectIndex":0,"portIndex":3,"updatePowerIndexStates":[]}],"source":{"platform":1,"type":0}})"},
    };
    for (const auto& c : cases) {
        const auto reply = readOk<ns::PowerStatusResponse>(head + c.data + "}]}");
        EXPECT_EQ(reply.taskArray.at(0).orderId, 0);
        EXPECT_EQ(reply.taskArray.at(0).errorCode, 7);
        EXPECT_EQ(write(reply.taskArray.at(0).data), c.answer) << c.data;
    }
    // An empty source object reads as the default source, and a missing orderId writes as 0.
    const auto policy = readOk<ns::PowerPolicyResponseData>(R"({"source":{},"data":[]})");
    EXPECT_EQ(write(policy), R"({"data":[],"orderId":0,"source":{"platform":1,"type":0}})");
    EXPECT_TRUE(readOk<ns::PowerModeResponse>(R"({"taskArray":[]})").taskArray.empty());
}

// The strict counterpart: each case breaks one typed or required key.
TEST(PowerControllerRecords, FailingInputs) {
    struct Case { std::string (*read)(const std::string&); std::string text; const char* error; };
    const std::string modeItem = R"({"taskArray":[{"type":"M","action":5,"status":0,"errorCode":0,"data":)";
    // In turn: mode must be text in info but a number in replies; a present source needs
    // "platform"; "mode" is required; and a reply needs "taskArray".
    const Case cases[] = {
        {freshError<ns::PowerModeInfo>, R"({"sn":"X","taskInfo":{"mode":2}})",
         "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::PowerModeResponse>, modeItem + R"({"mode":"2"}}]})",
         "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::PowerModeResponse>, modeItem + R"({"mode":2,"source":{"type":0}}}]})",
         "[json.exception.out_of_range.403] key 'platform' not found"},
        {freshError<ns::PowerModeResponse>, modeItem + R"({"source":{"type":0,"platform":1}}}]})",
         "[json.exception.out_of_range.403] key 'mode' not found"},
        {freshError<ns::PowerModeResponse>, "{}", "[json.exception.out_of_range.403] key 'taskArray' not found"},
        {freshError<ns::PowerControllerPolicyInfo>,
         R"({"sn":"X","taskInfo":[{"conditions":[],"enable":"true","portIndex":0,"connectIndex":0}]})",
         "[json.exception.type_error.302] type must be boolean, but is string"},
        {freshError<ns::PowerControllerManualInfo>, R"({"sn":"X","taskInfo":{}})",
         "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::PowerControllerManualInfo>, R"({"sn":"X","taskInfo":[{"conditions":[{"action":1,"type":"T"}]}]})",
         "[json.exception.out_of_range.403] key 'powerIndex' not found"},
        {freshError<ns::PowerPolicyResponse>,
         R"({"taskArray":[{"type":"P","orderId":1,"action":5,"status":0,"errorCode":0,"data":{"source":{}}}]})",
         "[json.exception.out_of_range.403] key 'data' not found"},
        {freshError<ns::PowerStatusResponse>,
         R"({"taskArray":[{"type":"S","action":5,"status":0,"errorCode":0,"data":{"current_status_info":{}}}]})",
         "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::PowerStatusResponse>,
         R"({"taskArray":[{"type":"S","orderId":"1","action":5,"status":0,"errorCode":0,"data":{}}]})",
         "[json.exception.type_error.302] type must be number, but is string"},
    };
    // Unlike the lenient status read, a present orderId or current_status_info of the wrong type
    // still fails.
    for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

}  // namespace
