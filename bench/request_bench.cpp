// One exported storage read against the simulated terminal, beside the floor
// of the same thread shape with no kit code: the caller sends, a peer echoes,
// an epoll thread wakes the caller through a condition variable. The floor
// runs over a socket pair and over loopback TCP, the kit's own transport.
// A third floor sends the kit's frames to the simulated terminal itself, so
// the last ratio leaves out what the terminal costs over a bare echo.
// Everything runs pinned to one CPU. Usage: dorvan_request_bench [calls] [cpu]
// [only], where only (pair, tcp, terminal or kit) runs that one part alone,
// for profiling it.
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sched.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "datamanager/datamanager.h"
#include "dorvancore.h"
#include "dorvansettings.h"
#include "faketerminal.h"
#include "testroot.h"

using Clock = std::chrono::steady_clock;
using dorvan_test::FakeFrame;
using dorvan_test::FakeReply;
using dorvan_test::FakeTerminal;

namespace {

const std::string kSn = "SN-BENCH-1";
const char* const kStorage = R"({"storageInfos":[{"diskAvailableSize":1.5},{"diskAvailableSize":2.25}]})";

struct Stats {
    double median = 0;
    double p90 = 0;
    double mean = 0;
};

Stats stats(std::vector<double> us) {
    std::sort(us.begin(), us.end());
    Stats s;
    s.median = us[us.size() / 2];
    s.p90 = us[us.size() * 9 / 10];
    double sum = 0;
    for (double v : us) sum += v;
    s.mean = sum / us.size();
    return s;
}

// The floor: the same hops with nothing in between.
// Both ends of one connected pair: a socket pair, or a TCP connection on
// loopback as the kit's links are.
void connectedPair(bool tcp, int pair[2]) {
    if (!tcp) {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) std::abort();
        return;
    }
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
        ::listen(listener, 1) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        std::abort();
    pair[0] = ::socket(AF_INET, SOCK_STREAM, 0);
    if (pair[0] < 0 || ::connect(pair[0], reinterpret_cast<sockaddr*>(&addr), len) != 0) std::abort();
    pair[1] = ::accept(listener, nullptr, nullptr);
    if (pair[1] < 0) std::abort();
    ::close(listener);
    const int one = 1;
    for (int i = 0; i < 2; ++i) ::setsockopt(pair[i], IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

enum class Peer { SocketPair, Tcp, Terminal };

// Sends a connected TCP socket to the simulated terminal's main link.
int connectTo(uint16_t port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) std::abort();
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

std::vector<double> floorCalls(int calls, Peer kind) {
    int pair[2] = {-1, -1};
    std::unique_ptr<FakeTerminal> term;
    std::string request(64, 'q');
    std::string reply(kStorage);
    size_t replySize = reply.size();
    if (kind == Peer::Terminal) {
        // The storage read the kit sends, answered as the kit's peer answers it.
        term = std::make_unique<FakeTerminal>();
        term->reply(33, 4, 5, FakeReply::ok(kStorage));
        pair[0] = connectTo(term->port(en_NORMAL));
        FakeFrame frame;
        frame.command = 33;
        frame.param = (4 << 8) | 5;
        request = frame.bytes();
        FakeFrame answer;
        answer.command = 33;
        answer.body = kStorage;
        replySize = answer.bytes().size();
    } else {
        connectedPair(kind == Peer::Tcp, pair);
    }
    const int mine = pair[0];
    const int peer = pair[1];
    std::atomic<bool> stop{false};
    // The peer answers every request with the reply body.
    std::thread echo;
    if (peer >= 0) {
        echo = std::thread([&] {
            char buf[4096];
            for (;;) {
                ssize_t n = ::read(peer, buf, sizeof buf);
                if (n <= 0 || stop) return;
                if (::write(peer, reply.data(), reply.size()) < 0) return;
            }
        });
    }
    std::mutex mutex;
    std::condition_variable cv;
    bool answered = false;
    std::string received;
    const int ep = ::epoll_create1(0);
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = mine;
    ::epoll_ctl(ep, EPOLL_CTL_ADD, mine, &ev);
    std::thread loop([&] {
        char buf[4096];
        epoll_event out[4];
        std::string pending;
        while (!stop) {
            const int n = ::epoll_wait(ep, out, 4, 100);
            for (int i = 0; i < n; ++i) {
                const ssize_t got = ::read(mine, buf, sizeof buf);
                if (got <= 0) continue;
                if (kind == Peer::Terminal) {
                    // A frame may come in pieces: a whole reply wakes the caller.
                    pending.append(buf, static_cast<size_t>(got));
                    if (pending.size() < replySize) continue;
                    std::lock_guard<std::mutex> lk(mutex);
                    received.swap(pending);
                    pending.clear();
                    answered = true;
                } else {
                    std::lock_guard<std::mutex> lk(mutex);
                    received.assign(buf, static_cast<size_t>(got));
                    answered = true;
                }
                cv.notify_one();
            }
        }
    });
    std::vector<double> us;
    us.reserve(calls);
    for (int i = 0; i < calls; ++i) {
        const auto t0 = Clock::now();
        if (::write(mine, request.data(), request.size()) < 0) std::abort();
        std::unique_lock<std::mutex> lk(mutex);
        cv.wait(lk, [&] { return answered; });
        answered = false;
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    stop = true;
    ::shutdown(mine, SHUT_RDWR);
    if (peer >= 0) ::shutdown(peer, SHUT_RDWR);
    if (echo.joinable()) echo.join();
    loop.join();
    ::close(ep);
    ::close(mine);
    if (peer >= 0) ::close(peer);
    return us;
}

std::atomic<int> g_loginCode{-1};
std::atomic<int> g_reads{0};

void loginAnswer(unsigned short code, const char*) {
    int expected = -1;
    g_loginCode.compare_exchange_strong(expected, code);
}
void readAnswer(unsigned short code, const char*) {
    if (code == 0) g_reads.fetch_add(1);
}

// The kit: getAvailableStorageData through the public header.
std::vector<double> kitCalls(int calls) {
    dorvan_test::TestRoot root;
    FakeTerminal term;
    dorvan::Settings s = dorvan::Settings::get();
    s.searchAddress = "127.0.0.1";
    s.searchLocalPort = 0;
    s.timeScale = 1;
    dorvan::Settings::overrideForTest(s);
    if (init(root.path().c_str(), "") != 0) std::abort();
    term.reply(0, FakeReply::ok(nlohmann::json{{"sn", kSn}, {"username", "admin"}, {"password", "pw"},
                                               {"logined", true}, {"validition", true}}
                                    .dump()));
    term.reply(33, 4, 5, FakeReply::ok(kStorage));
    term.reply(153, FakeReply::ok(R"({"taskArray":[]})"));
    DataManager::getInstance().setMapValueFromSN(
        kSn, {{DorvanFieldName::sn, kSn},
              {DorvanFieldName::ip, FakeTerminal::address()},
              {DorvanFieldName::tcpPort, std::to_string(term.port(en_NORMAL))}});
    const std::string login =
        nlohmann::json{{"sn", kSn}, {"username", "admin"}, {"password", "pw"}, {"loginType", 0}, {"rememberPwd", 0}}
            .dump();
    std::thread host([&] { loginTerminal(login.c_str(), loginAnswer); });
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (g_loginCode < 0 && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (g_loginCode != 0) {
        std::fprintf(stderr, "login failed: %d\n", g_loginCode.load());
        std::exit(2);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the follow-up reads settle
    const std::string param = nlohmann::json{{"sn", kSn}}.dump();
    std::vector<double> us;
    us.reserve(calls);
    for (int i = 0; i < calls; ++i) {
        const auto t0 = Clock::now();
        getAvailableStorageData(param.c_str(), readAnswer);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    if (g_reads != calls) std::fprintf(stderr, "only %d of %d reads answered\n", g_reads.load(), calls);
    const std::string bye = nlohmann::json{{"sn", kSn}, {"loginType", 0}}.dump();
    disconnectFromTerminal(bye.c_str(), nullptr);
    host.join();
    return us;
}

}  // namespace

int main(int argc, char** argv) {
    const int calls = argc > 1 ? std::max(100, std::atoi(argv[1])) : 20000;
    const int cpu = argc > 2 ? std::atoi(argv[2]) : 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    if (::sched_setaffinity(0, sizeof set, &set) != 0) std::perror("sched_setaffinity");
    // The kit's console log goes where a host's stdout usually goes; the
    // figures go to the original standard output.
    std::fflush(stdout);
    const int out = ::dup(1);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) ::dup2(null, 1);
    FILE* report = ::fdopen(out, "w");
    if (!report) report = stderr;
    const std::string only = argc > 3 ? argv[3] : "";
    if (!only.empty()) {
        std::vector<double> us;
        if (only == "pair") us = floorCalls(calls, Peer::SocketPair);
        else if (only == "tcp") us = floorCalls(calls, Peer::Tcp);
        else if (only == "terminal") us = floorCalls(calls, Peer::Terminal);
        else if (only == "kit") us = kitCalls(calls);
        else {
            std::fprintf(stderr, "unknown part %s (pair, tcp, terminal, kit)\n", only.c_str());
            return 2;
        }
        const Stats s = stats(us);
        std::fprintf(report, "%s alone, %d calls pinned to CPU %d: median %.2f, p90 %.2f, mean %.2f us\n",
                     only.c_str(), calls, cpu, s.median, s.p90, s.mean);
        std::fflush(report);
        std::_Exit(0);
    }
    // Warm both paths, then measure them in turn.
    floorCalls(calls / 10, Peer::SocketPair);
    const Stats floor = stats(floorCalls(calls, Peer::SocketPair));
    const Stats floorTcp = stats(floorCalls(calls, Peer::Tcp));
    const Stats floorTerm = stats(floorCalls(calls, Peer::Terminal));
    const Stats kit = stats(kitCalls(calls));
    std::fprintf(report, "request path, %d calls pinned to CPU %d (microseconds per call)\n", calls, cpu);
    std::fprintf(report, "%-34s %10s %10s %10s\n", "", "median", "p90", "mean");
    std::fprintf(report, "%-34s %10.2f %10.2f %10.2f\n", "floor (send, echo, epoll, cv)", floor.median, floor.p90, floor.mean);
    std::fprintf(report, "%-34s %10.2f %10.2f %10.2f\n", "floor over loopback TCP", floorTcp.median, floorTcp.p90,
                 floorTcp.mean);
    std::fprintf(report, "%-34s %10.2f %10.2f %10.2f\n", "floor, simulated terminal as peer", floorTerm.median,
                 floorTerm.p90, floorTerm.mean);
    std::fprintf(report, "%-34s %10.2f %10.2f %10.2f\n", "kit getAvailableStorageData", kit.median, kit.p90, kit.mean);
    std::fprintf(report, "%-34s %10.2fx %9.2fx %9.2fx\n", "kit / floor", kit.median / floor.median, kit.p90 / floor.p90,
                 kit.mean / floor.mean);
    std::fprintf(report, "%-34s %10.2fx %9.2fx %9.2fx\n", "kit / floor over TCP", kit.median / floorTcp.median,
                 kit.p90 / floorTcp.p90, kit.mean / floorTcp.mean);
    std::fprintf(report, "%-34s %10.2fx %9.2fx %9.2fx\n", "kit / floor, same terminal as peer",
                 kit.median / floorTerm.median, kit.p90 / floorTerm.p90, kit.mean / floorTerm.mean);
    std::fflush(report);
    std::_Exit(0);  // the kit's exit path is not what is measured
}
