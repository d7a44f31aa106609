// A started core logged into the fake terminal on the main link, as a host
// would have it before calling a terminal operation: init in a fresh root,
// the terminal stored, loginTerminal holding its own thread, the post-login
// reads answered. The destructor disconnects and joins the login call.
//
//   LoggedInTerminal logged("SN-1");
//   ASSERT_TRUE(logged.ok());
//   logged.terminal().reply(24, 1, 4, FakeReply::ok("{}"));
//   setScreenBrightness(R"({"sn":"SN-1",...})", callback);
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "faketerminal.h"
#include "testroot.h"

namespace dorvan::test {

class FakeSearchResponder;

class LoggedInTerminal {
public:
    explicit LoggedInTerminal(std::string sn);
    ~LoggedInTerminal();
    LoggedInTerminal(const LoggedInTerminal&) = delete;
    LoggedInTerminal& operator=(const LoggedInTerminal&) = delete;

    // True when the login answered 0 and the follow-up reads were answered.
    bool ok() const { return m_ok; }
    const std::string& sn() const { return m_sn; }
    FakeTerminal& terminal() { return m_term; }
    const dorvan_test::TestRoot& root() const { return m_root; }

    // Task-array requests (command 153) other than the login's own FTP
    // password read go to this handler first; return false to fall through
    // to the terminal's scripts.
    void onTaskRequest(std::function<bool(const ReceivedRequest&, FakeReply&)> handler);
    // Closes the link now (the destructor then has nothing left to close).
    void logout();

private:
    std::string m_sn;
    dorvan_test::TestRoot m_root;
    std::unique_ptr<FakeSearchResponder> m_net;
    FakeTerminal m_term;
    struct TaskHandler {
        std::mutex mutex;
        std::function<bool(const ReceivedRequest&, FakeReply&)> fn;
    };
    std::shared_ptr<TaskHandler> m_taskHandler = std::make_shared<TaskHandler>();
    std::thread m_login;
    bool m_ok = false;
    bool m_loggedOut = false;
};

}  // namespace dorvan::test
