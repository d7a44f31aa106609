#include "logredact.h"

#include <algorithm>
#include <cctype>

namespace dorvan {
namespace {

constexpr std::string_view kMask = "***";
// Longer quoted texts are not taken as keys; keeps the scan linear.
constexpr size_t kMaxKeyLength = 64;

char lowerChar(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// needle is lower case.
bool equalsNoCase(std::string_view s, std::string_view needle) {
    if (s.size() != needle.size()) return false;
    for (size_t i = 0; i < s.size(); ++i)
        if (lowerChar(s[i]) != needle[i]) return false;
    return true;
}

bool containsNoCase(std::string_view s, std::string_view needle) {
    for (size_t i = 0; i + needle.size() <= s.size(); ++i)
        if (equalsNoCase(s.substr(i, needle.size()), needle)) return true;
    return false;
}

bool isKeyChar(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || c == '-' || c == '.';
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The quote that opens a quoted key or value at i: `"`, `\"` (JSON inside a
// JSON string) or `'`; empty when none.
std::string_view quoteAt(std::string_view t, size_t i) {
    if (i >= t.size()) return {};
    if (t[i] == '"') return t.substr(i, 1);
    if (t[i] == '\'') return t.substr(i, 1);
    if (t[i] == '\\' && i + 1 < t.size() && t[i + 1] == '"') return t.substr(i, 2);
    return {};
}

// Position of the quote closing a text opened by q whose content starts at i,
// or npos when it never closes.
size_t closingQuote(std::string_view t, size_t i, std::string_view q, size_t limit) {
    size_t end = std::min(t.size(), limit == std::string_view::npos ? t.size() : i + limit);
    while (i < end) {
        if (q == "\\\"") {
            // Inside an escaped string an inner quote or backslash is escaped twice.
            if (t.compare(i, 4, "\\\\\\\"") == 0 || t.compare(i, 4, "\\\\\\\\") == 0) {
                i += 4;
                continue;
            }
            if (t.compare(i, 2, "\\\"") == 0) return i;
            ++i;
        } else if (q == "\"") {
            if (t[i] == '\\') {
                i += 2;
                continue;
            }
            if (t[i] == '"') return i;
            ++i;
        } else {
            if (t[i] == q[0]) return i;
            ++i;
        }
    }
    return std::string_view::npos;
}

// End (one past) of a balanced {...} or [...] starting at i; text end when
// it never closes. Inside an escaped JSON string the quotes are escaped too,
// so there only the brackets are counted.
size_t balancedEnd(std::string_view t, size_t i, bool escaped) {
    int depth = 0;
    bool inString = false;
    for (; i < t.size(); ++i) {
        char c = t[i];
        if (escaped) {
            if (c == '{' || c == '[') ++depth;
            else if ((c == '}' || c == ']') && --depth == 0) return i + 1;
            continue;
        }
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '{' || c == '[') ++depth;
        else if ((c == '}' || c == ']') && --depth == 0) return i + 1;
    }
    return t.size();
}

bool endsBareValue(char c) {
    return std::isspace(static_cast<unsigned char>(c)) || c == ',' || c == ';' || c == '&' ||
           c == '}' || c == ']' || c == ')' || c == '"' || c == '\'' || c == '\\';
}

struct KeyMatch {
    size_t valueStart = 0;   // first byte of the value (after separator and blanks)
    std::string_view quote;  // quote the key stood in (empty: bare key)
    bool secret = false;
    size_t next = 0;         // where to continue when nothing is masked
};

// Recognises `<q>key<q> :` / `key =` at i. False when i does not start a key.
bool matchKey(std::string_view t, size_t i, KeyMatch& m) {
    std::string_view q = quoteAt(t, i);
    size_t keyStart, keyEnd, after;
    if (!q.empty()) {
        keyStart = i + q.size();
        keyEnd = closingQuote(t, keyStart, q, kMaxKeyLength);
        if (keyEnd == std::string_view::npos || keyEnd == keyStart) return false;
        after = keyEnd + q.size();
    } else {
        if (!isKeyChar(t[i]) || (i > 0 && isKeyChar(t[i - 1]))) return false;
        keyStart = i;
        keyEnd = i;
        while (keyEnd < t.size() && isKeyChar(t[keyEnd])) ++keyEnd;
        after = keyEnd;
    }
    m.next = after;
    size_t p = after;
    while (p < t.size() && isBlank(t[p])) ++p;
    if (p >= t.size() || (t[p] != ':' && t[p] != '=')) return false;
    if (p + 1 < t.size() && t[p + 1] == '=') return false;  // "==" compares, not assigns
    ++p;
    while (p < t.size() && isBlank(t[p])) ++p;
    m.valueStart = p;
    m.quote = q;
    m.secret = isSecretKey(t.substr(keyStart, keyEnd - keyStart));
    return true;
}

// The JSON library's parse errors quote the input they stopped in ("...; last
// read: '<input>'"), without its key: that may be the inside of a secret.
constexpr std::string_view kParserEcho = "last read: '";

std::string maskParserEcho(std::string_view t) {
    std::string out;
    size_t copied = 0;
    for (size_t at = t.find(kParserEcho); at != std::string_view::npos; at = t.find(kParserEcho, copied)) {
        const size_t start = at + kParserEcho.size();
        // The echo may hold apostrophes itself: it ends before the library's
        // "; expected ..." or at the last apostrophe of the text.
        size_t end = t.find("'; expected ", start);
        if (end == std::string_view::npos) end = t.rfind('\'');
        if (end == std::string_view::npos || end < start) end = t.size();
        out.append(t.substr(copied, start - copied));
        out.append(kMask);
        copied = end;
    }
    out.append(t.substr(copied));
    return out;
}

}  // namespace

bool isSecretKey(std::string_view key) {
    // Covers password, newPassword, passWordFtp, authPassword, token, qeltoToken,
    // routineToken, accessKeySecret, sharedSecretKey and their relatives.
    return equalsNoCase(key, "signature") || equalsNoCase(key, "policy") ||
           containsNoCase(key, "password") || containsNoCase(key, "secret") ||
           containsNoCase(key, "token");
}

std::string redact(std::string_view text) {
    const std::string echoMasked = maskParserEcho(text);
    const std::string_view t = echoMasked;
    std::string out;
    out.reserve(t.size());
    size_t copied = 0;  // t[0, copied) is already in out
    size_t i = 0;
    bool unclosed[2] = {false, false};  // per quote kind: a search found no close, so stop searching
    while (i < t.size()) {
        KeyMatch m;
        if (!matchKey(t, i, m)) {
            // A "..." (or \"...\") text that is no key is passed over whole,
            // its inside redacted on its own: an apostrophe or quote inside it
            // must not shift what the scan takes for the keys and values after it.
            const std::string_view q = quoteAt(t, i);
            if ((q == "\"" || q == "\\\"") && (i == 0 || t[i - 1] != '\\') && !unclosed[q.size() - 1]) {
                const size_t close = closingQuote(t, i + q.size(), q, std::string_view::npos);
                if (close != std::string_view::npos) {
                    out.append(t.substr(copied, i + q.size() - copied));
                    out.append(redact(t.substr(i + q.size(), close - i - q.size())));
                    copied = close;
                    i = close + q.size();
                    continue;
                }
                unclosed[q.size() - 1] = true;
            }
            ++i;
            continue;
        }
        if (!m.secret) {
            i = m.next;
            continue;
        }
        size_t v = m.valueStart;
        if (v >= t.size()) break;
        size_t end;  // one past the value
        std::string replacement;
        std::string_view vq = quoteAt(t, v);
        if (!vq.empty()) {
            size_t close = closingQuote(t, v + vq.size(), vq, std::string_view::npos);
            if (close == v + vq.size()) {  // empty text: nothing to hide
                i = close + vq.size();
                continue;
            }
            end = close == std::string_view::npos ? t.size() : close + vq.size();
            replacement = std::string(vq) + std::string(kMask) + std::string(vq);
        } else {
            if (t[v] == '{' || t[v] == '[') {
                end = balancedEnd(t, v, m.quote.size() == 2);
            } else {
                end = v;
                while (end < t.size() && !endsBareValue(t[end])) ++end;
                if (end == v || t.compare(v, end - v, "null") == 0) {
                    i = std::max(end, i + 1);
                    continue;
                }
            }
            // Keep JSON valid where the key was quoted.
            replacement = std::string(m.quote) + std::string(kMask) + std::string(m.quote);
        }
        out.append(t.substr(copied, v - copied));
        out.append(replacement);
        copied = end;
        i = end;
    }
    out.append(t.substr(copied));
    return out;
}

}  // namespace dorvan
