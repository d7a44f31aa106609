// Detached start-up work (list downloads, region reply, usage report) may still
// run when the process exits. Every such thread or transfer holds a token
// that the exit path waits for, and reaches the core's objects only through
// run(), which the exit path closes.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class BackgroundWork : public std::enable_shared_from_this<BackgroundWork> {
public:
    static std::shared_ptr<BackgroundWork> create();

    // Starts fn on a detached thread that keeps this object alive.
    void spawn(std::function<void()> fn);
    // A token for work that ends on a thread this object did not start (an
    // HTTP transfer): stop() waits until every token is released. Empty once
    // stopping; keep it in the transfer's completion so that it is released
    // when the transfer is done with it.
    std::shared_ptr<void> hold();
    // Runs fn at once unless the process is exiting; false when skipped.
    bool run(const std::function<void()>& fn);
    // Exit path: later run() calls are skipped; waits for running ones, and up
    // to `threadWait` for spawned threads and held tokens to end.
    void stop(std::chrono::milliseconds threadWait);
    bool stopping() const;
    int runningThreads() const;

private:
    BackgroundWork() = default;
    mutable std::mutex m_mtx;
    std::condition_variable m_cv;
    int m_active = 0;
    int m_threads = 0;
    bool m_stopping = false;
};
