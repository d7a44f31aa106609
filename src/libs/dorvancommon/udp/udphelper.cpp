/*
 * Runs the terminal search over a UdpSocket. init creates and binds the socket and routes its
 * datagrams to onDatagram, and serchTerminal stores the receiver and sends the search frame.
 * onDatagram counts datagrams that are not search answers and passes the rest on through
 * returnData. m_mutex guards the socket, the receiver and the drop count, and receivers are copied
 * out and called without it.
 */
#include "udp/udphelper.h"

#include "alpha.h"
#include "dorvansettings.h"
#include "protocolanalysis.h"
#include "spdlogger.h"
#include "udp/udpsocket.h"

namespace {

// Writes each byte as two lowercase hex digits, separated by colons; for example, the bytes 0x0A
// and 0xFF give "0a:ff".
std::string hexWithColons(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i) out += ':';
        auto b = static_cast<unsigned char>(bytes[i]);
        out += digits[b >> 4];
        out += digits[b & 0x0F];
    }
    return out;
}

}  // namespace

UdpHelper::UdpHelper(std::optional<uint16_t> localPort)
    : m_localPort(localPort ? *localPort : dorvan::Settings::get().searchLocalPort) {}

UdpHelper::~UdpHelper() {
    std::shared_ptr<UdpSocket> socket;
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        socket.swap(m_socket);
    }
    socket.reset();  // joins the receive thread, which may be waiting for m_mutex
    reportDropped();
}

void UdpHelper::reportDropped() {
    size_t dropped = 0;
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        std::swap(dropped, m_dropped);
    }
    if (dropped) DLOG_INFO("{} udp datagrams since the last search were no search answer, dropped", dropped);
}

void UdpHelper::init(int /*port*/) {
    auto socket = std::make_shared<UdpSocket>(m_localPort);
    auto handler = [this](std::string bytes, std::string ip) { onDatagram(bytes, ip); };
    socket->onReceive(handler);
    std::shared_ptr<UdpSocket> old;
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        old.swap(m_socket);
        m_socket = socket;
        m_replyHandler = handler;
    }
    // Released outside the lock, because its destructor joins a receive thread that may be waiting
    // for m_mutex in onDatagram.
    old.reset();
}

int UdpHelper::serchTerminal(const char* ip, unsigned int port, ResultCallback callback) {
    reportDropped();
    std::lock_guard<std::mutex> lk(m_mutex);
    // Stored before the socket check, so the receiver is kept even when 1 is returned.
    m_serchResultCallBack = std::move(callback);
    if (!m_socket) {
        DLOG_ERROR("search channel used before init");
        return 1;
    }
    const std::string frame = ProtocolAnalysis::searchFrame();
    DLOG_DEBUG("search frame:{}", hexWithColons(frame));
    // Returns the socket's result: 1 when the bind failed, otherwise 0.
    return m_socket->sendData(ip, port, frame);
}

void UdpHelper::onDatagram(const std::string& bytes, const std::string& ip) {
    Alpha alpha;
    ProtocolAnalysis::analysisRcvData(bytes, alpha);
    if (alpha.header.marker != ProtocolAnalysis::MarkerSearch) {
        // Counted, not logged one by one: a flood must not flood the log.
        std::lock_guard<std::mutex> lk(m_mutex);
        ++m_dropped;
        return;
    }
    returnData(alpha.body, ip);
}

void UdpHelper::returnData(std::string json, std::string ip) {
    ResultCallback callback;
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        // Copied so that it runs without the lock; a search started meanwhile affects only later
        // answers.
        callback = m_serchResultCallBack;
    }
    if (!callback) {
        DLOG_ERROR("search answer without a receiver, dropped");
        return;
    }
    callback(std::move(json), std::move(ip));
}

uint16_t UdpHelper::localPort() const {
    std::lock_guard<std::mutex> lk(m_mutex);
    return m_socket && !m_socket->bindFailed() ? m_socket->localPort() : 0;
}
