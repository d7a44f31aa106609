/*
 * Drives one client link on an event loop. connectToHost starts an AsyncConnector, and onConnected
 * wraps the socket in a TcpConnection whose data and close callbacks lead back to onData and
 * onPeerClose. A repeating watchdog timer checks for silence. Every asynchronous callback holds
 * only weak references and checks, under m_mutex, either the connect attempt number or whether its
 * connection is still m_session, so results of a superseded connector or a replaced connection are
 * ignored. Link events go out through report, which calls the callback without the lock held.
 */
#include "tcp/tcpclient.h"

#include <unistd.h>

#include <string_view>

#include "dorvanerror.h"
#include "dorvansettings.h"
#include "protocolanalysis.h"
#include "spdlogger.h"
#include "tcp/asyncconnector.h"
#include "tcp/framesplitter.h"
#include "tcp/tcpconnection.h"

TcpClient::TcpClient(std::shared_ptr<EventLoop> loop, TcpTimings timings)
    : m_loop(loop ? std::move(loop) : EventLoop::shared()), m_timings(timings) {}

TcpClient::~TcpClient() { detach(); }

void TcpClient::setIpAndPort(const std::string& ip, int port) {
    std::lock_guard<std::mutex> lk(m_mutex);
    m_ip = ip;
    m_port = port;
}

void TcpClient::setIsencrypted(bool encrypted) {
    std::lock_guard<std::mutex> lk(m_mutex);
    m_isencrypted = encrypted;
}

bool TcpClient::isencrypted() const {
    std::lock_guard<std::mutex> lk(m_mutex);
    return m_isencrypted;
}

void TcpClient::onReceive(FrameHandler handler) {
    // An empty handler is stored as null, so onData tests a single pointer.
    auto shared = handler ? std::make_shared<const FrameHandler>(std::move(handler)) : nullptr;
    std::lock_guard<std::mutex> lk(m_mutex);
    m_resultCallBack = std::move(shared);
}

void TcpClient::report(uint16_t code, const std::string& text) {
    ConnectCallback cb;
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        // Copied under the lock and called outside it, so the callback may call back into this
        // client.
        cb = m_connectCallBack;
    }
    if (cb) cb(code, text.c_str());
}

bool TcpClient::isCurrent(const ConnPtr& conn) {
    std::lock_guard<std::mutex> lk(m_mutex);
    return conn && conn == m_session;
}

void TcpClient::connectToHost(ConnectCallback callback) {
    std::string ip;
    int port;
    uint64_t attempt;
    std::shared_ptr<AsyncConnector> previous;
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        m_connectCallBack = std::move(callback);
        ip = m_ip;
        port = m_port;
        // Bumping the attempt makes any late result of the previous connector fail its attempt
        // check, even if cancel comes too late.
        attempt = ++m_attempt;
        previous = std::move(m_connector);
    }
    if (previous) previous->cancel();
    DLOG_DEBUG("TcpClient::connectToHost ip={} port={}", ip, port);
    std::weak_ptr<TcpClient> weak = weak_from_this();
    auto connector = AsyncConnector::start(
        m_loop, ip, port, dorvan::scaledMs(m_timings.connectTimeoutMs),
        [weak, attempt](int fd) {
            // With the client gone, nothing owns the socket, so it is closed here.
            if (auto s = weak.lock()) s->onConnected(fd, attempt);
            else ::close(fd);
        },
        [weak, attempt](const std::string& reason) {
            if (auto s = weak.lock()) s->onConnectFailed(attempt, reason);
        });
    std::lock_guard<std::mutex> lk(m_mutex);
    // A newer connectToHost or a disconnect ran meanwhile, so this connector is already stale.
    if (m_attempt == attempt) m_connector = std::move(connector);
    else connector->cancel();
}

void TcpClient::onConnectFailed(uint64_t attempt, const std::string& reason) {
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        if (attempt != m_attempt) return;
        m_connector.reset();
    }
    DLOG_WARN("TcpClient connect failed: {}", reason);
    m_isConnected = false;
    // Every connect failure is reported as SocketTimeoutError, whatever the reason says.
    report(SocketTimeoutError, descriptionWithError(SocketTimeoutError));
}

void TcpClient::onConnected(int fd, uint64_t attempt) {
    auto conn = TcpConnection::create(m_loop, fd);
    std::weak_ptr<TcpClient> weak = weak_from_this();
    std::weak_ptr<TcpConnection> weakConn = conn;
    ConnPtr old;
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        if (attempt != m_attempt) return;  // abandoned; conn closes the socket
        m_connector.reset();
        old = std::move(m_session);
        m_session = conn;
        // The watchdog is re-armed for the new connection and ticks only against it, through
        // weakConn.
        if (m_watchdogTimer) m_loop->cancelTimer(m_watchdogTimer);
        m_hasReceived = false;
        m_isConnected = true;
        m_watchdogTimer = m_loop->runAfter(dorvan::scaledMs(m_timings.watchdogMs), [weak, weakConn] {
            auto s = weak.lock();
            auto c = weakConn.lock();
            if (s && c) s->watchdogTick(c);
        });
    }
    // The old connection is closed after the lock is released.
    if (old) old->postDisconnect();  // handlers are tied to their connection
    // Started on the loop thread: no byte is handled before the report below returns.
    conn->start(
        [weak, weakConn](const char* data, size_t size) -> size_t {
            auto s = weak.lock();
            auto c = weakConn.lock();
            if (!s || !c) return size;
            return s->onData(c, data, size);
        },
        [weak, weakConn] {
            auto s = weak.lock();
            auto c = weakConn.lock();
            if (s && c) s->onPeerClose(c);
        });
    // A disconnect or detach on another thread after the lock was released suppresses the success
    // report.
    if (!m_isConnected || !isCurrent(conn)) return;  // closed meanwhile by another thread
    DLOG_INFO("TcpClient connected");
    report(ConnectionSuccess, descriptionWithError(DORVAN_SUCCESS));
}

size_t TcpClient::onData(const ConnPtr& conn, const char* data, size_t size) {
    // The first frame's handler is taken with the check, under one lock.
    std::shared_ptr<const FrameHandler> first;
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        if (!conn || conn != m_session) return size;  // a replaced connection: its bytes go nowhere
        first = m_resultCallBack;
    }
    // Marks activity for the watchdog even when the bytes hold no whole frame.
    m_hasReceived = true;
    // The frame handler refers to one local only, so it fits std::function's
    // own storage and a read allocates nothing for it.
    struct Reading {
        TcpClient* self;
        const ConnPtr* conn;
        std::shared_ptr<const FrameHandler>* first;
        bool closed;
    } reading{this, &conn, &first, false};
    FrameSplitter::Result cut = FrameSplitter::split(
        std::string_view(data, size), m_timings.maxFrameBody, [&reading](std::string_view frame) {
            TcpClient& self = *reading.self;
            // The first frame moves out the handler taken with the session check; later frames
            // find it null and read m_resultCallBack again.
            std::shared_ptr<const FrameHandler> handler = std::move(*reading.first);
            if (!handler) {
                // Later frames: a handler may have been set or replaced meanwhile.
                std::lock_guard<std::mutex> lk(self.m_mutex);
                handler = self.m_resultCallBack;
            }
            if (handler) (*handler)(0, frame);
            // closed from inside the handler
            reading.closed = !self.isCurrent(*reading.conn) || !self.m_isConnected;
            // After each frame, cutting stops if the handler disconnected, detached or replaced
            // the session.
            return !reading.closed;
        });
    // Returning size tells the connection to keep none of these bytes.
    if (reading.closed) return size;
    if (cut.dropped) DLOG_WARN("TcpClient dropped {} bytes that are no frame", cut.dropped);
    if (cut.oversized) {
        // A header announcing more than any terminal sends: end the link
        // rather than buffer without bound.
        DLOG_ERROR("TcpClient frame length over limit; closing the link");
        declareLost(conn);
        return size;
    }
    // A trailing partial frame is left unconsumed, so the connection keeps it and joins it with
    // the next read.
    return cut.consumed;
}

void TcpClient::onPeerClose(const ConnPtr& conn) {
    if (!isCurrent(conn) || !m_isConnected) return;
    DLOG_INFO("TcpClient peer closed the link");
    std::weak_ptr<TcpClient> weak = weak_from_this();
    std::weak_ptr<TcpConnection> weakConn = conn;
    // This timer's id is not kept, so nothing cancels it; declareLost decides by whether conn is
    // still the session.
    m_loop->runAfter(dorvan::scaledMs(m_timings.peerCloseDelayMs), [weak, weakConn] {
        auto s = weak.lock();
        auto c = weakConn.lock();
        if (s && c) s->declareLost(c);
    });
}

void TcpClient::watchdogTick(const ConnPtr& conn) {
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        if (conn != m_session) return;
        // This timer has fired, so its id is cleared; the client either re-arms the timer below or
        // declares the link lost.
        m_watchdogTimer = 0;
    }
    if (!m_isConnected) return;
    // Bytes that arrived but wait in the socket because the loop is behind
    // are no silence of the terminal: a kit busy with many links must not
    // drop them for its own backlog.
    if (m_hasReceived.exchange(false) || conn->hasUnreadBytes()) {
        std::weak_ptr<TcpClient> weak = weak_from_this();
        std::weak_ptr<TcpConnection> weakConn = conn;
        std::lock_guard<std::mutex> lk(m_mutex);
        // Checked again because the session may have changed since the first check.
        if (conn == m_session) {
            m_watchdogTimer = m_loop->runAfter(dorvan::scaledMs(m_timings.watchdogMs), [weak, weakConn] {
                auto s = weak.lock();
                auto c = weakConn.lock();
                if (s && c) s->watchdogTick(c);
            });
        }
        return;
    }
    DLOG_WARN("TcpClient no byte received for a watchdog interval; link lost");
    declareLost(conn);
}

void TcpClient::declareLost(const ConnPtr& conn) {
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        if (conn != m_session) return;
        if (m_watchdogTimer) m_loop->cancelTimer(m_watchdogTimer);
        m_watchdogTimer = 0;
    }
    // A link declared lost is closed too, so its socket does not linger.
    conn->postDisconnect();
    // The exchange makes only the first caller report, for example when the peer-close timer and
    // the watchdog both get here.
    if (m_isConnected.exchange(false)) report(RemoteHostClosedError, descriptionWithError(RemoteHostClosedError));
}

void TcpClient::sendData(std::string frame) {
    ConnPtr conn;
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        conn = m_session;
    }
    if (!conn) {
        DLOG_WARN("TcpClient::sendData before any connection; dropped");
        return;
    }
    conn->send(std::move(frame));
}

void TcpClient::sendHeartBeat() { sendData(ProtocolAnalysis::heartbeatFrame()); }

void TcpClient::disconnectFromHost() {
    ConnPtr conn;
    std::shared_ptr<AsyncConnector> connector;
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        ++m_attempt;  // a connect under way no longer counts
        connector = std::move(m_connector);
        conn = m_session;
        if (m_watchdogTimer) m_loop->cancelTimer(m_watchdogTimer);
        m_watchdogTimer = 0;
    }
    if (connector) connector->cancel();
    // Only a connected link is closed here, but the report is made in every case.
    if (m_isConnected.exchange(false) && conn) conn->postDisconnect();
    report(DisConnectSuccess, descriptionWithError(DisConnectSuccess));
}

void TcpClient::detach() {
    ConnPtr conn;
    std::shared_ptr<AsyncConnector> connector;
    ConnectCallback oldConnect;
    std::shared_ptr<const FrameHandler> oldFrame;
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        ++m_attempt;
        connector = std::move(m_connector);
        // Moved out, so later callbacks from this connection fail the isCurrent and session
        // checks.
        conn = std::move(m_session);
        if (m_watchdogTimer) m_loop->cancelTimer(m_watchdogTimer);
        m_watchdogTimer = 0;
        oldConnect = std::move(m_connectCallBack);
        oldFrame = std::move(m_resultCallBack);
        m_connectCallBack = nullptr;
        m_resultCallBack = nullptr;
    }
    // Cleared, so a connect result that is already running reports nothing.
    m_isConnected = false;
    if (connector) connector->cancel();
    if (conn) conn->postDisconnect();
    // The old callbacks are released here, outside the lock.
}
