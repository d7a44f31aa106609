#include "tcp/tcpconnection.h"

#include <sys/epoll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "spdlogger.h"
#include "tcp/eventloop.h"

namespace {
// One readiness event reads at most this much, so one busy link cannot
// starve the others on the shared loop.
constexpr size_t kMaxReadPerEvent = 1 << 20;
}  // namespace

std::shared_ptr<TcpConnection> TcpConnection::create(std::shared_ptr<EventLoop> loop, int fd) {
    return std::shared_ptr<TcpConnection>(new TcpConnection(std::move(loop), fd));
}

TcpConnection::TcpConnection(std::shared_ptr<EventLoop> loop, int fd) : m_loop(std::move(loop)), m_fd(fd) {}

TcpConnection::~TcpConnection() {
    if (m_fd < 0) return;
    if (!m_started || m_loop->isInLoopThread()) {
        if (m_started) m_loop->unwatch(m_fd);
        ::close(m_fd);
        return;
    }
    // The loop still watches the socket: stop that before the number can be reused.
    int fd = m_fd;
    std::shared_ptr<EventLoop> loop = m_loop;
    loop->post([loop, fd] {
        loop->unwatch(fd);
        ::close(fd);
    });
}

void TcpConnection::start(DataCallback onData, CloseCallback onClose) {
    std::weak_ptr<TcpConnection> weak = weak_from_this();
    auto begin = [weak, onData = std::move(onData), onClose = std::move(onClose)]() mutable {
        auto self = weak.lock();
        if (!self || self->m_fd < 0) return;
        if (onData) self->m_onData = std::make_shared<DataCallback>(std::move(onData));
        self->m_onClose = std::move(onClose);
        {
            std::lock_guard<std::mutex> lk(self->m_outMutex);
            self->m_started = true;
        }
        self->m_loop->watch(self->m_fd, EPOLLIN, [weak](uint32_t events) {
            if (auto s = weak.lock()) s->onEvents(events);
        });
        bool queued;
        {
            std::lock_guard<std::mutex> lk(self->m_outMutex);
            queued = !self->m_out.empty();
        }
        if (queued) self->flush();
    };
    if (m_loop->isInLoopThread()) begin();
    else m_loop->post(std::move(begin));
}

void TcpConnection::send(std::string bytes) {
    if (bytes.empty()) return;
    std::unique_lock<std::mutex> lk(m_outMutex);
    if (m_closed) return;
    const size_t written = writeNowLocked(bytes.data(), bytes.size());
    if (written == bytes.size()) return;  // the common case: no copy kept, nothing queued
    queueLocked(std::make_shared<const std::string>(std::move(bytes)), written, lk);
}

void TcpConnection::send(std::shared_ptr<const std::string> bytes) {
    if (!bytes || bytes->empty()) return;
    std::unique_lock<std::mutex> lk(m_outMutex);
    if (m_closed) return;
    const size_t written = writeNowLocked(bytes->data(), bytes->size());
    if (written == bytes->size()) return;
    queueLocked(std::move(bytes), written, lk);
}

size_t TcpConnection::writeNowLocked(const char* data, size_t size) {
    // Nothing queued: write straight away and save a loop round. The socket
    // stays open while we hold the lock (a close marks it closed under the
    // lock first).
    if (!m_started || !m_out.empty()) return 0;
    ssize_t n;
    do {
        n = ::send(m_fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    } while (n < 0 && errno == EINTR);
    return n > 0 ? static_cast<size_t>(n) : 0;
}

void TcpConnection::queueLocked(std::shared_ptr<const std::string> bytes, size_t written,
                                std::unique_lock<std::mutex>& lk) {
    if (m_out.empty()) m_outOffset = written;  // what went out already: the rest goes first
    m_out.push_back(std::move(bytes));
    const bool postFlush = !m_flushPosted;
    m_flushPosted = true;
    lk.unlock();
    if (!postFlush) return;
    if (m_loop->isInLoopThread() && m_started) {
        flush();
        return;
    }
    std::weak_ptr<TcpConnection> weak = weak_from_this();
    m_loop->post([weak] {
        if (auto s = weak.lock()) {
            if (s->m_started) s->flush();
        }
    });
}

void TcpConnection::postDisconnect() {
    std::weak_ptr<TcpConnection> weak = weak_from_this();
    m_loop->post([weak] {
        auto s = weak.lock();
        if (!s || s->m_fd < 0) return;
        if (s->m_started) s->flush();
        s->closeNow();
    });
}

bool TcpConnection::isClosed() const {
    std::lock_guard<std::mutex> lk(m_outMutex);
    return m_closed;
}

bool TcpConnection::hasUnreadBytes() const {
    int pending = 0;
    return m_fd >= 0 && ::ioctl(m_fd, FIONREAD, &pending) == 0 && pending > 0;
}

void TcpConnection::onEvents(uint32_t events) {
    if (m_fd < 0) return;
    if (events & EPOLLOUT) flush();
    if (m_fd >= 0 && (events & (EPOLLIN | EPOLLHUP | EPOLLERR))) readAll();
}

void TcpConnection::readAll() {
    char buf[65536];
    size_t total = 0;
    bool ended = false;
    // A single short read with nothing held back is handed on from buf
    // itself; only what the handler leaves is kept.
    std::string_view direct;
    while (total < kMaxReadPerEvent) {
        ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
        if (n > 0) {
            total += static_cast<size_t>(n);
            // A short read emptied the socket; the level-triggered loop
            // reports anything that arrives later, so skip the empty read.
            const bool emptied = static_cast<size_t>(n) < sizeof buf;
            if (emptied && m_in.empty() && m_onData) {
                direct = std::string_view(buf, static_cast<size_t>(n));
                break;
            }
            m_in.append(buf, static_cast<size_t>(n));
            if (emptied) break;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        ended = true;  // orderly end (0) or a socket error
        break;
    }
    if (total > 0 && m_onData) {
        std::shared_ptr<TcpConnection> keep = shared_from_this();
        std::shared_ptr<DataCallback> cb = m_onData;  // the handler may replace or drop it
        if (!direct.empty()) {
            const size_t used = (*cb)(direct.data(), direct.size());
            // A handler that closed the connection leaves nothing to keep.
            if (used < direct.size() && m_fd >= 0) m_in.append(direct.data() + used, direct.size() - used);
        } else {
            size_t used = (*cb)(m_in.data(), m_in.size());
            if (used >= m_in.size()) m_in.clear();
            else m_in.erase(0, used);
        }
    }
    if (ended && m_fd >= 0) closeNow();
}

void TcpConnection::flush() {
    bool failed = false;
    {
        std::lock_guard<std::mutex> lk(m_outMutex);
        m_flushPosted = false;
        while (!m_out.empty() && m_fd >= 0) {
            const std::string& front = *m_out.front();
            ssize_t n = ::send(m_fd, front.data() + m_outOffset, front.size() - m_outOffset, MSG_NOSIGNAL);
            if (n > 0) {
                m_outOffset += static_cast<size_t>(n);
                if (m_outOffset == front.size()) {
                    m_out.pop_front();
                    m_outOffset = 0;
                }
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
            failed = true;
            break;
        }
        bool want = !m_out.empty() && !failed;
        if (want != m_wantWrite) {
            m_wantWrite = want;
            if (m_fd >= 0) m_loop->modify(m_fd, EPOLLIN | (want ? EPOLLOUT : 0u));
        }
    }
    if (failed) {
        // The read side sees the same failure and ends the connection; do not
        // call back from inside a sender's stack.
        std::weak_ptr<TcpConnection> weak = weak_from_this();
        m_loop->post([weak] {
            if (auto s = weak.lock()) {
                if (s->m_fd >= 0) s->closeNow();
            }
        });
    }
}

void TcpConnection::closeNow() {
    {
        std::lock_guard<std::mutex> lk(m_outMutex);
        m_closed = true;
        m_out.clear();
        m_outOffset = 0;
    }
    if (m_fd >= 0) {
        m_loop->unwatch(m_fd);
        ::close(m_fd);
        m_fd = -1;
    }
    m_in.clear();
    CloseCallback cb = std::move(m_onClose);
    m_onClose = nullptr;
    m_onData = nullptr;
    if (cb) cb();
}
