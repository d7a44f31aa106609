// A host of the public API for end-to-end tests: a fresh root, init, one
// fake terminal stored under a serial number, a login that keeps its call
// running, and calls whose answers are collected.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "dorvancore.h"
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
    void login(const std::string& sn);
    void logout();

    using Exported = void (*)(const char*, DorvanCallback);
    // Everything the callback received during the call (on this thread).
    static std::vector<Answer> call(Exported fn, const char* json);
    // The one answer of a call; a failure when there is not exactly one.
    static Answer one(Exported fn, const std::string& json);
    std::string logText() const;

    TestRoot m_root;
    dorvan::test::FakeTerminal m_term;
    std::string m_loggedIn;

private:
    std::thread m_loginThread;
};

}  // namespace dorvan_test
