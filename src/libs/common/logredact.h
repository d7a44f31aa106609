// Masks secret values in any text before it reaches a log or console line.
#pragma once

#include <string>
#include <string_view>

#include <fmt/format.h>

namespace dorvan {

// Returns text with the value of every secret key masked ("***"). A text that
// is JSON (up to a NUL byte, where the JSON library stops reading; the rest
// is scanned as other text) has every value under a secret key masked, whatever whitespace or
// escapes it is written with, and strings inside it that carry JSON or
// key=value text are masked the same way; every byte outside a masked value
// stays as it was. Any other text is scanned for key=value, key: value and
// JSON fragments. A secret key's object or array value is masked whole.
std::string redact(std::string_view text);

// False when the text cannot hold a secret (no secret key word, no escape
// that could spell one): such a text needs no masking. One pass.
bool mayHoldSecret(std::string_view text);

// A text as a log line shows it: secrets masked, and a text above 4 KiB cut to
// its first 4 KiB followed by "... (<size> bytes)". Copies nothing for a short
// text without a secret. Keeps a view of the text it was made from.
class LogText {
public:
    explicit LogText(std::string_view text);
    LogText(const LogText&) = delete;
    LogText& operator=(const LogText&) = delete;
    std::string_view view() const { return m_text; }

private:
    std::string_view m_text;
    std::string m_owned;
};

// True when a key names a secret: password, newPassword, passWordFtp,
// authPassword, token, qeltoToken, routineToken, accessKeySecret,
// sharedSecretKey, signature, policy, or any key containing "password",
// "secret" or "token" (case-insensitive).
bool isSecretKey(std::string_view key);

}  // namespace dorvan

template <>
struct fmt::formatter<dorvan::LogText> : fmt::formatter<fmt::string_view> {
    template <typename Context>
    auto format(const dorvan::LogText& t, Context& ctx) const {
        return fmt::formatter<fmt::string_view>::format(fmt::string_view(t.view().data(), t.view().size()), ctx);
    }
};
