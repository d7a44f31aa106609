// Wi-Fi station, access point, AP/station switch and Wi-Fi list records.
#include <gtest/gtest.h>

#include "jsonserializer/wifirecords.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

// Each text must read and write back unchanged, which pins the key names of each record. APNetwork
// spells channelID where WifiAPInfo spells channelId.
TEST(WifiRecords, CanonicalSamples) {
    expectRoundTrip<ns::WifiConnect>(R"({"sn":"S","taskInfo":{"password":"pw","ssid":"net"}})");
    expectRoundTrip<ns::WifiDisconnect>(R"({"sn":"S","taskInfo":{"ssid":"net"}})");
    expectRoundTrip<ns::WifiState>(R"({"sn":"S","taskInfo":{"state":1}})");
    expectRoundTrip<ns::WifiAPInfo>(R"({"aliasName":"a","channelId":6,"password":"p","suffix":"s"})");
    expectRoundTrip<ns::WifiAPOpenStatus>(R"({"enable":true})");
    expectRoundTrip<ns::APNetwork>(R"({"sn":"S","taskInfo":{"aliasName":"a","channelID":11,"password":"p","suffix":"s"}})");
    expectRoundTrip<ns::SetWifiApStationSwitch>(
        R"({"sn":"S","taskInfo":{"hiddenSSID":true,"password":"p","security":"WPA2","ssid":"n","state":2}})");
    expectRoundTrip<ns::SetWifiApStationSwitchRequest>(
        R"({"source":{"platform":1,"type":0},"taskArray":[{"action":4,"data":{"hiddenSSID":false,"password":"p",)"
        R"("security":"","ssid":"n","state":1},"type":"WIFI_AP_STATION_SWITCH"}]})");
    expectRoundTrip<ns::WifiCurrentStatusResponse>(
        R"({"currentTime":"t","taskArray":[{"action":5,"data":{"orderId":-1,"state":2},"errorCode":0,"orderId":3,"status":1,)"
        R"("type":"WIFI_AP_STATION_SWITCH"}]})");
    expectRoundTrip<ns::GetWifiApStation>(R"({"taskArray":{"action":5,"data":{"state":1},"status":0,"type":"T"}})");
    expectRoundTrip<ns::WifiListInfo>(R"({"result":[{"bssid":"b","level":-40,"security":"WPA","ssid":"n","state":0}]})");
}

TEST(WifiRecords, StateQueryRequest) {
    // Only a task is added, and the source block comes from the record's defaults.
    ns::WifiApStation req;
    req.taskArray.push_back({"WIFI_AP_STATION_SWITCH", 5, ""});
    EXPECT_EQ(write(req),
              R"({"source":{"platform":1,"type":0},"taskArray":[{"action":5,"data":"","type":"WIFI_AP_STATION_SWITCH"}]})");
    // A task's data must be a string, so an object fails with type_error 302.
    EXPECT_EQ(freshError<ns::TaskArray>(R"({"type":"T","action":5,"data":{}})"),
              "[json.exception.type_error.302] type must be string, but is object");
}

TEST(WifiRecords, DefaultsAndIfPresentReaders) {
    // A switch without "security" or "hiddenSSID" sends an empty text and false.
    EXPECT_EQ(write(readOk<ns::SetWifiApStationSwitch>(R"({"sn":"S","taskInfo":{"state":1,"ssid":"n","password":"p"}})").taskInfo),
              R"({"hiddenSSID":false,"password":"p","security":"","ssid":"n","state":1})");
    // The AP records default to false, empty texts and channel 0.
    EXPECT_EQ(write(ns::WifiAPOpenStatus{}), R"({"enable":false})");
    EXPECT_EQ(write(ns::WifiAPInfo{}), R"({"aliasName":"","channelId":0,"password":"","suffix":""})");

    // These three records read each field only if present. So {}, an array, a number and null all
    // read without error into defaults.
    for (const char* text : {"{}", "[]", "1", "null"}) {
        EXPECT_EQ(write(readOk<ns::WifiCurrentStatusResponse>(text)), R"({"currentTime":"","taskArray":[]})") << text;
        EXPECT_EQ(write(readOk<ns::GetWifiApStation>(text)),
                  R"({"taskArray":{"action":0,"data":{"state":0},"status":0,"type":""}})") << text;
        EXPECT_EQ(write(readOk<ns::WifiAPInfo>(text)), write(ns::WifiAPInfo{})) << text;
    }
    // A reply item and its data without "orderId" hold -1.
    const auto reply = readOk<ns::WifiCurrentStatusResponse>(R"({"taskArray":[{"data":{"state":3}},{}]})");
    // The first item's data lacks orderId, and the second item is empty. Both levels fall back to
    // -1, and the empty item writes every default.
    ASSERT_EQ(reply.taskArray.size(), 2u);
    EXPECT_EQ(reply.taskArray[0].orderId, -1);
    EXPECT_EQ(reply.taskArray[0].data.orderId, -1);
    EXPECT_EQ(reply.taskArray[0].data.state, 3);
    EXPECT_EQ(write(reply.taskArray[1]),
              R"({"action":0,"data":{"orderId":-1,"state":0},"errorCode":0,"orderId":-1,"status":0,"type":""})");
    // The station reply's "taskArray" given as a non-object leaves the item at its defaults.
    EXPECT_EQ(readOk<ns::GetWifiApStation>(R"({"taskArray":[{"state":1}]})").taskArray.type, "");
}

TEST(WifiRecords, WifiListNullTexts) {
    // A null text leaves the member as it was. Inside a fresh list item, the same null leaves an
    // empty text.
    ns::WifiListResult kept;
    kept.ssid = "old";
    EXPECT_EQ(readError(R"({"bssid":null,"level":1,"security":null,"ssid":null,"state":0})", kept), "");
    EXPECT_EQ(kept.ssid, "old");  // null keeps the member
    const auto list = readOk<ns::WifiListInfo>(R"({"result":[{"bssid":null,"level":1,"security":"s","ssid":null,"state":0}]})");
    EXPECT_EQ(list.result.at(0).ssid, "");
    EXPECT_EQ(list.result.at(0).security, "s");

    // Null is tolerated only as the value of a string member that is present. A missing ssid, a
    // number for bssid or a null level all fail, and result is required.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"result":[{"bssid":null,"level":1,"security":null,"state":0}]})", "[json.exception.out_of_range.403] key 'ssid' not found"},
        {R"({"result":[{"bssid":1,"level":1,"security":null,"ssid":null,"state":0}]})",
         "[json.exception.type_error.302] type must be string, but is number"},
        {R"({"result":[{"bssid":null,"level":null,"security":null,"ssid":null,"state":0}]})",
         "[json.exception.type_error.302] type must be number, but is null"},
        {"{}", "[json.exception.out_of_range.403] key 'result' not found"},
    };
    for (const auto& c : bad) EXPECT_EQ(freshError<ns::WifiListInfo>(c.first), c.second) << c.first;
}

TEST(WifiRecords, FailingEnvelopes) {
    // Each case stops at the first missing or mistyped member, and the message names it.
    const std::pair<const char*, const char*> connect[] = {
        {R"({"sn":"S"})", "[json.exception.out_of_range.403] key 'taskInfo' not found"},
        {R"({"sn":"S","taskInfo":{"ssid":"n"}})", "[json.exception.out_of_range.403] key 'password' not found"},
        {R"({"sn":"S","taskInfo":{"ssid":"n","password":5}})", "[json.exception.type_error.302] type must be string, but is number"},
    };
    for (const auto& c : connect) EXPECT_EQ(freshError<ns::WifiConnect>(c.first), c.second) << c.first;
    EXPECT_EQ(freshError<ns::WifiDisconnect>(R"({"sn":"S","taskInfo":{}})"), "[json.exception.out_of_range.403] key 'ssid' not found");
    EXPECT_EQ(freshError<ns::WifiState>(R"({"sn":"S","taskInfo":{"state":"on"}})"),
              "[json.exception.type_error.302] type must be number, but is string");
    EXPECT_EQ(freshError<ns::SetWifiApStationSwitch>(R"({"sn":"S","taskInfo":{"state":1,"ssid":"n","password":"p","hiddenSSID":0}})"),
              "[json.exception.type_error.302] type must be boolean, but is number");
    // channelID is required with a capital D, so the channelId spelling fails as a missing key.
    EXPECT_EQ(freshError<ns::APNetwork>(R"({"sn":"S","taskInfo":{"aliasName":"a","suffix":"s","password":"p","channelId":6}})"),
              "[json.exception.out_of_range.403] key 'channelID' not found");
    EXPECT_EQ(freshError<ns::WifiAPOpenStatus>(R"({"enable":"true"})"), "[json.exception.type_error.302] type must be boolean, but is string");
}

}  // namespace
