/*
 * Runs FrameSplitter::split over byte strings built from fake frames. It checks which frames reach
 * the callback and what the Result reports: bytes consumed, bytes dropped as garbage, and whether
 * an oversized length stopped the cut. The callback returns false to stop early, and whatever is
 * not consumed is left for a later call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "faketerminal.h"
#include "tcp/framesplitter.h"

namespace framesplitter_test {

using dorvan_test::FakeFrame;

namespace {

struct Cut {
    std::vector<std::string> frames;
    FrameSplitter::Result result;
};

// Copies each frame, because the string_view points into bytes. Returning false once stopAfter
// frames are held stops the split.
Cut cut(const std::string& bytes, size_t maxBody = 1024, size_t stopAfter = 100) {
    Cut c;
    c.result = FrameSplitter::split(bytes, maxBody, [&](std::string_view f) {
        c.frames.emplace_back(f);
        return c.frames.size() < stopAfter;
    });
    return c;
}

}  // namespace

TEST(FrameSplitter, CutsWholeFramesSkipsGarbageAndStopsWhereItMust) {
    const std::string a = FakeFrame{5, 42, 0, 0, 0, "{}"}.bytes();
    const std::string b = FakeFrame{6, 3, 0, 0, 0, ""}.bytes();
    std::string big = FakeFrame{7, 42, 0, 0, 0, ""}.bytes();
    // With byte 16 zero and byte 17 set to 0x10, the length reads 0x1000 = 4096, above the 1024
    // limit that cut passes by default.
    big[17] = '\x10';  // announces 4096 bytes

    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> frames;
        size_t consumed;
        size_t dropped;
        bool oversized;
    };
    // "xyzML": the first three bytes are dropped and counted as consumed, while the last two stay
    // unconsumed because they could begin a frame. In the oversized case only a's bytes are
    // consumed, so neither big nor b is cut.
    const std::vector<Case> cases = {
        {"empty", "", {}, 0, 0, false},
        {"two merged", a + b, {a, b}, a.size() + b.size(), 0, false},
        {"partial header waits", a.substr(0, 10), {}, 0, 0, false},
        {"partial body waits", a + b.substr(0, 23), {a}, a.size(), 0, false},
        {"garbage then frame", "xyz" + a, {a}, 3 + a.size(), 3, false},
        {"magic prefix at the end waits", "xyzML", {}, 3, 3, false},
        {"oversized header stops", a + big + b, {a}, a.size(), 0, true},
    };
    for (const Case& c : cases) {
        Cut got = cut(c.bytes);
        EXPECT_EQ(got.frames, c.frames) << c.name;
        EXPECT_EQ(got.result.consumed, c.consumed) << c.name;
        EXPECT_EQ(got.result.dropped, c.dropped) << c.name;
        EXPECT_EQ(got.result.oversized, c.oversized) << c.name;
    }

    // With stopAfter set to 1 the callback returns false right after a, so only a's bytes are
    // consumed.
    Cut stopped = cut(a + b + a, 1024, 1);
    EXPECT_EQ(stopped.frames, std::vector<std::string>{a});
    EXPECT_EQ(stopped.result.consumed, a.size()) << "a stop keeps the rest for later";
}

}  // namespace framesplitter_test
