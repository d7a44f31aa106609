/*
 * Maps an engine result to a caller result by rule. A zero code with text passes through
 * untouched, and a zero code without text is a success only under the Get rule. Each rule rewrites
 * failures its own way. makeReplyTranslator binds one rule to a callback, so each request chooses
 * its rule once.
 */
#include "httpreplytranslator.h"

#include <cstdint>

#include "dorvanerror.h"
#include "httpcodes.h"

namespace dorvan {
namespace http {

HttpReply translateReply(HttpReplyRule rule, uint16_t code, const char* text) {
    const std::string engineText = text ? text : "";
    if (code == 0) {
        if (text) return {0, engineText};
        switch (rule) {
        case HttpReplyRule::Get: return {0, ""};
        case HttpReplyRule::Gateway:
        case HttpReplyRule::Attachment: return {kFeedBackError, ""};
        default: return {kHostNotFound, ""};
        }
    }
    switch (rule) {
    case HttpReplyRule::Cloud:
        return {kHostNotFound, kRequestError};
    case HttpReplyRule::Login:
        if (code == kNetworkConnectFailed) return {code, kNetworkError};
        // A code too large to carry the transfer base keeps its own number:
        // the wrapped sum could read as success or as another failure.
        if (code > UINT16_MAX - kTransferCodeBase) return {code, kRequestError};
        // For example, 7 becomes 2027, while 65000 is above 63515 and stays 65000.
        return {static_cast<uint16_t>(code + kTransferCodeBase), kRequestError};
    case HttpReplyRule::Post:
        if (code == kNetworkConnectFailed) return {code, descriptionWithError(code)};
        return {code, kRequestError};
    case HttpReplyRule::Get:
        return {code, kGetFailed};
    case HttpReplyRule::Gateway:
        if (code == ERR_COMMON) return {kFeedBackError, kRequestError};
        return {code, engineText};
    case HttpReplyRule::Attachment:
        return {code, engineText};
    }
    return {code, engineText};
}

CompletionCallback makeReplyTranslator(HttpReplyRule rule, CompletionCallback cb) {
    return [rule, cb = std::move(cb)](uint16_t code, const char* text) {
        const HttpReply r = translateReply(rule, code, text);
        // The translated text is owned by r, so its pointer holds only during the callback; with
        // no callback the translation is made and dropped.
        if (cb) cb(r.code, r.text.c_str());
    };
}

}  // namespace http
}  // namespace dorvan
