// The login module over the real transport against the fake terminal on
// loopback: both links, link loss, silence, disconnect order, the timer pause.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "datamanager/datamanager.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvancorecommon/dorvanrequester.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "exporthost.h"
#include "faketerminal.h"
#include "login/login.h"
#include "tcp/tcphelper.h"
#include "tempstore.h"

using dorvan_test::CallbackProbe;
using dorvan_test::TempStore;

namespace loginlink_test {

namespace {

using dorvan_test::FakeTerminal;
using TermReply = dorvan_test::FakeReply;
using namespace std::chrono_literals;

// The fake terminal answers any serial number this fixture looks up, apart from "SN-NOWHERE".
const std::string kSn = "SN-LINK-1";
// A successful login reply, used by SetUp and by the retry in ASecondLoginEndsTheCallItReplaces.
const char* kGood = R"({"logined":true,"validition":true,"username":"admin","password":"pw"})";
// A finished FTP_CONFIG task carrying the password that the follow-up read stores as passWordFtp.
const char* kFtp = R"({"taskArray":[{"type":"FTP_CONFIG","action":5,"status":0,"errorCode":0,"data":{"password":"ftp-secret"}}]})";

// Unlike the scripted tests, this request carries no rememberPwd.
std::string loginJson(int mode) {
    return R"({"sn":")" + kSn + R"(","username":"admin","password":"pw","loginType":)" + std::to_string(mode) + "}";
}

// Login here runs over a real DorvanRequester and TcpHelper connected to a FakeTerminal on
// loopback. Replies arrive on transport threads, so the tests wait on probes instead of checking
// at once.
class LoginLinkTest : public TempStore {
protected:
    // The terminal is primed to answer the login frame (0), the storage read (command 33 with the
    // further values 4 and 5) and the task read (153). A good login therefore completes together
    // with both follow-up reads.
    void SetUp() override {
        TempStore::SetUp();
        DataManager::getInstance().setStringWithSN(kSn, DorvanFieldName::sn, kSn);
        term.reply(0, TermReply::ok(kGood));
        term.reply(33, 4, 5, TermReply::ok(R"({"storageInfos":[{"diskAvailableSize":1.5}]})"));
        term.reply(153, TermReply::ok(kFtp));
        auto toTerm = term.lookup();
        // "SN-NOWHERE" has no address: its connect fails.
        auto lookup = [toTerm](const std::string& sn, EnTerminalTcpMode mode) {
            return sn == "SN-NOWHERE" ? TcpHelper::Endpoint() : toTerm(sn, mode);
        };
        requester = std::make_unique<DorvanRequester>(std::make_unique<TcpHelper>(lookup));
        // No scheduler is passed, so the pause before the login uses Login's own timing rather
        // than running at once.
        login = std::make_shared<Login>(*requester, DataManager::getInstance());
    }
    // Login is released before the requester it was built on, and both before the store is torn
    // down.
    void TearDown() override {
        login.reset();
        requester.reset();
        TempStore::TearDown();
    }
    IDataManager& store() { return DataManager::getInstance(); }

    FakeTerminal term;
    std::unique_ptr<DorvanRequester> requester;
    std::shared_ptr<Login> login;
    CallbackProbe probe;
};

// Logs in on the main link and then on the system link. The link recorded by the terminal for the
// latest login frame must match loginType.
TEST_F(LoginLinkTest, LoginOnEachLinkAndFollowUpReads) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        CallbackProbe p;
        login->loginTerminal(loginJson(mode), p.callback());
        ASSERT_TRUE(p.waitFor(1));
        EXPECT_EQ(p.first().code, 0);
        EXPECT_EQ(DorvanCoreCommon::lookupTerminalState(kSn, EnTerminalTcpMode(mode)), en_LOGGED_IN);
        auto logins = term.requests(0);
        ASSERT_FALSE(logins.empty());
        EXPECT_EQ(logins.back().link, EnTerminalTcpMode(mode));
    }
    // The follow-up reads finish after the login callback, so the test waits for the FTP password.
    // The single 1.5 disk then gives "1.500000".
    EXPECT_TRUE(term.waitFor([&] { return store().getStringFromSN(kSn, DorvanFieldName::passWordFtp) == "ftp-secret"; }));
    EXPECT_EQ(store().getStringFromSN(kSn, DorvanFieldName::CloudMemoryValue), "1.500000");
    EXPECT_TRUE(store().getBoolFromSN(kSn, DorvanFieldName::logined));
}

// After a login the callback stays registered. A link closed by the terminal reaches it as
// RemoteHostClosedError, with the serial number as text, and clears the login.
TEST_F(LoginLinkTest, TerminalClosesTheLink) {
    login->loginTerminal(loginJson(0), probe.callback());
    ASSERT_TRUE(probe.waitFor(1));
    term.closeLinks();
    ASSERT_TRUE(probe.waitForCode(RemoteHostClosedError));
    EXPECT_EQ(probe.results().back().text, kSn);
    EXPECT_EQ(DorvanCoreCommon::lookupTerminalState(kSn, en_NORMAL), en_LINK_CLOSED);
    EXPECT_FALSE(store().getBoolFromSN(kSn, DorvanFieldName::logined));
}

// After a rejected login the closed link still updates the state, but the caller hears nothing
// beyond its one login answer.
TEST_F(LoginLinkTest, LinkClosedAfterFailedLoginIsNotReported) {
    term.reply(0, TermReply::ok(R"({"logined":false,"validition":false})"));
    login->loginTerminal(loginJson(0), probe.callback());
    ASSERT_TRUE(probe.waitFor(1));
    term.closeLinks();
    EXPECT_TRUE(term.waitFor([&] { return DorvanCoreCommon::lookupTerminalState(kSn, en_NORMAL) == en_LINK_CLOSED; }));
    EXPECT_FALSE(probe.waitFor(2, 300ms));
}

// With requests and heartbeats left unanswered, the link is declared lost and reported like a
// close by the terminal.
TEST_F(LoginLinkTest, SilentTerminalIsLost) {
    login->loginTerminal(loginJson(0), probe.callback());
    ASSERT_TRUE(probe.waitFor(1));
    term.setSilent(true);
    term.setAnswerHeartbeats(false);
    ASSERT_TRUE(probe.waitForCode(RemoteHostClosedError));
    EXPECT_EQ(DorvanCoreCommon::lookupTerminalState(kSn, en_NORMAL), en_LINK_CLOSED);
}

// A terminal with no address is reported as SocketTimeoutError, and its link state stays closed.
TEST_F(LoginLinkTest, ConnectFailureTimesOut) {
    store().setStringWithSN("SN-NOWHERE", DorvanFieldName::sn, "SN-NOWHERE");
    login->loginTerminal(R"({"sn":"SN-NOWHERE"})", probe.callback());
    ASSERT_TRUE(probe.waitFor(1));
    EXPECT_EQ(probe.first().code, SocketTimeoutError);
    EXPECT_EQ(probe.first().text, "SocketTimeoutError");
    EXPECT_EQ(DorvanCoreCommon::lookupTerminalState("SN-NOWHERE", en_NORMAL), en_LINK_CLOSED);
    // The callback stays until a disconnect ends it.
    CallbackProbe closing;
    login->disconnectFromTerminal(R"({"sn":"SN-NOWHERE"})", closing.callback());
    ASSERT_TRUE(closing.waitFor(1));
    EXPECT_EQ(DorvanCoreCommon::lookupTerminalState("SN-NOWHERE", en_NORMAL), en_LINK_CLOSED);
}

// A login for a serial number no search found fails; its failure path must
// not leave a record behind that the stored listing would then show.
TEST_F(LoginLinkTest, LoginOfAnUnknownTerminalLeavesTheStoreUnchanged) {
    // A snapshot of the whole serial-number table, compared after the failed login and its
    // disconnect.
    const auto before = store().getAllDataFromSNTable();
    login->loginTerminal(R"({"sn":"SN-NOWHERE"})", probe.callback());
    ASSERT_TRUE(probe.waitFor(1));
    EXPECT_NE(probe.first().code, 0);
    CallbackProbe closing;
    login->disconnectFromTerminal(R"({"sn":"SN-NOWHERE"})", closing.callback());
    ASSERT_TRUE(closing.waitFor(1));
    EXPECT_EQ(store().getAllDataFromSNTable(), before);
    EXPECT_EQ(store().getStringFromSN("SN-NOWHERE", DorvanFieldName::sn), "");
}

// The login callback is ended first with DisConnectSuccess. The disconnect caller is answered
// after it, with code 0 and the text "DisConnectSuccess".
TEST_F(LoginLinkTest, DisconnectEndsTheLoginCallbackFirst) {
    login->loginTerminal(loginJson(0), probe.callback());
    ASSERT_TRUE(probe.waitFor(1));
    // Both answers go to one probe to see their order.
    login->disconnectFromTerminal(R"({"sn":"SN-LINK-1"})", probe.callback());
    ASSERT_TRUE(probe.waitFor(3));
    const auto got = probe.results();
    EXPECT_EQ(got[1].code, DisConnectSuccess);
    EXPECT_EQ(got[2].code, 0);
    EXPECT_EQ(got[2].text, "DisConnectSuccess");
    EXPECT_EQ(DorvanCoreCommon::lookupTerminalState(kSn, en_NORMAL), en_LINK_CLOSED);
    EXPECT_FALSE(store().getBoolFromSN(kSn, DorvanFieldName::logined));

    // Once the link is gone, a further disconnect is answered "Success" before
    // disconnectFromTerminal returns, with no wait.
    CallbackProbe again;
    login->disconnectFromTerminal(R"({"sn":"SN-LINK-1"})", again.callback());
    ASSERT_EQ(again.count(), 1u);
    EXPECT_EQ(again.first().text, "Success");
}

// Two serial numbers log in at the same time over separate links. The second request carries no
// username or password and still succeeds against the fake terminal.
TEST_F(LoginLinkTest, TwoTerminalsLogInTogether) {
    const std::string other = "SN-LINK-2";
    store().setStringWithSN(other, DorvanFieldName::sn, other);
    CallbackProbe first, second;
    login->loginTerminal(loginJson(0), first.callback());
    login->loginTerminal(R"({"sn":"SN-LINK-2","loginType":0})", second.callback());
    ASSERT_TRUE(first.waitFor(1));
    ASSERT_TRUE(second.waitFor(1));
    EXPECT_EQ(first.first().code, 0);
    EXPECT_EQ(second.first().code, 0);
}

TEST_F(LoginLinkTest, ASecondLoginEndsTheCallItReplaces) {
    // The first login gets no answer; the caller tries again on the same link.
    term.reply(0, TermReply::none());
    CallbackProbe first;
    login->loginTerminal(loginJson(0), first.callback());
    ASSERT_TRUE(term.waitFor([&] { return term.requests(0).size() == 1; }));
    term.reply(0, TermReply::ok(kGood));
    // Within the first wait the unanswered frame still counts (a second
    // caller then shares it); after it, a retry sends a new one.
    std::this_thread::sleep_for(dorvan::scaledMs(Login::kLoginAnswerMs) + 20ms);
    CallbackProbe second;
    login->loginTerminal(loginJson(0), second.callback());
    // The replaced caller is told its link session is over, once, and
    // nothing of the link reaches it afterwards.
    ASSERT_TRUE(first.waitFor(1));
    EXPECT_EQ(first.first().code, DisConnectSuccess);
    ASSERT_TRUE(second.waitFor(1));
    EXPECT_EQ(second.first().code, 0);
    EXPECT_EQ(DorvanCoreCommon::lookupTerminalState(kSn, en_NORMAL), en_LOGGED_IN);
    CallbackProbe closing;
    login->disconnectFromTerminal(R"({"sn":"SN-LINK-1"})", closing.callback());
    // The disconnect ends the newer caller's session, while the replaced caller still holds only
    // its single answer.
    ASSERT_TRUE(second.waitForCode(DisConnectSuccess));
    EXPECT_EQ(first.count(), 1u);
}

// The terminal never answers the login frame and then closes the link. The waiting login ends with
// one RemoteHostClosedError carrying the serial number.
TEST_F(LoginLinkTest, LinkLostWhileTheLoginWaitsForItsReply) {
    term.reply(0, TermReply::none());
    login->loginTerminal(loginJson(0), probe.callback());
    ASSERT_TRUE(term.waitFor([&] { return term.requests(0).size() == 1; }));
    term.closeLinks();
    ASSERT_TRUE(probe.waitForCode(RemoteHostClosedError));
    EXPECT_EQ(probe.first().text, kSn);
    // The lost login is no "connected, not logged in" link, and the caller
    // hears of the loss once.
    EXPECT_FALSE(probe.waitFor(2, 300ms));
    EXPECT_EQ(DorvanCoreCommon::lookupTerminalState(kSn, en_NORMAL), en_LINK_CLOSED);
    EXPECT_FALSE(store().getBoolFromSN(kSn, DorvanFieldName::logined));
}

TEST_F(LoginLinkTest, LinkLostDuringThePauseBeforeTheLogin) {
    // The pause is held back until the link is gone.
    std::mutex held;
    std::function<void()> pending;
    auto manual = std::make_shared<Login>(*requester, DataManager::getInstance(),
                                          [&](std::chrono::milliseconds, std::function<void()> task) {
                                              std::lock_guard<std::mutex> lk(held);
                                              pending = std::move(task);
                                          });
    manual->loginTerminal(loginJson(0), probe.callback());
    ASSERT_TRUE(term.waitFor([&] {
        std::lock_guard<std::mutex> lk(held);
        return static_cast<bool>(pending);
    }));
    // The link must be up before it is closed; otherwise the loss could not be reported.
    ASSERT_TRUE(term.waitForConnections(1));
    term.closeLinks();
    ASSERT_TRUE(probe.waitForCode(RemoteHostClosedError));
    std::function<void()> task;
    {
        std::lock_guard<std::mutex> lk(held);
        task = std::move(pending);
    }
    // The login of a link that has ended is not sent: the caller has heard
    // of the loss, once.
    task();
    // Running the held task after the loss sends no login frame and adds no second answer.
    EXPECT_FALSE(probe.waitFor(2, 100ms));
    EXPECT_EQ(term.requests(0).size(), 0u);
    EXPECT_EQ(DorvanCoreCommon::lookupTerminalState(kSn, en_NORMAL), en_LINK_CLOSED);
}

}  // namespace

}  // namespace loginlink_test
