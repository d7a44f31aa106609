// Binding-screen lists of the routine service and the bound-screen list.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "jsonserializer/screenlists.h"
#include "jsontesting.h"

namespace screenliststest {
namespace {

using namespace jsontest;

// Expected error texts shared by the wrong-type cases below.
const char* const kStringButNumber = "[json.exception.type_error.302] type must be string, but is number";
const char* const kStringButNull = "[json.exception.type_error.302] type must be string, but is null";
const char* const kNumberButString = "[json.exception.type_error.302] type must be number, but is string";
const char* const kNumberButBoolean = "[json.exception.type_error.302] type must be number, but is boolean";

TEST(ScreenLists, CanonicalSamples) {
    expectRoundTrip<ns::GetBindingScreenListForPalmo>(R"({"lang":"en","limit":20,"node":"us","offset":0,"routineToken":"r"})");
    // The Qelto paging fields are strings, not numbers.
    expectRoundTrip<ns::GetBindingScreenListForQelto>(R"({"currentPage":"2","pageSize":"20"})");
    expectRoundTrip<ns::GetBindingScreenListForQeltoWithSn>(R"({"currentPage":"1","pageSize":"1000","snList":["A1"]})");
    expectRoundTrip<ns::GetBindingScreenListResPonse4Qelto>(
        R"({"data":{"list":[{"failMessage":"busy","failType":2,"height":1080,"screenName":"s","sn":"A1",)"
        R"("version":"v","width":1920}]},"message":"ok","statusCode":10000})");
    expectRoundTrip<ns::GetBindingScreenListResPonse4Palmo>(
        R"({"list":[{"errorMessage":"e","errorStatus":3,"height":1080,"isUpgrade":true,"screenName":"s",)"
        R"("sn":"A1","status":2,"version":"v","width":1920}]})");
    expectRoundTrip<ns::GetBindedScreenList>(R"({"lang":"en","limit":10,"node":"us","offset":0,"qeltoToken":"q"})");
    expectRoundTrip<ns::GetBindedScreenListQelto>(
        R"({"fields":"f","filters":"x","limit":"10","offset":"0","search":"s","sort":"name","sortType":"asc"})");
    // The disk figures exceed 32 bits: 68719476736 is 2^36 and 4294967297 is 2^32 + 1. Both must
    // round trip unchanged.
    expectRoundTrip<ns::GetBindedScreenListQeltoResponse>(
        R"({"data":{"count":"1","filterResult":{"playerStatus":[{"mediaDisk":{"disks":[{"diskSize":68719476736,)"
        R"("diskUsed":4294967297}]},"player_current_state":{"screen_state":"on"},"schedule":{"schedule_name":"p"}}]},)"
        R"("playerInfo":[{"HeartbeatStatus":{"heartbeatTime":"t","isHeartbeatOverdue":1},"playerName":"n",)"
        R"("player_id":"7","player_monitor_status":{"hostIdentifier":"A1","softwareVersion":"v"},)"
        R"("player_window":[{"channel_id":"c","playerHeight":"1080","playerWidth":"1920","player_id":"7",)"
        R"("window-id":"w"}]}]},"http_code":200,"status":[]})");
    expectRoundTrip<ns::GetBindedScreenListResponseOnlyData>(
        R"({"list":[{"heartbeatTime":"t","height":1080,"player_id":"7","programName":"p","remainSpace":8589934592,)"
        R"("screenName":"s","screen_state":"on","sn":"A1","status":1,"version":"v","width":1920}]})");
    expectRoundTrip<ns::GetBindedScreenListResponse>(R"({"code":0,"list":[]})");
}

TEST(ScreenLists, FreshRecordsWriteTheirDefaults) {
    // The Palmo binding list defaults to limit 1000 and offset 1. The Qelto variants write
    // currentPage "1" and pageSize "1000" as strings.
    EXPECT_EQ(write(ns::GetBindingScreenListForPalmo{}),
              R"({"lang":"","limit":1000,"node":"","offset":1,"routineToken":""})");
    EXPECT_EQ(write(ns::GetBindingScreenListForQelto{}), R"({"currentPage":"1","pageSize":"1000"})");
    EXPECT_EQ(write(ns::GetBindingScreenListForQeltoWithSn{}), R"({"currentPage":"1","pageSize":"1000","snList":[]})");
    EXPECT_EQ(write(ns::GetBindedScreenList{}), R"({"lang":"","limit":0,"node":"","offset":0,"qeltoToken":""})");
    EXPECT_EQ(write(ns::GetBindedScreenListResponseOnlyData{}), R"({"list":[]})");

    ns::GetBindingScreenListResPonseData4Palmo entry;
    entry.sn = "A1";
    entry.status = 1;
    entry.width = 1920;
    entry.height = 1080;
    // errorStatus defaults to -1 while the other numbers default to 0.
    EXPECT_EQ(write(entry), R"({"errorMessage":"","errorStatus":-1,"height":1080,"isUpgrade":false,"screenName":"",)"
                            R"("sn":"A1","status":1,"version":"","width":1920})");

    ns::GetBindedScreenListQelto query;
    query.limit = "10";
    query.offset = "0";
    EXPECT_EQ(write(query), R"({"fields":"","filters":"","limit":"10","offset":"0","search":"","sort":"","sortType":""})");
}

TEST(ScreenLists, BindingListReading) {
    const auto request = readOk<ns::GetBindingScreenListForPalmo>("{}");
    EXPECT_EQ(request.limit, 1000);
    EXPECT_EQ(request.offset, 1);  // no "offset" asks for page 2, as the list operation expects
    EXPECT_EQ(request.routineToken, "");
    // An offset of 0.9 truncates to 0, and a boolean limit is accepted.
    EXPECT_EQ(readOk<ns::GetBindingScreenListForPalmo>(R"({"offset":0.9,"limit":true})").offset, 0);

    const auto answer = readOk<ns::GetBindingScreenListResPonse4Qelto>(
        R"({"statusCode":10000,"message":"ok","data":{"list":[{"sn":"A1","width":1920,"height":1080}]}})");
    ASSERT_EQ(answer.data.list.size(), 1u);
    EXPECT_EQ(answer.data.list[0].width, 1920);
    EXPECT_EQ(answer.data.list[0].height, 1080);
    EXPECT_EQ(answer.data.list[0].screenName, "");
    EXPECT_EQ(answer.data.list[0].failMessage, "");
    // "data":null gives an empty list, but "list":null inside data fails, as a wrong-type case
    // below shows.
    EXPECT_TRUE(readOk<ns::GetBindingScreenListResPonse4Qelto>(R"({"data":null})").data.list.empty());

    // The non-object element "A1" becomes an entry at its defaults, so both list positions are
    // kept.
    const auto elements = readOk<ns::GetBindingScreenListResPonse4Qelto>(R"({"data":{"list":["A1",{"sn":"B2"}]}})");
    ASSERT_EQ(elements.data.list.size(), 2u);
    EXPECT_EQ(elements.data.list[0].sn, "");
    EXPECT_EQ(elements.data.list[1].sn, "B2");

    // Reading into a used entry keeps the members the text leaves out.
    ns::GetBindingScreenListResPonseData4Palmo used;
    used.errorStatus = 4;
    used.isUpgrade = true;
    EXPECT_EQ(readError(R"({"sn":"A1"})", used), "");
    EXPECT_EQ(used.errorStatus, 4);
    EXPECT_TRUE(used.isUpgrade);
}

TEST(ScreenLists, BoundListReading) {
    // Empty input leaves the count, both player lists and status empty.
    const auto empty = readOk<ns::GetBindedScreenListQeltoResponse>("{}");
    EXPECT_TRUE(empty.status.empty());
    EXPECT_TRUE(empty.data.playerInfo.empty());
    EXPECT_TRUE(empty.data.filterResult.playerStatus.empty());
    EXPECT_EQ(empty.data.count, "");

    const auto counted = readOk<ns::GetBindedScreenListQeltoResponse>(R"({"data":{"count":"12"}})");
    EXPECT_EQ(counted.data.count, "12");

    // A null screen state from the cloud is the text "null", written back as a string.
    const auto state = readOk<ns::GetBindedScreenListQeltoResponse>(
        R"({"data":{"filterResult":{"playerStatus":[{"player_current_state":{"screen_state":null}}]}}})");
    ASSERT_EQ(state.data.filterResult.playerStatus.size(), 1u);
    const auto& current = state.data.filterResult.playerStatus[0].player_current_state;
    // On this record a null screen_state becomes the text "null". GetBindedScreenListData rejects
    // the same null, as a wrong-type case below shows.
    EXPECT_EQ(current.screen_state, "null");
    EXPECT_EQ(write(current), R"({"screen_state":"null"})");

    // The key "window-id" maps to the member windowId.
    const auto window = readOk<ns::GetBindedScreenListQeltoResponsePlayerWindow>(
        R"({"playerWidth":"1920","window-id":"w1"})");
    EXPECT_EQ(window.playerWidth, "1920");
    EXPECT_EQ(window.windowId, "w1");

    // Disk sizes past 32 bits come back unchanged.
    const char* const disks = R"({"diskSize":1099511627776,"diskUsed":-4294967296})";
    expectRoundTrip<ns::GetBindedScreenListQeltoResponseDisks>(disks);
    // 5e12 arrives as a floating number and is stored as the integer 5000000000000.
    EXPECT_EQ(readOk<ns::GetBindedScreenListQeltoResponseDisks>(R"({"diskSize":5e12})").diskSize, 5000000000000);

    // A top-level array, an empty object and an unknown key all read as empty strings without
    // error.
    for (const char* text : {"[]", "{}", R"({"other":1})"}) {
        const auto request = readOk<ns::GetBindedScreenList>(text);
        EXPECT_EQ(request.qeltoToken, "") << text;
        EXPECT_EQ(request.node, "") << text;
        EXPECT_EQ(request.lang, "") << text;
    }
}

TEST(ScreenLists, WrongTypesFail) {
    struct Case {
        std::string (*read)(const std::string&);
        const char* text;
        const char* error;
    };
    // Each record rejects a present key of the wrong JSON type, including keys nested inside
    // player lists and windows.
    const Case cases[] = {
        {freshError<ns::GetBindingScreenListForPalmo>, R"({"limit":"20"})", kNumberButString},
        {freshError<ns::GetBindingScreenListForQelto>, R"({"currentPage":2})", kStringButNumber},
        {freshError<ns::GetBindingScreenListForQeltoWithSn>, R"({"snList":[1]})", kStringButNumber},
        {freshError<ns::GetBindingScreenListResPonse4Qelto>, R"({"data":{"list":null}})",
         "[json.exception.type_error.302] type must be array, but is null"},
        {freshError<ns::GetBindingScreenListResPonse4Qelto>, R"({"message":null})", kStringButNull},
        {freshError<ns::GetBindingScreenListResPonseData4Palmo>, R"({"isUpgrade":1})",
         "[json.exception.type_error.302] type must be boolean, but is number"},
        {freshError<ns::GetBindedScreenListQeltoResponse>, R"({"data":{"count":12}})", kStringButNumber},
        {freshError<ns::GetBindedScreenListQeltoResponse>, R"({"data":{"playerInfo":[{"player_window":[{"playerWidth":1920}]}]}})",
         kStringButNumber},
        {freshError<ns::GetBindedScreenListQeltoResponse>, R"({"data":{"playerInfo":[{"HeartbeatStatus":{"isHeartbeatOverdue":"1"}}]}})",
         kNumberButString},
        {freshError<ns::GetBindedScreenListQeltoResponse>, R"({"data":{"playerInfo":{}}})",
         "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::GetBindedScreenListQeltoResponseCurrentStatus>, R"({"screen_state":0})", kStringButNumber},
        {freshError<ns::GetBindedScreenListQeltoResponseDisks>, R"({"diskSize":true})", kNumberButBoolean},
        {freshError<ns::GetBindedScreenListQeltoResponseDisks>, R"({"diskUsed":"1"})", kNumberButString},
        {freshError<ns::GetBindedScreenListData>, R"({"screen_state":null})", kStringButNull},
        {freshError<ns::GetBindedScreenListData>, R"({"remainSpace":false})", kNumberButBoolean},
        {freshError<ns::GetBindedScreenList>, R"({"limit":"10"})", kNumberButString},
        {freshError<ns::GetBindedScreenListQelto>, R"({"offset":0})", kStringButNumber},
        {freshError<ns::GetBindedScreenListResponse>, R"({"list":[{"height":"1"}]})", kNumberButString},
    };
    // The failing text is streamed with the mismatch to identify the case.
    for (const Case& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

}  // namespace
}  // namespace screenliststest
