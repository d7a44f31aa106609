// Screen binding, binding state, unbind and rename records.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "jsonserializer/screenbinding.h"
#include "jsontesting.h"

namespace screenbindingtest {
namespace {

using namespace jsontest;

// Expected error texts shared by the wrong-type cases below.
const char* const kStringButNumber = "[json.exception.type_error.302] type must be string, but is number";
const char* const kArrayButObject = "[json.exception.type_error.302] type must be array, but is object";
const char* const kArrayButString = "[json.exception.type_error.302] type must be array, but is string";
const char* const kNumberButString = "[json.exception.type_error.302] type must be number, but is string";

// The samples are in alphabetical key order so that reading and rewriting reproduces them exactly.
TEST(ScreenBinding, CanonicalSamples) {
    expectRoundTrip<ns::BindScreenForPalmo>(
        R"({"lang":"zh-cn","node":"cn","routineToken":"r","screenList":[{"height":1080,"password":"p",)"
        R"("screenName":"Hall","sn":"A1","userName":"u","version":"2.3.0.0.1","width":1920}],"type":1})");
    expectRoundTrip<ns::BindScreenForQelto>(
        R"({"palmoSnModels":[{"height":64,"screenName":"s","sn":"ZW5j","version":"v","width":128}],)"
        R"("platform":3,"systemPlatform":1,"type":2})");
    expectRoundTrip<ns::BindScreenForQeltoResponse>(
        R"({"data":{"fail":[{"date":"d2","snCode":"B2","snName":"n2"}],"success":[{"date":"d","snCode":"A1",)"
        R"("snName":"n"}]},"message":"ok","statusCode":10000})");
    expectRoundTrip<ns::BindScreenResponseForPalmo>(R"({"data":[{"sn":"A1","status":0}]})");
    expectRoundTrip<ns::CheckScreenStatusRequestForPalmo>(R"({"lang":"en","node":"us","routineToken":"r","sn":["A1","B2"]})");
    expectRoundTrip<ns::CheckScreenStatusRequestForQelto>(R"({"platform":3,"snList":["A1"]})");
    expectRoundTrip<ns::CheckScreenStatusResponsetForQelto>(
        R"({"data":{"notOnline":["B2"],"online":["A1"]},"http_code":200,"status":[]})");
    expectRoundTrip<ns::CheckScreenStatusResponseForPalmo>(R"({"data":[{"sn":"A1","status":3}]})");
    expectRoundTrip<ns::UnBindScreen>(R"({"lang":"en","node":"us","routineToken":"r","sn":["A1"],"type":1})");
    expectRoundTrip<ns::DeleteScreenRoutineRequest>(R"({"platform":3,"routineToken":"r","snList":["A1","B2"]})");
    expectRoundTrip<ns::UpdateScreenName>(R"({"lang":"en","node":"us","routineToken":"r","screenName":"n","sn":"A1"})");
    expectRoundTrip<ns::UpdateScreenNameRoutineRequest>(R"({"platform":3,"routineToken":"r","snCode":"A1","snName":"n"})");
    expectRoundTrip<ns::UpdateScreenNameRoutineResponse>(R"({"message":"ok","statusCode":10000})");
    expectRoundTrip<ns::UnBindScreenResponse>(R"({"code":0})");
}

// Most records default to empty strings and zeros. BindScreenForPalmo is the exception: it writes
// lang "en" and type 2.
TEST(ScreenBinding, FreshRecordsWriteTheirDefaults) {
    struct Case {
        std::string text;
        const char* expected;
    };
    const Case cases[] = {
        {write(ns::BindScreenForPalmo{}), R"({"lang":"en","node":"","routineToken":"","screenList":[],"type":2})"},
        {write(ns::BindScreenForQelto{}), R"({"palmoSnModels":[],"platform":0,"systemPlatform":0,"type":0})"},
        {write(ns::BindScreenForQeltoResponse{}), R"({"data":{"fail":[],"success":[]},"message":"","statusCode":0})"},
        {write(ns::CheckScreenStatusRequestForQelto{}), R"({"platform":0,"snList":[]})"},
        {write(ns::CheckScreenStatusResponsetForQelto{}), R"({"data":{"notOnline":[],"online":[]},"http_code":0,"status":[]})"},
        {write(ns::UnBindScreen{}), R"({"lang":"","node":"","routineToken":"","sn":[],"type":0})"},
        {write(ns::DeleteScreenRoutineRequest{}), R"({"platform":0,"routineToken":"","snList":[]})"},
        {write(ns::UpdateScreenNameRoutineResponse{}), R"({"message":"","statusCode":0})"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);

    // The brace list fills the entry in declaration order: sn "c24=", screenName "Hall", width
    // 1920, height 1080, version "2.4". The written keys still come out sorted: height,
    // screenName, sn, version, width.
    ns::BindScreenForQelto body;
    body.type = 2;
    body.platform = 3;
    body.systemPlatform = 1;
    body.palmoSnModels.push_back({"c24=", "Hall", 1920, 1080, "2.4"});
    EXPECT_EQ(write(body), R"({"palmoSnModels":[{"height":1080,"screenName":"Hall","sn":"c24=","version":"2.4",)"
                           R"("width":1920}],"platform":3,"systemPlatform":1,"type":2})");
}

TEST(ScreenBinding, HostRequestReading) {
    // An empty object leaves the non-zero defaults type 2 and lang "en" in place.
    auto bind = readOk<ns::BindScreenForPalmo>("{}");
    EXPECT_EQ(bind.type, 2);
    EXPECT_EQ(bind.lang, "en");
    EXPECT_EQ(bind.node, "");
    EXPECT_EQ(bind.routineToken, "");
    EXPECT_TRUE(bind.screenList.empty());
    // Numbers are lenient: 1.7 truncates to 1, and true reads as 1.
    EXPECT_EQ(readOk<ns::BindScreenForPalmo>(R"({"type":1.7})").type, 1);
    EXPECT_EQ(readOk<ns::BindScreenForPalmo>(R"({"type":true})").type, 1);

    // A list element that is no object is a screen at its defaults.
    bind = readOk<ns::BindScreenForPalmo>(R"({"screenList":[5,{"sn":"A1","width":64.9}]})");
    ASSERT_EQ(bind.screenList.size(), 2u);
    EXPECT_EQ(bind.screenList[0].sn, "");
    EXPECT_EQ(bind.screenList[0].width, 0);
    EXPECT_EQ(bind.screenList[1].sn, "A1");
    EXPECT_EQ(bind.screenList[1].width, 64);

    // Reading into a used record: absent keys stay, lists are replaced whole.
    ns::BindScreenForPalmo used;
    used.node = "cn";
    used.screenList.resize(3);
    // readError reads into an existing record and returns an empty string on success.
    EXPECT_EQ(readError(R"({"screenList":[{"sn":"B2"}]})", used), "");
    EXPECT_EQ(used.node, "cn");
    ASSERT_EQ(used.screenList.size(), 1u);
    EXPECT_EQ(used.screenList[0].sn, "B2");

    // The Palmo status request takes sn as a list of strings, not a single string.
    const auto status = readOk<ns::CheckScreenStatusRequestForPalmo>(R"({"sn":["A1","B2"]})");
    EXPECT_EQ(status.sn, (std::vector<std::string>{"A1", "B2"}));
    EXPECT_EQ(status.routineToken, "");

    EXPECT_EQ(readOk<ns::UnBindScreen>(R"({"sn":["A1"]})").sn, std::vector<std::string>{"A1"});
    // A top-level array is not an error; the record keeps its defaults.
    const auto rename = readOk<ns::UpdateScreenName>(R"(["A1"])");
    EXPECT_EQ(rename.sn, "");
    EXPECT_EQ(rename.screenName, "");
}

TEST(ScreenBinding, Replies) {
    // Members missing inside a reply entry default to empty strings, and a missing fail list reads
    // as empty.
    const auto bound = readOk<ns::BindScreenForQeltoResponse>(R"({"statusCode":10000,"data":{"success":[{"snCode":"A1"}]}})");
    EXPECT_EQ(bound.statusCode, 10000);
    ASSERT_EQ(bound.data.success.size(), 1u);
    EXPECT_EQ(bound.data.success[0].snCode, "A1");
    EXPECT_EQ(bound.data.success[0].date, "");
    EXPECT_EQ(bound.data.success[0].snName, "");
    EXPECT_TRUE(bound.data.fail.empty());

    const auto heartbeat = readOk<ns::CheckScreenStatusResponsetForQelto>(
        R"({"http_code":200,"status":[],"data":{"online":["A1"],"notOnline":["B2"]}})");
    EXPECT_EQ(heartbeat.data.online, std::vector<std::string>{"A1"});
    EXPECT_EQ(heartbeat.data.notOnline, std::vector<std::string>{"B2"});
    // "data":null reads as empty online and notOnline lists instead of failing.
    const auto empty = readOk<ns::CheckScreenStatusResponsetForQelto>(R"({"http_code":200,"data":null})");
    EXPECT_EQ(empty.http_code, 200);
    EXPECT_TRUE(empty.status.empty());
    EXPECT_TRUE(empty.data.online.empty());
    EXPECT_TRUE(empty.data.notOnline.empty());

    const auto renamed = readOk<ns::UpdateScreenNameRoutineResponse>("{}");
    EXPECT_EQ(renamed.message, "");
    EXPECT_EQ(renamed.statusCode, 0);
}

// Even the lenient readers fail when a key is present with the wrong JSON type, including inside
// list elements.
TEST(ScreenBinding, WrongTypesFail) {
    struct Case {
        std::string (*read)(const std::string&);
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {freshError<ns::BindScreenForPalmo>, R"({"screenList":{}})", kArrayButObject},
        {freshError<ns::BindScreenForPalmo>, R"({"screenList":[{"width":"1920"}]})", kNumberButString},
        {freshError<ns::BindScreenForPalmo>, R"({"lang":5})", kStringButNumber},
        {freshError<ns::BindScreenForQeltoResponse>, R"({"statusCode":"10000"})", kNumberButString},
        {freshError<ns::BindScreenForQeltoResponse>, R"({"data":{"fail":[{"snCode":1}]}})", kStringButNumber},
        {freshError<ns::CheckScreenStatusRequestForPalmo>, R"({"sn":"A1"})", kArrayButString},
        {freshError<ns::CheckScreenStatusRequestForPalmo>, R"({"sn":["A1",7]})", kStringButNumber},
        {freshError<ns::CheckScreenStatusResponsetForQelto>, R"({"data":{"online":[1]}})", kStringButNumber},
        {freshError<ns::CheckScreenStatusResponsetForQelto>, R"({"status":200})",
         "[json.exception.type_error.302] type must be array, but is number"},
        {freshError<ns::UnBindScreen>, R"({"sn":"A1"})", kArrayButString},
        {freshError<ns::UnBindScreen>, R"({"type":"1"})", kNumberButString},
        {freshError<ns::UpdateScreenName>, R"({"sn":1})", kStringButNumber},
        {freshError<ns::UpdateScreenNameRoutineResponse>, R"({"statusCode":"10000"})", kNumberButString},
        {freshError<ns::DeleteScreenRoutineRequest>, R"({"platform":null})",
         "[json.exception.type_error.302] type must be number, but is null"},
    };
    // The failing text is streamed with the mismatch to identify the case.
    for (const Case& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

}  // namespace
}  // namespace screenbindingtest
