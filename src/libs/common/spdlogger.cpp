#include "spdlogger.h"

#include <chrono>
#include <iostream>

#include "loglineformatter.h"
#include "rotatingfilesink.h"

std::shared_ptr<spdlog::logger> SpdLogger::spdlogger_;

namespace {

// Lines below warn reach the file and standard output within this time.
constexpr std::chrono::seconds kFlushEvery{1};

}  // namespace

bool SpdLogger::init(const std::string& file, int maxSizeMB, int maxFiles, LogLevel level,
                     std::function<void(const std::string&)> onRotate, bool console) {
    try {
        if (maxSizeMB <= 0 || maxFiles < 0) spdlog::throw_spdlog_ex("invalid log size or file count");
        // One sink writes the console and the file, so each line is
        // formatted once.
        auto sink = std::make_shared<RotatingFileSink>(file, static_cast<std::size_t>(maxSizeMB) * 1048576u,
                                                       static_cast<std::size_t>(maxFiles), std::move(onRotate), console);
        auto logger = std::make_shared<spdlog::logger>("spdlog", std::move(sink));
        logger->set_formatter(std::make_unique<LogLineFormatter>());
        logger->flush_on(spdlog::level::warn);
        // Registered before it is published, so a refused second init keeps
        // the working logger in place.
        spdlog::register_logger(logger);
        if (level <= 6) logger->set_level(static_cast<spdlog::level::level_enum>(level < 0 ? 0 : level));
        std::atomic_store(&spdlogger_, logger);
        spdlog::flush_every(kFlushEvery);
        return true;
    } catch (const std::exception& e) {
        std::cout << "Log initialization failed: " << e.what() << "\n";
        return false;
    }
}

void SpdLogger::appendPrefix(fmt::memory_buffer& buf, const char* file, const char* func, int line) {
    // "[file:func:line] " put together by hand: every line pays for it.
    const auto put = [&buf](std::string_view text) { buf.append(text.data(), text.data() + text.size()); };
    buf.push_back('[');
    put(file ? file : "");
    buf.push_back(':');
    put(func ? func : "");
    buf.push_back(':');
    const fmt::format_int number(line);
    put(std::string_view(number.data(), number.size()));
    put("] ");
}

void SpdLogger::writeLine(spdlog::logger& l, spdlog::level::level_enum lvl, const char* file, const char* func,
                          int line, fmt::string_view text) noexcept {
    try {
        // The arguments were masked as they were formatted: once per line.
        fmt::memory_buffer buf;
        appendPrefix(buf, file, func, line);
        buf.append(text.data(), text.data() + text.size());
        l.log(lvl, spdlog::string_view_t(buf.data(), buf.size()));
    } catch (...) {
        // A log line must never take its caller down.
    }
}
