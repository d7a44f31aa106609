// Player binding and cloud player-list records.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "jsonserializer/cloudplayers.h"
#include "jsontesting.h"

namespace cloudplayerstest {
namespace {

using namespace jsontest;

// Tests the player-binding and cloud player-list records: canonical JSON must round-trip
// unchanged, fresh records write fixed defaults, and reading enforces which keys each record
// requires and which value types it accepts. `missing()` and the `k...` constants build the exact
// nlohmann::json exception texts that the read helpers return, so each failure is checked against
// its whole message. Table-driven cases pair a read function with input text and an expected
// error. Later tests read into records already holding values, to show which members a read keeps
// and which it replaces.
std::string missing(const char* key) {
    return std::string("[json.exception.out_of_range.403] key '") + key + "' not found";
}

// Type-error 302 messages, raised when a value's JSON type differs from what the member needs;
// several cases below reuse them.
const char* const kBooleanButString = "[json.exception.type_error.302] type must be boolean, but is string";
const char* const kNumberButString = "[json.exception.type_error.302] type must be number, but is string";
const char* const kStringButNull = "[json.exception.type_error.302] type must be string, but is null";

// One bind-data object in written form, with keys in sorted order. It is shared as "data" by both
// bind-player samples and by the required-key cases.
const char* const kBindData = R"({"playerList":[{"identifier":"i","isUsed":true,"name":"n","playerIdentifier":"p"}],"token":"t"})";

TEST(CloudPlayerRecords, CanonicalSamples) {
    const std::string data = kBindData;
    // Each sample is already in written form, so a round trip must reproduce it exactly. The key
    // order in these strings therefore follows the writer's sorted output.
    expectRoundTrip<ns::GetBindPlayerSn>(R"({"sn":"A1"})");
    expectRoundTrip<ns::GetBindPlayer>(
        R"({"playerInfo":{"baseUrl":"https://h","data":)" + data + R"(,"errorDescription":"","isBind":true,)"
        R"("password":"p","serverPlayerName":"s","status":[10000],"username":"u"},"sn":"A1"})");
    expectRoundTrip<ns::SetBindPlayer>(
        R"({"playerInfo":{"baseUrl":"https://h","data":)" + data + R"(,"isNewQelto":false,"password":"p",)"
        R"("username":"u"},"sn":"A1"})");
    expectRoundTrip<ns::Number>(R"({"number":12})");
    expectRoundTrip<ns::Name>(R"({"playerName":"n"})");
    expectRoundTrip<ns::PlayerNumberData>(R"({"baseUrl":"https://h","data":{"number":3,"token":"t"}})");
    expectRoundTrip<ns::PlayerNameData>(R"({"baseUrl":"https://h","data":{"playerName":"n","token":"t"}})");
    expectRoundTrip<ns::GetIdentifierResponceData>(R"({"data":{"identifierList":["a","b"]},"status":[10000]})");
    expectRoundTrip<ns::CloudPlayerList>(
        R"({"playerInfo":{"data":{"password":"p","playerType":1,"username":"u"},"host":"h"},"sn":"A1"})");
    expectRoundTrip<ns::GetCloudPlayerListData>(R"({"password":"p","playerType":2,"url":"u","username":"n"})");
    expectRoundTrip<ns::GetCloudPlayerListReturnData>(
        R"({"playerListReturnData":{"playerListReturnPlayerList":[{"identifier":"i","isUsed":false,"name":"n",)"
        R"("playerIdentifier":"p","velaPlayerRegister":true}],"token":"t"},"status":[1]})");
    expectRoundTrip<ns::getPlayerListResponseInfo>(
        R"({"data":{"playerList":[{"identifier":"i","isUsed":true,"name":"n","playerIdentifier":"p",)"
        R"("velaPlayerRegister":false}],"token":"t"},"status":[]})");
    expectRoundTrip<ns::getBindPlayerResponseInfo>(
        R"({"baseUrl":"b","data":{"playerList":[],"token":"t"},"isBind":true,"password":"p","username":"u"})");

    // This record is checked by writing it, reading it back and writing again, not against a
    // literal. Comparing the two writes plus the nested host name covers the round trip.
    ns::newPlayerBoundingInfo bounding;
    bounding.baseUrl = "https://h";
    bounding.token = "t";
    bounding.data.hostName = "host";
    const auto back = readOk<ns::newPlayerBoundingInfo>(write(bounding));
    EXPECT_EQ(write(back), write(bounding));
    EXPECT_EQ(back.data.hostName, "host");
}

TEST(CloudPlayerRecords, FreshRecordsWriteTheirDefaults) {
    // Fresh records write every member, nested ones in full: strings empty, numbers 0, booleans
    // false and lists [].
    EXPECT_EQ(write(ns::SetBindPlayer{}),
              R"({"playerInfo":{"baseUrl":"","data":{"playerList":[],"token":""},"isNewQelto":false,"password":"",)"
              R"("username":""},"sn":""})");
    EXPECT_EQ(write(ns::Number{}), R"({"number":0})");
    EXPECT_EQ(write(ns::GetBindPlayer{}),
              R"({"playerInfo":{"baseUrl":"","data":{"playerList":[],"token":""},"errorDescription":"",)"
              R"("isBind":false,"password":"","serverPlayerName":"","status":[],"username":""},"sn":""})");
    EXPECT_EQ(write(ns::PlayerListReturnPlayerList{}),
              R"({"identifier":"","isUsed":false,"name":"","playerIdentifier":"","velaPlayerRegister":false})");
}

TEST(CloudPlayerRecords, RequiredKeys) {
    const std::string data = kBindData;
    // info is the body of playerInfo without "isNewQelto". The first case therefore fails on
    // exactly that key, and the second adds it as a string.
    const std::string info = R"("baseUrl":"b","password":"p","username":"u","data":)" + data;
    struct Case {
        // One `freshError` instantiation, returning the read's error text or an empty string on
        // success.
        std::string (*read)(const std::string&);
        std::string text;
        std::string error;
    };
    // The cases cover a missing required key (out_of_range 403), a value of the wrong type
    // (type_error 302) and `at()` on a value that is no object (type_error 304). A failure deep
    // inside, such as "isUsed" in a playerList element, shows only the inner message, with no
    // path. Key lookup is case-sensitive, so "userName" does not satisfy "username".
    const Case cases[] = {
        {freshError<ns::SetBindPlayer>, R"({"sn":"A1","playerInfo":{)" + info + "}}", missing("isNewQelto")},
        {freshError<ns::SetBindPlayer>, R"({"sn":"A1","playerInfo":{"isNewQelto":"yes",)" + info + "}}", kBooleanButString},
        {freshError<ns::SetBindPlayer>, R"({"playerInfo":{}})", missing("sn")},
        {freshError<ns::SetBindPlayer>, R"({"sn":"A1"})", missing("playerInfo")},
        {freshError<ns::SetBindPlayer>, R"({"sn":"A1","playerInfo":7})",
         "[json.exception.type_error.304] cannot use at() with number"},
        {freshError<ns::SetBindPlayer>, "[]", "[json.exception.type_error.304] cannot use at() with array"},
        {freshError<ns::SetBindPlayer>,
         R"({"sn":"A1","playerInfo":{"isNewQelto":true,"baseUrl":"b","password":"p","username":"u","data":{"token":"t","playerList":[{"identifier":"i","name":"n","playerIdentifier":"p"}]}}})",
         missing("isUsed")},
        {freshError<ns::SetBindPlayer>,
         R"({"sn":"A1","playerInfo":{"isNewQelto":true,"baseUrl":"b","password":"p","username":"u","data":{"token":"t","playerList":[5]}}})",
         "[json.exception.type_error.304] cannot use at() with number"},
        {freshError<ns::GetBindPlayer>, R"({"sn":"A1","playerInfo":{"isBind":true,"errorDescription":"","baseUrl":"b","password":"p","username":"u","serverPlayerName":"s","data":)" + data + "}}",
         missing("status")},
        {freshError<ns::GetBindPlayerSn>, "{}", missing("sn")},
        {freshError<ns::Number>, R"({"number":"12"})", kNumberButString},
        {freshError<ns::Number>, "{}", missing("number")},
        {freshError<ns::Name>, R"({"playerName":null})", kStringButNull},
        {freshError<ns::PlayerNumberData>, R"({"data":{"number":1}})", missing("baseUrl")},
        {freshError<ns::PlayerNameData>, R"({"baseUrl":"b"})", missing("data")},
        {freshError<ns::newPlayerBoundingInfo>, R"({"data":{},"baseUrl":"b"})", missing("token")},
        {freshError<ns::CloudPlayerListPlayerInfo>, R"({"host":"h","data":{"username":"u","password":"p"}})", missing("playerType")},
        {freshError<ns::CloudPlayerListPlayerInfo>, R"({"host":"h","data":{"username":"u","password":"p","playerType":"1"}})",
         kNumberButString},
        {freshError<ns::GetCloudPlayerListData>, R"({"url":"u","username":"n","password":"p"})", missing("playerType")},
        {freshError<ns::getPlayerListResponseInfo>, R"({"data":{"token":"t","playerList":[]}})", missing("status")},
        {freshError<ns::getPlayerListResponseInfo>, R"({"status":[]})", missing("data")},
        {freshError<ns::getBindPlayerResponseInfo>, R"({"isBind":true,"baseUrl":"b","userName":"u","password":"p","data":{"token":"t","playerList":[]}})",
         missing("username")},
    };
    // Each case's text is streamed into the failure message, so a failing case can be told apart
    // from the rest.
    for (const Case& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;

    // Integers take fractions and booleans even when required.
    EXPECT_EQ(readOk<ns::Number>(R"({"number":12.8})").number, 12);
    // 12.8 reads as 12, so the fraction is dropped rather than rounded (rounding would give 13).
    // True reads as 1.
    EXPECT_EQ(readOk<ns::Number>(R"({"number":true})").number, 1);
}

TEST(CloudPlayerRecords, IdentifierReplyReadsWhatIsPresent) {
    // An object, an array and null all read with no error and leave both members empty, so this
    // reply requires no key.
    for (const char* text : {"{}", "[]", "null"}) {
        const auto r = readOk<ns::GetIdentifierResponceData>(text);
        EXPECT_TRUE(r.status.empty()) << text;
        EXPECT_TRUE(r.data.identifierList.empty()) << text;
    }
    // The nested list is read fresh: identifiers already held do not stay.
    ns::GetIdentifierResponceData used;
    // The record is given values first, so the reads below show which members survive.
    used.data.identifierList = {"old"};
    used.status = {1};
    EXPECT_EQ(readError(R"({"data":{"identifierList":["x"]}})", used), "");
    EXPECT_EQ(used.data.identifierList, std::vector<std::string>{"x"});
    // status is absent from the text and keeps its earlier [1].
    EXPECT_EQ(used.status, std::vector<int32_t>{1});
    // A status that is a number instead of an array still fails with the 302 message.
    EXPECT_EQ(freshError<ns::GetIdentifierResponceData>(R"({"status":1})"),
              "[json.exception.type_error.302] type must be array, but is number");

    // "data" also comes as the list of identifiers alone, read fresh as well.
    EXPECT_EQ(readError(R"({"data":["P1",7]})", used), "");
    // The number 7 in the bare list becomes the string "7". List elements are converted, not
    // rejected, though null below still fails.
    EXPECT_EQ(used.data.identifierList, (std::vector<std::string>{"P1", "7"}));
    // The bare-list input writes back in the object form under "identifierList", with status still
    // [1] from before.
    EXPECT_EQ(write(used), R"({"data":{"identifierList":["P1","7"]},"status":[1]})");
    // A string "data" fits neither form and gives an empty list, with no error.
    EXPECT_TRUE(readOk<ns::GetIdentifierResponceData>(R"({"data":"P1"})").data.identifierList.empty());
    EXPECT_EQ(freshError<ns::GetIdentifierResponceData>(R"({"data":[null]})"),
              "[json.exception.type_error.302] type must be string, but is null");
}

TEST(CloudPlayerRecords, PlayerEntriesByTheirOwnRules) {
    // The response entry needs "playerIdentifier" present but takes null.
    const auto list = readOk<ns::GetPlayerListResponseData>(
        R"({"token":"t","playerList":[{"name":"n","identifier":"i","isUsed":true,"playerIdentifier":null}]})");
    ASSERT_EQ(list.playerList.size(), 1u);
    EXPECT_EQ(list.playerList[0].playerIdentifier, "");
    // velaPlayerRegister is not required here and stays at its false default when absent.
    EXPECT_FALSE(list.playerList[0].velaPlayerRegister);

    // An entry holding values shows that a null playerIdentifier leaves the held text in place
    // rather than clearing it. The absent velaPlayerRegister stays true.
    ns::GetPlayerListResponseplayerList entry;
    entry.playerIdentifier = "kept";
    entry.velaPlayerRegister = true;
    EXPECT_EQ(readError(R"({"name":"n","identifier":"i","isUsed":false,"playerIdentifier":null})", entry), "");
    EXPECT_EQ(entry.playerIdentifier, "kept");
    EXPECT_TRUE(entry.velaPlayerRegister);

    // Absent playerIdentifier fails with 403 and a number fails with 302, so this key must be
    // present as a string or null.
    EXPECT_EQ(freshError<ns::GetPlayerListResponseplayerList>(R"({"name":"n","identifier":"i","isUsed":true})"),
              missing("playerIdentifier"));
    EXPECT_EQ(freshError<ns::GetPlayerListResponseplayerList>(
                  R"({"name":"n","identifier":"i","isUsed":true,"playerIdentifier":5})"),
              "[json.exception.type_error.302] type must be string, but is number");

    // The return-data entry never fails for an absent key, but null is no text.
    const auto loose = readOk<ns::PlayerListReturnPlayerList>(R"({"name":"n"})");
    EXPECT_EQ(loose.name, "n");
    EXPECT_EQ(loose.playerIdentifier, "");
    // Unlike the response entry above, where null is passed over, this entry rejects null with the
    // 302 message.
    EXPECT_EQ(freshError<ns::PlayerListReturnPlayerList>(R"({"playerIdentifier":null})"), kStringButNull);

    // An empty object gives an empty status, an empty token and no players.
    const auto empty = readOk<ns::GetCloudPlayerListReturnData>("{}");
    EXPECT_TRUE(empty.status.empty());
    EXPECT_EQ(empty.playerListReturnData.token, "");
    EXPECT_TRUE(empty.playerListReturnData.playerListReturnPlayerList.empty());
    const auto elements = readOk<ns::GetCloudPlayerListReturnData>(
        R"({"playerListReturnData":{"playerListReturnPlayerList":[1,{"name":"b"}]}})");
    // The element 1 still takes a slot as a default entry, so the list has two entries and the
    // object is the second.
    ASSERT_EQ(elements.playerListReturnData.playerListReturnPlayerList.size(), 2u);
    EXPECT_EQ(elements.playerListReturnData.playerListReturnPlayerList[1].name, "b");
}

}  // namespace
}  // namespace cloudplayerstest
