/*
 * Implements CloudGather: finish and locked run work under m_mutex, finish then lowers m_pending
 * and wakes wait, which sleeps until the count reaches zero or below.
 */
#include "cloudconfigurator/cloudgather.h"

#include "spdlogger.h"

void CloudGather::finish(const std::function<void()>& work) {
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        try {
            work();
        } catch (...) {
            DLOG_ERROR("gathered cloud reply failed");
        }
        --m_pending;
    }
    m_cv.notify_all();
}

void CloudGather::locked(const std::function<void()>& work) {
    std::lock_guard<std::mutex> lk(m_mutex);
    work();
}

void CloudGather::wait() {
    std::unique_lock<std::mutex> lk(m_mutex);
    m_cv.wait(lk, [this] { return m_pending <= 0; });
}
