/*
 * Tests the event loop and the TCP client over real sockets against the fake terminal. The
 * EventLoop tests cover posted tasks, timers, cancelling, runSync and releasing a loop from its
 * own thread. The TcpClient tests go through Linked, which connects a client and installs a frame
 * sink only on ConnectionSuccess. They check connect results, frame cutting under any chunking,
 * garbage skipping, oversized lengths, peer close, local disconnect, the watchdog, reconnecting
 * and silence after destruction. Each connect callback result is recorded by a CallbackProbe, so
 * the tests can count reports as well as read them.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>

#include "dorvanerror.h"
#include "dorvansettings.h"
#include "exporthost.h"
#include "faketerminal.h"
#include "localcloud.h"
#include "protocolanalysis.h"
#include "tcp/eventloop.h"
#include "tcp/tcpclient.h"
#include "tcp/tcpconnection.h"

using dorvan_test::CallbackProbe;

namespace tcpclient_test {

using dorvan_test::FakeFrame;
using dorvan_test::FakeTerminal;
using namespace std::chrono_literals;

namespace {

// Timings where only the tested timer matters: the watchdog stays out of the way.
TcpTimings quietTimings() {
    TcpTimings t;
    t.watchdogMs = 1000000;
    return t;
}

// Collects frames under a mutex, because the handler runs on the client's loop thread while the
// test thread calls size(). Every frame must arrive with code 0.
struct FrameSink {
    std::mutex m;
    std::vector<std::string> frames;
    TcpClient::FrameHandler handler() {
        return [this](uint16_t code, std::string_view f) {
            EXPECT_EQ(code, 0);
            std::lock_guard<std::mutex> lk(m);
            frames.emplace_back(f);
        };
    }
    size_t size() {
        std::lock_guard<std::mutex> lk(m);
        return frames.size();
    }
};

// A link connected to the fake terminal, with its frames collected.
struct Linked {
    FakeTerminal term;
    CallbackProbe events;
    FrameSink sink;
    std::shared_ptr<TcpClient> link;

    explicit Linked(TcpTimings t = quietTimings()) : link(std::make_shared<TcpClient>(nullptr, t)) {
        link->setIpAndPort(FakeTerminal::address(), term.port());
        // The receive handler is installed inside the connect callback, before the event is
        // recorded. By the time up() sees success, the sink is already in place for frames sent
        // afterwards.
        link->connectToHost([this, record = events.callback()](uint16_t code, const char* text) {
            if (code == ConnectionSuccess) link->onReceive(sink.handler());
            record(code, text);
        });
    }
    // The client must report success and the terminal must also count the connection; both hold
    // before any test sends bytes.
    bool up() { return events.waitForCode(ConnectionSuccess) && term.waitForConnections(1); }
};

}  // namespace

TEST(EventLoop, TasksTimersAndCancelRunOnTheLoopThread) {
    auto loop = std::make_shared<EventLoop>();
    std::atomic<int> ran{0};
    std::atomic<bool> onLoop{true};
    loop->post([&] {
        onLoop = onLoop && loop->isInLoopThread();
        ++ran;
    });
    // The 20 ms timer is cancelled before it can fire. ran ends at 2: one from the post and one
    // from the 1 ms timer. A value of 102 would mean the cancelled task ran.
    auto cancelled = loop->runAfter(20ms, [&] { ran += 100; });
    loop->runAfter(1ms, [&] { ++ran; });
    loop->cancelTimer(cancelled);
    std::this_thread::sleep_for(60ms);
    // An empty runSync returns only after the tasks queued ahead of it, so the checks below see
    // the loop's work.
    loop->runSync([] {});
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(onLoop);
    // The test thread is not the loop thread, so this checks that isInLoopThread tells the two
    // apart.
    EXPECT_FALSE(loop->isInLoopThread());
}

TEST(EventLoop, ReleasedFromItsOwnThread) {
    auto loop = std::make_shared<EventLoop>();
    std::atomic<bool> done{false};
    // The post goes through raw because loop itself is moved into the task's capture.
    EventLoop* raw = loop.get();
    // The task holds the last reference and drops it on the loop thread.
    raw->post([held = std::move(loop), &done]() mutable {
        held.reset();
        done = true;
    });
    // Polls for up to 200 × 5 ms = 1 s for the task to finish.
    for (int i = 0; i < 200 && !done; ++i) std::this_thread::sleep_for(5ms);
    EXPECT_TRUE(done);
}

TEST(EventLoop, StartsAndStopsBackToBack) {
    // The start handshake must not touch the constructor's locals once it has
    // returned (a race that ThreadSanitizer shows within a few rounds).
    for (int i = 0; i < 300; ++i) {
        EventLoop loop;
        EXPECT_FALSE(loop.isInLoopThread());
    }
}

TEST(TcpClient, ConnectReportsSuccessAfterTheLinkCountsAsConnected) {
    Linked l;
    ASSERT_TRUE(l.up());
    EXPECT_TRUE(l.link->isConnected());
    auto r = l.events.results();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].code, ConnectionSuccess);
    EXPECT_EQ(r[0].text, "Success");
}

TEST(TcpClient, RefusedOrBadAddressReportsSocketTimeoutOnce) {
    struct Case {
        std::string ip;
        int port;
    };
    // Three failing targets: a port nothing listens on, an empty address with port 0, and a string
    // that is not an address. Each must end in exactly one SocketTimeoutError.
    for (const Case& c : {Case{"127.0.0.1", dorvan_test::LocalCloud::deadPort()}, Case{"", 0}, Case{"not an address", 16603}}) {
        CallbackProbe events;
        auto link = std::make_shared<TcpClient>(nullptr, quietTimings());
        link->setIpAndPort(c.ip, c.port);
        link->connectToHost(events.callback());
        ASSERT_TRUE(events.waitFor(1)) << c.ip;
        // The pause lets any further report arrive before the count of 1 is checked.
        std::this_thread::sleep_for(20ms);
        auto r = events.results();
        ASSERT_EQ(r.size(), 1u) << c.ip;
        EXPECT_EQ(r[0].code, SocketTimeoutError);
        EXPECT_EQ(r[0].text, "SocketTimeoutError");
        EXPECT_FALSE(link->isConnected());
    }
}

TEST(TcpClient, CutsFramesWhateverTheChunking) {
    const std::string a = FakeFrame{5, 42, 0, 0, 0, R"({"a":1})"}.bytes();
    const std::string b = FakeFrame{6, 43, 0, 0, 0, ""}.bytes();  // header only
    // The 3000-byte body spans many reads, so the client has to join it back together.
    const std::string c = FakeFrame{7, 44, 0, 0, 0, std::string(3000, 'x')}.bytes();
    const std::string all = a + b + c;

    struct Case {
        const char* name;
        size_t piece;  // 0: one write
    };
    // A piece size of 20 cuts inside the first header, since a header alone is 24 bytes, as b
    // shows.
    for (const Case& k : {Case{"merged", 0}, Case{"byte by byte", 1}, Case{"odd pieces", 7}, Case{"header split", 20}}) {
        Linked l;
        ASSERT_TRUE(l.up()) << k.name;
        if (k.piece == 0) {
            l.term.sendRaw(all);
        } else {
            for (size_t off = 0; off < all.size(); off += k.piece) {
                l.term.sendRaw(all.substr(off, k.piece));
                // Sleeping only over the first 200 bytes makes those writes arrive as separate
                // reads, without making the byte-by-byte case slow.
                if (off < 200) std::this_thread::sleep_for(1ms);  // some reads really are split
            }
        }
        ASSERT_TRUE(l.term.waitFor([&] { return l.sink.size() == 3; })) << k.name;
        std::lock_guard<std::mutex> lk(l.sink.m);
        EXPECT_EQ(l.sink.frames[0], a) << k.name;
        EXPECT_EQ(l.sink.frames[1], b) << k.name;
        // A frame with an empty body is the 24-byte header alone.
        EXPECT_EQ(l.sink.frames[1].size(), 24u);
        EXPECT_EQ(l.sink.frames[2], c) << k.name;
    }
}

TEST(TcpClient, GarbageBeforeAFrameIsSkipped) {
    Linked l;
    ASSERT_TRUE(l.up());
    const std::string good = FakeFrame{9, 42, 0, 0, 0, "{}"}.bytes();
    // The explicit length 19 takes the whole garbage string. The client must drop all of it, still
    // deliver good, and keep the link up.
    l.term.sendRaw(std::string("\x01\x02garbled bytes MLE", 19) + good);
    ASSERT_TRUE(l.term.waitFor([&] { return l.sink.size() == 1; }));
    std::lock_guard<std::mutex> lk(l.sink.m);
    EXPECT_EQ(l.sink.frames[0], good);
    EXPECT_TRUE(l.link->isConnected());
}

TEST(TcpClient, OversizedLengthEndsTheLinkAsLost) {
    TcpTimings t = quietTimings();
    t.maxFrameBody = 1024;
    Linked l(t);
    ASSERT_TRUE(l.up());
    std::string header = FakeFrame{9, 42, 0, 0, 0, ""}.bytes();
    // Setting bytes 16 and 17 to 0x01 and 0x04 makes the length 0x0401 = 1025, one over
    // maxFrameBody. The client closes rather than wait for the body.
    header[16] = '\x01';
    header[17] = '\x04';  // announces 1025 bytes
    l.term.sendRaw(header + "partial");
    ASSERT_TRUE(l.events.waitForCode(RemoteHostClosedError));
    EXPECT_FALSE(l.link->isConnected());
    EXPECT_TRUE(l.term.waitFor([&] { return l.term.openConnections() == 0; })) << "the socket is closed";
    // The oversized header is never delivered, and nothing after it is either.
    EXPECT_EQ(l.sink.size(), 0u);
}

TEST(TcpClient, PeerCloseReportsLostExactlyOnce) {
    Linked l;
    ASSERT_TRUE(l.up());
    l.term.closeLinks();
    ASSERT_TRUE(l.events.waitForCode(RemoteHostClosedError));
    std::this_thread::sleep_for(50ms);
    // Even after 50 ms the codes are exactly success and then a single lost report.
    EXPECT_EQ(l.events.codes(), (std::vector<uint16_t>{ConnectionSuccess, RemoteHostClosedError}));
    EXPECT_FALSE(l.link->isConnected());
}

TEST(TcpClient, DisconnectReportsClosedAndNothingAfter) {
    Linked l;
    ASSERT_TRUE(l.up());
    l.link->disconnectFromHost();
    // Reported on the caller's thread before the call returns.
    EXPECT_EQ(l.events.codes(), (std::vector<uint16_t>{ConnectionSuccess, DisConnectSuccess}));
    EXPECT_EQ(l.events.results().back().text, "DisConnectSuccess");
    EXPECT_TRUE(l.term.waitFor([&] { return l.term.openConnections() == 0; }));
    // The wait gives a late extra report time to appear; the count must stay at 2.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(l.events.count(), 2u);
}

TEST(TcpClient, DisconnectWithoutConnectionStillReports) {
    CallbackProbe events;
    auto link = std::make_shared<TcpClient>();
    link->sendData("dropped");  // nothing to send on: dropped quietly
    link->disconnectFromHost();  // no callback stored yet: nothing
    EXPECT_EQ(events.count(), 0u);
    FakeTerminal term;
    link->setIpAndPort(FakeTerminal::address(), term.port());
    link->connectToHost(events.callback());
    link->disconnectFromHost();  // abandons the attempt if it is still under way
    // The close must be the last code when disconnect returns. Whether a ConnectionSuccess
    // precedes it depends on how far the connect had got.
    auto atClose = events.codes();
    ASSERT_FALSE(atClose.empty());
    EXPECT_EQ(atClose.back(), DisConnectSuccess);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(events.codes(), atClose) << "nothing follows the close";
    EXPECT_FALSE(link->isConnected());
}

TEST(TcpClient, SilenceTripsTheWatchdogAndTrafficKeepsItQuiet) {
    TcpTimings t;
    t.watchdogMs = 15000;
    // With no traffic at all, the watchdog must end the link, report RemoteHostClosedError and
    // close the socket.
    Linked silent(t);
    ASSERT_TRUE(silent.up());
    ASSERT_TRUE(silent.events.waitForCode(RemoteHostClosedError));
    EXPECT_FALSE(silent.link->isConnected());
    EXPECT_TRUE(silent.term.waitFor([&] { return silent.term.openConnections() == 0; }));

    // A longer watchdog for the busy link: the traffic comes from this
    // thread, which a loaded machine may stall for a while between beats.
    TcpTimings busyTimings = t;
    busyTimings.watchdogMs = 50000;
    Linked busy(busyTimings);
    ASSERT_TRUE(busy.up());
    const auto interval = dorvan::scaledMs(busyTimings.watchdogMs);
    // Runs for three watchdog intervals and sends a heartbeat every tenth of one, so answers keep
    // arriving well inside each interval.
    auto until = std::chrono::steady_clock::now() + 3 * interval;
    while (std::chrono::steady_clock::now() < until) {
        busy.link->sendHeartBeat();  // each answer is a received chunk
        std::this_thread::sleep_for(interval / 10);
    }
    EXPECT_FALSE(busy.events.contains(RemoteHostClosedError));
    EXPECT_TRUE(busy.link->isConnected());
    // At least 4 counted heartbeats shows that traffic really flowed during the run.
    EXPECT_GE(busy.term.heartbeats(), 4u);
}

TEST(TcpClient, ReconnectsOnTheSameObject) {
    Linked l;
    ASSERT_TRUE(l.up());
    l.link->disconnectFromHost();
    CallbackProbe second;
    // The second connectToHost replaces the stored callback. The first probe keeps its two events,
    // success and DisConnectSuccess, and hears nothing of the new link.
    l.link->connectToHost(second.callback());
    ASSERT_TRUE(second.waitForCode(ConnectionSuccess));
    EXPECT_TRUE(l.term.waitForConnections(2));
    EXPECT_EQ(l.events.count(), 2u) << "the replaced callback hears nothing more";
}

TEST(TcpClient, NoHandlerRunsAfterDestruction) {
    auto calls = std::make_shared<std::atomic<int>>(0);
    {
        Linked l;
        ASSERT_TRUE(l.up());
        l.link->onReceive([calls](uint16_t, std::string_view) { ++*calls; });
        // The client is released while connected; the frame and the close sent next must not reach
        // the handler.
        l.link.reset();
        l.term.sendRaw(FakeFrame{9, 42, 0, 0, 0, "{}"}.bytes());
        l.term.closeLinks();

        // A connect still under way is abandoned without a report. Its loop
        // is held up until the link is gone, so the connect cannot finish first.
        auto loop = std::make_shared<EventLoop>();
        std::promise<void> gate;
        // The first posted task blocks the loop until gate is set, so the connect queued by
        // connectToHost cannot run before pending is released.
        loop->post([held = gate.get_future().share()] { held.wait(); });
        auto pending = std::make_shared<TcpClient>(loop);
        pending->setIpAndPort(FakeTerminal::address(), l.term.port());
        pending->connectToHost([calls](uint16_t, const char*) { ++*calls; });
        pending.reset();
        gate.set_value();
        std::this_thread::sleep_for(50ms);
        // Drains the loop, so any late callback would have run before calls is checked.
        loop->runSync([] {});
    }
    EXPECT_EQ(*calls, 0);
}

// What the watchdog asks before it calls a link silent: bytes that arrived
// while the loop was busy elsewhere wait in the socket, and they count.
TEST(TcpClient, BytesWaitingUnreadAreSeenBeforeTheLoopReadsThem) {
    auto loop = std::make_shared<EventLoop>();
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
    auto conn = TcpConnection::create(loop, fds[0]);  // not started: nothing reads it
    // hasUnreadBytes is asked on the loop thread through runSync, and the answer is carried back
    // to the test thread.
    auto unread = [&] {
        bool waiting = false;
        loop->runSync([&] { waiting = conn->hasUnreadBytes(); });
        return waiting;
    };
    EXPECT_FALSE(unread());
    // The four bytes written to the peer end wait in fds[0] until the recv below reads them.
    ASSERT_EQ(::send(fds[1], "KELM", 4, MSG_NOSIGNAL), 4);
    EXPECT_TRUE(unread());
    char buf[8];
    ASSERT_EQ(::recv(fds[0], buf, sizeof buf, 0), 4);
    EXPECT_FALSE(unread());
    ::close(fds[1]);
    EXPECT_FALSE(unread());  // an ended peer is no data
    // conn is released on the loop thread through runSync.
    loop->runSync([&] { conn.reset(); });
}

}  // namespace tcpclient_test
