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
std::atomic<int> g_firstLoginCode{-1};

void record(unsigned short code, const char* text) {
    std::lock_guard<std::mutex> lk(g_mutex);
    g_answers.push_back({code, text ? text : ""});
}

void countLogin(unsigned short code, const char*) {
    int none = -1;
    g_firstLoginCode.compare_exchange_strong(none, code);
    ++g_loginAnswers;
}

bool isFtpPasswordRead(const dorvan::test::ReceivedRequest& r) {
    return r.command == 153 && r.body.find("\"FTP_CONFIG\"") != std::string::npos;
}

}  // namespace

void ExportHost::SetUp() {
    setenv("DORVAN_SEARCH_ADDRESS", "127.0.0.1", 1);
    setenv("DORVAN_SEARCH_LOCAL_PORT", "0", 1);
    m_net = std::make_unique<dorvan::test::FakeSearchResponder>("127.0.0.1");
    dorvan::Settings s = dorvan::Settings::get();
    s.searchAddress = "127.0.0.1";
    s.searchLocalPort = 0;
    s.searchPort = m_net->port();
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
    g_firstLoginCode = -1;
    const std::string json = nlohmann::json{{"sn", sn}, {"username", "admin"}, {"password", "pw"}, {"loginType", 0}}.dump();
    m_loginThread = std::thread([json] { loginTerminal(json.c_str(), countLogin); });
    m_loggedIn = sn;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (DorvanCoreCommon::lookupTerminalState(sn, en_NORMAL) != en_LOGGED_IN) {
        ASSERT_LT(std::chrono::steady_clock::now(), end) << "login of " << sn << " did not succeed";
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void ExportHost::expectLoginAnswered0(const std::string& sn) {
    ASSERT_TRUE(m_term.waitFor([] { return g_loginAnswers > 0; })) << "login of " << sn << " did not answer";
    ASSERT_EQ(g_firstLoginCode, 0) << "login of " << sn;
}

void ExportHost::loginSettled(const std::string& sn) {
    using dorvan::test::FakeReply;
    using dorvan::test::ReceivedRequest;
    using json = nlohmann::json;
    m_term.reply(0, FakeReply::ok(json{{"sn", sn}, {"username", "admin"}, {"password", "pw"},
                                       {"logined", true}, {"validition", true}}
                                      .dump()));
    m_term.reply(33, 4, 5, FakeReply::ok(R"({"storageInfos":[]})"));
    auto handler = m_taskHandler;
    m_term.onRequest([handler](const ReceivedRequest& r, FakeReply& reply) {
        if (isFtpPasswordRead(r)) {
            reply = FakeReply::ok(json{{"taskArray",
                                        {{{"type", "FTP_CONFIG"}, {"action", 5}, {"status", 0}, {"errorCode", 0},
                                          {"data", {{"password", "ftp"}}}}}}}
                                      .dump());
            return true;
        }
        TaskHandler fn;
        {
            std::lock_guard<std::mutex> lk(handler->mutex);
            fn = handler->fn;
        }
        return fn && fn(r, reply);
    });
    ASSERT_NO_FATAL_FAILURE(login(sn));
    ASSERT_NO_FATAL_FAILURE(expectLoginAnswered0(sn));
    // The post-login reads go first, so that tests see only their own requests.
    const bool readsDone = m_term.waitFor([this] {
        bool ftp = false, storage = false;
        for (const auto& r : m_term.requests()) {
            ftp = ftp || isFtpPasswordRead(r);
            storage = storage || (r.command == 33 && r.subCode == 4);
        }
        return ftp && storage;
    });
    const bool stored =
        m_term.waitFor([&sn] { return store().getStringFromSN(sn, DorvanFieldName::passWordFtp) == "ftp"; });
    m_term.clearRecords();
    ASSERT_TRUE(readsDone);
    ASSERT_TRUE(stored);
}

void ExportHost::onTaskRequest(TaskHandler handler) {
    std::lock_guard<std::mutex> lk(m_taskHandler->mutex);
    m_taskHandler->fn = std::move(handler);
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
