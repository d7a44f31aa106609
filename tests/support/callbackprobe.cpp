/*
 * Records each (code, text) that a handed-out callback receives into a mutex-guarded list and
 * wakes waiters on a condition variable. The query methods lock the same mutex and copy or scan
 * the list. All of this state lives in one shared block held by both the probe and its callbacks.
 */
#include "callbackprobe.h"

CallbackProbe::CallbackProbe() : m_shared(std::make_shared<Shared>()) {}

CompletionCallback CallbackProbe::callback() {
    std::shared_ptr<Shared> shared = m_shared;
    // The lambda holds its own shared pointer to the state, so it keeps working after the probe is
    // destroyed.
    return [shared](uint16_t code, const char* text) {
        {
            std::lock_guard<std::mutex> lock(shared->mutex);
            // A null text is stored as an empty string.
            shared->results.push_back({code, text ? text : ""});
        }
        // The notify comes after the lock is released, so woken waiters can take the mutex at
        // once.
        shared->cv.notify_all();
    };
}

bool CallbackProbe::waitFor(size_t n, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(m_shared->mutex);
    // The predicate is checked before waiting, so answers that arrived earlier count, and n = 0
    // returns true at once.
    return m_shared->cv.wait_for(lock, timeout, [&] { return m_shared->results.size() >= n; });
}

std::vector<CallbackProbe::Result> CallbackProbe::results() const {
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    return m_shared->results;
}

size_t CallbackProbe::count() const {
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    return m_shared->results.size();
}

CallbackProbe::Result CallbackProbe::first() const {
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    return m_shared->results.empty() ? Result() : m_shared->results.front();
}

std::vector<uint16_t> CallbackProbe::codes() const {
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    std::vector<uint16_t> out;
    for (const Result& r : m_shared->results) out.push_back(r.code);
    return out;
}

bool CallbackProbe::contains(uint16_t code) const {
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    for (const Result& r : m_shared->results) {
        if (r.code == code) return true;
    }
    return false;
}

bool CallbackProbe::waitForCode(uint16_t code, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(m_shared->mutex);
    return m_shared->cv.wait_for(lock, timeout, [&] {
        for (const Result& r : m_shared->results) {
            if (r.code == code) return true;
        }
        return false;
    });
}
