// Solid-state power records: manual switching, timed policy, states, presence.
#include <gtest/gtest.h>

#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/solidpowerrecords.h"
#include "jsontesting.h"

namespace {

using jsontest::expectRoundTrip;
using jsontest::freshError;
using jsontest::readOk;
using jsontest::write;

// kSolidEntry is one timed-policy entry in written form and is reused inside requests and replies.
// kSolidSource equals what a request writes when its source was never set: platform 1, type 0.
const std::string kSolidEntry =
    R"({"cron":["0 0 8 * * ?","0 0 20 * * ?"],"enable":true,"endTime":"2025-12-31","powerIndex":2,)"
    R"("startTime":"2025-01-01","status":1,"type":"SOLIDPOWER"})";
const std::string kSolidSource = R"({"platform":1,"type":0})";

TEST(SolidPowerRecords, CanonicalSamples) {
    expectRoundTrip<ns::SetManualSolidPowerRequestData>(
        R"({"data":[{"powerIndex":1,"status":0,"type":"SOLIDPOWER"}],"sn":"X"})");
    // The manual request wraps the switch list in one task item with action 4 and orderId -1, next
    // to the default source.
    expectRoundTrip<ns::SetManualSolidPowerRequestInfo>(
        R"({"source":)" + kSolidSource + R"(,"taskArray":[{"action":4,"data":[{"powerIndex":1,"status":1,"type":"S"}],)"
        R"("orderId":-1,"type":"MANUAL_SOLIDPOWER"}]})");
    expectRoundTrip<ns::TimingSolidPowerRequestData>(R"({"data":[)" + kSolidEntry + R"(],"sn":"X"})");
    expectRoundTrip<ns::TimingSolidPowerRequestInfo>(
        R"({"source":)" + kSolidSource + R"(,"taskArray":[{"action":4,"data":[)" + kSolidEntry +
        R"(],"orderId":-1,"type":"POLICY_SOLIDPOWER"}]})");
    // The outer orderId 4294967296 is 2^32, so the reply item's orderId must hold more than 32
    // bits to round trip. The nested data's orderId 7 fits in 32 bits.
    expectRoundTrip<ns::TimingSolidPowerResponseInfo>(
        R"({"currentTime":"2025-01-01 00:00:00","taskArray":[{"action":5,"data":{"enable":true,"orderId":7,)"
        R"("relayPolicyTask":[)" + kSolidEntry + R"(],"source":)" + kSolidSource +
        R"(},"errorCode":0,"orderId":4294967296,"status":1,"type":"POLICY_SOLIDPOWER"}]})");
    expectRoundTrip<ns::SetSolidPowerRequestData>(R"({"data":{"relayStatus":[{"powerIndex":3,"type":"S"}]},"sn":"X"})");
    expectRoundTrip<ns::SetSolidPowerRequestDataInfo>(
        R"({"source":)" + kSolidSource + R"(,"taskArray":[{"action":4,"data":{"relayStatus":[]},"orderId":-1,)"
        R"("type":"STATUS_SOLIDPOWER"}]})");
    expectRoundTrip<ns::GetSolidPowerStatusResponseInfo>(
        R"({"currentTime":"t","taskArray":[{"action":5,"data":{"orderId":3,"relayStatus":[{"powerIndex":1,)"
        R"("status":1,"type":"S"}],"source":{"platform":2,"type":1}},"errorCode":0,"orderId":3,"status":1,)"
        R"("type":"STATUS_SOLIDPOWER"}]})");
    expectRoundTrip<ns::IsExistSolidPowerResponseInfo>(
        R"({"currentTime":"t","taskArray":[{"action":5,"data":{"isExist":true,"orderId":-1},"errorCode":0,)"
        R"("orderId":-1,"status":1,"type":"EXIST_SOLIDPOWER"}]})");
    // The bare reply item also round trips on its own, here with a nonzero errorCode and status 0.
    expectRoundTrip<ns::ResponseTaskArrayFor0x99>(
        R"({"action":5,"errorCode":12,"orderId":9,"status":0,"type":"EXIST_SOLIDPOWER"})");
}

// A request is assembled from a read envelope. The task item's braced values are type, orderId,
// action and data in that order. The source is never set, yet it writes as platform 1, type 0.
TEST(SolidPowerRecords, RequestBuiltFromEnvelope) {
    const auto env = readOk<ns::SetManualSolidPowerRequestData>(R"({"sn":"X","data":[]})");
    ns::SetManualSolidPowerRequestInfo req;
    req.taskArray.push_back({"MANUAL_SOLIDPOWER", -1, 4, env.data});
    EXPECT_EQ(write(req), R"({"source":{"platform":1,"type":0},"taskArray":[{"action":4,"data":[],"orderId":-1,)"
                          R"("type":"MANUAL_SOLIDPOWER"}]})");
    // Numbers are cut toward zero.
    const auto cut = readOk<ns::SetManualSolidPowerRequestData>(
        R"({"sn":"X","data":[{"type":"S","powerIndex":2.9,"status":true}]})");
    EXPECT_EQ(cut.data.at(0).powerIndex, 2);
    // The boolean true is accepted for the numeric status and stored as 1.
    EXPECT_EQ(cut.data.at(0).status, 1);
}

TEST(SolidPowerRecords, ReplyReadingRules) {
    // The timed data's 32-bit "orderId" keeps the low bits of the number.
    const auto timed = readOk<ns::TimingSolidPowerResponseTaskArrayData>(
        R"({"enable":false,"relayPolicyTask":[],"source":{},"orderId":4294967297})");
    // 4294967297 is 2^32 + 1, and its low 32 bits leave 1. The empty source object writes back as
    // the default platform 1, type 0.
    EXPECT_EQ(timed.orderId, 1);
    EXPECT_EQ(write(timed), R"({"enable":false,"orderId":1,"relayPolicyTask":[],"source":{"platform":1,"type":0}})");

    // Status data: {} and non-objects read as an empty record.
    struct Case { const char* data; const char* answer; };
    // Each case gives a "data" value and the record it must write back as. An empty object, an
    // array and a string all yield the empty record with the default source. A non-object source
    // of 5 also falls back to the default, while orderId true reads as 1.
    const Case cases[] = {
        {"{}", R"({"orderId":0,"relayStatus":[],"source":{"platform":1,"type":0}})"},
        {"[]", R"({"orderId":0,"relayStatus":[],"source":{"platform":1,"type":0}})"},
        {"\"x\"", R"({"orderId":0,"relayStatus":[],"source":{"platform":1,"type":0}})"},
        {R"({"source":5,"orderId":true})", R"({"orderId":1,"relayStatus":[],"source":{"platform":1,"type":0}})"},
    };
    for (const auto& c : cases) {
        // The case's data text is spliced in as the "data" of a single reply item, so only the
        // reading of that data changes between cases.
        const auto reply = readOk<ns::GetSolidPowerStatusResponseInfo>(
            std::string(R"({"currentTime":"t","taskArray":[{"type":"S","orderId":1,"action":5,"errorCode":0,)"
                        R"("status":0,"data":)") + c.data + "}]}");
        EXPECT_EQ(write(reply.taskArray.at(0).data), c.answer) << c.data;
    }
    // An empty taskArray is valid and gives no items.
    EXPECT_TRUE(readOk<ns::IsExistSolidPowerResponseInfo>(R"({"currentTime":"t","taskArray":[]})").taskArray.empty());
}

TEST(SolidPowerRecords, FailingInputs) {
    struct Case { std::string (*read)(const std::string&); std::string text; const char* error; };
    // item holds a reply item's text up to "data":. Each case appends its data value and closing
    // braces to it.
    const std::string item = R"({"type":"S","orderId":1,"action":5,"errorCode":0,"status":0,"data":)";
    // Every case must produce exactly the library's message. Manual data must be an array of
    // objects; a bare number element fails with 304 because fields are read with at().
    // SetSolidPowerRequestData requires relayStatus even in an empty object. The status reply
    // accepts [] as data, but the timing reply rejects it with 304. Existence data requires
    // orderId and a boolean isExist.
    const Case cases[] = {
        {freshError<ns::SetManualSolidPowerRequestData>, R"({"sn":"X","data":{}})",
         "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::SetManualSolidPowerRequestData>, R"({"sn":"X","data":[{"type":"S","powerIndex":"1","status":0}]})",
         "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::SetManualSolidPowerRequestData>, R"({"sn":"X","data":[1]})",
         "[json.exception.type_error.304] cannot use at() with number"},
        {freshError<ns::TimingSolidPowerRequestData>, R"({"sn":"X","data":[{"cron":["a",1]}]})",
         "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::TimingSolidPowerRequestData>,
         R"({"sn":"X","data":[{"cron":[],"powerIndex":1,"type":"S","status":1,"startTime":"a","endTime":"b","enable":1}]})",
         "[json.exception.type_error.302] type must be boolean, but is number"},
        {freshError<ns::SetSolidPowerRequestData>, R"({"sn":"X","data":{}})",
         "[json.exception.out_of_range.403] key 'relayStatus' not found"},
        {freshError<ns::TimingSolidPowerResponseInfo>, R"({"taskArray":[]})",
         "[json.exception.out_of_range.403] key 'currentTime' not found"},
        {freshError<ns::GetSolidPowerStatusResponseInfo>, R"({"currentTime":1,"taskArray":[]})",
         "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::IsExistSolidPowerResponseInfo>, R"({"currentTime":"t"})",
         "[json.exception.out_of_range.403] key 'taskArray' not found"},
        {freshError<ns::IsExistSolidPowerResponseInfo>, R"({"currentTime":"t","taskArray":[)" + item + R"({"isExist":true}}]})",
         "[json.exception.out_of_range.403] key 'orderId' not found"},
        {freshError<ns::IsExistSolidPowerResponseInfo>,
         R"({"currentTime":"t","taskArray":[)" + item + R"({"isExist":1,"orderId":1}}]})",
         "[json.exception.type_error.302] type must be boolean, but is number"},
        {freshError<ns::TimingSolidPowerResponseInfo>, R"({"currentTime":"t","taskArray":[)" + item + R"([]}]})",
         "[json.exception.type_error.304] cannot use at() with array"},
        {freshError<ns::GetSolidPowerStatusResponseInfo>, R"({"currentTime":"t","taskArray":[)" + item + R"({"relayStatus":{}}}]})",
         "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::GetSolidPowerStatusResponseInfo>, R"({"currentTime":"t","taskArray":[)" + item + R"({"orderId":"1"}}]})",
         "[json.exception.type_error.302] type must be number, but is string"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

}  // namespace
