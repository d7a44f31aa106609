/*
 * Tests the fake terminal that other module tests talk to through TcpHelper. It checks scripted
 * replies chosen by command, sub-code and method, a fallback default, and a request handler that
 * is consulted first. It also checks misbehaviour on demand: delayed, withheld, split, held and
 * closing replies. Each test builds a Rig, which connects SN1 once and then sends requests one at
 * a time, each with its own probe. The terminal records every request it receives, so the tests
 * check both what came back and what went out.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "dorvanerror.h"
#include "exporthost.h"
#include "faketerminal.h"
#include "tcp/tcphelper.h"

using dorvan_test::CallbackProbe;

namespace faketerminal_test {

using dorvan_test::FakeReply;
using dorvan_test::FakeTerminal;
using namespace std::chrono_literals;

namespace {

// Builds a request with an empty JSON body for SN1. Sub-code and method default to 0, so a test
// can aim at scripts keyed by command alone or by all three fields.
DorvanRequestData req(uint16_t command, uint8_t subCode = 0, uint8_t method = 0) {
    DorvanRequestData d;
    d.command = command;
    d.subCode = subCode;
    d.method = method;
    d.data = "{}";
    d.sn = "SN1";
    return d;
}

// The watchdog stays out of the way while the terminal is made silent.
TcpTimings quiet() {
    TcpTimings t;
    t.watchdogMs = 100000;
    return t;
}

// Command 119 opens SN1's link before any test request. The link probe keeps that connect
// callback, so it later hears link-level events such as RemoteHostClosedError.
struct Rig {
    FakeTerminal term;
    TcpHelper helper{term.lookup(), quiet()};
    CallbackProbe link;
    Rig() {
        DorvanRequestData c = req(119);
        helper.request(c, link.callback());
        EXPECT_TRUE(link.waitForCode(ConnectionSuccess));
    }
    // Each call uses a fresh probe, so answers never mix between requests; the result is the first
    // answer that probe received.
    dorvan_test::Answer ask(const DorvanRequestData& d) {
        CallbackProbe p;
        helper.request(d, p.callback());
        p.waitFor(1);
        return p.first();
    }
};

}  // namespace

// The rig the other module tests rely on: its scripts and misbehaviour.
TEST(FakeTerminal, MostSpecificScriptWinsAndTheDefaultCoversTheRest) {
    Rig r;
    // Three scripts at different levels: command 60 alone, command 60 with sub-code 2 and method
    // 5, and a default for everything else.
    r.term.reply(60, FakeReply::ok("any"));
    r.term.reply(60, 2, 5, FakeReply::error(9, "read two"));
    r.term.setDefaultReply(FakeReply::ok("default"));
    struct Case {
        uint8_t sub, method;
        uint16_t command, code;
        const char* text;
    };
    // Trace: (60,2,5) hits the exact script and gets code 9. (60,2,4) misses it and falls back to
    // command 60's "any". Command 61 has no script and gets the default.
    for (const Case& c : {Case{2, 5, 60, 9, "read two"}, Case{2, 4, 60, 0, "any"}, Case{0, 0, 61, 0, "default"}}) {
        auto got = r.ask(req(c.command, c.sub, c.method));
        EXPECT_EQ(got.code, c.code) << c.text;
        EXPECT_EQ(got.text, c.text);
    }
    // The handler is consulted before the scripts; returning false lets the scripted reply stand,
    // as the second check below shows.
    r.term.onRequest([](const dorvan_test::ReceivedRequest& q, FakeReply& out) {
        if (q.command != 62) return false;
        out = FakeReply::ok("handled " + std::to_string(q.method));
        return true;
    });
    EXPECT_EQ(r.ask(req(62, 0, 4)).text, "handled 4");
    EXPECT_EQ(r.ask(req(60, 2, 5)).text, "read two") << "the handler falls through";
    // Three command-60 requests were recorded: two from the table loop and one after the handler.
    // The first was (2,5) on the first connection the terminal accepted, index 0.
    ASSERT_EQ(r.term.requests(60).size(), 3u);
    EXPECT_EQ(r.term.requests(60)[0].subCode, 2);
    EXPECT_EQ(r.term.requests(60)[0].method, 5);
    EXPECT_EQ(r.term.requests(60)[0].connection, 0);
}

TEST(FakeTerminal, DelaysSilenceAndClosesOnDemand) {
    Rig r;
    FakeReply slow = FakeReply::ok("slow");
    slow.delay = 80ms;
    r.term.reply(70, slow);
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(r.ask(req(70)).text, "slow");
    // The elapsed time covers the whole round trip, so it can only be at least the 80 ms delay.
    EXPECT_GE(std::chrono::steady_clock::now() - t0, 80ms);

    r.term.setSilent(true);
    CallbackProbe unanswered;
    r.helper.request(req(71), unanswered.callback());
    // Two recorded requests means command 71 reached the terminal after command 70. The connect
    // itself is not counted as a request.
    ASSERT_TRUE(r.term.waitForRequests(2));
    EXPECT_FALSE(unanswered.waitFor(1, 50ms)) << "recorded but not answered";
    r.term.setSilent(false);

    FakeReply last = FakeReply::ok("bye");
    // closeAfter sends the reply and then closes the connection. The reply arrives first, then
    // both the main link and the still-unanswered 71 hear RemoteHostClosedError.
    last.closeAfter = true;
    r.term.reply(72, last);
    EXPECT_EQ(r.ask(req(72)).text, "bye");
    EXPECT_TRUE(r.link.waitForCode(RemoteHostClosedError));
    EXPECT_TRUE(unanswered.waitForCode(RemoteHostClosedError));
    EXPECT_TRUE(r.term.waitFor([&] { return r.term.openConnections() == 0; }));
}

// A short reply that comes while a split one is still going out waits behind
// it; held replies wait for the release. Nothing is garbled or reordered.
TEST(FakeTerminal, RepliesLeaveInOrderBehindASplitOne) {
    Rig r;
    const std::string longBody(300, 'a');
    r.term.reply(80, FakeReply::ok(longBody));
    r.term.reply(81, FakeReply::ok("after"));
    r.term.setSplitReplies(40);  // the long reply goes in 9 pieces, 3 ms apart; the short one is whole
    // Both requests share one probe, so the order of results() is the order in which the callbacks
    // ran.
    CallbackProbe both;
    r.helper.request(req(80), both.callback());
    r.helper.request(req(81), both.callback());
    ASSERT_TRUE(both.waitFor(2));
    ASSERT_EQ(both.results().size(), 2u);
    EXPECT_EQ(both.results()[0].text, longBody);
    EXPECT_EQ(both.results()[1].text, "after");
    r.term.setSplitReplies(0);

    // Held replies stay queued until releaseHeldReplies, but the request is still recorded. The
    // third recorded request (80, 81, 81) shows it arrived.
    r.term.holdReplies(true);
    CallbackProbe held;
    r.helper.request(req(81), held.callback());
    ASSERT_TRUE(r.term.waitForRequests(3));
    EXPECT_FALSE(held.waitFor(1, 30ms)) << "held back";
    r.term.releaseHeldReplies();
    ASSERT_TRUE(held.waitFor(1));
    EXPECT_EQ(held.first().text, "after");
    // Every recorded body is the "{}" that req puts in, so no bytes of one frame leaked into
    // another.
    for (const auto& q : r.term.requests()) EXPECT_EQ(q.body, "{}");
}

}  // namespace faketerminal_test
