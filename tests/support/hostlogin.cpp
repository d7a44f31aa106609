/*
 * Drives the exported loginTerminal and disconnectFromTerminal calls for one terminal serial, with
 * one slot per link (0 normal, 1 sysset). login runs the blocking loginTerminal on its own thread
 * and waits only for the first status the callback reports. logout disconnects the link, then
 * joins the call or detaches it. The status callback is a plain function, so each link's first
 * status lives in a global slot that each login resets.
 */
#include "hostlogin.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "datamanager/datamanager.h"
#include "dorvancore.h"

namespace dorvan::test {
namespace {

// The first status of the login call of each link (a plain C callback
// cannot carry its own state).
struct FirstStatus {
    std::mutex mutex;
    std::condition_variable cv;
    bool seen = false;
    unsigned short code = 0;
};
// Index 0 serves the normal link and 1 the sysset link, matching the slot login and logout pick.
FirstStatus g_first[2];

template <int Mode>
void onStatus(unsigned short code, const char*) {
    FirstStatus& f = g_first[Mode];
    std::lock_guard<std::mutex> lk(f.mutex);
    // Later statuses of the same call are ignored, so code holds the login's first answer until
    // the next login clears seen.
    if (f.seen) return;
    f.seen = true;
    f.code = code;
    f.cv.notify_all();
}

}  // namespace

// Shared by HostLogin and the login thread, so it stays valid when logout detaches that thread;
// returned turns true once loginTerminal has returned.
struct HostLogin::Call {
    std::thread thread;
    std::atomic<bool> returned{false};
};

HostLogin::HostLogin(FakeTerminal& term, std::string sn) : m_term(term), m_sn(std::move(sn)) {
    DataManager::getInstance().setMapValueFromSN(
        m_sn, {{DorvanFieldName::sn, m_sn},
               {DorvanFieldName::ip, FakeTerminal::address()},
               {DorvanFieldName::tcpPort, std::to_string(term.port(en_NORMAL))},
               {DorvanFieldName::syssetTcpPort, std::to_string(term.port(en_SYSSET))}});
    const std::string reply = nlohmann::json{{"sn", m_sn}, {"username", "admin"}, {"password", "pw"},
                                             {"logined", true}, {"validition", true}}
                                  .dump();
    term.reply(0, FakeReply::ok(reply));
}

HostLogin::~HostLogin() {
    for (int mode : {0, 1}) logout(EnTerminalTcpMode(mode));
}

bool HostLogin::login(EnTerminalTcpMode mode) {
    const int m = mode == en_SYSSET ? 1 : 0;
    // One call per link: a login on a link whose call is still tracked fails at once.
    if (m_calls[m]) return false;
    {
        std::lock_guard<std::mutex> lk(g_first[m].mutex);
        // Cleared before the thread starts, so a status left by an earlier call on this link
        // cannot satisfy the wait below.
        g_first[m].seen = false;
    }
    auto call = std::make_shared<Call>();
    const std::string json =
        nlohmann::json{{"sn", m_sn}, {"username", "admin"}, {"password", "pw"}, {"loginType", m}}.dump();
    call->thread = std::thread([json, m, call] {
        loginTerminal(json.c_str(), m == 1 ? onStatus<1> : onStatus<0>);
        call->returned = true;
    });
    m_calls[m] = std::move(call);
    std::unique_lock<std::mutex> lk(g_first[m].mutex);
    // A timeout returns false but leaves the call tracked, so logout or the destructor still
    // disconnects it and reaps its thread.
    if (!g_first[m].cv.wait_for(lk, std::chrono::seconds(5), [&] { return g_first[m].seen; })) return false;
    return g_first[m].code == 0;
}

bool HostLogin::logout(EnTerminalTcpMode mode) {
    const int m = mode == en_SYSSET ? 1 : 0;
    if (!m_calls[m]) return false;
    const std::string json = nlohmann::json{{"sn", m_sn}, {"loginType", m}}.dump();
    disconnectFromTerminal(json.c_str(), nullptr);
    // A link the terminal dropped may leave its call waiting: give up on it
    // rather than hang the test (the test process ends with it).
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Polls every 2 ms for at most 5 s.
    while (!m_calls[m]->returned && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const bool returned = m_calls[m]->returned;
    if (returned) m_calls[m]->thread.join();
    else m_calls[m]->thread.detach();
    m_calls[m].reset();
    return returned;
}

}  // namespace dorvan::test
