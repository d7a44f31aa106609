// Wall-clock milliseconds and local time texts "YYYY-MM-DD hh:mm:ss".
#pragma once

#include <cstdint>
#include <string>

class KelmTime {
public:
    // Milliseconds since the Unix epoch from the system (wall) clock.
    static int64_t getCurrentMilliseconds();
    // Local 00:00:00 of the current local day.
    static int64_t getFirstMillisecondOfToday();
    // Start of the current UTC day plus 15:59:59.999 (the day's end at UTC+8),
    // whatever the local zone.
    static int64_t getLastMillisecondOfToday();

    static std::string formatTime(int64_t ms);      // "YYYY-MM-DD hh:mm:ss", local
    static std::string getCurrentSystemTime();      // formatTime of now
    static std::string formatDate(int64_t ms);      // "YYYY-MM-DD", local
    static std::string formatTimeForFile(int64_t ms);  // "YYYYMMDD_hhmmss", local

    // Reads "%4d-%2d-%2d %2d:%2d:%2d" from the start of the text (fields not
    // read stay 0) as local time; mktime normalises out-of-range fields.
    static int64_t getTimeFromFormat(const std::string& text);
    static int getWeekDay(int64_t ms);  // 0 Sunday .. 6 Saturday, local

    // "hh:mm:ss" on the current local day.
    static int64_t calculateTimeFromToday(const std::string& timeOfDay);
    // The given date "YYYY-MM-DD" at the local time of day of ms (whole seconds).
    static int64_t calculateMillisecond(int64_t ms, const std::string& date);
    static int64_t calculateFirstMillisecond(const std::string& date);
    static int64_t calculateLastMillisecond(const std::string& date);

    static void initCurrentTime();
    // True when now >= start + span.
    static bool isDeadLine(int64_t start, int64_t span);
    // Same rule as the free sleepMS.
    static void sleepMS(int ms);

    static int64_t m_iCurrentTime;
};
