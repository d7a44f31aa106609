/*
 * Rethrows a captured failure to sort it into a host code, a text and a kind.
 */
#include "dorvancorecommon/failureanswer.h"

#include <new>

#include <nlohmann/json.hpp>

#include "dorvanerror.h"

FailureAnswer failureAnswer(std::exception_ptr failure) {
    FailureAnswer answer;
    try {
        std::rethrow_exception(failure);
    } catch (const nlohmann::json::exception& e) {
        answer = {ERR_JSON, e.what(), FailureKind::json};
    } catch (const std::bad_alloc& e) {
        answer = {ERR_JSON, e.what(), FailureKind::allocation};
    } catch (const std::exception& e) {
        const std::string what = e.what();
        answer = {what == "bad allocation" ? ERR_JSON : ERR_COMMON, what,
                  what == "bad allocation" ? FailureKind::allocation : FailureKind::other};
    } catch (...) {
        answer = {ERR_COMMON, descriptionWithError(ERR_COMMON), FailureKind::unknown};
    }
    return answer;
}
