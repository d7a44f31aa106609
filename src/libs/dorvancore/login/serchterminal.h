// Terminal discovery: sends the UDP search to one address, the broadcast
// address or every address of a range, stores each answering terminal under
// its serial number with the address it answered from, and hands the
// completed record to the caller once per answer. Also lists every stored
// terminal without asking any of them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "completioncallback.h"

class IDataManager;
class UdpHelper;
enum class DorvanFieldName : int16_t;
namespace ns {
struct SearchResponseData;
}

class SerchTerminal {
public:
    using Row = std::map<std::string, std::string>;

    // Codes besides 0 (answer) that reach the callback.
    static constexpr uint16_t ERR_NO_SENDER = 65311;  // an answer without sender address

    // The process-wide store; the channel binds the configured local port.
    SerchTerminal();
    SerchTerminal(IDataManager& dataManager, std::optional<uint16_t> localPort);
    // Stops the search channel: no answer is handled afterwards.
    ~SerchTerminal();
    // Stops the channels now, while others may still hold the module (process
    // exit): no answer is handled once it returns, and searches send nothing.
    void shutdown();
    SerchTerminal(const SerchTerminal&) = delete;
    SerchTerminal& operator=(const SerchTerminal&) = delete;

    // Searches one dotted IPv4 address (or the broadcast address) on every
    // channel (type 1 only with all). The port argument is not used: each
    // channel has its own destination port. Returns once the frames are out;
    // cb then receives (0, record) per answer until the next search of any
    // kind. A malformed address answers 65317 and sends nothing; a channel
    // whose port is taken answers 65302.
    void serchTerminal(CompletionCallback cb, bool all, const char* ip, unsigned int port);
    void serchAppointIp(CompletionCallback cb, bool all, const char* ip, unsigned int port);
    // Searches every address from begin to last. Both must be dotted IPv4
    // addresses (65317 otherwise) in one /24 network with begin not after
    // last (65288 otherwise); on any error nothing is sent.
    void serchAppointRangeIp(CompletionCallback cb, std::string begin, std::string last, unsigned int port);

    // Fills the record's stored documents from the terminal record of its sn.
    void setScreenConfigInfo(ns::SearchResponseData& record);
    // Answers (0, JSON array of every stored terminal) before it returns.
    void findAllTerminalsFromDb(CompletionCallback cb);
    static void string2intOfDb(Row& row, ns::SearchResponseData& record);
    // The terminal-record columns a search record sets in every write of it
    // (rotation "0"); each writer adds its own.
    static std::map<DorvanFieldName, std::string> storeColumns(const ns::SearchResponseData& record);

    // Destination port of a channel type: the search port, type 1 ten above.
    static unsigned int channelPort(int type);
    // Local port of channel 0 (0 when it could not bind).
    uint16_t localPort() const;

private:
    // What one search has met, from its sending until the next search takes
    // the channels over: the answers handled, by sender and bytes, and what
    // was dropped. Its end writes one summary line.
    struct Window;

    void search(const char* operation, CompletionCallback cb, bool all, const char* ip);
    // Sends the search frame to ip on the channels; a taken port answers 65302.
    void sendOnChannels(const char* operation, const CompletionCallback& cb, bool all, const std::string& ip,
                        bool rangeVariant, const std::shared_ptr<Window>& window);
    // An answer repeated within the window is handled once; a datagram that
    // is no terminal description is counted and dropped.
    void handleAnswer(const CompletionCallback& cb, bool rangeVariant, const std::string& payload,
                      const std::string& ip, Window& window);
    // Stores the answer's record and completes it; the answer text. Throws
    // on a broken stored document.
    std::string completeAnswer(bool rangeVariant, ns::SearchResponseData& record, const std::string& ip);

    // Range-search working values, kept until the next range search.
    std::string m_rangeBegin;
    std::string m_rangeLast;
    std::string m_rangeCurrent;

    std::mutex m_mutex;  // the range values; serialises setScreenConfigInfo's store reads
    IDataManager& m_dataManager;
    mutable std::mutex m_channelsMutex;  // m_channels
    std::map<int, std::shared_ptr<UdpHelper>> m_channels;
};
