#include "spdlogger.h"

#include <spdlog/sinks/stdout_sinks.h>

#include <iostream>

#include "rotatingfilesink.h"

std::shared_ptr<spdlog::logger> SpdLogger::spdlogger_;

bool SpdLogger::init(const std::string& file, int maxSizeMB, int maxFiles, LogLevel level,
                     std::function<void(const std::string&)> onRotate, bool console) {
    try {
        if (maxSizeMB <= 0 || maxFiles < 0) spdlog::throw_spdlog_ex("invalid log size or file count");
        std::vector<spdlog::sink_ptr> sinks;
        if (console) sinks.push_back(std::make_shared<spdlog::sinks::stdout_sink_mt>());
        sinks.push_back(std::make_shared<RotatingFileSink>(file, static_cast<std::size_t>(maxSizeMB) * 1048576u,
                                                           static_cast<std::size_t>(maxFiles), std::move(onRotate)));
        auto logger = std::make_shared<spdlog::logger>("spdlog", sinks.begin(), sinks.end());
        logger->set_pattern("[%Y-%m-%d %H:%M:%S.%f] %l %v", spdlog::pattern_time_type::local);
        logger->flush_on(spdlog::level::warn);
        // Registered before it is published, so a refused second init keeps
        // the working logger in place.
        spdlog::register_logger(logger);
        if (level <= 6) logger->set_level(static_cast<spdlog::level::level_enum>(level < 0 ? 0 : level));
        std::atomic_store(&spdlogger_, logger);
        return true;
    } catch (const std::exception& e) {
        std::cout << "Log initialization failed: " << e.what() << "\n";
        return false;
    }
}

void SpdLogger::writeLine(spdlog::logger& l, spdlog::level::level_enum lvl, const char* file, const char* func,
                          int line, fmt::string_view text) noexcept {
    try {
        // The arguments were masked as they were formatted: once per line.
        l.log(lvl, "[{}:{}:{}] {}", file, func, line, text);
    } catch (...) {
        // A log line must never take its caller down.
    }
}
