// Frame encode, decode and stream cutting.
#include <benchmark/benchmark.h>

#include <string>

#include "dorvanrequestdata.h"
#include "protocolanalysis.h"
#include "tcp/framesplitter.h"

namespace {

// Builds a request whose data is the body wrapped in 8 bytes of JSON, so an argument of 200 gives
// 208 bytes of data.
DorvanRequestData sampleRequest(size_t bodySize) {
    DorvanRequestData d;
    d.command = 42;
    d.subCode = 7;
    d.method = 5;
    d.param = 1;
    d.data = "{\"k\":\"" + std::string(bodySize, 'x') + "\"}";
    return d;
}

void BM_FrameEncode(benchmark::State& state) {
    const DorvanRequestData d = sampleRequest(static_cast<size_t>(state.range(0)));
    // The sequence number rises each iteration, so no two encoded frames are the same.
    uint32_t seq = 4;
    for (auto _ : state) {
        std::string frame = ProtocolAnalysis::requestFrame(seq++, d);
        benchmark::DoNotOptimize(frame);
    }
    // Throughput counts the header plus the data for each frame encoded.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(d.data.size() + ProtocolAnalysis::HeaderSize));
}
// The arguments are body sizes: empty, 200 bytes and 65536 bytes.
BENCHMARK(BM_FrameEncode)->Arg(0)->Arg(200)->Arg(64 << 10);

void BM_FrameDecode(benchmark::State& state) {
    // The frame is encoded once, outside the loop, so only decoding is timed.
    const std::string frame = ProtocolAnalysis::requestFrame(4, sampleRequest(static_cast<size_t>(state.range(0))));
    for (auto _ : state) {
        Alpha a;
        ProtocolAnalysis::analysisRcvData(frame, a);
        benchmark::DoNotOptimize(a);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(frame.size()));
}
BENCHMARK(BM_FrameDecode)->Arg(0)->Arg(200)->Arg(64 << 10);

void BM_StreamCut(benchmark::State& state) {
    // 100 merged frames, as one large read delivers them.
    std::string stream;
    // Sequence numbers run from 4 to 103, each with a 208-byte data field.
    for (uint32_t i = 0; i < 100; ++i) stream += ProtocolAnalysis::requestFrame(i + 4, sampleRequest(200));
    for (auto _ : state) {
        size_t frames = 0;
        // The callback returns true for every frame and counts it, so the cutting work stays
        // observable.
        auto r = FrameSplitter::split(stream, ProtocolAnalysis::DefaultMaxBody, [&](std::string_view) {
            ++frames;
            return true;
        });
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(frames);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
}
BENCHMARK(BM_StreamCut);

}  // namespace
