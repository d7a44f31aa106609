// How an exported wrapper reaches its module: a copy of the core's slot, or,
// when the slot is empty (no successful init yet, or the module is not part
// of the kit), an immediate answer instead of a crash.
#pragma once

#include <cstdint>
#include <memory>

#include "completioncallback.h"
#include "dorvancore/dorvan_export.h"
#include "dorvancore/dorvancore.h"
#include "dorvanerror.h"

// 65416 "ERR_SYSTEM_ERROR": the kit cannot serve the call in its present state.
constexpr uint16_t kModuleMissingCode = ERR_SYSTEM_ERROR;

// Answer (kModuleMissingCode, its message); an empty callback is skipped.
void answerModuleMissing(const CompletionCallback& callback);
void answerModuleMissing(DorvanCallback callback);

// The module of class M, or an empty pointer after answering the callback.
template <class M, class Callback>
std::shared_ptr<M> moduleOrAnswer(const Callback& callback) {
    std::shared_ptr<M> module = DorvanCore::getInstance().module<M>();
    if (!module) answerModuleMissing(callback);
    return module;
}
