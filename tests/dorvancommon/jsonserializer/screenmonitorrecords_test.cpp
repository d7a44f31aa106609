// Receiving-card places and monitoring records: index maps, the numeric
// cable flag, float forms and the if-present readers.
#include <gtest/gtest.h>

#include "jsonserializer/screenmonitorrecords.h"
#include "jsontesting.h"

namespace {

using jsontest::expectRoundTrip;
using jsontest::freshError;
using jsontest::readError;
using jsontest::readOk;
using jsontest::write;

// Each sample must come back unchanged after a read and a write, so the samples are written with
// keys in sorted order and floats such as 3.0 keep their decimal point.
TEST(ScreenMonitorRecords, CanonicalSamples) {
    expectRoundTrip<ns::ReceiveCardInfo>(
        R"({"data":{"receiveCardRegionInfo":[{"X":0,"XInPort":0,"Y":64,"YInPort":64,"colIndexInScreen":0,)"
        R"("connectIndex":1,"height":64,"portIndex":0,"rowIndexInScreen":1,"senderIndex":0,"width":128}]},"status":0})");
    expectRoundTrip<ns::ReceiveCardMonitorInfos>(
        R"({"data":{"screenMonitorData":[{"monitorCardMonitorInfo":{"deviceWorkState":2},)"
        R"("receiveCardMonitorInfo":{"deviceWorkState":1}}]},"status":1})");
    expectRoundTrip<ns::CabinDoorUpdateInfo>(R"({"isDoorOpen":true,"isUpdate":false})");
    // Index maps are written as arrays of [key, value] pairs rather than as JSON objects, and fan
    // values are floats, so 3.0 keeps its fraction on output.
    expectRoundTrip<ns::FansUpdateInfo>(R"({"fansMonitorInfoCollection":{"data":[[0,1.5],[2,3.0]]},"isUpdate":true})");
    expectRoundTrip<ns::HumidityUpdateInfo>(R"({"humidity":45,"isUpdate":true})");
    // workTime 8589934592 is larger than any 32-bit value, so this round trip only passes if that
    // field keeps at least 64 bits.
    expectRoundTrip<ns::ModuleUpdateInfo>(
        R"({"isUpdate":true,"moduleMonitorInfoCollection":{"data":[[3,{"Temperature":40.5,"busIndex":1,)"
        R"("colIndex":2,"deviceWorkStatus":0,"flashIndex":4,"rowIndex":5,"voltage":12.5,"workTime":8589934592}]]}})");
    // The key -1 is written before 1 because pairs come out in ascending key order.
    expectRoundTrip<ns::PowerUpdateInfo>(R"({"isUpdate":false,"powerMonitorInfoCollection":{"data":[[-1,7],[1,2]]}})");
    expectRoundTrip<ns::SmokeUpdateInfo>(R"({"isUpdate":true,"smoke":true})");
    // cableType is written as a boolean even though the reader also takes numbers. The empty list
    // under key 4 survives as [].
    expectRoundTrip<ns::SocketCableUpdateInfo>(
        R"({"isUpdate":true,"socketCableMonitorInfoList":[[0,[{"cableType":true,"isCableOK":true},{"cableType":false,"isCableOK":false}]],[4,[]]]})");
    expectRoundTrip<ns::TemperatureUpdateInfo>(R"({"isUpdate":true,"temprature":-12})");
    expectRoundTrip<ns::DeviceInfo>(R"({"deviceIndex":1,"deviceType":9})");

    // Only deviceWorkState appears in the output, so the writer leaves out the humidity and power
    // members even when they have been set.
    ns::MonitorCardMonitorInfo card;
    card.deviceWorkState = 3;
    card.humidity.humidity = 80;
    card.power.powerMonitorInfoCollection.data[1] = 2;
    EXPECT_EQ(write(card), R"({"deviceWorkState":3})");
    // An empty vector is written as [] rather than being left out.
    EXPECT_EQ(write(ns::ReceiveCardRegionInfo{}), R"({"receiveCardRegionInfo":[]})");
    EXPECT_EQ(write(ns::PowerUpdateInfoData{}), R"({"data":[]})");
}

TEST(ScreenMonitorRecords, IndexMaps) {
    struct Case { const char* text; const char* written; const char* error; };
    // Duplicate keys keep the first pair, so [1,5] is dropped. Extra elements after the second are
    // ignored, so [2,3,99] becomes [2,3]. Output is sorted (-3, 2, 5). A pair with only one
    // element fails on index 1, and a non-array pair, object data or a string in either slot fails
    // with a type error.
    const Case cases[] = {
        {R"({"data":[[1,2],[1,5]]})", R"({"data":[[1,2]]})", ""},
        {R"({"data":[[5,1],[2,3,99],[-3,0]]})", R"({"data":[[-3,0],[2,3],[5,1]]})", ""},
        {R"({"data":[]})", R"({"data":[]})", ""},
        {R"({"data":[[1]]})", "", "[json.exception.out_of_range.401] array index 1 is out of range"},
        {R"({"data":[1]})", "", "[json.exception.type_error.302] type must be array, but is number"},
        {R"({"data":{}})", "", "[json.exception.type_error.302] type must be array, but is object"},
        {R"({"data":[[1,"2"]]})", "", "[json.exception.type_error.302] type must be number, but is string"},
        {R"({"data":[["1",2]]})", "", "[json.exception.type_error.302] type must be number, but is string"},
    };
    for (const auto& c : cases) {
        ns::PowerUpdateInfoData power;
        EXPECT_EQ(readError(c.text, power), c.error) << c.text;
        // `!*c.error` is true only for an empty expected error, so the written form is checked
        // only for reads that must succeed.
        if (!*c.error) {
            EXPECT_EQ(write(power), c.written) << c.text;
        }
    }
    // The read map replaces the member whole.
    ns::PowerUpdateInfoData power;
    // The entry under key 9 is set before the read and must be gone afterwards.
    power.data[9] = 9;
    EXPECT_EQ(readError(R"({"data":[[1,2]]})", power), "");
    EXPECT_EQ(power.data, (std::map<int32_t, int32_t>{{1, 2}}));

    // Float, object and list values.
    EXPECT_EQ(write(readOk<ns::FansUpdateInfoData>(R"({"data":[[0,0.1],[1,30]]})")),
              R"({"data":[[0,0.10000000149011612],[1,30.0]]})");
    // Key 2 appears twice and the first object wins: Temperature 36.6 is kept (written as
    // 36.599998474121094, also single precision) and voltage stays at its default 0.0.
    auto modules = readOk<ns::ModuleUpdateInfoData>(R"({"data":[[2,{"Temperature":36.6}],[2,{"voltage":1}]]})");
    ASSERT_EQ(modules.data.size(), 1u);
    EXPECT_EQ(write(modules.data.at(2)),
              R"({"Temperature":36.599998474121094,"busIndex":0,"colIndex":0,"deviceWorkStatus":0,)"
              R"("flashIndex":0,"rowIndex":0,"voltage":0.0,"workTime":0})");
    // A numeric cableType of 2 reads as true.
    auto cables = readOk<ns::SocketCableUpdateInfo>(R"({"socketCableMonitorInfoList":[[1,[{"cableType":2}]]]})");
    EXPECT_TRUE(cables.socketCableMonitorInfoList.at(1).at(0).cableType);
    // The value paired with a cable-list key must be an array, so an object fails.
    EXPECT_EQ(freshError<ns::SocketCableUpdateInfo>(R"({"socketCableMonitorInfoList":[[1,{}]]})"),
              "[json.exception.type_error.302] type must be array, but is object");
}

TEST(ScreenMonitorRecords, CableTypeAndFlags) {
    struct Case { const char* text; bool value; const char* error; };
    // Any nonzero number reads as true. -0.5 reads as false, just as 0 does. Strings and null are
    // rejected rather than converted.
    const Case cases[] = {
        {R"({"cableType":2})", true, ""},       {R"({"cableType":true})", true, ""},
        {R"({"cableType":0})", false, ""},      {R"({"cableType":-0.5})", false, ""},
        {R"({"cableType":"1"})", false, "[json.exception.type_error.302] type must be number, but is string"},
        {R"({"cableType":null})", false, "[json.exception.type_error.302] type must be number, but is null"},
    };
    for (const auto& c : cases) {
        ns::SocketCableStatus s;
        EXPECT_EQ(readError(c.text, s), c.error) << c.text;
        if (!*c.error) {
            EXPECT_EQ(s.cableType, c.value) << c.text;
        }
    }
    // The braces fill isCableOK first and cableType second, so {false, true} writes cableType true
    // and isCableOK false.
    EXPECT_EQ(write(ns::SocketCableStatus{false, true}), R"({"cableType":true,"isCableOK":false})");
    // Unlike cableType, isCableOK accepts only a real boolean.
    EXPECT_EQ(freshError<ns::SocketCableStatus>(R"({"isCableOK":1})"),
              "[json.exception.type_error.302] type must be boolean, but is number");
}

TEST(ScreenMonitorRecords, IfPresentReaders) {
    // Absent keys leave the vector as it was (two elements stay). An empty array clears it. A
    // present array replaces it with freshly read elements.
    ns::ReceiveCardRegionInfo region;
    region.receiveCardRegionInfo.resize(2);
    EXPECT_EQ(readError("{}", region), "");
    EXPECT_EQ(region.receiveCardRegionInfo.size(), 2u);
    EXPECT_EQ(readError(R"({"receiveCardRegionInfo":[]})", region), "");
    EXPECT_TRUE(region.receiveCardRegionInfo.empty());
    EXPECT_EQ(readError(R"({"receiveCardRegionInfo":[{"Y":3}]})", region), "");
    // The new element has Y set to 3 and every other field at its default.
    EXPECT_EQ(region.receiveCardRegionInfo.at(0).Y, 3);

    // A nested key holding a non-object reads as an empty object.
    ns::ReceiveCardInfo info;
    info.data.receiveCardRegionInfo.resize(1);
    info.status = 4;
    // The nested data is rebuilt from defaults instead of being merged, so the pre-sized list is
    // emptied. status is absent, so it keeps 4.
    EXPECT_EQ(readError(R"({"data":7})", info), "");
    EXPECT_TRUE(info.data.receiveCardRegionInfo.empty());
    EXPECT_EQ(info.status, 4);
    // These two types read arrays, numbers and strings at the top level without error.
    for (const char* text : {"{}", "[]", "3", R"("x")"}) {
        EXPECT_EQ(freshError<ns::ScreenMonitorDataInfo>(text), "") << text;
        EXPECT_EQ(freshError<ns::FansUpdateInfo>(text), "") << text;
    }
    // Float forms and bad scalar types.
    EXPECT_EQ(write(readOk<ns::ModuleStatus>(R"({"voltage":12.5,"Temperature":true})")).substr(0, 19),
              R"({"Temperature":1.0,)");
    // Scalar fields reject strings, arrays and null with the library's type_error.302 text.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"deviceWorkStatus":"1"})", "[json.exception.type_error.302] type must be number, but is string"},
        {R"({"workTime":[]})", "[json.exception.type_error.302] type must be number, but is array"},
        {R"({"Temperature":null})", "[json.exception.type_error.302] type must be number, but is null"},
    };
    for (const auto& c : bad) EXPECT_EQ(freshError<ns::ModuleStatus>(c.first), c.second) << c.first;
    // A present receiveCardRegionInfo must be an array.
    EXPECT_EQ(freshError<ns::ReceiveCardRegionInfo>(R"({"receiveCardRegionInfo":{}})"),
              "[json.exception.type_error.302] type must be array, but is object");
}

}  // namespace
