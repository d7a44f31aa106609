#include "dorvancore/moduleslot.h"

#include "dorvanerror.h"
#include "spdlogger.h"

void answerModuleMissing(const CompletionCallback& callback) {
    DLOG_ERROR("module not available: init has not succeeded or the module is not built");
    if (!callback) return;
    try {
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
