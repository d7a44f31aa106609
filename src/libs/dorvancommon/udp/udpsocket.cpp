/*
 * Wraps an XUdp socket with a receive thread that reads datagrams into a queue and hands them one
 * at a time to the registered callback. The thread holds its own reference to State, so the
 * buffer, queue, wake pipe and callback outlive the UdpSocket when it is destroyed from within its
 * own callback. The destructor sets stop and writes a byte to the wake pipe to end a blocking
 * poll, then joins the thread and closes the socket. No thread starts when creating the socket,
 * binding it or making the pipe fails.
 */
#include "udp/udpsocket.h"

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <unistd.h>
#include <vector>

#include "dorvansettings.h"
#include "spdlogger.h"
#include "udp/xudp.h"

// What the receive thread touches lives here, so it stays valid however the
// owner goes away.
struct UdpSocket::State {
    struct Datagram {
        std::string bytes;
        std::string ip;
    };
    std::shared_ptr<XUdp> socket;
    std::vector<char> buffer = std::vector<char>(BufferSize);
    std::deque<Datagram> queue;  // read, not yet delivered; receive thread only
    std::atomic<bool> stop{false};
    // The receive thread polls the read end, and the destructor writes the stop byte into the
    // write end; ~State closes both.
    int wake[2] = {-1, -1};
    std::mutex callbackMutex;
    ReceiveCallback callback;

    ~State() {
        for (int fd : wake) {
            if (fd >= 0) ::close(fd);
        }
    }
};

UdpSocket::UdpSocket(uint16_t localPort) : m_state(std::make_shared<State>()) { initSocket(localPort); }

UdpSocket::~UdpSocket() {
    m_state->stop = true;
    if (m_state->wake[1] >= 0) {
        char c = 1;
        ssize_t ignored = ::write(m_state->wake[1], &c, 1);
        (void)ignored;
    }
    if (m_thread.joinable()) {
        // Joining from the thread itself would wait forever, so the thread is detached instead.
        if (m_thread.get_id() == std::this_thread::get_id()) {
            // Destroyed from its own callback: the thread ends on its own and
            // keeps its state alive until then.
            m_thread.detach();
            return;
        }
        m_thread.join();
    }
    // The socket is closed only after the join, once nothing reads from it any more.
    if (m_state->socket) m_state->socket->Close();
}

void UdpSocket::initSocket(uint16_t localPort) {
    auto socket = std::make_shared<XUdp>();
    m_state->socket = socket;
    if (socket->CreateSocket() != 0) {
        DLOG_ERROR("m_socket->CreateSocket error");
        return;
    }
    if (!socket->Bind(localPort)) {
        // Recorded so that every later sendData returns 1; no receive thread starts.
        m_bindFailed = true;
        DLOG_ERROR("m_socket->Bind error,Port {} may be occupied", localPort);
        return;
    }
    // The granted size is logged because the system may grant a size other than the one asked for.
    const int granted = socket->SetRecvBuffer(SystemBufferSize);
    DLOG_INFO("search socket receive buffer: {} bytes granted ({} asked)", granted, SystemBufferSize);
    // Non-blocking, so the destructor's wake write cannot block on a full pipe.
    if (::pipe2(m_state->wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        DLOG_ERROR("udp wake pipe failed, errno:{}", errno);
        m_state->wake[0] = m_state->wake[1] = -1;
        return;
    }
    m_thread = std::thread(&UdpSocket::run, m_state);
}

int UdpSocket::sendData(const char* ip, unsigned int port, const std::string& bytes) {
    int sent = m_state->socket->Send(bytes.data(), static_cast<int>(bytes.size()), ip,
                                     static_cast<unsigned short>(port));
    DLOG_DEBUG("udp sent {} bytes to {}:{}", sent, ip ? ip : "", port);
    // The result reflects only the bind; the byte count goes to the log.
    return m_bindFailed ? 1 : 0;
}

void UdpSocket::onReceive(ReceiveCallback callback) {
    std::lock_guard<std::mutex> lk(m_state->callbackMutex);
    m_state->callback = std::move(callback);
}

uint16_t UdpSocket::localPort() const { return m_state->socket->localPort(); }

void UdpSocket::run(const std::shared_ptr<State>& state) {
    XUdp* socket = state->socket.get();
    const int pauseMs = static_cast<int>(dorvan::scaledMs(20).count());
    while (!state->stop) {
        // Whatever is waiting leaves the system's buffer before the next
        // answer is handled, so a slow handler loses no answer of a burst.
        const bool read = recvdata(*state, socket);
        if (!state->queue.empty()) {
            State::Datagram d = std::move(state->queue.front());
            state->queue.pop_front();
            deliver(*state, std::move(d.bytes), d.ip);
            continue;
        }
        // Something was read but nothing was queued, for example only empty or oversized
        // datagrams, so the loop reads again instead of polling.
        if (read) continue;
        pollfd fds[2] = {{socket->descriptor(), POLLIN, 0}, {state->wake[0], POLLIN, 0}};
        // No timeout: only a datagram, an error report or the wake byte ends the wait.
        int n = ::poll(fds, 2, -1);
        // The wake byte is never read, so stop is checked first; otherwise the pipe would stay
        // readable and wake every poll.
        if (state->stop) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            DLOG_WARN("udp poll failed, errno:{}", errno);
            break;
        }
        if (recvdata(*state, socket) || !state->queue.empty()) continue;
        // Ready, yet nothing to read (an error report): pause rather than
        // spin; a stop cuts the pause short.
        pollfd wake = {state->wake[0], POLLIN, 0};
        ::poll(&wake, 1, pauseMs);
    }
}

bool UdpSocket::recvdata(State& state, XUdp* socket) {
    bool any = false;
    // Stops at QueueLimit; once the queue is full, further datagrams wait in the system buffer.
    while (state.queue.size() < QueueLimit && !state.stop) {
        sockaddr_in from{};
        int n = socket->Recv(state.buffer.data(), BufferSize, &from, false);
        if (n < 0) break;
        any = true;
        // A zero-length datagram counts as read but is not queued.
        if (n == 0) continue;
        if (n > BufferSize) {
            DLOG_WARN("udp datagram of {} bytes is larger than the buffer, dropped", n);
            continue;
        }
        char ip[INET_ADDRSTRLEN] = {0};
        // A sender that is not IPv4 leaves the address empty.
        if (from.sin_family == AF_INET) ::inet_ntop(AF_INET, &from.sin_addr, ip, sizeof(ip));
        state.queue.push_back({std::string(state.buffer.data(), static_cast<size_t>(n)), std::string(ip)});
    }
    return any;
}

void UdpSocket::deliver(State& state, std::string bytes, const std::string& ip) {
    ReceiveCallback callback;
    {
        std::lock_guard<std::mutex> lk(state.callbackMutex);
        // Copied under the lock, so onReceive can replace the callback while a delivery runs.
        callback = state.callback;
    }
    if (!callback) return;
    // Catching here keeps a throwing handler from ending the receive thread; that datagram is
    // lost.
    try {
        callback(std::move(bytes), ip);
    } catch (const std::exception& e) {
        DLOG_ERROR("udp receive handler failed: {}", e.what());
    } catch (...) {
        DLOG_ERROR("udp receive handler failed");
    }
}
