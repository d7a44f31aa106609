/*
 * Gives the modules one-call terminal requests, FTP connection settings taken from a terminal's
 * stored record, an exception barrier for reply handlers, and detached worker threads. Workers are
 * counted by one process-wide BackgroundWork. startWorker takes a token from it for each thread,
 * and after stopWorkers stops it, new starts fail.
 */
#include "modulecommon/terminalrequest.h"

#include <memory>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "modulecommon/backgroundwork.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvancorecommon/idorvanrequester.h"
#include "datamanager/idatamanager.h"
#include "dorvanerror.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/transferrecords.h"
#include "modulecommon/settingrequest.h"
#include "modulecommon/terminalcodes.h"
#include "spdlogger.h"

namespace modulecommon {

namespace {

// Never destroyed: the core's exit stops it, and the core is destroyed after
// any function-local static made later than itself.
std::shared_ptr<BackgroundWork>& workers() {
    // Initialization of a function-local static is thread-safe, so concurrent first callers share
    // one BackgroundWork.
    static auto* work = new std::shared_ptr<BackgroundWork>(BackgroundWork::create());
    return *work;
}

// Exceptions from the caller's callback are logged and dropped, so they never leave guarded.
void answer(const CompletionCallback& callback, uint16_t code, const char* text) {
    try {
        callback(code, text);
    } catch (...) {
        DLOG_ERROR("reply callback failed");
    }
}

}  // namespace

void sendRequest(IDorvanRequester& requester, uint16_t command, uint16_t subCode, uint8_t method,
                 std::string body, const std::string& sn, CompletionCallback callback, EnTerminalTcpMode mode) {
    DorvanRequestData request;
    request.command = command;
    request.subCode = subCode;
    request.method = method;
    request.param = 0;
    request.data = std::move(body);
    request.sn = sn;
    request.mode = mode;
    requester.request(request, std::move(callback));
}

ns::FtpParam terminalFtpParam(IDataManager& store, const std::string& sn) {
    ns::FtpParam param;
    param.hostIp = store.getStringFromSN(sn, DorvanFieldName::ip);
    // The stored port is narrowed to uint16_t, so only 0 to 65535 pass unchanged; 70000 would
    // become 4464.
    param.port = static_cast<uint16_t>(store.getIntFromSN(sn, DorvanFieldName::ftpPort));
    param.username = "admin";
    param.sn = sn;
    return param;
}

ns::FtpParam terminalSupervisorFtpParam(IDataManager& store, const std::string& sn) {
    // Built from terminalFtpParam so the address and serial number match; only the port and user
    // are replaced.
    ns::FtpParam param = terminalFtpParam(store, sn);
    param.port = static_cast<uint16_t>(store.getIntFromSN(sn, DorvanFieldName::syssetFtpPort));
    param.username = "supervisor";
    return param;
}

void getBySn(IDorvanRequester& requester, const std::string& json, CompletionCallback callback,
             uint16_t command, uint16_t subCode, EnTerminalTcpMode mode) {
    SettingRequest::query(requester, json, TerminalCommand{command, subCode, kMethodGet, mode}, std::move(callback));
}

void guarded(const CompletionCallback& callback, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const nlohmann::json::exception& e) {
        DLOG_ERROR("reply handling failed: {}", e.what());
        answer(callback, ERR_JSON, e.what());
    } catch (const std::exception& e) {
        DLOG_ERROR("reply handling failed: {}", e.what());
        answer(callback, ERR_COMMON, e.what());
    } catch (...) {
        DLOG_ERROR("reply handling failed");
        answer(callback, ERR_COMMON, descriptionWithError(ERR_COMMON).c_str());
    }
}

std::mutex& ftpSessionMutex() {
    static std::mutex mutex;
    return mutex;
}

bool startWorker(std::function<void()> fn) {
    std::shared_ptr<void> token = workers()->hold();
    // A null token means the workers have been stopped.
    if (!token) return false;
    try {
        // The thread's copy of token stays alive until fn returns, so the worker counts as running
        // for stopWorkers until then.
        std::thread([token, fn = std::move(fn)]() {
            try {
                fn();
            } catch (...) {
                // Swallowed here because an exception leaving a detached thread's function would
                // call std::terminate.
                DLOG_ERROR("module worker failed");
            }
        }).detach();
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void stopWorkers(std::chrono::milliseconds limit) {
    workers()->stop(limit);
}

}  // namespace modulecommon
