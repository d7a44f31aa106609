// The progress wait tells a reporting operation when its call stops
// listening: after the final report, and after a wait that timed out.
#include <gtest/gtest.h>

#include "dorvancore/progresswait.h"
#include "dorvanerror.h"

namespace {

dorvan::ProgressPolicy zeroGoesOn(int64_t waitMs) {
    dorvan::ProgressPolicy policy;
    policy.name = "listeningTest";
    policy.firstWaitMs = waitMs;
    policy.laterWaitMs = waitMs;
    policy.goesOn = [](uint16_t code, const std::string&) { return code == 0; };
    return policy;
}

}  // namespace

TEST(ProgressWaitListening, FalseOnceTheCallHasEnded) {
    dorvan::CallListening listening;
    bool duringStart = false;
    std::vector<uint16_t> delivered;
    dorvan::runProgressWait(
        zeroGoesOn(3600LL * 1000),
        [&](CompletionCallback inner, dorvan::CallListening l) {
            listening = l;
            duringStart = listening();
            inner(0, "reading");
            inner(7, "end");
        },
        [&](uint16_t code, const char*) {
            delivered.push_back(code);
            // Still listening while a forwarded report is delivered.
            if (code == 0) {
                EXPECT_TRUE(listening());
            }
        });
    EXPECT_TRUE(duringStart);
    EXPECT_EQ(delivered, (std::vector<uint16_t>{0, 7}));
    ASSERT_TRUE(listening);
    EXPECT_FALSE(listening());

    // A call whose wait ran out listens no more either.
    dorvan::CallListening timedOut;
    uint16_t last = 0;
    dorvan::runProgressWait(
        zeroGoesOn(1), [&](CompletionCallback, dorvan::CallListening l) { timedOut = l; },
        [&](uint16_t code, const char*) { last = code; });
    EXPECT_EQ(last, ERR_CALLBACK_TIMEOUT);
    ASSERT_TRUE(timedOut);
    EXPECT_FALSE(timedOut());
}
