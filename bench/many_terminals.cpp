// Many terminals on one host, through the public header: N fake terminals on
// 127.0.0.1 served by one loop thread of the test rig answer one broadcast
// search at once, then log in concurrently (one host thread per login call,
// which keeps its thread while the link lives), then each is read K times
// straight after its login by a pool of R host threads. Prints each phase's
// wall time, how many terminals were reported and stored, and the read
// latencies.
//
//   dorvan_many_terminals [--reads K] [--readers R] [N ...]
//                                      (default: K 10, R 32, N 100 1000)
//
// Each N runs in its own process (the kit is one per process). The kit's own
// log goes to its root, not to this program's output. DORVAN_TIME_SCALE
// (default here 0.25: a 4 s search window) shortens every kit timer.
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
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

using dorvan::test::FakeReply;
using dorvan::test::FakeSearchResponder;
using dorvan::test::FakeTerminal;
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

// One terminal's host side: its login call keeps one thread, its reads run
// on another. Callbacks carry no user data, so each thread names its slot.
struct Slot {
    std::string sn;
    std::mutex mutex;
    bool loginAnswered = false;
    unsigned short loginCode = 0;
    double loginMs = 0;
    std::vector<double> readMs;

    int readsOk = 0;
    unsigned short lastCode = 0;
};
thread_local Slot* t_slot = nullptr;

// The reads waiting for a pool thread, in the order their logins answered.
struct Job {
    Slot* slot = nullptr;
    bool last = false;  // no read: only close the link
};
struct Jobs {
    std::mutex mutex;
    std::condition_variable cv;
    bool started = false;
    std::deque<Job> queue;
    int answered = 0;  // logins answered so far
    int reads = 0;
    Clock::time_point start;
    Clock::time_point firstLogin = Clock::time_point::max();
    Clock::time_point lastLogin;
    Clock::time_point lastRead;

    void go() {
        std::lock_guard<std::mutex> lk(mutex);
        started = true;
        cv.notify_all();
    }
    void waitForGo() {
        std::unique_lock<std::mutex> lk(mutex);
        cv.wait(lk, [this] { return started; });
    }
    void loginAnswered(Slot* s) {
        const auto now = Clock::now();
        std::lock_guard<std::mutex> lk(mutex);
        ++answered;
        firstLogin = std::min(firstLogin, now);
        lastLogin = std::max(lastLogin, now);
        s->loginMs = msSince(start, now);
        const int k = s->loginCode == 0 ? reads : 0;
        for (int i = 0; i < k; ++i) queue.push_back({s, false});
        if (k == 0) queue.push_back({s, true});  // nothing to read: just close
        cv.notify_all();
    }
    // False once every login is answered and every read taken.
    bool take(Job& job, int n) {
        std::unique_lock<std::mutex> lk(mutex);
        cv.wait(lk, [&] { return !queue.empty() || answered >= n; });
        if (queue.empty()) return false;
        job = queue.front();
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

void raiseDescriptorLimit() {
    rlimit rl{};
    if (getrlimit(RLIMIT_NOFILE, &rl) == 0 && rl.rlim_cur < rl.rlim_max) {
        rl.rlim_cur = rl.rlim_max;
        setrlimit(RLIMIT_NOFILE, &rl);
    }
}

int runOnce(int n, int reads, int readerCount, FILE* out) {
    raiseDescriptorLimit();
    rlimit rl{};
    getrlimit(RLIMIT_NOFILE, &rl);
    // Per terminal: two listening sockets, the accepted link and the kit's link.
    if (rl.rlim_cur < static_cast<rlim_t>(4 * n + 256)) {
        std::fprintf(out, "N=%d needs about %d descriptors; the limit is %llu (raise ulimit -n)\n", n, 4 * n + 256,
                     static_cast<unsigned long long>(rl.rlim_cur));
        return 1;
    }
    char tmpl[] = "/tmp/dorvan-many-XXXXXX";
    const char* root = mkdtemp(tmpl);
    if (!root) return 1;

    auto loop = std::make_shared<EventLoop>();
    std::vector<std::unique_ptr<FakeTerminal>> terms;
    FakeSearchResponder net("127.0.0.1");
    for (int i = 0; i < n; ++i) {
        auto t = std::make_unique<FakeTerminal>(loop);
        const json login = {{"sn", serial(i)}, {"username", "admin"}, {"password", "pw"}, {"logined", true},
                            {"validition", true}};
        t->reply(0, FakeReply::ok(login.dump()));
        t->reply(33, 4, 5, FakeReply::ok(kStorage));
        t->reply(153, FakeReply::ok(R"({"taskArray":[{"type":"FTP_CONFIG","action":5,"status":0,"errorCode":0,)"
                                    R"("data":{"password":"ftp"}}]})"));
        net.addTerminal(FakeSearchResponder::description(serial(i), t->port(en_NORMAL), t->port(en_SYSSET)));
        terms.push_back(std::move(t));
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
    const auto searchStart = Clock::now();
    serchTerminal(onSearch);
    const double searchWall = msSince(searchStart);
    const double lastAnswer = g_search.answers ? msSince(searchStart, g_search.last) : 0;
    findAllTerminals(onStored);

    // N concurrent logins, each on its own host thread (a login call keeps
    // its thread for the life of the link); as soon as a login is answered,
    // its K reads join the queue of a pool of R host threads.
    std::vector<std::unique_ptr<Slot>> slots;
    for (int i = 0; i < n; ++i) {
        slots.push_back(std::make_unique<Slot>());
        slots.back()->sn = serial(i);
    }
    Jobs& jobs = g_jobs;
    const auto loginStart = Clock::now();
    jobs.start = loginStart;
    jobs.reads = reads;
    std::vector<std::thread> loginThreads;
    for (int i = 0; i < n; ++i) {
        Slot* s = slots[static_cast<size_t>(i)].get();
        loginThreads.emplace_back([s] {
            jobs.waitForGo();
            t_slot = s;
            const std::string text = json{{"sn", s->sn}, {"username", "admin"}, {"password", "pw"},
                                          {"loginType", 0}, {"rememberPwd", 1}}.dump();
            loginTerminal(text.c_str(), onLogin);  // returns after the disconnect
        });
    }
    std::vector<std::thread> readers;
    for (int r = 0; r < readerCount; ++r) {
        readers.emplace_back([n] {
            for (;;) {
                Job job;
                if (!jobs.take(job, n)) return;
                Slot* s = job.slot;
                t_slot = s;
                bool last = job.last;
                if (s->loginCode == 0 && !job.last) {
                    const std::string param = json{{"sn", s->sn}}.dump();
                    const auto r0 = Clock::now();
                    getAvailableStorageData(param.c_str(), onRead);
                    const auto r1 = Clock::now();
                    std::lock_guard<std::mutex> lk(s->mutex);
                    s->readMs.push_back(msSince(r0, r1));
                    if (s->lastCode == 0) ++s->readsOk;
                    // Reads of one terminal may run on several pool threads:
                    // the one that ends the last closes the link.
                    last = static_cast<int>(s->readMs.size()) == jobs.reads;
                    jobs.noteRead(r1);
                }
                if (last) {
                    const std::string close = json{{"sn", s->sn}, {"loginType", 0}}.dump();
                    disconnectFromTerminal(close.c_str(), ignore);
                }
            }
        });
    }
    jobs.go();
    for (auto& t : loginThreads) t.join();
    for (auto& t : readers) t.join();
    const Clock::time_point lastLogin = jobs.lastLogin;
    const Clock::time_point readStart = jobs.firstLogin;
    const Clock::time_point lastRead = jobs.lastRead;

    int loggedIn = 0;
    int readsOk = 0;
    std::vector<double> all;
    std::vector<double> loginTimes;
    for (const auto& s : slots) {
        if (s->loginAnswered && s->loginCode == 0) ++loggedIn;
        loginTimes.push_back(s->loginMs);
        readsOk += s->readsOk;
        all.insert(all.end(), s->readMs.begin(), s->readMs.end());
    }
    std::fprintf(out, "N=%d terminals, K=%d reads each from %d host threads, time scale %s\n", n, reads, readerCount,
                 getenv("DORVAN_TIME_SCALE"));
    std::fprintf(out, "  search:  %d answers reported, %zu distinct, %zu stored; last answer after %.0f ms, call %.0f ms\n",
                 g_search.answers, g_search.reported.size(), g_stored, lastAnswer, searchWall);
    std::fprintf(out, "  logins:  %d of %d logged in; all answered after %.0f ms (p50 %.0f ms, p99 %.0f ms)\n",
                 loggedIn, n, msSince(loginStart, lastLogin), percentile(loginTimes, 0.5),
                 percentile(loginTimes, 0.99));
    std::fprintf(out, "  reads:   %d of %d ok in %.0f ms; latency p50 %.2f ms, p99 %.2f ms, max %.2f ms\n", readsOk,
                 n * reads, readStart == Clock::time_point::max() ? 0.0 : msSince(readStart, lastRead),
                 percentile(all, 0.5), percentile(all, 0.99), all.empty() ? 0.0 : *std::max_element(all.begin(), all.end()));
    std::fflush(out);

    terms.clear();
    loop.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return loggedIn == n && g_stored == static_cast<size_t>(n) ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    int reads = 10;
    int readers = 32;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--reads" && i + 1 < argc) {
            reads = std::max(0, std::atoi(argv[++i]));
        } else if (a == "--readers" && i + 1 < argc) {
            readers = std::max(1, std::atoi(argv[++i]));
        } else if (std::atoi(a.c_str()) > 0) {
            sizes.push_back(std::atoi(a.c_str()));
        } else {
            std::fprintf(stderr, "usage: %s [--reads K] [--readers R] [N ...]\n", argv[0]);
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
            const int rc = runOnce(n, reads, readers, out ? out : stderr);
            if (out) std::fflush(out);
            _exit(rc);
        }
        int ws = 0;
        waitpid(pid, &ws, 0);
        if (!WIFEXITED(ws) || WEXITSTATUS(ws) != 0) status = 1;
    }
    return status;
}
