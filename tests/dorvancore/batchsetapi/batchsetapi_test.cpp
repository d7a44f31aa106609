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
#include "exporthost.h"
#include "fakesearchresponder.h"
#include "faketerminal.h"
#include "testroot.h"

using dorvan_test::CallbackProbe;
using dorvan_test::FakeReply;
using dorvan_test::FakeSearchResponder;
using dorvan_test::FakeTerminal;
using json = nlohmann::json;
using namespace std::chrono_literals;

namespace {

class BatchSet : public dorvan_test::ExportHost {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ExportHost::SetUp());
        dorvan::Settings s = dorvan::Settings::get();
        // Search wait 1 s, login pause 100 ms: the batch takes the answers
        // that came within that fixed wait, each stored on arrival, so a
        // loaded machine needs room there.
        s.timeScale = 0.2;
        dorvan::Settings::overrideForTest(s);
        m_batch = DorvanCore::getInstance().module<BatchSetAPI>();
        ASSERT_TRUE(m_batch);
    }

    void TearDown() override {
        for (const char* sn : {"SN-B1", "SN-B2", "SN-B3", "SN-B5"})
            disconnectFromTerminal(json{{"sn", sn}, {"loginType", 0}}.dump().c_str(), nullptr);
        ExportHost::TearDown();
    }

    // A terminal answering the search and, when given, logins.
    void addTerminal(const std::string& sn, FakeTerminal& term, FakeReply login, bool logined = false) {
        json reply = {{"sn", sn}, {"username", "admin"}, {"logined", true}, {"validition", true}};
        if (login.code == 0) login.body = reply.dump();
        term.reply(0, login);
        m_net->addTerminal(FakeSearchResponder::description(sn, term.port(), term.port(en_SYSSET), logined));
    }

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
    m_net->addAnswer("not a search answer");

    CallbackProbe answers;
    m_batch->batchLogin("pw-batch", {"SN-B1", "SN-B2", "SN-B3", "SN-B4", "SN-MISSING"}, answers.callback());
    ASSERT_TRUE(answers.waitFor(1));
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.first().code, 0);
    EXPECT_EQ(json::parse(answers.first().text), json::parse(R"({"data":[{"sn":"SN-B1","errorCode":0},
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
    EXPECT_EQ(answers.count(), 1u);
}

TEST_F(BatchSet, SetsUpListedTerminalsWithTheirOwnCodes) {
    FakeTerminal t1, t2;
    addTerminal("SN-B1", t1, FakeReply::ok());
    addTerminal("SN-B2", t2, FakeReply::ok());
    CallbackProbe logins;
    m_batch->batchLogin("pw", {"SN-B1", "SN-B2"}, logins.callback());
    ASSERT_TRUE(logins.waitFor(1));
    t2.reply(27, FakeReply::error(5, "no"));

    const json attributes = {{"sn", "SN-OTHER"}, {"width", 64}, {"height", 32}, {"xCount", 1},
                             {"yCount", 1},      {"orders", {0}}, {"portNumber", 1}};
    CallbackProbe set;
    m_batch->batchSetScreenAttribute(attributes.dump(), {"SN-B2", "SN-B1", "SN-B1"}, set.callback());
    ASSERT_TRUE(set.waitFor(1));
    ASSERT_EQ(set.count(), 1u);
    const json data = json::parse(set.first().text)["data"];
    ASSERT_EQ(data.size(), 2u);
    for (const json& row : data) EXPECT_EQ(row["errorCode"], row["sn"] == "SN-B1" ? 0 : 5) << row;
    // Each terminal is set up once, though the caller named one twice.
    EXPECT_EQ(t1.requests(27).size(), 1u);
    EXPECT_EQ(t2.requests(27).size(), 1u);

    CallbackProbe bad;
    m_batch->batchSetRecvCardFile("{not json", {"SN-B1"}, bad.callback());
    ASSERT_EQ(bad.count(), 1u);
    EXPECT_EQ(bad.first().code, ERR_JSON);

    CallbackProbe empty;
    m_batch->batchSetScreenAttribute(attributes.dump(), {"SN-NONE"}, empty.callback());
    ASSERT_EQ(empty.count(), 1u);
    EXPECT_EQ(empty.first().code, 0);
    EXPECT_EQ(empty.first().text, R"({"data":[]})");
}

}  // namespace
