// A thin wrapper of one IPv4 datagram socket. Every call is synchronous;
// failures are logged as warnings with the error number.
#pragma once

#include <cstdint>

struct sockaddr_in;

class XUdp {
public:
    XUdp() = default;
    virtual ~XUdp();
    XUdp(const XUdp&) = delete;
    XUdp& operator=(const XUdp&) = delete;

    // 0, or -1 when the socket cannot be opened.
    int CreateSocket();
    // Binds any local IPv4 address and port (0: a free one). On failure the
    // socket is closed and the result is false.
    bool Bind(unsigned short port);
    // Sends len bytes to ip:port with broadcast allowed. The result is len, or
    // what was sent before a failure. A text that is not a dotted IPv4
    // address sends nothing: it must never turn into the broadcast address.
    int Send(const char* data, int len, const char* ip, unsigned short port);
    // One receive of at most size bytes. The result is the datagram's whole
    // length (larger than size when it was cut), 0 or -1 as recvmsg gives.
    // Without wait, -1 at once when nothing is waiting.
    int Recv(char* buf, int size, sockaddr_in* from, bool wait = true);
    // Asks for a receive buffer of bytes; the result is what the system grants
    // (0 when it cannot be read).
    int SetRecvBuffer(int bytes);
    int SetRecvTimeout(int seconds);
    int SetSendTimeout(int seconds);
    // a.b.c.d of the first 16 characters as a number; missing parts count 0.
    static uint32_t StrIp4ToValue(const char* text);
    // Wakes a thread blocked in Recv; the socket stays open.
    void Shutdown();
    int Close();

    int descriptor() const { return m_sock; }
    // The bound local port, 0 when unbound.
    uint16_t localPort() const;

private:
    int m_sock = -1;
};
