// Collects what a CompletionCallback receives, from any thread, and lets a
// test wait for it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "completioncallback.h"

class CallbackProbe {
public:
    struct Result {
        uint16_t code = 0;
        std::string text;
    };

    CallbackProbe();

    // A callback that records into this probe; it stays safe to call after
    // the probe is gone.
    CompletionCallback callback();

    // Blocks until n answers came or the timeout passed; true when they came.
    bool waitFor(size_t n = 1, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    std::vector<Result> results() const;
    size_t count() const;
    Result first() const;  // a default result when none came
    std::vector<uint16_t> codes() const;
    bool contains(uint16_t code) const;
    // Blocks until an answer with this code came or the timeout passed.
    bool waitForCode(uint16_t code, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable cv;
        std::vector<Result> results;
    };
    std::shared_ptr<Shared> m_shared;
};
