// Small pieces the login module's sources share.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "completioncallback.h"
#include "dorvanerror.h"
#include "spdlogger.h"

namespace loginsupport {

inline std::string textOf(const char* text) { return text ? text : ""; }

// Handlers run on the transport's thread: nothing may escape into it.
template <class Fn>
void guarded(const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        DLOG_ERROR("{} failed: {}", what, e.what());
    } catch (...) {
        DLOG_ERROR("{} failed", what);
    }
}

inline void answer(const CompletionCallback& callback, uint16_t code, const std::string& text) {
    if (callback) callback(code, text.c_str());
}

inline void answerCode(const CompletionCallback& callback, uint16_t code) {
    answer(callback, code, descriptionWithError(code));
}

}  // namespace loginsupport
