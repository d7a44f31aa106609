/*
 * Builds a core logged into the fake terminal. It points the search settings at a loopback
 * FakeSearchResponder with a scaled-down time base, runs init in the test root and scripts the
 * terminal's login, storage and FTP password replies. It then runs loginTerminal on its own thread
 * and waits on a file-scope condition variable for the first login answer. A shared TaskHandler
 * lets a test install a task-array handler after construction, and the request hook reads it on
 * each request. After login the constructor waits for the follow-up reads and the stored FTP
 * password, then clears the terminal's records.
 */
#include "loggedinterminal.h"

#include <stdlib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include <nlohmann/json.hpp>

#include "datamanager/datamanager.h"
#include "dorvancore.h"
#include "dorvansettings.h"
#include "fakesearchresponder.h"

namespace dorvan::test {

namespace {

using json = nlohmann::json;

// The first answer of the login call; loginTerminal only takes a function pointer.
struct LoginAnswer {
    std::mutex mutex;
    std::condition_variable cv;
    bool answered = false;
    uint16_t code = 0;
};
LoginAnswer g_login;

// Keeps only the first code. The constructor resets answered before each login, so a second
// LoggedInTerminal in the same process waits for its own answer rather than seeing an old one.
void onLogin(unsigned short code, const char*) {
    std::lock_guard<std::mutex> lk(g_login.mutex);
    if (g_login.answered) return;
    g_login.answered = true;
    g_login.code = code;
    g_login.cv.notify_all();
}

void ignore(unsigned short, const char*) {}

// The reply hook and the post-login wait both use this test, so they agree on which request is the
// login's own password read: command 153 with FTP_CONFIG in the body.
bool isFtpPasswordRead(const ReceivedRequest& r) {
    return r.command == 153 && r.body.find("\"FTP_CONFIG\"") != std::string::npos;
}

}  // namespace

LoggedInTerminal::LoggedInTerminal(std::string sn)
    : m_sn(std::move(sn)) {
    // The search target is set both in the environment and in the overridden Settings. The remote
    // search port is the responder's own.
    setenv("DORVAN_SEARCH_ADDRESS", "127.0.0.1", 1);
    setenv("DORVAN_SEARCH_LOCAL_PORT", "0", 1);
    m_net = std::make_unique<FakeSearchResponder>("127.0.0.1");
    dorvan::Settings s = dorvan::Settings::get();
    s.searchAddress = "127.0.0.1";
    s.searchLocalPort = 0;
    s.searchPort = m_net->port();
    // Operation limit 3 s, link watchdog 750 ms: short, with room for a loaded machine.
    s.timeScale = 0.05;
    dorvan::Settings::overrideForTest(s);
    // On failure the constructor returns early with m_ok still false, which ok() then reports.
    if (init(m_root.path().c_str(), "") != 0) return;

    const std::string sn_ = m_sn;
    m_term.reply(0, FakeReply::ok(json{{"sn", sn_}, {"username", "admin"}, {"password", "pw"},
                                       {"logined", true}, {"validition", true}}
                                      .dump()));
    m_term.reply(33, 4, 5, FakeReply::ok(R"({"storageInfos":[]})"));
    // The hook captures the shared TaskHandler, not this. It copies fn under the lock and calls it
    // outside the lock, so onTaskRequest can replace the handler while a request is being
    // answered.
    auto handler = m_taskHandler;
    m_term.onRequest([handler](const ReceivedRequest& r, FakeReply& reply) {
        if (isFtpPasswordRead(r)) {
            reply = FakeReply::ok(json{{"taskArray",
                                        {{{"type", "FTP_CONFIG"}, {"action", 5}, {"status", 0}, {"errorCode", 0},
                                          {"data", {{"password", "ftp"}}}}}}}
                                      .dump());
            return true;
        }
        std::function<bool(const ReceivedRequest&, FakeReply&)> fn;
        {
            std::lock_guard<std::mutex> lk(handler->mutex);
            fn = handler->fn;
        }
        return fn && fn(r, reply);
    });
    DataManager::getInstance().setMapValueFromSN(
        m_sn, {{DorvanFieldName::sn, m_sn},
               {DorvanFieldName::ip, FakeTerminal::address()},
               {DorvanFieldName::tcpPort, std::to_string(m_term.port(en_NORMAL))},
               {DorvanFieldName::syssetTcpPort, std::to_string(m_term.port(en_SYSSET))}});

    {
        // Clears a previous instance's answer before this login starts.
        std::lock_guard<std::mutex> lk(g_login.mutex);
        g_login.answered = false;
    }
    const std::string loginJson =
        json{{"sn", m_sn}, {"username", "admin"}, {"password", "pw"}, {"loginType", 0}, {"rememberPwd", 0}}.dump();
    // loginTerminal gets its own thread and is joined only in logout, after
    // disconnectFromTerminal.
    m_login = std::thread([loginJson] { loginTerminal(loginJson.c_str(), onLogin); });
    {
        std::unique_lock<std::mutex> lk(g_login.mutex);
        // Waits at most 5 s. A timeout or a nonzero code returns with m_ok false.
        if (!g_login.cv.wait_for(lk, std::chrono::seconds(5), [] { return g_login.answered; })) return;
        if (g_login.code != 0) return;
    }
    // The post-login reads go first, so that tests see only their own requests.
    const bool readsDone = m_term.waitFor([this] {
        bool ftp = false, storage = false;
        for (const auto& r : m_term.requests()) {
            ftp = ftp || isFtpPasswordRead(r);
            storage = storage || (r.command == 33 && r.subCode == 4);
        }
        return ftp && storage;
    });
    const bool stored = m_term.waitFor([this] {
        return DataManager::getInstance().getStringFromSN(m_sn, DorvanFieldName::passWordFtp) == "ftp";
    });
    // Clearing after both waits means terminal().requests() starts empty for the test.
    m_term.clearRecords();
    m_ok = readsDone && stored;
}

void LoggedInTerminal::onTaskRequest(std::function<bool(const ReceivedRequest&, FakeReply&)> handler) {
    std::lock_guard<std::mutex> lk(m_taskHandler->mutex);
    m_taskHandler->fn = std::move(handler);
}

void LoggedInTerminal::logout() {
    // A second call, such as the destructor's after an explicit logout, does nothing.
    if (m_loggedOut) return;
    m_loggedOut = true;
    const std::string sn = json{{"sn", m_sn}, {"loginType", 0}}.dump();
    disconnectFromTerminal(sn.c_str(), ignore);
    if (m_login.joinable()) m_login.join();
}

LoggedInTerminal::~LoggedInTerminal() {
    logout();
}

}  // namespace dorvan::test
