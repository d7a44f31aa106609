// Login, link life, password and resource reads through the public header,
// against the fake terminal on loopback. Each TEST runs in its own process:
// one core each.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "datamanager/datamanager.h"
#include "dorvancore.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "exporthost.h"
#include "fakesearchresponder.h"
#include "faketerminal.h"
#include "localcloud.h"
#include "tcp/eventloop.h"

namespace exportlogin_test {

using dorvan_test::Answer;
using dorvan_test::BackgroundCall;
using dorvan_test::CallbackProbe;
using dorvan_test::ExportHost;
using dorvan_test::FakeReply;
using dorvan_test::FakeTerminal;
using dorvan_test::waitUntil;
using json = nlohmann::json;
using namespace std::chrono_literals;

namespace {

const std::string kSn = "SN-EXPORT-1";
// The two disks add up to 1.5 + 2.25 = 3.75, which the login's follow-up read stores as
// "3.750000".
const char* const kStorage = R"({"storageInfos":[{"diskAvailableSize":1.5},{"diskAvailableSize":2.25}]})";
// FTP password the terminal hands out in its command-153 reply; it must never appear in the log or
// on the console.
const char* const kFtpSecret = "ftp-SECRET-3";

// A login reply with logined and validition true. Passing another sn turns it into a reply from
// another terminal.
std::string goodReply(const std::string& sn = kSn, const std::string& password = "pw-SECRET-1") {
    return json{{"sn", sn}, {"username", "admin"}, {"password", password}, {"logined", true}, {"validition", true}}
        .dump();
}

// Reply to command 153: one FTP_CONFIG task carrying the FTP password, which login's follow-up
// read stores as passWordFtp.
std::string ftpReply() {
    return json{{"taskArray",
                 {{{"type", "FTP_CONFIG"}, {"action", 5}, {"status", 0}, {"errorCode", 0},
                   {"data", {{"password", kFtpSecret}}}}}}}
        .dump();
}

// loginType picks the link: 0 and 1 are the two link modes, while 2 and -1 are refused as
// ERR_JSON.
std::string loginJson(int mode = 0, const std::string& sn = kSn, const std::string& password = "pw-SECRET-1") {
    return json{{"sn", sn}, {"username", "admin"}, {"password", password}, {"loginType", mode}, {"rememberPwd", 1}}
        .dump();
}

// Parameter for the disconnect and the resource reads, naming the same link mode as the login.
std::string snJson(const std::string& sn = kSn, int mode = 0) {
    return json{{"sn", sn}, {"loginType", mode}}.dump();
}

// What the plain host callbacks received, from any thread: login calls,
// disconnects, other calls.
CallbackProbe g_received[3];

// A capture-free function per probe, so each probe gets a distinct plain callback pointer the
// C-style entry points accept.
template <int N>
void host(unsigned short code, const char* text) {
    g_received[N].callback()(code, text);
}

CallbackProbe& loginAnswers() { return g_received[0]; }
CallbackProbe& disconnectAnswers() { return g_received[1]; }
CallbackProbe& answers() { return g_received[2]; }

// One loginTerminal call on its own host thread, as a host runs it.
std::unique_ptr<BackgroundCall> startLoginCall(const std::string& json) {
    // loginTerminal keeps its thread until the link ends, so it runs on its own thread.
    return std::make_unique<BackgroundCall>(loginTerminal, json, loginAnswers());
}

// The host's time scale: watchdog 750 ms, first login wait 1 s, operation
// limit 3 s; short, with room for a loaded machine.
class ExportLogin : public ExportHost {
protected:
    // The probes are global and are cleared for every test. The fixture scripts the login reply
    // and its two follow-up reads (storage, command 33/4/5, and FTP, command 153), and stores kSn
    // so login finds an address.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ExportHost::SetUp());
        for (CallbackProbe& probe : g_received) probe.clear();
        m_term.reply(0, FakeReply::ok(goodReply()));
        m_term.reply(33, 4, 5, FakeReply::ok(kStorage));
        m_term.reply(153, FakeReply::ok(ftpReply()));
        storeTerminal(kSn);
    }

    // A login that succeeded, its call still keeping its thread.
    std::unique_ptr<BackgroundCall> loggedIn(int mode = 0) {
        // Returns after the first status is 0, with the call still running on its thread.
        auto call = startLoginCall(loginJson(mode));
        EXPECT_TRUE(loginAnswers().waitFor(1));
        EXPECT_EQ(loginAnswers().codes().at(0), 0);
        return call;
    }

    void disconnectAndExpectReturn(BackgroundCall& call, int mode = 0) {
        // Closing on the login's own link mode is what lets the login call return.
        disconnectFromTerminal(snJson(kSn, mode).c_str(), host<1>);
        EXPECT_TRUE(call.waitReturned());
    }
};

TEST_F(ExportLogin, LoginOnEachLinkReadsAndDisconnects) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        for (CallbackProbe& probe : g_received) probe.clear();
        // Blanked each round so the waits below see values written by this login, not the previous
        // round.
        store().setMapValueFromSN(kSn, {{DorvanFieldName::CloudMemoryValue, ""}, {DorvanFieldName::passWordFtp, ""}});
        auto call = loggedIn(mode);
        EXPECT_EQ(json::parse(loginAnswers().results().at(0).text)["username"], "admin");
        EXPECT_EQ(DorvanCoreCommon::lookupTerminalState(kSn, EnTerminalTcpMode(mode)), en_LOGGED_IN);
        // The login request arrived on the link matching the mode.
        EXPECT_EQ(m_term.requests(0).back().link, EnTerminalTcpMode(mode));
        if (mode == 0) {
            // The follow-up reads go to the main link and land in the store.
            EXPECT_TRUE(waitUntil([&] { return store().getStringFromSN(kSn, DorvanFieldName::passWordFtp) == kFtpSecret; }));
            EXPECT_TRUE(waitUntil([&] { return store().getStringFromSN(kSn, DorvanFieldName::CloudMemoryValue) == "3.750000"; }));
            // The answer is already recorded on return, on this thread: the call is synchronous.
            getAvailableStorageData(snJson().c_str(), host<2>);
            ASSERT_EQ(answers().results().size(), 1u);
            EXPECT_EQ(answers().results()[0], (Answer{uint16_t(0), std::string(kStorage)}));
            EXPECT_EQ(answers().results()[0].thread, std::this_thread::get_id());
        }
        EXPECT_FALSE(call->waitReturned(0ms));
        disconnectAndExpectReturn(*call, mode);
        EXPECT_EQ(disconnectAnswers().results().at(0), (Answer{uint16_t(0), std::string("DisConnectSuccess")}));
        // The closing status ends the call without reaching the host.
        EXPECT_EQ(loginAnswers().codes(), std::vector<uint16_t>{0});
        // Statuses are delivered on the login call's own thread.
        EXPECT_EQ(loginAnswers().results().at(0).thread, call->threadId());
        EXPECT_EQ(DorvanCoreCommon::lookupTerminalState(kSn, EnTerminalTcpMode(mode)), en_LINK_CLOSED);
        EXPECT_TRUE(m_term.waitFor([&] { return m_term.openConnections() == 0; }));
    }
}

// Each row is a login reply: the code the host hears, the resulting state and the stored logined
// flag. Only an unreadable reply ends the call by itself; every other row keeps it waiting until
// the disconnect.
TEST_F(ExportLogin, ReplyToStateTable) {
    struct Row {
        const char* name;
        FakeReply reply;
        std::string storedPassword;
        uint16_t code;
        TerminalState state;
        bool logined;
        bool callEndsAlone;  // no further status can follow
    };
    const Row rows[] = {
        {"terminal refuses", FakeReply::error(9, "refused"), "", 9, en_CONNECTED, false, false},
        {"logged in", FakeReply::ok(goodReply()), "", 0, en_LOGGED_IN, true, false},
        {"held by another", FakeReply::ok(R"({"logined":false,"validition":true,"username":"other"})"), "", 0,
         en_LOGGED_BY_OTHER, false, false},
        {"wrong password, none stored", FakeReply::ok("{}"), "", 0, en_PASSWORD_ERROR, false, false},
        {"wrong password, stored one cleared", FakeReply::ok(R"({"validition":false,"logined":true})"), "old",
         ERR_PASSWORD_CLEARED, en_PASSWORD_ERROR, false, false},
        {"reply of another terminal", FakeReply::ok(goodReply("SN-OTHER")), "", ERR_LOGIN_SN_IS_ILLEGAL,
         en_CONNECTED, false, false},
        {"unreadable reply", FakeReply::ok("{not json"), "", ERR_JSON, en_CONNECTED, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        loginAnswers().clear();
        // Seeding these lets a row show what the reply changed: "old" turns a refused password
        // into ERR_PASSWORD_CLEARED, and "before" must survive another terminal's reply.
        store().setMapValueFromSN(kSn, {{DorvanFieldName::password, row.storedPassword},
                                        {DorvanFieldName::username, "before"},
                                        {DorvanFieldName::logined, "0"}});
        m_term.reply(0, row.reply);
        BackgroundCall call(loginTerminal, loginJson(), loginAnswers());
        ASSERT_TRUE(loginAnswers().waitFor(1));
        EXPECT_EQ(loginAnswers().codes().at(0), row.code);
        EXPECT_EQ(DorvanCoreCommon::lookupTerminalState(kSn, en_NORMAL), row.state);
        EXPECT_EQ(store().getBoolFromSN(kSn, DorvanFieldName::logined), row.logined);
        if (row.code == ERR_PASSWORD_CLEARED) {
            EXPECT_EQ(store().getStringFromSN(kSn, DorvanFieldName::password), "");
        }
        if (row.code == ERR_LOGIN_SN_IS_ILLEGAL) {
            // Nothing of another terminal's reply is stored.
            EXPECT_EQ(store().getStringFromSN(kSn, DorvanFieldName::username), "before");
            EXPECT_EQ(store().getStringFromSN(kSn, DorvanFieldName::password), "");
        }
        if (row.callEndsAlone) {
            EXPECT_TRUE(call.waitReturned());
        } else {
            EXPECT_FALSE(call.waitReturned(0ms));
        }
        // Sent even when the call has ended, so every row starts with no open connection.
        disconnectFromTerminal(snJson().c_str(), host<1>);
        EXPECT_TRUE(call.waitReturned());
        EXPECT_TRUE(m_term.waitFor([&] { return m_term.openConnections() == 0; }));
    }
}

// While the first login holds the link, these inputs answer once on the calling thread and return;
// none replaces the running call.
TEST_F(ExportLogin, StatusesAfterWhichNothingComesReturnAtOnce) {
    auto call = loggedIn();
    struct Row {
        const char* name;
        const char* json;
        uint16_t code;
    };
    const std::string again = loginJson();
    const Row rows[] = {
        {"already logged in", again.c_str(), ERR_ALREADY_LOGIN},
        {"empty serial number", R"({"sn":"","loginType":0})", ERR_SN_IS_ILLEGAL},
        {"malformed JSON", "{broken", ERR_JSON},
        {"wrong key type", R"({"sn":7})", ERR_JSON},
        {"null text", nullptr, ERR_JSON},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        answers().clear();
        // Called directly instead of through BackgroundCall, so the call must return.
        loginTerminal(row.json, host<2>);  // returns, or the test hangs
        ASSERT_EQ(answers().codes(), std::vector<uint16_t>{row.code});
    }
    // The link of the first login is untouched.
    EXPECT_EQ(DorvanCoreCommon::lookupTerminalState(kSn, en_NORMAL), en_LOGGED_IN);
    disconnectAndExpectReturn(*call);
}

TEST_F(ExportLogin, LoginsThatCannotStartReturnAtOnce) {
    // Not in the store: no address to connect to, so nothing is tried. (A
    // reply naming another terminal is a row of the reply table.)
    struct Row {
        const char* name;
        std::string json;
        uint16_t code;
    };
    // An unknown serial number or a link type other than 0 or 1 answers at once, and no connection
    // is opened.
    const Row rows[] = {
        {"serial number never found", loginJson(0, "SN-NOT-STORED"), ERR_SN_IS_ILLEGAL},
        {"link type 2", json{{"sn", kSn}, {"password", "p"}, {"loginType", 2}}.dump(), ERR_JSON},
        {"link type -1", json{{"sn", kSn}, {"password", "p"}, {"loginType", -1}}.dump(), ERR_JSON},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        answers().clear();
        loginTerminal(row.json.c_str(), host<2>);  // returns, or the test hangs
        EXPECT_EQ(answers().codes(), std::vector<uint16_t>{row.code});
    }
    EXPECT_EQ(m_term.connections(), 0u);
    // An unknown serial number is not added to the store.
    EXPECT_EQ(store().getStringFromSN("SN-NOT-STORED", DorvanFieldName::ip), "");
}

TEST_F(ExportLogin, TerminalClosesTheLinkOrGoesSilent) {
    struct Row {
        const char* name;
        std::function<void(FakeTerminal&)> fault;
    };
    // Closing the links, and going silent with heartbeats unanswered, both end in
    // RemoteHostClosedError with the serial number as text.
    const Row rows[] = {
        {"closes", [](FakeTerminal& t) { t.closeLinks(); }},
        {"goes silent",
         [](FakeTerminal& t) {
             t.setSilent(true);
             t.setAnswerHeartbeats(false);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        loginAnswers().clear();
        // Undo the previous row's fault before logging in again.
        m_term.setSilent(false);
        m_term.setAnswerHeartbeats(true);
        auto call = loggedIn();
        row.fault(m_term);
        ASSERT_TRUE(loginAnswers().waitFor(2));
        EXPECT_EQ(loginAnswers().results()[1], (Answer{uint16_t(RemoteHostClosedError), kSn}));
        EXPECT_EQ(DorvanCoreCommon::lookupTerminalState(kSn, en_NORMAL), en_LINK_CLOSED);
        EXPECT_FALSE(store().getBoolFromSN(kSn, DorvanFieldName::logined));
        // The call keeps the thread until the host closes the link.
        EXPECT_FALSE(call->waitReturned(0ms));
        disconnectAndExpectReturn(*call);
    }
}

TEST_F(ExportLogin, UnreachableTerminalEndsTheCall) {
    // A port nobody listens on: the connect fails and nothing can follow.
    const uint16_t closedPort = dorvan_test::LocalCloud::deadPort();
    store().setStringWithSN(kSn, DorvanFieldName::tcpPort, std::to_string(closedPort));
    BackgroundCall call(loginTerminal, loginJson(), loginAnswers());
    ASSERT_TRUE(loginAnswers().waitFor(1));
    // A failed connect is reported as SocketTimeoutError, and the call ends alone since nothing
    // can follow.
    EXPECT_EQ(loginAnswers().results()[0], (Answer{uint16_t(SocketTimeoutError), std::string("SocketTimeoutError")}));
    EXPECT_TRUE(call.waitReturned());
    EXPECT_EQ(DorvanCoreCommon::lookupTerminalState(kSn, en_NORMAL), en_LINK_CLOSED);
    // The terminal comes back: a new login goes through.
    store().setStringWithSN(kSn, DorvanFieldName::tcpPort, std::to_string(m_term.port()));
    auto again = startLoginCall(loginJson());
    ASSERT_TRUE(loginAnswers().waitFor(2));
    EXPECT_EQ(loginAnswers().codes().at(1), 0);
    disconnectAndExpectReturn(*again);
}

TEST_F(ExportLogin, NoStatusWithinTheFirstWaitIsReportedAndTheWaitGoesOn) {
    // The link stays up (heartbeats answered) but the login is never answered.
    m_term.reply(0, FakeReply::none());
    BackgroundCall call(loginTerminal, loginJson(), loginAnswers());
    // Five seconds leaves room beyond the first login wait.
    ASSERT_TRUE(loginAnswers().waitFor(1, 5s));
    EXPECT_EQ(loginAnswers().results()[0], (Answer{uint16_t(SocketTimeoutError), std::string("SocketTimeoutError")}));
    EXPECT_FALSE(call.waitReturned(0ms));
    disconnectAndExpectReturn(call);
    // The disconnect adds no status: the time-out is the only one.
    EXPECT_EQ(loginAnswers().codes(), std::vector<uint16_t>{SocketTimeoutError});
}

TEST_F(ExportLogin, StatusesArrivingWhileTheHostRunsAreQueued) {
    std::mutex gate;
    std::condition_variable opened;
    bool release = false;
    // The hook blocks the host's callback for code 0, holding the call's thread inside its first
    // callback while the link is lost.
    loginAnswers().setHook([&](const Answer& a) {
        if (a.code != 0) return;
        std::unique_lock<std::mutex> lk(gate);
        opened.wait(lk, [&] { return release; });
    });
    BackgroundCall call(loginTerminal, loginJson(), loginAnswers());
    ASSERT_TRUE(loginAnswers().waitFor(1));
    // While the host still runs its first callback: the link is lost, then closed.
    m_term.closeLinks();
    ASSERT_TRUE(waitUntil([] { return DorvanCoreCommon::lookupTerminalState(kSn, en_NORMAL) == en_LINK_CLOSED; }));
    // The loss is reported after the state changes, on the link's thread: it
    // is the second status the call takes in (each one leaves a trace).
    const auto statusesTaken = [this] {
        // Counts the trace left by each status the call takes in; searching from at + 1 moves past
        // each match.
        const std::string log = logText();
        size_t n = 0;
        for (size_t at = log.find("exportFuncAPI callback recdata"); at != std::string::npos;
             at = log.find("exportFuncAPI callback recdata", at + 1))
            ++n;
        return n;
    };
    // The loss must be queued behind the blocked callback before it is released.
    ASSERT_TRUE(waitUntil([&] { return statusesTaken() >= 2; }));
    disconnectFromTerminal(snJson().c_str(), host<1>);
    ASSERT_TRUE(disconnectAnswers().waitFor(1));
    {
        std::lock_guard<std::mutex> lk(gate);
        release = true;
    }
    opened.notify_all();
    EXPECT_TRUE(call.waitReturned());
    // After release, the queued loss is delivered in order after the 0.
    EXPECT_EQ(loginAnswers().codes(), (std::vector<uint16_t>{0, RemoteHostClosedError}));
    // Removed because the probe is global and would keep blocking.
    loginAnswers().setHook(nullptr);
}

TEST_F(ExportLogin, RetriedLoginReleasesTheCallItReplaces) {
    // Wrong password: the first call keeps waiting on the open link.
    m_term.reply(0, FakeReply::ok(R"({"logined":false,"validition":false})"));
    BackgroundCall first(loginTerminal, loginJson(), loginAnswers());
    ASSERT_TRUE(loginAnswers().waitFor(1));
    EXPECT_FALSE(first.waitReturned(0ms));
    // The host tries again from another thread: the first call must return.
    m_term.reply(0, FakeReply::ok(goodReply()));
    BackgroundCall second(loginTerminal, loginJson(), loginAnswers());
    EXPECT_TRUE(first.waitReturned());
    ASSERT_TRUE(loginAnswers().waitFor(3));
    // The replaced call hears it is over before it returns.
    EXPECT_EQ(loginAnswers().codes(), (std::vector<uint16_t>{0, DisConnectSuccess, 0}));
    EXPECT_EQ(DorvanCoreCommon::lookupTerminalState(kSn, en_NORMAL), en_LOGGED_IN);
    EXPECT_FALSE(second.waitReturned(0ms));
    disconnectAndExpectReturn(second);
}

TEST_F(ExportLogin, ConcurrentLoginsSendOneFrameAndAnswerBothCalls) {
    // The login reply is held until both calls are in, so they overlap on any
    // machine; the first wait and the answer limit get room for a held reply
    // on a loaded one (10 s each).
    dorvan::Settings s = dorvan::Settings::get();
    s.timeScale = 0.5;
    dorvan::Settings::overrideForTest(s);
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        loginAnswers().clear();
        m_term.clearRecords();
        // Neither login is answered until both calls are in, so they surely overlap.
        m_term.holdReplies(true);
        std::vector<std::unique_ptr<BackgroundCall>> calls;
        calls.push_back(startLoginCall(loginJson()));
        calls.push_back(startLoginCall(loginJson()));
        // The later call replaces the earlier one while no reply has come:
        // the replaced call hears 65346 "DisConnectSuccess" and returns.
        ASSERT_TRUE(loginAnswers().waitFor(1));
        EXPECT_EQ(loginAnswers().results().at(0),
                  (Answer{uint16_t(DisConnectSuccess), std::string("DisConnectSuccess")}));
        EXPECT_TRUE(waitUntil([&] { return calls[0]->waitReturned(0ms) || calls[1]->waitReturned(0ms); }));
        // Two calls, yet one login frame reaches the terminal.
        ASSERT_TRUE(m_term.waitFor([&] { return m_term.requests(0).size() == 1; }));
        m_term.holdReplies(false);
        m_term.releaseHeldReplies();
        // The other call hears the one login's answer.
        ASSERT_TRUE(loginAnswers().waitFor(2));
        EXPECT_EQ(loginAnswers().results().at(1).code, 0);
        // After 50 ms, neither a second frame nor a third status has arrived late.
        std::this_thread::sleep_for(50ms);
        EXPECT_EQ(m_term.requests(0).size(), 1u);
        EXPECT_EQ(loginAnswers().results().size(), 2u);
        disconnectFromTerminal(snJson().c_str(), host<1>);
        for (auto& call : calls) EXPECT_TRUE(call->waitReturned());
        EXPECT_TRUE(m_term.waitFor([&] { return m_term.openConnections() == 0; }));
    }
}

TEST_F(ExportLogin, LoginStateFollowsTheLinkAfterAStorm) {
    // Logins and disconnects on one terminal from several host threads at
    // once, in every interleaving the scheduler finds.
    std::vector<std::thread> hosts;
    std::atomic<bool> go{false};
    for (int t = 0; t < 4; ++t) {
        hosts.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < 6; ++i) {
                // Threads alternate logins and disconnects by (i + t) % 2. The sleeps vary by
                // thread, e.g. t = 1, i = 1 sleeps (7 + 3) % 40 = 10 ms.
                if ((i + t) % 2 == 0) {
                    BackgroundCall call(loginTerminal, loginJson(), loginAnswers());
                    std::this_thread::sleep_for(std::chrono::milliseconds((i * 7 + t * 3) % 40));
                    disconnectFromTerminal(snJson().c_str(), host<1>);
                    // On a loaded machine the call may only start after that
                    // disconnect; like a host, disconnect again until it ends.
                    for (int k = 0; k < 50 && !call.waitReturned(200ms); ++k)
                        disconnectFromTerminal(snJson().c_str(), host<1>);
                    EXPECT_TRUE(call.waitReturned(0ms));
                } else {
                    disconnectFromTerminal(snJson().c_str(), host<1>);
                    std::this_thread::sleep_for(std::chrono::milliseconds((i * 5 + t) % 30));
                }
            }
        });
    }
    go = true;
    for (auto& h : hosts) h.join();
    // A last disconnect in case a login finished after every thread's final one.
    disconnectFromTerminal(snJson().c_str(), host<1>);
    EXPECT_TRUE(m_term.waitFor([&] { return m_term.openConnections() == 0; }));
    EXPECT_EQ(DorvanCoreCommon::lookupTerminalState(kSn, en_NORMAL), en_LINK_CLOSED);
    EXPECT_FALSE(store().getBoolFromSN(kSn, DorvanFieldName::logined));
    // A later login is a real one, not "already login".
    loginAnswers().clear();
    auto call = loggedIn();
    // One open connection, so this is a new link and not a survivor of the storm.
    EXPECT_EQ(m_term.openConnections(), 1u);
    disconnectAndExpectReturn(*call);
}

TEST_F(ExportLogin, Disconnect) {
    // Never logged in.
    disconnectFromTerminal(snJson("SN-NEVER").c_str(), host<1>);
    ASSERT_EQ(disconnectAnswers().results().size(), 1u);
    // A serial number never logged in answers ERR_TCP_UNCONNECTED.
    EXPECT_EQ(disconnectAnswers().results()[0], (Answer{uint16_t(ERR_TCP_UNCONNECTED), std::string("tcp not connected")}));
    disconnectFromTerminal(nullptr, host<1>);
    ASSERT_EQ(disconnectAnswers().results().size(), 2u);
    EXPECT_EQ(disconnectAnswers().results()[1].code, ERR_JSON);

    // Logged in, closed without a callback: the link still closes.
    auto call = loggedIn();
    // A null callback still closes the link and ends the call.
    disconnectFromTerminal(snJson().c_str(), nullptr);
    EXPECT_TRUE(call->waitReturned());
    EXPECT_TRUE(m_term.waitFor([&] { return m_term.openConnections() == 0; }));
    EXPECT_EQ(DorvanCoreCommon::lookupTerminalState(kSn, en_NORMAL), en_LINK_CLOSED);

    // Again: that link is closed already.
    disconnectFromTerminal(snJson().c_str(), host<1>);
    ASSERT_EQ(disconnectAnswers().results().size(), 3u);
    // A link that is already closed answers 0 "Success", unlike a never-connected one.
    EXPECT_EQ(disconnectAnswers().results()[2], (Answer{uint16_t(0), std::string("Success")}));
}

TEST_F(ExportLogin, ChangePassword) {
    auto call = loggedIn();
    auto change = [](const std::string& old, const std::string& fresh) {
        return json{{"sn", kSn}, {"reSetInfo", {{"username", "admin"}, {"password", old}, {"newPassword", fresh}}}}
            .dump();
    };
    struct Row {
        const char* name;
        std::string json;
        FakeReply reply;
        uint16_t code;
        std::string text;
        std::string storedAfter;
    };
    // Rows run in order on one login: after "changed", the state becomes en_PASSWORD_CHANGED and
    // the last row answers ERR_NOT_LOGINED. The terminal's refusal text is appended after
    // "changepassword fail,".
    const Row rows[] = {
        {"terminal refuses", change("pw-SECRET-1", "pw-NEW-2"), FakeReply::error(7, "no"), 7, "changepassword fail,no",
         "pw-SECRET-1"},
        {"wrong old password", change("bad", "pw-NEW-2"), FakeReply::ok(), ERR_OLD_PASSWORD, "old password error",
         "pw-SECRET-1"},
        {"missing new password", json{{"sn", kSn}, {"reSetInfo", {{"username", "admin"}, {"password", "x"}}}}.dump(),
         FakeReply::ok(), ERR_PARAM_IS_EXCEPTION, "PARAM_IS_EXCEPTION", "pw-SECRET-1"},
        {"changed", change("pw-SECRET-1", "pw-NEW-2"), FakeReply::ok(), 0, "changepassword success ", "pw-NEW-2"},
        {"not logged in", change("pw-NEW-2", "pw-NEW-3"), FakeReply::ok(), ERR_NOT_LOGINED,
         "changepassword fail,not logined", "pw-NEW-2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        answers().clear();
        m_term.reply(18, row.reply);
        changePassWord(row.json.c_str(), host<2>);
        ASSERT_EQ(answers().results().size(), 1u);
        EXPECT_EQ(answers().results()[0], (Answer{row.code, row.text}));
        EXPECT_EQ(store().getStringFromSN(kSn, DorvanFieldName::password), row.storedAfter);
    }
    // Only "terminal refuses" and "changed" sent command 18; the wrong old password, the missing
    // new one and the not-logged-in row were answered without the terminal.
    EXPECT_EQ(m_term.requests(18).size(), 2u);
    EXPECT_EQ(DorvanCoreCommon::lookupTerminalState(kSn, en_NORMAL), en_PASSWORD_CHANGED);
    disconnectAndExpectReturn(*call);
}

TEST_F(ExportLogin, ModuleOperationsBeforeLoginAnswerAtOnce) {
    using PointerOp = void (*)(const char*, DorvanCallback);
    using ObjectOp = void (*)(const char*, DorvanCompletion);
    const PointerOp pointerOps[] = {getAvailableStorageData, getCPUUsage, getCPUTemp, getAvailableMemory};
    const ObjectOp objectOps[] = {getSendCardMonitorInfo, getReceiverCountAndInfo, getMonitorInfoByReceiverIndex};
    const std::string param = snJson();
    const std::string byIndex =
        json{{"sn", kSn}, {"info", {{"receiveCardRegionInfo", {{{"connectedIndex", 0}, {"portIndex", 1}}}}}}}.dump();
    // Timed so a wait for the terminal would show: everything must finish well below half of the
    // operation limit.
    const auto start = std::chrono::steady_clock::now();
    for (PointerOp op : pointerOps) op(param.c_str(), host<2>);
    std::vector<uint16_t> objectCodes;
    for (ObjectOp op : objectOps) {
        op(op == getMonitorInfoByReceiverIndex ? byIndex.c_str() : param.c_str(),
           [&objectCodes](unsigned short code, const char*) { objectCodes.push_back(code); });
    }
    // Far below the operations' time limit: nothing waited.
    EXPECT_LT(std::chrono::steady_clock::now() - start, dorvan::scaledMs(60000) / 2);
    EXPECT_EQ(answers().codes(), std::vector<uint16_t>(4, ERR_NOT_LOGINED));
    EXPECT_EQ(objectCodes, std::vector<uint16_t>(3, ERR_NOT_LOGINED));
    // No connection was opened for any of the seven calls.
    EXPECT_EQ(m_term.connections(), 0u);

    // Malformed parameters answer 16, also without a callback object.
    getCPUUsage("{broken", host<2>);
    getCPUUsage(nullptr, host<2>);
    // An empty completion must not crash; only the two host<2> calls add ERR_JSON to the list.
    getSendCardMonitorInfo("{broken", DorvanCompletion());
    EXPECT_EQ(answers().codes(), (std::vector<uint16_t>{ERR_NOT_LOGINED, ERR_NOT_LOGINED, ERR_NOT_LOGINED,
                                                         ERR_NOT_LOGINED, ERR_JSON, ERR_JSON}));
}

TEST_F(ExportLogin, UnknownSerialNumbersLeaveNoTrace) {
    // A host asking about serial numbers without end must not grow the kit's memory.
    const size_t before = DorvanCoreCommon::getTerminalStates().size();
    // 300 unknown serial numbers, two calls each, give 600 answers, yet the state table must not
    // grow.
    for (int i = 0; i < 300; ++i) {
        const std::string sn = "SN-UNSEEN-" + std::to_string(i);
        getCPUUsage(snJson(sn).c_str(), host<2>);
        loginTerminal(loginJson(i % 2, sn).c_str(), host<2>);
    }
    EXPECT_EQ(answers().codes().size(), 600u);
    EXPECT_EQ(DorvanCoreCommon::getTerminalStates().size(), before);
}

TEST_F(ExportLogin, ResourceReadsAfterLogin) {
    m_term.reply(33, 1, 5, FakeReply::ok(R"({"cpuUsage":12})"));
    m_term.reply(33, 8, 5, FakeReply::ok(R"({"receivers":[]})"));
    // Sub-code 2 is never answered, so getCPUTemp runs to the limit.
    m_term.reply(33, 2, 5, FakeReply::none());
    auto call = loggedIn();
    getCPUUsage(snJson().c_str(), host<2>);
    std::string byIndex;
    getMonitorInfoByReceiverIndex(
        json{{"sn", kSn}, {"info", {{"receiveCardRegionInfo", {{{"connectedIndex", 2}, {"portIndex", 1}}}}}}}.dump().c_str(),
        [&byIndex](unsigned short, const char* text) { byIndex = text; });
    // A terminal that does not answer: the time limit, then the time-out code.
    getCPUTemp(snJson().c_str(), host<2>);
    auto got = answers().results();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], (Answer{0, R"({"cpuUsage":12})"}));
    // The unanswered read ends in ERR_CALLBACK_TIMEOUT "CALLBACK TIMEOUT".
    EXPECT_EQ(got[1], (Answer{uint16_t(ERR_CALLBACK_TIMEOUT), std::string("CALLBACK TIMEOUT")}));
    EXPECT_EQ(byIndex, R"({"receivers":[]})");
    EXPECT_EQ(m_term.requests(33).back().subCode, 2);
    auto byIndexRequest = m_term.requests(33);
    bool found = false;
    for (const auto& r : byIndexRequest) {
        if (r.subCode == 8) {
            found = true;
            // The requested receiver index reaches the terminal in the request body.
            EXPECT_EQ(json::parse(r.body)["receiveCardRegionInfo"][0]["connectedIndex"], 2);
        }
    }
    EXPECT_TRUE(found);
    disconnectAndExpectReturn(*call);
}

TEST_F(ExportLogin, SecretsNeverReachTheLogOrConsole) {
    // Console capture covers the whole session, login through disconnect.
    testing::internal::CaptureStdout();
    auto call = loggedIn();
    EXPECT_TRUE(waitUntil([&] { return store().getStringFromSN(kSn, DorvanFieldName::passWordFtp) == kFtpSecret; }));
    const std::string change =
        json{{"sn", kSn}, {"reSetInfo", {{"username", "admin"}, {"password", "pw-SECRET-1"}, {"newPassword", "pw-NEW-2"}}}}
            .dump();
    changePassWord(change.c_str(), host<2>);
    EXPECT_EQ(answers().codes(), std::vector<uint16_t>{0});
    disconnectAndExpectReturn(*call);
    const std::string console = testing::internal::GetCapturedStdout();
    const std::string log = logText();
    // The presence of this trace shows the password change was logged, yet without any secret.
    EXPECT_NE(log.find("changePassWord begin"), std::string::npos);
    for (const char* secret : {"pw-SECRET-1", "pw-NEW-2", kFtpSecret}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
        EXPECT_EQ(console.find(secret), std::string::npos) << secret;
    }
}

TEST_F(ExportLogin, SecretsInAnySpellingNeverReachTheLogOrConsole) {
    // The terminal writes its reply with line breaks between keys and
    // values, and with a key spelt in escapes.
    m_term.reply(0, FakeReply::ok("{\"sn\":\"" + kSn + "\",\"username\":\"admin\",\r\n\"password\"\n:\r\n\"pw-SECRET-7\",\n"
                                  "\"\\u0070assWord\":\"pw-SECRET-8\",\"logined\":true,\"validition\":true}"));
    m_term.reply(153, FakeReply::ok(R"({"taskArray":[{"type":"FTP_CONFIG","action":5,"status":0,"errorCode":0,"data":{"pass\u0077ord" :)"
                                    "\n\"ftp-SECRET-9\"}}]}"));
    testing::internal::CaptureStdout();
    auto call = loggedIn();
    // The escaped key was still read as the FTP password, so the reply was parsed, not just
    // skipped.
    EXPECT_TRUE(waitUntil([&] { return store().getStringFromSN(kSn, DorvanFieldName::passWordFtp) == "ftp-SECRET-9"; }));
    disconnectAndExpectReturn(*call);
    const std::string console = testing::internal::GetCapturedStdout();
    const std::string log = logText();
    EXPECT_NE(log.find("TcpHelper reply"), std::string::npos);
    for (const char* secret : {"pw-SECRET-7", "pw-SECRET-8", "ftp-SECRET-9"}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
        EXPECT_EQ(console.find(secret), std::string::npos) << secret;
    }
}

TEST_F(ExportLogin, LongRepliesAreLoggedOnceAndShort) {
    auto call = loggedIn();
    // A valid reply of 6 MiB, more than a whole log file.
    std::string big = R"({"storageInfos":[{"diskAvailableSize":1.5}],"pad":")";
    // 6 << 20 = 6291456 bytes of padding.
    big.append(size_t(6) << 20, 'x');
    big += "\"}";
    m_term.reply(33, 4, 5, FakeReply::ok(big));
    testing::internal::CaptureStdout();
    getAvailableStorageData(snJson().c_str(), host<2>);
    const std::string console = testing::internal::GetCapturedStdout();
    ASSERT_EQ(answers().results().size(), 1u);
    EXPECT_EQ(answers().results()[0].text.size(), big.size());
    disconnectAndExpectReturn(*call);
    const std::string log = logText();
    const std::string count = "(" + std::to_string(big.size()) + " bytes)";
    size_t shown = 0;
    for (size_t at = log.find(count); at != std::string::npos; at = log.find(count, at + 1)) ++shown;
    // The reply is logged once, by its byte count.
    EXPECT_EQ(shown, 1u);  // one hop, one line
    size_t longest = 0;
    for (const std::string& text : {log, console}) {
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            longest = std::max(longest, end - start);
            start = end + 1;
        }
    }
    // No line in the log or on the console reaches 4608 characters.
    EXPECT_LT(longest, 4096u + 512u);
    // No second log file was started.
    EXPECT_FALSE(std::filesystem::exists(m_root.file("log/dorvancore.1.log")));
}

TEST_F(ExportLogin, SearchThenLoginThenDisconnect) {
    const std::string sn = "SN-SEARCHED";
    // The searched terminal answers with both of the fake terminal's ports; it is never stored by
    // hand.
    m_net->addTerminal(dorvan_test::FakeSearchResponder::description(sn, m_term.port(en_NORMAL), m_term.port(en_SYSSET)));
    m_term.reply(0, FakeReply::ok(goodReply(sn)));
    SerchAppointIp("127.0.0.1", host<2>);
    ASSERT_TRUE(answers().waitFor(1));
    EXPECT_EQ(answers().results()[0].code, 0);
    EXPECT_EQ(json::parse(answers().results()[0].text)["sn"], sn);

    BackgroundCall call(loginTerminal, loginJson(0, sn), loginAnswers());
    ASSERT_TRUE(loginAnswers().waitFor(1));
    EXPECT_EQ(loginAnswers().codes().at(0), 0);
    EXPECT_EQ(m_term.requests(0).size(), 1u);
    // The search stored the address that the login then used.
    EXPECT_EQ(store().getStringFromSN(sn, DorvanFieldName::ip), "127.0.0.1");
    disconnectFromTerminal(snJson(sn).c_str(), host<1>);
    EXPECT_TRUE(call.waitReturned());
    EXPECT_EQ(disconnectAnswers().codes(), std::vector<uint16_t>{0});
}

// One host thread's part in a crowd of logins: what its call handed over.
struct CrowdSlot {
    // Number of statuses this thread's call received; firstCode stays -1 until the first status
    // arrives.
    std::atomic<int> statuses{0};
    std::atomic<int> firstCode{-1};
};
// crowdHost is a plain function with no context. Each host thread sets its slot before calling
// loginTerminal, and a status arriving on a thread without a slot is dropped.
thread_local CrowdSlot* t_crowdSlot = nullptr;

void crowdHost(unsigned short code, const char*) {
    CrowdSlot* slot = t_crowdSlot;
    if (!slot) return;
    int none = -1;
    // The compare-exchange succeeds only while firstCode is -1, so only the first status is kept.
    slot->firstCode.compare_exchange_strong(none, code);
    ++slot->statuses;
}

// A site whose terminals all log in again at once (a host restart): every
// call hears its own login exactly once, and no link is lost, whether to a
// time-out of the kit or to the watchdog, while the others are logged in.
TEST_F(ExportLogin, HundredsOfTerminalsLogInAtOnce) {
    // 200 terminals need at least 4 × 200 + 256 = 1056 descriptors, or the test is skipped.
    constexpr int kCrowd = 200;
    // Each terminal holds two listening sockets and the accepted link here,
    // beside the kit's own link.
    rlimit rl{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &rl), 0);
    if (rl.rlim_cur < rl.rlim_max) {
        // The soft limit is raised to the hard one, then read back to see what took effect.
        rl.rlim_cur = rl.rlim_max;
        setrlimit(RLIMIT_NOFILE, &rl);
        getrlimit(RLIMIT_NOFILE, &rl);
    }
    if (rl.rlim_cur < static_cast<rlim_t>(4 * kCrowd + 256)) GTEST_SKIP() << "descriptor limit " << rl.rlim_cur;
    // First status wait 10 s, watchdog 7.5 s, heartbeats every 2.5 s: room
    // for a crowd on two loaded cores.
    dorvan::Settings s = dorvan::Settings::get();
    s.timeScale = 0.5;
    dorvan::Settings::overrideForTest(s);

    // A single event loop serves every fake terminal.
    auto venue = std::make_shared<EventLoop>();  // one thread for every terminal
    std::vector<std::unique_ptr<FakeTerminal>> terms;
    std::vector<std::string> sns;
    for (int i = 0; i < kCrowd; ++i) {
        sns.push_back("SN-CROWD-" + std::to_string(i));
        auto t = std::make_unique<FakeTerminal>(venue);
        t->reply(0, FakeReply::ok(goodReply(sns.back())));
        t->reply(33, 4, 5, FakeReply::ok(kStorage));
        t->reply(153, FakeReply::ok(ftpReply()));
        store().setMapValueFromSN(sns.back(), {{DorvanFieldName::sn, sns.back()},
                                               {DorvanFieldName::ip, FakeTerminal::address()},
                                               {DorvanFieldName::tcpPort, std::to_string(t->port(en_NORMAL))}});
        terms.push_back(std::move(t));
    }
    std::vector<CrowdSlot> slots(kCrowd);
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> hosts;
    for (int i = 0; i < kCrowd; ++i) {
        hosts.emplace_back([&, i] {
            t_crowdSlot = &slots[static_cast<size_t>(i)];
            const std::string request = loginJson(0, sns[static_cast<size_t>(i)]);
            // Every thread reports ready, then spins on go, so all 200 logins start together.
            ++ready;
            while (!go) std::this_thread::yield();
            loginTerminal(request.c_str(), crowdHost);  // returns after the disconnect
        });
    }
    while (ready < kCrowd) std::this_thread::yield();
    go = true;
    auto answered = [&] {
        for (const auto& slot : slots)
            if (slot.statuses == 0) return false;
        return true;
    };
    // Two minutes for every call to hear at least one status.
    EXPECT_TRUE(waitUntil(answered, 120s));
    for (int i = 0; i < kCrowd; ++i) {
        SCOPED_TRACE(sns[static_cast<size_t>(i)]);
        EXPECT_EQ(slots[static_cast<size_t>(i)].firstCode.load(), 0);
    }
    // Every link lives on through a round of the heartbeat thread (the first
    // heartbeat follows the login reply) with its one connection.
    EXPECT_TRUE(waitUntil([&] {
        // At least two heartbeats per terminal shows the link lived through a full heartbeat
        // round.
        for (const auto& t : terms)
            if (t->heartbeats() < 2) return false;
        return true;
    }, 60s));
    for (int i = 0; i < kCrowd; ++i) {
        SCOPED_TRACE(sns[static_cast<size_t>(i)]);
        // Still one status each: no loss or time-out was reported while the others logged in.
        EXPECT_EQ(slots[static_cast<size_t>(i)].statuses.load(), 1);
        EXPECT_EQ(DorvanCoreCommon::lookupTerminalState(sns[static_cast<size_t>(i)], en_NORMAL), en_LOGGED_IN);
        EXPECT_EQ(terms[static_cast<size_t>(i)]->connections(), 1u);
        EXPECT_EQ(terms[static_cast<size_t>(i)]->requests(0).size(), 1u);
    }
    for (const auto& sn : sns) disconnectFromTerminal(snJson(sn).c_str(), host<1>);
    for (auto& h : hosts) h.join();
    // After the disconnects, still one each: the closing status is not forwarded.
    for (const auto& slot : slots) EXPECT_EQ(slot.statuses.load(), 1);
    terms.clear();
}

// A plain TEST, so the fixture never starts the core. Since each TEST runs in its own process, the
// probes start empty, and every call answers ERR_SYSTEM_ERROR once without blocking.
TEST(ExportLoginBeforeInit, AnswersAtOnceWithoutBlocking) {
    loginTerminal(loginJson().c_str(), host<0>);
    disconnectFromTerminal(snJson().c_str(), host<1>);
    getCPUUsage(snJson().c_str(), host<2>);
    EXPECT_EQ(loginAnswers().codes(), std::vector<uint16_t>{ERR_SYSTEM_ERROR});
    EXPECT_EQ(disconnectAnswers().codes(), std::vector<uint16_t>{ERR_SYSTEM_ERROR});
    EXPECT_EQ(answers().codes(), std::vector<uint16_t>{ERR_SYSTEM_ERROR});
}

}  // namespace

}  // namespace exportlogin_test
