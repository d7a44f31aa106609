// Feeds arbitrary bytes to the link's stream splitter in arbitrary chunkings:
// however the bytes arrive, the same frames must come out, each a whole
// frame, and the splitter must never consume what it has not seen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "protocolanalysis.h"
#include "tcp/framesplitter.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

struct Outcome {
    std::vector<std::string> frames;
    bool oversized = false;
};

// Reads the stream the way a link does: bytes join a buffer, the splitter
// consumes from its front, the rest waits for the next chunk.
Outcome read(std::string_view stream, const std::vector<size_t>& chunks, size_t maxBody) {
    Outcome out;
    std::string buffer;
    size_t pos = 0;
    size_t i = 0;
    while (pos < stream.size() && !out.oversized) {
        size_t n = chunks.empty() ? stream.size() : chunks[i++ % chunks.size()];
        if (n == 0) n = 1;
        buffer.append(stream.substr(pos, n));
        pos += std::min(n, stream.size() - pos);
        auto r = FrameSplitter::split(buffer, maxBody, [&](std::string_view f) {
            check(f.size() >= ProtocolAnalysis::HeaderSize);
            check(f.substr(0, 4) == std::string_view("MLEK", 4));
            Alpha a;
            ProtocolAnalysis::analysisRcvData(f, a);
            check(a.header.length <= maxBody && f.size() == ProtocolAnalysis::HeaderSize + a.header.length);
            out.frames.emplace_back(f);
            return true;
        });
        check(r.consumed <= buffer.size() && r.dropped <= r.consumed);
        out.oversized = r.oversized;
        buffer.erase(0, r.consumed);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first bytes choose the chunk sizes, the rest is the stream.
    const size_t nChunks = data[0] % 8;
    if (size < 1 + nChunks) return 0;
    std::vector<size_t> chunks;
    for (size_t i = 0; i < nChunks; ++i) chunks.push_back(1 + data[1 + i] % 64);
    const std::string_view stream(reinterpret_cast<const char*>(data) + 1 + nChunks, size - 1 - nChunks);

    for (size_t maxBody : {size_t(64), size_t(1) << 20}) {
        const Outcome whole = read(stream, {}, maxBody);
        const Outcome pieces = read(stream, chunks, maxBody);
        check(whole.oversized == pieces.oversized);
        check(whole.frames == pieces.frames);
    }
    return 0;
}
