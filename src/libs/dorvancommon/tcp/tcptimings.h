// Times and limits of the terminal links, in unscaled milliseconds; every
// value passes through dorvan::scaledMs where it is used.
#pragma once

#include <cstddef>
#include <cstdint>

struct TcpTimings {
    int64_t connectTimeoutMs = 10000;  // an asynchronous connect gives up
    int64_t watchdogMs = 15000;        // a link with no received byte for this long is lost
    int64_t heartbeatMs = 5000;        // heartbeat on every connected link
    int64_t peerCloseDelayMs = 500;    // a peer close is reported this much later
    size_t maxFrameBody = size_t(64) << 20;  // a longer announced body ends the link
};
