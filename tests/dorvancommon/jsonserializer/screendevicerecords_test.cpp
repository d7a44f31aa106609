// The composite screen-device answer.
#include <gtest/gtest.h>

#include "jsonserializer/screendevicerecords.h"
#include "jsontesting.h"

namespace {

using jsontest::expectRoundTrip;
using jsontest::freshError;
using jsontest::readError;
using jsontest::readOk;
using jsontest::write;

// Only the statuses and a few LoRa fields are set; every other member writes its default.
TEST(ScreenDeviceRecords, ComposedAnswer) {
    ns::GetScreenDeviceInfo answer;
    answer.receiveCardinfo.status = 1;
    answer.receiveCardMonitorInfo.status = 1;
    answer.getLoraInfo.status = 0;
    answer.getLoraInfo.data.exist = true;
    // The frequency is a float. Written as a double, 433.1f becomes 433.1000061035156, and channel
    // is written as 3.0, so it is floating too.
    answer.getLoraInfo.data.frequency = 433.1f;
    answer.getLoraInfo.data.channel = 3;
    answer.getSensorInfo.status = 1;
    // 65535 is written unchanged as the mobile status.
    answer.getMobileInfo.status = 65535;
    const std::string text = write(answer);
    EXPECT_EQ(text,
              R"({"getLoraInfo":{"data":{"baudRate":0,"channel":3.0,"exist":true,"frequency":433.1000061035156,)"
              R"("modelNum":0,"power":0.0,"transSpeed":0.0,"version":0,"workState":0},"status":0},)"
              R"("getMobileInfo":{"data":{"existed":false},"status":65535},)"
              R"("getSensorInfo":{"data":{"sensorInfos":[]},"status":1},)"
              R"("receiveCardMonitorInfo":{"data":{"screenMonitorData":[]},"status":1},)"
              R"("receiveCardinfo":{"data":{"receiveCardRegionInfo":[]},"status":1}})");
    // The five keys come in this order.
    const char* const keys[] = {"getLoraInfo", "getMobileInfo", "getSensorInfo", "receiveCardMonitorInfo", "receiveCardinfo"};
    // Each search starts where the previous key was found, so every key must follow the one before
    // it.
    size_t at = 0;
    for (const char* k : keys) {
        const size_t found = text.find(std::string("\"") + k + "\":{\"data\"", at);
        ASSERT_NE(found, std::string::npos) << k;
        at = found;
    }
}

TEST(ScreenDeviceRecords, Readers) {
    // transSpeed is a float, so the text must hold 2.4f as a double, 2.4000000953674316, to round
    // trip exactly.
    expectRoundTrip<ns::GetLoraInfo>(
        R"({"data":{"baudRate":9600,"channel":1.5,"exist":true,"frequency":470.0,"modelNum":2,"power":20.0,)"
        R"("transSpeed":2.4000000953674316,"version":3,"workState":1},"status":0})");
    expectRoundTrip<ns::GetMobileInfo>(R"({"data":{"existed":true},"status":0})");

    // "receiveCardMonitorInfo" is never read.
    ns::GetScreenDeviceInfo info;
    info.receiveCardMonitorInfo.status = 9;
    // A non-object getMobileInfo (7) is accepted without error, while receiveCardinfo's status is
    // read normally.
    EXPECT_EQ(readError(R"({"receiveCardMonitorInfo":{"status":1},"receiveCardinfo":{"status":2},"getMobileInfo":7})", info), "");
    EXPECT_EQ(info.receiveCardMonitorInfo.status, 9);
    EXPECT_EQ(info.receiveCardinfo.status, 2);
    // Empty input and a top-level array both read without error.
    EXPECT_EQ(freshError<ns::GetScreenDeviceInfo>("{}"), "");
    EXPECT_EQ(freshError<ns::GetScreenDeviceInfo>("[]"), "");

    ns::Existed existed;
    existed.existed = true;
    // An absent existed key keeps the earlier true; a number in its place is a type error.
    EXPECT_EQ(readError("{}", existed), "");
    EXPECT_TRUE(existed.existed);
    EXPECT_EQ(readError(R"({"existed":1})", existed), "[json.exception.type_error.302] type must be boolean, but is number");

    const std::pair<const char*, const char*> lora[] = {
        {R"({"exist":1})", "[json.exception.type_error.302] type must be boolean, but is number"},
        {R"({"frequency":"433"})", "[json.exception.type_error.302] type must be number, but is string"},
        {R"({"version":null})", "[json.exception.type_error.302] type must be number, but is null"},
        {R"({"channel":true})", ""},
    };
    for (const auto& c : lora) EXPECT_EQ(freshError<ns::GetLoraInfos>(c.first), c.second) << c.first;
    // workState 40.9 truncates to 40.
    EXPECT_EQ(readOk<ns::GetLoraInfos>(R"({"workState":40.9})").workState, 40);
}

}  // namespace
