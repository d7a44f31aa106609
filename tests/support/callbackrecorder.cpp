#include "callbackrecorder.h"

namespace dorvan::test {

std::function<void(uint16_t, const char*)> CallbackRecorder::callback() {
    return [this](uint16_t code, const char* text) { record(code, text); };
}

void CallbackRecorder::record(uint16_t code, const char* text) {
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        m_results.push_back(CallbackResult{code, text ? text : ""});
    }
    m_cv.notify_all();
}

std::vector<CallbackResult> CallbackRecorder::results() const {
    std::lock_guard<std::mutex> lk(m_mutex);
    return m_results;
}

size_t CallbackRecorder::count() const {
    std::lock_guard<std::mutex> lk(m_mutex);
    return m_results.size();
}

std::vector<uint16_t> CallbackRecorder::codes() const {
    std::lock_guard<std::mutex> lk(m_mutex);
    std::vector<uint16_t> out;
    for (auto& r : m_results) out.push_back(r.code);
    return out;
}

bool CallbackRecorder::contains(uint16_t code) const {
    std::lock_guard<std::mutex> lk(m_mutex);
    for (auto& r : m_results) {
        if (r.code == code) return true;
    }
    return false;
}

bool CallbackRecorder::waitFor(size_t n, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lk(m_mutex);
    return m_cv.wait_for(lk, timeout, [&] { return m_results.size() >= n; });
}

bool CallbackRecorder::waitForCode(uint16_t code, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lk(m_mutex);
    return m_cv.wait_for(lk, timeout, [&] {
        for (auto& r : m_results) {
            if (r.code == code) return true;
        }
        return false;
    });
}

void CallbackRecorder::clear() {
    std::lock_guard<std::mutex> lk(m_mutex);
    m_results.clear();
}

}  // namespace dorvan::test
