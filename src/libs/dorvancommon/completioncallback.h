// The shape of every asynchronous answer inside the kit.
#pragma once

#include <cstdint>
#include <functional>

// (status code, NUL-terminated JSON text or message). 0 is success.
using CompletionCallback = std::function<void(uint16_t, const char*)>;
