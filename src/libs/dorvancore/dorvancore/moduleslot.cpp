/*
 * Answers a call whose module slot is empty by logging, then calling the callback with
 * kModuleMissingCode and its description. It also runs direct operations so that a throw before
 * any answer still reaches the host with the failure's code.
 */
#include "dorvancore/moduleslot.h"

#include <atomic>
#include <memory>

#include "dorvancorecommon/failureanswer.h"
#include "dorvanerror.h"
#include "spdlogger.h"

void answerModuleMissing(const CompletionCallback& callback) {
    DLOG_ERROR("module not available: init has not succeeded or the module is not built");
    if (!callback) return;
    try {
        // A throw from the host's own callback is swallowed here, so answering never raises into
        // the exported wrapper.
        callback(kModuleMissingCode, descriptionWithError(kModuleMissingCode).c_str());
    } catch (...) {
    }
}

void answerModuleMissing(DorvanCallback callback) {
    if (!callback) {
        answerModuleMissing(CompletionCallback());
        return;
    }
    answerModuleMissing(CompletionCallback(
        [callback](uint16_t code, const char* text) { callback(code, text); }));
}

namespace dorvan {

void runDirectOperation(const std::function<void(CompletionCallback)>& start, const CompletionCallback& host) {
    // Shared with the answer lambda, which the operation may keep. It is set on the first answer
    // so the catch below never answers a second time.
    auto answered = std::make_shared<std::atomic<bool>>(false);
    try {
        start([answered, host](uint16_t code, const char* text) {
            answered->store(true);
            host(code, text);
        });
    } catch (...) {
        const FailureAnswer failure = failureAnswer(std::current_exception());
        DLOG_ERROR("exported operation failed: {}", failure.text);
        if (!answered->load()) host(failure.code, failure.text.c_str());
    }
}

}  // namespace dorvan
