// Codes and decodes terminal frames: a 24-byte little-endian header
// (magic "MLEK", sequence, marker, command, argument word, body length, data
// and header checksums) followed by the body. Stateless; safe on any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "alpha.h"

struct DorvanRequestData;

// Where a received byte stream stands, as cut by ProtocolAnalysis::cutFrame.
struct FrameCut {
    enum Kind {
        NeedMore,  // no whole frame yet; size = bytes needed in total so far known
        Whole,     // the buffer starts with one whole frame of size bytes
        Garbage,   // the buffer does not start with a usable frame: drop size bytes
    };
    Kind kind = NeedMore;
    size_t size = 0;
};

class ProtocolAnalysis {
public:
    static constexpr size_t HeaderSize = 24;
    // "MLEK" on the wire, read little-endian.
    static constexpr uint32_t Magic = 0x4B454C4D;
    static constexpr uint16_t MarkerRequest = 0x5251;
    static constexpr uint16_t MarkerHeartbeat = 0x504F;
    static constexpr uint16_t MarkerSearch = 0x8855;
    static constexpr uint16_t CommandHeartbeat = 3;
    static constexpr uint16_t CommandSearch = 129;
    // Largest body cutFrame accepts by default; a longer length is garbage.
    static constexpr size_t DefaultMaxBody = 16u * 1024u * 1024u;

    // Builds one whole frame into out (cleared first). The frame always
    // carries the constant magic; magic is only kept in the record.
    static void getAlphaByteArray(std::string& out, uint32_t magic, int32_t sequence, uint16_t marker,
                                  uint16_t arg1, uint32_t argument, bool withDataCheckSum,
                                  const std::string& body);
    // Writes the record's header (constant magic) at 0-23 of out and the body at 24.
    static void serializeSendData(const Alpha& alpha, std::string& out);
    // Decodes a received frame into out. Bytes that do not start with "MLEK"
    // leave out untouched. Fields past the end of frame read as 0; the body
    // is cut at the end of frame. Checksums are not verified.
    static void analysisRcvData(std::string_view frame, Alpha& out);

    // Request argument word: method, sub-code, low byte of param, 0.
    static uint32_t getSendArg2(uint16_t param, uint8_t subCode, uint8_t method);
    // Reply-style argument word: param high byte, param low byte, action, type.
    static uint32_t getRecArg2(uint8_t type, uint8_t action, uint16_t param);

    // Signed-byte sum of the first min(count, size) bytes, mod 65536; from is
    // not used (the sum always starts at byte 0).
    static uint16_t getPackageHeaderCheckSum(std::string_view frame, uint32_t from, uint32_t count);
    static void setPackageHeaderCheckSum(std::string& frame, uint16_t value);
    static uint16_t checkSum(std::string_view bytes);

    static uint8_t getAlphaWhat(const Alpha& alpha);
    static uint16_t getAlphaParam(const Alpha& alpha);
    static uint8_t getAlphaAction(const Alpha& alpha);
    static uint8_t getAlphaType(const Alpha& alpha);

    // The three frames the transports send.
    static std::string requestFrame(uint32_t sequence, const DorvanRequestData& request);
    static std::string heartbeatFrame();
    static std::string searchFrame();

    // Cuts a received stream: looks only at the given bytes. A buffer whose
    // start cannot be "MLEK", or whose length field exceeds maxBody, is
    // garbage; size then reaches up to the next place a frame could start.
    static FrameCut cutFrame(std::string_view buffer, size_t maxBody = DefaultMaxBody);
};
