/*
 * Counts two kinds of work under one mutex. m_threads counts held tokens, and each spawned thread
 * holds one. m_active counts run() calls in progress. stop() first waits, up to a limit, for the
 * tokens, then sets m_stopping so that hold(), spawn() and run() refuse new work. It then waits
 * without a limit for the run() calls already inside.
 */
#include "modulecommon/backgroundwork.h"

#include <system_error>
#include <thread>

std::shared_ptr<BackgroundWork> BackgroundWork::create() {
    // The constructor is private, so objects are made only here inside a shared_ptr, which
    // shared_from_this() in hold() needs.
    return std::shared_ptr<BackgroundWork>(new BackgroundWork());
}

std::shared_ptr<void> BackgroundWork::hold() {
    auto self = shared_from_this();
    {
        std::lock_guard<std::mutex> lk(m_mtx);
        if (m_stopping) return nullptr;
        ++m_threads;
    }
    // The deleter captures self, so the object lives until the last copy of the token is gone;
    // releasing it decrements m_threads and wakes stop().
    return std::shared_ptr<void>(self.get(), [self](void*) {
        std::lock_guard<std::mutex> lk(self->m_mtx);
        --self->m_threads;
        self->m_cv.notify_all();
    });
}

void BackgroundWork::spawn(std::function<void()> fn) {
    std::shared_ptr<void> token = hold();
    if (!token) return;
    try {
        // The thread owns a copy of the token, and anything fn throws is swallowed.
        std::thread([token, fn = std::move(fn)]() {
            try {
                fn();
            } catch (...) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the work is dropped like a failed request.
    }
}

bool BackgroundWork::run(const std::function<void()>& fn) {
    {
        std::lock_guard<std::mutex> lk(m_mtx);
        if (m_stopping) return false;
        ++m_active;
    }
    try {
        fn();
    } catch (...) {
    }
    std::lock_guard<std::mutex> lk(m_mtx);
    --m_active;
    m_cv.notify_all();
    return true;
}

void BackgroundWork::stop(std::chrono::milliseconds threadWait) {
    std::unique_lock<std::mutex> lk(m_mtx);
    // Token holders are waited for while new tokens can still be taken; after the timeout stop()
    // goes on even with threads left.
    m_cv.wait_for(lk, threadWait, [this] { return m_threads == 0; });
    m_stopping = true;
    m_cv.wait(lk, [this] { return m_active == 0; });
}

bool BackgroundWork::stopping() const {
    std::lock_guard<std::mutex> lk(m_mtx);
    return m_stopping;
}

int BackgroundWork::runningThreads() const {
    std::lock_guard<std::mutex> lk(m_mtx);
    return m_threads;
}
