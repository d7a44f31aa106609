// Turns the engine's (code, text) into what a cloud client caller receives.
#pragma once

#include <cstdint>
#include <string>

#include "completioncallback.h"

namespace dorvan {
namespace http {

enum class HttpReplyRule { Cloud, Login, Post, Get, Gateway, Attachment };

struct HttpReply {
    uint16_t code = 0;
    std::string text;
};

// `text` null means the engine handed no text at all.
HttpReply translateReply(HttpReplyRule rule, uint16_t code, const char* text);

// A callback that applies `rule` and then calls (its own copy of) `cb`.
CompletionCallback makeReplyTranslator(HttpReplyRule rule, CompletionCallback cb);

}  // namespace http
}  // namespace dorvan
