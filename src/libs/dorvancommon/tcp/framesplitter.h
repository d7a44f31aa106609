// Cuts whole frames off the front of a received byte stream, the way every
// link reads: bytes that cannot start a frame are skipped, a partial frame
// waits for more bytes, and a header announcing an absurd body stops the cut.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

class FrameSplitter {
public:
    struct Result {
        size_t consumed = 0;     // bytes the caller may drop from its buffer
        size_t dropped = 0;      // of those, bytes that were no frame
        bool oversized = false;  // stopped at a header whose length exceeds maxBody
    };
    // Gets each whole frame (header and body); returns false to stop cutting.
    using FrameSink = std::function<bool(std::string_view frame)>;

    static Result split(std::string_view buffer, size_t maxBody, const FrameSink& onFrame);
};
