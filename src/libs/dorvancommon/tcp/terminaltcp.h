// What the link registry keeps per terminal; guarded by the registry's mutex.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "completioncallback.h"
#include "dorvanrequestdata.h"

class TcpClient;

struct TerminalTcp {
    struct Pending {
        CompletionCallback callback;
        EnTerminalTcpMode mode = en_NORMAL;  // the link the request went out on
    };

    std::string sn;
    std::map<EnTerminalTcpMode, std::shared_ptr<TcpClient>> m_tcpSockets;  // at most one link per mode
    std::map<EnTerminalTcpMode, CompletionCallback> m_connectCallBacks;   // latest connect request per mode
    std::map<int32_t, Pending> m_callBacks;                               // by frame sequence (4 and up)
    // Sequence of the data-collector ADD whose frames arrive with sequence 0, per link.
    std::map<EnTerminalTcpMode, int32_t> m_pickerSequence;
};
