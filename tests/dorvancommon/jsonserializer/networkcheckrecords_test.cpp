// Network check task and ping reply records.
#include <gtest/gtest.h>

#include "jsonserializer/networkcheckrecords.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

TEST(NetworkCheckRecords, CanonicalSamples) {
    // Parameters are an "sn" plus a list of network configs, each with address, enable and a
    // numeric type.
    expectRoundTrip<ns::SetNetWorkData>(R"({"data":[{"address":"10.0.0.1","enable":true,"type":1}],"sn":"S"})");
    expectRoundTrip<ns::SetNetWorkInfo>(
        R"({"source":{"platform":1,"type":0},"taskArray":[{"action":4,"data":{"enable":true,"networkConfigs":[)"
        R"({"address":"a","enable":false,"type":2}]},"orderId":-1,"type":"NETWORK_CHECK"}]})");
    // 8589934592 is 2^33, beyond 32 bits; both orderIds, inner and outer, round trip unchanged, so
    // they keep that range.
    expectRoundTrip<ns::GetNetworkCheckInfo>(
        R"({"currentTime":"t","taskArray":[{"action":5,"data":{"enable":true,"networkConfigs":[],"orderId":8589934592},)"
        R"("errorCode":0,"orderId":8589934593,"status":1,"type":"NETWORK_CHECK"}]})");
    expectRoundTrip<ns::GetNetworkPingResponse>(R"({"state":true,"url":"example.invalid"})");
}

// The request is built from parsed parameters the way a setter would; the brace list fills type,
// orderId, action and data in that order.
TEST(NetworkCheckRecords, RequestAsTheSetterBuildsIt) {
    const auto params = readOk<ns::SetNetWorkData>(R"({"sn":"S","data":[]})");
    ns::SetNetWorkTaskArrayData data;
    data.networkConfigs = params.data;
    ns::SetNetWorkInfo req;
    // Data built fresh with only networkConfigs set still writes "enable":true, the default
    // checked again at the end.
    req.taskArray.push_back({"NETWORK_CHECK", -1, 4, data});
    EXPECT_EQ(write(req),
              R"({"source":{"platform":1,"type":0},"taskArray":[{"action":4,"data":{"enable":true,"networkConfigs":[]},)"
              R"("orderId":-1,"type":"NETWORK_CHECK"}]})");
}

TEST(NetworkCheckRecords, ReadRules) {
    // A ping reply without "state" is a failed ping.
    const std::pair<const char*, bool> pings[] = {
        {"{}", false}, {R"({"url":"h"})", false}, {R"({"state":true})", true}, {"[]", false},
    };
    // Any reply lacking "state", including a non-object like "[]", reads as false instead of
    // failing.
    for (const auto& c : pings) EXPECT_EQ(readOk<ns::GetNetworkPingResponse>(c.first).state, c.second) << c.first;
    // If "state" is present it must be a real boolean; 1 is rejected.
    EXPECT_EQ(freshError<ns::GetNetworkPingResponse>(R"({"state":1})"), "[json.exception.type_error.302] type must be boolean, but is number");

    // Each config needs "type" and a string "address"; "data" is required and must be an array.
    const std::pair<const char*, const char*> params[] = {
        {R"({"sn":"S","data":[{"address":"a","enable":true}]})", "[json.exception.out_of_range.403] key 'type' not found"},
        {R"({"sn":"S","data":{}})", "[json.exception.type_error.302] type must be array, but is object"},
        {R"({"sn":"S"})", "[json.exception.out_of_range.403] key 'data' not found"},
        {R"({"sn":"S","data":[{"address":1,"enable":true,"type":1}]})", "[json.exception.type_error.302] type must be string, but is number"},
    };
    for (const auto& c : params) EXPECT_EQ(freshError<ns::SetNetWorkData>(c.first), c.second) << c.first;

    // Reply items require "status", and the data object requires its own "orderId" even when the
    // item has one; "currentTime" is required at the top.
    const std::pair<const char*, const char*> replies[] = {
        {R"({"currentTime":"t","taskArray":[{"type":"T","orderId":1,"action":5,"errorCode":0,"data":{}}]})",
         "[json.exception.out_of_range.403] key 'status' not found"},
        {R"({"currentTime":"t","taskArray":[{"type":"T","orderId":1,"action":5,"errorCode":0,"status":0,"data":{"networkConfigs":[],"enable":true}}]})",
         "[json.exception.out_of_range.403] key 'orderId' not found"},
        {R"({"taskArray":[]})", "[json.exception.out_of_range.403] key 'currentTime' not found"},
    };
    for (const auto& c : replies) EXPECT_EQ(freshError<ns::GetNetworkCheckInfo>(c.first), c.second) << c.first;
    // An empty task list is a valid reply.
    EXPECT_TRUE(readOk<ns::GetNetworkCheckInfo>(R"({"currentTime":"t","taskArray":[]})").taskArray.empty());
    EXPECT_TRUE(ns::SetNetWorkTaskArrayData{}.enable);
}

}  // namespace
