/*
 * Checks KelmTime's wall-clock reads, local day bounds, text formatting and parsing, and sleep,
 * under POSIX zone strings set per test. The zones include a quarter-hour offset and two with
 * summer time, so no day start or offset may be assumed to fall on a whole hour.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "kelmtime.h"
#include "scopedzone.h"

namespace {

// Each test runs in its own process, so the zone set here stays private.
void useZone(const char* tz) { dorvan_test::ScopedZone::set(tz); }

int64_t wallMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

TEST(KelmTime, CurrentMillisecondsFollowsTheWallClock) {
    int64_t before = wallMs();
    int64_t now = KelmTime::getCurrentMilliseconds();
    EXPECT_GE(now, before);
    EXPECT_LE(now - before, 1000);
    // isDeadLine is true once the given span has passed since the start time, and false while a
    // minute is still to run.
    EXPECT_TRUE(KelmTime::isDeadLine(now, 0));
    EXPECT_TRUE(KelmTime::isDeadLine(now - 5000, 0));
    EXPECT_FALSE(KelmTime::isDeadLine(now, 60000));
    KelmTime::initCurrentTime();
    // initCurrentTime stores the current time in the shared m_iCurrentTime field.
    EXPECT_GE(KelmTime::m_iCurrentTime, now);
}

TEST(KelmTime, DayBounds) {
    for (const char* tz : {"UTC0", "CST-8", "EST5EDT,M3.2.0,M11.1.0", "<+0545>-5:45"}) {
        useZone(tz);
        int64_t first = KelmTime::getFirstMillisecondOfToday();
        // The day start has no milliseconds and formats as local midnight on today's date and
        // weekday.
        EXPECT_EQ(first % 1000, 0) << tz;
        EXPECT_EQ(KelmTime::formatTime(first).substr(11), "00:00:00") << tz;
        EXPECT_EQ(KelmTime::formatDate(first), KelmTime::formatDate(KelmTime::getCurrentMilliseconds())) << tz;
        EXPECT_EQ(KelmTime::getWeekDay(first), KelmTime::getWeekDay(KelmTime::getCurrentMilliseconds())) << tz;
        // 57599999 is 16 h less 1 ms, so the test expects 23:59:59.999 at UTC+8 in every zone
        // listed, not the local day end.
        EXPECT_EQ(KelmTime::getLastMillisecondOfToday() % 86400000, 57599999) << tz;
    }
}

TEST(KelmTime, TextConversions) {
    useZone("CST-8");
    // 2024-02-29 13:05:09 at UTC+8 is 05:05:09 UTC.
    const int64_t t = 1709183109000;
    // The 999 ms are dropped in the text, not rounded up.
    EXPECT_EQ(KelmTime::formatTime(t + 999), "2024-02-29 13:05:09");
    EXPECT_EQ(KelmTime::formatDate(t), "2024-02-29");
    EXPECT_EQ(KelmTime::formatTimeForFile(t), "20240229_130509");
    EXPECT_EQ(KelmTime::getWeekDay(t), 4);  // Thursday

    const std::pair<const char*, const char*> cases[] = {
        {"2024-02-29 13:05:09", "2024-02-29 13:05:09"},
        {"2024-02-29", "2024-02-29 00:00:00"},           // date only: local midnight
        {"2024-02-29 24:00:00", "2024-03-01 00:00:00"},  // normalised
        {"2024-2-3 4:5:6", "2024-02-03 04:05:06"},
        {"2024-02-29 13:05:09 trailing", "2024-02-29 13:05:09"},
    };
    for (const auto& [in, want] : cases)
        EXPECT_EQ(KelmTime::formatTime(KelmTime::getTimeFromFormat(in)), want) << in;
    EXPECT_EQ(KelmTime::getTimeFromFormat("2024-02-29 13:05:09"), t);

    // The time of day of the first argument, without its milliseconds, is kept on the new date.
    EXPECT_EQ(KelmTime::calculateMillisecond(t + 999, "2025-01-02"), KelmTime::getTimeFromFormat("2025-01-02 13:05:09"));
    EXPECT_EQ(KelmTime::formatTime(KelmTime::calculateFirstMillisecond("2025-01-02")), "2025-01-02 00:00:00");
    EXPECT_EQ(KelmTime::formatTime(KelmTime::calculateLastMillisecond("2025-01-02")), "2025-01-02 23:59:59");
    std::string today = KelmTime::formatDate(KelmTime::getCurrentMilliseconds());
    // A bare time is placed on today's local date.
    EXPECT_EQ(KelmTime::formatTime(KelmTime::calculateTimeFromToday("08:30:00")), today + " 08:30:00");
}

TEST(KelmTime, SummerTimeTextReadsBackAsTheSameInstant) {
    useZone("CET-1CEST,M3.5.0,M10.5.0/3");
    const int64_t summer = 1782900000000;  // 2026-07-01 10:00:00 UTC
    std::string text = KelmTime::formatTime(summer);
    EXPECT_EQ(text, "2026-07-01 12:00:00");
    // The text carries no offset, so parsing must apply summer time to come back to the same
    // instant rather than one an hour off.
    EXPECT_EQ(KelmTime::getTimeFromFormat(text), summer);
    const int64_t winter = 1767268800000;  // 2026-01-01 12:00:00 UTC
    EXPECT_EQ(KelmTime::getTimeFromFormat(KelmTime::formatTime(winter)), winter);
}

TEST(KelmTime, SleepReturnsAtOnceForZeroOrLess) {
    auto t0 = std::chrono::steady_clock::now();
    KelmTime::sleepMS(0);
    KelmTime::sleepMS(-1);
    // A wrapped negative would sleep for hours; a loaded machine may stall us
    // for a few milliseconds anyway.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(1));
}

}  // namespace
