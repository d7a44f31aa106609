/*
 * Works like a probe: each callback appends an Answer to a shared, mutex-guarded list and notifies
 * a condition variable, and waitFor, answers and last read that list under the mutex.
 */
#include "callbackrecorder.h"

#include <ostream>

namespace dorvan_test {

CallbackRecorder::CallbackRecorder() : m_inner(std::make_shared<Inner>()) {}

CompletionCallback CallbackRecorder::callback() {
    std::shared_ptr<Inner> inner = m_inner;
    // Capturing the shared pointer by value keeps the list alive for callbacks that fire after the
    // recorder is gone.
    return [inner](uint16_t code, const char* text) {
        {
            std::lock_guard<std::mutex> lk(inner->mtx);
            inner->answers.push_back({code, text ? text : ""});
        }
        inner->cv.notify_all();
    };
}

bool CallbackRecorder::waitFor(size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lk(m_inner->mtx);
    return m_inner->cv.wait_for(lk, timeout, [&] { return m_inner->answers.size() >= count; });
}

std::vector<Answer> CallbackRecorder::answers() const {
    std::lock_guard<std::mutex> lk(m_inner->mtx);
    return m_inner->answers;
}

Answer CallbackRecorder::last() const {
    std::lock_guard<std::mutex> lk(m_inner->mtx);
    // With no answers, a default Answer (code 0, empty text) comes back.
    return m_inner->answers.empty() ? Answer{} : m_inner->answers.back();
}

std::ostream& operator<<(std::ostream& os, const Answer& a) { return os << "(" << a.code << ", \"" << a.text << "\")"; }

}  // namespace dorvan_test
