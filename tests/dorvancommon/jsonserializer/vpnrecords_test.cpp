// VPN records in classic and task-array form.
#include <gtest/gtest.h>

#include "jsonserializer/vpnrecords.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

// The keys are in sorted order, so this sample round-trips as it stands.
const char* const kVpnInfo =
    R"({"address":"10.0.0.1","isReconnect":true,"name":"office","password":"pw","protocolType":2,"redialInterval":5,)"
    R"("redialNumber":3,"sessionTimeout":60,"sharedSecretKey":"psk","username":"u"})";

// Builds VPNInfoDetail text around kVpnInfo. The default source is the written default, so the
// result round-trips.
std::string detail(const std::string& source = R"({"platform":1,"type":0})") {
    return R"({"guid":"g","source":)" + source + R"(,"taskAction":"ADD","vpnInfo":)" + kVpnInfo + "}";
}

TEST(VpnRecords, CanonicalSamples) {
    expectRoundTrip<ns::VpnInfo>(kVpnInfo);
    expectRoundTrip<ns::VPNInfoDetail>(detail());
    expectRoundTrip<ns::VPN>(R"({"sn":"S","taskInfo":)" + detail() + "}");
    expectRoundTrip<ns::VPNRequestFor0x99>(R"({"action":2,"data":)" + detail() + R"(,"sn":"S"})");
    expectRoundTrip<ns::VPNRequestDataFor0x99>(R"({"source":{"platform":1,"type":0},"taskArray":[{"action":2,"orderId":-1,"taskArray":)" +
                                                detail() + R"(,"type":"VPN"}]})");
    // Every value here is a string except playerType.
    expectRoundTrip<ns::VpnInfoResponse>(
        R"({"guid":"g","isBolTredial":"true","password":"p","platform":"android","playerType":2,"redialInterval":"5",)"
        R"("redialNumber":"3","sessionTime":"60","sharedSecretKey":"k","softwareVersion":"1.0","taskAction":"a","time":"t",)"
        R"("username":"u","vpnAddress":"x","vpnName":"n","vpnType":"L2TP"})");
    expectRoundTrip<ns::ConnectInfo>(R"({"connectStatus":"1","failReasonCode":"0"})");
    expectRoundTrip<ns::NetWorkInfo>(R"({"ipAddress":"10.1.1.2"})");
}

TEST(VpnRecords, TaskPayloadTravelsUnderTaskArray) {
    // The source {"type":7} lacks platform.
    const auto env = readOk<ns::VPNRequestFor0x99>(R"({"sn":"S","action":2,"data":)" + detail(R"({"type":7})") + "}");
    ns::VPNRequestDataFor0x99 req;
    // The braces go type, orderId, action, payload, with the payload taken from the read envelope.
    req.taskArray.push_back({"VPN", -1, env.action, env.data});
    const std::string text = write(req);
    // The payload is written under the key taskArray, not data. The source gains platform 1 on the
    // way.
    EXPECT_EQ(text, R"({"source":{"platform":1,"type":0},"taskArray":[{"action":2,"orderId":-1,"taskArray":)" +
                        detail(R"({"platform":1,"type":7})") + R"(,"type":"VPN"}]})");
    EXPECT_EQ(text.find(R"("data")"), std::string::npos);
    // Reading also requires taskArray, and a data key is not accepted in its place.
    EXPECT_EQ(freshError<ns::VPNTaskArrayFor0x99>(R"({"type":"VPN","orderId":-1,"action":2,"data":{}})"),
              "[json.exception.out_of_range.403] key 'taskArray' not found");
}

TEST(VpnRecords, ReadRules) {
    // "source" reads what it finds; the rest is strict.
    const auto vpn = readOk<ns::VPN>(R"({"sn":"S","taskInfo":)" + detail("{}") + "}");
    EXPECT_EQ(vpn.taskInfo.source.platform, 1);
    EXPECT_EQ(readOk<ns::VPNInfoDetail>(detail("\"x\"")).source.platform, 1);

    // Each variant differs from the sample in one member: isReconnect removed, made numeric, or
    // redialNumber given as text.
    nlohmann::json noReconnect = nlohmann::json::parse(kVpnInfo);
    noReconnect.erase("isReconnect");
    nlohmann::json numericReconnect = nlohmann::json::parse(kVpnInfo);
    numericReconnect["isReconnect"] = 1;
    nlohmann::json textRedial = nlohmann::json::parse(kVpnInfo);
    textRedial["redialNumber"] = "3";
    const std::pair<std::string, const char*> bad[] = {
        {noReconnect.dump(), "[json.exception.out_of_range.403] key 'isReconnect' not found"},
        {numericReconnect.dump(), "[json.exception.type_error.302] type must be boolean, but is number"},
        {textRedial.dump(), "[json.exception.type_error.302] type must be number, but is string"},
    };
    for (const auto& c : bad) {
        EXPECT_EQ(freshError<ns::VpnInfo>(c.first), c.second) << c.first;
        const std::string env = R"({"sn":"S","taskInfo":{"guid":"g","taskAction":"a","source":{},"vpnInfo":)" + c.first + "}}";
        // The same error appears nested in a VPN envelope, where the surrounding source {} is
        // accepted.
        EXPECT_EQ(freshError<ns::VPN>(env), c.second);
    }
    // A boolean protocolType is accepted as a number, and redialNumber 3.7 is cut to 3.
    EXPECT_EQ(readOk<ns::VpnInfo>(R"({"name":"n","address":"a","protocolType":true,"username":"u","password":"p",)"
                                  R"("sharedSecretKey":"k","redialNumber":3.7,"redialInterval":0,"sessionTimeout":0,"isReconnect":false})")
                  .redialNumber,
              3);

    // Response fields must be strings, so the numeric redialNumber is refused.
    EXPECT_EQ(freshError<ns::VpnInfoResponse>(
                  R"({"guid":"g","platform":"p","taskAction":"a","softwareVersion":"s","playerType":1,"time":"t","vpnName":"n",)"
                  R"("vpnAddress":"x","vpnType":"v","username":"u","password":"p","sharedSecretKey":"k","redialNumber":3})"),
              "[json.exception.type_error.302] type must be string, but is number");
    // The top-level guid is present. The failure comes from the empty vpnInfo, whose first
    // required key is guid.
    EXPECT_EQ(freshError<ns::VPNInfoDetailResponse>(
                  R"({"guid":"g","taskAction":"a","source":{},"timeStamp":"t","vpnInfo":{}})"),
              "[json.exception.out_of_range.403] key 'guid' not found");
    // action must be a JSON number.
    EXPECT_EQ(freshError<ns::VPNRequestFor0x99>(R"({"sn":"S","action":"2"})"),
              "[json.exception.type_error.302] type must be number, but is string");
    // taskArray must be an array. The empty source is not what fails.
    EXPECT_EQ(freshError<ns::VPNRequestDataFor0x99>(R"({"source":{},"taskArray":{}})"),
              "[json.exception.type_error.302] type must be array, but is object");
}

TEST(VpnRecords, DetailResponseReadsItsParts) {
    const auto r = readOk<ns::VPNInfoDetailResponse>(
        R"({"guid":"g","taskAction":"a","source":{"type":1},"timeStamp":"t","vpnInfo":{"guid":"g","platform":"p",)"
        R"("taskAction":"a","softwareVersion":"s","playerType":1,"time":"t","vpnName":"n","vpnAddress":"x","vpnType":"v",)"
        R"("username":"u","password":"p","sharedSecretKey":"k","redialNumber":"3","redialInterval":"5","sessionTime":"9",)"
        R"("isBolTredial":"false"},"connectInfo":{"connectStatus":"ok","failReasonCode":""},"netWorkInfo":{"ipAddress":"1.2.3.4"}})");
    // The source lacks platform but still yields type 1.
    EXPECT_EQ(r.source.type, 1);
    EXPECT_EQ(r.vpnInfo.isBolTredial, "false");
    EXPECT_EQ(r.netWorkInfo.ipAddress, "1.2.3.4");
    // A default VpnInfoResponse, written and read back, passes, and connectInfo with empty strings
    // is accepted. The failure comes from netWorkInfo lacking ipAddress.
    EXPECT_EQ(freshError<ns::VPNInfoDetailResponse>(
                  R"({"guid":"g","taskAction":"a","source":{},"timeStamp":"t","vpnInfo":)" +
                  write(ns::VpnInfoResponse{}) + R"(,"connectInfo":{"connectStatus":"","failReasonCode":""},"netWorkInfo":{}})"),
              "[json.exception.out_of_range.403] key 'ipAddress' not found");
}

}  // namespace
