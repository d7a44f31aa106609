// The terminal search channel as the search module sees it.
#pragma once

#include <functional>
#include <string>

class IUdpHelper {
public:
    virtual ~IUdpHelper() = default;
    // Binds the channel's receive socket; comes before the first search.
    virtual void init(int port) = 0;
    // Makes callback the channel's one answer receiver (json, sender ip) and
    // sends the search frame to ip:port. 1 when the receive port could not
    // be bound, otherwise 0.
    virtual int serchTerminal(const char* ip, unsigned int port,
                              std::function<void(std::string json, std::string ip)> callback) = 0;
};
