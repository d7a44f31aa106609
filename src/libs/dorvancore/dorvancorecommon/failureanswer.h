// What the host hears when an operation raises instead of answering.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

enum class FailureKind { json, allocation, other, unknown };

struct FailureAnswer {
    uint16_t code = 0;
    std::string text;
    FailureKind kind = FailureKind::unknown;
};

// 16 with the library's text for a JSON or allocation failure, 1 with its
// text for any other standard failure, 1 with the code's text for anything
// else.
FailureAnswer failureAnswer(std::exception_ptr failure);
