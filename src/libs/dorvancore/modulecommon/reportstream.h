// The answers of one long operation: progress reports, then exactly one final
// answer. Reports from several threads reach the callback one at a time, and
// nothing reaches it after the final answer.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "completioncallback.h"

namespace modulecommon {

class ReportStream {
public:
    explicit ReportStream(CompletionCallback callback);

    static std::shared_ptr<ReportStream> make(CompletionCallback callback);

    // Delivered unless the final answer has gone; true when delivered.
    bool progress(uint16_t code, const std::string& text);
    // The final answer; true when this call delivered it (the first one).
    bool finish(uint16_t code, const std::string& text);
    // finish with the message text of code.
    bool finish(uint16_t code);
    // Never waits for a callback that is running: a stop may ask while a
    // report is being delivered.
    bool finished() const;

    // A callback whose every call is a final answer of stream.
    static CompletionCallback finalCallback(const std::shared_ptr<ReportStream>& stream);

private:
    mutable std::mutex m_mutex;
    CompletionCallback m_callback;
    std::atomic<bool> m_finished{false};  // written under m_mutex
};

// A text that several threads read and write: the local file of the
// transfer running now, which a stop names.
class GuardedText {
public:
    void set(const std::string& text);
    std::string get() const;

private:
    mutable std::mutex m_mutex;
    std::string m_text;
};

// {"m_curBytes","m_totalBytes","status"}: a transfer report with its stage.
std::string progressWithStatusText(int64_t current, int64_t total, int32_t status);

}  // namespace modulecommon
