// The blocking waits behind the exported C functions: run one module
// operation on the caller's thread and block until its first answer or the
// time limit, then call the host's callback on that same thread.
#pragma once

#include <functional>

#include "completioncallback.h"
#include "dorvancore/dorvan_export.h"

// A module operation bound to its module: (JSON text, callback).
using BoundOperation = std::function<void(const char*, CompletionCallback)>;

// General wait. No answer within timeLimitMs (scaled by DORVAN_TIME_SCALE):
// the host gets 65535 "CALLBACK TIMEOUT". An answer with code 65535 is not an
// answer. Later answers are dropped. Never throws.
DORVAN_API void exportFuncAPI(BoundOperation op, const char* json, CompletionCallback host,
                              long long timeLimitMs);

// The same for operations after which the terminal drops its link: the
// sentinel and time-out code is 553, and a link lost before the answer
// (65300, or 65346 when the host closed it) answers 553 too.
DORVAN_API void exportFuncAPIReBoot(BoundOperation op, const char* json, CompletionCallback host,
                                    long long timeLimitMs);

// Wait shaped for a feedback upload: 2106 (upload stopped) reaches the host
// as nothing, 2107 (cloud request timed out) as 65535 "CALLBACK TIMEOUT".
extern "C" DORVAN_API void exportFuncFeedBackAPI(BoundOperation op, const char* json,
                                                 CompletionCallback host, long long timeLimitMs);

// Wraps a host's function pointer as a CompletionCallback (empty for null).
CompletionCallback hostCallback(DorvanCallback fn);
