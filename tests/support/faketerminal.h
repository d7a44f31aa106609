// A terminal played in-process on 127.0.0.1: a TCP server per link mode
// (main and system-settings) on ephemeral ports that speaks the kit's frame
// format, answers scripted replies and heartbeats, records every request and
// misbehaves on demand.
//
//   FakeTerminal term;
//   term.reply(42, FakeReply::ok(R"({"a":1})"));          // command 42, any sub-code/method
//   term.reply(42, 7, 5, FakeReply::error(3));            // command 42, sub-code 7, method 5
//   TcpHelper helper(term.lookup());                      // every sn connects here
//   ...
//   EXPECT_TRUE(term.waitForRequests(1));
//   EXPECT_EQ(term.requests()[0].body, "{}");
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "dorvanrequestdata.h"
#include "tcp/tcphelper.h"

class EventLoop;
class TcpConnection;

namespace dorvan_test {

// One frame as the terminal sends it. The reply code travels in the parameter
// bytes (12-13) of the argument word, then action (14) and type (15).
struct FakeFrame {
    uint32_t sequence = 0;
    uint16_t command = 0;
    uint16_t param = 0;
    uint8_t action = 0;
    uint8_t type = 0;
    std::string body;
    uint16_t marker = 0x5251;

    std::string bytes() const;  // encoded with the kit's own codec
    static std::string heartbeatReply();
};

// A request the terminal received.
struct ReceivedRequest {
    uint32_t sequence = 0;
    uint16_t command = 0;
    uint8_t subCode = 0;
    uint8_t method = 0;
    uint8_t param = 0;
    std::string body;
    EnTerminalTcpMode link = en_NORMAL;  // which server it came in on
    int connection = 0;                  // order of the connection it came on, from 0
};

// How to answer one request.
struct FakeReply {
    uint16_t code = 0;
    std::string body;
    uint8_t type = 0;
    uint8_t action = 0;
    std::chrono::milliseconds delay{0};
    bool silent = false;      // answer nothing
    bool closeAfter = false;  // close the link once the answer is out

    static FakeReply ok(std::string body = "{}");
    static FakeReply error(uint16_t code, std::string body = "");
    static FakeReply none();
};

class FakeTerminal {
public:
    // Serves its links on its own loop thread, or on the given loop, which
    // many terminals may share (one thread for a whole venue).
    explicit FakeTerminal(std::shared_ptr<EventLoop> loop = nullptr);
    ~FakeTerminal();
    FakeTerminal(const FakeTerminal&) = delete;
    FakeTerminal& operator=(const FakeTerminal&) = delete;

    static std::string address() { return "127.0.0.1"; }
    uint16_t port(EnTerminalTcpMode link = en_NORMAL) const;
    // An address lookup that sends every serial number here.
    TcpHelper::AddressLookup lookup() const;

    // --- scripts (the most specific match wins; the latest script for a key replaces the older)
    void reply(uint16_t command, FakeReply r);
    void reply(uint16_t command, uint8_t subCode, uint8_t method, FakeReply r);
    // Consulted before the scripts: fill the reply and return true to answer
    // with it, return false to fall through to the scripts.
    void onRequest(std::function<bool(const ReceivedRequest&, FakeReply&)> handler);
    // Unscripted commands (initially: code 0, body "{}").
    void setDefaultReply(FakeReply r);

    // --- misbehaviour
    void setAnswerHeartbeats(bool on);
    void setSilent(bool on);                       // answer nothing at all
    void setReplyDelay(std::chrono::milliseconds d);
    void setSplitReplies(size_t chunkBytes);       // write each reply in pieces (0: whole)
    void holdReplies(bool on);                     // keep replies back until released
    // Sends every held reply in one write (merged), last first when reversed.
    void releaseHeldReplies(bool reversed = false);
    // Pushes to the newest connection of the link.
    void send(const FakeFrame& frame, EnTerminalTcpMode link = en_NORMAL);
    void sendRaw(const std::string& bytes, EnTerminalTcpMode link = en_NORMAL);
    void closeLinks();

    // --- records
    std::vector<ReceivedRequest> requests() const;  // heartbeats not included
    std::vector<ReceivedRequest> requests(uint16_t command) const;
    size_t heartbeats() const;
    size_t connections() const;       // accepted so far
    size_t openConnections() const;
    void clearRecords();

    bool waitFor(const std::function<bool()>& condition,
                 std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    bool waitForRequests(size_t n, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    bool waitForConnections(size_t n, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    bool waitForHeartbeats(size_t n, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

    // The UDP search responder joins here.

private:
    struct Link {
        std::shared_ptr<TcpConnection> conn;
        EnTerminalTcpMode mode;
        int index;
    };
    struct Piece {
        std::string bytes;
        bool closeAfter = false;
        bool pauseAfter = false;
    };
    struct Outgoing {
        std::deque<Piece> queue;
        bool pumping = false;
    };
    struct Held {
        std::weak_ptr<TcpConnection> conn;
        std::string bytes;
    };
    int listen(EnTerminalTcpMode mode);
    void accept(int listenFd, EnTerminalTcpMode mode);
    size_t onData(const std::shared_ptr<TcpConnection>& conn, EnTerminalTcpMode mode, int index, const char* data,
                  size_t size);
    void onFrame(const std::shared_ptr<TcpConnection>& conn, EnTerminalTcpMode mode, int index,
                 std::string_view frame);
    void deliver(const std::shared_ptr<TcpConnection>& conn, std::string bytes, std::chrono::milliseconds delay,
                 bool closeAfter);
    // holdable: held back while replies are held (heartbeats and delayed
    // replies, checked when they were made, are not).
    void write(const std::shared_ptr<TcpConnection>& conn, std::string bytes, bool closeAfter, bool splittable,
               bool holdable);
    // How write's bytes go on: taken (held or queued behind a running pump),
    // sent at once, or queued with the pump to start.
    enum class Route { Undecided, Taken, SendNow, Pump };
    Route routeLocked(const std::shared_ptr<TcpConnection>& conn, std::string& bytes, bool closeAfter,
                      bool splittable, bool holdable);
    void finish(const std::shared_ptr<TcpConnection>& conn, Route route, std::string bytes, bool closeAfter);
    void pump(const std::weak_ptr<TcpConnection>& conn);
    std::shared_ptr<TcpConnection> newest(EnTerminalTcpMode mode) const;

    std::shared_ptr<EventLoop> m_loop;
    // Expires on the loop thread when the terminal goes, so a delayed write
    // on a shared loop never reaches a destroyed terminal.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    int m_listenFd[2] = {-1, -1};
    uint16_t m_port[2] = {0, 0};

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<Link> m_links;
    int m_accepted = 0;
    std::map<std::tuple<uint16_t, int, int>, FakeReply> m_scripts;  // sub-code/method -1: any
    std::function<bool(const ReceivedRequest&, FakeReply&)> m_handler;
    FakeReply m_default = FakeReply::ok();
    bool m_answerHeartbeats = true;
    bool m_silent = false;
    std::chrono::milliseconds m_delay{0};
    size_t m_split = 0;
    bool m_hold = false;
    std::vector<Held> m_held;
    std::map<const TcpConnection*, Outgoing> m_outgoing;
    std::vector<ReceivedRequest> m_requests;
    size_t m_heartbeats = 0;
};

}  // namespace dorvan_test
