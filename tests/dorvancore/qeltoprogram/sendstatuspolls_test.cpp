// The send-status poll registry on its own: its stops, the caller that stops
// listening, and core exit. Periods are long, so only a wake-up can end a
// wait in time.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "qeltoprogram/sendstatuspolls.h"

using namespace std::chrono_literals;

namespace {

constexpr auto kLongPeriod = std::chrono::milliseconds(10min);

struct PollProbe {
    std::mutex mutex;
    std::condition_variable cv;
    int passes = 0;
    int stopped = 0;

    std::function<void()> pass() {
        return [this] {
            // Notified under the lock: once a waiter sees the count, the
            // poll thread no longer touches the probe, which may then go.
            std::lock_guard<std::mutex> lk(mutex);
            ++passes;
            cv.notify_all();
        };
    }
    std::function<void()> stop() {
        return [this] {
            // Notified under the lock: once a waiter sees the count, the
            // poll thread no longer touches the probe, which may then go.
            std::lock_guard<std::mutex> lk(mutex);
            ++stopped;
            cv.notify_all();
        };
    }
    bool waitPasses(int n) {
        std::unique_lock<std::mutex> lk(mutex);
        return cv.wait_for(lk, 20s, [&] { return passes >= n; });
    }
    bool waitStopped() {
        std::unique_lock<std::mutex> lk(mutex);
        return cv.wait_for(lk, 20s, [&] { return stopped > 0; });
    }
};

bool ended(const SendStatusPolls& polls) {
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (polls.running() != 0) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

}  // namespace

TEST(SendStatusPollRegistry, AStopEndsThePollAfterOneMorePeriod) {
    auto polls = std::make_shared<SendStatusPolls>();
    PollProbe probe;
    ASSERT_TRUE(polls->start(20ms, probe.pass(), {}, probe.stop()));
    ASSERT_TRUE(probe.waitPasses(2));
    polls->stopAll();
    ASSERT_TRUE(probe.waitStopped());
    EXPECT_TRUE(ended(*polls));
    const int passes = probe.passes;
    EXPECT_EQ(probe.stopped, 1);
    // A later start is a new poll; the stop is not remembered for it.
    PollProbe later;
    ASSERT_TRUE(polls->start(20ms, later.pass(), {}, later.stop()));
    ASSERT_TRUE(later.waitPasses(2));
    EXPECT_EQ(later.stopped, 0);
    EXPECT_EQ(probe.passes, passes);
    polls->stopAll();
    ASSERT_TRUE(later.waitStopped());
    EXPECT_TRUE(ended(*polls));
}

TEST(SendStatusPollRegistry, ACallerThatStoppedListeningHearsNothingMore) {
    auto polls = std::make_shared<SendStatusPolls>();
    std::atomic<bool> listening{true};
    PollProbe probe;
    ASSERT_TRUE(polls->start(20ms, probe.pass(), [&] { return listening.load(); }, probe.stop()));
    ASSERT_TRUE(probe.waitPasses(1));
    listening = false;
    EXPECT_TRUE(ended(*polls));
    const int passes = probe.passes;
    EXPECT_EQ(probe.stopped, 0);
    // Gone before a stop, or during the last period: no last answer.
    listening = true;
    PollProbe second;
    ASSERT_TRUE(polls->start(20ms, second.pass(), [&] { return listening.load(); }, second.stop()));
    ASSERT_TRUE(second.waitPasses(1));
    listening = false;
    polls->stopAll();
    EXPECT_TRUE(ended(*polls));
    EXPECT_EQ(second.stopped, 0);
    EXPECT_EQ(probe.passes, passes);
}

TEST(SendStatusPollRegistry, CoreExitEndsPollsAtOnceAndSilently) {
    auto polls = std::make_shared<SendStatusPolls>();
    PollProbe polling, lastPeriod;
    ASSERT_TRUE(polls->start(kLongPeriod, polling.pass(), {}, polling.stop()));
    ASSERT_TRUE(polls->start(kLongPeriod, lastPeriod.pass(), {}, lastPeriod.stop()));
    ASSERT_TRUE(polling.waitPasses(1));
    ASSERT_TRUE(lastPeriod.waitPasses(1));
    polls->stopAll();  // both now wait out a ten-minute last period
    PollProbe fresh;
    ASSERT_TRUE(polls->start(kLongPeriod, fresh.pass(), {}, fresh.stop()));
    ASSERT_TRUE(fresh.waitPasses(1));
    polls->shutdown();
    EXPECT_TRUE(ended(*polls));
    EXPECT_EQ(polling.stopped + lastPeriod.stopped + fresh.stopped, 0);
    PollProbe afterExit;
    EXPECT_FALSE(polls->start(20ms, afterExit.pass(), {}, afterExit.stop()));
    EXPECT_EQ(polls->running(), 0u);
}
