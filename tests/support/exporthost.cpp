#include "exporthost.h"

#include <stdlib.h>

#include <chrono>
#include <mutex>

#include <nlohmann/json.hpp>

#include "datamanager/datamanager.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvansettings.h"
#include "spdlogger.h"

namespace dorvan_test {

namespace {

std::mutex g_mutex;
std::vector<Answer> g_answers;
std::atomic<int> g_loginAnswers{0};

void record(unsigned short code, const char* text) {
    std::lock_guard<std::mutex> lk(g_mutex);
    g_answers.push_back({code, text ? text : ""});
}

void countLogin(unsigned short, const char*) { ++g_loginAnswers; }

}  // namespace

void ExportHost::SetUp() {
    setenv("DORVAN_SEARCH_ADDRESS", "127.0.0.1", 1);
    setenv("DORVAN_SEARCH_LOCAL_PORT", "0", 1);
    dorvan::Settings s = dorvan::Settings::get();
    s.searchAddress = "127.0.0.1";
    s.searchLocalPort = 0;
    s.timeScale = kTimeScale;
    dorvan::Settings::overrideForTest(s);
    ASSERT_EQ(init(m_root.path().c_str(), ""), 0);
    // A login that works, and the follow-up reads it starts.
    m_term.reply(0, dorvan::test::FakeReply::ok(R"({"logined":true,"validition":true,"username":"admin"})"));
}

void ExportHost::TearDown() { logout(); }

IDataManager& ExportHost::store() { return DataManager::getInstance(); }

void ExportHost::storeTerminal(const std::string& sn) {
    store().setMapValueFromSN(sn, {{DorvanFieldName::sn, sn},
                                   {DorvanFieldName::ip, dorvan::test::FakeTerminal::address()},
                                   {DorvanFieldName::tcpPort, std::to_string(m_term.port(en_NORMAL))},
                                   {DorvanFieldName::syssetTcpPort, std::to_string(m_term.port(en_SYSSET))}});
}

void ExportHost::storeFtp(const std::string& sn, const FtpServer& ftp) {
    store().setMapValueFromSN(sn, {{DorvanFieldName::ftpPort, std::to_string(ftp.port())},
                                   {DorvanFieldName::passWordFtp, ftp.password()}});
}

void ExportHost::login(const std::string& sn) {
    storeTerminal(sn);
    g_loginAnswers = 0;
    const std::string json = nlohmann::json{{"sn", sn}, {"username", "admin"}, {"password", "pw"}, {"loginType", 0}}.dump();
    m_loginThread = std::thread([json] { loginTerminal(json.c_str(), countLogin); });
    m_loggedIn = sn;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (DorvanCoreCommon::lookupTerminalState(sn, en_NORMAL) != en_LOGGED_IN) {
        ASSERT_LT(std::chrono::steady_clock::now(), end) << "login of " << sn << " did not succeed";
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void ExportHost::logout() {
    if (!m_loginThread.joinable()) return;
    const std::string json = nlohmann::json{{"sn", m_loggedIn}, {"loginType", 0}}.dump();
    disconnectFromTerminal(json.c_str(), nullptr);
    m_loginThread.join();
}

std::vector<Answer> ExportHost::call(Exported fn, const char* json) {
    {
        std::lock_guard<std::mutex> lk(g_mutex);
        g_answers.clear();
    }
    fn(json, record);
    std::lock_guard<std::mutex> lk(g_mutex);
    return g_answers;
}

Answer ExportHost::one(Exported fn, const std::string& json) {
    std::vector<Answer> all = call(fn, json.c_str());
    EXPECT_EQ(all.size(), 1u) << json;
    return all.empty() ? Answer{0xFFFF, "(no answer)"} : all.front();
}

std::string ExportHost::logText() const {
    if (SpdLogger::spdlogger_) SpdLogger::spdlogger_->flush();
    return TestRoot::read(m_root.file("log/dorvancore.log"));
}

}  // namespace dorvan_test
