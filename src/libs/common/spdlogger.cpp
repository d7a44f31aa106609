#include "spdlogger.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <iostream>

std::shared_ptr<spdlog::logger> SpdLogger::spdlogger_;

bool SpdLogger::init(const std::string& file, int maxSizeMB, int maxFiles, LogLevel level,
                     std::function<void(const std::string&)>, bool console) {
    try {
        std::vector<spdlog::sink_ptr> sinks;
        if (console) sinks.push_back(std::make_shared<spdlog::sinks::stdout_sink_mt>());
        sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
            file, static_cast<size_t>(maxSizeMB) * 1048576u, static_cast<size_t>(maxFiles)));
        auto logger = std::make_shared<spdlog::logger>("spdlog", sinks.begin(), sinks.end());
        logger->set_pattern("[%Y-%m-%d %H:%M:%S.%f] %l %v", spdlog::pattern_time_type::local);
        logger->flush_on(spdlog::level::warn);
        spdlog::register_logger(logger);
        if (level <= 6) logger->set_level(static_cast<spdlog::level::level_enum>(level < 0 ? 0 : level));
        spdlogger_ = logger;
        return true;
    } catch (const std::exception& e) {
        std::cout << "Log initialization failed: " << e.what() << "\n";
        return false;
    }
}
