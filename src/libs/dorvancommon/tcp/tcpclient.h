// One TCP link to one terminal's framed-protocol port: connects
// asynchronously, reports link events, cuts the stream into whole frames,
// sends frames and heartbeats, and declares the link lost after a silent
// watchdog interval. It knows nothing of commands or sequence numbers.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "tcp/eventloop.h"
#include "tcp/tcptimings.h"

class AsyncConnector;
class TcpConnection;

class TcpClient : public std::enable_shared_from_this<TcpClient> {
public:
    // Link events: 65297 connected, 65304 connect failed, 65300 lost,
    // 65346 closed on request. The text is a status message.
    using ConnectCallback = std::function<void(uint16_t code, const char* text)>;
    // Each whole frame (header and body) with code 0; the bytes are valid
    // during the call only.
    using FrameHandler = std::function<void(uint16_t code, std::string_view frame)>;

    // Must be owned by a std::shared_ptr. Uses the process-wide loop when none is given.
    explicit TcpClient(std::shared_ptr<EventLoop> loop = nullptr, TcpTimings timings = TcpTimings());
    // No handler of this link runs after destruction.
    ~TcpClient();
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    void setIpAndPort(const std::string& ip, int port);
    // Kept for the owner; frames are sent and delivered unchanged.
    void setIsencrypted(bool encrypted);
    bool isencrypted() const;
    // Replaces the connect callback and starts connecting; returns at once.
    void connectToHost(ConnectCallback callback);
    void onReceive(FrameHandler handler);
    // Hands a whole frame to the current connection; dropped before any connect.
    void sendData(std::string frame);
    void sendHeartBeat();
    // Closes the link if connected, abandons a connect under way, and reports
    // 65346 on the caller's thread in every case.
    void disconnectFromHost();
    // Drops both callbacks and closes everything without any report; the
    // owner's teardown.
    void detach();

    bool isConnected() const { return m_isConnected; }

private:
    using ConnPtr = std::shared_ptr<TcpConnection>;
    void onConnected(int fd, uint64_t attempt);
    void onConnectFailed(uint64_t attempt, const std::string& reason);
    size_t onData(const ConnPtr& conn, const char* data, size_t size);
    void onPeerClose(const ConnPtr& conn);
    void watchdogTick(const ConnPtr& conn);
    void declareLost(const ConnPtr& conn);
    bool isCurrent(const ConnPtr& conn);
    void report(uint16_t code, const std::string& text);

    std::atomic<bool> m_isConnected{false};
    std::atomic<bool> m_hasReceived{false};
    std::shared_ptr<EventLoop> m_loop;
    const TcpTimings m_timings;

    mutable std::mutex m_mutex;  // everything below; never held while calling back
    uint64_t m_attempt = 0;      // a result of an older connect attempt is ignored
    std::shared_ptr<AsyncConnector> m_connector;
    ConnPtr m_session;  // the current connection
    EventLoop::TimerId m_watchdogTimer = 0;
    ConnectCallback m_connectCallBack;
    // Shared, so each frame takes a reference instead of a copy.
    std::shared_ptr<const FrameHandler> m_resultCallBack;
    int m_port = 16603;
    std::string m_ip;
    bool m_isencrypted = false;
};
