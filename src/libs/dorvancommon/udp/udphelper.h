// The search channel over one UdpSocket: sends the header-only search frame
// and hands every search answer's payload to the latest search's receiver.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "udp/iudphelper.h"

class UdpSocket;

class UdpHelper : public IUdpHelper {
public:
    using ResultCallback = std::function<void(std::string json, std::string ip)>;

    // The socket binds localPort; by default the configured search local port.
    explicit UdpHelper(std::optional<uint16_t> localPort = std::nullopt);
    // Stops the socket before anything else goes: no receiver runs afterwards.
    ~UdpHelper() override;
    UdpHelper(const UdpHelper&) = delete;
    UdpHelper& operator=(const UdpHelper&) = delete;

    // The argument is not used: the socket binds the port given at construction.
    void init(int port) override;
    int serchTerminal(const char* ip, unsigned int port, ResultCallback callback) override;
    // Hands one answer to the current receiver.
    void returnData(std::string json, std::string ip);

    // The bound local port, 0 before init or when the bind failed.
    uint16_t localPort() const;

private:
    void onDatagram(const std::string& bytes, const std::string& ip);
    // One line for the datagrams that were no search answer since the last search.
    void reportDropped();

    mutable std::mutex m_mutex;
    std::shared_ptr<UdpSocket> m_socket;
    ResultCallback m_serchResultCallBack;
    std::function<void(std::string, std::string)> m_replyHandler;
    uint16_t m_localPort;
    size_t m_dropped = 0;  // datagrams that were no search answer, since the last search
};
