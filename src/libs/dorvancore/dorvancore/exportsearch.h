// Shared by every exported broadcast search of the process.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "dorvancore/dorvan_export.h"

// Serialises the delivery passes of concurrent broadcast searches.
DORVAN_API extern std::mutex m_mtxSearch;
// Guards every search's answer collection; m_cvSearch is waited on with it.
DORVAN_API extern std::mutex m_mtxSearchMap;
// Notified whenever any search receives an answer.
DORVAN_API extern std::condition_variable m_cvSearch;

// Process exit: ends every open collection window (its call returns without
// calling the host again), refuses new ones, and waits up to limit for the
// calling threads to leave them.
void endOpenSearches(std::chrono::milliseconds limit);

// The broadcast search's collection window, before DORVAN_TIME_SCALE.
constexpr long long kSearchWindowMs = 16000;
