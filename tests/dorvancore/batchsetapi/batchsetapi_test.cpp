// Batch search, login and set-up through the module, with several fake
// terminals answering a loopback search. Each TEST runs in its own process.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "batchsetapi/batchsetapi.h"
#include "dorvancore.h"
#include "dorvancore/dorvancore.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "fakesearchresponder.h"
#include "faketerminal.h"
#include "kitsession.h"
#include "testroot.h"

using dorvan::test::FakeReply;
using dorvan::test::FakeSearchResponder;
using dorvan::test::FakeTerminal;
using dorvan::test::HostAnswers;
using json = nlohmann::json;
using namespace std::chrono_literals;

namespace {

class BatchSet : public ::testing::Test {
protected:
    void SetUp() override {
        dorvan::Settings s = dorvan::Settings::get();
        s.searchAddress = "127.0.0.1";
        s.searchLocalPort = 0;
        s.searchPort = m_net.port();
        s.timeScale = 0.05;  // search wait 250 ms, login pause 25 ms
        dorvan::Settings::overrideForTest(s);
        ASSERT_EQ(init(m_root.path().c_str(), ""), 0);
        m_batch = DorvanCore::getInstance().module<BatchSetAPI>();
        ASSERT_TRUE(m_batch);
    }

    void TearDown() override {
        for (const char* sn : {"SN-B1", "SN-B2", "SN-B3", "SN-B5"})
            disconnectFromTerminal(json{{"sn", sn}, {"loginType", 0}}.dump().c_str(), nullptr);
    }

    // A terminal answering the search and, when given, logins.
    void addTerminal(const std::string& sn, FakeTerminal& term, FakeReply login, bool logined = false) {
        json reply = {{"sn", sn}, {"username", "admin"}, {"logined", true}, {"validition", true}};
        if (login.code == 0) login.body = reply.dump();
        term.reply(0, login);
        m_net.addTerminal(FakeSearchResponder::description(sn, term.port(), term.port(en_SYSSET), logined));
    }

    static CompletionCallback into(HostAnswers& answers) {
        return [&answers](uint16_t code, const char* text) { answers.add(code, text); };
    }

    dorvan_test::TestRoot m_root;
    FakeSearchResponder m_net;
    std::shared_ptr<BatchSetAPI> m_batch;
};

TEST_F(BatchSet, LogsInOnlyListedUnheldTerminalsOnceEach) {
    FakeTerminal t1, t2, t3, t4, t5;
    addTerminal("SN-B1", t1, FakeReply::ok());
    addTerminal("SN-B1", t1, FakeReply::ok());  // answers the search twice
    addTerminal("SN-B2", t2, FakeReply::ok());
    addTerminal("SN-B3", t3, FakeReply::error(9, "refused"));
    addTerminal("SN-B4", t4, FakeReply::ok(), /*logined=*/true);
    addTerminal("SN-B5", t5, FakeReply::ok());  // found, but not listed by the caller
    m_net.addAnswer("not a search answer");

    HostAnswers answers;
    m_batch->batchLogin("pw-batch", {"SN-B1", "SN-B2", "SN-B3", "SN-B4", "SN-MISSING"}, into(answers));
    ASSERT_TRUE(t1.waitFor([&] { return !answers.all().empty(); }));
    auto all = answers.all();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].first, 0);
    EXPECT_EQ(json::parse(all[0].second), json::parse(R"({"data":[{"sn":"SN-B1","errorCode":0},
                                                                  {"sn":"SN-B2","errorCode":0}]})"));
    // One login each, with the caller's password; none for the held or unlisted one.
    ASSERT_EQ(t1.requests(0).size(), 1u);
    EXPECT_EQ(json::parse(t1.requests(0)[0].body)["password"], "pw-batch");
    EXPECT_EQ(json::parse(t1.requests(0)[0].body)["username"], "admin");
    EXPECT_EQ(t2.requests(0).size(), 1u);
    EXPECT_EQ(t3.requests(0).size(), 1u);
    EXPECT_TRUE(t4.requests(0).empty());
    EXPECT_TRUE(t5.requests(0).empty());

    // A later link loss reaches the login callbacks but gives no second answer.
    t1.closeLinks();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(answers.all().size(), 1u);
}

TEST_F(BatchSet, SetsUpListedTerminalsWithTheirOwnCodes) {
    FakeTerminal t1, t2;
    addTerminal("SN-B1", t1, FakeReply::ok());
    addTerminal("SN-B2", t2, FakeReply::ok());
    HostAnswers logins;
    m_batch->batchLogin("pw", {"SN-B1", "SN-B2"}, into(logins));
    ASSERT_TRUE(t1.waitFor([&] { return !logins.all().empty(); }));
    t2.reply(27, FakeReply::error(5, "no"));

    const json attributes = {{"sn", "SN-OTHER"}, {"width", 64}, {"height", 32}, {"xCount", 1},
                             {"yCount", 1},      {"orders", {0}}, {"portNumber", 1}};
    HostAnswers set;
    m_batch->batchSetScreenAttribute(attributes.dump(), {"SN-B2", "SN-B1", "SN-B1"}, into(set));
    ASSERT_TRUE(t1.waitFor([&] { return !set.all().empty(); }));
    auto all = set.all();
    ASSERT_EQ(all.size(), 1u);
    const json data = json::parse(all[0].second)["data"];
    ASSERT_EQ(data.size(), 2u);
    for (const json& row : data) EXPECT_EQ(row["errorCode"], row["sn"] == "SN-B1" ? 0 : 5) << row;
    // Each terminal is set up once, though the caller named one twice.
    EXPECT_EQ(t1.requests(27).size(), 1u);
    EXPECT_EQ(t2.requests(27).size(), 1u);

    HostAnswers bad;
    m_batch->batchSetRecvCardFile("{not json", {"SN-B1"}, into(bad));
    ASSERT_EQ(bad.all().size(), 1u);
    EXPECT_EQ(bad.all()[0].first, ERR_JSON);

    HostAnswers empty;
    m_batch->batchSetScreenAttribute(attributes.dump(), {"SN-NONE"}, into(empty));
    ASSERT_EQ(empty.all().size(), 1u);
    EXPECT_EQ(empty.all()[0], std::make_pair(uint16_t(0), std::string(R"({"data":[]})")));
}

}  // namespace
