/*
 * Serializes the progress reports and the one final answer of an operation through a single
 * mutex-guarded callback, and adds a mutex-guarded text and a transfer-progress JSON builder.
 * progress and finish both call m_callback while holding m_mutex, so reports never overlap. Once
 * finish has set m_finished, later progress and finish calls return false and call nothing.
 */
#include "modulecommon/reportstream.h"

#include <utility>

#include "dorvanerror.h"
#include "jsonserializer/cloudprograms.h"
#include "jsonserializer/jsonmodel.h"
#include "spdlogger.h"

namespace modulecommon {

ReportStream::ReportStream(CompletionCallback callback) : m_callback(std::move(callback)) {}

std::shared_ptr<ReportStream> ReportStream::make(CompletionCallback callback) {
    return std::make_shared<ReportStream>(std::move(callback));
}

// The callback's exceptions are logged and swallowed, so the report still counts as delivered and
// true is returned.
bool ReportStream::progress(uint16_t code, const std::string& text) {
    std::lock_guard<std::mutex> lk(m_mutex);
    if (m_finished) return false;
    try {
        if (m_callback) m_callback(code, text.c_str());
    } catch (...) {
        DLOG_ERROR("progress callback failed");
    }
    return true;
}

bool ReportStream::finish(uint16_t code, const std::string& text) {
    CompletionCallback callback;
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        if (m_finished) return false;
        m_finished = true;
        try {
            if (m_callback) m_callback(code, text.c_str());
        } catch (...) {
            DLOG_ERROR("final callback failed");
        }
        // What the callback holds goes with the stream's end, not with the
        // last worker that still refers to the stream.
        callback = std::move(m_callback);
        // A moved-from std::function is left in an unspecified state, so it is cleared to leave
        // the stream holding nothing of it.
        m_callback = nullptr;
    }
    return true;
}

bool ReportStream::finish(uint16_t code) { return finish(code, descriptionWithError(code)); }

bool ReportStream::finished() const { return m_finished; }

CompletionCallback ReportStream::finalCallback(const std::shared_ptr<ReportStream>& stream) {
    // The lambda holds its own copy of stream, keeping the stream alive as long as the callback
    // exists; a null text is passed on as an empty string.
    return [stream](uint16_t code, const char* text) { stream->finish(code, text ? text : ""); };
}

void GuardedText::set(const std::string& text) {
    std::lock_guard<std::mutex> lk(m_mutex);
    m_text = text;
}

std::string GuardedText::get() const {
    std::lock_guard<std::mutex> lk(m_mutex);
    return m_text;
}

std::string progressWithStatusText(int64_t current, int64_t total, int32_t status) {
    ns::ProgressWithStatus p;
    p.m_curBytes = current;
    p.m_totalBytes = total;
    p.status = status;
    std::string text;
    ns::to_string(p, text);
    return text;
}

}  // namespace modulecommon
