/*
 * Runs the report loop of exported operations that answer more than once. The inner callback
 * queues each report in a shared LoopState and wakes the loop. On the calling thread, the loop
 * waits up to the policy's bound and takes the oldest report. It then either hands the report on
 * and waits again, or delivers it as final and marks the state ended. Later reports are dropped,
 * and CallListening reads the same flag. progressLogLines picks the debug lines for each exported
 * function name, and pageSavePolicy builds one ready policy.
 */
#include "dorvancore/progresswait.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <iostream>
#include <memory>
#include <mutex>
#include <utility>

#include "dorvancorecommon/failureanswer.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "spdlogger.h"

namespace dorvan {

namespace {

struct LoopState {
    std::mutex mutex;
    std::condition_variable cv;
    // Reports not yet handed on, oldest first: a report that comes before
    // the loop took the one before it must neither replace nor hide it (a
    // final report replaced by a late progress report left the call waiting
    // out its whole bound).
    std::deque<std::pair<uint16_t, std::string>> reports;
    // Set under the mutex once the final answer is chosen or the loop fails. From then on the
    // inner callback drops reports and listening returns false.
    bool ended = false;
};

void deliver(const CompletionCallback& host, uint16_t code, const std::string& text) {
    if (host) host(code, text.c_str());
}

}  // namespace

void runProgressWait(const ProgressPolicy& policy, const std::function<void(CompletionCallback)>& start,
                     const CompletionCallback& host) {
    // The adapter captures start by reference; it is only called before this call returns.
    runProgressWait(
        policy, [&start](CompletionCallback inner, CallListening) { start(std::move(inner)); }, host);
}

void runProgressWait(const ProgressPolicy& policy,
                     const std::function<void(CompletionCallback, CallListening)>& start,
                     const CompletionCallback& host) {
    // Held by shared_ptr because copies of inner and listening may outlive this call inside a
    // worker, and each still needs the mutex and the flag.
    auto state = std::make_shared<LoopState>();
    // After a failure of the operation itself its answer is the last report.
    bool operationFailed = false;
    try {
        const std::string name = policy.name;
        const ProgressLogLines lines = progressLogLines(name);
        {
            // May run on any thread the operation reports from. It appends under the lock and
            // notifies only after releasing it.
            CompletionCallback inner = [state, received = lines.received](uint16_t code, const char* text) {
                if (!received.empty()) DLOG_DEBUG(received, code, text ? text : "");
                {
                    std::lock_guard<std::mutex> lock(state->mutex);
                    if (state->ended) return;
                    state->reports.emplace_back(code, text ? text : "");
                }
                state->cv.notify_all();
            };
            CallListening listening = [state] {
                std::lock_guard<std::mutex> lock(state->mutex);
                return !state->ended;
            };
            try {
                // start runs on this thread before the first wait. So an operation that answers at
                // once has its reports already queued, and the first wait returns without
                // sleeping.
                start(inner, std::move(listening));
            } catch (...) {
                // Queued behind what the operation reported before it failed,
                // so the host still hears one final answer.
                const FailureAnswer failure =
                    failureAnswer(std::current_exception());
                DLOG_ERROR("exportFuncAPI {} error", name);
                inner(failure.code, failure.text.c_str());
                // From here, the report that empties the queue ends the call instead of being
                // judged by goesOn.
                operationFailed = true;
            }
        }
        std::unique_lock<std::mutex> lock(state->mutex);
        bool first = true;
        uint16_t lastCode = ERR_CALLBACK_TIMEOUT;
        // What the loop holds now: the oldest report, or the time-out's answer.
        auto held = [&]() -> std::pair<uint16_t, std::string> {
            if (!state->reports.empty()) return state->reports.front();
            // Only a time-out before any report carries the description. A later time-out has
            // empty text, matching what the loop delivers below.
            return {ERR_CALLBACK_TIMEOUT, first ? descriptionWithError(ERR_CALLBACK_TIMEOUT) : std::string()};
        };
        auto logHeld = [&](const std::string& line) {
            if (line.empty()) return;
            const auto now = held();
            DLOG_DEBUG(line, now.first, now.second);
        };
        for (;;) {
            // Example: pageSavePolicy gives an hour for every wait. A laterWaitMs of 0 makes every
            // wait after the first unbounded.
            const int64_t bound = first ? policy.firstWaitMs : policy.laterWaitMs;
            auto filled = [&] { return !state->reports.empty(); };
            if (!lines.consoleCycle.empty()) std::cout << lines.consoleCycle << lastCode << std::endl;
            logHeld(lines.cycleStart);
            logHeld(first ? lines.firstWait : lines.laterWait);
            if (bound > 0) {
                // The predicate absorbs spurious wake-ups and returns at once for reports queued
                // before the wait began.
                state->cv.wait_until(lock, std::chrono::steady_clock::now() + scaledMs(bound), filled);
            } else {
                state->cv.wait(lock, filled);
            }
            logHeld(lines.afterWait);
            const bool timedOut = state->reports.empty();
            // A time-out after a report carries no text.
            uint16_t code = ERR_CALLBACK_TIMEOUT;
            std::string text = first ? descriptionWithError(ERR_CALLBACK_TIMEOUT) : std::string();
            if (!timedOut) {
                code = state->reports.front().first;
                text = std::move(state->reports.front().second);
                state->reports.pop_front();
                lastCode = code;
            }
            // Example: the operation reported one progress report, then threw. The progress report
            // is taken first with lastReport false and judged normally. The failure report then
            // empties the queue and ends the call.
            const bool lastReport = operationFailed && state->reports.empty();
            // A swallowed code is dropped without delivery and first is cleared, so the next cycle
            // waits under laterWaitMs.
            if (!lastReport && !timedOut && !policy.singleCycle && policy.swallowed && policy.swallowed(code)) {
                first = false;
                continue;
            }
            // Example with pageSavePolicy: ERR_ALL_MEDIA_UPDATE_FINISH is forwarded and the loop
            // waits again. Code 0, any other code, or a time-out ends the call. An empty goesOn
            // ends on the first report.
            const bool goesOn =
                !lastReport && !policy.singleCycle && !timedOut && policy.goesOn && policy.goesOn(code, text);
            if (!goesOn) {
                // ended is set before unlocking, so no report arriving during the final delivery
                // is queued behind it.
                state->ended = true;
                // The host is called outside the lock, so an inner callback reporting meanwhile is
                // not blocked.
                lock.unlock();
                const std::string& line = code == 0 ? lines.finalZero : lines.finalOther;
                if (!line.empty()) DLOG_DEBUG(line, code, text);
                deliver(host, code, text);
                return;
            }
            lock.unlock();
            if (!lines.forwarded.empty()) DLOG_DEBUG(lines.forwarded, code, text);
            deliver(host, code, text);
            lock.lock();
            first = false;
        }
    } catch (...) {
        DLOG_ERROR("exportFuncAPI {} error", policy.name);
        // After an unexpected throw, the state is ended so later reports and listening checks see
        // the call as over. The host hears nothing from this path.
        std::lock_guard<std::mutex> lock(state->mutex);
        state->ended = true;
    }
}

// uploadFeedbackInfo gets all-empty lines, and uploadMedia and uploadProgram get fixed sets of
// their own. Every other name gets the plain pattern built on "exportFuncAPI <name>", which
// getQeltoSendStatus, setPageParam and deletePlayList partly change.
ProgressLogLines progressLogLines(const std::string& name) {
    ProgressLogLines lines;
    if (name == "uploadFeedbackInfo") return lines;
    if (name == "uploadMedia") {
        lines.received = "exportFuncAPI_uploadMedia_callback_recdata";
        lines.forwarded = "exportFuncAPI_uploadMedia_callback_codeTmp_break:{}";
        lines.finalZero = "exportFuncAPI_uploadMedia_codeTmp:{}";
        lines.finalOther = "exportFuncAPI_uploadMedia_else_callback_codeTmp_break:{}";
        return lines;
    }
    if (name == "uploadProgram") {
        // The publication's lines carry the report's text too (masked as every log text).
        lines.received = "exportFuncAPI uploadProgram callback recdata code={},data={}";
        lines.forwarded = "exportFuncAPI_uploadProgram2:{},data{}";
        lines.finalZero = "exportFuncAPI_uploadProgram_codeTmp:{},data{}";
        lines.finalOther = "exportFuncAPI_uploadProgram_codeTmp_break:{},data{}";
        lines.cycleStart = lines.finalZero;
        lines.firstWait = "exportFuncAPI_uploadProgram_codeTmp0-2:{},data{}";
        lines.laterWait = "exportFuncAPI_uploadProgram_codeTmp0-1:{},data{}";
        lines.afterWait = "exportFuncAPI_uploadProgram_codeTmp0:{},data{}";
        return lines;
    }
    const std::string plain = "exportFuncAPI " + name;
    lines.consoleCycle = plain + " callback 2 codeTmp";
    lines.received = plain + " callback recdata";
    lines.forwarded = plain + " codeTmp:{}";
    lines.finalOther = plain + " callback  codeTmp break:{}";
    lines.finalZero = lines.finalOther;
    if (name == "getQeltoSendStatus") {
        lines.forwarded = "exportFuncAPI_getQeltoSendStatus_codeTmp:{}";
        lines.finalOther = "exportFuncAPI_getQeltoSendStatus_codeTmp_break:{}";
        lines.finalZero = lines.finalOther;
    } else if (name == "setPageParam") {
        // For setPageParam, a forwarded report writes the break line and a final code 0 writes the
        // plain codeTmp line.
        lines.forwarded = lines.finalOther;
        lines.finalZero = plain + " codeTmp:{}";
    } else if (name == "deletePlayList") {
        lines.finalZero = plain + " codeTmp:{}";
    }
    return lines;
}

ProgressPolicy pageSavePolicy() {
    constexpr int64_t kHourMs = 3600LL * 1000;
    ProgressPolicy policy;
    policy.name = "setPageParam";
    policy.firstWaitMs = kHourMs;
    policy.laterWaitMs = kHourMs;
    policy.goesOn = [](uint16_t code, const std::string&) { return code == ERR_ALL_MEDIA_UPDATE_FINISH; };
    return policy;
}

}  // namespace dorvan
