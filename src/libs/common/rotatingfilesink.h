// Size-rotating log file sink that can tell its owner about each rotation
// (the packaged logging library's own sink has no such hook).
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>

#include <spdlog/details/file_helper.h>
#include <spdlog/sinks/base_sink.h>

class RotatingFileSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    using RotateCallback = std::function<void(const std::string&)>;

    // Opens (creates) the live file for appending; throws spdlog::spdlog_ex
    // when it cannot. onRotate, when set, runs under the sink's lock with the
    // name of the file that has just become the oldest kept one (index
    // maxFiles): it must not log. With echo, each line goes to standard
    // output first, formatted once for both; a flush covers both.
    RotatingFileSink(std::string file, std::size_t maxSize, std::size_t maxFiles,
                     RotateCallback onRotate = {}, bool echo = false);

    // "dir/name.log" with index 3 -> "dir/name.3.log"; index 0 is the live file.
    static std::string fileName(const std::string& file, std::size_t index);

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override;
    void flush_() override;

private:
    void rotate();

    std::string m_file;
    std::size_t m_maxSize;
    std::size_t m_maxFiles;
    RotateCallback m_onRotate;
    bool m_echo;
    std::size_t m_currentSize = 0;
    spdlog::details::file_helper m_fileHelper;
};
