// Masks secret values in any text before it reaches a log or console line.
#pragma once

#include <string>
#include <string_view>

namespace dorvan {

// Returns text with the value of every secret key masked ("***"). Works on
// JSON (also JSON carried as an escaped string inside JSON), key=value and
// key: value forms alike, without re-formatting: every byte outside a masked
// value stays as it was. A secret key's object or array value is masked whole.
std::string redact(std::string_view text);

// True when a key names a secret: password, newPassword, passWordFtp,
// authPassword, token, qeltoToken, routineToken, accessKeySecret,
// sharedSecretKey, signature, policy, or any key containing "password",
// "secret" or "token" (case-insensitive).
bool isSecretKey(std::string_view key);

}  // namespace dorvan
