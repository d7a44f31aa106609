/*
 * Tests the three blocking exports, exportFuncAPI, exportFuncAPIReBoot and exportFuncFeedBackAPI.
 * Each runs an operation with a JSON text and waits until the operation's completion callback
 * answers or a limit passes. It then gives the host callback at most one answer. SetUp scales
 * every limit by 0.01 through the settings, so the tests can time waits in milliseconds.
 * Operations that answer later from their own threads park them in m_threads, and TearDown joins
 * them. The cases fix sentinel codes, exception mapping, dropped late answers, null host callbacks
 * and many waiters at once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <stdexcept>
#include <thread>
#include <vector>

#include "dorvancore/exportdorvancore.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "exporthost.h"

namespace exportdorvancore_test {

namespace {

using Clock = std::chrono::steady_clock;
using Wait = void (*)(BoundOperation, const char*, CompletionCallback, long long);

// 10000 ms scaled by 0.01: every limit below is 100 ms.
constexpr long long kLimit = 10000;
// Must equal kLimit times the 0.01 scale set in SetUp. The lower-bound checks on blocking cases
// rely on it.
constexpr auto kScaled = std::chrono::milliseconds(100);
// For answers that do come: 5 s, far beyond any scheduling delay.
constexpr long long kLong = 500000;
// 500000 times 0.01 is 5000 ms.
constexpr auto kLongScaled = std::chrono::seconds(5);

using dorvan_test::Answer;
// The host's callback: what reaches it, from whichever thread.
using Host = dorvan_test::CallbackProbe;

class ExportWait : public ::testing::Test {
protected:
    void SetUp() override {
        // The scale is set before each test, so every wait in it converts its limit with 0.01.
        dorvan::Settings s = dorvan::Settings::get();
        s.timeScale = 0.01;
        dorvan::Settings::overrideForTest(s);
    }
    void TearDown() override {
        // Joins the threads operations started to answer late, so none outlives the test or the
        // callbacks it holds.
        for (auto& t : m_threads) t.join();
    }
    // Runs the wait and returns how long it blocked.
    Clock::duration run(Wait wait, BoundOperation op, CompletionCallback host,
                        long long limit = kLimit) {
        const auto t0 = Clock::now();
        // Every wait gets {"a":1} as its JSON. "json passed through" expects exactly this text
        // back.
        wait(std::move(op), "{\"a\":1}", std::move(host), limit);
        return Clock::now() - t0;
    }
    std::vector<std::thread> m_threads;
};

// blocksToLimit: the wait must last at least the scaled limit. expected lists every answer the
// host must receive in order; empty means none at all.
struct Case {
    const char* name;
    Wait wait;
    std::function<void(const char*, CompletionCallback)> op;
    bool blocksToLimit;
    std::vector<Answer> expected;
};

TEST_F(ExportWait, AnswerPatterns) {
    const std::string timeout = descriptionWithError(ERR_CALLBACK_TIMEOUT);
    const std::string reboot = descriptionWithError(ERR_SET_RE_BOOT_WIPE_USER_DATA_CALLBACK_TIMEOUT);
    auto answer = [](uint16_t code, const char* text) {
        return [code, text](const char*, CompletionCallback cb) { cb(code, text); };
    };
    auto never = [](const char*, CompletionCallback) {};
    // For exportFuncAPI, 65535 is not an answer and leaves any earlier one in place. A later
    // answer replaces an earlier one not yet taken. A null text becomes "". An exception becomes
    // code 1 with its what() text, or "" for a non-standard one. An empty operation is also code
    // 1. Reboot waits use 553 as their no-answer code and pass 65535 on. Feedback treats 2106 as
    // no answer at all and 2107 as a timeout.
    const std::vector<Case> cases = {
        {"at once", exportFuncAPI, answer(65350, "not logined"), false, {{65350, "not logined"}}},
        {"json passed through", exportFuncAPI,
         [](const char* json, CompletionCallback cb) { cb(0, json); }, false, {{0, "{\"a\":1}"}}},
        {"never", exportFuncAPI, never, true, {{65535, timeout}}},
        {"sentinel is no answer", exportFuncAPI, answer(65535, "mine"), true, {{65535, timeout}}},
        {"sentinel keeps an earlier answer", exportFuncAPI,
         [](const char*, CompletionCallback cb) { cb(4, "first"); cb(65535, "x"); }, false,
         {{4, "first"}}},
        {"second answer replaces an untaken first", exportFuncAPI,
         [](const char*, CompletionCallback cb) { cb(1, "a"); cb(2, "b"); }, false, {{2, "b"}}},
        {"null text", exportFuncAPI, [](const char*, CompletionCallback cb) { cb(3, nullptr); },
         false, {{3, ""}}},
        {"operation throws", exportFuncAPI,
         [](const char*, CompletionCallback) { throw std::runtime_error("boom"); }, false, {{1, "boom"}}},
        {"operation throws non-standard", exportFuncAPI,
         [](const char*, CompletionCallback) { throw 7; }, false, {{1, ""}}},
        {"empty operation", exportFuncAPI, nullptr, false, {{1, "bad_function_call"}}},
        {"answer then throw keeps the answer", exportFuncAPI,
         [](const char*, CompletionCallback cb) { cb(5, "mine"); throw std::runtime_error("late"); }, false,
         {{5, "mine"}}},
        {"answer after the limit is dropped", exportFuncAPI,
         [](const char*, CompletionCallback cb) {
             // Sleeps 20 ms past the 100 ms limit before answering, so the answer comes after the
             // limit and the host sees the timeout instead.
             std::this_thread::sleep_for(kScaled + std::chrono::milliseconds(20));
             cb(0, "late");
         },
         false, {{65535, timeout}}},
        {"reboot at once", exportFuncAPIReBoot, answer(0, "ok"), false, {{0, "ok"}}},
        {"reboot never", exportFuncAPIReBoot, never, true, {{553, reboot}}},
        {"reboot sentinel", exportFuncAPIReBoot, answer(553, "x"), true, {{553, reboot}}},
        {"reboot passes 65535", exportFuncAPIReBoot, answer(65535, "t"), false, {{65535, "t"}}},
        {"reboot throws", exportFuncAPIReBoot,
         [](const char*, CompletionCallback) { throw std::bad_alloc(); }, false, {{16, "std::bad_alloc"}}},
        {"feedback answer", exportFuncFeedBackAPI, answer(0, "done"), false, {{0, "done"}}},
        {"feedback stopped", exportFuncFeedBackAPI, answer(2106, "stop"), false, {}},
        {"feedback cloud timeout", exportFuncFeedBackAPI, answer(2107, ""), false,
         {{65535, timeout}}},
        {"feedback never", exportFuncFeedBackAPI, never, true, {{65535, timeout}}},
        {"feedback throws", exportFuncFeedBackAPI,
         [](const char*, CompletionCallback) { throw 1; }, false, {{1, ""}}},
    };
    for (const auto& c : cases) {
        Host host;
        // A case that must not wait gets the long limit: a loaded machine's
        // stall stays far below it, and a wrong wait still shows.
        const bool timesOut = c.blocksToLimit || (!c.expected.empty() && c.expected[0].code == 65535);
        const auto took = run(c.wait, c.op, host.callback(), timesOut ? kLimit : kLong);
        ASSERT_EQ(host.results().size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(host.results()[i].code, c.expected[i].code) << c.name;
            EXPECT_EQ(host.results()[i].text, c.expected[i].text) << c.name;
        }
        if (c.blocksToLimit) {
            EXPECT_GE(took, kScaled) << c.name;
        }
        // Every case must end within 5 s, which also catches a wait that ignores an answer it
        // already has.
        EXPECT_LT(took, timesOut ? std::chrono::seconds(5) : kLongScaled) << c.name;
    }
}

TEST_F(ExportWait, AnswerFromAnotherThreadWakesTheWaiter) {
    // Huge limits wait like long ones instead of overflowing into "no answer".
    for (long long limit : {kLong, 1000000000000000LL, std::numeric_limits<long long>::max()})
    for (Wait wait : {exportFuncAPI, exportFuncAPIReBoot, exportFuncFeedBackAPI}) {
        SCOPED_TRACE(limit);
        Host host;
        const auto took = run(wait,
                              [this](const char*, CompletionCallback cb) {
                                  // The answer comes 10 ms later from another thread. That thread
                                  // is kept in m_threads and joined in TearDown.
                                  m_threads.emplace_back([cb] {
                                      std::this_thread::sleep_for(std::chrono::milliseconds(10));
                                      cb(9, "{\"later\":true}");
                                  });
                              },
                              host.callback(), limit);
        ASSERT_EQ(host.results().size(), 1u);
        EXPECT_EQ(host.results()[0].code, 9);
        EXPECT_EQ(host.results()[0].text, "{\"later\":true}");
        // Ending well under 5 s shows the waiter woke on the answer. With the maximum limit it
        // would otherwise never return.
        EXPECT_LT(took, kLongScaled);
    }
}

TEST_F(ExportWait, AnswersAfterReturnAreDroppedSafely) {
    for (Wait wait : {exportFuncAPI, exportFuncAPIReBoot, exportFuncFeedBackAPI}) {
        Host host;
        CompletionCallback kept;
        run(wait,
            [&kept](const char*, CompletionCallback cb) {
                // The copy of the callback is used again after the wait has returned.
                kept = cb;
                cb(0, "first");
            },
            host.callback());
        // Progress or a second reply after the waiter took the first answer.
        kept(5, "second");
        // A late answer from another thread after the return is dropped the same way as one from
        // the calling thread.
        std::thread([kept] { kept(6, "third"); }).join();
        ASSERT_EQ(host.results().size(), 1u);
        EXPECT_EQ(host.results()[0].text, "first");
    }
    // A reply that comes from a worker long after a timed-out call returned.
    Host host;
    std::atomic<bool> release{false};
    run(exportFuncAPI,
        [&](const char*, CompletionCallback cb) {
            // The worker waits for release, which is set only after run has returned at the 100 ms
            // limit. So its answer surely comes after the waiter gave up.
            m_threads.emplace_back([cb, &release] {
                while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                cb(0, "very late");
            });
        },
        host.callback());
    release = true;
    // Joined and removed here, so TearDown does not join the same thread again.
    m_threads.back().join();
    m_threads.pop_back();
    ASSERT_EQ(host.results().size(), 1u);
    EXPECT_EQ(host.results()[0].code, 65535);
}

TEST_F(ExportWait, NullOrThrowingHostCallback) {
    for (Wait wait : {exportFuncAPI, exportFuncAPIReBoot, exportFuncFeedBackAPI}) {
        int ran = 0;
        // With no host callback, the operation still runs once and an answer still ends the wait
        // early.
        auto took = run(wait, [&ran](const char*, CompletionCallback cb) { ++ran; cb(0, "x"); },
                        CompletionCallback(), kLong);
        EXPECT_EQ(ran, 1);
        EXPECT_LT(took, kLongScaled);
        took = run(wait, [](const char*, CompletionCallback) {}, CompletionCallback());
        EXPECT_GE(took, kScaled);
        // An exception thrown by the host callback does not leave the export.
        EXPECT_NO_THROW(run(wait, [](const char*, CompletionCallback cb) { cb(0, "x"); },
                            [](uint16_t, const char*) { throw std::runtime_error("host"); }));
    }
    // A null host function gives an empty CompletionCallback. A wrapped one turns a null text into
    // "".
    EXPECT_FALSE(hostCallback(nullptr));
    // Static so the lambda below needs no capture and can convert to the plain function pointer
    // hostCallback takes.
    static std::string seen;
    CompletionCallback wrapped = hostCallback([](unsigned short, const char* t) { seen = t; });
    wrapped(0, nullptr);
    EXPECT_EQ(seen, "");
}

TEST_F(ExportWait, ManyHostThreadsWaitAtOnce) {
    std::vector<std::thread> hosts;
    std::atomic<int> right{0};
    // Eight host threads wait at once. Each answer comes from a detached thread carrying that
    // waiter's index.
    for (int i = 0; i < 8; ++i) {
        hosts.emplace_back([i, &right] {
            Host host;
            exportFuncAPI(
                [i](const char*, CompletionCallback cb) {
                    std::thread([cb, i] { cb(static_cast<uint16_t>(i), "r"); }).detach();
                },
                "{}", host.callback(), kLong);
            // Counted only when this waiter got exactly its own code once, so an answer crossing
            // to another waiter fails the total.
            if (host.results().size() == 1 && host.results()[0].code == i) ++right;
        });
    }
    for (auto& t : hosts) t.join();
    EXPECT_EQ(right, 8);
}

}  // namespace

}  // namespace exportdorvancore_test
