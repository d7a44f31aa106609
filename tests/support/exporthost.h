// The one place tests collect answers: CallbackProbe for a callback that
// may answer on any thread, ExportHost::call and BackgroundCall for exported
// calls. ExportHost hosts the public API for end-to-end tests: a fresh root,
// init, one fake terminal stored under a serial number, logins on either link
// that keep their calls running (each on a host thread of its own, as a
// host's do), and calls whose answers are collected.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "completioncallback.h"
#include "dorvancore.h"
#include "faketerminal.h"
#include "testroot.h"

class IDataManager;

namespace dorvan_test {

class FakeSearchResponder;
class FtpServer;

// One answer: code, text, and the thread the callback ran on (not compared).
struct Answer {
    uint16_t code = 0;
    std::string text;
    std::thread::id thread{};
    bool operator==(const Answer& o) const { return code == o.code && text == o.text; }
};
void PrintTo(const Answer& a, std::ostream* os);

// Collects what a callback receives, from any thread, and lets a test wait
// for it. Copies share one record.
class CallbackProbe {
public:
    CallbackProbe();

    // A callback that records into this probe; it stays safe to call after
    // the probe is gone.
    CompletionCallback callback() const;
    // Runs inside the callback after each answer is recorded (outside the
    // probe's lock), so that a test can hold the caller there.
    void setHook(std::function<void(const Answer&)> hook);
    void clear();

    // Blocks until n answers came or the timeout passed; true when they came.
    bool waitFor(size_t n = 1, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    // Blocks until an answer with this code, or one that matches, came or
    // the timeout passed.
    bool waitForCode(uint16_t code, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    bool waitForAnswer(const std::function<bool(const Answer&)>& match,
                       std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    std::vector<Answer> results() const;
    size_t count() const;
    // The first and the last answer; noAnswer() when none came.
    Answer first() const;
    Answer last() const;
    static Answer noAnswer();
    std::vector<uint16_t> codes() const;
    bool contains(uint16_t code) const;

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

// The one answer among these; a test failure (naming context) and
// CallbackProbe::noAnswer() when there is not exactly one.
Answer onlyAnswer(const std::vector<Answer>& all, const std::string& context = "");

// Polls until done() holds or the limit passed; true when it held.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5));

// An exported call run on a thread of its own, its answers kept apart from
// every other call's: a plain callback keeps what comes on the call's thread
// (a host callback runs on the thread that called), a callback object what
// comes on any. They go to the given probe, or to one of the call's own.
// The destructor waits for the call to return.
class BackgroundCall {
public:
    using Exported = void (*)(const char*, DorvanCallback);
    using ExportedObject = void (*)(const char*, DorvanCompletion);
    BackgroundCall(Exported fn, std::string json, CallbackProbe answers = CallbackProbe());
    BackgroundCall(ExportedObject fn, std::string json, CallbackProbe answers = CallbackProbe());
    ~BackgroundCall();
    BackgroundCall(const BackgroundCall&) = delete;
    BackgroundCall& operator=(const BackgroundCall&) = delete;

    // Blocks until n answers came or the timeout passed; true when they came.
    bool waitForAnswers(size_t n, std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;
    // Blocks until the call returned or the timeout passed; true when it did.
    bool waitReturned(std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;
    std::vector<Answer> answers() const;
    std::thread::id threadId() const { return m_thread.get_id(); }
    // Leaves a call that does not return to end with the test's process.
    void release() {
        if (m_thread.joinable()) m_thread.detach();
    }

private:
    struct Returned;
    void start(std::function<void()> run);
    CallbackProbe m_answers;
    std::shared_ptr<Returned> m_returned;
    std::thread m_thread;
};

class ExportHost : public ::testing::Test {
public:
    using Exported = void (*)(const char*, DorvanCallback);
    using ExportedObject = void (*)(const char*, DorvanCompletion);
    // Everything the callback received during the call: the answers on this
    // thread, then any from other threads.
    static std::vector<Answer> call(Exported fn, const char* json);
    static std::vector<Answer> call(ExportedObject fn, const char* json);
    // The one answer of a call; a failure when there is not exactly one.
    static Answer one(Exported fn, const std::string& json);
    static Answer one(ExportedObject fn, const std::string& json);

protected:
    static constexpr double kTimeScale = 0.05;  // 60 s limits become 3 s

    ExportHost();
    ~ExportHost() override;

    void SetUp() override;
    void TearDown() override;

    static IDataManager& store();
    // Stores the fake terminal's address under sn.
    void storeTerminal(const std::string& sn);
    // Points sn's stored FTP port and password at a real FTP server.
    static void storeFtp(const std::string& sn, const FtpServer& ftp);
    // Logs in on the main link; the call keeps running until logout().
    // Returns once the terminal has received the login's own follow-up reads
    // (storage, FTP password), so that they never mix with a test's requests.
    void login(const std::string& sn);
    // Logs in on one link, the call kept running until logout(mode); true
    // when its first answer is 0 and, while the main link is logged in, the
    // terminal has received the login's follow-up reads.
    bool loginLink(const std::string& sn, EnTerminalTcpMode mode);
    // Fails the test unless the running login call answers 0 first.
    void expectLoginAnswered0(const std::string& sn);
    // How many answers the running login call of a link has given.
    int loginAnswerCount(EnTerminalTcpMode mode) const;
    // login() with the post-login reads (storage, FTP password "ftp")
    // answered and awaited, then the records cleared, so that tests see only
    // their own requests. Fails the test when the login does not answer 0.
    void loginSettled(const std::string& sn);
    using TaskHandler = std::function<bool(const dorvan_test::ReceivedRequest&, dorvan_test::FakeReply&)>;
    // After loginSettled(): task-array requests (command 153) other than the
    // FTP password read go to this handler first; return false to fall
    // through to the terminal's scripts.
    void onTaskRequest(TaskHandler handler);
    // Closes both links and waits for their login calls to return.
    void logout();
    // Closes one link; true when its login call returned within 5 s (a call
    // that does not is left to end with the test's process).
    bool logout(EnTerminalTcpMode mode);

    std::string logText() const;

    TestRoot m_root;
    // Searches go to a loopback port of our own.
    std::unique_ptr<FakeSearchResponder> m_net;
    dorvan_test::FakeTerminal m_term;
    std::string m_loggedIn;

private:
    struct SharedTaskHandler {
        std::mutex mutex;
        TaskHandler fn;
    };
    std::shared_ptr<SharedTaskHandler> m_taskHandler = std::make_shared<SharedTaskHandler>();
    // Starts the login call of one link on its own thread.
    void startLogin(const std::string& sn, EnTerminalTcpMode mode);
    // The first answer of a link's running login call (5 s at most);
    // CallbackProbe::noAnswer() when none came.
    Answer firstLoginAnswer(EnTerminalTcpMode mode) const;
    // Follow-up reads (storage and FTP password, the fewer of the two) the
    // terminal has received so far.
    size_t followUpReads() const;
    size_t m_readsBeforeLogin = 0;
    bool m_settled = false;  // the terminal answers the password read with "ftp"
    struct LoginCall;
    std::shared_ptr<LoginCall> m_logins[2];  // per link: main, system settings
};

}  // namespace dorvan_test
