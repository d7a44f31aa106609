// Mobile network, APN list, Ethernet, flight mode and mobile module records.
#include <gtest/gtest.h>

#include "jsonserializer/mobilenetworkrecords.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

// A full APN entry with keys already sorted and every value a string except the two booleans.
// Writing a read entry must reproduce this text byte for byte.
const char* const kApn =
    R"({"Apn":"internet","authtype":"1","carrier":"c","isUsed":true,"isUserDefined":true,"mcc":"460","mmsc":"m",)"
    R"("mmsport":"80","mmsproxy":"mp","mnc":"01","password":"pw","port":"8080","protocol":"IP","proxy":"px",)"
    R"("roamingProtocol":"IPV6","server":"s","type":"default","user":"u"})";

// Each sample is compact with sorted keys, so reading it and writing it back must give identical
// text. This covers the nested mobileData, taskInfo and taskArray shapes.
TEST(MobileNetworkRecords, CanonicalSamples) {
    expectRoundTrip<ns::MobileNetwork>(
        R"({"mobileData":{"advanced":{"APN":{"providerName":"op"},"networkType":"LTE"},)"
        R"("basicConfigs":{"dataRoaming":false,"enable4G":true,"mobileData":true}},"sn":"S"})");
    expectRoundTrip<ns::APNInfoData>(kApn);
    expectRoundTrip<ns::APNInfo>(std::string(R"({"APNs":[)") + kApn + R"(],"sn":"S"})");
    expectRoundTrip<ns::APNSDatas>(std::string(R"({"APNs":[)") + kApn + "]}");
    expectRoundTrip<ns::EthernetInfo>(
        R"({"sn":"S","taskInfo":{"ethernets":[{"dhcp":false,"dns":["8.8.8.8","1.1.1.1"],"gateWay":"10.0.0.1",)"
        R"("ip":"10.0.0.2","mask":"255.0.0.0","name":"eth0","scopeId":0}]}})");
    expectRoundTrip<ns::FlightModeInfo>(R"({"enable":true,"sn":"S"})");
    expectRoundTrip<ns::NetworkStatus4G>(R"({"mobileNetState":1,"netType":13})");
    expectRoundTrip<ns::GetModuleInfoResponse>(
        R"({"currentTime":"t","taskArray":[{"action":5,"data":{"Imei":"8612","model":"EC20","version":"v1"},)"
        R"("errorCode":0,"orderId":-1,"status":0,"type":"GET_MODULE_INFO"}]})");
}

TEST(MobileNetworkRecords, ApnEntriesAsObjectsOrTexts) {
    const nlohmann::json entry = nlohmann::json::parse(kApn);
    // One APN entry is given as an object and the same entry as a string holding its JSON text.
    // Both must read to identical entries.
    const nlohmann::json env = {{"sn", "S"}, {"APNs", {entry, entry.dump()}}};
    const auto info = readOk<ns::APNInfo>(env.dump());
    ASSERT_EQ(info.APNs.size(), 2u);
    EXPECT_EQ(write(info.APNs[0]), kApn);
    EXPECT_EQ(write(info.APNs[1]), kApn);

    // Reading into the same record again appends; a fresh envelope does not.
    ns::APNInfo twice = info;
    EXPECT_EQ(readError(env.dump(), twice), "");
    // Two entries already held plus two read gives four.
    EXPECT_EQ(twice.APNs.size(), 4u);
    EXPECT_EQ(readOk<ns::APNSDatas>(R"({"APNs":[{}]})").APNs.size(), 1u);

    // Entries start empty and false.
    EXPECT_EQ(write(readOk<ns::APNSDatas>(R"({"APNs":["{}"]})")),
              R"({"APNs":[{"Apn":"","authtype":"","carrier":"","isUsed":false,"isUserDefined":false,"mcc":"","mmsc":"",)"
              R"("mmsport":"","mmsproxy":"","mnc":"","password":"","port":"","protocol":"","proxy":"","roamingProtocol":"",)"
              R"("server":"","type":"","user":""}]})");
    // With APNs absent the list stays empty and is still written as [].
    EXPECT_EQ(write(readOk<ns::APNInfo>(R"({"sn":"S"})")), R"({"APNs":[],"sn":"S"})");

    // Entries other than objects and strings fail with type_error 302 as expected strings, and a
    // string that is not JSON fails to parse. Inside an entry each field is type-checked: port
    // must be a string and isUsed a boolean.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"APNs":[true]})", "[json.exception.type_error.302] type must be string, but is boolean"},
        {R"({"APNs":[[]]})", "[json.exception.type_error.302] type must be string, but is array"},
        {R"({"APNs":[null]})", "[json.exception.type_error.302] type must be string, but is null"},
        {R"({"APNs":["apn"]})",
         "[json.exception.parse_error.101] parse error at line 1, column 1: syntax error while parsing value - invalid literal; last read: 'a'"},
        {R"({"APNs":[{"port":8080}]})", "[json.exception.type_error.302] type must be string, but is number"},
        {R"({"APNs":[{"isUsed":1}]})", "[json.exception.type_error.302] type must be boolean, but is number"},
    };
    for (const auto& c : bad) EXPECT_EQ(freshError<ns::APNInfo>(c.first), c.second) << c.first;
}

TEST(MobileNetworkRecords, EthernetRules) {
    // Only scopeId, name and dhcp are given. The missing dns and address fields are written as []
    // and "".
    const auto eth = readOk<ns::EthernetInfo>(R"({"sn":"S","taskInfo":{"ethernets":[{"scopeId":2,"name":"eth0","dhcp":true}]}})");
    EXPECT_EQ(write(eth.taskInfo),
              R"({"ethernets":[{"dhcp":true,"dns":[],"gateWay":"","ip":"","mask":"","name":"eth0","scopeId":2}]})");
    // The default scopeId is -1, yet a reader must supply scopeId for each entry.
    EXPECT_EQ(ns::Ethernets{}.scopeId, -1);

    // dhcp and scopeId are required in each entry, dns must be an array, and taskInfo requires
    // ethernets.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"sn":"S","taskInfo":{"ethernets":[{"scopeId":0,"name":"eth0"}]}})", "[json.exception.out_of_range.403] key 'dhcp' not found"},
        {R"({"sn":"S","taskInfo":{"ethernets":[{"name":"eth0","dhcp":true}]}})", "[json.exception.out_of_range.403] key 'scopeId' not found"},
        {R"({"sn":"S","taskInfo":{"ethernets":[{"scopeId":0,"name":"e","dhcp":true,"dns":"8.8.8.8"}]}})",
         "[json.exception.type_error.302] type must be array, but is string"},
        {R"({"sn":"S","taskInfo":{}})", "[json.exception.out_of_range.403] key 'ethernets' not found"},
    };
    for (const auto& c : bad) EXPECT_EQ(freshError<ns::EthernetInfo>(c.first), c.second) << c.first;
}

TEST(MobileNetworkRecords, RequiredKeys) {
    // enable4G, APN and providerName are required at their nesting levels. A non-object mobileData
    // fails in at() with type_error 304.
    const std::pair<const char*, const char*> mobile[] = {
        {R"({"sn":"S","mobileData":{"basicConfigs":{"mobileData":true,"dataRoaming":false},"advanced":{}}})",
         "[json.exception.out_of_range.403] key 'enable4G' not found"},
        {R"({"sn":"S","mobileData":{"basicConfigs":{"mobileData":true,"dataRoaming":false,"enable4G":true},"advanced":{"networkType":"x"}}})",
         "[json.exception.out_of_range.403] key 'APN' not found"},
        {R"({"sn":"S","mobileData":{"basicConfigs":{"mobileData":true,"dataRoaming":false,"enable4G":true},"advanced":{"networkType":"x","APN":{}}}})",
         "[json.exception.out_of_range.403] key 'providerName' not found"},
        {R"({"sn":"S","mobileData":true})", "[json.exception.type_error.304] cannot use at() with boolean"},
    };
    for (const auto& c : mobile) EXPECT_EQ(freshError<ns::MobileNetwork>(c.first), c.second) << c.first;

    // currentTime, orderId in each task and Imei in data are required. An empty taskArray is
    // accepted.
    const std::pair<const char*, const char*> module[] = {
        {R"({"taskArray":[]})", "[json.exception.out_of_range.403] key 'currentTime' not found"},
        {R"({"currentTime":"t","taskArray":[{"action":5,"errorCode":0,"orderId":1,"status":0,"type":"T","data":{"model":"m","version":"v"}}]})",
         "[json.exception.out_of_range.403] key 'Imei' not found"},
        {R"({"currentTime":"t","taskArray":[{"action":5,"errorCode":0,"status":0,"type":"T","data":{}}]})",
         "[json.exception.out_of_range.403] key 'orderId' not found"},
    };
    for (const auto& c : module) EXPECT_EQ(freshError<ns::GetModuleInfoResponse>(c.first), c.second) << c.first;
    EXPECT_TRUE(readOk<ns::GetModuleInfoResponse>(R"({"currentTime":"t","taskArray":[]})").taskArray.empty());

    // Flight mode and 4G status read what they find.
    EXPECT_EQ(write(readOk<ns::FlightModeInfo>(R"({"sn":"S","x":1})")), R"({"enable":false,"sn":"S"})");
    // Given an array, NetworkStatus4G sets nothing, so both fields are written as 0.
    EXPECT_EQ(write(readOk<ns::NetworkStatus4G>("[]")), R"({"mobileNetState":0,"netType":0})");
    // enable may be absent, but when present it must be a boolean.
    EXPECT_EQ(freshError<ns::FlightModeInfo>(R"({"enable":"on"})"), "[json.exception.type_error.302] type must be boolean, but is string");
}

}  // namespace
