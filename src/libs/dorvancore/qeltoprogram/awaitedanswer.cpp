/*
 * Keeps one answer in shared state that the callback fills once under the mutex, then wakes the
 * waiter; wait reads the answer under the same mutex.
 */
#include "qeltoprogram/awaitedanswer.h"

#include <condition_variable>
#include <mutex>

struct AwaitedAnswer::State {
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    uint16_t code = 0;
    std::string text;
};

AwaitedAnswer::AwaitedAnswer() : m_state(std::make_shared<State>()) {}

CompletionCallback AwaitedAnswer::callback() const {
    // The lambda holds the state by shared_ptr value, so the state outlives the AwaitedAnswer that
    // made it.
    return [state = m_state](uint16_t code, const char* text) {
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            if (state->done) return;
            state->done = true;
            state->code = code;
            state->text = text ? text : "";
        }
        state->answered.notify_all();
    };
}

bool AwaitedAnswer::wait(std::chrono::milliseconds limit, uint16_t& code, std::string& text) const {
    std::unique_lock<std::mutex> lock(m_state->mutex);
    // The predicate catches an answer given before wait began; done is never cleared, so later
    // waits return the same answer at once.
    if (!m_state->answered.wait_for(lock, limit, [this] { return m_state->done; })) return false;
    code = m_state->code;
    text = m_state->text;
    return true;
}
