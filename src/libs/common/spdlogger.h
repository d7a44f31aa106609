// The process-wide logger and the macros every component logs through.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <spdlog/spdlog.h>

#include "logredact.h"

enum LogLevel : int { trace = 0, debug = 1, info = 2, warn = 3, err = 4, critical = 5, off = 6 };

class SpdLogger {
public:
    static std::shared_ptr<spdlog::logger> spdlogger_;

    static bool init(const std::string& file, int maxSizeMB, int maxFiles, LogLevel level,
                     std::function<void(const std::string&)> onRotate, bool console);
};

// Every line starts "[file:function:line] ". Nothing is written before init.
#define DLOG_AT(lvl, fmtstr, ...)                                                         \
    do {                                                                                  \
        if (auto dlog_l_ = SpdLogger::spdlogger_) {                                       \
            dlog_l_->log(lvl, "[{}:{}:{}] " fmtstr, __FILE__, __func__, __LINE__, ##__VA_ARGS__); \
        }                                                                                 \
    } while (0)

#define DLOG_TRACE(fmtstr, ...) DLOG_AT(spdlog::level::trace, fmtstr, ##__VA_ARGS__)
#define DLOG_DEBUG(fmtstr, ...) DLOG_AT(spdlog::level::debug, fmtstr, ##__VA_ARGS__)
#define DLOG_INFO(fmtstr, ...) DLOG_AT(spdlog::level::info, fmtstr, ##__VA_ARGS__)
#define DLOG_WARN(fmtstr, ...) DLOG_AT(spdlog::level::warn, fmtstr, ##__VA_ARGS__)
#define DLOG_ERROR(fmtstr, ...) DLOG_AT(spdlog::level::err, fmtstr, ##__VA_ARGS__)
#define DLOG_CRITICAL(fmtstr, ...) DLOG_AT(spdlog::level::critical, fmtstr, ##__VA_ARGS__)
