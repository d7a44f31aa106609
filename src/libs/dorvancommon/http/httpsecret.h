// Keeps tokens, passwords and signatures off plain-HTTP connections.
#pragma once

#include <string>
#include <vector>

namespace dorvan {
namespace http {

// True when the address uses the unencrypted "http" scheme, however many
// slashes follow it.
bool isPlainHttp(const std::string& url);

// True when a header line ("name:value") names a secret and has a value.
bool headerCarriesSecret(const std::string& line);

// True when a request body holds a secret value: a JSON document with a
// secret key at any depth, or a form-encoded body with a secret field.
bool bodyCarriesSecret(const std::string& body);

// True when any header line or the body carries a secret.
bool carriesSecret(const std::vector<std::string>& headers, const std::string& body);

}  // namespace http
}  // namespace dorvan
