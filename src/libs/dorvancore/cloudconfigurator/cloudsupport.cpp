/*
 * Shared helpers for the cloud operations: callback answers, header-line checks, the reduction of
 * cloud result numbers to 16-bit codes, and wrappers that turn JSON failures into one answer.
 * readParam runs a request parser and answers (ERR_JSON, "json error") only on a JSON exception.
 * guardReply runs a reply handler so that no exception leaves it. Both the parameter readers and
 * the reply guards answer through answer(), which does nothing when the callback is empty.
 */
#include "cloudconfigurator/cloudsupport.h"

#include <nlohmann/json.hpp>

#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "spdlogger.h"

namespace cloudsupport {

const char* const kJsonErrorText = "json error";

void answer(const CompletionCallback& cb, uint16_t code, const std::string& text) {
    // The text pointer is valid only for the length of the callback call.
    if (cb) cb(code, text.c_str());
}

void answerCode(const CompletionCallback& cb, uint16_t code) { answer(cb, code, descriptionWithError(code)); }

bool headerValueSafe(const std::string& value) {
    // The length 3 in the string constructor keeps the NUL byte in the search set.
    return value.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

bool headersSafe(const std::vector<std::string>& lines, const CompletionCallback& cb) {
    for (const std::string& line : lines) {
        if (headerValueSafe(line)) continue;
        DLOG_ERROR("cloud request refused: a header value holds a line break or NUL");
        answer(cb, ERR_JSON, kJsonErrorText);
        return false;
    }
    return true;
}

uint16_t cloudNumberCode(long long number) {
    // The number keeps only its low 16 bits: 20000004 is 0x1312D04, so it becomes 0x2D04, or
    // 11524, and 65536 becomes 0, which then maps to ERR_COMMON.
    const auto code = static_cast<uint16_t>(static_cast<unsigned long long>(number) & 0xFFFFu);
    if (code == DORVAN_SUCCESS || code == ERR_CALLBACK_TIMEOUT) return ERR_COMMON;
    return code;
}

bool httpCodeOk(int32_t httpCode) { return httpCode == 200 || httpCode == 0; }

int32_t cloudPlatform() { return DorvanCoreCommon::m_source.platform == 1 ? 3 : 0; }

bool readParam(const CompletionCallback& cb, const std::function<void()>& parse) {
    try {
        parse();
        return true;
    } catch (const nlohmann::json::exception&) {
        answer(cb, ERR_JSON, kJsonErrorText);
        return false;
    }
}

void guardReply(const CompletionCallback& cb, const std::function<void()>& work) noexcept {
    try {
        work();
    } catch (const nlohmann::json::exception&) {
        DLOG_ERROR("cloud reply is not the JSON expected");
        answer(cb, ERR_JSON, kJsonErrorText);
    } catch (...) {
        DLOG_ERROR("cloud reply handling failed");
        // The answer in the catch-all branch is wrapped again so that a throwing callback cannot
        // break the noexcept guarantee.
        try {
            answer(cb, ERR_COMMON, "");
        } catch (...) {
        }
    }
}

}  // namespace cloudsupport
