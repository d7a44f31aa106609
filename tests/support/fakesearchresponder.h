// Terminals answering the UDP search, played on loopback. The responder
// listens on one address and port; every search frame it receives is
// answered by each terminal added to it, each from its own socket bound on
// the terminal's own address, so one responder can stand for a whole network
// segment behind a broadcast.
//
//   FakeSearchResponder net;                               // 127.0.0.1, free port
//   net.addTerminal(FakeSearchResponder::description("SN1", term.port()));
//   net.addTerminal(FakeSearchResponder::description("SN2", 7000), "127.0.0.2");
//   ... search 127.0.0.1:net.port() ...
//   EXPECT_TRUE(net.waitForSearches(1));
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace dorvan_test {

class FakeSearchResponder {
public:
    // Throws when the address cannot be bound (see canBind).
    explicit FakeSearchResponder(std::string address = "127.0.0.1", uint16_t port = 0);
    ~FakeSearchResponder();
    FakeSearchResponder(const FakeSearchResponder&) = delete;
    FakeSearchResponder& operator=(const FakeSearchResponder&) = delete;

    const std::string& address() const { return m_address; }
    uint16_t port() const { return m_port; }

    // A terminal answering with this datagram (usually answerFrame(json))
    // from `from` (empty: the listening socket itself).
    void addAnswer(std::string datagram, const std::string& from = "");
    // A well-formed answer carrying the description.
    void addTerminal(const std::string& json, const std::string& from = "");
    void clearAnswers();

    // A search answer frame: magic, sequence 0xFFFFFFFF, the marker, command 129.
    static std::string answerFrame(const std::string& json, uint16_t marker = 0x8855);
    // A terminal's description as it answers the search.
    static std::string description(const std::string& sn, uint16_t tcpPort, uint16_t syssetTcpPort = 0,
                                   bool logined = false, const std::vector<std::string>& loginedUsernames = {});
    // True when a UDP socket can be bound on address (127.0.0.x beyond .1
    // needs a platform that routes all of 127/8 to loopback).
    static bool canBind(const std::string& address);
    // Responders on the given addresses, all on one free port (as terminals
    // answer on one search port). A port free on the first address may be
    // taken on another by a process running beside the test: then another
    // port is tried. Throws when no port suits them all.
    static std::vector<std::unique_ptr<FakeSearchResponder>> onOnePort(const std::vector<std::string>& addresses);

    struct Received {
        std::string bytes;
        uint16_t fromPort = 0;
    };
    std::vector<Received> received() const;
    size_t searches() const;  // search frames received
    bool waitForSearches(size_t n, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

private:
    struct Answer {
        std::string datagram;
        int fd = -1;  // -1: the listening socket
    };
    void run();
    static int bindUdp(const std::string& address, uint16_t port);

    std::string m_address;
    uint16_t m_port = 0;
    int m_fd = -1;
    int m_wake[2] = {-1, -1};
    std::thread m_thread;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<Answer> m_answers;
    std::vector<int> m_extraFds;
    std::vector<Received> m_received;
    size_t m_searches = 0;
};

}  // namespace dorvan_test
