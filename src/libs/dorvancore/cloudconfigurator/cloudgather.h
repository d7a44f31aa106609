// Gathering several cloud replies into one answer: every reply handler runs
// its part under one lock (so appends and early reports never interleave)
// and marks it done; the calling thread sleeps until every part is done.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

class CloudGather {
public:
    explicit CloudGather(int parts) : m_pending(parts) {}
    CloudGather(const CloudGather&) = delete;
    CloudGather& operator=(const CloudGather&) = delete;

    // Runs one part's work under the lock, then marks it done, whatever the
    // work did (a part that throws still counts).
    void finish(const std::function<void()>& work);
    // Runs work under the lock without finishing a part.
    void locked(const std::function<void()>& work);
    // Blocks until every part is done.
    void wait();

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    int m_pending;
};
