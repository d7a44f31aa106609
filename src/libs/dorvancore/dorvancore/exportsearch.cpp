// Exported terminal search: the broadcast with its collection window, the
// address and range searches that return at once, and the stored list.
#include "dorvancore/exportsearch.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <set>
#include <utility>

#include "dorvancore/dorvan_search.h"
#include "dorvancore/exportdorvancore.h"
#include "dorvancore/moduleslot.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/terminalsearch.h"
#include "login/serchterminal.h"
#include "spdlogger.h"

// Taken only around the host-callback loop in serchTerminal. m_mtxSearchMap is released before
// this lock is taken, so a slow host callback does not stop receivers from queuing new answers.
std::mutex m_mtxSearch;
// Guards each SearchCall's answers and endedByExit, and the OpenSearches set. The receiver lambda,
// the waiting loop, Leave and endOpenSearches all lock it.
std::mutex m_mtxSearchMap;
// One variable for all searches: every notify wakes every waiter. Each waiting loop checks only
// its own call's answers or endedByExit, and endOpenSearches checks only for an empty set.
std::condition_variable m_cvSearch;

namespace {

using Clock = std::chrono::steady_clock;
// Passed as the port to all three network search calls in this file.
constexpr unsigned int kSearchPort = 16601;  // the module sends to its configured port

// One broadcast call's answers, shared with the module's receiver, which may
// outlive the call.
struct SearchCall {
    // Answers queued by the receiver until the waiting loop swaps them out. The text is copied
    // into a std::string, so the module's pointer need not outlive the callback.
    std::deque<std::pair<uint16_t, std::string>> answers;  // under m_mtxSearchMap
    // Set when the SearchCall is made; both the receiver's late-answer check and the loop's
    // deadline count from here.
    Clock::time_point start = Clock::now();
    // The window length, filled from scaledMs(kSearchWindowMs) before the receiver is handed to
    // the module.
    Clock::duration window{};
    // Atomic because the receiver reads it without the mutex, possibly on the module's thread.
    // Once it is true, every later answer is dropped.
    std::atomic<bool> finished{false};
    // Set by endOpenSearches. On seeing it, the waiting loop returns at once, without the timeout
    // answer.
    bool endedByExit = false;  // under m_mtxSearchMap
};

// The windows open now, under m_mtxSearchMap. Never destroyed: host threads
// may still leave their windows while the process exits.
struct OpenSearches {
    // Raw pointers to SearchCalls still in their window. Leave is declared after the owning
    // shared_ptr, so it erases each pointer before that serchTerminal call releases it.
    std::set<SearchCall*> calls;
    // Once true, new broadcast searches return without registering; nothing in this file resets
    // it.
    bool exiting = false;
};
// The function-local static is initialised once, thread-safely under C++11 rules, and the object
// it points to is never deleted.
OpenSearches& openSearches() {
    static auto* open = new OpenSearches;
    return *open;
}

// Hands one answer straight to the host: the relays of the address searches.
CompletionCallback relay(const char* name, DorvanCallback host) {
    // The name is copied into a std::string, so the lambda keeps no pointer into the caller's
    // string.
    std::string tag = name;
    // Each answer goes to the host at once on whatever thread invokes the lambda, with a null text
    // replaced by an empty string. Nothing is queued or timed, unlike in serchTerminal.
    return [tag, host](uint16_t code, const char* text) {
        DLOG_DEBUG("{} data callback begin", tag);
        if (host) {
            host(code, text ? text : "");
        } else {
            DLOG_WARN("{}: no host callback, answer dropped", tag);
        }
        DLOG_DEBUG("{} data callback end", tag);
    };
}

}  // namespace

// Blocks the host's thread for the whole window. It registers a receiver, starts the broadcast,
// then waits for answers and hands them to the host until the window passes or exit ends it. If no
// answer arrived, the host gets a single ERR_CALLBACK_TIMEOUT answer.
void serchTerminal(DorvanCallback callback) {
    try {
        DLOG_DEBUG("exportFuncAPI serchTerminal begin");
        // Shared, so the receiver lambda keeps the SearchCall alive if the module calls it after
        // this function has returned.
        auto call = std::make_shared<SearchCall>();
        call->window = dorvan::scaledMs(kSearchWindowMs);
        CompletionCallback inner = [call](uint16_t code, const char* text) {
            // Late answers are dropped. If scaledMs leaves the window at 16000 ms, an answer
            // arriving 16001 ms after start is logged and discarded, even if finished is still
            // false.
            if (call->finished || Clock::now() - call->start >= call->window) {
                DLOG_ERROR("exportFuncAPI serchTerminal time out,but callback coming return");
                return;
            }
            {
                std::lock_guard<std::mutex> lk(m_mtxSearchMap);
                call->answers.emplace_back(code, text ? text : "");
            }
            // Notified after unlocking; this wakes every waiting search, and each one rechecks
            // only its own queue.
            m_cvSearch.notify_all();
        };
        // moduleOrAnswer receives the host callback here. If it yields no module, the call returns
        // before any window is registered.
        auto module = moduleOrAnswer<SerchTerminal>(callback);
        if (!module) return;
        {
            std::lock_guard<std::mutex> lk(m_mtxSearchMap);
            // Once endOpenSearches has run, a new search returns here before the broadcast is
            // sent, with no answer to the host.
            if (openSearches().exiting) return;
            openSearches().calls.insert(call.get());
        }
        // Leaves the set of open windows however the call ends; the last one
        // to leave lets a waiting exit go on.
        struct Leave {
            SearchCall* call;
            // Runs on every way out below, including the endedByExit return and the exception
            // handlers. Its notify also wakes endOpenSearches while it waits for the set to empty.
            ~Leave() {
                {
                    std::lock_guard<std::mutex> lk(m_mtxSearchMap);
                    openSearches().calls.erase(call);
                }
                m_cvSearch.notify_all();
            }
        } leave{call.get()};
        // From here on, the receiver may be called on another thread while this thread waits
        // below.
        module->serchTerminal(inner, false, dorvan::Settings::get().searchAddress.c_str(), kSearchPort);

        // Records whether any answer reached the host, which decides the timeout answer after the
        // loop.
        bool delivered = false;
        while (Clock::now() - call->start < call->window) {
            const Clock::time_point deadline = call->start + call->window;
            std::deque<std::pair<uint16_t, std::string>> taken;
            {
                std::unique_lock<std::mutex> lk(m_mtxSearchMap);
                // Wakes on an answer, on exit or at the deadline; the predicate makes spurious
                // wakes harmless.
                m_cvSearch.wait_until(lk, deadline, [&] { return !call->answers.empty() || call->endedByExit; });
                // The process is ending: nothing more reaches the host or the log.
                if (call->endedByExit) {
                    call->finished = true;
                    return;
                }
                // The swap takes the whole queue in one step under the lock, so the host callbacks
                // below run without m_mtxSearchMap held.
                taken.swap(call->answers);
            }
            DLOG_ERROR("search callback");
            {
                std::lock_guard<std::mutex> lk(m_mtxSearch);
                // Answers are delivered in arrival order; with a null host callback they are
                // dropped without a word.
                for (const auto& [code, text] : taken) {
                    if (callback) callback(code, text.c_str());
                }
            }
            if (!taken.empty()) delivered = true;
            // The loop ends when nothing was taken and the deadline has passed. Otherwise the
            // while condition rechecks the window, so answers taken right at the deadline are
            // still delivered first.
            if (taken.empty() && Clock::now() >= deadline) break;
        }
        // Set before the timeout answer, so the receiver drops anything that arrives from now on.
        call->finished = true;
        // Sent only when no answer at all reached the host during the window.
        if (!delivered && callback) {
            callback(ERR_CALLBACK_TIMEOUT, descriptionWithError(ERR_CALLBACK_TIMEOUT).c_str());
        }
    } catch (const std::exception& e) {
        DLOG_ERROR("exportFuncAPI serchTerminal failed: {}", e.what());
    } catch (...) {
        DLOG_ERROR("exportFuncAPI serchTerminal failed");
    }
}

// Called at process exit. Under the lock it marks every registered call endedByExit, so each
// waiting loop returns at its next wake, then waits up to limit for the set to empty. If limit
// passes first, it returns with calls still registered.
void endOpenSearches(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lk(m_mtxSearchMap);
    OpenSearches& open = openSearches();
    open.exiting = true;
    for (SearchCall* call : open.calls) call->endedByExit = true;
    m_cvSearch.notify_all();
    // A window whose host callback is running leaves when that returns.
    m_cvSearch.wait_for(lk, limit, [&] { return open.calls.empty(); });
}

// Does not wait: any answers reach the host later, whenever the module calls deliver.
void SerchAppointIp(const char* ip, DorvanCallback callback) {
    try {
        DLOG_DEBUG("serchAppointIp begin");
        CompletionCallback deliver = relay("SerchAppointIp", callback);
        // moduleOrAnswer gets the relay rather than the raw host callback, so whatever it passes
        // on goes through relay's null check.
        auto module = moduleOrAnswer<SerchTerminal>(deliver);
        if (!module) return;
        module->serchAppointIp(deliver, true, ip, kSearchPort);
    } catch (const std::exception& e) {
        DLOG_ERROR("SerchAppointIp failed: {}", e.what());
    } catch (...) {
        DLOG_ERROR("SerchAppointIp failed");
    }
}

// Parses the JSON into ns::SerchRangeIpRequest first. A parse that throws
// nlohmann::json::exception is answered with ERR_JSON and the parser's message, before any module
// lookup.
void SerchRangeIp(const char* json, DorvanCallback callback) {
    CompletionCallback deliver = relay("SerchRangeIp", callback);
    try {
        DLOG_DEBUG("SerchRangeIp begin");
        ns::SerchRangeIpRequest request;
        try {
            ns::from_string(std::string(json ? json : ""), request);
        } catch (const nlohmann::json::exception& e) {
            DLOG_ERROR("SerchRangeIp json::exception {}", e.what());
            deliver(ERR_JSON, e.what());
            return;
        }
        auto module = moduleOrAnswer<SerchTerminal>(deliver);
        if (!module) return;
        // ipStart and ipEnd are passed on as read; no range check is done here.
        module->serchAppointRangeIp(deliver, request.ipStart, request.ipEnd, kSearchPort);
    } catch (const std::exception& e) {
        DLOG_ERROR("SerchRangeIp failed: {}", e.what());
    } catch (...) {
        DLOG_ERROR("SerchRangeIp failed");
    }
}

// Reads the stored terminal list rather than searching the network. The callback is adapted once
// and used both when the module is missing and for the result.
void findAllTerminals(DorvanCallback callback) {
    try {
        DLOG_DEBUG("SerchTerminal findAllTerminals");
        CompletionCallback host = hostCallback(callback);
        auto module = moduleOrAnswer<SerchTerminal>(host);
        if (!module) return;
        module->findAllTerminalsFromDb(host);
    } catch (const std::exception& e) {
        DLOG_ERROR("findAllTerminals failed: {}", e.what());
    } catch (...) {
        DLOG_ERROR("findAllTerminals failed");
    }
}
