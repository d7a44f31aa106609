// One thread over epoll that serves every terminal link: socket readiness,
// timers and tasks posted from other threads all run on it, one at a time.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

class EventLoop {
public:
    using Task = std::function<void()>;
    using FdHandler = std::function<void(uint32_t events)>;
    using TimerId = uint64_t;

    // Starts the loop thread.
    EventLoop();
    // Stops the loop thread (joined, or left to end by itself when the last
    // reference goes on the loop thread). Queued tasks and timers are dropped.
    ~EventLoop();
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    // The process-wide loop shared by all links; it lives while someone holds it.
    static std::shared_ptr<EventLoop> shared();

    bool isInLoopThread() const;
    // Runs the task on the loop thread later. Thread-safe.
    void post(Task task);
    // Runs the task on the loop thread and waits for it (runs it at once when
    // called on the loop thread). Also a barrier: every task posted before has run.
    void runSync(const Task& task);
    // Runs the task on the loop thread after the delay. Thread-safe.
    TimerId runAfter(std::chrono::milliseconds delay, Task task);
    // A cancelled timer that has not started will not run. Thread-safe.
    void cancelTimer(TimerId id);

    // Loop thread only: readiness of a descriptor (EPOLLIN, EPOLLOUT, ...).
    void watch(int fd, uint32_t events, FdHandler handler);
    void modify(int fd, uint32_t events);
    void unwatch(int fd);

private:
    struct Core;
    std::shared_ptr<Core> m_core;
    std::thread m_thread;
};
