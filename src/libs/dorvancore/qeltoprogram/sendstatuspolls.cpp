/*
 * Runs each poll on its own worker thread and keeps all shared state behind m_mutex. m_running
 * lists the live Poll records, each with its own stopped flag, and m_closing marks shutdown.
 * stopAll and shutdown set their flags and then wake every timed wait through m_cv, so a worker
 * notices a stop during its current wait rather than at the end of the period.
 */
#include "qeltoprogram/sendstatuspolls.h"

#include <algorithm>
#include <utility>

#include "modulecommon/terminalrequest.h"

struct SendStatusPolls::Poll {
    bool stopped = false;  // under m_mutex
};

bool SendStatusPolls::start(std::chrono::milliseconds period, std::function<void()> pass,
                            std::function<bool()> listening, std::function<void()> stopped) {
    auto poll = std::make_shared<Poll>();
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        if (m_closing) return false;
        // The poll is registered before its worker exists, so a stopAll issued in between still
        // reaches it.
        m_running.push_back(poll);
    }
    // self keeps this object alive while the worker runs; shared_from_this requires the object to
    // be owned by a shared_ptr.
    std::shared_ptr<SendStatusPolls> self = shared_from_this();
    const bool started = modulecommon::startWorker(
        [self, poll, period, pass = std::move(pass), listening = std::move(listening), stopped = std::move(stopped)] {
            self->run(poll, period, pass, listening, stopped);
        });
    if (!started) forget(poll);
    return started;
}

void SendStatusPolls::run(const std::shared_ptr<Poll>& poll, std::chrono::milliseconds period,
                          const std::function<void()>& pass, const std::function<bool()>& listening,
                          const std::function<void()>& stopped) {
    auto callerGone = [&] { return listening && !listening(); };
    for (;;) {
        {
            std::lock_guard<std::mutex> lk(m_mutex);
            if (poll->stopped || m_closing) break;
        }
        if (callerGone()) return forget(poll);
        pass();
        std::unique_lock<std::mutex> lk(m_mutex);
        m_cv.wait_for(lk, period, [&] { return poll->stopped || m_closing; });
    }
    bool closing = false;
    {
        std::unique_lock<std::mutex> lk(m_mutex);
        // The stopped flag is already set by this point, so only shutdown can cut this last wait
        // short.
        m_cv.wait_for(lk, period, [&] { return m_closing; });
        closing = m_closing;
    }
    forget(poll);
    if (!closing && !callerGone()) stopped();
}

void SendStatusPolls::forget(const std::shared_ptr<Poll>& poll) {
    std::lock_guard<std::mutex> lk(m_mutex);
    m_running.erase(std::remove(m_running.begin(), m_running.end(), poll), m_running.end());
}

void SendStatusPolls::stopAll() {
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        for (const auto& poll : m_running) poll->stopped = true;
    }
    m_cv.notify_all();
}

void SendStatusPolls::shutdown() {
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        m_closing = true;
    }
    m_cv.notify_all();
}

size_t SendStatusPolls::running() const {
    std::lock_guard<std::mutex> lk(m_mutex);
    return m_running.size();
}
