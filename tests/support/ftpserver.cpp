/*
 * Runs an FTP server as a Python child process that serves a fresh temporary directory, and gives
 * tests its port plus direct file access under that root. start creates the directory, then forks
 * and execs the interpreter on the script with root, user, password and optional throttle
 * arguments. It then reads the child's first output line to learn the port. On failure the port
 * stays 0, and after the fork stop is called. release writes a line to the child's input socket;
 * stop closes that socket, ends the child and removes the directory.
 */
#include "ftpserver.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace dorvan_test {

FtpServer::FtpServer() : FtpServer(Options{}) {}

FtpServer::FtpServer(Options options) : m_options(std::move(options)) { start(); }

FtpServer::~FtpServer() { stop(); }

void FtpServer::start() {
    char tmpl[] = "/tmp/dorvan-ftp-XXXXXX";
    if (!mkdtemp(tmpl)) return;
    m_root = tmpl;

    const std::string script = std::string(DORVAN_SOURCE_DIR) + "/tests/support/ftpserver.py";
    std::vector<std::string> args = {DORVAN_TEST_PYTHON, script, m_root, m_options.user, m_options.password};
    // The arguments are positional, so holdAfterBytes alone still passes a rate first: rate 0 with
    // hold 4096 gives "0" "4096".
    if (m_options.bytesPerSecond > 0 || m_options.holdAfterBytes > 0)
        args.push_back(std::to_string(m_options.bytesPerSecond));
    if (m_options.holdAfterBytes > 0) args.push_back(std::to_string(m_options.holdAfterBytes));
    std::vector<char*> argv;
    // argv points into the strings of args, which must stay alive until execv.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int in[2], out[2];
    // The server's input is a socket so that release() can write to a server
    // that already died without raising SIGPIPE in the test.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, in) != 0) return;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    // Taken before fork so the child can tell whether the parent died before the death signal was
    // armed.
    const pid_t parent = getpid();
    m_pid = fork();
    if (m_pid == 0) {
        // Child: the server dies with the test process, whatever happens to it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(1);
        // Input and output are redirected to the socket and pipe; CLOEXEC closes the other
        // descriptors at exec.
        dup2(in[0], 0);
        dup2(out[1], 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    m_stdin = in[1];
    if (m_pid < 0) {
        close(out[0]);
        stop();
        return;
    }

    // Wait for "PORT <n>" (python start-up; not a kit time-out).
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Reads in 200 ms poll slices until a newline arrives, the 20 s deadline passes, or the child
    // closes its output.
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 200) <= 0) continue;
        char buf[128];
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        line.append(buf, static_cast<size_t>(n));
    }
    close(out[0]);
    // "PORT 2121\n" gives 2121; any other line leaves the port 0 and stops the server.
    if (line.rfind("PORT ", 0) == 0) m_port = static_cast<uint16_t>(std::atoi(line.c_str() + 5));
    if (m_port == 0) stop();
}

void FtpServer::release() {
    static const char line[] = "release\n";
    // A server already gone is no error here: its test sees the transfer fail.
    if (m_stdin >= 0) (void)send(m_stdin, line, sizeof line - 1, MSG_NOSIGNAL);
}

void FtpServer::stop() {
    if (m_stdin >= 0) {
        close(m_stdin);  // the server exits when its input closes
        m_stdin = -1;
    }
    if (m_pid > 0) {
        // Waits up to 100 polls of 20 ms, about 2 s, after SIGTERM, then kills and reaps the
        // child.
        kill(m_pid, SIGTERM);
        int status = 0;
        for (int i = 0; i < 100 && waitpid(m_pid, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (waitpid(m_pid, &status, WNOHANG) == 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
        }
        m_pid = -1;
    }
    m_port = 0;
    if (!m_root.empty()) {
        std::error_code ec;
        fs::remove_all(m_root, ec);
        m_root.clear();
    }
}

// Writes under the root, creating any missing directories, and returns the full path.
std::string FtpServer::putFile(const std::string& relPath, const std::string& content) const {
    const fs::path p = fs::path(m_root) / relPath;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
}

std::string FtpServer::readFile(const std::string& relPath) const {
    // A missing file yields an empty string.
    std::ifstream f(fs::path(m_root) / relPath, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

bool FtpServer::exists(const std::string& relPath) const { return fs::exists(fs::path(m_root) / relPath); }

}  // namespace dorvan_test
