/*
 * Sets up a whole kit for end-to-end tests. start overrides the settings for loopback and scaled
 * time-outs and inits the core on the temporary root. It then scripts the fake terminal's replies,
 * stores the terminal's record and runs loginTerminal on its own thread. Finally it waits for the
 * login's first answer and for the FTP password to be stored. Host callbacks are plain functions,
 * so their answers go to two global HostAnswers, one for the login and one for call.
 */
#include "kitsession.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "datamanager/datamanager.h"
#include "dorvancore.h"
#include "dorvansettings.h"
#include "spdlogger.h"

namespace dorvan::test {

using json = nlohmann::json;

void HostAnswers::add(uint16_t code, const char* text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A null text is kept as an empty string.
    m_items.emplace_back(code, text ? text : "");
}

std::vector<std::pair<uint16_t, std::string>> HostAnswers::all() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Returns a copy, so callers read it without holding the lock.
    return m_items;
}

void HostAnswers::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_items.clear();
}

namespace {

HostAnswers g_calls;
HostAnswers g_login;

void callHost(unsigned short code, const char* text) { g_calls.add(code, text); }
void loginHost(unsigned short code, const char* text) { g_login.add(code, text); }

}  // namespace

KitSession::KitSession(std::string sn, double timeScale) : m_sn(std::move(sn)), m_timeScale(timeScale) {}

KitSession::~KitSession() {
    // Only the main link is logged in; disconnecting it lets the login thread's call return before
    // the join below.
    if (m_loggedIn) disconnectFromTerminal(json{{"sn", m_sn}, {"loginType", 0}}.dump().c_str(), nullptr);
    if (m_login.joinable()) m_login.join();
}

bool KitSession::start() {
    dorvan::Settings s = dorvan::Settings::get();
    s.searchAddress = "127.0.0.1";
    s.searchLocalPort = 0;
    s.timeScale = m_timeScale;
    dorvan::Settings::overrideForTest(s);
    // EXPECT_* only records a failure; the FTP check below is what ends start early.
    EXPECT_EQ(init(m_root.path().c_str(), ""), 0);
    EXPECT_TRUE(m_ftp.running());
    if (!m_ftp.running()) return false;

    m_term.reply(0, FakeReply::ok(json{{"sn", m_sn}, {"username", "admin"}, {"password", "pw"}, {"logined", true},
                                      {"validition", true}}
                                     .dump()));
    // The login's follow-up read of the FTP password.
    m_term.reply(153, FakeReply::ok(json{{"taskArray",
                                          {{{"type", "FTP_CONFIG"}, {"action", 5}, {"status", 0}, {"errorCode", 0},
                                            {"data", {{"password", m_ftp.password()}}}}}}}
                                        .dump()));
    DataManager::getInstance().setMapValueFromSN(
        m_sn, {{DorvanFieldName::sn, m_sn},
               {DorvanFieldName::ip, FakeTerminal::address()},
               {DorvanFieldName::tcpPort, std::to_string(m_term.port(en_NORMAL))},
               {DorvanFieldName::syssetTcpPort, std::to_string(m_term.port(en_SYSSET))},
               {DorvanFieldName::ftpPort, std::to_string(m_ftp.port())}});
    const std::string login =
        json{{"sn", m_sn}, {"username", "admin"}, {"password", "pw"}, {"loginType", 0}, {"rememberPwd", 0}}.dump();
    // Cleared first so only this login's answers count.
    g_login.clear();
    m_login = std::thread([login] { loginTerminal(login.c_str(), loginHost); });
    const bool answered = m_term.waitFor([] { return !g_login.all().empty(); });
    EXPECT_TRUE(answered);
    // Only the first answer is checked, and its code must be 0.
    if (!answered || g_login.all().at(0).first != 0) {
        ADD_FAILURE() << "login failed";
        return false;
    }
    // Set before the password wait, so the destructor disconnects even when that wait fails.
    m_loggedIn = true;
    const bool stored = m_term.waitFor([this] {
        return DataManager::getInstance().getStringFromSN(m_sn, DorvanFieldName::passWordFtp) == m_ftp.password();
    });
    EXPECT_TRUE(stored);
    m_term.clearRecords();
    return stored;
}

std::pair<uint16_t, std::string> KitSession::call(void (*fn)(const char*, DorvanCallback), const std::string& param) {
    g_calls.clear();
    // fn must answer on this thread before it returns; exactly one answer is expected, and with
    // none the pair 0xFFFE and "" comes back.
    fn(param.c_str(), callHost);
    auto all = g_calls.all();
    EXPECT_EQ(all.size(), 1u) << param;
    return all.empty() ? std::make_pair(uint16_t(0xFFFE), std::string()) : all[0];
}

std::string KitSession::logText() const {
    // Flushed first so the file holds everything logged up to now.
    if (SpdLogger::spdlogger_) SpdLogger::spdlogger_->flush();
    return dorvan_test::TestRoot::read(m_root.file("log/dorvancore.log"));
}

}  // namespace dorvan::test
