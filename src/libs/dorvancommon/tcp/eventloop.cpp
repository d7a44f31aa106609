/*
 * Runs one epoll thread that hands descriptor readiness to registered handlers, then runs due
 * timers and posted tasks between waits. Other threads pass work in through post, runSync and
 * runAfter. These queue it under the core's mutex and write the eventfd so that a blocked
 * epoll_wait returns. Each watch's epoll token packs a generation number with the descriptor, so
 * events fetched for an fd that was since unwatched or re-watched are skipped. The loop thread
 * keeps its own reference to Core, so the destructor can run inside a handler and detach the
 * thread, which ends once run returns.
 */
#include "tcp/eventloop.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "spdlogger.h"

namespace {
using Clock = std::chrono::steady_clock;
// Marks the wake eventfd in epoll data; watch tokens carry the descriptor in the low 32 bits, and
// a valid descriptor never has them all set.
constexpr uint64_t kWakeToken = ~uint64_t(0);
}  // namespace

// Everything the loop thread touches. The thread holds its own reference, so
// the loop may be released from inside one of its own handlers.
struct EventLoop::Core {
    int epfd = -1;
    int wakefd = -1;
    // Set by the destructor on any thread and read by the loop between handlers; once true, no
    // further queued work starts.
    std::atomic<bool> stop{false};
    // Written by the loop thread before the EventLoop constructor returns, so isInLoopThread never
    // reads it unset.
    std::thread::id loopThread;

    std::mutex mtx;  // tasks and timers
    std::vector<Task> tasks;
    // Keyed by (due time, id): begin() is the earliest timer, and timers with equal due times run
    // in the order they were created.
    std::map<std::pair<Clock::time_point, TimerId>, Task> timers;
    // Lets cancelTimer rebuild the timers key from an id without scanning.
    std::unordered_map<TimerId, Clock::time_point> timerIndex;
    // Ids start at 1, so TcpClient can use 0 for "no timer".
    TimerId nextTimer = 1;

    struct Watch {
        uint32_t gen = 0;
        // Shared so run can hold a copy while the handler executes, even if the handler unwatches
        // its own fd.
        std::shared_ptr<FdHandler> handler;
    };
    std::unordered_map<int, Watch> watches;  // loop thread only
    // Kept non-zero; watch wraps it from 0 back to 1.
    uint32_t nextGen = 1;

    Core() {
        epfd = ::epoll_create1(EPOLL_CLOEXEC);
        wakefd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        epoll_event ev{};
        ev.events = EPOLLIN;
        // Level-triggered EPOLLIN: while the counter is non-zero, every wait returns until run
        // drains it.
        ev.data.u64 = kWakeToken;
        ::epoll_ctl(epfd, EPOLL_CTL_ADD, wakefd, &ev);
    }
    ~Core() {
        if (wakefd >= 0) ::close(wakefd);
        if (epfd >= 0) ::close(epfd);
    }

    void wake() {
        uint64_t one = 1;
        // A failed write is ignored: it can only fail here when the counter is already large, and
        // a non-zero counter already wakes the loop.
        ssize_t r = ::write(wakefd, &one, sizeof one);
        (void)r;
    }

    static void guarded(const Task& t) {
        try {
            // Exceptions are logged, not propagated, because one escaping the thread function
            // would call std::terminate.
            t();
        } catch (const std::exception& e) {
            DLOG_ERROR("event loop handler failed: {}", e.what());
        } catch (...) {
            DLOG_ERROR("event loop handler failed");
        }
    }

    // Under mtx: the wait before the next due timer or task, seen at now.
    int timeoutLocked(Clock::time_point now) const {
        if (!tasks.empty()) return 0;
        if (timers.empty()) return -1;
        auto left = timers.begin()->first.first - now;
        if (left <= Clock::duration::zero()) return 0;
        // Rounded up so the loop does not wake just before a timer is due and spin; for example,
        // 1.2 ms left waits 2 ms.
        auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
        return ms > 60000 ? 60000 : static_cast<int>(ms);
    }

    int nextTimeoutMs() {
        std::lock_guard<std::mutex> lk(mtx);
        // The clock is read only if a timer exists; otherwise timeoutLocked returns 0 or -1
        // without using the time.
        return timeoutLocked(timers.empty() ? Clock::time_point() : Clock::now());
    }

    // Runs the due timers, then the posted tasks, and returns the next wait.
    // When neither is there, as after most events, that takes one lock and
    // at most one clock reading.
    int runPending() {
        std::vector<Task> due;
        {
            std::lock_guard<std::mutex> lk(mtx);
            if (timers.empty() && tasks.empty()) return -1;
            const auto now = timers.empty() ? Clock::time_point() : Clock::now();
            // Due timers are moved out under the lock and run after it is released, so a timer
            // task may post, add or cancel timers without deadlocking on mtx.
            while (!timers.empty() && timers.begin()->first.first <= now) {
                auto it = timers.begin();
                // Once taken here, a timer's id is gone, so a cancelTimer that arrives now no
                // longer stops it.
                timerIndex.erase(it->first.second);
                due.push_back(std::move(it->second));
                timers.erase(it);
            }
            if (due.empty() && tasks.empty()) return timeoutLocked(now);
        }
        for (auto& t : due) {
            // Checked before each task, so a handler that destroys the loop stops the rest of the
            // batch.
            if (stop) return 0;
            guarded(t);
        }
        if (stop) return 0;
        runTasks();
        // Recomputed because the tasks just run may have added timers or tasks.
        return nextTimeoutMs();
    }

    void runTasks() {
        std::vector<Task> batch;
        {
            std::lock_guard<std::mutex> lk(mtx);
            // Swapping takes only the current batch; tasks posted while it runs go to the emptied
            // vector and make the next wait 0, so a task that reposts itself cannot hold the
            // thread.
            batch.swap(tasks);
        }
        for (auto& t : batch) {
            if (stop) return;
            guarded(t);
        }
    }

    void run() {
        epoll_event evs[64];
        int timeout = nextTimeoutMs();
        while (!stop) {
            // On EINTR, n is -1, the event loop body is skipped and pending work still runs below.
            int n = ::epoll_wait(epfd, evs, 64, timeout);
            for (int i = 0; i < n && !stop; ++i) {
                uint64_t token = evs[i].data.u64;
                if (token == kWakeToken) {
                    uint64_t v;
                    while (::read(wakefd, &v, sizeof v) > 0) {
                    }
                    continue;
                }
                int fd = static_cast<int>(token & 0xffffffffu);
                uint32_t gen = static_cast<uint32_t>(token >> 32);
                auto it = watches.find(fd);
                // An earlier handler in this batch unwatched or re-watched this fd.
                if (it == watches.end() || it->second.gen != gen) continue;  // stale event
                std::shared_ptr<FdHandler> h = it->second.handler;
                uint32_t events = evs[i].events;
                guarded([&] { (*h)(events); });
            }
            if (stop) break;
            // Runs after every wakeup, including a plain timeout with n == 0.
            timeout = runPending();
        }
        // Release what handlers captured on this thread, before the core goes.
        std::vector<Task> tasksLeft;
        // These locals are destroyed at the end of run, on this thread and after mtx is released,
        // so captured objects are freed where their handlers ran.
        std::map<std::pair<Clock::time_point, TimerId>, Task> timersLeft;
        {
            std::lock_guard<std::mutex> lk(mtx);
            tasksLeft.swap(tasks);
            timersLeft.swap(timers);
            timerIndex.clear();
        }
        for (auto& w : watches) ::epoll_ctl(epfd, EPOLL_CTL_DEL, w.first, nullptr);
        watches.clear();
    }
};

EventLoop::EventLoop() : m_core(std::make_shared<Core>()) {
    // The thread's own copy keeps epfd and wakefd open until run returns, even after a detach.
    std::shared_ptr<Core> core = m_core;
    std::mutex started;
    std::condition_variable cv;
    bool ready = false;
    // The locals captured by reference are valid only until the constructor sees ready.
    m_thread = std::thread([core, &started, &cv, &ready] {
        {
            // Notify under the lock: once the constructor sees ready it
            // returns and these locals are gone.
            std::lock_guard<std::mutex> lk(started);
            core->loopThread = std::this_thread::get_id();
            ready = true;
            cv.notify_one();
        }
        core->run();
    });
    std::unique_lock<std::mutex> lk(started);
    // Waiting here means loopThread is set before any method can call isInLoopThread.
    cv.wait(lk, [&] { return ready; });
}

EventLoop::~EventLoop() {
    m_core->stop = true;
    // Wakes a blocked epoll_wait so the loop sees stop.
    m_core->wake();
    // When the last reference goes inside a handler, join would wait on the current thread
    // forever.
    if (std::this_thread::get_id() == m_thread.get_id()) {
        m_thread.detach();  // we are inside a handler; the thread ends after it returns
    } else if (m_thread.joinable()) {
        m_thread.join();
    }
}

std::shared_ptr<EventLoop> EventLoop::shared() {
    static std::mutex mtx;
    // Weak, so the loop stops when its last holder lets go, and the next call starts a new one.
    static std::weak_ptr<EventLoop> instance;
    std::lock_guard<std::mutex> lk(mtx);
    std::shared_ptr<EventLoop> loop = instance.lock();
    if (!loop) {
        loop = std::make_shared<EventLoop>();
        instance = loop;
    }
    return loop;
}

bool EventLoop::isInLoopThread() const { return std::this_thread::get_id() == m_core->loopThread; }

void EventLoop::post(Task task) {
    {
        std::lock_guard<std::mutex> lk(m_core->mtx);
        m_core->tasks.push_back(std::move(task));
    }
    // Woken after unlocking, so the loop does not wake only to block on mtx.
    m_core->wake();
}

void EventLoop::runSync(const Task& task) {
    if (isInLoopThread()) {
        // Runs inline, without guarded, so an exception reaches the caller.
        task();
        return;
    }
    // The mutex, condition and flag are on the heap, held by both the waiter and the posted task.
    auto done = std::make_shared<std::pair<std::mutex, std::condition_variable>>();
    auto flag = std::make_shared<bool>(false);
    // Tasks run in post order, so completion implies that every task posted earlier has run.
    post([&task, done, flag] {
        Core::guarded(task);
        std::lock_guard<std::mutex> lk(done->first);
        *flag = true;
        done->second.notify_all();
    });
    // The wait polls every 50 ms because a stopped loop never runs the task or sets the flag.
    std::unique_lock<std::mutex> lk(done->first);
    // A stopped loop drops the task; do not wait for it forever.
    while (!*flag && !m_core->stop) done->second.wait_for(lk, std::chrono::milliseconds(50));
}

EventLoop::TimerId EventLoop::runAfter(std::chrono::milliseconds delay, Task task) {
    TimerId id;
    {
        std::lock_guard<std::mutex> lk(m_core->mtx);
        id = m_core->nextTimer++;
        // A zero or negative delay makes the timer due at once; it runs on the next loop round.
        auto when = Clock::now() + delay;
        m_core->timers.emplace(std::make_pair(when, id), std::move(task));
        m_core->timerIndex.emplace(id, when);
    }
    // The loop must recompute its wait, or a timer due sooner than the current timeout would fire
    // late.
    m_core->wake();
    return id;
}

void EventLoop::cancelTimer(TimerId id) {
    // Declared before the lock_guard, so the task is destroyed after the lock is released, and its
    // captures may themselves lock mtx.
    Task dropped;  // released outside the lock
    std::lock_guard<std::mutex> lk(m_core->mtx);
    auto it = m_core->timerIndex.find(id);
    // An unknown, fired or already cancelled id is a no-op.
    if (it == m_core->timerIndex.end()) return;
    auto t = m_core->timers.find(std::make_pair(it->second, id));
    if (t != m_core->timers.end()) {
        dropped = std::move(t->second);
        m_core->timers.erase(t);
    }
    m_core->timerIndex.erase(it);
}

// Not locked: watches belongs to the loop thread.
void EventLoop::watch(int fd, uint32_t events, FdHandler handler) {
    Core& c = *m_core;
    uint32_t gen = c.nextGen++;
    if (c.nextGen == 0) c.nextGen = 1;
    epoll_event ev{};
    ev.events = events;
    // For example, fd 7 with gen 3 gives token (3 << 32) | 7.
    ev.data.u64 = (uint64_t(gen) << 32) | uint32_t(fd);
    auto it = c.watches.find(fd);
    // Re-watching a watched fd uses MOD with a fresh generation, so events already fetched under
    // the old one are skipped.
    int op = it == c.watches.end() ? EPOLL_CTL_ADD : EPOLL_CTL_MOD;
    // On failure, any existing watch for the fd is left as it was.
    if (::epoll_ctl(c.epfd, op, fd, &ev) != 0) {
        DLOG_ERROR("epoll_ctl failed for fd {}", fd);
        return;
    }
    c.watches[fd] = Core::Watch{gen, std::make_shared<FdHandler>(std::move(handler))};
}

void EventLoop::modify(int fd, uint32_t events) {
    Core& c = *m_core;
    auto it = c.watches.find(fd);
    if (it == c.watches.end()) return;
    epoll_event ev{};
    ev.events = events;
    // Keeps the generation, so no pending event is treated as stale.
    ev.data.u64 = (uint64_t(it->second.gen) << 32) | uint32_t(fd);
    ::epoll_ctl(c.epfd, EPOLL_CTL_MOD, fd, &ev);
}

void EventLoop::unwatch(int fd) {
    Core& c = *m_core;
    auto it = c.watches.find(fd);
    if (it == c.watches.end()) return;
    ::epoll_ctl(c.epfd, EPOLL_CTL_DEL, fd, nullptr);
    // Events for this fd already fetched in the current batch find no entry and are skipped.
    c.watches.erase(it);
}
