// A non-blocking TCP connect with a time-out, driven by an EventLoop.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "tcp/eventloop.h"

class AsyncConnector : public std::enable_shared_from_this<AsyncConnector> {
public:
    // Gets the connected socket (non-blocking, TCP_NODELAY) and owns it from then on.
    using ConnectedCallback = std::function<void(int fd)>;
    using FailedCallback = std::function<void(const std::string& reason)>;

    // Starts connecting to an IPv4 address; exactly one of the callbacks runs
    // later on the loop thread, unless the attempt is cancelled first.
    static std::shared_ptr<AsyncConnector> start(std::shared_ptr<EventLoop> loop, const std::string& ip, int port,
                                                 std::chrono::milliseconds timeout, ConnectedCallback onConnected,
                                                 FailedCallback onFailed);
    ~AsyncConnector();
    // Abandons the attempt without a report. Any thread.
    void cancel();

private:
    explicit AsyncConnector(std::shared_ptr<EventLoop> loop);
    void begin(const std::string& ip, int port, std::chrono::milliseconds timeout);
    void finish(bool ok, const std::string& reason);

    std::shared_ptr<EventLoop> m_loop;
    int m_fd = -1;  // loop thread
    bool m_done = false;
    EventLoop::TimerId m_timer = 0;
    ConnectedCallback m_onConnected;
    FailedCallback m_onFailed;
};
