#include "logredact.h"

namespace dorvan {

// Placeholder until the full scanner lands.
bool isSecretKey(std::string_view) { return false; }
std::string redact(std::string_view text) { return std::string(text); }

}  // namespace dorvan
