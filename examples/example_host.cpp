// A small host: starts the kit in a temporary root, starts a simulated
// terminal on 127.0.0.1 (dorvan_sim_terminal, next to this program), finds
// it by an address search, logs in, reads its storage and disconnects,
// printing each answer.
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "dorvancore.h"

namespace {

const char* const kSn = "SIM-TERMINAL-0001";

// The first answer of one kind of callback, handed to the main thread.
struct FirstAnswer {
    std::mutex mutex;
    std::condition_variable cv;
    bool arrived = false;
    unsigned short code = 0;

    void set(unsigned short c) {
        std::lock_guard<std::mutex> lock(mutex);
        if (arrived) return;
        arrived = true;
        code = c;
        cv.notify_all();
    }
    bool wait(std::chrono::seconds limit) {
        std::unique_lock<std::mutex> lock(mutex);
        return cv.wait_for(lock, limit, [this] { return arrived; });
    }
};
FirstAnswer g_search;
FirstAnswer g_login;

void print(const char* what, unsigned short code, const char* json) {
    std::printf("%s -> %u %s\n", what, code, json ? json : "");
    std::fflush(stdout);
}

void onSearch(unsigned short code, const char* json) {
    print("SerchAppointIp", code, json);
    g_search.set(code);
}
void onLogin(unsigned short code, const char* json) {
    print("loginTerminal", code, json);
    g_login.set(code);
}
void onStorage(unsigned short code, const char* json) { print("getAvailableStorageData", code, json); }
void onDisconnect(unsigned short code, const char* json) { print("disconnectFromTerminal", code, json); }

std::string programDir() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string path(buf, static_cast<size_t>(n));
    return path.substr(0, path.rfind('/'));
}

// The simulated terminal as a child process: it runs until its standard
// input (our pipe) closes.
class SimTerminal {
public:
    // The terminal's search port, or 0 when it did not start.
    unsigned start() {
        int in[2], out[2];
        if (pipe(in) != 0) return 0;
        if (pipe(out) != 0) {
            close(in[0]);
            close(in[1]);
            return 0;
        }
        m_pid = fork();
        if (m_pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[0]);
            close(in[1]);
            close(out[0]);
            close(out[1]);
            const std::string exe = programDir() + "/dorvan_sim_terminal";
            execl(exe.c_str(), exe.c_str(), kSn, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        m_toChild = in[1];
        if (m_pid < 0) {
            close(out[0]);
            return 0;
        }
        FILE* fromChild = fdopen(out[0], "r");
        unsigned port = 0;
        if (!fromChild) {
            close(out[0]);
            return 0;
        }
        if (std::fscanf(fromChild, "ready %u", &port) != 1) port = 0;
        std::fclose(fromChild);
        return port;
    }
    ~SimTerminal() {
        if (m_toChild >= 0) close(m_toChild);
        if (m_pid > 0) waitpid(m_pid, nullptr, 0);
    }

private:
    pid_t m_pid = -1;
    int m_toChild = -1;
};

}  // namespace

int main() {
    char tmpl[] = "/tmp/dorvan-example-XXXXXX";
    const char* root = mkdtemp(tmpl);
    if (!root) {
        std::perror("mkdtemp");
        return 1;
    }
    std::printf("dorvancore %s", reinterpret_cast<const char*>(dorvancoreVersionString));

    SimTerminal terminal;
    const unsigned searchPort = terminal.start();
    if (searchPort == 0) {
        std::fprintf(stderr, "the simulated terminal did not start\n");
        return 1;
    }
    std::printf("simulated terminal %s answers the search on 127.0.0.1:%u\n", kSn, searchPort);
    // The kit reads its settings once, at its first use: point the search at
    // the simulated terminal before anything else.
    setenv("DORVAN_SEARCH_ADDRESS", "127.0.0.1", 1);
    setenv("DORVAN_SEARCH_LOCAL_PORT", "0", 1);
    setenv("DORVAN_SEARCH_PORT", std::to_string(searchPort).c_str(), 1);

    int rc = init(root, "");
    std::printf("init(\"%s\") -> %d\n", root, rc);
    if (rc != 0) return 1;

    // The search stores the terminal with the address it answered from.
    SerchAppointIp("127.0.0.1", onSearch);
    if (!g_search.wait(std::chrono::seconds(10)) || g_search.code != 0) {
        std::printf("search found no terminal\n");
        return 1;
    }

    const std::string sn = kSn;
    const std::string login = R"({"sn":")" + sn + R"(","username":"admin","password":"123456","loginType":0})";
    const std::string bySn = R"({"sn":")" + sn + R"("})";
    // loginTerminal keeps its thread for the life of the link.
    std::thread link([&login] { loginTerminal(login.c_str(), onLogin); });
    const bool answered = g_login.wait(std::chrono::seconds(30));
    const bool loggedIn = answered && g_login.code == 0;

    if (loggedIn) getAvailableStorageData(bySn.c_str(), onStorage);
    // Closing the link also ends the loginTerminal call.
    disconnectFromTerminal(bySn.c_str(), onDisconnect);
    link.join();
    std::printf("%s\n", loggedIn ? "login, storage read and disconnect done" : "login failed");
    return loggedIn ? 0 : 1;
}
