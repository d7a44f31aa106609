// A real FTP server for the tests: Debian's pyftpdlib on a free 127.0.0.1 port
// with a temporary root and one user. Started by the constructor, stopped
// (process reaped, root removed) by the destructor.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace dorvan_test {

class FtpServer {
public:
    struct Options {
        std::string user = "admin";
        std::string password = "Ftp-test-Pw1";
        int64_t bytesPerSecond = 0;  // > 0: throttled data connections
        // > 0: every upload stops being read, every download stops being
        // sent, after this many bytes until release(), so a test can act
        // while a transfer is surely in flight.
        int64_t holdAfterBytes = 0;
    };

    FtpServer();
    explicit FtpServer(Options options);
    ~FtpServer();
    FtpServer(const FtpServer&) = delete;
    FtpServer& operator=(const FtpServer&) = delete;

    bool running() const { return m_port != 0; }
    uint16_t port() const { return m_port; }
    const std::string& root() const { return m_root; }
    const std::string& user() const { return m_options.user; }
    const std::string& password() const { return m_options.password; }

    // Writes a file below the server root (folders created), returns its path.
    std::string putFile(const std::string& relPath, const std::string& content) const;
    // Content of a file below the server root, "" when missing.
    std::string readFile(const std::string& relPath) const;
    bool exists(const std::string& relPath) const;

    // Lets held transfers go on; nothing is held after it.
    void release();
    void stop();

private:
    void start();

    Options m_options;
    std::string m_root;
    pid_t m_pid = -1;
    int m_stdin = -1;
    uint16_t m_port = 0;
};

}  // namespace dorvan_test
