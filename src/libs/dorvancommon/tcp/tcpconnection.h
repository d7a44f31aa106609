// One connected TCP socket served by an EventLoop. Reads and writes happen on
// the loop thread; send and close may be requested from any thread.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class EventLoop;

class TcpConnection : public std::enable_shared_from_this<TcpConnection> {
public:
    // Gets every byte received and not yet consumed; returns how many it consumed.
    using DataCallback = std::function<size_t(const char* data, size_t size)>;
    // Called once on the loop thread when the connection has ended.
    using CloseCallback = std::function<void()>;

    // Takes ownership of a connected socket.
    static std::shared_ptr<TcpConnection> create(std::shared_ptr<EventLoop> loop, int fd);
    ~TcpConnection();
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    // Starts reading; the handlers run on the loop thread. Any thread.
    void start(DataCallback onData, CloseCallback onClose);
    // Queues bytes for writing. Any thread.
    void send(std::shared_ptr<const std::string> bytes);
    void send(std::string bytes);
    // Writes what is queued as far as the socket takes it, then closes. Any thread.
    void postDisconnect();
    bool isClosed() const;
    // Loop thread only: bytes the peer sent that wait in the socket unread.
    bool hasUnreadBytes() const;

private:
    TcpConnection(std::shared_ptr<EventLoop> loop, int fd);
    void onEvents(uint32_t events);
    void readAll();
    void flush();
    void closeNow();
    // Under m_outMutex: what a direct write sent (0 when bytes are queued or
    // the connection has not started).
    size_t writeNowLocked(const char* data, size_t size);
    // Under the lock given, which it releases: queues bytes of which written went out.
    void queueLocked(std::shared_ptr<const std::string> bytes, size_t written, std::unique_lock<std::mutex>& lk);

    std::shared_ptr<EventLoop> m_loop;
    int m_fd;  // loop thread once started
    bool m_started = false;
    bool m_wantWrite = false;
    std::string m_in;  // received, not yet consumed (loop thread)
    // Shared, so a read event takes a reference instead of a copy.
    std::shared_ptr<DataCallback> m_onData;
    CloseCallback m_onClose;

    mutable std::mutex m_outMutex;
    std::deque<std::shared_ptr<const std::string>> m_out;
    size_t m_outOffset = 0;
    bool m_flushPosted = false;
    bool m_closed = false;
};
