// The usage reporter's date check: a text is "current" when it falls on the
// local day of the clock, whatever its time of day.
#include <gtest/gtest.h>

#include <string>

#include "burypoint/burypoint.h"
#include "kelmtime.h"
#include "modulecommon/backgroundwork.h"
#include "scopedzone.h"

namespace burypoint_test {

TEST(BuryPointDate, IsCurrentDateByLocalDay) {
    const char* zones[] = {"UTC0", "CET-1CEST,M3.5.0,M10.5.0/3", "<-11>11", "<+14>-14"};
    for (const char* tz : zones) {
        SCOPED_TRACE(tz);
        dorvan_test::ScopedZone zone(tz);
        BuryPoint reporter(BackgroundWork::create());
        // A run across midnight changes "today" under the cases: it is seen
        // and the round is made again (it cannot happen twice).
        for (int round = 0; round < 2; ++round) {
            const std::string today = KelmTime::formatDate(KelmTime::getCurrentMilliseconds());
            const int64_t midnight = KelmTime::getFirstMillisecondOfToday();
            const struct {
                std::string date;
                bool current;
            } cases[] = {
                {KelmTime::getCurrentSystemTime(), true},
                {today, true},
                {today + " 00:00:00", true},
                {today + " 23:59:59", true},
                {KelmTime::formatTime(midnight - 1000), false},           // last second of yesterday
                {KelmTime::formatTime(midnight + 36 * 3600 * 1000), false},  // tomorrow
                {"2001-01-01 00:00:00", false},
                {"", false},
                {"not a date", false},
            };
            bool results[sizeof cases / sizeof cases[0]];
            for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) results[i] = reporter.isCurrentDate(cases[i].date);
            if (KelmTime::formatDate(KelmTime::getCurrentMilliseconds()) != today) continue;
            for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
                EXPECT_EQ(results[i], cases[i].current) << "\"" << cases[i].date << "\"";
            break;
        }
    }
}

}  // namespace burypoint_test
