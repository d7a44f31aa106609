// Small pieces every program-editor source file uses.
#pragma once

#include <cstdint>
#include <string>

#include "completioncallback.h"
#include "dorvanerror.h"
#include "jsonserializer/jsonmodel.h"

namespace editorcommon {

// The default schedule of a new scene: every day of the week.
inline const char* const kAllWeek = "0 0 0 ? * 1,2,3,4,5,6,7";

// Answers a code with the error table's text for it.
inline void answer(const CompletionCallback& cb, uint16_t code) { cb(code, descriptionWithError(code).c_str()); }

template <class R>
std::string textOf(const R& record) {
    std::string text;
    ns::to_string(record, text);
    return text;
}

}  // namespace editorcommon
