// Feeds any text to the log masking. Whatever the text, nothing crashes and
// masking twice changes nothing more; a text that is JSON stays JSON, and
// every value under a secret key, also inside JSON carried in strings, is
// masked in it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "logredact.h"

namespace {

using RedactJson = nlohmann::json;

void redactFuzzCheck(bool ok) {
    if (!ok) std::abort();
}

constexpr int kRedactFuzzStringNesting = 8;
constexpr int kRedactFuzzDepth = 400;

bool parseJson(const std::string& text, RedactJson& out) {
    out = RedactJson::parse(text, nullptr, false);
    return !out.is_discarded();
}

int depthOf(const RedactJson& j, int limit) {
    if (limit <= 0) return 0;
    if (!j.is_structured()) return 0;
    int deepest = 0;
    for (const auto& e : j) deepest = std::max(deepest, depthOf(e, limit - 1));
    return deepest + 1;
}

// A secret key's value is gone: masked, or empty/null (nothing to hide).
bool hidden(const RedactJson& v) {
    return v.is_null() || (v.is_string() && (v.get_ref<const std::string&>().empty() || v == "***"));
}

void checkMasked(const RedactJson& j, int nesting) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (dorvan::isSecretKey(it.key())) {
                redactFuzzCheck(hidden(it.value()));
            } else {
                checkMasked(it.value(), nesting);
            }
        }
    } else if (j.is_array()) {
        for (const auto& e : j) checkMasked(e, nesting);
    } else if (j.is_string() && nesting < kRedactFuzzStringNesting) {
        const std::string& inner = j.get_ref<const std::string&>();
        const size_t first = inner.find_first_not_of(" \t\r\n");
        RedactJson nested;
        if (first != std::string::npos && (inner[first] == '{' || inner[first] == '[') && parseJson(inner, nested) &&
            depthOf(nested, kRedactFuzzDepth) < kRedactFuzzDepth)
            checkMasked(nested, nesting + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string masked = dorvan::redact(text);
    redactFuzzCheck(dorvan::redact(masked) == masked);
    if (!dorvan::mayHoldSecret(text)) redactFuzzCheck(masked == text);

    const dorvan::LogText shown(text);
    (void)shown.view();

    RedactJson parsed;
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos && (text[first] == '{' || text[first] == '[') &&
        parseJson(std::string(text), parsed) && depthOf(parsed, kRedactFuzzDepth) < kRedactFuzzDepth) {
        RedactJson after;
        redactFuzzCheck(parseJson(masked, after));
        checkMasked(after, 0);
    }
    return 0;
}
