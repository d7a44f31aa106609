/*
 * Implements the IPv4 datagram wrapper over POSIX sockets. CreateSocket opens a descriptor, Bind
 * attaches it to a local port, and then Send and Recv move datagrams while the option setters tune
 * the receive buffer and timeouts. The only state is m_sock, which is -1 whenever no socket is
 * open; each call checks it first, so calls on a closed object return early. Shutdown wakes a
 * blocked receive but leaves the descriptor to Close, which the destructor also runs.
 */
#include "udp/xudp.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include "spdlogger.h"

XUdp::~XUdp() { Close(); }

int XUdp::CreateSocket() {
    // Closing first means a second CreateSocket does not leave the earlier descriptor open.
    Close();
    m_sock = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_sock < 0) {
        DLOG_WARN("create udp socket failed, errno:{}", errno);
        m_sock = -1;
        return -1;
    }
    return 0;
}

bool XUdp::Bind(unsigned short port) {
    if (m_sock < 0) return false;
    // Linger on with a zero timeout; if the option cannot be set, that is only logged and the bind
    // still goes ahead.
    linger lg{};
    lg.l_onoff = 1;
    lg.l_linger = 0;
    if (::setsockopt(m_sock, SOL_SOCKET, SO_LINGER, &lg, sizeof(lg)) != 0) {
        DLOG_WARN("setsockopt SO_LINGER failed, errno:{}", errno);
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_ANY);
    addr.sin_port = htons(port);
    if (::bind(m_sock, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
        DLOG_WARN("bind udp port {} failed, errno:{}", port, errno);
        // A failed bind leaves m_sock at -1, so every later Send or Recv on this object returns
        // early.
        Close();
        return false;
    }
    return true;
}

int XUdp::Send(const char* data, int len, const char* ip, unsigned short port) {
    // A closed socket, null data or negative length sends nothing and returns 0; a zero length
    // also returns 0 because the loop never runs.
    if (m_sock < 0 || !data || len < 0) return 0;
    int on = 1;
    // Broadcast is allowed again before every send, and a failure here closes the socket, so every
    // later call finds it closed.
    if (::setsockopt(m_sock, SOL_SOCKET, SO_BROADCAST, &on, sizeof(on)) != 0) {
        DLOG_WARN("setsockopt SO_BROADCAST failed, errno:{}", errno);
        Close();
        return 0;
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    // inet_pton gives 1 only for a valid dotted IPv4 text; null or anything else returns 0 before
    // sendto is reached.
    if (!ip || ::inet_pton(AF_INET, ip, &to.sin_addr) != 1) {
        DLOG_WARN("not an IPv4 address, nothing sent");
        return 0;
    }
    int sent = 0;
    // Sends the remainder until len is reached: EINTR retries, any other error returns the count
    // sent so far, and a zero result ends the loop instead of spinning.
    while (sent < len) {
        ssize_t n = ::sendto(m_sock, data + sent, static_cast<size_t>(len - sent), 0,
                             reinterpret_cast<sockaddr*>(&to), sizeof(to));
        if (n < 0) {
            if (errno == EINTR) continue;
            DLOG_WARN("sendto {}:{} failed, errno:{}", ip, port, errno);
            return sent;
        }
        if (n == 0) break;
        sent += static_cast<int>(n);
    }
    return sent;
}

int XUdp::Recv(char* buf, int size, sockaddr_in* from, bool wait) {
    // Returns -1 for a closed socket, a null buffer or a size of zero or less.
    if (m_sock < 0 || !buf || size <= 0) return -1;
    int on = 1;
    if (::setsockopt(m_sock, SOL_SOCKET, SO_BROADCAST, &on, sizeof(on)) != 0) {
        DLOG_WARN("setsockopt SO_BROADCAST failed, errno:{}", errno);
    }
    sockaddr_in src{};
    iovec iov{buf, static_cast<size_t>(size)};
    msghdr msg{};
    msg.msg_name = &src;
    msg.msg_namelen = sizeof(src);
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    // MSG_TRUNC: the result is the datagram's real length, so a cut one shows.
    ssize_t n = ::recvmsg(m_sock, &msg, MSG_TRUNC | (wait ? 0 : MSG_DONTWAIT));
    if (n < 0) return -1;
    if (from) *from = src;
    // If the truncation flag is set but the length does not exceed size, size + 1 is returned, so
    // the caller still sees the datagram as cut. With size 1024, for example, the result is 1025.
    if ((msg.msg_flags & MSG_TRUNC) && n <= size) n = size + 1;
    return static_cast<int>(n);
}

int XUdp::SetRecvBuffer(int bytes) {
    if (m_sock < 0) return 0;
    // Beyond the system's ceiling where we may; otherwise up to it.
    if (::setsockopt(m_sock, SOL_SOCKET, SO_RCVBUFFORCE, &bytes, sizeof(bytes)) != 0 &&
        ::setsockopt(m_sock, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof(bytes)) != 0) {
        DLOG_WARN("setsockopt SO_RCVBUF failed, errno:{}", errno);
    }
    int granted = 0;
    socklen_t len = sizeof(granted);
    // The size is read back because the system may grant a value other than the one asked for.
    if (::getsockopt(m_sock, SOL_SOCKET, SO_RCVBUF, &granted, &len) != 0) return 0;
    return granted;
}

namespace {

// Shared by both timeout setters. Only whole seconds are set and microseconds stay zero; a closed
// socket or a refused option logs a warning and returns -1.
int setTimeout(int sock, int option, const char* name, int seconds) {
    timeval tv{};
    tv.tv_sec = seconds;
    if (sock < 0 || ::setsockopt(sock, SOL_SOCKET, option, &tv, sizeof(tv)) != 0) {
        DLOG_WARN("setsockopt {} failed, errno:{}", name, errno);
        return -1;
    }
    return 0;
}

}  // namespace

int XUdp::SetRecvTimeout(int seconds) { return setTimeout(m_sock, SO_RCVTIMEO, "SO_RCVTIMEO", seconds); }

int XUdp::SetSendTimeout(int seconds) { return setTimeout(m_sock, SO_SNDTIMEO, "SO_SNDTIMEO", seconds); }

uint32_t XUdp::StrIp4ToValue(const char* text) {
    if (!text) return 0;
    uint32_t parts[4] = {0, 0, 0, 0};
    int index = 0;
    bool any = false;
    for (int i = 0; i < 16 && text[i] != '\0'; ++i) {
        char c = text[i];
        if (c == '.') {
            if (++index >= 4) break;
        } else if (c >= '0' && c <= '9') {
            parts[index] = parts[index] * 10 + static_cast<uint32_t>(c - '0');
            any = true;
        }
    }
    if (!any) return 0;
    return (parts[0] << 24) + (parts[1] << 16) + (parts[2] << 8) + parts[3];
}

void XUdp::Shutdown() {
    if (m_sock >= 0) ::shutdown(m_sock, SHUT_RDWR);
}

int XUdp::Close() {
    // Already closed: returns -1 without calling close again, so repeated Close calls and the
    // destructor do nothing further.
    if (m_sock < 0) return m_sock;
    int r = ::close(m_sock);
    m_sock = -1;
    return r;
}

// getsockname reports the port the system picked when the socket was bound to 0.
uint16_t XUdp::localPort() const {
    if (m_sock < 0) return 0;
    sockaddr_in addr{};
    socklen_t len = sizeof(addr);
    if (::getsockname(m_sock, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return 0;
    return ntohs(addr.sin_port);
}
