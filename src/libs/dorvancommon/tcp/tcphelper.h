// The registry of terminal links: one TcpClient per terminal and link mode,
// requests framed with a fresh sequence number, replies matched back to their
// callbacks, heartbeats on every connected link.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "tcp/itcphelper.h"
#include "tcp/tcptimings.h"

class EventLoop;
struct TerminalTcp;

class TcpHelper : public ITcpHelper {
public:
    // Where a terminal's link of one mode connects to.
    struct Endpoint {
        std::string ip;
        int port = 0;
        bool privacy = false;
    };
    // Called without the registry lock held; must not call back into the registry.
    using AddressLookup = std::function<Endpoint(const std::string& sn, EnTerminalTcpMode mode)>;

    // Starts the heartbeat thread. The lookup defaults to the store's
    // terminal record, the loop to the process-wide one.
    explicit TcpHelper(AddressLookup lookup = nullptr, TcpTimings timings = TcpTimings(),
                       std::shared_ptr<EventLoop> loop = nullptr);
    // Stops the heartbeat thread and closes every link; no handler or callback
    // of the registry runs afterwards.
    ~TcpHelper() override;
    TcpHelper(const TcpHelper&) = delete;
    TcpHelper& operator=(const TcpHelper&) = delete;

    void request(const DorvanRequestData& data, CompletionCallback callback) override;

    // Command 119: opens (sn, mode); link events go to callback from then on.
    void connect(const DorvanRequestData& data, CompletionCallback callback);
    // Command 120: closes (sn, mode); callback gets 0 "DisConnectSuccess".
    void disconnectFromHost(const std::string& sn, EnTerminalTcpMode mode, CompletionCallback callback);
    // Any other command: framed, sent, answered by the reply with its sequence.
    void sendData(const DorvanRequestData& data, CompletionCallback callback);

    // The terminal record's ip, privacy and tcpPort (syssetTcpPort for the
    // system-settings link).
    static Endpoint storeLookup(const std::string& sn, EnTerminalTcpMode mode);

    // Test hooks.
    void setNextSequence(int32_t next);
    size_t pendingCount(const std::string& sn);

private:
    using EntryPtr = std::shared_ptr<TerminalTcp>;
    void onLinkEvent(const EntryPtr& entry, EnTerminalTcpMode mode, uint16_t code, const char* text);
    void onReceiveData(const EntryPtr& entry, uint16_t status, std::string_view frame, EnTerminalTcpMode mode);
    int32_t nextSequence(const TerminalTcp& entry);
    void heartbeatLoop();

    std::mutex m_mutex;  // the registry; never held while a callback runs
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::map<std::string, EntryPtr> m_sockets;
    int32_t m_sequence = 4;
    AddressLookup m_lookup;
    const TcpTimings m_timings;
    std::shared_ptr<EventLoop> m_loop;
    std::thread m_heartbeat;
};
