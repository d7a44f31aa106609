/*
 * Plays the terminals' side of a UDP search: the constructor binds a socket, reads back its port
 * and starts run() on a thread that records every datagram and, for each frame parsed as a search,
 * sends every queued answer back to the sender. Answers are raw datagrams or JSON descriptions
 * wrapped by answerFrame(), each optionally sent from its own socket bound to another address. A
 * wake pipe lets the destructor stop the thread before any socket is closed.
 */
#include "fakesearchresponder.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "alpha.h"
#include "protocolanalysis.h"

namespace dorvan_test {

// Port 0 lets the kernel pick a free port; a bad address text or a failed bind closes the socket
// and yields -1.
int FakeSearchResponder::bindUdp(const std::string& address, uint16_t port) {
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.c_str(), &addr.sin_addr) != 1 ||
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool FakeSearchResponder::canBind(const std::string& address) {
    // Probes whether a socket can be bound on this address at all, releasing it at once.
    int fd = bindUdp(address, 0);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

std::vector<std::unique_ptr<FakeSearchResponder>> FakeSearchResponder::onOnePort(
    const std::vector<std::string>& addresses) {
    // The first responder takes a free port and each later one must bind that same port on its
    // address; when that port is taken on one of them the throw ends the attempt, the partly built
    // group is destroyed and the next attempt starts over on a new port, up to 50 times.
    for (int attempt = 0; attempt < 50; ++attempt) {
        std::vector<std::unique_ptr<FakeSearchResponder>> group;
        try {
            for (const std::string& address : addresses)
                group.push_back(std::make_unique<FakeSearchResponder>(address, group.empty() ? 0 : group[0]->port()));
            return group;
        } catch (const std::runtime_error&) {
            // That port is taken on a later address: the group goes, another port comes.
        }
    }
    throw std::runtime_error("fake search responder: no port free on every address");
}

FakeSearchResponder::FakeSearchResponder(std::string address, uint16_t port) : m_address(std::move(address)) {
    m_fd = bindUdp(m_address, port);
    if (m_fd < 0) throw std::runtime_error("fake search responder: cannot bind " + m_address);
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    // The wake pipe is non-blocking, so the destructor's one-byte write cannot hang.
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        ::close(m_fd);
        throw std::runtime_error("fake search responder: pipe failed");
    }
    // The thread starts last, once the socket, port and pipe are all in place for run().
    m_thread = std::thread([this] { run(); });
}

FakeSearchResponder::~FakeSearchResponder() {
    // A byte in the pipe makes run() see the pipe's read end ready and return; only after the join
    // are the sockets closed, so the thread never touches a closed descriptor.
    char c = 1;
    ssize_t ignored = ::write(m_wake[1], &c, 1);
    (void)ignored;
    m_thread.join();
    ::close(m_fd);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
    // Sockets made for answers from other addresses stay open until here, even after
    // clearAnswers().
    for (int fd : m_extraFds) ::close(fd);
}

void FakeSearchResponder::addAnswer(std::string datagram, const std::string& from) {
    int fd = -1;
    // With from given, the answer gets its own socket on that address, so the reply's source is
    // from instead of the responder's address; an empty from sends through m_fd.
    if (!from.empty()) {
        fd = bindUdp(from, 0);
        if (fd < 0) throw std::runtime_error("fake search responder: cannot bind " + from);
    }
    std::lock_guard<std::mutex> lk(m_mutex);
    if (fd >= 0) m_extraFds.push_back(fd);
    m_answers.push_back({std::move(datagram), fd});
}

void FakeSearchResponder::addTerminal(const std::string& json, const std::string& from) {
    addAnswer(answerFrame(json), from);
}

void FakeSearchResponder::clearAnswers() {
    std::lock_guard<std::mutex> lk(m_mutex);
    m_answers.clear();
}

std::string FakeSearchResponder::answerFrame(const std::string& json, uint16_t marker) {
    std::string out;
    ProtocolAnalysis::getAlphaByteArray(out, ProtocolAnalysis::Magic, -1, marker, ProtocolAnalysis::CommandSearch, 0,
                                        true, json);
    return out;
}

std::string FakeSearchResponder::description(const std::string& sn, uint16_t tcpPort, uint16_t syssetTcpPort,
                                             bool logined, const std::vector<std::string>& loginedUsernames) {
    nlohmann::json j = {
        {"sn", sn},
        {"productName", "KL-FAKE"},
        {"width", 1920},
        {"height", 1080},
        {"aliasName", "fake-" + sn},
        {"logined", logined},
        {"username", nlohmann::json::array()},
        {"tcpPort", tcpPort},
        {"ftpPort", 16621},
        {"syssetTcpPort", syssetTcpPort},
        {"syssetFtpPort", 16622},
        {"key", "k-" + sn},
        {"platform", "linux"},
        {"privacy", false},
        {"ip", "10.9.8.7"},  // what the terminal believes; the kit keeps the sender address
    };
    // loginedUsernames appears only when given, while username is always an empty array; for sn
    // "A1" the text carries aliasName "fake-A1" and key "k-A1".
    if (!loginedUsernames.empty()) j["loginedUsernames"] = loginedUsernames;
    return j.dump();
}

std::vector<FakeSearchResponder::Received> FakeSearchResponder::received() const {
    std::lock_guard<std::mutex> lk(m_mutex);
    return m_received;
}

size_t FakeSearchResponder::searches() const {
    std::lock_guard<std::mutex> lk(m_mutex);
    return m_searches;
}

bool FakeSearchResponder::waitForSearches(size_t n, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lk(m_mutex);
    return m_changed.wait_for(lk, timeout, [&] { return m_searches >= n; });
}

void FakeSearchResponder::run() {
    // 65536 bytes holds any UDP datagram whole.
    std::vector<char> buf(65536);
    for (;;) {
        pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        // Blocks with no timeout; a failing poll simply retries.
        if (::poll(fds, 2, -1) < 0) continue;
        // The wake pipe is checked first, so shutdown wins even while a datagram is waiting.
        if (fds[1].revents) return;
        if (!(fds[0].revents & POLLIN)) continue;
        sockaddr_in from{};
        socklen_t len = sizeof from;
        ssize_t n = ::recvfrom(m_fd, buf.data(), buf.size(), 0, reinterpret_cast<sockaddr*>(&from), &len);
        if (n < 0) continue;
        std::string bytes(buf.data(), static_cast<size_t>(n));
        Alpha alpha;
        ProtocolAnalysis::analysisRcvData(bytes, alpha);
        // Only frames whose header carries both the search marker and the search command count;
        // anything else is still recorded but gets no answer.
        const bool isSearch = alpha.header.marker == ProtocolAnalysis::MarkerSearch &&
                              alpha.header.arg1 == ProtocolAnalysis::CommandSearch;
        std::vector<Answer> answers;
        {
            std::lock_guard<std::mutex> lk(m_mutex);
            m_received.push_back({bytes, ntohs(from.sin_port)});
            if (isSearch) {
                ++m_searches;
                // The answers are copied so the sends run without the lock, and answers added
                // meanwhile apply from the next search on.
                answers = m_answers;
            }
        }
        for (const Answer& a : answers) {
            ::sendto(a.fd >= 0 ? a.fd : m_fd, a.datagram.data(), a.datagram.size(), 0,
                     reinterpret_cast<sockaddr*>(&from), sizeof from);
        }
        m_changed.notify_all();
    }
}

}  // namespace dorvan_test
