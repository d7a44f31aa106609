// The running send-status polls of one module. Each poll has its own stop, so
// a stop ends exactly the polls running at that moment and a later start
// revives none of them.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class SendStatusPolls : public std::enable_shared_from_this<SendStatusPolls> {
public:
    struct Poll;

    // Starts a worker that runs pass() at once and then once a period until
    // the poll is stopped, its caller no longer listens (listening may be
    // empty: always) or the module closes. A stopped poll waits one more
    // period and then calls stopped(), unless the module closes or the caller
    // stopped listening meanwhile. false when no worker could be had.
    bool start(std::chrono::milliseconds period, std::function<void()> pass, std::function<bool()> listening,
               std::function<void()> stopped);
    // Stops every running poll.
    void stopAll();
    // Core exit: every poll ends now, silent; later starts fail.
    void shutdown();
    // Polls not yet ended.
    size_t running() const;

private:
    void run(const std::shared_ptr<Poll>& poll, std::chrono::milliseconds period, const std::function<void()>& pass,
             const std::function<bool()>& listening, const std::function<void()>& stopped);
    void forget(const std::shared_ptr<Poll>& poll);

    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_closing = false;
    std::vector<std::shared_ptr<Poll>> m_running;
};
