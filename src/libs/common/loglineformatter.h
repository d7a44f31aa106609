// The kit's log line, "[%Y-%m-%d %H:%M:%S.%f] %l %v" in local time, built
// without the general pattern machinery: the date part is formatted once per
// second and reused.
#pragma once

#include <memory>

#include <spdlog/formatter.h>

class LogLineFormatter final : public spdlog::formatter {
public:
    void format(const spdlog::details::log_msg& msg, spdlog::memory_buf_t& dest) override;
    std::unique_ptr<spdlog::formatter> clone() const override;

private:
    // A sink calls its formatter under its own lock.
    long long m_second = -1;
    char m_date[32] = {};
    size_t m_dateSize = 0;
};
