// Batch search, login and set-up through the module, with several fake
// terminals answering a loopback search. Each TEST runs in its own process.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "batchsetapi/batchsetapi.h"
#include "datamanager/idatamanager.h"
#include "dorvancore.h"
#include "dorvancore/dorvancore.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "exporthost.h"
#include "fakesearchresponder.h"
#include "faketerminal.h"
#include "ftpserver.h"
#include "testroot.h"

using dorvan_test::CallbackProbe;
using dorvan_test::FakeReply;
using dorvan_test::FakeSearchResponder;
using dorvan_test::FakeTerminal;
using dorvan_test::FtpServer;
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
        announce(sn, term, std::move(login), logined, json::object());
    }

    // One that also tells of its FTP server: the port in its search answer,
    // the password in the read that follows a login.
    void addTerminalWithFtp(const std::string& sn, FakeTerminal& term, const FtpServer& ftp,
                            const std::string& password) {
        term.reply(153, FakeReply::ok(json{{"taskArray",
                                            {{{"type", "FTP_CONFIG"}, {"action", 5}, {"status", 0}, {"errorCode", 0},
                                              {"data", {{"password", password}}}}}}}
                                          .dump()));
        announce(sn, term, FakeReply::ok(), false, {{"ftpPort", ftp.port()}});
    }

    std::shared_ptr<BatchSetAPI> m_batch;

private:
    // The search answer carries the members of extra over the usual ones.
    void announce(const std::string& sn, FakeTerminal& term, FakeReply login, bool logined, const json& extra) {
        json reply = {{"sn", sn}, {"username", "admin"}, {"logined", true}, {"validition", true}};
        if (login.code == 0) login.body = reply.dump();
        term.reply(0, login);
        json description = json::parse(FakeSearchResponder::description(sn, term.port(), term.port(en_SYSSET), logined));
        description.update(extra);
        m_net->addTerminal(description.dump());
    }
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

// Each listed terminal gets the file over its own FTP server, in the folder
// it names, and is then told the file's name; the one answer lists every
// terminal with the code of its own last step.
TEST_F(BatchSet, ReceivingCardFileGoesUpToEachTerminal) {
    FtpServer ftp1, ftp2, ftp3;
    ASSERT_TRUE(ftp1.running() && ftp2.running() && ftp3.running());
    FakeTerminal t1, t2, t3;
    addTerminalWithFtp("SN-B1", t1, ftp1, ftp1.password());
    addTerminalWithFtp("SN-B2", t2, ftp2, "not-the-password");  // its FTP server refuses the login
    addTerminalWithFtp("SN-B3", t3, ftp3, ftp3.password());
    CallbackProbe logins;
    m_batch->batchLogin("pw", {"SN-B1", "SN-B2", "SN-B3"}, logins.callback());
    ASSERT_TRUE(logins.waitFor(1, 20s));
    ASSERT_EQ(json::parse(logins.first().text)["data"].size(), 3u) << logins.first().text;
    // The passwords read after the logins are stored before the set-up starts.
    ASSERT_TRUE(dorvan_test::waitUntil(
        [&] {
            const auto password = [](const char* sn) { return store().getStringFromSN(sn, DorvanFieldName::passWordFtp); };
            return password("SN-B1") == ftp1.password() && password("SN-B2") == "not-the-password" &&
                   password("SN-B3") == ftp3.password();
        },
        20s));

    t1.reply(27, 4, 5, FakeReply::ok(R"({"uri":"/cards"})"));
    t2.reply(27, 4, 5, FakeReply::ok(R"({"uri":"/cards"})"));
    t3.reply(27, 4, 5, FakeReply::ok(R"({"uri":"/rc/in"})"));
    for (FakeTerminal* t : {&t1, &t2}) t->reply(27, 4, 4, FakeReply::ok(R"({"applied":true})"));
    t3.reply(27, 4, 4, FakeReply::error(6, "busy"));
    for (FakeTerminal* t : {&t1, &t2, &t3}) t->clearRecords();

    const std::string local = m_root.write("card.rcfg", "receiving card settings");
    const json param = {{"sn", "SN-OTHER"}, {"filePath", local}, {"fileName", "r.bin"}};
    CallbackProbe set;
    m_batch->batchSetRecvCardFile(param.dump(), {"SN-B1", "SN-B2", "SN-B3"}, set.callback());
    ASSERT_TRUE(set.waitFor(1, 20s));
    ASSERT_EQ(set.count(), 1u);
    EXPECT_EQ(set.first().code, 0);
    const json answer = json::parse(set.first().text);
    std::map<std::string, int> codes;
    for (const json& row : answer["data"]) codes[row["sn"]] = row["errorCode"];
    EXPECT_EQ(codes, (std::map<std::string, int>{{"SN-B1", 0}, {"SN-B2", ERR_CURLE_LOGIN_DENIED}, {"SN-B3", 6}}))
        << set.first().text;

    // The file lands on the servers that let it in, in the folder each terminal named.
    EXPECT_EQ(ftp1.readFile("cards/r.bin"), "receiving card settings");
    EXPECT_FALSE(ftp2.exists("cards/r.bin"));
    EXPECT_EQ(ftp3.readFile("rc/in/r.bin"), "receiving card settings");
    EXPECT_FALSE(ftp1.exists("rc/in/r.bin"));
    // Each terminal is asked for its folder; only those that got the file
    // are told its name.
    const auto steps = [](const FakeTerminal& t) {
        std::vector<std::pair<int, std::string>> out;
        for (const auto& r : t.requests(27)) {
            EXPECT_EQ(r.subCode, 4);
            out.emplace_back(r.method, r.body);
        }
        return out;
    };
    using Steps = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(steps(t1), (Steps{{5, ""}, {4, R"({"fileName":"r.bin"})"}}));
    EXPECT_EQ(steps(t2), (Steps{{5, ""}}));
    EXPECT_EQ(steps(t3), (Steps{{5, ""}, {4, R"({"fileName":"r.bin"})"}}));
}

}  // namespace
