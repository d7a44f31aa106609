/*
 * Converts between epoch milliseconds from the system clock and local calendar texts, using
 * localtime_r to split an instant and mktime to rebuild one. The calculate functions work by round
 * trip: they format an instant, splice a date or time-of-day text into it, and parse the joined
 * text back. They therefore depend on formatTime and getTimeFromFormat sharing the "YYYY-MM-DD
 * hh:mm:ss" layout. m_iCurrentTime is static shared state that only initCurrentTime writes here.
 */
#include "kelmtime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "kelmfunc.h"

int64_t KelmTime::m_iCurrentTime = 0;

namespace {

constexpr int64_t kDayMs = 86400000;

std::tm localOf(int64_t ms) {
    // Division truncates, so the fraction of a second is dropped before conversion.
    std::time_t secs = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    localtime_r(&secs, &tm);
    return tm;
}

std::string format(int64_t ms, const char* pattern) {
    std::tm tm = localOf(ms);
    char buf[64];
    // Every pattern receives all six fields. formatDate's pattern reads only the first three, and
    // printf-style calls allow the extra arguments. The longest result, 19 characters, fits the
    // buffer.
    std::snprintf(buf, sizeof buf, pattern, tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                  tm.tm_sec);
    return buf;
}

}  // namespace

int64_t KelmTime::getCurrentMilliseconds() {
    using namespace std::chrono;
    auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return static_cast<int64_t>(us / 1000);
}

int64_t KelmTime::getFirstMillisecondOfToday() {
    std::tm tm = localOf(getCurrentMilliseconds());
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    // A value of -1 lets mktime work out whether daylight saving applies at local midnight.
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm)) * 1000;
}

int64_t KelmTime::getLastMillisecondOfToday() {
    // For example, at 10:00 UTC on the second day of the epoch, now is 122400000. Rounding down to
    // whole days gives 86400000, and adding 57599999 gives 143999999, which is that day's
    // 15:59:59.999 UTC.
    return getCurrentMilliseconds() / kDayMs * kDayMs + 57599999;
}

std::string KelmTime::formatTime(int64_t ms) { return format(ms, "%04d-%02d-%02d %02d:%02d:%02d"); }

std::string KelmTime::getCurrentSystemTime() { return formatTime(getCurrentMilliseconds()); }

std::string KelmTime::formatDate(int64_t ms) { return format(ms, "%04d-%02d-%02d"); }

std::string KelmTime::formatTimeForFile(int64_t ms) { return format(ms, "%04d%02d%02d_%02d%02d%02d"); }

int64_t KelmTime::getTimeFromFormat(const std::string& text) {
    std::tm tm{};
    std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                &tm.tm_min, &tm.tm_sec);
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    // Let the zone rules decide on daylight saving, so a text written by
    // formatTime reads back as the same instant in summer too.
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm)) * 1000;
}

int KelmTime::getWeekDay(int64_t ms) { return localOf(ms).tm_wday; }

int64_t KelmTime::calculateTimeFromToday(const std::string& timeOfDay) {
    std::string now = getCurrentSystemTime();
    // find(' ') + 1 keeps the date and its space, so "YYYY-MM-DD " joined with "08:30:00" parses
    // as 08:30:00 today.
    return getTimeFromFormat(now.substr(0, now.find(' ') + 1) + timeOfDay);
}

int64_t KelmTime::calculateMillisecond(int64_t ms, const std::string& date) {
    std::string t = formatTime(ms);
    // substr from the space keeps " hh:mm:ss" with its leading space, so date plus this forms a
    // full text for getTimeFromFormat.
    return getTimeFromFormat(date + t.substr(t.find(' ')));
}

int64_t KelmTime::calculateFirstMillisecond(const std::string& date) {
    // Local midnight of today gives the time of day 00:00:00, so the result is the local start of
    // date.
    return calculateMillisecond(getFirstMillisecondOfToday(), date);
}

int64_t KelmTime::calculateLastMillisecond(const std::string& date) {
    // formatTime drops the milliseconds, so the result lands on the whole second of the day's last
    // instant as it reads in local time.
    return calculateMillisecond(getLastMillisecondOfToday(), date);
}

void KelmTime::initCurrentTime() { m_iCurrentTime = getCurrentMilliseconds(); }

bool KelmTime::isDeadLine(int64_t start, int64_t span) { return getCurrentMilliseconds() >= start + span; }

void KelmTime::sleepMS(int ms) { ::sleepMS(ms); }
