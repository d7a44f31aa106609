// The blocking waits behind the exported C functions: run one module
// operation on the caller's thread and block until its first answer or the
// time limit, then call the host's callback on that same thread.
#pragma once

#include <functional>

#include "completioncallback.h"
#include "dorvancore/dorvan_export.h"
#include "dorvancore/dorvan_wait.h"

// Wraps a host's function pointer as a CompletionCallback (empty for null).
CompletionCallback hostCallback(DorvanCallback fn);
