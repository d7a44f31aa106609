// The process-wide logger and the macros every component logs through.
#pragma once

#include <functional>
#include <memory>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>

#include <spdlog/spdlog.h>

#include "logredact.h"

enum LogLevel : int { trace = 0, debug = 1, info = 2, warn = 3, err = 4, critical = 5, off = 6 };

class SpdLogger {
public:
    // Empty until init succeeds. Read it through logger() from other threads.
    static std::shared_ptr<spdlog::logger> spdlogger_;

    // Logger "spdlog": console (optional, first) and a rotating file of
    // maxSizeMB MiB keeping maxFiles rotated files. onRotate may be empty (see
    // RotatingFileSink). False, with "Log initialization failed: <reason>" on
    // standard output, when the file cannot be opened or a logger named
    // "spdlog" already exists; a failed call leaves the current logger alone.
    static bool init(const std::string& file, int maxSizeMB, int maxFiles, LogLevel level,
                     std::function<void(const std::string&)> onRotate, bool console);

    static std::shared_ptr<spdlog::logger> logger() { return std::atomic_load(&spdlogger_); }

    // Formats the message behind the "[file:function:line] " prefix and
    // writes it. Every text argument is shown as dorvan::LogText shows it
    // (secrets masked, long texts cut), once; the format text is the kit's own.
    // Never throws.
    template <typename... Args>
    static void write(spdlog::logger& l, spdlog::level::level_enum lvl, const char* file, const char* func,
                      int line, fmt::string_view fmtstr, Args&&... args) noexcept {
        try {
            // Prefix and message in one buffer, handed over as it is.
            fmt::memory_buffer buf;
            appendPrefix(buf, file, func, line);
            fmt::vformat_to(std::back_inserter(buf), fmtstr, fmt::make_format_args(logArg(args)...));
            l.log(lvl, spdlog::string_view_t(buf.data(), buf.size()));
        } catch (const std::exception& e) {
            const std::string text = std::string("log format error: ") + e.what();
            writeLine(l, lvl, file, func, line, fmt::string_view(text));
        }
    }

    template <typename T>
    static decltype(auto) logArg(const T& a) {
        if constexpr (std::is_pointer_v<T> && std::is_convertible_v<const T&, std::string_view>) {
            return dorvan::LogText(a ? std::string_view(a) : std::string_view());
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return dorvan::LogText(std::string_view(a));
        } else {
            return (a);
        }
    }

private:
    static void appendPrefix(fmt::memory_buffer& buf, const char* file, const char* func, int line);
    static void writeLine(spdlog::logger& l, spdlog::level::level_enum lvl, const char* file, const char* func,
                          int line, fmt::string_view text) noexcept;
};

// Every line starts "[file:function:line] "; its text arguments are masked
// (dorvan::LogText).
// Nothing is written before init.
#define DLOG_AT(lvl, fmtstr, ...)                                                                   \
    do {                                                                                            \
        if (auto dlog_l_ = SpdLogger::logger(); dlog_l_ && dlog_l_->should_log(lvl)) {              \
            SpdLogger::write(*dlog_l_, lvl, __FILE__, __func__, __LINE__, fmtstr, ##__VA_ARGS__);   \
        }                                                                                           \
    } while (0)

#define DLOG_TRACE(fmtstr, ...) DLOG_AT(spdlog::level::trace, fmtstr, ##__VA_ARGS__)
#define DLOG_DEBUG(fmtstr, ...) DLOG_AT(spdlog::level::debug, fmtstr, ##__VA_ARGS__)
#define DLOG_INFO(fmtstr, ...) DLOG_AT(spdlog::level::info, fmtstr, ##__VA_ARGS__)
#define DLOG_WARN(fmtstr, ...) DLOG_AT(spdlog::level::warn, fmtstr, ##__VA_ARGS__)
#define DLOG_ERROR(fmtstr, ...) DLOG_AT(spdlog::level::err, fmtstr, ##__VA_ARGS__)
#define DLOG_CRITICAL(fmtstr, ...) DLOG_AT(spdlog::level::critical, fmtstr, ##__VA_ARGS__)
