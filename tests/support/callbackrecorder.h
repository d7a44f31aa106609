// Collects (code, text) answers of CompletionCallback-shaped callbacks from
// any thread and lets a test wait for them.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace dorvan::test {

struct CallbackResult {
    uint16_t code = 0;
    std::string text;
};

class CallbackRecorder {
public:
    // A callback that records into this recorder; the recorder must outlive it.
    std::function<void(uint16_t, const char*)> callback();
    void record(uint16_t code, const char* text);

    std::vector<CallbackResult> results() const;
    size_t count() const;
    std::vector<uint16_t> codes() const;
    bool contains(uint16_t code) const;
    // Waits until at least n results are in.
    bool waitFor(size_t n, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    // Waits until a result with this code is in.
    bool waitForCode(uint16_t code, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    void clear();

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_cv;
    std::vector<CallbackResult> m_results;
};

}  // namespace dorvan::test
