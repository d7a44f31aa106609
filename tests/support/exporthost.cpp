#include "exporthost.h"

#include <stdlib.h>

#include <algorithm>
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
// Per link (main, system settings): a plain C callback cannot carry state.
std::atomic<int> g_loginAnswers[2];
std::atomic<int> g_firstLoginCode[2] = {-1, -1};

// The answers of the call running on this thread: the waits answer on the
// caller's thread, so calls running side by side keep their answers apart.
thread_local std::vector<Answer>* t_callAnswers = nullptr;

void record(unsigned short code, const char* text) {
    if (t_callAnswers) {
        t_callAnswers->push_back({code, text ? text : ""});
        return;
    }
    std::lock_guard<std::mutex> lk(g_mutex);
    g_answers.push_back({code, text ? text : ""});
}

template <int Link>
void countLogin(unsigned short code, const char*) {
    int none = -1;
    g_firstLoginCode[Link].compare_exchange_strong(none, code);
    ++g_loginAnswers[Link];
}

int linkIndex(EnTerminalTcpMode mode) { return mode == en_SYSSET ? 1 : 0; }

bool isFtpPasswordRead(const dorvan::test::ReceivedRequest& r) {
    return r.command == 153 && r.body.find("\"FTP_CONFIG\"") != std::string::npos;
}

bool isStorageRead(const dorvan::test::ReceivedRequest& r) { return r.command == 33 && r.subCode == 4; }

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

struct ExportHost::LoginCall {
    std::thread thread;
    std::atomic<bool> returned{false};
    std::string sn;
};

size_t ExportHost::followUpReads() const {
    size_t storage = 0, ftp = 0;
    for (const auto& r : m_term.requests()) {
        storage += isStorageRead(r);
        ftp += isFtpPasswordRead(r);
    }
    return std::min(storage, ftp);
}

void ExportHost::startLogin(const std::string& sn, EnTerminalTcpMode mode) {
    const int link = linkIndex(mode);
    storeTerminal(sn);
    m_readsBeforeLogin = followUpReads();
    g_loginAnswers[link] = 0;
    g_firstLoginCode[link] = -1;
    auto call = std::make_shared<LoginCall>();
    call->sn = sn;
    const std::string json =
        nlohmann::json{{"sn", sn}, {"username", "admin"}, {"password", "pw"}, {"loginType", link}}.dump();
    call->thread = std::thread([json, link, call] {
        loginTerminal(json.c_str(), link == 1 ? countLogin<1> : countLogin<0>);
        call->returned = true;
    });
    m_logins[link] = std::move(call);
    m_loggedIn = sn;
}

bool ExportHost::loginLink(const std::string& sn, EnTerminalTcpMode mode) {
    const int link = linkIndex(mode);
    if (m_logins[link]) return false;
    // After loginSettled() the terminal answers the password read with "ftp":
    // cleared first, its return shows the read's answer is stored, so that
    // a test's own stored password is never overwritten after this returns.
    const bool settledPassword = m_settled && DorvanCoreCommon::lookupTerminalState(sn, en_NORMAL) == en_LOGGED_IN;
    if (settledPassword) store().setStringWithSN(sn, DorvanFieldName::passWordFtp, "");
    startLogin(sn, mode);
    if (!m_term.waitFor([link] { return g_loginAnswers[link] > 0; }) || g_firstLoginCode[link] != 0) return false;
    // The follow-up reads go out on the main link only.
    if (DorvanCoreCommon::lookupTerminalState(sn, en_NORMAL) != en_LOGGED_IN) return true;
    if (!m_term.waitFor([this] { return followUpReads() > m_readsBeforeLogin; })) return false;
    return !settledPassword ||
           m_term.waitFor([&sn] { return store().getStringFromSN(sn, DorvanFieldName::passWordFtp) == "ftp"; });
}

void ExportHost::login(const std::string& sn) {
    startLogin(sn, en_NORMAL);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (DorvanCoreCommon::lookupTerminalState(sn, en_NORMAL) != en_LOGGED_IN) {
        ASSERT_LT(std::chrono::steady_clock::now(), end) << "login of " << sn << " did not succeed";
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The follow-up reads start after the state changes, so they could come
    // after a test's first request or after it cleared the records.
    ASSERT_TRUE(m_term.waitFor([this] { return followUpReads() > m_readsBeforeLogin; }))
        << "login of " << sn << " sent no storage and FTP password reads";
}

void ExportHost::expectLoginAnswered0(const std::string& sn) {
    ASSERT_TRUE(m_term.waitFor([] { return g_loginAnswers[0] > 0; })) << "login of " << sn << " did not answer";
    ASSERT_EQ(g_firstLoginCode[0], 0) << "login of " << sn;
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
    m_settled = true;
    ASSERT_NO_FATAL_FAILURE(login(sn));
    ASSERT_NO_FATAL_FAILURE(expectLoginAnswered0(sn));
    // login() saw the post-login reads go out; their answers are in once the password is stored.
    const bool stored =
        m_term.waitFor([&sn] { return store().getStringFromSN(sn, DorvanFieldName::passWordFtp) == "ftp"; });
    m_term.clearRecords();
    ASSERT_TRUE(stored);
}

void ExportHost::onTaskRequest(TaskHandler handler) {
    std::lock_guard<std::mutex> lk(m_taskHandler->mutex);
    m_taskHandler->fn = std::move(handler);
}

void ExportHost::logout() {
    for (EnTerminalTcpMode mode : {en_NORMAL, en_SYSSET}) logout(mode);
}

bool ExportHost::logout(EnTerminalTcpMode mode) {
    const int link = linkIndex(mode);
    std::shared_ptr<LoginCall> call = std::move(m_logins[link]);
    if (!call) return false;
    const std::string json = nlohmann::json{{"sn", call->sn}, {"loginType", link}}.dump();
    disconnectFromTerminal(json.c_str(), nullptr);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!call->returned && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (!call->returned) {
        call->thread.detach();
        return false;
    }
    call->thread.join();
    return true;
}

std::vector<Answer> ExportHost::call(Exported fn, const char* json) {
    {
        std::lock_guard<std::mutex> lk(g_mutex);
        g_answers.clear();
    }
    std::vector<Answer> mine;
    t_callAnswers = &mine;
    fn(json, record);
    t_callAnswers = nullptr;
    // Answers from another thread (none of the waits gives any) follow.
    std::lock_guard<std::mutex> lk(g_mutex);
    mine.insert(mine.end(), g_answers.begin(), g_answers.end());
    return mine;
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
