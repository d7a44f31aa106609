/*
 * Coordinates a transfer with its watcher thread under one mutex and condition variable.
 * endAndWait sets the end flag and then blocks until left() clears the running flag that started()
 * set.
 */
#include "updatehelper/progresswatch.h"

#include "modulecommon/terminalrequest.h"

void ProgressWatch::started() {
    std::lock_guard<std::mutex> lk(m_mutex);
    m_running = true;
}

void ProgressWatch::cancelStart() { left(); }

bool ProgressWatch::pause(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lk(m_mutex);
    // wait_for returns the predicate's value, so true means the limit passed with no end and the
    // watcher should poll again.
    return !m_cv.wait_for(lk, limit, [this] { return m_ended; });
}

void ProgressWatch::left() {
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        m_running = false;
    }
    m_cv.notify_all();
}

void ProgressWatch::endAndWait() {
    std::unique_lock<std::mutex> lk(m_mutex);
    m_ended = true;
    m_cv.notify_all();
    m_cv.wait(lk, [this] { return !m_running; });
}

bool ProgressWatch::run(std::function<void()> watcher) {
    const bool running = modulecommon::startWorker([this, watcher = std::move(watcher)] {
        struct Leave {
            ProgressWatch& watch;
            ~Leave() { watch.left(); }
        } leave{*this};
        watcher();
    });
    if (!running) cancelStart();
    return running;
}
