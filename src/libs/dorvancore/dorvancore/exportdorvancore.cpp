#include "exportdorvancore.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "dorvancorecommon/failureanswer.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "spdlogger.h"

namespace {

using Clock = std::chrono::steady_clock;

struct WaitStyle {
    uint16_t sentinel;
    bool lateByClock;  // drop answers once the limit has passed since the start
    bool verbose;      // log each answer and each late one
};

// Shared by the waiting thread and every copy of the inner callback, so an
// answer that arrives after the call returned touches live storage. It holds
// everything the callback needs: a callback that captures only this pointer
// fits in std::function's own storage, so its copies along the request path
// allocate nothing.
struct WaitState {
    WaitState(Clock::time_point s, Clock::duration l, const WaitStyle& st)
        : start(s), limit(l), style(st), code(st.sentinel) {}
    const Clock::time_point start;
    const Clock::duration limit;
    const WaitStyle style;
    std::mutex mutex;
    std::condition_variable cv;
    uint16_t code;
    std::string text;
    bool finished = false;
};

struct Outcome {
    bool failed = false;  // the operation raised before it answered
    uint16_t code = 0;
    std::string text;
};

Outcome runWait(const BoundOperation& op, const char* json, long long timeLimitMs,
                const WaitStyle& style) {
    const auto limit = dorvan::scaledMs(timeLimitMs);
    auto state = std::make_shared<WaitState>(Clock::now(), limit, style);

    CompletionCallback inner = [state](uint16_t code, const char* text) {
        const WaitStyle& style = state->style;
        if (style.verbose) DLOG_DEBUG("exportFuncAPI callback ok1");
        std::unique_lock<std::mutex> lock(state->mutex);
        const bool late =
            state->finished || (style.lateByClock && Clock::now() - state->start >= state->limit);
        if (late) {
            lock.unlock();
            if (style.verbose && style.lateByClock) {
                DLOG_ERROR("exportFuncAPI time out,but callback coming");
            }
            return;
        }
        // The sentinel means "no answer yet"; it must not wipe a real one.
        if (code == style.sentinel) return;
        state->code = code;
        state->text = text ? text : "";
        lock.unlock();
        state->cv.notify_one();
    };

    Outcome out;
    try {
        op(json ? json : "", std::move(inner));
    } catch (...) {
        // The host still hears once: the answer given before the failure,
        // else the failure's own code.
        const FailureAnswer failure =
            failureAnswer(std::current_exception());
        DLOG_ERROR("exportFuncAPI operation failed: {}", failure.text);
        std::lock_guard<std::mutex> lock(state->mutex);
        state->finished = true;
        if (state->code != style.sentinel) {
            out.code = state->code;
            out.text = std::move(state->text);
        } else {
            out.failed = true;
            out.code = failure.code;
            out.text = failure.text;
        }
        return out;
    }

    std::unique_lock<std::mutex> lock(state->mutex);
    // An answer that came while the operation ran needs no wait and no clock.
    if (state->code == style.sentinel) {
        const auto deadline = Clock::now() + limit;
        state->cv.wait_until(lock, deadline, [&] { return state->code != style.sentinel; });
    }
    state->finished = true;
    out.code = state->code;
    out.text = std::move(state->text);
    return out;
}

// Calls the host outside every lock; nothing it raises leaves the wait.
bool deliver(const CompletionCallback& host, uint16_t code, const std::string& text) {
    if (!host) return false;
    try {
        host(code, text.c_str());
        return true;
    } catch (...) {
        return false;
    }
}

void logHostError() { DLOG_ERROR("exportFuncAPI error"); }

}  // namespace

void exportFuncAPI(BoundOperation op, const char* json, CompletionCallback host,
                   long long timeLimitMs) {
    try {
        const Outcome out = runWait(op, json, timeLimitMs, {ERR_CALLBACK_TIMEOUT, true, false});
        if (out.code == ERR_CALLBACK_TIMEOUT && !out.failed) {
            deliver(host, ERR_CALLBACK_TIMEOUT, descriptionWithError(ERR_CALLBACK_TIMEOUT));
        } else {
            deliver(host, out.code, out.text);
        }
    } catch (...) {
    }
}

void exportFuncAPIReBoot(BoundOperation op, const char* json, CompletionCallback host,
                         long long timeLimitMs) {
    try {
        DLOG_DEBUG("exportFuncAPI  begin data:{}", json ? json : "");
        const uint16_t timeout = ERR_SET_RE_BOOT_WIPE_USER_DATA_CALLBACK_TIMEOUT;
        const Outcome out = runWait(op, json, timeLimitMs, {timeout, true, true});
        bool ok;
        // A link that drops before the answer is the expected end of these
        // operations: the host hears it as the time-out, without the wait.
        if (!out.failed &&
            (out.code == timeout || out.code == RemoteHostClosedError || out.code == DisConnectSuccess)) {
            DLOG_DEBUG("exportFuncAPI callback time out");
            ok = deliver(host, timeout, descriptionWithError(timeout));
        } else {
            DLOG_DEBUG("exportFuncAPI callback1111");
            ok = deliver(host, out.code, out.text);
            if (ok) DLOG_DEBUG("exportFuncAPI callback2222");
        }
        if (!ok) logHostError();
    } catch (...) {
    }
}

void exportFuncFeedBackAPI(BoundOperation op, const char* json, CompletionCallback host,
                           long long timeLimitMs) {
    try {
        DLOG_DEBUG("exportFuncAPI  begin data:{}", json ? json : "");
        const Outcome out = runWait(op, json, timeLimitMs, {ERR_CALLBACK_TIMEOUT, false, true});
        bool ok = true;
        switch (out.failed ? uint16_t(0) : out.code) {
        case ERR_FEEDBACK_STOP_UPLOAD:
            return;
        case ERR_HTTP_REQUEST_TIMEOUT:
            ok = deliver(host, ERR_CALLBACK_TIMEOUT, descriptionWithError(ERR_CALLBACK_TIMEOUT));
            break;
        case ERR_CALLBACK_TIMEOUT:
            DLOG_DEBUG("exportFuncAPI callback time out");
            ok = deliver(host, ERR_CALLBACK_TIMEOUT, descriptionWithError(ERR_CALLBACK_TIMEOUT));
            break;
        default:
            DLOG_DEBUG("exportFuncAPI callback:{}", out.text);
            ok = deliver(host, out.code, out.text);
            break;
        }
        if (!ok) logHostError();
    } catch (...) {
    }
}

CompletionCallback hostCallback(DorvanCallback fn) {
    if (!fn) return CompletionCallback();
    return [fn](uint16_t code, const char* text) { fn(code, text ? text : ""); };
}
