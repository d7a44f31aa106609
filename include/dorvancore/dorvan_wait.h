/* The blocking waits behind the exported operations (C++ hosts only): each
 * runs one bound operation on the calling thread and blocks until its first
 * answer or the time limit, then calls the host's callback once on that same
 * thread. A host may run an operation of its own through them. Time limits
 * are in milliseconds and scale with DORVAN_TIME_SCALE. */
#ifndef DORVAN_WAIT_H
#define DORVAN_WAIT_H

#include "dorvan_export.h"

#ifdef __cplusplus

/* An operation bound to its module: (JSON text, callback). */
typedef std::function<void(const char *, DorvanCompletion)> BoundOperation;

/* General wait. No answer within timeLimitMs: 65535 "CALLBACK TIMEOUT"; an
 * answer with code 65535 is no answer; later answers are dropped. An
 * operation that throws answers 16 (JSON or allocation failure) or 1 with its
 * text. Blocks up to timeLimitMs. */
DORVAN_API void exportFuncAPI(BoundOperation op, const char *json, DorvanCompletion host,
                              long long timeLimitMs);

/* The same for operations after which the terminal drops its link: the
 * time-out code is 553 "SET_RE_BOOT_WIPE_USER_DATA_CALLBACK_TIMEOUT", and a
 * link lost before the answer (65300, or 65346 when the host closed it)
 * answers 553 too. Blocks up to timeLimitMs. */
DORVAN_API void exportFuncAPIReBoot(BoundOperation op, const char *json, DorvanCompletion host,
                                    long long timeLimitMs);

/* Wait shaped for a feedback upload (plain name): 2106 (upload stopped)
 * reaches the host as nothing, 2107 (cloud request timed out) as 65535
 * "CALLBACK TIMEOUT"; the first answer ends the call. Blocks up to
 * timeLimitMs. */
extern "C" DORVAN_API void exportFuncFeedBackAPI(BoundOperation op, const char *json, DorvanCompletion host,
                                                 long long timeLimitMs);

#endif /* __cplusplus */

#endif
