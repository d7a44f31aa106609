// Small pieces the feature modules share: one terminal request in one call,
// reply handlers that cannot throw into the transport's thread, and worker
// threads for transfers that must not block that thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "completioncallback.h"
#include "dorvanrequestdata.h"

class IDorvanRequester;
class IDataManager;

namespace ns {
struct FtpParam;
}

namespace modulecommon {

// Sends one request (parameter word 0) and hands callback to the requester.
void sendRequest(IDorvanRequester& requester, uint16_t command, uint16_t subCode, uint8_t method,
                 std::string body, const std::string& sn, CompletionCallback callback,
                 EnTerminalTcpMode mode = en_NORMAL);

// Through the request wrapper: reads {"sn"} from json and sends a get
// (method 5, empty body) of command/subCode; the reply goes to callback.
void getBySn(IDorvanRequester& requester, const std::string& json, CompletionCallback callback,
             uint16_t command, uint16_t subCode, EnTerminalTcpMode mode = en_NORMAL);

// Runs fn; a JSON failure it raises answers (16, the library's text), any
// other failure (1, its text). Nothing escapes.
void guarded(const CompletionCallback& callback, const std::function<void()>& fn);

// A terminal's FTP connection from its stored record: address, FTP port,
// user "admin" and the serial number (the client looks up the password).
ns::FtpParam terminalFtpParam(IDataManager& store, const std::string& sn);
// The same on the system-settings account: user "supervisor" and the stored
// system-settings FTP port.
ns::FtpParam terminalSupervisorFtpParam(IDataManager& store, const std::string& sn);

// Held around one connect-transfer-close sequence of the shared FTP client,
// so that two workers cannot interleave their sessions.
std::mutex& ftpSessionMutex();

// Starts fn on a detached worker thread; false when no worker can be had
// (process exiting, no thread), fn then does not run.
bool startWorker(std::function<void()> fn);
// Process exit: waits up to limit for running workers; later starts fail.
void stopWorkers(std::chrono::milliseconds limit);

}  // namespace modulecommon
