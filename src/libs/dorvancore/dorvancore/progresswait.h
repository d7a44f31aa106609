// The wait loop of exported operations that report more than once: progress
// reports are handed to the host one by one on the calling thread, then one
// final report (or the time-out) ends the call. One loop state per call,
// shared with every copy of the inner callback, so a report that comes after
// the call has ended is dropped safely.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "completioncallback.h"

namespace dorvan {

// The debug lines one loop writes. Each is a format text given the report's
// code and text (a line without placeholders ignores them); "" writes none.
struct ProgressLogLines {
    std::string received;    // by the inner callback, at each report
    std::string forwarded;   // before a report that is handed on while the loop goes on
    std::string finalZero;   // before the final report when its code is 0
    std::string finalOther;  // before any other final report
    // At each cycle, with what the loop holds: its start, before a first or a
    // later wait, after the wait.
    std::string cycleStart;
    std::string firstWait;
    std::string laterWait;
    std::string afterWait;
    // Console only (never the log file), at each cycle's start, followed by
    // the code the loop took last.
    std::string consoleCycle;
};

// The lines of the named exported function's loop. Most write
// "exportFuncAPI <name> callback recdata" at each report, "... codeTmp:{}"
// before a forwarded one and "... callback  codeTmp break:{}" before the
// final one; the cloud uploads and the send status have lines of their own,
// and the feedback upload writes none but its error line.
ProgressLogLines progressLogLines(const std::string& name);

struct ProgressPolicy {
    const char* name = "";     // the exported function, for the log lines
    int64_t firstWaitMs = 0;   // bound of the first wait (scaled)
    // Bound of every later wait (scaled); 0: no bound.
    int64_t laterWaitMs = 0;
    // true: the first report, or the first time-out, ends the call.
    bool singleCycle = false;
    // Reports forwarded while the loop goes on; every other code ends it.
    std::function<bool(uint16_t code, const std::string& text)> goesOn;
    // Reports dropped without a delivery; the loop then waits for the next
    // one without a bound. May be empty.
    std::function<bool(uint16_t code)> swallowed;
};

// setPageParam's row: 65362 reports go on, an hour's bound per wait.
ProgressPolicy pageSavePolicy();

// Whether the call still listens: false once its loop has delivered the
// final report (or given up), so that an operation reporting from a worker
// can end instead of reporting into nothing.
using CallListening = std::function<bool()>;

// Calls start(inner callback) on this thread, then runs the cycles. host may
// be empty (deliveries skipped). Never throws.
void runProgressWait(const ProgressPolicy& policy, const std::function<void(CompletionCallback)>& start,
                     const CompletionCallback& host);
// The same; start also gets the call's listening state.
void runProgressWait(const ProgressPolicy& policy,
                     const std::function<void(CompletionCallback, CallListening)>& start,
                     const CompletionCallback& host);

}  // namespace dorvan
