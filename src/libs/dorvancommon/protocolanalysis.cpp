/*
 * Builds and parses terminal frames: a fixed 24-byte header written and read field by field
 * through BitConverter at fixed offsets, then the body. getAlphaByteArray is the builder behind
 * requestFrame, heartbeatFrame and searchFrame: it fills an AlphaHeader, writes it with putHeader,
 * appends the body, and finally stores a header checksum over bytes 0-21 at offset 22. On the
 * receive side cutFrame splits a stream into frame-sized pieces and analysisRcvData decodes one
 * piece into an Alpha. The argument-word helpers pack and unpack the 32-bit argument field.
 */
#include "protocolanalysis.h"

#include <algorithm>

#include "bitconverter.h"
#include "dorvanrequestdata.h"

namespace {

// The on-wire byte order of Magic; compared bytewise, so no endian conversion is needed.
constexpr char kMagicBytes[4] = {'M', 'L', 'E', 'K'};

// Little-endian field at offset; bytes beyond the end count as 0.
uint32_t fieldAt(std::string_view frame, size_t offset, size_t width) {
    if (offset >= frame.size()) return 0;
    const std::string_view bytes = frame.substr(offset, width);
    // Any width other than 2 is read as a 4-byte int; only 2 and 4 are used here.
    return width == 2 ? BitConverter::ByteToShort(bytes) : BitConverter::ByteToInt(bytes);
}

// True when the bytes from pos on could be the start of a frame (they match
// the magic as far as they go).
bool magicPrefixAt(std::string_view buffer, size_t pos) {
    // n shrinks near the end, so a trailing partial match counts: a buffer ending in "ML" matches
    // at size-2 with n = 2; pos must not exceed size.
    const size_t n = std::min<size_t>(4, buffer.size() - pos);
    return std::equal(kMagicBytes, kMagicBytes + n, buffer.begin() + pos);
}

size_t nextCandidate(std::string_view buffer, size_t from) {
    // Returns the first position at or after from that could start a frame, or buffer.size() when
    // none, so a trailing "MLE" is kept rather than dropped.
    for (size_t pos = from; pos < buffer.size(); ++pos) {
        if (magicPrefixAt(buffer, pos)) return pos;
    }
    return buffer.size();
}

// Header fields at 0-23 of out (the magic is the constant one).
void putHeader(const AlphaHeader& h, std::string& out) {
    // Only grows to 24; bytes past offset 23 already in out are left where they are.
    if (out.size() < ProtocolAnalysis::HeaderSize) out.resize(ProtocolAnalysis::HeaderSize, '\0');
    // h.magic is ignored; the constant is written.
    BitConverter::IntToBytes(out, 0, ProtocolAnalysis::Magic);
    BitConverter::IntToBytes(out, 4, h.sequence);
    BitConverter::ShortToBytes(out, 8, h.marker);
    BitConverter::ShortToBytes(out, 10, h.arg1);
    BitConverter::IntToBytes(out, 12, h.argument);
    BitConverter::IntToBytes(out, 16, h.length);
    BitConverter::ShortToBytes(out, 20, h.dataCheckSum);
    BitConverter::ShortToBytes(out, 22, h.headerCheckSum);
}

}  // namespace

uint16_t ProtocolAnalysis::checkSum(std::string_view bytes) {
    uint32_t sum = 0;
    // Each byte is sign-extended: 'M' (0x4D) plus 0xFF adds 0x4D - 1, giving 0x4C.
    for (char c : bytes) sum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(c)));
    return static_cast<uint16_t>(sum & 0xFFFF);
}

void ProtocolAnalysis::getAlphaByteArray(std::string& out, uint32_t magic, int32_t sequence,
                                         uint16_t marker, uint16_t arg1, uint32_t argument,
                                         bool withDataCheckSum, const std::string& body) {
    AlphaHeader h;
    h.magic = magic;
    h.sequence = static_cast<uint32_t>(sequence);
    h.marker = marker;
    h.arg1 = arg1;
    h.argument = argument;
    // With an empty body, length and dataCheckSum keep AlphaHeader's defaults.
    if (!body.empty()) {
        h.length = static_cast<uint32_t>(body.size());
        // searchFrame asks for the data checksum but passes an empty body, so none is computed.
        if (withDataCheckSum) h.dataCheckSum = checkSum(body);
    }
    // Header and body go straight into one block of the final size.
    out.clear();
    out.reserve(HeaderSize + body.size());
    putHeader(h, out);
    out.append(body);
    // Must follow putHeader because it sums the written bytes; 22 covers the data checksum and
    // excludes the header checksum field it overwrites.
    setPackageHeaderCheckSum(out, getPackageHeaderCheckSum(out, 0, 22));
}

void ProtocolAnalysis::serializeSendData(const Alpha& alpha, std::string& out) {
    putHeader(alpha.header, out);
    // The insert needs out to hold at least 24 bytes, which putHeader guarantees.
    out.insert(HeaderSize, alpha.body);
}

void ProtocolAnalysis::analysisRcvData(std::string_view frame, Alpha& out) {
    // Only four bytes are needed to decode; header fields beyond the end read as 0.
    if (frame.size() < 4 || !std::equal(kMagicBytes, kMagicBytes + 4, frame.begin())) return;
    AlphaHeader& h = out.header;
    h.magic = fieldAt(frame, 0, 4);
    h.sequence = fieldAt(frame, 4, 4);
    h.marker = static_cast<uint16_t>(fieldAt(frame, 8, 2));
    h.arg1 = static_cast<uint16_t>(fieldAt(frame, 10, 2));
    h.argument = fieldAt(frame, 12, 4);
    h.length = fieldAt(frame, 16, 4);
    h.dataCheckSum = static_cast<uint16_t>(fieldAt(frame, 20, 2));
    h.headerCheckSum = static_cast<uint16_t>(fieldAt(frame, 22, 2));
    if (frame.size() > HeaderSize) {
        // substr clamps, so the body is min(length, size - 24) bytes; anything past length is
        // dropped.
        out.body.assign(frame.substr(HeaderSize, h.length));
    } else {
        out.body.clear();
    }
}

uint32_t ProtocolAnalysis::getSendArg2(uint16_t param, uint8_t subCode, uint8_t method) {
    // param 0x1234, subCode 2, method 1 gives 0x00340201; the high byte of param is lost.
    return uint32_t(method) | (uint32_t(subCode) << 8) | (uint32_t(param & 0xFF) << 16);
}

uint32_t ProtocolAnalysis::getRecArg2(uint8_t type, uint8_t action, uint16_t param) {
    // type 1, action 2, param 0x1234 gives 0x01023412.
    return (uint32_t(type) << 24) | (uint32_t(action) << 16) | (uint32_t(param & 0xFF) << 8) |
           uint32_t(param >> 8);
}

uint16_t ProtocolAnalysis::getPackageHeaderCheckSum(std::string_view frame, uint32_t /*from*/,
                                                    uint32_t count) {
    return checkSum(frame.substr(0, std::min<size_t>(count, frame.size())));
}

void ProtocolAnalysis::setPackageHeaderCheckSum(std::string& frame, uint16_t value) {
    BitConverter::ShortToBytes(frame, 22, value);
}

uint8_t ProtocolAnalysis::getAlphaWhat(const Alpha& alpha) {
    // The low byte of the command field.
    return static_cast<uint8_t>(alpha.header.arg1 & 0xFF);
}

uint16_t ProtocolAnalysis::getAlphaParam(const Alpha& alpha) {
    // The low 16 bits of the argument word.
    return static_cast<uint16_t>(alpha.header.argument & 0xFFFF);
}

uint8_t ProtocolAnalysis::getAlphaAction(const Alpha& alpha) {
    // Bits 16-23 and 24-31 match where getRecArg2 places action and type.
    return static_cast<uint8_t>((alpha.header.argument >> 16) & 0xFF);
}

uint8_t ProtocolAnalysis::getAlphaType(const Alpha& alpha) {
    return static_cast<uint8_t>(alpha.header.argument >> 24);
}

std::string ProtocolAnalysis::requestFrame(uint32_t sequence, const DorvanRequestData& request) {
    std::string out;
    // The command becomes arg1, subCode is cut to 8 bits, and no data checksum is written.
    getAlphaByteArray(out, Magic, static_cast<int32_t>(sequence), MarkerRequest, request.command,
                      getSendArg2(request.param, static_cast<uint8_t>(request.subCode & 0xFF),
                                  request.method),
                      false, request.data);
    return out;
}

std::string ProtocolAnalysis::heartbeatFrame() {
    std::string out;
    // Sequence 0 and an empty body, so length stays at its default.
    getAlphaByteArray(out, Magic, 0, MarkerHeartbeat, CommandHeartbeat, 0, false, std::string());
    return out;
}

std::string ProtocolAnalysis::searchFrame() {
    std::string out;
    // Sequence -1 goes on the wire as 0xFFFFFFFF.
    getAlphaByteArray(out, Magic, -1, MarkerSearch, CommandSearch, 0, true, std::string());
    return out;
}

FrameCut ProtocolAnalysis::cutFrame(std::string_view buffer, size_t maxBody) {
    FrameCut cut;
    // An empty buffer means NeedMore, asking for a full header.
    if (buffer.empty()) {
        cut.size = HeaderSize;
        return cut;
    }
    if (!magicPrefixAt(buffer, 0)) {
        cut.kind = FrameCut::Garbage;
        // Starting the scan at 1 drops at least one byte, so the caller always makes progress.
        cut.size = nextCandidate(buffer, 1);
        return cut;
    }
    // The magic matches so far but the header is incomplete, so ask for 24 bytes.
    if (buffer.size() < HeaderSize) {
        cut.size = HeaderSize;
        return cut;
    }
    // Read into 64 bits so HeaderSize + length cannot overflow.
    const uint64_t length = BitConverter::ByteToInt(buffer.substr(16, 4));
    if (length > maxBody) {
        cut.kind = FrameCut::Garbage;
        // An implausible length is treated like bad magic; scanning resumes at the next possible
        // start.
        cut.size = nextCandidate(buffer, 1);
        return cut;
    }
    const uint64_t total = HeaderSize + length;
    cut.size = static_cast<size_t>(total);
    // Length 100 gives total 124: a 130-byte buffer is Whole with size 124, leaving 6 bytes for
    // the next call; a 50-byte buffer is NeedMore with size 124.
    cut.kind = buffer.size() >= total ? FrameCut::Whole : FrameCut::NeedMore;
    return cut;
}
