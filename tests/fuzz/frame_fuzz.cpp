// Feeds arbitrary bytes to the frame decoder and the stream cutter; any
// out-of-bounds read, endless loop or broken invariant aborts the run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bitconverter.h"
#include "protocolanalysis.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

void decodeOne(std::string_view in) {
    Alpha alpha;
    ProtocolAnalysis::analysisRcvData(in, alpha);
    check(alpha.body.size() <= alpha.header.length);
    check(alpha.body.size() + ProtocolAnalysis::HeaderSize <= in.size() || alpha.body.empty());
    (void)ProtocolAnalysis::getAlphaParam(alpha);
    (void)ProtocolAnalysis::getAlphaAction(alpha);
    (void)ProtocolAnalysis::getAlphaType(alpha);
}

// Cuts the bytes the way a link reads its stream: whole frames are decoded
// and re-encoded, garbage dropped, until more bytes would be needed.
void cutStream(std::string_view in, size_t maxBody) {
    while (true) {
        const FrameCut cut = ProtocolAnalysis::cutFrame(in, maxBody);
        if (cut.kind == FrameCut::NeedMore) {
            check(cut.size > in.size());
            return;
        }
        check(cut.size >= 1 && cut.size <= in.size());
        if (cut.kind == FrameCut::Whole) {
            const std::string_view frame = in.substr(0, cut.size);
            Alpha alpha;
            ProtocolAnalysis::analysisRcvData(frame, alpha);
            check(alpha.body.size() == alpha.header.length);
            std::string again;
            ProtocolAnalysis::serializeSendData(alpha, again);
            check(again == frame);
        }
        in.remove_prefix(cut.size);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    decodeOne(in);
    cutStream(in, ProtocolAnalysis::DefaultMaxBody);
    cutStream(in, 64);

    bool ok = false;
    (void)BitConverter::ByteToASCIIToInt(in.substr(0, 16), &ok);
    (void)BitConverter::ByteToASCIIToShort(in.substr(0, 16), &ok);

    // Building from fuzzed header values must decode back to the same fields.
    if (size >= 12) {
        const std::string body(in.substr(12));
        std::string frame;
        const uint32_t seq = BitConverter::ByteToInt(in.substr(0, 4));
        const uint32_t argument = BitConverter::ByteToInt(in.substr(4, 4));
        const uint16_t marker = BitConverter::ByteToShort(in.substr(8, 2));
        const uint16_t arg1 = BitConverter::ByteToShort(in.substr(10, 2));
        ProtocolAnalysis::getAlphaByteArray(frame, 0, static_cast<int32_t>(seq), marker, arg1,
                                            argument, (size & 1) != 0, body);
        Alpha alpha;
        ProtocolAnalysis::analysisRcvData(frame, alpha);
        check(alpha.header.sequence == seq && alpha.header.argument == argument &&
              alpha.header.marker == marker && alpha.header.arg1 == arg1 && alpha.body == body);
        check(alpha.header.headerCheckSum ==
              ProtocolAnalysis::getPackageHeaderCheckSum(frame, 0, 22));
    }
    return 0;
}
