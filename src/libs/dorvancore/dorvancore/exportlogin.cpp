// Exported login, disconnect, password and resource-monitoring entry points.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "dorvancore/dorvan_login.h"
#include "dorvancore/dorvancore.h"
#include "dorvancore/exportdorvancore.h"
#include "dorvancore/exportwrap.h"
#include "dorvancore/moduleslot.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "login/login.h"
#include "monitorconfigurator/monitorconfigurator.h"
#include "spdlogger.h"

namespace {

using dorvan::runWrapped;

// Only the first status is awaited with a limit: 20000 ms, passed through dorvan::scaledMs. Later
// statuses are awaited with no limit at all.
constexpr int64_t kFirstStatusMs = 20000;

// This is one queued answer. last is set only by the replaced callback.
struct LoginStatus {
    uint16_t code;
    std::string text;
    bool last;  // handed to the host, then the call returns
};

// What one loginTerminal call has received and not yet handed to the host.
struct LoginWait {
    std::mutex mutex;
    std::condition_variable cv;
    // Module threads fill this queue through push, and loginTerminal's loop drains it front first,
    // so the host hears statuses in arrival order.
    std::deque<LoginStatus> statuses;

    // The text is copied into the queue before returning, and null becomes "". notify_all runs
    // after the lock is released, so a woken waiter does not block on it at once.
    void push(uint16_t code, const char* text, bool last) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            statuses.push_back({code, text ? text : "", last});
        }
        cv.notify_all();
    }
};

// Statuses after which the login module keeps no callback for the call, so
// nothing further can come. (65304 from the module is a connect that failed;
// the wait's own 65304 never enters the queue.)
bool endsLoginWait(uint16_t code) {
    // This list covers the local answers below. ERR_JSON comes from a null json and ERR_COMMON
    // from a login that raised, so each of those paths hands the host one status and returns.
    return code == DisConnectSuccess || code == ERR_SN_IS_ILLEGAL || code == ERR_ALREADY_LOGIN ||
           code == ERR_JSON || code == ERR_COMMON || code == kModuleMissingCode || code == SocketTimeoutError;
}

}  // namespace

extern "C" {

void loginTerminal(const char* json, DorvanCallback callback) {
    try {
        CompletionCallback host = hostCallback(callback);
        // Both callbacks hold the wait through a shared_ptr, so a module that calls back after
        // loginTerminal has returned still writes into live storage.
        auto wait = std::make_shared<LoginWait>();
        CompletionCallback inner = [wait](uint16_t code, const char* text) {
            std::cout << "exportFuncAPI loginTerminal callback recdata" << std::endl;
            DLOG_DEBUG("exportFuncAPI callback recdata");
            wait->push(code, text, false);
        };
        // A later login for the same link ends this call: the host hears it.
        CompletionCallback replaced = [wait](uint16_t code, const char* text) { wait->push(code, text, true); };
        // When no Login module comes back, nothing else is called here. The loop then relies on
        // whatever moduleOrAnswer passed to inner, or else on the first-status time-out.
        std::shared_ptr<Login> login = moduleOrAnswer<Login>(inner);
        if (login) {
            if (!json) {
                inner(ERR_JSON, "json text is null");
            } else {
                try {
                    login->loginTerminal(json, inner, replaced);
                } catch (...) {
                    DLOG_ERROR("exportFuncAPI loginTerminal: login failed");
                    inner(ERR_COMMON, descriptionWithError(ERR_COMMON).c_str());
                }
            }
        }
        // This flag gives only the first wait a time limit.
        bool first = true;
        for (;;) {
            LoginStatus status;
            {
                std::unique_lock<std::mutex> lock(wait->mutex);
                auto ready = [&] { return !wait->statuses.empty(); };
                if (first) {
                    first = false;
                    // Suppose the queue is still empty after the scaled 20000 ms. The host then
                    // hears SocketTimeoutError, and continue skips the endsLoginWait check, so the
                    // next pass blocks with no limit until a status arrives.
                    if (!wait->cv.wait_for(lock, dorvan::scaledMs(kFirstStatusMs), ready)) {
                        lock.unlock();
                        std::cout << "exportFuncAPI loginTerminal CALLBACK_TIMEOUT callback code:" << ERR_CALLBACK_TIMEOUT
                                  << std::endl;
                        DLOG_DEBUG("exportFuncAPI loginTerminal CALLBACK_TIMEOUT callback code:{}", ERR_CALLBACK_TIMEOUT);
                        if (host) host(SocketTimeoutError, descriptionWithError(SocketTimeoutError).c_str());
                        continue;
                    }
                } else {
                    wait->cv.wait(lock, ready);
                }
                // The status is moved out and popped while the lock is held, so a concurrent push
                // never sees a half-removed front.
                status = std::move(wait->statuses.front());
                wait->statuses.pop_front();
            }
            // A DisConnectSuccess from inner ends the loop without reaching the host. The same
            // code from replaced has last set, so it is delivered and then returns.
            if (status.code == DisConnectSuccess && !status.last) break;
            std::cout << "exportFuncAPI loginTerminal callback code :" << status.code << std::endl;
            DLOG_DEBUG("exportFuncAPI loginTerminal callback  code :{}", status.code);
            // The host is called outside the lock, so the module can keep pushing statuses while
            // the host runs.
            if (host) host(status.code, status.text.c_str());
            if (status.last || endsLoginWait(status.code)) return;
        }
        std::cout << "exportFuncAPI loginTerminal callback DisConnectSuccess break" << std::endl;
        DLOG_DEBUG("exportFuncAPI callback DisConnectSuccess break");
    } catch (...) {
        DLOG_ERROR("exportFuncAPI loginTerminal failed");
    }
}

// This entry point hands the raw callback to runDirect instead of wrapping it with hostCallback.
void disconnectFromTerminal(const char* json, DorvanCallback callback) {
    DORVAN_EXPORT_BEGIN("disconnectFromTerminal");
    // Without a callback the link is still closed.
    dorvan::runDirect<Login>(&Login::disconnectFromTerminal, json, callback);
}

void changePassWord(const char* json, DorvanCallback callback) {
    std::cout << "changePassWord begin" << std::endl;
    DLOG_DEBUG("changePassWord begin");
    // The password change runs on Login through the ordinary wrapped path.
    runWrapped<Login>(&Login::changePassWord, json, hostCallback(callback));
}

void getAvailableStorageData(const char* json, DorvanCallback callback) {
    runWrapped<MonitorConfigurator>(&MonitorConfigurator::getAvailableStorageData, json, hostCallback(callback));
}

void getCPUUsage(const char* json, DorvanCallback callback) {
    runWrapped<MonitorConfigurator>(&MonitorConfigurator::getCPUUsage, json, hostCallback(callback));
}

void getCPUTemp(const char* json, DorvanCallback callback) {
    runWrapped<MonitorConfigurator>(&MonitorConfigurator::getCPUTemp, json, hostCallback(callback));
}

void getAvailableMemory(const char* json, DorvanCallback callback) {
    runWrapped<MonitorConfigurator>(&MonitorConfigurator::getAvailableMemory, json, hostCallback(callback));
}

// These three take a DorvanCompletion and move it straight into runWrapped. They skip
// hostCallback, so its null check and its null-text mapping are not applied here.
void getSendCardMonitorInfo(const char* json, DorvanCompletion callback) {
    runWrapped<MonitorConfigurator>(&MonitorConfigurator::getSendCardMonitorInfo, json, std::move(callback));
}

void getReceiverCountAndInfo(const char* json, DorvanCompletion callback) {
    runWrapped<MonitorConfigurator>(&MonitorConfigurator::getReceiverCountAndInfo, json, std::move(callback));
}

void getMonitorInfoByReceiverIndex(const char* json, DorvanCompletion callback) {
    runWrapped<MonitorConfigurator>(&MonitorConfigurator::getMonitorInfoByReceiverIndex, json, std::move(callback));
}

}  // extern "C"
