// One terminal frame, decoded: the 24-byte header fields in wire order and
// the body bytes.
#pragma once

#include <cstdint>
#include <string>

struct AlphaHeader {
    uint32_t magic = 0;
    uint32_t sequence = 0;
    uint16_t marker = 0;          // frame kind: request, heartbeat, search
    uint16_t arg1 = 0;            // command number
    uint32_t argument = 0;        // laid out differently in requests and replies
    uint32_t length = 0;          // body bytes after the header
    uint16_t dataCheckSum = 0;
    uint16_t headerCheckSum = 0;

    bool operator==(const AlphaHeader& o) const {
        return magic == o.magic && sequence == o.sequence && marker == o.marker && arg1 == o.arg1 &&
               argument == o.argument && length == o.length && dataCheckSum == o.dataCheckSum &&
               headerCheckSum == o.headerCheckSum;
    }
    bool operator!=(const AlphaHeader& o) const { return !(*this == o); }
};

struct Alpha {
    AlphaHeader header;
    std::string body;  // bytes (UTF-8 JSON text or empty)

    bool operator==(const Alpha& o) const { return header == o.header && body == o.body; }
    bool operator!=(const Alpha& o) const { return !(*this == o); }
};
