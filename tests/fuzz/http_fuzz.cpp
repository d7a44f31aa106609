// Feeds any engine answer to the HTTP reply translation, and any reply body
// to the shape checks of the fetched server lists. The first byte picks the
// rule and whether a text came at all, the next two the engine's code, the
// rest is the text. A failure must never reach a caller as success, and a
// list taken as usable must be JSON the kit's readers accept.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "http/httpreplytranslator.h"
#include "http/httpserverlists.h"
#include "jsonserializer/jsonmodel.h"

namespace {

using dorvan::http::HttpReply;
using dorvan::http::HttpReplyRule;

void httpFuzzCheck(bool ok) {
    if (!ok) std::abort();
}

constexpr HttpReplyRule kHttpFuzzRules[] = {HttpReplyRule::Cloud, HttpReplyRule::Login,   HttpReplyRule::Post,
                                            HttpReplyRule::Get,   HttpReplyRule::Gateway, HttpReplyRule::Attachment};

void checkList(const std::string& text, bool usable) {
    if (!usable) return;
    nlohmann::json parsed;
    try {
        parsed = ns::parseText(text);
    } catch (const nlohmann::json::exception&) {
        httpFuzzCheck(false);
    }
    httpFuzzCheck(parsed.is_object() && !parsed.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const HttpReplyRule rule = kHttpFuzzRules[(data[0] & 0x7F) % (sizeof(kHttpFuzzRules) / sizeof(kHttpFuzzRules[0]))];
    const bool noText = (data[0] & 0x80) != 0;
    const uint16_t code = static_cast<uint16_t>(data[1] | (data[2] << 8));
    // The engine's texts are C strings: they end at the first NUL.
    const std::string text(reinterpret_cast<const char*>(data) + 3, size - 3);
    const std::string engineText(text.c_str());

    const HttpReply reply = dorvan::http::translateReply(rule, code, noText ? nullptr : engineText.c_str());
    if (code != 0) httpFuzzCheck(reply.code != 0);
    if (code == 0 && !noText) httpFuzzCheck(reply.code == 0 && reply.text == engineText);

    // The same through the callback form.
    uint16_t heardCode = 0;
    std::string heardText;
    int heard = 0;
    dorvan::http::makeReplyTranslator(rule, [&](uint16_t c, const char* t) {
        ++heard;
        heardCode = c;
        heardText = t ? t : "";
    })(code, noText ? nullptr : engineText.c_str());
    httpFuzzCheck(heard == 1 && heardCode == reply.code && heardText == reply.text);

    checkList(text, dorvan::http::isServerList(text));
    checkList(text, dorvan::http::isNodeTable(text));
    return 0;
}
