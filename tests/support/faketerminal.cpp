/*
 * Plays a terminal on loopback. One listening socket per link mode is watched on the event loop,
 * and each accepted socket becomes a TcpConnection whose incoming bytes are cut into frames. A
 * heartbeat frame is counted and answered with heartbeatReply. Any other frame is recorded as a
 * request and answered from the handler, the scripts or the default reply. Under m_mutex,
 * routeLocked decides whether a reply is held, sent at once or queued for pump, which sends queued
 * pieces per connection in order. Delayed sends go through runAfter guarded by m_alive, and the
 * waitFor methods poll their conditions, woken by m_changed.
 */
#include "faketerminal.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "protocolanalysis.h"
#include "tcp/eventloop.h"
#include "tcp/framesplitter.h"
#include "tcp/tcpconnection.h"

namespace dorvan_test {

namespace {

std::string encodeFrame(uint32_t sequence, uint16_t marker, uint16_t command, uint16_t param, uint8_t action,
                        uint8_t type, const std::string& body) {
    std::string out;
    // Packs the reply's argument word: param in the low 16 bits, action in bits 16-23, type in
    // bits 24-31; param 3, action 1, type 2 give 0x02010003.
    const uint32_t argument = uint32_t(param) | (uint32_t(action) << 16) | (uint32_t(type) << 24);
    ProtocolAnalysis::getAlphaByteArray(out, ProtocolAnalysis::Magic, static_cast<int32_t>(sequence), marker,
                                        command, argument, false, body);
    return out;
}

// The answer to one request, encoded straight from its script.
std::string encodeReply(uint32_t sequence, uint16_t command, const FakeReply& reply) {
    // Replies carry FakeFrame's default marker, and the reply code travels as the frame's param.
    return encodeFrame(sequence, FakeFrame().marker, command, reply.code, reply.action, reply.type, reply.body);
}

}  // namespace

std::string FakeFrame::bytes() const { return encodeFrame(sequence, marker, command, param, action, type, body); }

std::string FakeFrame::heartbeatReply() { return ProtocolAnalysis::heartbeatFrame(); }

FakeReply FakeReply::ok(std::string body) {
    FakeReply r;
    r.body = std::move(body);
    return r;
}

FakeReply FakeReply::error(uint16_t code, std::string body) {
    FakeReply r;
    r.code = code;
    r.body = std::move(body);
    return r;
}

FakeReply FakeReply::none() {
    FakeReply r;
    r.silent = true;
    return r;
}

FakeTerminal::FakeTerminal(std::shared_ptr<EventLoop> loop)
    : m_loop(loop ? std::move(loop) : std::make_shared<EventLoop>()) {
    // The mode value itself indexes m_listenFd and m_port, so each mode gets its own listening
    // socket and ephemeral port.
    for (EnTerminalTcpMode mode : {en_NORMAL, en_SYSSET}) {
        int fd = listen(mode);
        m_listenFd[mode] = fd;
        // The watch is registered on the loop thread through runSync; accept then runs each time
        // the listening socket turns readable.
        m_loop->runSync([this, fd, mode] { m_loop->watch(fd, EPOLLIN, [this, fd, mode](uint32_t) { accept(fd, mode); }); });
    }
}

FakeTerminal::~FakeTerminal() {
    m_loop->runSync([this] {
        // Resetting m_alive first makes every delayed write and pump pause scheduled by this
        // terminal find it expired and do nothing.
        m_alive.reset();
        for (int fd : m_listenFd) {
            if (fd < 0) continue;
            m_loop->unwatch(fd);
            ::close(fd);
        }
        std::vector<Link> links;
        {
            std::lock_guard<std::mutex> lk(m_mutex);
            // The links are moved out under the lock and released after it is dropped; held
            // replies are discarded unsent.
            links.swap(m_links);
            m_held.clear();
        }
        links.clear();  // closes the sockets here, on the loop thread
    });
    m_loop.reset();  // an own loop: joins its thread; pending timers are dropped unrun
}

int FakeTerminal::listen(EnTerminalTcpMode mode) {
    // Non-blocking, so the accept loop can drain pending connections until accept4 fails.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("fake terminal: socket failed");
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, which getsockname reads back into m_port.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    // Any failed step closes the socket and throws, so the constructor fails as a whole.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 64) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        throw std::runtime_error("fake terminal: cannot listen on loopback");
    }
    m_port[mode] = ntohs(addr.sin_port);
    return fd;
}

// en_SYSSET maps to slot 1, every other mode to slot 0.
uint16_t FakeTerminal::port(EnTerminalTcpMode link) const { return m_port[link == en_SYSSET ? 1 : 0]; }

TcpHelper::AddressLookup FakeTerminal::lookup() const {
    const uint16_t main = port(en_NORMAL);
    const uint16_t sysset = port(en_SYSSET);
    // The two ports are captured by value; the serial number is ignored, so every terminal name
    // resolves to this one address.
    return [main, sysset](const std::string&, EnTerminalTcpMode mode) {
        TcpHelper::Endpoint ep;
        ep.ip = address();
        ep.port = mode == en_SYSSET ? sysset : main;
        return ep;
    };
}

void FakeTerminal::accept(int listenFd, EnTerminalTcpMode mode) {
    // Accepts every connection already pending; a non-blocking accept4 with none left returns -1,
    // which ends the loop.
    for (;;) {
        int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);  // split replies stay split
        auto conn = TcpConnection::create(m_loop, fd);
        int index;
        {
            std::lock_guard<std::mutex> lk(m_mutex);
            // Indexes count accepted connections from 0 and are never reused, even after a link
            // closes; requests carry this index as their connection.
            index = m_accepted++;
            m_links.push_back(Link{conn, mode, index});
        }
        m_changed.notify_all();
        // The callbacks hold only a weak pointer, because a shared one stored inside the
        // connection would make it own itself.
        std::weak_ptr<TcpConnection> weak = conn;
        conn->start(
            [this, weak, mode, index](const char* data, size_t size) -> size_t {
                auto c = weak.lock();
                // Returns how many bytes were consumed; once the connection is gone, everything is
                // reported consumed.
                return c ? onData(c, mode, index, data, size) : size;
            },
            [this, weak] {
                std::lock_guard<std::mutex> lk(m_mutex);
                auto c = weak.lock();
                m_outgoing.erase(c.get());
                m_links.erase(std::remove_if(m_links.begin(), m_links.end(),
                                             [&](const Link& l) { return l.conn == c; }),
                              m_links.end());
                m_changed.notify_all();
            });
    }
}

size_t FakeTerminal::onData(const std::shared_ptr<TcpConnection>& conn, EnTerminalTcpMode mode, int index,
                            const char* data, size_t size) {
    // split calls onFrame for each complete frame in the buffer; a partial frame at the end stays
    // unconsumed and is offered again with the next read.
    auto cut = FrameSplitter::split(std::string_view(data, size), ProtocolAnalysis::DefaultMaxBody,
                                    [&](std::string_view frame) {
                                        onFrame(conn, mode, index, frame);
                                        return true;
                                    });
    // An oversized frame makes the whole buffer count as consumed, so it is dropped rather than
    // waited on.
    return cut.oversized ? size : cut.consumed;
}

void FakeTerminal::onFrame(const std::shared_ptr<TcpConnection>& conn, EnTerminalTcpMode mode, int index,
                           std::string_view frame) {
    Alpha alpha;
    ProtocolAnalysis::analysisRcvData(frame, alpha);
    // Heartbeats are counted but never recorded as requests; they are sent neither split nor held.
    if (alpha.header.arg1 == ProtocolAnalysis::CommandHeartbeat) {
        bool answer;
        {
            std::lock_guard<std::mutex> lk(m_mutex);
            ++m_heartbeats;
            answer = m_answerHeartbeats && !m_silent;
        }
        m_changed.notify_all();
        if (answer) write(conn, FakeFrame::heartbeatReply(), false, false, false);
        return;
    }
    ReceivedRequest req;
    req.sequence = alpha.header.sequence;
    req.command = alpha.header.arg1;
    // The request's argument word unpacks differently from replies: method in byte 0, sub-code in
    // byte 1, param in byte 2; 0x00030705 gives method 5, sub-code 7, param 3.
    req.method = static_cast<uint8_t>(alpha.header.argument & 0xFF);
    req.subCode = static_cast<uint8_t>((alpha.header.argument >> 8) & 0xFF);
    req.param = static_cast<uint8_t>((alpha.header.argument >> 16) & 0xFF);
    req.body = std::move(alpha.body);
    req.link = mode;
    req.connection = index;
    const uint32_t sequence = req.sequence;
    const uint16_t command = req.command;

    // Without a handler the answer is encoded from the script under the lock
    // and the request is recorded by move: no copy of either per request.
    std::string bytes;
    std::chrono::milliseconds delay;
    bool closeAfter = false;
    FakeReply reply;
    std::function<bool(const ReceivedRequest&, FakeReply&)> handler;
    Route route = Route::Undecided;  // decided under this lock when it can be
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        // A silent terminal still records each request, but answers nothing.
        if (m_silent) {
            m_requests.push_back(std::move(req));
            m_changed.notify_all();
            return;
        }
        delay = m_delay;
        // Exact (command, sub-code, method) first, then the command's any-match script, then
        // m_default. With scripts for 42/any and 42/7/5, request 42/7/5 takes the second, 42/7/6
        // the first, and 43 the default.
        auto it = m_scripts.find({req.command, req.subCode, req.method});
        if (it == m_scripts.end()) it = m_scripts.find({req.command, -1, -1});
        const FakeReply& script = it != m_scripts.end() ? it->second : m_default;
        // The handler runs outside the lock, so the script is copied in as its fallback, and the
        // request is copied because the handler still needs it.
        if (m_handler) {
            handler = m_handler;
            reply = script;
            m_requests.push_back(req);
        } else {
            if (!script.silent) {
                bytes = encodeReply(sequence, command, script);
                // A script's own delay adds to the terminal-wide delay; 100 ms plus 50 ms sends
                // after 150 ms.
                delay += script.delay;
                closeAfter = script.closeAfter;
            }
            m_requests.push_back(std::move(req));
            if (script.silent) {
                m_changed.notify_all();
                return;
            }
            // Only an undelayed, handler-free reply is routed here, inside the same lock that
            // recorded its request; every other path stays Undecided and goes through deliver.
            if (delay.count() <= 0) route = routeLocked(conn, bytes, closeAfter, true, true);
        }
    }
    m_changed.notify_all();
    // A decided route is carried out after the lock is released, since sending and pumping run
    // outside it.
    if (route != Route::Undecided) {
        finish(conn, route, std::move(bytes), closeAfter);
        return;
    }
    if (handler) {
        FakeReply custom;
        // A handler returning false keeps the script's reply; a silent reply from either source
        // ends here with nothing sent.
        if (handler(req, custom)) reply = std::move(custom);
        if (reply.silent) return;
        bytes = encodeReply(sequence, command, reply);
        delay += reply.delay;
        closeAfter = reply.closeAfter;
    }
    deliver(conn, std::move(bytes), delay, closeAfter);
}

void FakeTerminal::deliver(const std::shared_ptr<TcpConnection>& conn, std::string bytes,
                           std::chrono::milliseconds delay, bool closeAfter) {
    // Without a delay, the reply is written at once, still subject to splitting and holding.
    if (delay.count() <= 0) {
        write(conn, std::move(bytes), closeAfter, true, true);
        return;
    }
    std::weak_ptr<TcpConnection> weak = conn;
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        // A delayed reply held here drops its delay and waits for releaseHeldReplies.
        if (m_hold) {
            m_held.push_back(Held{weak, std::move(bytes)});
            return;
        }
    }
    std::weak_ptr<bool> alive = m_alive;
    // When the timer fires, nothing is written if the connection has closed or the terminal has
    // gone.
    m_loop->runAfter(delay, [this, alive, weak, bytes = std::move(bytes), closeAfter]() mutable {
        auto c = weak.lock();
        if (c && !alive.expired()) write(c, std::move(bytes), closeAfter, true, false);
    });
}

void FakeTerminal::write(const std::shared_ptr<TcpConnection>& conn, std::string bytes, bool closeAfter,
                         bool splittable, bool holdable) {
    // The route is chosen under the lock, and the bytes are sent after it is released.
    Route route;
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        route = routeLocked(conn, bytes, closeAfter, splittable, holdable);
    }
    finish(conn, route, std::move(bytes), closeAfter);
}

FakeTerminal::Route FakeTerminal::routeLocked(const std::shared_ptr<TcpConnection>& conn, std::string& bytes,
                                              bool closeAfter, bool splittable, bool holdable) {
    // Runs on the loop thread only, as pump does: a connection with nothing
    // queued and no pump under way sends at once, in order.
    if (holdable && m_hold) {
        // Held replies skip splitting and the outgoing queue; releaseHeldReplies sends them
        // directly.
        m_held.push_back(Held{conn, std::move(bytes)});
        return Route::Taken;
    }
    // Splitting applies only to splittable writes, so heartbeats always go whole.
    const size_t split = splittable ? m_split : 0;
    auto it = m_outgoing.find(conn.get());
    // A connection is idle when it has no queue entry, or has an empty queue with no pump running.
    const bool idle = it == m_outgoing.end() || (!it->second.pumping && it->second.queue.empty());
    // An idle connection with a whole reply is sent directly, without creating a queue entry.
    if (idle && (split == 0 || split >= bytes.size())) return Route::SendNow;
    Outgoing& out = it != m_outgoing.end() ? it->second : m_outgoing[conn.get()];
    if (split == 0 || split >= bytes.size()) {
        out.queue.push_back(Piece{std::move(bytes), closeAfter, false});
    } else {
        // With split 10 and 25 bytes, the pieces are 10, 10 and 5; only the last may close the
        // link, and the first two pause the pump after them.
        for (size_t off = 0; off < bytes.size(); off += split) {
            const bool last = off + split >= bytes.size();
            out.queue.push_back(Piece{bytes.substr(off, split), last && closeAfter, !last});
        }
    }
    // A running pump picks the new pieces up from the queue; otherwise the caller starts one
    // through finish.
    if (out.pumping) return Route::Taken;
    out.pumping = true;
    return Route::Pump;
}

void FakeTerminal::finish(const std::shared_ptr<TcpConnection>& conn, Route route, std::string bytes,
                          bool closeAfter) {
    // Taken needs nothing here, because the bytes are already held or queued.
    if (route == Route::SendNow) {
        conn->send(std::move(bytes));
        if (closeAfter) conn->postDisconnect();
    } else if (route == Route::Pump) {
        pump(conn);
    }
}

void FakeTerminal::pump(const std::weak_ptr<TcpConnection>& weak) {
    // Everything for one connection leaves in order; pieces of a split reply
    // a few milliseconds apart, so they arrive as separate reads.
    for (;;) {
        // Each turn re-locks the connection; if it has closed, the pump stops and the queued
        // pieces are never sent.
        auto conn = weak.lock();
        if (!conn) return;
        Piece piece;
        {
            std::lock_guard<std::mutex> lk(m_mutex);
            Outgoing& out = m_outgoing[conn.get()];
            // An empty queue ends the pump, so the next write finds the connection idle again.
            if (out.queue.empty()) {
                out.pumping = false;
                return;
            }
            piece = std::move(out.queue.front());
            out.queue.pop_front();
        }
        conn->send(std::move(piece.bytes));
        if (piece.closeAfter) conn->postDisconnect();
        // After a split piece, the pump resumes in 3 ms on the loop and returns now, with pumping
        // still set so that new writes queue behind.
        if (piece.pauseAfter) {
            std::weak_ptr<bool> alive = m_alive;
            m_loop->runAfter(std::chrono::milliseconds(3), [this, alive, weak] {
                if (!alive.expired()) pump(weak);
            });
            return;
        }
    }
}

std::shared_ptr<TcpConnection> FakeTerminal::newest(EnTerminalTcpMode mode) const {
    std::lock_guard<std::mutex> lk(m_mutex);
    // Walks from the back, so the most recently accepted open link of that mode wins; with none,
    // nullptr makes send and sendRaw do nothing.
    for (auto it = m_links.rbegin(); it != m_links.rend(); ++it) {
        if (it->mode == mode) return it->conn;
    }
    return nullptr;
}

void FakeTerminal::reply(uint16_t command, FakeReply r) {
    std::lock_guard<std::mutex> lk(m_mutex);
    // Sub-code and method -1 key the any-match script for the command; a second call with the same
    // key replaces the first.
    m_scripts[{command, -1, -1}] = std::move(r);
}

void FakeTerminal::reply(uint16_t command, uint8_t subCode, uint8_t method, FakeReply r) {
    std::lock_guard<std::mutex> lk(m_mutex);
    m_scripts[{command, subCode, method}] = std::move(r);
}

void FakeTerminal::onRequest(std::function<bool(const ReceivedRequest&, FakeReply&)> handler) {
    std::lock_guard<std::mutex> lk(m_mutex);
    m_handler = std::move(handler);
}

void FakeTerminal::setDefaultReply(FakeReply r) {
    std::lock_guard<std::mutex> lk(m_mutex);
    m_default = std::move(r);
}

void FakeTerminal::setAnswerHeartbeats(bool on) {
    std::lock_guard<std::mutex> lk(m_mutex);
    m_answerHeartbeats = on;
}

void FakeTerminal::setSilent(bool on) {
    std::lock_guard<std::mutex> lk(m_mutex);
    m_silent = on;
}

void FakeTerminal::setReplyDelay(std::chrono::milliseconds d) {
    std::lock_guard<std::mutex> lk(m_mutex);
    m_delay = d;
}

void FakeTerminal::setSplitReplies(size_t chunkBytes) {
    std::lock_guard<std::mutex> lk(m_mutex);
    m_split = chunkBytes;
}

void FakeTerminal::holdReplies(bool on) {
    std::lock_guard<std::mutex> lk(m_mutex);
    m_hold = on;
}

void FakeTerminal::releaseHeldReplies(bool reversed) {
    // On the loop thread: every request already recorded has its reply held by now.
    m_loop->runSync([this, reversed] {
        std::vector<Held> held;
        {
            std::lock_guard<std::mutex> lk(m_mutex);
            held.swap(m_held);
        }
        // Reversing reorders the frames within each connection's merged write.
        if (reversed) std::reverse(held.begin(), held.end());
        // One write per connection: the frames arrive merged.
        std::map<std::shared_ptr<TcpConnection>, std::string> merged;
        for (auto& h : held) {
            // Held replies of closed connections are dropped; the rest bypass splitting and the
            // outgoing queue.
            if (auto c = h.conn.lock()) merged[c] += h.bytes;
        }
        for (auto& m : merged) m.first->send(m.second);
    });
}

void FakeTerminal::send(const FakeFrame& frame, EnTerminalTcpMode link) { sendRaw(frame.bytes(), link); }

void FakeTerminal::sendRaw(const std::string& bytes, EnTerminalTcpMode link) {
    if (auto c = newest(link)) c->send(bytes);
}

void FakeTerminal::closeLinks() {
    std::vector<Link> links;
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        // Copies the links under the lock and disconnects outside it; each link leaves m_links
        // only when its close callback runs.
        links = m_links;
    }
    for (auto& l : links) l.conn->postDisconnect();
}

std::vector<ReceivedRequest> FakeTerminal::requests() const {
    std::lock_guard<std::mutex> lk(m_mutex);
    return m_requests;
}

std::vector<ReceivedRequest> FakeTerminal::requests(uint16_t command) const {
    std::lock_guard<std::mutex> lk(m_mutex);
    std::vector<ReceivedRequest> out;
    for (auto& r : m_requests) {
        if (r.command == command) out.push_back(r);
    }
    return out;
}

size_t FakeTerminal::heartbeats() const {
    std::lock_guard<std::mutex> lk(m_mutex);
    return m_heartbeats;
}

size_t FakeTerminal::connections() const {
    std::lock_guard<std::mutex> lk(m_mutex);
    // Counts every connection accepted so far, closed ones included, unlike openConnections.
    return static_cast<size_t>(m_accepted);
}

size_t FakeTerminal::openConnections() const {
    std::lock_guard<std::mutex> lk(m_mutex);
    return m_links.size();
}

void FakeTerminal::clearRecords() {
    std::lock_guard<std::mutex> lk(m_mutex);
    // Resets only the request and heartbeat records; the accepted-connection count is kept.
    m_requests.clear();
    m_heartbeats = 0;
}

bool FakeTerminal::waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) const {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_lock<std::mutex> lk(m_mutex);
    for (;;) {
        lk.unlock();
        // The condition runs without the lock, because it may call requests or heartbeats, which
        // take the same non-recursive mutex.
        bool ok = condition();
        lk.lock();
        if (ok) return true;
        // The condition is checked before the deadline, so a condition already true succeeds even
        // with a zero timeout.
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // Short slices: the condition may depend on state outside this object.
        m_changed.wait_for(lk, std::chrono::milliseconds(5));
    }
}

bool FakeTerminal::waitForRequests(size_t n, std::chrono::milliseconds timeout) const {
    // Counts requests recorded since the last clearRecords, heartbeats excluded.
    return waitFor([&] { return requests().size() >= n; }, timeout);
}

bool FakeTerminal::waitForConnections(size_t n, std::chrono::milliseconds timeout) const {
    return waitFor([&] { return connections() >= n; }, timeout);
}

bool FakeTerminal::waitForHeartbeats(size_t n, std::chrono::milliseconds timeout) const {
    return waitFor([&] { return heartbeats() >= n; }, timeout);
}

}  // namespace dorvan_test
