// The progress watcher beside a transfer: it pauses between polls until the
// transfer ends, and the transfer's end waits until the watcher has left, so
// no report or poll follows the final answer.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

class ProgressWatch {
public:
    // Before the watcher thread starts; cancelStart() when it could not.
    void started();
    void cancelStart();
    // Runs the watcher on a module worker; false (and the start cancelled)
    // when no worker could start.
    bool run(std::function<void()> watcher);
    // The watcher's pause: false once the transfer has ended.
    bool pause(std::chrono::milliseconds limit);
    // The watcher leaves (called whichever way it leaves).
    void left();
    // The transfer ended: wakes the watcher and waits until it has left.
    void endAndWait();

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_ended = false;
    bool m_running = false;
};
