// Masks secret values in any text before it reaches a log or console line.
#pragma once

#include <string>
#include <string_view>

namespace dorvan {

// Returns text with the value of every secret key masked ("***"). JSON text
// is parsed and rewritten; other text is scanned for key=value, key:value and
// "key":"value" forms. Non-secret content is left as it was.
std::string redact(std::string_view text);

// True when a key names a secret (password, token, secret, signature, ...).
bool isSecretKey(std::string_view key);

}  // namespace dorvan
