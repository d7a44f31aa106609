/*
 * Tests TcpHelper, which takes requests keyed by serial number and link mode and opens links
 * through an endpoint lookup. It frames and sends requests with sequence numbers and routes each
 * reply to the callback of the request it answers. Command 119 connects and 120 disconnects. Other
 * commands need a connected link; without one they are answered at once with ERR_TCP_UNCONNECTED.
 * The tests cover field framing, reply codes, connect failures, the separate system-settings link,
 * out-of-order and split replies, unmatched replies, sequence wrap and pending requests on link
 * loss. They also cover heartbeats and the watchdog, collector frames with sequence 0, teardown
 * and log redaction.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "dorvanerror.h"
#include "dorvansettings.h"
#include "exporthost.h"
#include "faketerminal.h"
#include "localcloud.h"
#include "logredact.h"
#include "spdlogger.h"
#include "tcp/tcphelper.h"

using dorvan_test::CallbackProbe;

namespace tcphelper_test {

using dorvan_test::FakeFrame;
using dorvan_test::FakeReply;
using dorvan_test::FakeTerminal;
using dorvan_test::ReceivedRequest;
using namespace std::chrono_literals;

namespace {

constexpr uint16_t kConnect = 119;
constexpr uint16_t kDisconnect = 120;
// Collector command. After an ADD reply, frames with sequence 0 for it keep reaching the same
// callback until a REMOVE.
constexpr uint16_t kCollector = 36;

// mode picks which of the terminal's links the request uses, en_NORMAL or en_SYSSET.
DorvanRequestData req(uint16_t command, std::string body = "{}", const std::string& sn = "SN1",
                      EnTerminalTcpMode mode = en_NORMAL) {
    DorvanRequestData d;
    d.command = command;
    d.data = std::move(body);
    d.sn = sn;
    d.mode = mode;
    return d;
}

// Counts the process's threads as the entries of /proc/self/task, which exists on Linux. Used to
// see that a helper's threads end with it.
size_t threadCount() {
    size_t n = 0;
    for (auto& e : std::filesystem::directory_iterator("/proc/self/task")) {
        (void)e;
        ++n;
    }
    return n;
}

// A registry whose every serial number connects to one fake terminal.
struct Rig {
    FakeTerminal term;
    TcpHelper helper;
    CallbackProbe link;  // the connect callback of SN1's main link

    // Default timings, so heartbeats and the watchdog run at their normal settings unless a test
    // passes others.
    explicit Rig(TcpTimings t = TcpTimings()) : helper(term.lookup(), t) {}
    // Connects sn's link in the given mode. Without events the callback is recorded in link, which
    // then also hears later link-level events for that connection.
    bool connect(const std::string& sn = "SN1", EnTerminalTcpMode mode = en_NORMAL, CallbackProbe* events = nullptr) {
        CallbackProbe& rec = events ? *events : link;
        helper.request(req(kConnect, "", sn, mode), rec.callback());
        return rec.waitForCode(ConnectionSuccess);
    }
};

}  // namespace

TEST(TcpHelper, RequestIsFramedSentAndAnswered) {
    Rig r;
    ASSERT_TRUE(r.connect());
    EXPECT_EQ(r.link.results()[0].text, "Success");
    r.term.reply(42, FakeReply::ok(R"({"answer":1})"));

    DorvanRequestData d = req(42, R"({"q":2})");
    d.subCode = 0x107;  // only the low byte travels
    d.method = 5;
    // param is cut the same way: 0x1FF arrives as 0xFF.
    d.param = 0x1FF;
    CallbackProbe done;
    r.helper.request(d, done.callback());
    ASSERT_TRUE(done.waitFor(1));
    EXPECT_EQ(done.results()[0].code, 0);
    EXPECT_EQ(done.results()[0].text, R"({"answer":1})");

    auto got = r.term.requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].sequence, 4u) << "the first sequence number is 4";
    EXPECT_EQ(got[0].command, 42);
    EXPECT_EQ(got[0].subCode, 7);
    EXPECT_EQ(got[0].method, 5);
    EXPECT_EQ(got[0].param, 0xFF);
    EXPECT_EQ(got[0].body, R"({"q":2})");
    EXPECT_EQ(got[0].link, en_NORMAL);
    // The answered request's entry is removed, so nothing stays pending.
    EXPECT_EQ(r.helper.pendingCount("SN1"), 0u);
}

TEST(TcpHelper, ReplyCodeComesFromTheArgumentWord) {
    struct Case {
        uint8_t type;
        uint16_t param;
        uint16_t expected;
    };
    Rig r;
    ASSERT_TRUE(r.connect());
    uint16_t cmd = 50;
    // Each case uses a new command, so an earlier script cannot answer a later case. Trace: type 2
    // with param 5 gives 5, and type 0 with param 0 gives 0. The code follows param whatever the
    // type.
    for (const Case& c : {Case{2, 0, 0}, Case{0, 0, 0}, Case{0, 5, 5}, Case{2, 5, 5}, Case{1, 0x1234, 0x1234}}) {
        FakeReply rep = FakeReply::error(c.param, "{}");
        rep.type = c.type;
        r.term.reply(cmd, rep);
        CallbackProbe done;
        r.helper.request(req(cmd), done.callback());
        ASSERT_TRUE(done.waitFor(1));
        EXPECT_EQ(done.results()[0].code, c.expected) << "type " << int(c.type) << " param " << c.param;
        ++cmd;
    }
}

TEST(TcpHelper, ConnectFailuresAndUnconnectedSendsAnswerAtOnce) {
    FakeTerminal term;
    const int refusedPort = dorvan_test::LocalCloud::deadPort();
    // The lookup gives REFUSED a dead local port and OK the fake terminal. Any other serial number
    // gets a default-constructed Endpoint.
    TcpHelper helper([&](const std::string& sn, EnTerminalTcpMode) {
        TcpHelper::Endpoint ep;
        if (sn == "REFUSED") ep = {"127.0.0.1", refusedPort, false};
        if (sn == "OK") ep = {"127.0.0.1", term.port(), false};
        return ep;  // "NORECORD": empty address, port 0
    });
    for (const char* sn : {"REFUSED", "NORECORD"}) {
        CallbackProbe events;
        helper.request(req(kConnect, "", sn), events.callback());
        ASSERT_TRUE(events.waitFor(1)) << sn;
        // A refused connect and a missing address both end in SocketTimeoutError.
        EXPECT_EQ(events.results()[0].code, SocketTimeoutError) << sn;
        EXPECT_EQ(events.results()[0].text, "SocketTimeoutError");
    }

    CallbackProbe ok;
    helper.request(req(kConnect, "", "OK"), ok.callback());
    ASSERT_TRUE(ok.waitForCode(ConnectionSuccess));

    struct Case {
        const char* what;
        DorvanRequestData data;
    };
    // Each case must be answered before request returns, with ERR_TCP_UNCONNECTED and without
    // throwing. The cases are a failed link, an unknown terminal, a request or disconnect on a
    // mode that was never connected, and disconnecting an unknown terminal.
    for (const Case& c : {Case{"link failed", req(42, "{}", "REFUSED")},
                          Case{"never connected", req(42, "{}", "UNKNOWN")},
                          Case{"mode without a link", req(42, "{}", "OK", en_SYSSET)},
                          Case{"disconnect mode without a link", req(kDisconnect, "", "OK", en_SYSSET)},
                          Case{"disconnect unknown terminal", req(kDisconnect, "", "UNKNOWN")}}) {
        CallbackProbe done;
        EXPECT_NO_THROW(helper.request(c.data, done.callback())) << c.what;
        ASSERT_EQ(done.count(), 1u) << c.what << ": answered before request returns";
        EXPECT_EQ(done.results()[0].code, ERR_TCP_UNCONNECTED) << c.what;
        EXPECT_EQ(done.results()[0].text, "tcp not connected");
    }
    EXPECT_EQ(term.requests().size(), 0u) << "nothing was sent";

    CallbackProbe again;
    // A second connect to a connected terminal is answered at once with AlreadyConnection, and the
    // terminal still counts one connection after 20 ms.
    helper.request(req(kConnect, "", "OK"), again.callback());
    ASSERT_EQ(again.count(), 1u);
    EXPECT_EQ(again.results()[0].code, AlreadyConnection);
    EXPECT_EQ(again.results()[0].text, "AlreadyConnection");
    EXPECT_TRUE(term.waitForConnections(1));
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(term.connections(), 1u) << "no second connection was started";
}

TEST(TcpHelper, SystemSettingsLinkUsesItsOwnPort) {
    Rig r;
    CallbackProbe sysset;
    // Only SN1's en_SYSSET link is connected here, yet the request goes through, and the terminal
    // sees it on that link.
    ASSERT_TRUE(r.connect("SN1", en_SYSSET, &sysset));
    CallbackProbe done;
    r.helper.request(req(42, "{}", "SN1", en_SYSSET), done.callback());
    ASSERT_TRUE(done.waitFor(1));
    EXPECT_EQ(done.results()[0].code, 0);
    ASSERT_EQ(r.term.requests().size(), 1u);
    EXPECT_EQ(r.term.requests()[0].link, en_SYSSET);
}

TEST(TcpHelper, RepliesOutOfOrderSplitOrMergedReachTheirOwnCallbacks) {
    struct Case {
        const char* name;
        bool hold;
        bool reversed;
        size_t split;
    };
    // Three orderings: held replies released in reverse, held replies released in order and sent
    // together, and replies split into 5-byte pieces. In each, a reply must reach the callback
    // whose body it echoes.
    for (const Case& c : {Case{"reversed and merged", true, true, 0}, Case{"merged in order", true, false, 0},
                          Case{"split in pieces", false, false, 5}}) {
        Rig r;
        ASSERT_TRUE(r.connect());
        r.term.onRequest([](const ReceivedRequest& q, FakeReply& out) {
            out = FakeReply::ok(q.body);  // echo
            return true;
        });
        r.term.holdReplies(c.hold);
        r.term.setSplitReplies(c.split);
        CallbackProbe done[3];
        // The bodies differ by n and the handler echoes each body, so any swapped delivery shows
        // up as a wrong text.
        for (int i = 0; i < 3; ++i) r.helper.request(req(42, "{\"n\":" + std::to_string(i) + "}"), done[i].callback());
        ASSERT_TRUE(r.term.waitForRequests(3)) << c.name;
        if (c.hold) r.term.releaseHeldReplies(c.reversed);
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(done[i].waitFor(1)) << c.name;
            EXPECT_EQ(done[i].results()[0].text, "{\"n\":" + std::to_string(i) + "}") << c.name;
        }
        EXPECT_EQ(r.helper.pendingCount("SN1"), 0u);
    }
}

TEST(TcpHelper, UnmatchedReplyIsDroppedAndTheNextIsDelivered) {
    Rig r;
    ASSERT_TRUE(r.connect());
    // FakeReply::none leaves the request unanswered, so only the hand-sent frames below can answer
    // it.
    r.term.reply(42, FakeReply::none());
    CallbackProbe done;
    r.helper.request(req(42), done.callback());
    ASSERT_TRUE(r.term.waitForRequests(1));
    const uint32_t seq = r.term.requests()[0].sequence;
    // A wrong sequence, the right sequence with another command, and garbage are all dropped. Only
    // seq with command 42 completes the request, and it does so once.
    r.term.send(FakeFrame{seq + 100, 42, 0, 0, 0, "stray"});
    r.term.send(FakeFrame{seq, 3, 0, 0, 0, "heartbeat with its number"});
    r.term.sendRaw(std::string("\xde\xad garbled", 10));
    r.term.send(FakeFrame{seq, 42, 0, 0, 0, "mine"});
    ASSERT_TRUE(done.waitFor(1));
    std::this_thread::sleep_for(20ms);
    ASSERT_EQ(done.count(), 1u);
    EXPECT_EQ(done.results()[0].text, "mine");
    EXPECT_FALSE(r.link.contains(RemoteHostClosedError)) << "garbled bytes do not end the link";
}

TEST(TcpHelper, SequenceWrapsAfterOneMillionAndSkipsBusyNumbers) {
    Rig r;
    ASSERT_TRUE(r.connect());
    // Trace: the next number is 1000000, and the two after it wrap to 4 and 5. The stuck request
    // takes 6. Setting 6 again skips the busy 6 and uses 7.
    r.helper.setNextSequence(1000000);
    for (int i = 0; i < 3; ++i) {
        CallbackProbe done;
        r.helper.request(req(42), done.callback());
        ASSERT_TRUE(done.waitFor(1));
    }
    r.term.reply(43, FakeReply::none());
    CallbackProbe stuck;
    r.helper.request(req(43), stuck.callback());  // keeps 6 waiting
    ASSERT_TRUE(r.term.waitForRequests(4));
    r.helper.setNextSequence(6);
    CallbackProbe next;
    r.helper.request(req(42), next.callback());
    ASSERT_TRUE(next.waitFor(1));
    std::vector<uint32_t> seqs;
    for (auto& q : r.term.requests()) seqs.push_back(q.sequence);
    EXPECT_EQ(seqs, (std::vector<uint32_t>{1000000, 4, 5, 6, 7}));
    // The stuck request stays pending, and its callback never runs.
    EXPECT_EQ(stuck.count(), 0u);
}

TEST(TcpHelper, PendingRequestsEndWhenTheLinkGoes) {
    struct Case {
        const char* name;
        uint16_t code;
    };
    for (const Case& c : {Case{"peer close", RemoteHostClosedError}, Case{"local disconnect", DisConnectSuccess},
                          Case{"oversized frame", RemoteHostClosedError}}) {
        TcpTimings t;
        // 4096 is the limit that the header in the oversized case goes beyond.
        t.maxFrameBody = 4096;
        Rig r(t);
        ASSERT_TRUE(r.connect());
        r.term.setDefaultReply(FakeReply::none());
        CallbackProbe pending[2];
        for (auto& p : pending) r.helper.request(req(42), p.callback());
        ASSERT_TRUE(r.term.waitForRequests(2)) << c.name;
        EXPECT_EQ(r.helper.pendingCount("SN1"), 2u);

        CallbackProbe disc;
        if (c.code == DisConnectSuccess) {
            r.helper.request(req(kDisconnect, ""), disc.callback());
            // The disconnect's own callback gets code 0 with the text DisConnectSuccess, while the
            // pending requests and the link get DisConnectSuccess as their code.
            EXPECT_EQ(disc.codes(), (std::vector<uint16_t>{0}));
            EXPECT_EQ(disc.results()[0].text, "DisConnectSuccess");
        } else if (std::string(c.name) == "peer close") {
            r.term.closeLinks();
        } else {
            std::string header = FakeFrame{0, 42, 0, 0, 0, ""}.bytes();
            header[18] = '\x01';  // 64 KiB announced
            r.term.sendRaw(header);
        }
        for (auto& p : pending) {
            ASSERT_TRUE(p.waitFor(1)) << c.name;
            EXPECT_EQ(p.results()[0].code, c.code) << c.name;
            EXPECT_EQ(p.results()[0].text, descriptionWithError(c.code));
        }
        ASSERT_TRUE(r.link.waitForCode(c.code)) << c.name;
        EXPECT_EQ(r.helper.pendingCount("SN1"), 0u) << c.name;
        EXPECT_TRUE(r.term.waitFor([&] { return r.term.openConnections() == 0; })) << c.name;
        std::this_thread::sleep_for(30ms);
        // Exactly two link events, so the loss is reported only once, even after the pause.
        EXPECT_EQ(r.link.codes(), (std::vector<uint16_t>{ConnectionSuccess, c.code})) << c.name << ": reported once";

        // The same terminal entry and link connect again.
        CallbackProbe again;
        ASSERT_TRUE(r.connect("SN1", en_NORMAL, &again)) << c.name;
        CallbackProbe done;
        r.term.setDefaultReply(FakeReply::ok());
        r.helper.request(req(42), done.callback());
        EXPECT_TRUE(done.waitFor(1)) << c.name;
    }
}

TEST(TcpHelper, HeartbeatsKeepTheLinkAliveAndSilenceTripsTheWatchdog) {
    TcpTimings t;
    t.watchdogMs = 40000;  // several heartbeats per watchdog interval
    Rig r(t);
    ASSERT_TRUE(r.connect());
    ASSERT_TRUE(r.term.waitForHeartbeats(3));
    // Two full watchdog intervals must pass without a close while heartbeats are answered.
    std::this_thread::sleep_for(dorvan::scaledMs(t.watchdogMs) * 2);
    EXPECT_FALSE(r.link.contains(RemoteHostClosedError));

    r.term.setDefaultReply(FakeReply::none());
    CallbackProbe pending;
    r.helper.request(req(42), pending.callback());
    // With heartbeats and request 42 both unanswered, nothing arrives. The watchdog closes the
    // link, and the pending request gets RemoteHostClosedError.
    r.term.setAnswerHeartbeats(false);
    ASSERT_TRUE(r.link.waitForCode(RemoteHostClosedError));
    ASSERT_TRUE(pending.waitFor(1));
    EXPECT_EQ(pending.results()[0].code, RemoteHostClosedError);
}

TEST(TcpHelper, LoginReplySendsOneHeartbeatFirst) {
    TcpTimings t;
    t.heartbeatMs = 10000000;  // the periodic heartbeat stays out of the count
    t.watchdogMs = 10000000;
    Rig r(t);
    ASSERT_TRUE(r.connect());
    std::atomic<size_t> beatsSeen{999};
    CallbackProbe done;
    // The callback for command 0 waits up to 2 s for a heartbeat and records the count. 1 means
    // one heartbeat had reached the terminal by delivery time, 0 means none arrived, and 999 means
    // the callback never ran.
    r.helper.request(req(0, R"({"password":"x"})"), [&, record = done.callback()](uint16_t code, const char* text) {
        beatsSeen = r.term.waitForHeartbeats(1, 2s) ? r.term.heartbeats() : 0;
        record(code, text);
    });
    ASSERT_TRUE(done.waitFor(1));
    EXPECT_EQ(beatsSeen, 1u);
}

TEST(TcpHelper, CollectorFramesWithSequenceZeroGoToTheirOwnTerminalAndLink) {
    FakeTerminal termA, termB;
    // Each serial number goes to its own terminal, so where a sequence-0 frame is delivered shows
    // which link it came from.
    TcpHelper helper([&](const std::string& sn, EnTerminalTcpMode mode) {
        return (sn == "A" ? termA : termB).lookup()(sn, mode);
    });
    CallbackProbe evA, evB, evAsys;
    helper.request(req(kConnect, "", "A"), evA.callback());
    helper.request(req(kConnect, "", "B"), evB.callback());
    helper.request(req(kConnect, "", "A", en_SYSSET), evAsys.callback());
    ASSERT_TRUE(evA.waitForCode(ConnectionSuccess) && evB.waitForCode(ConnectionSuccess) &&
                evAsys.waitForCode(ConnectionSuccess));

    // Sequence 0 before any collector ADD: nobody hears it.
    termA.send(FakeFrame{0, kCollector, 0, 2, 0, "early"});

    FakeReply add = FakeReply::ok("added");
    // action 2 marks the reply as an ADD, which keeps the collector's entry open for later
    // sequence-0 frames.
    add.action = 2;
    termA.reply(kCollector, add);
    termB.reply(kCollector, add);
    CallbackProbe colA, colB;
    helper.request(req(kCollector, "{}", "A"), colA.callback());
    helper.request(req(kCollector, "{}", "B"), colB.callback());
    ASSERT_TRUE(colA.waitFor(1) && colB.waitFor(1));

    termA.send(FakeFrame{0, kCollector, 0, 2, 0, "A data 1"});
    termB.send(FakeFrame{0, kCollector, 0, 2, 0, "B data 1"});
    termA.send(FakeFrame{0, kCollector, 0, 2, 0, "A data 2"});
    // A frame on A's en_SYSSET link does not reach the collector registered on A's main link.
    termA.send(FakeFrame{0, kCollector, 0, 2, 0, "not on this link"}, en_SYSSET);
    ASSERT_TRUE(colA.waitFor(3) && colB.waitFor(2));
    std::this_thread::sleep_for(20ms);
    auto texts = [](const CallbackProbe& c) {
        std::vector<std::string> out;
        for (auto& r : c.results()) out.push_back(r.text);
        return out;
    };
    EXPECT_EQ(texts(colA), (std::vector<std::string>{"added", "A data 1", "A data 2"}));
    EXPECT_EQ(texts(colB), (std::vector<std::string>{"added", "B data 1"}));
    EXPECT_EQ(helper.pendingCount("A"), 1u) << "the ADD entry stays";

    // The REMOVE frame ends A's collector; later sequence-0 frames go nowhere.
    termA.send(FakeFrame{0, kCollector, 0, 3, 0, "removed"});
    ASSERT_TRUE(colA.waitFor(4));
    EXPECT_EQ(helper.pendingCount("A"), 0u);
    termA.send(FakeFrame{0, kCollector, 0, 2, 0, "late"});
    // Another command with sequence 0 is delivered once and ends B's entry.
    termB.send(FakeFrame{0, 40, 0, 0, 0, "B other"});
    ASSERT_TRUE(colB.waitFor(3));
    EXPECT_EQ(helper.pendingCount("B"), 0u);
    std::this_thread::sleep_for(20ms);
    // A's count stays at 4: added, two data frames and removed. The late frame went nowhere.
    EXPECT_EQ(colA.count(), 4u);
    EXPECT_EQ(colB.results().back().text, "B other");
}

TEST(TcpHelper, DestructionStopsEverythingAndCallsNothingAfter) {
    FakeTerminal term;
    auto calls = std::make_shared<std::atomic<int>>(0);
    // Threads are counted before the helper exists, so any of its threads left running would show
    // after it ends.
    const size_t threadsBefore = threadCount();
    {
        TcpHelper helper(term.lookup());
        CallbackProbe events;
        helper.request(req(kConnect, "", "SN1"), events.callback());
        ASSERT_TRUE(events.waitForCode(ConnectionSuccess));
        term.setDefaultReply(FakeReply::none());
        // This request is still pending when the helper is destroyed at the closing brace; its
        // callback must not run then or later.
        helper.request(req(42), [calls](uint16_t, const char*) { ++*calls; });
        ASSERT_TRUE(term.waitForRequests(1));
    }
    // Frames and closes that arrive now have nobody to call.
    term.send(FakeFrame{4, 42, 0, 0, 0, "late"});
    term.closeLinks();
    EXPECT_TRUE(term.waitFor([&] { return term.openConnections() == 0; }));
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(*calls, 0);
    EXPECT_EQ(threadCount(), threadsBefore) << "heartbeat and loop threads are gone";
}

TEST(TcpHelper, BodiesReachTheLogOnlyRedacted) {
    // mkstemp creates a unique file by filling in the XXXXXX. The descriptor is closed because the
    // logger opens the path itself.
    char path[] = "/tmp/dorvan_tcp_log_XXXXXX";
    int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    ASSERT_TRUE(SpdLogger::init(path, 1, 1, debug, nullptr, false));
    {
        Rig r;
        ASSERT_TRUE(r.connect());
        r.term.reply(0, FakeReply::ok(R"({"token":"reply-secret-77"})"));
        CallbackProbe done;
        r.helper.request(req(0, R"({"password":"request-secret-55"})"), done.callback());
        ASSERT_TRUE(done.waitFor(1));
        EXPECT_EQ(done.results()[0].text, R"({"token":"reply-secret-77"})") << "the caller gets the reply unchanged";
    }
    // Flushing before reading makes sure the request and reply lines are in the file.
    SpdLogger::spdlogger_->flush();
    std::ifstream in(path);
    std::stringstream log;
    log << in.rdbuf();
    std::remove(path);
    // The request's log line names the command as What=0.
    EXPECT_NE(log.str().find("TcpHelper::request What=0"), std::string::npos);
    // Whatever the redaction helper makes of a body is what the log holds.
    for (const char* body : {R"({"password":"request-secret-55"})", R"({"token":"reply-secret-77"})"}) {
        EXPECT_NE(log.str().find(dorvan::redact(body)), std::string::npos) << body;
        // The raw body must be absent only when redaction changed it; a body that redaction leaves
        // alone may appear as is.
        if (dorvan::redact(body) != body) {
            EXPECT_EQ(log.str().find(body), std::string::npos) << body;
        }
    }
}

}  // namespace tcphelper_test
