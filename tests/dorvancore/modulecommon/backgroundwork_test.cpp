#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "modulecommon/backgroundwork.h"

namespace backgroundwork_test {

using namespace std::chrono_literals;

TEST(BackgroundWork, StopClosesRunAndWaitsForThreads) {
    auto work = BackgroundWork::create();
    std::atomic<int> ran{0};
    std::atomic<bool> release{false};
    work->spawn([&] {
        while (!release) std::this_thread::sleep_for(1ms);
        work->run([&] { ++ran; });
    });
    EXPECT_EQ(work->runningThreads(), 1);
    release = true;
    work->stop(5000ms);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(work->runningThreads(), 0);
    EXPECT_TRUE(work->stopping());
    EXPECT_FALSE(work->run([&] { ++ran; }));
    EXPECT_EQ(ran, 1);
}

TEST(BackgroundWork, LateThreadSkipsWorkAfterStop) {
    auto work = BackgroundWork::create();
    std::atomic<bool> release{false};
    std::atomic<int> outcome{-1};
    work->spawn([work, &release, &outcome] {
        while (!release) std::this_thread::sleep_for(1ms);
        outcome = work->run([] {}) ? 1 : 0;
    });
    // The thread outlives the bounded wait; its later work is refused.
    work->stop(10ms);
    release = true;
    for (int i = 0; i < 2000 && outcome < 0; ++i) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(outcome, 0);
}

TEST(BackgroundWork, FailureInsideWorkDoesNotEscape) {
    auto work = BackgroundWork::create();
    EXPECT_TRUE(work->run([] { throw std::runtime_error("boom"); }));
    work->spawn([] { throw 5; });
    work->stop(2000ms);
    EXPECT_EQ(work->runningThreads(), 0);
}

TEST(BackgroundWork, StopWaitsForHeldTokensAndRefusesNewOnes) {
    auto work = BackgroundWork::create();
    std::shared_ptr<void> token = work->hold();
    ASSERT_TRUE(token);
    EXPECT_EQ(work->runningThreads(), 1);
    // A transfer's completion drops its token later, on a thread of its own.
    // The clock starts first: the thread may take a while to start (under a
    // race detector) and then be well into its pause.
    const auto start = std::chrono::steady_clock::now();
    std::thread late([&token] {
        std::this_thread::sleep_for(20ms);
        token.reset();
    });
    work->stop(5000ms);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 15ms);
    EXPECT_EQ(work->runningThreads(), 0);
    late.join();
    EXPECT_FALSE(work->hold());
}

}  // namespace backgroundwork_test
