/*
 * Repeatedly applies ProtocolAnalysis::cutFrame to the unconsumed tail of the buffer and passes
 * whole frames to the sink. It skips garbage and stops on a partial frame, on a header whose
 * length is over the limit, or when the sink returns false.
 */
#include "tcp/framesplitter.h"

#include "protocolanalysis.h"

FrameSplitter::Result FrameSplitter::split(std::string_view buffer, size_t maxBody, const FrameSink& onFrame) {
    Result r;
    while (r.consumed < buffer.size()) {
        const std::string_view rest = buffer.substr(r.consumed);
        const FrameCut cut = ProtocolAnalysis::cutFrame(rest, maxBody);
        if (cut.kind == FrameCut::NeedMore) break;
        if (cut.kind == FrameCut::Garbage) {
            // A whole header with the magic is cut as garbage only for its length.
            if (rest.size() >= ProtocolAnalysis::HeaderSize && rest.substr(0, 4) == std::string_view("MLEK", 4)) {
                // None of the oversized header is consumed; the caller decides what becomes of the
                // link.
                r.oversized = true;
                break;
            }
            r.consumed += cut.size;
            r.dropped += cut.size;
            continue;
        }
        // The frame counts as consumed even when the sink returns false, so it is never delivered
        // twice.
        r.consumed += cut.size;
        if (!onFrame(rest.substr(0, cut.size))) break;
    }
    return r;
}
