// The module's local time-text reader, under fixed zones so that the result
// does not depend on the machine.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "scopedzone.h"
#include "screenmanager/screenmanager.h"

namespace screenmanager_test {

TEST(ScreenManagerTime, DataToTimeStampReadsLocalTimeText) {
    const struct {
        const char* tz;
        std::string text;
        int64_t seconds;
    } cases[] = {
        {"UTC0", "1970-01-02 00:00:00", 86400},
        {"UTC0", "2024-02-29 13:05:09", 1709211909},
        {"UTC0", "2024-02-29 13:05:09.250 and more", 1709211909},  // only the fixed fields count
        {"UTC0", "2024-02-30 00:00:00", 1709251200},                // normalised to 1 March
        {"UTC0", "2024-02-29", -1},                                 // too short for the form
        {"UTC0", "", -1},
        {"CST-8", "2024-02-29 13:05:09", 1709183109},
        {"<+0545>-5:45", "2024-02-29 13:05:09", 1709191209},
        // Summer and winter time of one zone: each text is the instant it names.
        {"CET-1CEST,M3.5.0,M10.5.0/3", "2026-07-01 12:00:00", 1782900000},
        {"CET-1CEST,M3.5.0,M10.5.0/3", "2026-01-01 12:00:00", 1767265200},
    };
    for (const auto& c : cases) {
        dorvan_test::ScopedZone zone(c.tz);
        EXPECT_EQ(ScreenManager::dataToTimeStamp(c.text), c.seconds) << c.tz << " \"" << c.text << "\"";
    }
}

}  // namespace screenmanager_test
