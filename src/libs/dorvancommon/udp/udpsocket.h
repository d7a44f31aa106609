// The search socket: one bound datagram socket that sends the requests and
// receives the answers on its own thread, handing each datagram on with the
// sender's dotted address.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

class XUdp;

class UdpSocket {
public:
    using ReceiveCallback = std::function<void(std::string bytes, std::string ip)>;
    // Datagrams longer than this are dropped whole.
    static constexpr int BufferSize = 1024;
    // Receive buffer asked of the system: room for a thousand answers that
    // arrive at once.
    static constexpr int SystemBufferSize = 8 * 1024 * 1024;
    // Datagrams read ahead of their delivery at most.
    static constexpr size_t QueueLimit = 16384;

    // Binds localPort (0: any free port) and starts receiving.
    explicit UdpSocket(uint16_t localPort);
    // Stops and joins the receive thread and closes the socket: the port is
    // free when this returns and no callback runs afterwards.
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // 1 when the bind failed, otherwise 0, whatever the send itself did.
    int sendData(const char* ip, unsigned int port, const std::string& bytes);
    void onReceive(ReceiveCallback callback);

    bool bindFailed() const { return m_bindFailed; }
    uint16_t localPort() const;

private:
    struct State;
    void initSocket(uint16_t localPort);
    static void run(const std::shared_ptr<State>& state);
    // Reads every datagram waiting (up to the queue limit) without blocking;
    // false when not one was read.
    static bool recvdata(State& state, XUdp* socket);
    static void deliver(State& state, std::string bytes, const std::string& ip);

    bool m_bindFailed = false;
    std::shared_ptr<State> m_state;
    std::thread m_thread;
};
