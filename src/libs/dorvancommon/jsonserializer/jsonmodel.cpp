/*
 * Supplies the helpers under the generated records: compact dumping, a depth-checked parse, the
 * serial-number object form, and coercion of JSON values to strings and maps. parseText is the
 * text entry for findValueOfKey, findKey, from_vectorOfTString and from_string. It rejects
 * over-deep nesting before the library parser runs. from_string first tries a byte-level match of
 * a lone sn member.
 */
#include "jsonserializer/jsonmodel.h"

#include <string_view>

#include "dorvancore/dorvan_export.h"
#include "jsonserializer/jsonkeys.h"

namespace ns {

// A bare string travels as an object holding the string under the sn key.
DORVAN_API void to_json(nlohmann::json& j, const std::string& sn) {
    j[g_jSn] = sn;
}

// at throws when the key is missing.
DORVAN_API void from_json(const nlohmann::json& j, std::string& sn) {
    sn = j.at(g_jSn).get<std::string>();
}

std::string dumpCompact(const nlohmann::json& j) {
    // No indentation and ensure_ascii off, so non-ASCII text stays raw UTF-8.
    return j.dump(-1, ' ', false);
}

nlohmann::json parseText(const std::string& text) {
    // Brackets inside strings do not count; a malformed text is left to the parser.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Example: with kMaxJsonDepth 3, [[[[ ]]]] throws at byte 4, while brackets inside
            // strings never count.
            if (++depth > kMaxJsonDepth) {
                throw nlohmann::json::parse_error::create(
                    101, i + 1, "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels", nullptr);
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return nlohmann::json::parse(text);
}

namespace {

bool isJsonBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// True with sn set when text is exactly one "sn" member holding printable
// ASCII without escapes; false for every other text, whatever it holds.
bool plainSerialNumber(const std::string& text, std::string& sn) {
    const char* p = text.data();
    const char* const end = p + text.size();
    auto blanks = [&] {
        while (p < end && isJsonBlank(*p)) ++p;
    };
    auto take = [&](std::string_view token) {
        if (static_cast<size_t>(end - p) < token.size() || std::string_view(p, token.size()) != token) return false;
        p += token.size();
        return true;
    };
    blanks();
    if (!take("{")) return false;
    blanks();
    if (!take("\"sn\"")) return false;
    blanks();
    if (!take(":")) return false;
    blanks();
    if (!take("\"")) return false;
    const char* const first = p;
    while (p < end && *p != '"') {
        const unsigned char c = static_cast<unsigned char>(*p);
        // Control bytes, non-ASCII bytes and backslashes send the text to the full parser instead,
        // which decodes escapes.
        if (c < 0x20 || c > 0x7e || c == '\\') return false;
        ++p;
    }
    const char* const last = p;
    if (!take("\"")) return false;
    blanks();
    if (!take("}")) return false;
    blanks();
    if (p != end) return false;
    // Example: ' {"sn" : "AB12"} ' gives AB12, while an added member or a trailing comma returns
    // false and leaves sn untouched.
    sn.assign(first, last);
    return true;
}

}  // namespace

void from_string(const std::string& text, std::string& sn) {
    if (plainSerialNumber(text, sn)) return;
    const nlohmann::json j = parseText(text);
    from_json(j, sn);
}

std::string getStringFromKey(const nlohmann::json& v) {
    // Example: 5 gives "5", {"a":1} gives its compact text, and "x" gives x without quotes.
    if (v.is_number() || v.is_object()) return dumpCompact(v);
    return v.get<std::string>();  // throws 302 for null, boolean, array
}

std::vector<std::string> getStringsFromKey(const nlohmann::json& v) {
    std::vector<std::string> out;
    // An array gives its elements, an object its values in key order, null nothing, and a scalar
    // itself.
    for (const auto& e : v) out.push_back(getStringFromKey(e));
    return out;
}

std::vector<std::string> getStringsFromKey(const nlohmann::json& v, const std::string& key) {
    if (!v.is_object()) return {};
    auto it = v.find(key);
    if (it == v.end()) return {};
    return getStringsFromKey(*it);
}

std::map<std::string, std::string> getMapsFromKey(const nlohmann::json& v) {
    std::map<std::string, std::string> out;
    // Values are dumped, so {"a":"x"} maps a to "x" with its quotes kept.
    for (auto it = v.begin(); it != v.end(); ++it) out[it.key()] = dumpCompact(it.value());
    return out;
}

}  // namespace ns
