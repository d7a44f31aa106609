#include <gtest/gtest.h>

#include "dorvansettings.h"

TEST(Settings, ScaledTimeNeverDropsToZero) {
    dorvan::Settings s;
    s.timeScale = 0.0001;
    dorvan::Settings::overrideForTest(s);
    EXPECT_EQ(dorvan::scaledMs(60000).count(), 6);
    EXPECT_EQ(dorvan::scaledMs(1).count(), 1);
    EXPECT_EQ(dorvan::scaledMs(0).count(), 0);
}
