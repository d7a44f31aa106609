// The login module against a scripted requester: every reply state, the
// follow-up reads, disconnect and password change.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "datamanager/datamanager.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "exporthost.h"
#include "fakerequester.h"
#include "login/login.h"
#include "tempstore.h"

using dorvan_test::CallbackProbe;
using dorvan_test::FakeRequester;
using dorvan_test::RequesterReply;
using dorvan_test::TempStore;

namespace login_test {

namespace {

// SetUp stores a record under this serial number. Without it a login is refused as
// ERR_SN_IS_ILLEGAL, as UnknownTerminalIsNotLoggedInto shows.
const std::string kSn = "SN-LOGIN-1";

// loginType carries the link: 0 is the main link (en_NORMAL) and 1 the system link (en_SYSSET), as
// the tests below check. rememberPwd 1 is what GoodLoginSendsRequestsAndStartsReads expects to
// find stored.
std::string loginJson(int mode = 0, const std::string& sn = kSn) {
    return R"({"sn":")" + sn + R"(","username":"admin","password":"secret","loginType":)" +
           std::to_string(mode) + R"(,"rememberPwd":1})";
}

// Each test runs on the temporary store from TempStore and drives Login through a FakeRequester
// whose replies are scripted per test.
class LoginTest : public TempStore {
protected:
    void SetUp() override {
        TempStore::SetUp();
        // Creates the record that makes kSn a known terminal for Login.
        store().setStringWithSN(kSn, DorvanFieldName::sn, kSn);
        // The pause runs at once here; the real timer is covered over TCP.
        login = std::make_shared<Login>(requester, store(), [](std::chrono::milliseconds, std::function<void()> t) { t(); });
    }
    // Login and the assertions share the DataManager singleton, so what Login writes is read back
    // here.
    static IDataManager& store() { return DataManager::getInstance(); }

    // Connect answered with 65297, then the login answered with (code, text).
    void loginWith(uint16_t code, const std::string& text, int mode = 0) {
        requester.script(RequesterReply::now(ConnectionSuccess, "ConnectionSuccess"));
        requester.script(RequesterReply::now(code, text));
        login->loginTerminal(loginJson(mode), probe.callback());
    }

    FakeRequester requester;
    std::shared_ptr<Login> login;
    CallbackProbe probe;
};

// One login per row: the terminal's reply code and text, the password stored beforehand, and the
// expected state, answer code and logined flag. "{}" counts as a wrong password. When a password
// was stored, that case is answered ERR_PASSWORD_CLEARED instead and the stored password is wiped.
// Only the key spelled "validition" is read, so "validation":false changes nothing.
TEST_F(LoginTest, ReplyTable) {
    struct Row {
        const char* name;
        uint16_t code;
        std::string reply;
        std::string storedPassword;
        TerminalState state;
        uint16_t answered;
        bool logined;
    };
    const Row rows[] = {
        {"terminal refuses", 9, "refused", "", en_CONNECTED, 9, false},
        {"logged in", 0, R"({"logined":true,"validition":true,"username":"u1","password":"p1"})", "", en_LOGGED_IN, 0, true},
        {"validation key ignored", 0, R"({"logined":true,"validition":true,"validation":false})", "", en_LOGGED_IN, 0, true},
        {"held by another", 0, R"({"logined":false,"validition":true,"username":"other","encrypt":"e1"})", "", en_LOGGED_BY_OTHER, 0, false},
        {"wrong password, none stored", 0, "{}", "", en_PASSWORD_ERROR, 0, false},
        {"wrong password, stored one cleared", 0, R"({"validition":false,"logined":true})", "old", en_PASSWORD_ERROR, ERR_PASSWORD_CLEARED, false},
        {"unreadable reply", 0, "{not json", "", en_CONNECTED, ERR_JSON, false},
        {"reply of another terminal", 0, R"({"sn":"SN-OTHER","logined":true,"validition":true,"username":"x"})", "", en_CONNECTED, ERR_LOGIN_SN_IS_ILLEGAL, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The terminal states persist from row to row, so each row starts again from a closed
        // link.
        DorvanCoreCommon::setTerminalStates(kSn, en_NORMAL, en_LINK_CLOSED);
        // Seeds known values so each row can show which fields the reply overwrote: username
        // "before", ignoreTime 7 and logined "0".
        store().setMapValueFromSN(kSn, {{DorvanFieldName::password, row.storedPassword},
                                        {DorvanFieldName::username, "before"},
                                        {DorvanFieldName::ignoreTime, "7"},
                                        {DorvanFieldName::logined, "0"}});
        CallbackProbe p;
        requester.script(RequesterReply::now(ConnectionSuccess, "ConnectionSuccess"));
        requester.script(RequesterReply::now(row.code, row.reply));
        login->loginTerminal(loginJson(), p.callback());
        // Whatever the outcome, the caller hears exactly one answer for a login.
        ASSERT_EQ(p.count(), 1u);
        EXPECT_EQ(p.first().code, row.answered);
        // When the terminal's code reaches the caller unchanged, its text does too. Rows with a
        // code made up by Login (ERR_JSON, ERR_PASSWORD_CLEARED, ERR_LOGIN_SN_IS_ILLEGAL) skip the
        // text check.
        if (row.answered == row.code) {
            EXPECT_EQ(p.first().text, row.reply);
        }
        EXPECT_EQ(DorvanCoreCommon::lookupTerminalState(kSn, en_NORMAL), row.state);
        EXPECT_EQ(store().getBoolFromSN(kSn, DorvanFieldName::logined), row.logined);
        // Clearing the stored password also resets ignoreTime from the seeded 7 to 0.
        if (row.answered == ERR_PASSWORD_CLEARED) {
            EXPECT_EQ(store().getStringFromSN(kSn, DorvanFieldName::password), "");
            EXPECT_EQ(store().getIntFromSN(kSn, DorvanFieldName::ignoreTime), 0);
        }
        // A reply naming another serial number writes nothing, so the seeded username survives.
        if (row.answered == ERR_LOGIN_SN_IS_ILLEGAL) {
            EXPECT_EQ(store().getStringFromSN(kSn, DorvanFieldName::username), "before");
        }
    }
}

// A good login sends four requests in this order: connect (119) carrying the caller's JSON
// untouched, the login frame (0), a storage read (33, subCode 4) and a task read (153).
TEST_F(LoginTest, GoodLoginSendsRequestsAndStartsReads) {
    loginWith(0, R"({"logined":true,"validition":true,"username":"u1","password":"p1"})");
    ASSERT_EQ(probe.count(), 1u);
    const auto sent = requester.requests();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].command, 119);
    EXPECT_EQ(sent[0].data, loginJson());
    EXPECT_EQ(sent[1].command, 0);
    // The login frame is rebuilt rather than forwarded. rememberPwd is dropped, a source object
    // with platform 1 and type 0 is added, and the keys appear in alphabetical order.
    EXPECT_EQ(sent[1].data,
              R"({"loginType":0,"password":"secret","sn":"SN-LOGIN-1","source":{"platform":1,"type":0},"username":"admin"})");
    EXPECT_EQ(sent[2].command, 33);
    EXPECT_EQ(sent[2].subCode, 4);
    EXPECT_EQ(sent[3].command, 153);
    // The username and password from the terminal's reply replace the ones the caller sent.
    EXPECT_EQ(store().getStringFromSN(kSn, DorvanFieldName::username), "u1");
    EXPECT_EQ(store().getStringFromSN(kSn, DorvanFieldName::password), "p1");
    EXPECT_EQ(store().getIntFromSN(kSn, DorvanFieldName::rememberPwd), 1);
}

// On the system link (loginType 1), only the login frame travels on en_SYSSET. The follow-up reads
// still go over en_NORMAL, and the reply's username is not stored, yet rememberPwd is.
TEST_F(LoginTest, GoodLoginOnSystemLinkStoresNoReplyFields) {
    store().setStringWithSN(kSn, DorvanFieldName::username, "before");
    loginWith(0, R"({"logined":true,"validition":true,"username":"u1","password":"p1"})", 1);
    EXPECT_EQ(DorvanCoreCommon::lookupTerminalState(kSn, en_SYSSET), en_LOGGED_IN);
    EXPECT_EQ(store().getStringFromSN(kSn, DorvanFieldName::username), "before");
    EXPECT_EQ(store().getIntFromSN(kSn, DorvanFieldName::rememberPwd), 1);
    const auto sent = requester.requests();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[1].mode, en_SYSSET);
    EXPECT_EQ(sent[2].mode, en_NORMAL);
    EXPECT_EQ(sent[3].mode, en_NORMAL);
}

// Each row scripts the storage reply and the FTP task reply that answer the follow-up reads.
// CloudMemoryValue is the sum of the disk sizes: 1.5 + 2.25 = 3.75, stored as "3.750000". A
// storage reply that does not parse, or a task with a nonzero errorCode, leaves the old values. An
// empty taskArray leaves the FTP password alone.
TEST_F(LoginTest, FollowUpReadsFillTheStore) {
    struct Row {
        const char* name;
        std::string storage;
        std::string ftp;
        std::string memory;
        std::string ftpPassword;
    };
    const std::string task = R"({"taskArray":[{"type":"FTP_CONFIG","action":5,"status":0,"errorCode":)";
    const Row rows[] = {
        {"two disks", R"({"storageInfos":[{"diskAvailableSize":1.5},{"diskAvailableSize":2.25}]})",
         task + R"(0,"data":{"password":"ftp-pw"}}]})", "3.750000", "ftp-pw"},
        {"nothing reported", "{}", task + R"(0,"data":{}}]})", "0.000000", ""},
        {"terminal error keeps the old values", "{broken", task + R"(1,"data":{"password":"x"}}]})", "kept", "kept"},
        {"no task", "{}", R"({"taskArray":[]})", "0.000000", "kept"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DorvanCoreCommon::setTerminalStates(kSn, en_NORMAL, en_LINK_CLOSED);
        // Both fields start at "kept" so the rows can tell an untouched value from a written one.
        store().setMapValueFromSN(kSn, {{DorvanFieldName::CloudMemoryValue, "kept"}, {DorvanFieldName::passWordFtp, "kept"}});
        CallbackProbe p;
        requester.script(RequesterReply::now(ConnectionSuccess, "ConnectionSuccess"));
        requester.script(RequesterReply::now(0, R"({"logined":true,"validition":true})"));
        requester.script(RequesterReply::now(0, row.storage));
        requester.script(RequesterReply::now(0, row.ftp));
        login->loginTerminal(loginJson(), p.callback());
        EXPECT_EQ(store().getStringFromSN(kSn, DorvanFieldName::CloudMemoryValue), row.memory);
        EXPECT_EQ(store().getStringFromSN(kSn, DorvanFieldName::passWordFtp), row.ftpPassword);
    }
}

// Three logins that fail before any request is sent: an empty serial number (ERR_SN_IS_ILLEGAL), a
// link already logged in (ERR_ALREADY_LOGIN), and a non-string "sn" (ERR_JSON).
TEST_F(LoginTest, RefusedAtOnce) {
    CallbackProbe empty;
    login->loginTerminal(R"({"sn":""})", empty.callback());
    EXPECT_EQ(empty.codes(), std::vector<uint16_t>{ERR_SN_IS_ILLEGAL});

    DorvanCoreCommon::setTerminalStates(kSn, en_NORMAL, en_LOGGED_IN);
    CallbackProbe again;
    login->loginTerminal(loginJson(), again.callback());
    EXPECT_EQ(again.codes(), std::vector<uint16_t>{ERR_ALREADY_LOGIN});

    CallbackProbe bad;
    login->loginTerminal(R"({"sn":1})", bad.callback());
    EXPECT_EQ(bad.codes(), std::vector<uint16_t>{ERR_JSON});
    // Zero requests proves that every refusal came before the connect.
    EXPECT_EQ(requester.count(), 0u);
}

// A second login for the link arrives while the first one's reply is being
// handled (the hook holds the reply there): it must share the login already
// on its way, not connect again and send a second login frame.
TEST_F(LoginTest, LoginArrivingWhileTheReplyIsHandledSharesIt) {
    DorvanCoreCommon::setTerminalStates(kSn, en_NORMAL, en_LINK_CLOSED);
    CallbackProbe first;
    CallbackProbe second;
    bool arrived = false;
    // The hook runs while the first reply is being handled and starts the second login from inside
    // it. The arrived flag makes it fire only once, so the nested login cannot start a third.
    login->setReplyHookForTest([&] {
        if (arrived) return;
        arrived = true;
        login->loginTerminal(loginJson(), second.callback());
    });
    requester.script(RequesterReply::now(ConnectionSuccess, "ConnectionSuccess"));
    requester.script(RequesterReply::now(0, R"({"logined":true,"validition":true,"username":"u1","password":"p1"})"));
    // Whatever comes next (a second connect, the follow-up reads) stays unanswered.
    requester.setDefault(RequesterReply::never());
    login->loginTerminal(loginJson(), first.callback());
    ASSERT_TRUE(arrived);
    std::vector<uint16_t> commands;
    for (const auto& r : requester.requests()) commands.push_back(r.command);
    // Exactly one connect (119) and one login frame (0) across both callers shows that the second
    // caller joined the login already under way.
    EXPECT_EQ(std::count(commands.begin(), commands.end(), 119), 1) << "one connect";
    EXPECT_EQ(std::count(commands.begin(), commands.end(), 0), 1) << "one login frame";
    // The replaced caller hears only that it was replaced; the newer one hears the login.
    EXPECT_EQ(first.codes(), std::vector<uint16_t>{DisConnectSuccess});
    EXPECT_EQ(second.codes(), std::vector<uint16_t>{0});
    EXPECT_EQ(DorvanCoreCommon::lookupTerminalState(kSn, en_NORMAL), en_LOGGED_IN);

    // Once the reply is handled, a further login hears "already login".
    CallbackProbe third;
    login->loginTerminal(loginJson(), third.callback());
    EXPECT_EQ(third.codes(), std::vector<uint16_t>{ERR_ALREADY_LOGIN});
    DorvanCoreCommon::setTerminalStates(kSn, en_NORMAL, en_LINK_CLOSED);  // the states outlive the test
}

// A serial number with no stored record is refused without contacting the requester, and its link
// state stays closed.
TEST_F(LoginTest, UnknownTerminalIsNotLoggedInto) {
    login->loginTerminal(loginJson(0, "SN-UNKNOWN"), probe.callback());
    EXPECT_EQ(probe.codes(), std::vector<uint16_t>{ERR_SN_IS_ILLEGAL});
    EXPECT_EQ(requester.count(), 0u);
    EXPECT_EQ(DorvanCoreCommon::lookupTerminalState("SN-UNKNOWN", en_NORMAL), en_LINK_CLOSED);
}

// Disconnecting a terminal that never had a link answers ERR_TCP_UNCONNECTED with the text "tcp
// not connected".
TEST_F(LoginTest, DisconnectWithoutLink) {
    CallbackProbe never;
    login->disconnectFromTerminal(R"({"sn":"SN-NEVER"})", never.callback());
    ASSERT_EQ(never.count(), 1u);
    EXPECT_EQ(never.first().code, ERR_TCP_UNCONNECTED);
    EXPECT_EQ(never.first().text, "tcp not connected");

    // A login on the main link only: the system link has nothing to close.
    loginWith(0, R"({"logined":true,"validition":true})");
    // The request count taken here shows that the system-link disconnect sends nothing.
    const size_t sent = requester.count();
    CallbackProbe other;
    login->disconnectFromTerminal(R"({"sn":"SN-LOGIN-1","loginType":1})", other.callback());
    ASSERT_EQ(other.count(), 1u);
    EXPECT_EQ(other.first().code, 0);
    EXPECT_EQ(other.first().text, "Success");
    EXPECT_EQ(requester.count(), sent);
}

// The transport refuses the disconnect request (command 120, method 7), and the caller gets that
// error. The link state and the logined flag are reset all the same.
TEST_F(LoginTest, DisconnectRefusedByTransportStillResetsState) {
    loginWith(0, R"({"logined":true,"validition":true})");
    requester.script(RequesterReply::now(ERR_TCP_UNCONNECTED, "tcp not connected"));
    CallbackProbe p;
    login->disconnectFromTerminal(R"({"sn":"SN-LOGIN-1"})", p.callback());
    EXPECT_EQ(p.codes(), std::vector<uint16_t>{ERR_TCP_UNCONNECTED});
    EXPECT_EQ(requester.last().command, 120);
    EXPECT_EQ(requester.last().method, 7);
    EXPECT_EQ(DorvanCoreCommon::lookupTerminalState(kSn, en_NORMAL), en_LINK_CLOSED);
    EXPECT_FALSE(store().getBoolFromSN(kSn, DorvanFieldName::logined));
}

// The old password is checked against the stored "p1" before anything is sent. A missing
// newPassword or a wrong old password is answered locally. A terminal refusal is answered with its
// code and "changepassword fail," followed by the reply text. Success replaces the stored password
// and sets en_PASSWORD_CHANGED.
TEST_F(LoginTest, ChangePassword) {
    struct Row {
        const char* name;
        std::string json;
        bool sends;
        RequesterReply reply;
        uint16_t code;
        std::string text;
        std::string storedAfter;
    };
    const Row rows[] = {
        {"missing new password", R"({"sn":"SN-LOGIN-1","reSetInfo":{"username":"admin","password":"p1"}})", false,
         RequesterReply::now(0, ""), ERR_PARAM_IS_EXCEPTION, "PARAM_IS_EXCEPTION", "p1"},
        {"wrong old password", R"({"sn":"SN-LOGIN-1","reSetInfo":{"username":"admin","password":"bad","newPassword":"n"}})",
         false, RequesterReply::now(0, ""), ERR_OLD_PASSWORD, "old password error", "p1"},
        {"terminal refuses", R"({"sn":"SN-LOGIN-1","reSetInfo":{"username":"admin","password":"p1","newPassword":"n"}})",
         true, RequesterReply::now(7, "{\"e\":1}"), 7, "changepassword fail,{\"e\":1}", "p1"},
        {"not logged in", R"({"sn":"SN-LOGIN-1","reSetInfo":{"username":"admin","password":"p1","newPassword":"n"}})",
         true, RequesterReply::now(ERR_NOT_LOGINED, "not logined"), ERR_NOT_LOGINED, "changepassword fail,not logined", "p1"},
        {"changed", R"({"sn":"SN-LOGIN-1","reSetInfo":{"username":"admin","password":"p1","newPassword":"n"}})", true,
         RequesterReply::now(0, "{}"), 0, "changepassword success ", "n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts logged in with "p1" stored, since the success row changes both.
        store().setStringWithSN(kSn, DorvanFieldName::password, "p1");
        DorvanCoreCommon::setTerminalStates(kSn, en_NORMAL, en_LOGGED_IN);
        const size_t before = requester.count();
        // A reply is scripted only for rows that are expected to reach the terminal.
        if (row.sends) requester.script(row.reply);
        CallbackProbe p;
        login->changePassWord(row.json, p.callback());
        ASSERT_EQ(p.count(), 1u);
        EXPECT_EQ(p.first().code, row.code);
        EXPECT_EQ(p.first().text, row.text);
        // This shows whether the request was sent at all.
        EXPECT_EQ(requester.count(), before + (row.sends ? 1 : 0));
        EXPECT_EQ(store().getStringFromSN(kSn, DorvanFieldName::password), row.storedAfter);
        if (row.code == 0) {
            EXPECT_EQ(requester.last().command, 18);
            EXPECT_EQ(requester.last().method, 1);
            // Only the reSetInfo object is sent, with its keys in alphabetical order; the serial
            // number is not included.
            EXPECT_EQ(requester.last().data, R"({"newPassword":"n","password":"p1","username":"admin"})");
            EXPECT_EQ(DorvanCoreCommon::lookupTerminalState(kSn, en_NORMAL), en_PASSWORD_CHANGED);
        }
    }
}

}  // namespace

}  // namespace login_test
