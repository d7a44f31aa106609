// Pieces the cloud operations of CloudConfigurator and Login share: header
// checks, the cut of cloud numbers to codes, and reply handlers that answer
// once whatever the reply holds.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "completioncallback.h"

namespace cloudsupport {

// The cloud's own JSON-error answer of these operations.
extern const char* const kJsonErrorText;  // "json error"

void answer(const CompletionCallback& cb, uint16_t code, const std::string& text);
// (code, descriptionWithError(code)).
void answerCode(const CompletionCallback& cb, uint16_t code);

// False for a value that would end or split a header line (CR, LF or NUL).
bool headerValueSafe(const std::string& value);
// True when every line's value is safe; else answers (16, "json error").
bool headersSafe(const std::vector<std::string>& lines, const CompletionCallback& cb);

// A cloud result number as a 16-bit code; a cut that lands on 0 (success) or
// 65535 (time-out) becomes 1, so no refusal reads as either.
uint16_t cloudNumberCode(long long number);

// A cloud reply's "http_code": 200, or absent (read as 0), is a success.
bool httpCodeOk(int32_t httpCode);

// 3 while the request source's platform is the default 1; else 0 (unset).
int32_t cloudPlatform();

// Runs parse(); a parameter that does not read answers (16, "json error")
// and gives false.
bool readParam(const CompletionCallback& cb, const std::function<void()>& parse);

// Runs a reply handler's work on the transport's thread: a reply that does
// not parse answers (16, "json error"), any other failure (1, ""); nothing
// escapes into the thread. The work answers last, after its parsing.
void guardReply(const CompletionCallback& cb, const std::function<void()>& work) noexcept;

}  // namespace cloudsupport
