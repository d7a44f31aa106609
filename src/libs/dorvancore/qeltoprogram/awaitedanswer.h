// One answer awaited on the calling thread, given by a callback that may run
// before the call that takes it returns or later on another thread. The
// callback keeps the shared state alive, so an answer that comes after the
// waiter gave up writes into nothing the waiter freed.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "completioncallback.h"

class AwaitedAnswer {
public:
    AwaitedAnswer();
    // Takes the first answer; later ones are dropped.
    CompletionCallback callback() const;
    // True when the answer came within `limit`; code and text are then its.
    bool wait(std::chrono::milliseconds limit, uint16_t& code, std::string& text) const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};
