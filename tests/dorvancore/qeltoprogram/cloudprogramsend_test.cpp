// Sending a cloud program to online players and following the send status
// through the public header, against the local HTTPS cloud.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "cloudhost.h"
#include "dorvancore/dorvancore.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "exporthost.h"
#include "qeltoprogram/qeltoprogram.h"

using dorvan_test::CallbackProbe;
using namespace dorvan_test;
using namespace std::chrono_literals;

namespace {

const char* const kPlayers = "/Rest/Vela/Player";
const char* const kPlan = "/Rest/Vela/generatePlan";
const char* const kProgress = "/Rest/Vela/PlayerProgramProgress";
// A status request names only node and lang.
const char* const kStatusJson = R"({"node":"us","lang":"en"})";

// An online player as the cloud lists it. hostIdentifier is what the request's sn values are
// matched against.
json player(const std::string& id, const std::string& sn) {
    return {{"player_monitor_status", {{"player_id", id}, {"hostIdentifier", sn}}}};
}

std::string players(std::vector<json> list) { return json{{"data", {{"playerInfo", list}}}}.dump(); }

// Send request with the program id given as a string.
std::string sendJson(std::vector<std::string> sn, const std::string& id = "42") {
    return json{{"node", "us"}, {"lang", "en"}, {"id", id}, {"sn", sn}}.dump();
}

// Fixture whose cloud lists four online players, two of them with serial SN2, and accepts every
// plan.
class CloudProgramSend : public CloudHost {
protected:
    void SetUp() override {
        CloudHost::SetUp();
        setCloudField(DorvanFieldName::CloudQeltoToken, "tok-S");
        m_cloud->reply("GET", kPlayers, 200,
                       players({player("p1", "SN1"), player("p3", "SN3"), player("p2", "SN2"), player("p2b", "SN2")}));
        // The case table below shows that this status is answered with Success.
        m_cloud->reply("POST", kPlan, 200, R"({"http_code":200,"status":[110250010101]})");
    }
};

}  // namespace

TEST_F(CloudProgramSend, PlanNamesTheRequestedOnlinePlayers) {
    // SN0 is not online and is skipped. SN2 asked for twice adds its players only once.
    EXPECT_EQ(one(sendQeltoProgram, sendJson({"SN0", "SN2", "SN2", "SN1"})), (Answer{0, "Success"}));
    const auto query = m_cloud->requests(kPlayers);
    ASSERT_EQ(query.size(), 1u);
    // Online players are fetched in one page of up to 1000, filtered on heartbeatStatus 1, with
    // the brackets percent-encoded.
    EXPECT_EQ(query[0].target, std::string(kPlayers) + "?search=&offset=0&limit=1000&filters%5BheartbeatStatus%5D%5B%5D=1");
    const auto plan = m_cloud->requests(kPlan);
    ASSERT_EQ(plan.size(), 1u);
    // Cloud order; a player listed twice by the cloud is chosen twice.
    EXPECT_EQ(plan[0].body, R"({"player_id":["p1","p2","p2b"],"program_id":42})");
    // Both the player query and the plan carry these three headers.
    for (const CloudRequest& r : {query[0], plan[0]}) {
        EXPECT_EQ(r.header("token"), "tok-S");
        EXPECT_EQ(r.header("from"), "palmo");
        EXPECT_EQ(r.header("content-type"), "application/json");
    }
    // An id that is no number goes as 0.
    EXPECT_EQ(one(sendQeltoProgram, sendJson({"SN3"}, "12a")), (Answer{0, "Success"}));
    // "12a" is not a number, so program_id is 0.
    EXPECT_EQ(m_cloud->requests(kPlan).back().body, R"({"player_id":["p3"],"program_id":0})");
    // The token must not appear in the log.
    EXPECT_EQ(logText().find("tok-S"), std::string::npos);
}

TEST_F(CloudProgramSend, AnswersOfThePlayersAndThePlan) {
    // An empty playerReply keeps the current player list, and an empty planReply expects no plan
    // to be posted. A plan with an empty or missing status gives 500, and http_code 401 gives 2027
    // even with an accepted status. Another status gives 65420, and an unreadable plan gives 16.
    // No requested player online gives 65421. An empty or missing playerInfo gives 2027.
    struct Case {
        std::string playerReply;
        std::string planReply;
        std::vector<std::string> sn;
        Answer expected;
    } cases[] = {
        {"", R"({"status":[110250010101]})", {"SN1"}, {0, "Success"}},
        {"", R"({"http_code":200,"status":[]})", {"SN1"}, {500, "error"}},
        {"", R"({"http_code":200})", {"SN1"}, {500, "error"}},
        {"", R"({"http_code":401,"status":[110250010101]})", {"SN1"}, {2027, "http error"}},
        {"", R"({"http_code":200,"status":[20000001]})", {"SN1"}, {65420, "ERR_SEND_QELTOPROGRAM_ERROR"}},
        {"", "<html>", {"SN1"}, {16, "json error"}},
        {"", R"({"status":"x"})", {"SN1"}, {16, "json error"}},
        {"", "", {"SN9"}, {65421, "ERR_NOT_ONLINE_PLAYER"}},
        {"", "", {}, {65421, "ERR_NOT_ONLINE_PLAYER"}},
        {players({}), "", {"SN1"}, {2027, "http error"}},
        {R"({"data":{}})", "", {}, {2027, "http error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerReply + " / " + c.planReply);
        if (!c.playerReply.empty()) m_cloud->reply("GET", kPlayers, 200, c.playerReply);
        if (!c.planReply.empty()) m_cloud->reply("POST", kPlan, 200, c.planReply);
        const size_t plans = m_cloud->requests(kPlan).size();
        EXPECT_EQ(one(sendQeltoProgram, sendJson(c.sn)), c.expected);
        // A plan is posted exactly once when the case supplies a plan reply, and never otherwise.
        EXPECT_EQ(m_cloud->requests(kPlan).size(), plans + (c.planReply.empty() ? 0 : 1));
    }
    // A player list that is no JSON fails the call (the library's text).
    m_cloud->reply("GET", kPlayers, 200, "oops");
    // A player list that is no JSON gives 16.
    EXPECT_EQ(one(sendQeltoProgram, sendJson({"SN1"})).code, 16);
    // A request without node, lang and id is refused.
    EXPECT_EQ(one(sendQeltoProgram, R"({"sn":"SN1"})"), (Answer{16, "json error"}));
    // A token that would split the header line goes nowhere.
    const size_t sent = m_cloud->requests().size();
    setCloudField(DorvanFieldName::CloudQeltoToken, "tok\r\nX: 1");
    EXPECT_EQ(one(sendQeltoProgram, sendJson({"SN1"})), (Answer{16, "json error"}));
    // The refused token sent nothing at all, not even the player query.
    EXPECT_EQ(m_cloud->requests().size(), sent);
}

namespace {

// The send status polls once a (scaled) period; a small scale keeps the
// periods short while the hour-long waits stay far away.
class CloudProgramSendStatus : public CloudProgramSend {
protected:
    void SetUp() override {
        CloudProgramSend::SetUp();
        dorvan::Settings s = dorvan::Settings::get();
        // A scale of 0.05 makes each poll period one twentieth as long.
        s.timeScale = 0.05;
        dorvan::Settings::overrideForTest(s);
        // The module is kept so tests can count its running polls.
        m_module = DorvanCore::getInstance().module<QeltoProgram>();
        ASSERT_TRUE(m_module);
        // The nth progress request gets m_replies[n], or the standing reading once those run out.
        // fetch_add gives each request its own index even when polls overlap.
        m_cloud->on("GET", kProgress, [this](const CloudRequest&) {
            const size_t n = m_polls.fetch_add(1);
            // The lock guards m_replies against replies() swapping it while a poll reads it.
            std::lock_guard<std::mutex> lk(m_replyMutex);
            return CloudReply{200, n < m_replies.size() ? m_replies[n] : m_reading};
        });
    }
    void TearDown() override {
        // No poll may outlive its test.
        one(stopQeltoSendStatus, "");
        EXPECT_TRUE(pollsEnded());
        m_module.reset();
        CloudProgramSend::TearDown();
    }
    // The first replies in order, then the reading for ever.
    void replies(std::vector<std::string> first) {
        // Same lock as the handler, so a poll sees either the old list or the new one.
        std::lock_guard<std::mutex> lk(m_replyMutex);
        m_replies = std::move(first);
    }
    bool pollsEnded() const { return pollsRunning(0); }
    // Waits (bounded) until exactly n polls run.
    bool pollsRunning(size_t n) const {
        // The wait is bounded at 20 seconds, and false means the count never reached n.
        const auto until = std::chrono::steady_clock::now() + 20s;
        while (m_module->runningSendStatusPolls() != n) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }

    // A good reading, whose total and download exceed 32 bits.
    const std::string m_reading =
        R"({"http_code":200,"status":[10000000],"data":[{"status":1,"id":"p1","name":"Lobby","program_name":"P",)"
        R"("program_type":1,"HeartbeatStatus":{"isHeartbeatOverdue":0,"heartbeatTime":"t","code":["a"]},)"
        R"("progress":0.5,"total":3000000000,"download":1500000000}]})";
    // The answer the reading gives: data becomes list, keys are sorted at every level, and large
    // numbers stay exact.
    const std::string m_readingAnswer =
        R"({"list":[{"HeartbeatStatus":{"code":["a"],"heartbeatTime":"t","isHeartbeatOverdue":0},"download":1500000000,)"
        R"("id":"p1","name":"Lobby","program_name":"P","program_type":1,"progress":0.5,"status":1,"total":3000000000}]})";
    std::shared_ptr<QeltoProgram> m_module;
    // Counts progress requests. It is atomic because the handler and the test both read and reset
    // it.
    std::atomic<size_t> m_polls{0};
    std::mutex m_replyMutex;
    std::vector<std::string> m_replies;
};

}  // namespace

TEST_F(CloudProgramSendStatus, ReadingsGoOnUntilTheStop) {
    // The call runs in the background and answers once for each reading.
    BackgroundCall status(getQeltoSendStatus, kStatusJson);
    ASSERT_TRUE(status.waitForAnswers(3));
    // After three readings the call is still running.
    EXPECT_FALSE(status.waitReturned(0ms));
    // The stop ignores its argument, answers Success at once and ends the running call.
    EXPECT_EQ(one(stopQeltoSendStatus, "ignored"), (Answer{0, "Success"}));
    ASSERT_TRUE(status.waitReturned());
    const auto got = status.answers();
    // The three awaited readings plus the closing answer. Every answer before the last is a
    // reading.
    ASSERT_GE(got.size(), 4u);
    for (size_t i = 0; i + 1 < got.size(); ++i) EXPECT_EQ(got[i], (Answer{0, m_readingAnswer}));
    EXPECT_EQ(got.back(), (Answer{65429, "ERR_STOP_GET_QELTOPROGRAM_STATUS"}));
    const auto sent = m_cloud->requests(kProgress);
    EXPECT_EQ(sent[0].header("token"), "tok-S");
    EXPECT_EQ(sent[0].header("from"), "palmo");
    EXPECT_TRUE(pollsEnded());
    // Stopped polls send nothing more.
    const size_t polls = m_cloud->requests(kProgress).size();
    // A stop with nothing running still succeeds and sends no more polls.
    EXPECT_EQ(one(stopQeltoSendStatus, ""), (Answer{0, "Success"}));
    EXPECT_EQ(m_cloud->requests(kProgress).size(), polls);
}

TEST_F(CloudProgramSendStatus, AnErrorEndsTheCallAndItsPoll) {
    // http_code 500 gives 2027, status 40000001 gives 65414, another status gives 65430, and a
    // reply that is no JSON or has a total that is a string gives 16.
    struct Case {
        std::string reply;
        Answer expected;
    } cases[] = {
        {R"({"http_code":500,"status":[10000000]})", {2027, "FTP_COULDNT_CONNECT"}},
        {R"({"http_code":200,"status":[40000001]})", {65414, "ERR_QELTO_TOKEN_OVER"}},
        {R"({"status":[20000001]})", {65430, "ERR_GET_QELTOPROGRAM_STATUS_ERROR"}},
        {"<html>", {16, "json error"}},
        {R"({"data":[{"total":"many"}]})", {16, "json error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Resets the index so the case's first replies start at 0.
        m_polls = 0;
        // Two good readings, then the case's reply.
        replies({m_reading, m_reading, c.reply});
        BackgroundCall status(getQeltoSendStatus, kStatusJson);
        // The error answer ends the call with no stop.
        ASSERT_TRUE(status.waitReturned());
        EXPECT_EQ(status.answers(), (std::vector<Answer>{{0, m_readingAnswer}, {0, m_readingAnswer}, c.expected}));
        // Nobody listens any more: the poll ends by itself, without a stop.
        EXPECT_TRUE(pollsEnded());
    }
    // A reading without status or "http_code" is a reading.
    replies({R"({"data":[]})"});
    // Reset after the new replies are in place, so the next poll reads index 0.
    m_polls = 0;
    BackgroundCall status(getQeltoSendStatus, kStatusJson);
    ASSERT_TRUE(status.waitForAnswers(1));
    // An empty data array gives an empty list.
    EXPECT_EQ(status.answers().front(), (Answer{0, R"({"list":[]})"}));
    EXPECT_EQ(one(stopQeltoSendStatus, ""), (Answer{0, "Success"}));
    EXPECT_TRUE(status.waitReturned());
}

TEST_F(CloudProgramSendStatus, AModuleCallerHearsPollsGoOnAfterAFailure) {
    // An empty reply and "<html>" both fail, and then the standing reading follows.
    replies({"", "<html>"});
    CallbackProbe probe;
    m_module->getQeltoSendStatus(kStatusJson, probe.callback());
    // For a module caller, failures do not end the poll: 16, 16, then a reading with 0.
    ASSERT_TRUE(probe.waitFor(3, 20s));
    EXPECT_EQ(probe.codes()[0], 16);
    EXPECT_EQ(probe.codes()[1], 16);
    EXPECT_EQ(probe.codes()[2], 0);
    // Stopping with an empty callback still ends the poll, and the probe then hears 65429.
    m_module->stopQeltoSendStatus("", CompletionCallback());
    ASSERT_TRUE(probe.waitForCode(65429, 20s));
    EXPECT_TRUE(pollsEnded());
}

TEST_F(CloudProgramSendStatus, AStopEndsEveryRunningPollAndALaterStartRunsOn) {
    // A stop before any poll changes nothing for the ones that follow.
    EXPECT_EQ(one(stopQeltoSendStatus, ""), (Answer{0, "Success"}));
    // Two calls at once, each running its own poll.
    auto first = std::make_unique<BackgroundCall>(getQeltoSendStatus, kStatusJson);
    auto second = std::make_unique<BackgroundCall>(getQeltoSendStatus, kStatusJson);
    ASSERT_TRUE(first->waitForAnswers(1));
    ASSERT_TRUE(second->waitForAnswers(1));
    ASSERT_TRUE(pollsRunning(2));
    // One stop ends both polls.
    EXPECT_EQ(one(stopQeltoSendStatus, ""), (Answer{0, "Success"}));
    // Started while the stopped ones wait out their last period.
    BackgroundCall third(getQeltoSendStatus, kStatusJson);
    // Both stopped calls end with the stop code.
    for (auto* call : {first.get(), second.get()}) {
        ASSERT_TRUE(call->waitReturned());
        EXPECT_EQ(call->answers().back(), (Answer{65429, "ERR_STOP_GET_QELTOPROGRAM_STATUS"}));
    }
    // The call started after the stop is the only poll left, so the stop does not carry over to
    // it.
    ASSERT_TRUE(pollsRunning(1));
    const size_t answered = third.answers().size();
    // It goes on reading for at least two more periods.
    ASSERT_TRUE(third.waitForAnswers(answered + 2));
    EXPECT_FALSE(third.waitReturned(0ms));
    EXPECT_EQ(one(stopQeltoSendStatus, ""), (Answer{0, "Success"}));
    ASSERT_TRUE(third.waitReturned());
    EXPECT_EQ(third.answers().back(), (Answer{65429, "ERR_STOP_GET_QELTOPROGRAM_STATUS"}));
}

TEST_F(CloudProgramSendStatus, BadRequestsStartNoPoll) {
    // A node that is not a string is refused without starting a poll.
    EXPECT_EQ(one(getQeltoSendStatus, R"({"node":1})"), (Answer{16, "json error"}));
    setCloudField(DorvanFieldName::CloudQeltoToken, "tok\nx");
    // A token with a newline is refused too. The checks below confirm that no poll runs and no
    // progress request was sent.
    EXPECT_EQ(one(getQeltoSendStatus, kStatusJson), (Answer{16, "json error"}));
    EXPECT_EQ(m_module->runningSendStatusPolls(), 0u);
    EXPECT_TRUE(m_cloud->requests(kProgress).empty());
}
