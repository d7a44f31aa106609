#include "logredact.h"

#include <algorithm>
#include <cctype>
#include <vector>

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

// Every JSON whitespace separates a key from its value.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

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

// The text of a JSON string's inside (no quotes): escapes resolved, \uXXXX
// as UTF-8 (a lone surrogate as U+FFFD). False when it is not valid JSON.
bool decodeJsonString(std::string_view raw, std::string& out) {
    out.clear();
    out.reserve(raw.size());
    auto hex4 = [&](size_t at, unsigned& v) {
        if (at + 4 > raw.size()) return false;
        v = 0;
        for (size_t k = at; k < at + 4; ++k) {
            const char c = raw[k];
            v <<= 4;
            if (c >= '0' && c <= '9') v |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f') v |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= unsigned(c - 'A' + 10);
            else return false;
        }
        return true;
    };
    auto utf8 = [&](unsigned cp) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    };
    for (size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c != '\\') {
            if (static_cast<unsigned char>(c) < 0x20) return false;
            out += c;
            continue;
        }
        if (++i >= raw.size()) return false;
        switch (raw[i]) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                unsigned cp = 0;
                if (!hex4(i + 1, cp)) return false;
                i += 4;
                if (cp >= 0xD800 && cp < 0xDC00) {
                    unsigned low = 0;
                    if (i + 2 < raw.size() && raw[i + 1] == '\\' && raw[i + 2] == 'u' && hex4(i + 3, low) &&
                        low >= 0xDC00 && low < 0xE000) {
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        i += 6;
                    } else {
                        cp = 0xFFFD;
                    }
                } else if (cp >= 0xDC00 && cp < 0xE000) {
                    cp = 0xFFFD;
                }
                utf8(cp);
                break;
            }
            default:
                return false;
        }
    }
    return true;
}

// A key as written may spell its letters with escapes ("\u0070assword").
std::string decodedKey(std::string_view raw) {
    if (raw.find('\\') == std::string_view::npos) return std::string(raw);
    std::string out;
    if (!decodeJsonString(raw, out)) return std::string(raw);
    return out;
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
    m.secret = isSecretKey(decodedKey(t.substr(keyStart, keyEnd - keyStart)));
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

std::string redactPattern(std::string_view text);

bool isSecretKey(std::string_view key) {
    // Covers password, newPassword, passWordFtp, authPassword, token, qeltoToken,
    // routineToken, accessKeySecret, sharedSecretKey and their relatives.
    return equalsNoCase(key, "signature") || equalsNoCase(key, "policy") ||
           containsNoCase(key, "password") || containsNoCase(key, "secret") ||
           containsNoCase(key, "token");
}

// One pass of the pattern scan for texts that are not JSON: key = value,
// key: value, JSON fragments inside other text, JSON carried in escaped strings.
std::string redactPatternOnce(std::string_view text) {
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
                    out.append(redactPatternOnce(t.substr(i + q.size(), close - i - q.size())));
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

// A masked value can hold a quote that paired with another one, so the scan
// of the masked text may read keys apart: scan again until nothing changes,
// so that masking a masked text changes nothing.
std::string redactPattern(std::string_view text) {
    constexpr int kMaxPatternPasses = 8;
    std::string out = redactPatternOnce(text);
    if (out == text) return out;
    for (int pass = 1; pass < kMaxPatternPasses; ++pass) {
        std::string again = redactPatternOnce(out);
        if (again == out) break;
        out = std::move(again);
    }
    return out;
}

namespace {

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

// needle is lower case; t[i] is known to match needle[0].
bool hasAt(std::string_view t, size_t i, std::string_view needle) {
    if (t.size() - i < needle.size()) return false;
    for (size_t k = 1; k < needle.size(); ++k)
        if (asciiLower(t[i + k]) != needle[k]) return false;
    return true;
}

// JSON texts nested as strings inside JSON are looked into this deep.
constexpr int kMaxStringNesting = 8;
constexpr int kMaxDepth = 512;

bool isJsonBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void appendJsonEscaped(std::string& out, std::string_view text) {
    static const char* const kHex = "0123456789abcdef";
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20) {
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
}

std::string redactText(std::string_view text, int nesting);

// Reads one JSON text and notes what to replace: the value of every secret
// key, and the inside of every string that carries a secret of its own (JSON
// or key=value text in a string). Fails on anything that is not JSON.
class JsonMasker {
public:
    JsonMasker(std::string_view t, int nesting) : m_t(t), m_nesting(nesting) {}

    // The masked text; false when the text is not one JSON value. The JSON
    // library reads a text up to a NUL byte (a NUL-padded buffer) as JSON, so
    // does this: what follows the NUL is no part of it and is scanned alone.
    bool run(std::string& out) {
        skipBlanks();
        if (!value(0, false)) return false;
        skipBlanks();
        if (m_i != m_t.size() && m_t[m_i] != '\0') return false;
        out.clear();
        out.reserve(m_t.size());
        size_t copied = 0;
        for (const Edit& e : m_edits) {
            out.append(m_t.substr(copied, e.begin - copied));
            out.append(e.text);
            copied = e.end;
        }
        out.append(m_t.substr(copied, m_i - copied));
        const std::string_view rest = m_t.substr(m_i);
        out.append(mayHoldSecret(rest) ? redactPattern(rest) : std::string(rest));
        return true;
    }

private:
    struct Edit {
        size_t begin, end;
        std::string text;
    };

    void skipBlanks() {
        while (m_i < m_t.size() && isJsonBlank(m_t[m_i])) ++m_i;
    }

    // At an opening quote: the raw inside of the string, m_i after the close.
    bool string(std::string_view& raw) {
        if (m_i >= m_t.size() || m_t[m_i] != '"') return false;
        const size_t start = ++m_i;
        while (m_i < m_t.size()) {
            const char c = m_t[m_i];
            if (c == '"') {
                raw = m_t.substr(start, m_i - start);
                ++m_i;
                return true;
            }
            if (c == '\\') ++m_i;
            else if (static_cast<unsigned char>(c) < 0x20) return false;
            ++m_i;
        }
        return false;
    }

    bool literal(std::string_view word) {
        if (m_t.compare(m_i, word.size(), word) != 0) return false;
        m_i += word.size();
        return true;
    }

    bool number() {
        const size_t start = m_i;
        if (m_i < m_t.size() && m_t[m_i] == '-') ++m_i;
        auto digits = [&] {
            const size_t from = m_i;
            while (m_i < m_t.size() && m_t[m_i] >= '0' && m_t[m_i] <= '9') ++m_i;
            return m_i > from;
        };
        if (!digits()) return false;
        if (m_i < m_t.size() && m_t[m_i] == '.') {
            ++m_i;
            if (!digits()) return false;
        }
        if (m_i < m_t.size() && (m_t[m_i] == 'e' || m_t[m_i] == 'E')) {
            ++m_i;
            if (m_i < m_t.size() && (m_t[m_i] == '+' || m_t[m_i] == '-')) ++m_i;
            if (!digits()) return false;
        }
        return m_i > start;
    }

    bool value(int depth, bool secret) {
        if (depth > kMaxDepth || m_i >= m_t.size()) return false;
        const size_t begin = m_i;
        const char c = m_t[m_i];
        bool ok;
        bool maskable = true;
        if (c == '{') ok = object(depth + 1, secret);
        else if (c == '[') ok = array(depth + 1, secret);
        else if (c == '"') {
            std::string_view raw;
            ok = string(raw);
            if (ok && secret && raw.empty()) maskable = false;  // nothing to hide
            if (ok && !secret) ok = stringInside(raw, begin + 1);
        } else if (c == 't') ok = literal("true");
        else if (c == 'f') ok = literal("false");
        else if (c == 'n') {
            ok = literal("null");
            maskable = false;
        } else ok = number();
        if (!ok) return false;
        if (secret && maskable) {
            // Inner edits of a value masked whole are void.
            while (!m_edits.empty() && m_edits.back().begin >= begin) m_edits.pop_back();
            m_edits.push_back({begin, m_i, "\"***\""});
        }
        return true;
    }

    // A string that may carry a secret of its own is masked inside. False
    // when its escapes are no JSON: then the text is no JSON either and the
    // pattern scan masks it.
    bool stringInside(std::string_view raw, size_t at) {
        if (!mayHoldSecret(raw)) return true;
        std::string decoded;
        if (!decodeJsonString(raw, decoded)) return false;
        const std::string masked = redactText(decoded, m_nesting + 1);
        if (masked == decoded) return true;
        std::string escaped;
        appendJsonEscaped(escaped, masked);
        m_edits.push_back({at, at + raw.size(), std::move(escaped)});
        return true;
    }

    bool object(int depth, bool secret) {
        ++m_i;  // {
        skipBlanks();
        if (m_i < m_t.size() && m_t[m_i] == '}') {
            ++m_i;
            return true;
        }
        for (;;) {
            skipBlanks();
            std::string_view key;
            if (!string(key)) return false;
            skipBlanks();
            if (m_i >= m_t.size() || m_t[m_i] != ':') return false;
            ++m_i;
            skipBlanks();
            if (!value(depth, secret || isSecretKey(decodedKey(key)))) return false;
            skipBlanks();
            if (m_i >= m_t.size()) return false;
            if (m_t[m_i] == '}') {
                ++m_i;
                return true;
            }
            if (m_t[m_i] != ',') return false;
            ++m_i;
        }
    }

    bool array(int depth, bool secret) {
        ++m_i;  // [
        skipBlanks();
        if (m_i < m_t.size() && m_t[m_i] == ']') {
            ++m_i;
            return true;
        }
        for (;;) {
            skipBlanks();
            if (!value(depth, secret)) return false;
            skipBlanks();
            if (m_i >= m_t.size()) return false;
            if (m_t[m_i] == ']') {
                ++m_i;
                return true;
            }
            if (m_t[m_i] != ',') return false;
            ++m_i;
        }
    }

    std::string_view m_t;
    int m_nesting;
    size_t m_i = 0;
    std::vector<Edit> m_edits;
};

bool looksLikeJson(std::string_view t) {
    size_t i = 0;
    while (i < t.size() && isJsonBlank(t[i])) ++i;
    return i < t.size() && (t[i] == '{' || t[i] == '[');
}

std::string redactText(std::string_view text, int nesting) {
    if (!mayHoldSecret(text)) return std::string(text);
    const bool mayBeJson = nesting <= kMaxStringNesting && looksLikeJson(text);
    std::string out;
    if (mayBeJson && JsonMasker(text, nesting).run(out)) return out;
    std::string masked = redactPattern(text);
    // Masking can take away what kept the text from being JSON (a control
    // byte in a masked value); read as JSON it may show more secrets, and
    // masking the masked text again must change nothing.
    if (mayBeJson && masked != text && looksLikeJson(masked) && JsonMasker(masked, nesting).run(out)) return out;
    return masked;
}

constexpr size_t kLogBodyLimit = 4096;

}  // namespace

bool mayHoldSecret(std::string_view t) {
    for (size_t i = 0; i < t.size(); ++i) {
        switch (t[i]) {
            case 'p': case 'P':
                if (hasAt(t, i, "password") || hasAt(t, i, "policy")) return true;
                break;
            case 's': case 'S':
                if (hasAt(t, i, "secret") || hasAt(t, i, "signature")) return true;
                break;
            case 't': case 'T':
                if (hasAt(t, i, "token")) return true;
                break;
            case '\\':
                // An escape can spell any key.
                if (i + 1 < t.size() && t[i + 1] == 'u') return true;
                break;
            case 'l':
                if (hasAt(t, i, "last read: '")) return true;
                break;
            default:
                break;
        }
    }
    return false;
}

std::string redact(std::string_view text) { return redactText(text, 0); }

LogText::LogText(std::string_view text) : m_text(text) {
    std::string_view shown = text;
    if (text.size() > kLogBodyLimit) shown = text.substr(0, kLogBodyLimit);
    const bool secret = mayHoldSecret(shown);
    if (!secret && shown.size() == text.size()) return;  // the common case: shown as it is
    // A cut text is no longer JSON: its head takes the pattern scan, which
    // masks a value the cut left open up to the cut.
    m_owned = shown.size() == text.size() ? redact(shown) : (secret ? redactPattern(shown) : std::string(shown));
    if (shown.size() != text.size()) m_owned += "... (" + std::to_string(text.size()) + " bytes)";
    m_text = m_owned;
}

}  // namespace dorvan
