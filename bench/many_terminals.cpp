// Many terminals on one host, through the public header: N fake terminals on
// 127.0.0.1 answer one broadcast search at once, then log in concurrently
// (one host thread per login call, which keeps its thread while the link
// lives), then each is read K times straight after its login by a pool of R
// host threads. Prints each phase's wall time and CPU time, how many
// terminals were reported and stored, the read latencies, and what a live
// link costs the host process (descriptors and memory).
//
//   dorvan_many_terminals [--reads K] [--readers R] [--per-process P] [N ...]
//                         (default: K 10, R 32, P 2500, N 100 1000)
//
// Each N runs in its own host process (the kit is one per process). The fake
// terminals live in helper processes of at most P terminals each, one loop
// thread per process, so the host process holds only its own descriptors
// (one per link); every process raises its soft descriptor limit to the hard
// one. The kit's own log goes to its root, not to this program's output.
// DORVAN_TIME_SCALE (default here 0.25: a 4 s search window) shortens every
// kit timer.
#include <fcntl.h>
#include <pthread.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "dorvancore.h"
#include "fakesearchresponder.h"
#include "faketerminal.h"
#include "tcp/eventloop.h"

using dorvan_test::FakeReply;
using dorvan_test::FakeSearchResponder;
using dorvan_test::FakeTerminal;
using Clock = std::chrono::steady_clock;
using json = nlohmann::json;

namespace {

const char* const kStorage = R"({"storageInfos":[{"diskAvailableSize":1.5}]})";

double msSince(Clock::time_point from, Clock::time_point to = Clock::now()) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

std::string serial(int i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "MANY-%05d", i);
    return buf;
}

rlim_t raiseDescriptorLimit() {
    rlimit rl{};
    if (getrlimit(RLIMIT_NOFILE, &rl) != 0) return 0;
    if (rl.rlim_cur < rl.rlim_max) {
        rl.rlim_cur = rl.rlim_max;
        setrlimit(RLIMIT_NOFILE, &rl);
        getrlimit(RLIMIT_NOFILE, &rl);
    }
    return rl.rlim_cur;
}

// Process CPU time (user + system), and its system part, in milliseconds.
struct CpuTime {
    double user = 0;
    double sys = 0;
    static CpuTime now() {
        rusage ru{};
        getrusage(RUSAGE_SELF, &ru);
        CpuTime t;
        t.user = static_cast<double>(ru.ru_utime.tv_sec) * 1e3 + static_cast<double>(ru.ru_utime.tv_usec) / 1e3;
        t.sys = static_cast<double>(ru.ru_stime.tv_sec) * 1e3 + static_cast<double>(ru.ru_stime.tv_usec) / 1e3;
        return t;
    }
    CpuTime operator-(const CpuTime& o) const { return {user - o.user, sys - o.sys}; }
};

size_t openDescriptors() {
    size_t n = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator("/proc/self/fd", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        ++n;
    return n;
}

// Resident memory of this process in KiB.
long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// ---- The fake terminals, spread over helper processes.

// The terminals of one helper process: serves them on one loop thread until
// the stop pipe closes. Writes each terminal's two ports to the ports pipe.
[[noreturn]] void serveTerminals(int first, int count, int portsFd, int stopFd) {
    raiseDescriptorLimit();
    int rc = 0;
    {
        auto loop = std::make_shared<EventLoop>();
        std::vector<std::unique_ptr<FakeTerminal>> terms;
        std::vector<uint16_t> ports;
        try {
            for (int i = first; i < first + count; ++i) {
                auto t = std::make_unique<FakeTerminal>(loop);
                const json login = {{"sn", serial(i)}, {"username", "admin"}, {"password", "pw"}, {"logined", true},
                                    {"validition", true}};
                t->reply(0, FakeReply::ok(login.dump()));
                t->reply(33, 4, 5, FakeReply::ok(kStorage));
                t->reply(153, FakeReply::ok(R"({"taskArray":[{"type":"FTP_CONFIG","action":5,"status":0,)"
                                            R"("errorCode":0,"data":{"password":"ftp"}}]})"));
                ports.push_back(t->port(en_NORMAL));
                ports.push_back(t->port(en_SYSSET));
                terms.push_back(std::move(t));
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "fake terminals %d..%d: %s\n", first, first + count - 1, e.what());
            ports.clear();
            rc = 1;
        }
        const char* p = reinterpret_cast<const char*>(ports.data());
        size_t left = ports.size() * sizeof(uint16_t);
        while (left > 0) {
            const ssize_t w = ::write(portsFd, p, left);
            if (w <= 0) break;
            p += w;
            left -= static_cast<size_t>(w);
        }
        ::close(portsFd);
        char c;
        while (::read(stopFd, &c, 1) > 0) {
        }
        terms.clear();
    }
    _exit(rc);
}

struct Fleet {
    std::vector<pid_t> pids;
    std::vector<int> stopFds;
    std::vector<uint16_t> ports;  // two per terminal, in serial order

    // Forks the helpers; must run before this process starts any thread.
    bool start(int n, int perProcess) {
        std::vector<int> portFds;
        for (int first = 0; first < n; first += perProcess) {
            const int count = std::min(perProcess, n - first);
            int portsPipe[2];
            int stopPipe[2];
            if (::pipe2(portsPipe, O_CLOEXEC) != 0 || ::pipe2(stopPipe, O_CLOEXEC) != 0) return false;
            std::fflush(nullptr);
            const pid_t pid = fork();
            if (pid < 0) return false;
            if (pid == 0) {
                // Drop the ends of earlier helpers, or their stop pipes never close.
                for (int fd : stopFds) ::close(fd);
                for (int fd : portFds) ::close(fd);
                ::close(portsPipe[0]);
                ::close(stopPipe[1]);
                serveTerminals(first, count, portsPipe[1], stopPipe[0]);
            }
            ::close(portsPipe[1]);
            ::close(stopPipe[0]);
            pids.push_back(pid);
            stopFds.push_back(stopPipe[1]);
            portFds.push_back(portsPipe[0]);
        }
        bool ok = true;
        for (size_t h = 0; h < portFds.size(); ++h) {
            const int count = std::min(perProcess, n - static_cast<int>(h) * perProcess);
            std::vector<uint16_t> got(static_cast<size_t>(count) * 2);
            char* p = reinterpret_cast<char*>(got.data());
            size_t left = got.size() * sizeof(uint16_t);
            while (left > 0) {
                const ssize_t r = ::read(portFds[h], p, left);
                if (r <= 0) break;
                p += r;
                left -= static_cast<size_t>(r);
            }
            ::close(portFds[h]);
            if (left != 0) ok = false;
            ports.insert(ports.end(), got.begin(), got.end());
        }
        return ok;
    }
    void stop() {
        for (int fd : stopFds) ::close(fd);
        stopFds.clear();
        for (pid_t pid : pids) waitpid(pid, nullptr, 0);
        pids.clear();
    }
    ~Fleet() { stop(); }
};

// ---- The host side.

// One terminal's host side: its login call keeps one thread, its reads run
// on another. Callbacks carry no user data, so each thread names its slot.
struct Slot {
    std::string sn;
    std::mutex mutex;
    bool loginAnswered = false;
    unsigned short loginCode = 0;
    int statuses = 0;  // everything the login call handed the host
    double loginMs = 0;
    std::vector<double> readMs;

    int readsOk = 0;
    unsigned short lastCode = 0;
};
thread_local Slot* t_slot = nullptr;

// The reads waiting for a pool thread, in the order their logins answered.
struct Jobs {
    std::mutex mutex;
    std::condition_variable cv;
    std::deque<Slot*> queue;
    int answered = 0;  // logins answered so far
    int reads = 0;
    Clock::time_point start;
    Clock::time_point firstLogin = Clock::time_point::max();
    Clock::time_point lastLogin;
    Clock::time_point lastRead;

    void loginAnswered(Slot* s) {
        const auto now = Clock::now();
        {
            std::lock_guard<std::mutex> lk(mutex);
            ++answered;
            firstLogin = std::min(firstLogin, now);
            lastLogin = std::max(lastLogin, now);
            s->loginMs = msSince(start, now);
            if (s->loginCode == 0) {
                for (int i = 0; i < reads; ++i) queue.push_back(s);
            }
        }
        cv.notify_all();
    }
    // False once every login is answered and every read taken.
    bool take(Slot*& slot, int n) {
        std::unique_lock<std::mutex> lk(mutex);
        cv.wait(lk, [&] { return !queue.empty() || answered >= n; });
        if (queue.empty()) return false;
        slot = queue.front();
        queue.pop_front();
        return true;
    }
    void noteRead(Clock::time_point t) {
        std::lock_guard<std::mutex> lk(mutex);
        lastRead = std::max(lastRead, t);
    }
} g_jobs;

void onLogin(unsigned short code, const char*) {
    Slot* s = t_slot;
    if (!s) return;
    {
        std::lock_guard<std::mutex> lk(s->mutex);
        ++s->statuses;
        if (s->loginAnswered) return;  // later statuses of the link
        s->loginAnswered = true;
        s->loginCode = code;
    }
    g_jobs.loginAnswered(s);
}

void onRead(unsigned short code, const char*) {
    if (t_slot) t_slot->lastCode = code;
}

void ignore(unsigned short, const char*) {}

struct Search {
    std::mutex mutex;
    std::set<std::string> reported;
    int answers = 0;
    Clock::time_point last;
} g_search;

void onSearch(unsigned short code, const char* text) {
    if (code != 0 || !text) return;
    std::lock_guard<std::mutex> lk(g_search.mutex);
    ++g_search.answers;
    g_search.last = Clock::now();
    try {
        g_search.reported.insert(json::parse(text).value("sn", ""));
    } catch (const json::exception&) {
    }
}

size_t g_stored = 0;
void onStored(unsigned short code, const char* text) {
    if (code != 0 || !text) return;
    try {
        for (const auto& t : json::parse(text)) {
            if (t.value("sn", "").rfind("MANY-", 0) == 0) ++g_stored;
        }
    } catch (const json::exception&) {
    }
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

int runOnce(int n, int reads, int readerCount, int perProcess, FILE* out) {
    const rlim_t limit = raiseDescriptorLimit();
    // The host process holds one descriptor per link; the helpers hold the
    // terminals' listening and accepted sockets (three per terminal).
    const int perHelper = std::max(1, std::min(perProcess, static_cast<int>((limit - 64) / 3)));
    if (limit < static_cast<rlim_t>(n + 256)) {
        std::fprintf(out, "N=%d needs about %d descriptors in the host process; the limit is %llu (raise ulimit -n)\n", n,
                     n + 256, static_cast<unsigned long long>(limit));
        return 1;
    }
    Fleet fleet;
    if (!fleet.start(n, perHelper)) {
        std::fprintf(out, "N=%d: the fake terminals did not start\n", n);
        return 1;
    }
    char tmpl[] = "/tmp/dorvan-many-XXXXXX";
    const char* root = mkdtemp(tmpl);
    if (!root) return 1;

    FakeSearchResponder net("127.0.0.1");
    for (int i = 0; i < n; ++i) {
        net.addTerminal(FakeSearchResponder::description(serial(i), fleet.ports[2 * static_cast<size_t>(i)],
                                                         fleet.ports[2 * static_cast<size_t>(i) + 1]));
    }

    setenv("DORVAN_SEARCH_ADDRESS", "127.0.0.1", 1);
    setenv("DORVAN_SEARCH_LOCAL_PORT", "0", 1);
    setenv("DORVAN_SEARCH_PORT", std::to_string(net.port()).c_str(), 1);
    setenv("DORVAN_TIME_SCALE", getenv("DORVAN_TIME_SCALE") ? getenv("DORVAN_TIME_SCALE") : "0.25", 1);
    if (init(root, "") != 0) {
        std::fprintf(out, "init failed\n");
        return 1;
    }

    // One broadcast: every terminal answers at once.
    const CpuTime searchCpu0 = CpuTime::now();
    const auto searchStart = Clock::now();
    serchTerminal(onSearch);
    const double searchWall = msSince(searchStart);
    const CpuTime searchCpu = CpuTime::now() - searchCpu0;
    const double lastAnswer = g_search.answers ? msSince(searchStart, g_search.last) : 0;
    findAllTerminals(onStored);

    // N concurrent logins, each on its own host thread (a login call keeps
    // its thread for the life of the link); as soon as a login is answered,
    // its K reads join the queue of a pool of R host threads. The links stay
    // up until every login is answered and every read is done.
    std::vector<std::unique_ptr<Slot>> slots;
    for (int i = 0; i < n; ++i) {
        slots.push_back(std::make_unique<Slot>());
        slots.back()->sn = serial(i);
    }
    Jobs& jobs = g_jobs;
    jobs.reads = reads;
    // The start gate: every login thread blocks on a read lock the main
    // thread holds for writing, so the release wakes them all at once
    // without queueing them on one mutex.
    pthread_rwlock_t gate = PTHREAD_RWLOCK_INITIALIZER;
    pthread_rwlock_wrlock(&gate);
    std::atomic<int> waiting{0};
    std::vector<std::thread> loginThreads;
    for (int i = 0; i < n; ++i) {
        Slot* s = slots[static_cast<size_t>(i)].get();
        loginThreads.emplace_back([s, &gate, &waiting] {
            const std::string text = json{{"sn", s->sn}, {"username", "admin"}, {"password", "pw"},
                                          {"loginType", 0}, {"rememberPwd", 1}}.dump();
            t_slot = s;
            ++waiting;
            pthread_rwlock_rdlock(&gate);
            pthread_rwlock_unlock(&gate);
            loginTerminal(text.c_str(), onLogin);  // returns after the disconnect
        });
    }
    while (waiting < n) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // into the lock
    std::vector<std::thread> readers;
    for (int r = 0; r < readerCount; ++r) {
        readers.emplace_back([n] {
            for (;;) {
                Slot* s = nullptr;
                if (!jobs.take(s, n)) return;
                t_slot = s;
                const std::string param = json{{"sn", s->sn}}.dump();
                const auto r0 = Clock::now();
                getAvailableStorageData(param.c_str(), onRead);
                const auto r1 = Clock::now();
                std::lock_guard<std::mutex> lk(s->mutex);
                s->readMs.push_back(msSince(r0, r1));
                if (s->lastCode == 0) ++s->readsOk;
                jobs.noteRead(r1);
            }
        });
    }
    const CpuTime loginCpu0 = CpuTime::now();
    const size_t fdsBefore = openDescriptors();
    const long rssBefore = residentKiB();
    const auto loginStart = Clock::now();
    jobs.start = loginStart;
    pthread_rwlock_unlock(&gate);
    for (auto& t : readers) t.join();
    const CpuTime loginCpu = CpuTime::now() - loginCpu0;
    const size_t fdsUp = openDescriptors();
    const long rssUp = residentKiB();

    const Clock::time_point lastLogin = jobs.lastLogin;
    const Clock::time_point readStart = jobs.firstLogin;
    const Clock::time_point lastRead = jobs.lastRead;
    int loggedIn = 0;
    int readsOk = 0;
    int extraStatuses = 0;
    std::map<unsigned short, int> loginCodes;
    std::vector<double> all;
    std::vector<double> loginTimes;
    for (const auto& s : slots) {
        std::lock_guard<std::mutex> lk(s->mutex);
        if (s->loginAnswered && s->loginCode == 0) ++loggedIn;
        if (s->loginAnswered) ++loginCodes[s->loginCode];
        extraStatuses += std::max(0, s->statuses - 1);
        loginTimes.push_back(s->loginMs);
        readsOk += s->readsOk;
        all.insert(all.end(), s->readMs.begin(), s->readMs.end());
    }
    for (const auto& s : slots) {
        const std::string close = json{{"sn", s->sn}, {"loginType", 0}}.dump();
        disconnectFromTerminal(close.c_str(), ignore);
    }
    for (auto& t : loginThreads) t.join();

    std::fprintf(out, "N=%d terminals (fakes in %zu helper processes), K=%d reads each from %d host threads, time scale %s\n",
                 n, fleet.pids.size(), reads, readerCount, getenv("DORVAN_TIME_SCALE"));
    std::fprintf(out, "  search:  %d answers reported, %zu distinct, %zu stored; last answer after %.0f ms, call %.0f ms; "
                 "cpu user %.0f ms sys %.0f ms\n",
                 g_search.answers, g_search.reported.size(), g_stored, lastAnswer, searchWall, searchCpu.user,
                 searchCpu.sys);
    std::fprintf(out, "  logins:  %d of %d logged in; all answered after %.0f ms (p50 %.0f ms, p99 %.0f ms); "
                 "%d later statuses before the disconnect\n",
                 loggedIn, n, msSince(loginStart, lastLogin), percentile(loginTimes, 0.5),
                 percentile(loginTimes, 0.99), extraStatuses);
    if (loggedIn < n) {
        std::string codes;
        for (const auto& c : loginCodes) codes += " " + std::to_string(c.first) + " x" + std::to_string(c.second);
        std::fprintf(out, "  login answers by code:%s\n", codes.c_str());
    }
    std::fprintf(out, "  reads:   %d of %d ok in %.0f ms; latency p50 %.2f ms, p99 %.2f ms, max %.2f ms\n", readsOk,
                 n * reads, readsOk == 0 ? 0.0 : msSince(readStart, lastRead),
                 percentile(all, 0.5), percentile(all, 0.99),
                 all.empty() ? 0.0 : *std::max_element(all.begin(), all.end()));
    std::fprintf(out, "  host:    logins and reads took cpu user %.0f ms sys %.0f ms; per live link %.2f descriptors, "
                 "%.1f KiB resident (with its host thread)\n",
                 loginCpu.user, loginCpu.sys, (static_cast<double>(fdsUp) - static_cast<double>(fdsBefore)) / n,
                 static_cast<double>(rssUp - rssBefore) / n);
    std::fflush(out);

    fleet.stop();
    if (getenv("DORVAN_BENCH_KEEP_ROOT")) {
        std::fprintf(out, "  kit root kept: %s\n", root);
    } else {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    return loggedIn == n && g_stored == static_cast<size_t>(n) ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    int reads = 10;
    int readers = 32;
    int perProcess = 2500;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--reads" && i + 1 < argc) {
            reads = std::max(0, std::atoi(argv[++i]));
        } else if (a == "--readers" && i + 1 < argc) {
            readers = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--per-process" && i + 1 < argc) {
            perProcess = std::max(1, std::atoi(argv[++i]));
        } else if (std::atoi(a.c_str()) > 0) {
            sizes.push_back(std::atoi(a.c_str()));
        } else {
            std::fprintf(stderr, "usage: %s [--reads K] [--readers R] [--per-process P] [N ...]\n", argv[0]);
            return 1;
        }
    }
    if (sizes.empty()) sizes = {100, 1000};

    int status = 0;
    for (int n : sizes) {
        std::fflush(stdout);
        const pid_t pid = fork();
        if (pid < 0) return 1;
        if (pid == 0) {
            // The kit logs to standard output too: keep ours for the figures.
            FILE* out = fdopen(dup(1), "w");
            const int null = open("/dev/null", O_WRONLY);
            if (null >= 0) dup2(null, 1);
            const int rc = runOnce(n, reads, readers, perProcess, out ? out : stderr);
            if (out) std::fflush(out);
            _exit(rc);
        }
        int ws = 0;
        waitpid(pid, &ws, 0);
        if (!WIFEXITED(ws) || WEXITSTATUS(ws) != 0) status = 1;
    }
    return status;
}
