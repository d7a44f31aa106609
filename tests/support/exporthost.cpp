/*
 * Runs the kit's exported C API inside tests. ExportHost::SetUp points the search at a local fake
 * responder and starts the kit on a fresh root. call and one run an exported function on the test
 * thread and collect its answers, while BackgroundCall runs one on its own thread. The login
 * helpers start loginTerminal in the background and wait for the reads that follow it. A plain C
 * callback carries no state, so record and recordBackground find the current call's probe through
 * the thread-local t_callAnswers. Answers arriving on other threads during a call go to a global
 * stray list.
 */
#include "exporthost.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include <nlohmann/json.hpp>

#include "datamanager/datamanager.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvansettings.h"
#include "fakesearchresponder.h"
#include "ftpserver.h"
#include "spdlogger.h"

namespace dorvan_test {

// Lets googletest print an Answer as {code, "text"} in failure messages.
void PrintTo(const Answer& a, std::ostream* os) { *os << "{" << a.code << ", \"" << a.text << "\"}"; }

struct CallbackProbe::Shared {
    std::mutex mutex;
    std::condition_variable cv;
    std::vector<Answer> results;
    // An optional function that runs for each answer after it is stored.
    std::function<void(const Answer&)> hook;
};

CallbackProbe::CallbackProbe() : m_shared(std::make_shared<Shared>()) {}

CompletionCallback CallbackProbe::callback() const {
    std::shared_ptr<Shared> shared = m_shared;
    return [shared](uint16_t code, const char* text) {
        // Each answer keeps the id of the thread it arrived on, and a null text is stored as "".
        const Answer answer{code, text ? text : "", std::this_thread::get_id()};
        std::function<void(const Answer&)> hook;
        {
            std::lock_guard<std::mutex> lock(shared->mutex);
            shared->results.push_back(answer);
            // The hook is copied under the lock and run only after the lock is released and
            // waiters are notified, so a hook may call this probe's methods without deadlocking on
            // the mutex.
            hook = shared->hook;
        }
        shared->cv.notify_all();
        if (hook) hook(answer);
    };
}

void CallbackProbe::setHook(std::function<void(const Answer&)> hook) {
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->hook = std::move(hook);
}

// Only the answers are dropped; the hook stays in place.
void CallbackProbe::clear() {
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->results.clear();
}

bool CallbackProbe::waitFor(size_t n, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(m_shared->mutex);
    // Answers already stored count, so waiting after they came returns true at once.
    return m_shared->cv.wait_for(lock, timeout, [&] { return m_shared->results.size() >= n; });
}

bool CallbackProbe::waitForCode(uint16_t code, std::chrono::milliseconds timeout) const {
    return waitForAnswer([code](const Answer& a) { return a.code == code; }, timeout);
}

// The match runs while the probe's mutex is held, so it must not call methods of the same probe.
bool CallbackProbe::waitForAnswer(const std::function<bool(const Answer&)>& match,
                                  std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(m_shared->mutex);
    return m_shared->cv.wait_for(lock, timeout, [&] {
        return std::any_of(m_shared->results.begin(), m_shared->results.end(), match);
    });
}

std::vector<Answer> CallbackProbe::results() const {
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    return m_shared->results;
}

size_t CallbackProbe::count() const {
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    return m_shared->results.size();
}

// The no-answer sentinel: code 0xFFFF, text "(no answer)" and a default thread id.
Answer CallbackProbe::noAnswer() { return Answer{0xFFFF, "(no answer)", {}}; }

Answer CallbackProbe::first() const {
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    return m_shared->results.empty() ? noAnswer() : m_shared->results.front();
}

Answer CallbackProbe::last() const {
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    return m_shared->results.empty() ? noAnswer() : m_shared->results.back();
}

std::vector<uint16_t> CallbackProbe::codes() const {
    std::vector<uint16_t> out;
    // Goes through results(), so the lock is held only while the list is copied.
    for (const Answer& a : results()) out.push_back(a.code);
    return out;
}

// A count other than one adds a non-fatal failure carrying the context. A value still comes back:
// the first answer, or noAnswer() when there is none.
Answer onlyAnswer(const std::vector<Answer>& all, const std::string& context) {
    EXPECT_EQ(all.size(), 1u) << context;
    return all.empty() ? CallbackProbe::noAnswer() : all.front();
}

// Polls every 2 ms. done is checked before the clock, so it runs at least once, and a condition
// met right at the deadline still gives true.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

bool CallbackProbe::contains(uint16_t code) const {
    const std::vector<Answer> all = results();
    return std::any_of(all.begin(), all.end(), [code](const Answer& a) { return a.code == code; });
}

namespace {

// A plain C callback cannot carry state: the exported call running on this
// thread records through this probe's callback.
thread_local const CompletionCallback* t_callAnswers = nullptr;
// Answers of ExportHost::call that came on another thread.
std::mutex g_strayMutex;
std::vector<Answer> g_strayAnswers;

// On a thread where a call installed its probe, the answer goes to that probe. Otherwise it is
// kept as a stray along with its thread id.
void record(unsigned short code, const char* text) {
    if (t_callAnswers) {
        (*t_callAnswers)(code, text);
        return;
    }
    std::lock_guard<std::mutex> lk(g_strayMutex);
    g_strayAnswers.push_back({code, text ? text : "", std::this_thread::get_id()});
}

// A background call keeps only what its own thread receives.
void recordBackground(unsigned short code, const char* text) {
    if (t_callAnswers) (*t_callAnswers)(code, text);
}

// Index into m_logins: the SYSSET link is 1, and every other mode is 0.
int linkIndex(EnTerminalTcpMode mode) { return mode == en_SYSSET ? 1 : 0; }

bool isFtpPasswordRead(const dorvan_test::ReceivedRequest& r) {
    return r.command == 153 && r.body.find("\"FTP_CONFIG\"") != std::string::npos;
}

bool isStorageRead(const dorvan_test::ReceivedRequest& r) { return r.command == 33 && r.subCode == 4; }

}  // namespace

ExportHost::ExportHost() = default;
ExportHost::~ExportHost() = default;

void ExportHost::SetUp() {
    // The environment and the settings both name the loopback search address and local port 0.
    setenv("DORVAN_SEARCH_ADDRESS", "127.0.0.1", 1);
    setenv("DORVAN_SEARCH_LOCAL_PORT", "0", 1);
    // The responder must exist first, because its port goes into the settings.
    m_net = std::make_unique<dorvan_test::FakeSearchResponder>("127.0.0.1");
    dorvan::Settings s = dorvan::Settings::get();
    s.searchAddress = "127.0.0.1";
    s.searchLocalPort = 0;
    s.searchPort = m_net->port();
    s.timeScale = kTimeScale;
    dorvan::Settings::overrideForTest(s);
    // init must return 0 for the kit to have started on the test's root.
    ASSERT_EQ(init(m_root.path().c_str(), ""), 0);
    // A login that works, and the follow-up reads it starts.
    m_term.reply(0, dorvan_test::FakeReply::ok(R"({"logined":true,"validition":true,"username":"admin"})"));
}

// Logs out both links, so the next test starts with no login held.
void ExportHost::TearDown() { logout(); }

IDataManager& ExportHost::store() { return DataManager::getInstance(); }

void ExportHost::storeTerminal(const std::string& sn) {
    // The kit finds the fake terminal through these fields: its address and the ports of both
    // links.
    store().setMapValueFromSN(sn, {{DorvanFieldName::sn, sn},
                                   {DorvanFieldName::ip, dorvan_test::FakeTerminal::address()},
                                   {DorvanFieldName::tcpPort, std::to_string(m_term.port(en_NORMAL))},
                                   {DorvanFieldName::syssetTcpPort, std::to_string(m_term.port(en_SYSSET))}});
}

void ExportHost::storeFtp(const std::string& sn, const FtpServer& ftp) {
    store().setMapValueFromSN(sn, {{DorvanFieldName::ftpPort, std::to_string(ftp.port())},
                                   {DorvanFieldName::passWordFtp, ftp.password()}});
}

struct ExportHost::LoginCall {
    std::string sn;
    std::unique_ptr<BackgroundCall> call;
};

// A login's reads count as sent only when both kinds have risen. With 2 storage reads and 1
// password read, the minimum gives 1.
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
    // Taking the baseline before the login starts lets later waits see only this login's reads.
    m_readsBeforeLogin = followUpReads();
    auto login = std::make_shared<LoginCall>();
    login->sn = sn;
    // loginTerminal runs on its own thread, and its answers reach this call's probe.
    login->call = std::make_unique<BackgroundCall>(
        loginTerminal, nlohmann::json{{"sn", sn}, {"username", "admin"}, {"password", "pw"}, {"loginType", link}}.dump());
    // The login holds its link's slot until logout() takes it.
    m_logins[link] = std::move(login);
    m_loggedIn = sn;
}

bool ExportHost::loginLink(const std::string& sn, EnTerminalTcpMode mode) {
    const int link = linkIndex(mode);
    // A link whose slot still holds a login is refused.
    if (m_logins[link]) return false;
    // After loginSettled() the terminal answers the password read with "ftp":
    // cleared first, its return shows the read's answer is stored, so that
    // a test's own stored password is never overwritten after this returns.
    const bool settledPassword = m_settled && DorvanCoreCommon::lookupTerminalState(sn, en_NORMAL) == en_LOGGED_IN;
    if (settledPassword) store().setStringWithSN(sn, DorvanFieldName::passWordFtp, "");
    startLogin(sn, mode);
    // firstLoginAnswer waits up to 5 s. A missing answer carries code 0xFFFF, so it also gives
    // false here.
    if (firstLoginAnswer(mode).code != 0) return false;
    // The follow-up reads go out on the main link only.
    if (DorvanCoreCommon::lookupTerminalState(sn, en_NORMAL) != en_LOGGED_IN) return true;
    // Waits for more reads than were counted in startLogin.
    if (!m_term.waitFor([this] { return followUpReads() > m_readsBeforeLogin; })) return false;
    return !settledPassword ||
           m_term.waitFor([&sn] { return store().getStringFromSN(sn, DorvanFieldName::passWordFtp) == "ftp"; });
}

void ExportHost::login(const std::string& sn) {
    startLogin(sn, en_NORMAL);
    // This polls the main link's state rather than the call's answer.
    ASSERT_TRUE(waitUntil([&sn] { return DorvanCoreCommon::lookupTerminalState(sn, en_NORMAL) == en_LOGGED_IN; }))
        << "login of " << sn << " did not succeed";
    // The follow-up reads start after the state changes, so they could come
    // after a test's first request or after it cleared the records.
    ASSERT_TRUE(m_term.waitFor([this] { return followUpReads() > m_readsBeforeLogin; }))
        << "login of " << sn << " sent no storage and FTP password reads";
}

Answer ExportHost::firstLoginAnswer(EnTerminalTcpMode mode) const {
    const std::shared_ptr<LoginCall>& login = m_logins[linkIndex(mode)];
    // Waits up to 5 s for one answer; with no login on this link, or no answer, the result is
    // noAnswer().
    if (!login || !login->call->waitForAnswers(1, std::chrono::seconds(5))) return CallbackProbe::noAnswer();
    return login->call->answers().front();
}

void ExportHost::expectLoginAnswered0(const std::string& sn) {
    const Answer first = firstLoginAnswer(en_NORMAL);
    ASSERT_EQ(first.code, 0) << "login of " << sn << " answered " << first.text;
}

int ExportHost::loginAnswerCount(EnTerminalTcpMode mode) const {
    const std::shared_ptr<LoginCall>& login = m_logins[linkIndex(mode)];
    return login ? static_cast<int>(login->call->answers().size()) : 0;
}

void ExportHost::loginSettled(const std::string& sn) {
    using dorvan_test::FakeReply;
    using dorvan_test::ReceivedRequest;
    using json = nlohmann::json;
    // From here the fake terminal itself answers the login, the storage read (an empty list) and
    // the password read. Other requests go to the test's task handler.
    m_term.reply(0, FakeReply::ok(json{{"sn", sn}, {"username", "admin"}, {"password", "pw"},
                                       {"logined", true}, {"validition", true}}
                                      .dump()));
    m_term.reply(33, 4, 5, FakeReply::ok(R"({"storageInfos":[]})"));
    // The lambda copies the shared handler holder rather than this. The function is taken under
    // its mutex, so onTaskRequest can replace it while requests arrive. With no function set, the
    // hook returns false.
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
    // Set before logging in, so that a later loginLink clears the stored password and waits for it
    // to come back.
    m_settled = true;
    ASSERT_NO_FATAL_FAILURE(login(sn));
    ASSERT_NO_FATAL_FAILURE(expectLoginAnswered0(sn));
    // login() saw the post-login reads go out; their answers are in once the password is stored.
    const bool stored =
        m_term.waitFor([&sn] { return store().getStringFromSN(sn, DorvanFieldName::passWordFtp) == "ftp"; });
    // The records are cleared even when the wait failed, so only the test's own requests are
    // recorded afterwards; the assertion follows.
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
    // The slot is emptied first, so the link counts as logged out even if the call never returns.
    std::shared_ptr<LoginCall> login = std::move(m_logins[link]);
    if (!login) return false;
    // The disconnect names the same sn and link as the login did.
    const std::string json = nlohmann::json{{"sn", login->sn}, {"loginType", link}}.dump();
    disconnectFromTerminal(json.c_str(), nullptr);
    // Gives true only when the login call's thread returned within 5 s of the disconnect.
    if (login->call->waitReturned(std::chrono::seconds(5))) return true;
    login->call->release();
    return false;
}

namespace {

template <typename Fn, typename Callback>
std::vector<Answer> callOnThisThread(Fn fn, const char* json, Callback cb) {
    {
        std::lock_guard<std::mutex> lk(g_strayMutex);
        // Strays are cleared first, so the list holds only answers that other threads delivered
        // during this call.
        g_strayAnswers.clear();
    }
    CallbackProbe probe;
    const CompletionCallback mine = probe.callback();
    // The previous pointer is restored afterwards, so a call made from inside another call's
    // callback hands control back to the outer probe.
    const CompletionCallback* outer = t_callAnswers;  // a call made inside another's callback
    t_callAnswers = &mine;
    fn(json, cb);
    t_callAnswers = outer;
    // This thread's answers come first and the strays after them, whatever order they arrived in.
    std::vector<Answer> all = probe.results();
    std::lock_guard<std::mutex> lk(g_strayMutex);
    all.insert(all.end(), g_strayAnswers.begin(), g_strayAnswers.end());
    return all;
}

}  // namespace

std::vector<Answer> ExportHost::call(Exported fn, const char* json) { return callOnThisThread(fn, json, record); }

std::vector<Answer> ExportHost::call(ExportedObject fn, const char* json) {
    // The object form gets record wrapped in DorvanCompletion, so its answers take the same route.
    return callOnThisThread(fn, json, DorvanCompletion(record));
}

// The request text becomes the failure context when the answer count is not one.
Answer ExportHost::one(Exported fn, const std::string& json) { return onlyAnswer(call(fn, json.c_str()), json); }

Answer ExportHost::one(ExportedObject fn, const std::string& json) { return onlyAnswer(call(fn, json.c_str()), json); }

struct BackgroundCall::Returned {
    std::mutex mutex;
    std::condition_variable cv;
    bool returned = false;
};

// m_answers shares its answer list with any probe it was copied from. The thread points
// t_callAnswers at this call's callback, so recordBackground forwards there, and clears the
// pointer after the call.
BackgroundCall::BackgroundCall(Exported fn, std::string json, CallbackProbe answers)
    : m_answers(std::move(answers)), m_returned(std::make_shared<Returned>()) {
    start([answers = m_answers.callback(), fn, json = std::move(json)] {
        t_callAnswers = &answers;
        fn(json.c_str(), recordBackground);
        t_callAnswers = nullptr;
    });
}

BackgroundCall::BackgroundCall(ExportedObject fn, std::string json, CallbackProbe answers)
    : m_answers(std::move(answers)), m_returned(std::make_shared<Returned>()) {
    // The object form receives the callback directly and does not use the thread-local.
    start([answers = m_answers.callback(), fn, json = std::move(json)] { fn(json.c_str(), answers); });
}

void BackgroundCall::start(std::function<void()> run) {
    // The lambda holds the Returned block by shared pointer; after run() returns it marks the
    // block and wakes waitReturned.
    m_thread = std::thread([returned = m_returned, run = std::move(run)] {
        run();
        {
            std::lock_guard<std::mutex> lk(returned->mutex);
            returned->returned = true;
        }
        returned->cv.notify_all();
    });
}

BackgroundCall::~BackgroundCall() {
    // Blocks until the exported call has returned.
    if (m_thread.joinable()) m_thread.join();
}

bool BackgroundCall::waitForAnswers(size_t n, std::chrono::milliseconds timeout) const {
    return m_answers.waitFor(n, timeout);
}

bool BackgroundCall::waitReturned(std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lk(m_returned->mutex);
    return m_returned->cv.wait_for(lk, timeout, [&] { return m_returned->returned; });
}

std::vector<Answer> BackgroundCall::answers() const { return m_answers.results(); }

std::string ExportHost::logText() const {
    // Flushing first puts everything logged so far into the file read below.
    if (SpdLogger::spdlogger_) SpdLogger::spdlogger_->flush();
    return TestRoot::read(m_root.file("log/dorvancore.log"));
}

}  // namespace dorvan_test
