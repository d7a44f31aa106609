/*
 * Runs one TCP connect attempt on an EventLoop. start posts begin to the loop; begin opens a
 * non-blocking socket and either finishes at once or watches the socket for writability and arms a
 * time-out timer. The watch, the timer and cancel all call finish, and m_done makes every call
 * after the first return, so only the first outcome is reported. finish removes the timer and
 * watch, then hands the socket to onConnected or closes it and passes the reason to onFailed.
 * After start, members change only in tasks run on the loop.
 */
#include "tcp/asyncconnector.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::shared_ptr<AsyncConnector> AsyncConnector::start(std::shared_ptr<EventLoop> loop, const std::string& ip, int port,
                                                      std::chrono::milliseconds timeout,
                                                      ConnectedCallback onConnected, FailedCallback onFailed) {
    // Plain new because the constructor is private, out of make_shared's reach.
    std::shared_ptr<AsyncConnector> c(new AsyncConnector(loop));
    c->m_onConnected = std::move(onConnected);
    c->m_onFailed = std::move(onFailed);
    // Always report on the loop thread, also for an address that fails at once.
    loop->post([c, ip, port, timeout] { c->begin(ip, port, timeout); });
    return c;
}

AsyncConnector::AsyncConnector(std::shared_ptr<EventLoop> loop) : m_loop(std::move(loop)) {}

AsyncConnector::~AsyncConnector() {
    if (m_fd >= 0) ::close(m_fd);
}

void AsyncConnector::cancel() {
    std::weak_ptr<AsyncConnector> weak = weak_from_this();
    // A weak capture, so a pending cancel does not keep the connector alive; a destroyed or
    // finished one is left alone.
    m_loop->post([weak] {
        auto s = weak.lock();
        if (!s || s->m_done) return;
        // Clearing the callbacks first makes finish close the socket without reporting.
        s->m_onConnected = nullptr;
        s->m_onFailed = nullptr;
        s->finish(false, "cancelled");
    });
}

void AsyncConnector::begin(const std::string& ip, int port, std::chrono::milliseconds timeout) {
    if (m_done) return;  // cancelled before it began
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    if (port <= 0 || port > 65535 || ::inet_pton(AF_INET, ip.c_str(), &addr.sin_addr) != 1) {
        finish(false, "bad address");
        return;
    }
    addr.sin_port = htons(static_cast<uint16_t>(port));
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0) {
        finish(false, std::strerror(errno));
        return;
    }
    int r = ::connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    if (r == 0) {
        finish(true, {});
        return;
    }
    if (errno != EINPROGRESS) {
        finish(false, std::strerror(errno));
        return;
    }
    auto self = shared_from_this();
    // EPOLLOUT fires when the connect completes either way; SO_ERROR tells success from failure.
    m_loop->watch(m_fd, EPOLLOUT, [self](uint32_t) {
        int err = 0;
        socklen_t len = sizeof err;
        if (::getsockopt(self->m_fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
        if (err == 0) self->finish(true, {});
        else self->finish(false, std::strerror(err));
    });
    // Whichever of the watch and this timer fires second finds m_done set and does nothing.
    m_timer = m_loop->runAfter(timeout, [self] { self->finish(false, "connect timed out"); });
}

void AsyncConnector::finish(bool ok, const std::string& reason) {
    if (m_done) return;
    m_done = true;
    // Unwatching and cancelling may drop the references held by their lambdas, so this keeps the
    // object alive until finish returns.
    auto keep = shared_from_this();  // the watch and the timer may hold the last references
    if (m_timer) m_loop->cancelTimer(m_timer);
    int fd = m_fd;
    if (fd >= 0) m_loop->unwatch(fd);
    m_fd = -1;
    // Moved out before any call, so a callback can release or restart the connector safely.
    ConnectedCallback onConnected = std::move(m_onConnected);
    FailedCallback onFailed = std::move(m_onFailed);
    m_onConnected = nullptr;
    m_onFailed = nullptr;
    if (ok) {
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (onConnected) onConnected(fd);
        else ::close(fd);
        return;
    }
    if (fd >= 0) ::close(fd);
    if (onFailed) onFailed(reason);
}
