// Collects the answers of asynchronous operations and lets a test wait for
// them.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "completioncallback.h"

namespace dorvan_test {

struct Answer {
    uint16_t code = 0;
    std::string text;
    bool operator==(const Answer& o) const { return code == o.code && text == o.text; }
};

class CallbackRecorder {
public:
    CallbackRecorder();
    // A callback that records into this recorder (safe to call after the
    // recorder is gone).
    CompletionCallback callback();
    // Waits until at least `count` answers arrived.
    bool waitFor(size_t count, std::chrono::milliseconds timeout = std::chrono::milliseconds(20000));
    std::vector<Answer> answers() const;
    Answer last() const;

private:
    struct Inner {
        std::mutex mtx;
        std::condition_variable cv;
        std::vector<Answer> answers;
    };
    std::shared_ptr<Inner> m_inner;
};

std::ostream& operator<<(std::ostream& os, const Answer& a);

}  // namespace dorvan_test
