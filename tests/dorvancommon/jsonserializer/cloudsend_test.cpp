// Cloud program send and control-plan records.
#include <gtest/gtest.h>

#include "jsonserializer/cloudsend.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

TEST(CloudSendRecords, CanonicalTextsReadBackUnchanged) {
    using RoundTrip = void (*)(const std::string&);
    struct Case { RoundTrip check; const char* text; };
    const Case cases[] = {
        {expectRoundTrip<ns::PalmoSendQeltoProgram>, R"({"id":"42","lang":"en","node":"us","sn":["SN1","SN2"]})"},
        {expectRoundTrip<ns::QeltoPlayerResponseInfoDataStatus>, R"({"hostIdentifier":"SN1","player_id":"p-1"})"},
        {expectRoundTrip<ns::QeltoPlayerResponseInfoData>, R"({"player_monitor_status":{"hostIdentifier":"SN1","player_id":"p-1"}})"},
        {expectRoundTrip<ns::QeltoPlayerResponseInfo>,
         R"({"playerInfo":[{"player_monitor_status":{"hostIdentifier":"SN1","player_id":"p-1"}}]})"},
        {expectRoundTrip<ns::QeltoPlayerResponse>,
         R"({"data":{"playerInfo":[{"player_monitor_status":{"hostIdentifier":"SN2","player_id":"p-2"}}]},"http_code":200,)"
         R"("status":[10000000]})"},
        {expectRoundTrip<ns::QeltoPlayerId>, R"({"id":"p-1","sn":"SN1"})"},
        {expectRoundTrip<ns::QeltoPlayerIdData>, R"({"data":[{"id":"p-1","sn":"SN1"},{"id":"p-2","sn":"SN2"}]})"},
        {expectRoundTrip<ns::SendQeltoProgram4Qelto>, R"({"player_id":["p-1"],"program_id":7})"},
        {expectRoundTrip<ns::SendQeltoProgramResponse4Qelto>, R"({"http_code":200,"status":[110250010101]})"},
        {expectRoundTrip<ns::GetQeltoControlPlanForPalmo>, R"({"lang":"en","node":"us","player_id":"p-1","taskType":"reboot"})"},
        {expectRoundTrip<ns::SetQeltoControlPlan>, R"({"player_ids":"p-1,p-2","task_id":"t-1"})"},
        {expectRoundTrip<ns::SetQeltoControlPlanResponse>, R"({"http_code":200,"status":[110250010101,0]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        c.check(c.text);
    }
}

TEST(CloudSendRecords, SendBodyAndPlayerList) {
    ns::SendQeltoProgram4Qelto body;
    body.player_id = {"p-1", "p-2"};
    body.program_id = 42;
    EXPECT_EQ(write(body), R"({"player_id":["p-1","p-2"],"program_id":42})");

    const auto players = readOk<ns::QeltoPlayerResponse>(R"({"data":{"playerInfo":[{"player_monitor_status":{"player_id":"p-1"}},3]}})");
    ASSERT_EQ(players.data.playerInfo.size(), 2u);
    EXPECT_EQ(players.data.playerInfo[0].player_monitor_status.player_id, "p-1");
    EXPECT_EQ(players.data.playerInfo[0].player_monitor_status.hostIdentifier, "");
    EXPECT_EQ(write(players.data.playerInfo[1]), R"({"player_monitor_status":{"hostIdentifier":"","player_id":""}})");

    const auto sent = readOk<ns::SendQeltoProgramResponse4Qelto>(R"({"http_code":200,"status":[110250010101]})");
    EXPECT_EQ(sent.status, (std::vector<int64_t>{110250010101}));

    using F = std::string (*)(const std::string&);
    struct Case { F read; const char* text; const char* error; };
    const Case cases[] = {
        {freshError<ns::SetQeltoControlPlan>, R"({"player_ids":["p-1"]})", "[json.exception.type_error.302] type must be string, but is array"},
        {freshError<ns::PalmoSendQeltoProgram>, R"({"sn":"SN1"})", "[json.exception.type_error.302] type must be array, but is string"},
        {freshError<ns::PalmoSendQeltoProgram>, R"({"id":42})", "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::SendQeltoProgram4Qelto>, R"({"program_id":"42"})", "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::QeltoPlayerResponse>, R"({"status":[10000000],"data":{"playerInfo":{}}})", "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::SendQeltoProgramResponse4Qelto>, R"({"status":[true]})", "[json.exception.type_error.302] type must be number, but is boolean"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

TEST(CloudSendRecords, ControlPlanReply) {
    const auto reply = readOk<ns::SetQeltoControlPlanResponse>(R"({"status":[true,false,1.9],"data":{"x":1}})");
    EXPECT_EQ(reply.status, (std::vector<int64_t>{1, 0, 1}));
    EXPECT_EQ(write(readOk<ns::SetQeltoControlPlanResponse>("[]")), R"({"http_code":0,"status":[]})");
    EXPECT_EQ(freshError<ns::SetQeltoControlPlanResponse>(R"({"status":["1"]})"),
              "[json.exception.type_error.302] type must be number, but is string");
}

}  // namespace
