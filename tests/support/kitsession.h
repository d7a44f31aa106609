// One kit started on a temporary root with a fake terminal logged in on the
// main link, for tests that go through the public header. The terminal's
// stored FTP port points at a real FTP server, whose password the login's
// follow-up read stores. Use one per test process (the core is one object).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "dorvancore/dorvan_export.h"
#include "faketerminal.h"
#include "ftpserver.h"
#include "testroot.h"

namespace dorvan::test {

// What a plain host callback received, in order.
class HostAnswers {
public:
    void add(uint16_t code, const char* text);
    std::vector<std::pair<uint16_t, std::string>> all() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<std::pair<uint16_t, std::string>> m_items;
};

class KitSession {
public:
    // timeScale: applied to every kit time-out (0.05: a 60 s wait is 3 s).
    explicit KitSession(std::string sn, double timeScale = 0.05);
    ~KitSession();
    KitSession(const KitSession&) = delete;
    KitSession& operator=(const KitSession&) = delete;

    // Inits the kit, stores the terminal and logs in on the main link;
    // false (with a gtest failure) when any step fails.
    bool start();

    // Calls an exported function on this thread and returns its one answer.
    std::pair<uint16_t, std::string> call(void (*fn)(const char*, DorvanCallback), const std::string& param);

    // Text of the kit's log file so far.
    std::string logText() const;

    const std::string& sn() const { return m_sn; }
    FakeTerminal& terminal() { return m_term; }
    dorvan_test::FtpServer& ftp() { return m_ftp; }
    dorvan_test::TestRoot& root() { return m_root; }

private:
    std::string m_sn;
    double m_timeScale;
    dorvan_test::TestRoot m_root;
    FakeTerminal m_term;
    dorvan_test::FtpServer m_ftp;
    std::thread m_login;
    bool m_loggedIn = false;
};

}  // namespace dorvan::test
