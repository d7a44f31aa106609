/*
 * Builds each log line by appending to dest: a cached "[date time." prefix, six digits of
 * microseconds, "] ", the level name, a space, the payload and a newline. The prefix is rebuilt
 * with localtime only when the message's whole second differs from the one held in m_second, so
 * messages within one second reuse it. clone returns a new formatter with an empty cache, which
 * fills on its first call.
 */
#include "loglineformatter.h"

#include <chrono>
#include <ctime>

#include <spdlog/details/log_msg.h>
#include <spdlog/details/os.h>

void LogLineFormatter::format(const spdlog::details::log_msg& msg, spdlog::memory_buf_t& dest) {
    using namespace std::chrono;
    const auto sinceEpoch = msg.time.time_since_epoch();
    const long long second = duration_cast<seconds>(sinceEpoch).count();
    // m_second starts at -1, so the first message always builds the prefix.
    if (second != m_second) {
        const std::tm tm = spdlog::details::os::localtime(static_cast<std::time_t>(second));
        const auto end = fmt::format_to_n(m_date, sizeof m_date, "[{}-{:02}-{:02} {:02}:{:02}:{:02}.",
                                          tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                                          tm.tm_sec);
        // format_to_n reports the full length it would have written, even past the 32-byte buffer,
        // so the size is clamped to what was actually stored.
        m_dateSize = end.size < sizeof m_date ? end.size : sizeof m_date;
        m_second = second;
    }
    dest.append(m_date, m_date + m_dateSize);
    // This is the sub-second part in microseconds. An instant before the epoch can make it
    // negative, and it is then written as zeros.
    const long long micros = (duration_cast<microseconds>(sinceEpoch) - duration_cast<seconds>(sinceEpoch)).count();
    char digits[6];
    long long rest = micros < 0 ? 0 : micros;
    // Digits fill from the right with zero padding, so 42 microseconds become "000042".
    for (int i = 5; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    dest.append(digits, digits + 6);
    dest.push_back(']');
    dest.push_back(' ');
    const spdlog::string_view_t level = spdlog::level::to_string_view(msg.level);
    dest.append(level.data(), level.data() + level.size());
    dest.push_back(' ');
    dest.append(msg.payload.data(), msg.payload.data() + msg.payload.size());
    dest.push_back('\n');
}

std::unique_ptr<spdlog::formatter> LogLineFormatter::clone() const { return std::make_unique<LogLineFormatter>(); }
