// The one shape every exported module operation takes: find the module's slot,
// refuse a null text, then run the operation through a blocking wait.
#pragma once

#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "completioncallback.h"
#include "dorvancore/exportdorvancore.h"
#include "dorvancore/moduleslot.h"
#include "dorvancore/progresswait.h"
#include "dorvanerror.h"
#include "spdlogger.h"

// The two start lines some exported wrappers write: console, then the log
// (the log line's prefix names the wrapper itself).
#define DORVAN_EXPORT_BEGIN(name)                     \
    do {                                              \
        std::cout << name << " begin" << std::endl;   \
        DLOG_DEBUG("{} begin", name);                 \
    } while (0)

namespace dorvan {

constexpr long long kExportWaitMs = 60000;

template <class M>
using ModuleOperation = void (M::*)(const std::string&, CompletionCallback);

// The blocking waits an exported operation can run under.
using WaitFunction = void (*)(BoundOperation, const char*, CompletionCallback, long long);

template <class M>
void runWrappedWith(WaitFunction wait, ModuleOperation<M> op, const char* json, CompletionCallback host,
                    long long limitMs) {
    try {
        std::shared_ptr<M> module = moduleOrAnswer<M>(host);
        if (!module) return;
        if (!json) {
            // The operations read a text; a missing one is malformed JSON.
            if (host) host(ERR_JSON, "json text is null");
            return;
        }
        // The waits run the operation before they return, so it may refer to
        // these locals; two references fit std::function's own storage.
        M& target = *module;
        BoundOperation bound = [&target, &op](const char* text, CompletionCallback cb) {
            (target.*op)(std::string(text ? text : ""), std::move(cb));
        };
        wait(std::move(bound), json, std::move(host), limitMs);
    } catch (...) {
        DLOG_ERROR("exported operation failed");
    }
}

// Runs one module operation through exportFuncAPI (no answer: 65535).
template <class M>
void runWrapped(ModuleOperation<M> op, const char* json, CompletionCallback host,
                long long limitMs = kExportWaitMs) {
    runWrappedWith<M>(&exportFuncAPI, op, json, std::move(host), limitMs);
}

// For operations after which the terminal drops its link (no answer: 553).
template <class M>
void runWrappedReBoot(ModuleOperation<M> op, const char* json, CompletionCallback host, long long limitMs) {
    runWrappedWith<M>(&exportFuncAPIReBoot, op, json, std::move(host), limitMs);
}

// Runs start(answer) once; when it raises before anything was answered, the
// host hears the failure's code (16 or 1) instead of nothing.
void runDirectOperation(const std::function<void(CompletionCallback)>& start, const CompletionCallback& host);

// Runs an operation that answers before it returns, with no wait. A null
// callback gets a no-op one, so the operation still runs.
template <class M>
void runDirect(ModuleOperation<M> op, const char* json, DorvanCallback callback) {
    try {
        CompletionCallback host = hostCallback(callback);
        if (!host) host = [](uint16_t, const char*) {};
        std::shared_ptr<M> module = moduleOrAnswer<M>(host);
        if (!module) return;
        if (!json) {
            host(ERR_JSON, "json text is null");
            return;
        }
        runDirectOperation(
            [&](CompletionCallback answer) { ((*module).*op)(std::string(json), std::move(answer)); }, host);
    } catch (...) {
        DLOG_ERROR("exported operation failed");
    }
}

// Runs start(module, text, inner callback, listening) through the progress
// wait loop under the given policy. The module is let go once the operation
// has started, so the loop never holds it through a long wait.
template <class M, class Start>
void runProgressRowWith(const ProgressPolicy& policy, const Start& start, const char* json, DorvanCallback callback) {
    try {
        CompletionCallback host = hostCallback(callback);
        std::shared_ptr<M> module = moduleOrAnswer<M>(host);
        if (!module) return;
        if (!json) {
            if (host) host(ERR_JSON, "json text is null");
            return;
        }
        const std::string text = json;
        runProgressWait(
            policy,
            [&](CompletionCallback inner, CallListening listening) {
                start(*module, text, std::move(inner), std::move(listening));
                module.reset();
            },
            host);
    } catch (...) {
        DLOG_ERROR("exportFuncAPI {} error", policy.name);
    }
}

// Runs an operation that reports more than once through the progress wait
// loop under the given policy.
template <class M>
void runProgressRow(const ProgressPolicy& policy, ModuleOperation<M> op, const char* json, DorvanCallback callback) {
    runProgressRowWith<M>(
        policy,
        [op](M& module, const std::string& text, CompletionCallback inner, CallListening) {
            (module.*op)(text, std::move(inner));
        },
        json, callback);
}

// The same for an operation that reports from a worker and ends once its
// call no longer listens.
template <class M>
using ListeningOperation = void (M::*)(const std::string&, CompletionCallback, CallListening);

template <class M>
void runProgressRow(const ProgressPolicy& policy, ListeningOperation<M> op, const char* json,
                    DorvanCallback callback) {
    runProgressRowWith<M>(
        policy,
        [op](M& module, const std::string& text, CompletionCallback inner, CallListening listening) {
            (module.*op)(text, std::move(inner), std::move(listening));
        },
        json, callback);
}

}  // namespace dorvan
