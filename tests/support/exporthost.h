// A host of the public API for end-to-end tests: a fresh root, init, one
// fake terminal stored under a serial number, logins on either link that
// keep their calls running (each on a host thread of its own, as a host's
// do), and calls whose answers are collected.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "dorvancore.h"
#include "fakesearchresponder.h"
#include "faketerminal.h"
#include "ftpserver.h"
#include "testroot.h"

class IDataManager;

namespace dorvan_test {

struct Answer {
    uint16_t code = 0;
    std::string text;
    bool operator==(const Answer& o) const { return code == o.code && text == o.text; }
};

class ExportHost : public ::testing::Test {
protected:
    static constexpr double kTimeScale = 0.05;  // 60 s limits become 3 s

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
    // login() with the post-login reads (storage, FTP password "ftp")
    // answered and awaited, then the records cleared, so that tests see only
    // their own requests. Fails the test when the login does not answer 0.
    void loginSettled(const std::string& sn);
    using TaskHandler = std::function<bool(const dorvan::test::ReceivedRequest&, dorvan::test::FakeReply&)>;
    // After loginSettled(): task-array requests (command 153) other than the
    // FTP password read go to this handler first; return false to fall
    // through to the terminal's scripts.
    void onTaskRequest(TaskHandler handler);
    // Closes both links and waits for their login calls to return.
    void logout();
    // Closes one link; true when its login call returned within 5 s (a call
    // that does not is left to end with the test's process).
    bool logout(EnTerminalTcpMode mode);

    using Exported = void (*)(const char*, DorvanCallback);
    // Everything the callback received during the call (on this thread).
    static std::vector<Answer> call(Exported fn, const char* json);
    // The one answer of a call; a failure when there is not exactly one.
    static Answer one(Exported fn, const std::string& json);
    std::string logText() const;

    TestRoot m_root;
    // Searches go to a loopback port of our own.
    std::unique_ptr<dorvan::test::FakeSearchResponder> m_net;
    dorvan::test::FakeTerminal m_term;
    std::string m_loggedIn;

private:
    struct SharedTaskHandler {
        std::mutex mutex;
        TaskHandler fn;
    };
    std::shared_ptr<SharedTaskHandler> m_taskHandler = std::make_shared<SharedTaskHandler>();
    // Starts the login call of one link on its own thread.
    void startLogin(const std::string& sn, EnTerminalTcpMode mode);
    // Follow-up reads (storage and FTP password, the fewer of the two) the
    // terminal has received so far.
    size_t followUpReads() const;
    size_t m_readsBeforeLogin = 0;
    bool m_settled = false;  // the terminal answers the password read with "ftp"
    struct LoginCall;
    std::shared_ptr<LoginCall> m_logins[2];  // per link: main, system settings
};

}  // namespace dorvan_test
