// One request and its reply over loopback: through TcpHelper to the fake
// terminal, beside a raw blocking socket ping-pong of the same frame.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "dorvanrequestdata.h"
#include "faketerminal.h"
#include "protocolanalysis.h"
#include "tcp/tcphelper.h"

using dorvan_test::FakeReply;
using dorvan_test::FakeTerminal;

namespace {

// Every request built below carries this body, and the fake terminal answers command 42 with it
// too, so both directions of a timed round trip move the same JSON text.
const std::string kBody = R"({"brightness":{"mode":"manual","value":80,"schedule":[]}})";

// Only the command differs between calls; method 5 and serial "BENCH" are fixed, so the warm-up
// request (119) and the timed request (42) differ in nothing else.
DorvanRequestData request(uint16_t command) {
    DorvanRequestData d;
    d.command = command;
    d.method = 5;
    d.data = kBody;
    d.sn = "BENCH";
    return d;
}

// Waits for one answer at a time.
struct Waiter {
    std::mutex m;
    std::condition_variable cv;
    // wait clears done after reading it, so each set pairs with one wait; a set that lands before
    // wait starts is not lost, because the predicate is checked under the lock.
    bool done = false;
    uint16_t code = 0;
    // A second set before the matching wait overwrites code, so only the latest code is seen.
    void set(uint16_t c) {
        std::lock_guard<std::mutex> lk(m);
        code = c;
        done = true;
        cv.notify_one();
    }
    uint16_t wait() {
        std::unique_lock<std::mutex> lk(m);
        cv.wait(lk, [&] { return done; });
        done = false;
        return code;
    }
};

void BM_RoundTripTcpHelper(benchmark::State& state) {
    FakeTerminal term;
    term.reply(42, FakeReply::ok(kBody));
    TcpHelper helper(term.lookup());
    Waiter w;
    // The warm-up callback ignores every code but 65297, so the wait below returns only once that
    // code has arrived, before any timing starts.
    helper.request(request(119), [&](uint16_t code, const char*) {
        if (code == 65297) w.set(code);
    });
    w.wait();
    const DorvanRequestData d = request(42);
    // Each iteration is one request and the blocking wait for its callback, so the measured real
    // time is a full round trip; any nonzero code marks the run as failed.
    for (auto _ : state) {
        helper.request(d, [&](uint16_t code, const char*) { w.set(code); });
        if (w.wait() != 0) state.SkipWithError("request failed");
    }
    // One item per iteration makes the items-per-second figure equal to round trips per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RoundTripTcpHelper)->UseRealTime();

// recv may return fewer bytes than asked, so it loops until n bytes are in; 0 (peer closed) or an
// error returns false with buf only partly filled.
bool readExact(int fd, char* buf, size_t n) {
    size_t got = 0;
    while (got < n) {
        ssize_t r = ::recv(fd, buf + got, n - got, 0);
        if (r <= 0) return false;
        got += static_cast<size_t>(r);
    }
    return true;
}

// With MSG_NOSIGNAL, a send to a closed peer returns an error instead of raising SIGPIPE, which
// ends the loop with false.
bool writeAll(int fd, const std::string& s) {
    size_t sent = 0;
    while (sent < s.size()) {
        ssize_t r = ::send(fd, s.data() + sent, s.size() - sent, MSG_NOSIGNAL);
        if (r <= 0) return false;
        sent += static_cast<size_t>(r);
    }
    return true;
}

void BM_RoundTripRawSocket(benchmark::State& state) {
    // The frame for request 42 makes the raw path move the same bytes that TcpHelper sends.
    const std::string frame = ProtocolAnalysis::requestFrame(4, request(42));
    int lfd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets bind pick a free port; getsockname then writes the chosen port back into a,
    // which connect reuses below.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (::bind(lfd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(lfd, 1) != 0 ||
        ::getsockname(lfd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        ::close(lfd);
        state.SkipWithError("cannot listen on loopback");
        return;
    }
    // The echo side answers each frame with the same bytes.
    std::thread echo([lfd, n = frame.size()] {
        // Only one client is accepted; if accept fails the thread ends and the client's first read
        // fails.
        int fd = ::accept(lfd, nullptr, nullptr);
        if (fd < 0) return;
        // TCP_NODELAY on both ends keeps small frames from waiting on Nagle's algorithm, which
        // would otherwise dominate loopback latency.
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        std::string buf(n, '\0');
        // The echo reads a whole frame before writing it back, matching the client's
        // write-then-read; it stops when recv sees the client's shutdown.
        while (readExact(fd, &buf[0], n) && writeAll(fd, buf)) {
        }
        ::close(fd);
    });
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) state.SkipWithError("connect failed");
    // The echo returns exactly frame.size() bytes per frame, so the reply buffer has that size.
    std::string back(frame.size(), '\0');
    for (auto _ : state) {
        if (!writeAll(fd, frame) || !readExact(fd, &back[0], back.size())) {
            state.SkipWithError("ping-pong failed");
            break;
        }
    }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
    // The shutdown above makes the echo's recv return 0, so this join does not block.
    echo.join();
    ::close(lfd);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RoundTripRawSocket)->UseRealTime();

}  // namespace
