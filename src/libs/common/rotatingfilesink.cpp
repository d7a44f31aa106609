#include "rotatingfilesink.h"

#include <cstdio>
#include <thread>

#include <spdlog/details/os.h>

#include "dorvansettings.h"

namespace {

bool replaceFile(const std::string& from, const std::string& to) {
    std::remove(to.c_str());
    return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

RotatingFileSink::RotatingFileSink(std::string file, std::size_t maxSize, std::size_t maxFiles,
                                   RotateCallback onRotate, bool echo)
    : m_file(std::move(file)),
      m_maxSize(maxSize),
      m_maxFiles(maxFiles),
      m_onRotate(std::move(onRotate)),
      m_echo(echo) {
    if (m_maxSize == 0) spdlog::throw_spdlog_ex("rotating_file_sink: max size must be above zero");
    if (m_maxFiles > 200000) spdlog::throw_spdlog_ex("rotating_file_sink: max files exceeds 200000");
    m_fileHelper.open(m_file);
    m_currentSize = m_fileHelper.size();
}

std::string RotatingFileSink::fileName(const std::string& file, std::size_t index) {
    if (index == 0) return file;
    auto [base, ext] = spdlog::details::file_helper::split_by_extension(file);
    return base + "." + std::to_string(index) + ext;
}

void RotatingFileSink::sink_it_(const spdlog::details::log_msg& msg) {
    spdlog::memory_buf_t formatted;
    formatter_->format(msg, formatted);
    // No flush per line: the logger flushes at warn and on a timer, and the C
    // library empties standard output at exit.
    if (m_echo) std::fwrite(formatted.data(), 1, formatted.size(), stdout);
    std::size_t newSize = m_currentSize + formatted.size();
    if (newSize > m_maxSize) {
        m_fileHelper.flush();
        // A single line larger than the limit goes into a fresh file, never
        // an endless chain of empty ones.
        if (m_fileHelper.size() > 0) {
            rotate();
            newSize = formatted.size();
        }
    }
    m_fileHelper.write(formatted);
    m_currentSize = newSize;
}

void RotatingFileSink::flush_() {
    if (m_echo) std::fflush(stdout);
    m_fileHelper.flush();
}

// live -> .1 -> .2 ... -> .maxFiles; the old .maxFiles is dropped.
void RotatingFileSink::rotate() {
    m_fileHelper.close();
    for (std::size_t i = m_maxFiles; i > 0; --i) {
        std::string src = fileName(m_file, i - 1);
        if (!spdlog::details::os::path_exists(src)) continue;
        std::string target = fileName(m_file, i);
        if (!replaceFile(src, target)) {
            // A reader (virus scanner, log viewer) may hold the file briefly.
            std::this_thread::sleep_for(dorvan::scaledMs(100));
            if (!replaceFile(src, target)) {
                // Start the live file afresh anyway so it cannot grow without bound.
                m_fileHelper.reopen(true);
                m_currentSize = 0;
                spdlog::throw_spdlog_ex("rotating_file_sink: failed renaming " + src + " to " + target, errno);
            }
        }
        if (i == m_maxFiles && m_onRotate) m_onRotate(target);
    }
    m_fileHelper.reopen(true);
    m_currentSize = 0;
}
