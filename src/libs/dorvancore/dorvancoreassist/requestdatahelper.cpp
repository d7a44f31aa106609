/*
 * Builds task-array requests for terminal command kCmdTaskArray, sends them through the module's
 * requester and reduces each reply to one code and one text. getFor0x99 reads one task type and
 * hands back the whole reply; sendSet, behind setFor0x99, sends a finished record and hands back
 * only the first task's code. Both reply handlers run inside guarded. Each checks the requester's
 * code first, then parses the reply as ns::GetResponseData. An empty task array becomes
 * ERR_CALLBACK_DATA, and terminalCode narrows the first task's code.
 */
#include "requestdatahelper.h"

#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvancorecommon/idorvanrequester.h"
#include "dorvanerror.h"
#include "jsonserializer/taskarray.h"
#include "modulecommon/terminalcodes.h"
#include "spdlogger.h"

namespace {


// The reply handlers run on the transport's thread: nothing they raise may
// reach it. A JSON failure (of parsing, or of the module's own continuation)
// is answered as 16; anything else is logged.
template <class Fn>
void guarded(const CompletionCallback& callback, Fn&& fn) {
    try {
        fn();
    } catch (const nlohmann::json::exception& e) {
        DLOG_ERROR("task-array reply handling failed: {}", e.what());
        // The callback gets its own try, so a callback that raises while giving this answer is
        // only logged and cannot reach the transport thread.
        try {
            callback(ERR_JSON, e.what());
        } catch (...) {
            DLOG_ERROR("task-array callback failed again");
        }
    } catch (const std::exception& e) {
        DLOG_ERROR("task-array reply handling failed: {}", e.what());
    } catch (...) {
        DLOG_ERROR("task-array reply handling failed");
    }
}

}  // namespace

RequestDataHelper::RequestDataHelper(IDorvanRequester& requester, IDataManager& dataManager)
    : IModule(requester, dataManager) {}

uint16_t RequestDataHelper::terminalCode(int64_t errorCode) {
    // Examples: 0 and 65534 pass unchanged, while 65535, 70000 and -5 all become ERR_COMMON.
    if (errorCode >= 0 && errorCode <= 65534) return static_cast<uint16_t>(errorCode);
    return ERR_COMMON;
}

std::string RequestDataHelper::terminalCodeText(int64_t errorCode) {
    return "terminal error code " + std::to_string(errorCode);
}

bool RequestDataHelper::isTaskArrayReply(const char* text) {
    try {
        ns::GetResponseData parsed;
        // A null text is read as empty. Any std::exception raised while parsing, JSON or
        // otherwise, reads as false.
        ns::from_string(std::string(text ? text : ""), parsed);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void RequestDataHelper::answerNoTask(const CompletionCallback& callback) {
    callback(ERR_CALLBACK_DATA, descriptionWithError(ERR_CALLBACK_DATA).c_str());
}

void RequestDataHelper::answerTask(int64_t errorCode, const std::string& text,
                                   const CompletionCallback& callback) {
    const uint16_t code = terminalCode(errorCode);
    // The text is swapped only when terminalCode had to replace the code. A terminal that really
    // answered 1 keeps the given text, while 70000 becomes 1 with "terminal error code 70000".
    if (code == ERR_COMMON && errorCode != ERR_COMMON) {
        callback(code, terminalCodeText(errorCode).c_str());
    } else {
        callback(code, text.c_str());
    }
}

void RequestDataHelper::send(const std::string& sn, const std::string& body, CompletionCallback handler) {
    DorvanRequestData data;
    // Every task-array request goes on the normal link, with sub-code, method and param all zero;
    // only the command and the JSON body differ.
    data.command = kCmdTaskArray;
    data.subCode = 0;
    data.method = 0;
    data.param = 0;
    data.data = body;
    data.sn = sn;
    data.mode = en_NORMAL;
    m_requester.request(data, std::move(handler));
}

void RequestDataHelper::getFor0x99(const std::string& sn, const std::string& type,
                                   CompletionCallback callback) {
    DLOG_DEBUG("getFtpPasswordFromT getFor0x99 sn{},type{}", sn, type);
    ns::GetFuncDataFor0x99 query;
    // The query holds one task: the given type, orderId -1 and kActionGet, plus the shared source
    // from DorvanCoreCommon::m_source.
    query.source = DorvanCoreCommon::m_source;
    ns::TaskArrayFor0x99 task;
    task.type = type;
    task.orderId = -1;
    task.action = kActionGet;
    query.taskArray.push_back(task);
    DLOG_DEBUG("getFtpPasswordFromT getFor0x991");
    std::string body;
    ns::to_string(query, body);

    send(sn, body, [callback](uint16_t code, const char* text) {
        const std::string reply = text ? text : "";
        DLOG_DEBUG("getFtpPasswordFromT getFor0x992 {}", reply);
        guarded(callback, [&] {
            // A nonzero requester code passes straight on with its own text; no parse is tried.
            if (code != 0) {
                callback(code, reply.c_str());
                return;
            }
            ns::GetResponseData parsed;
            // A JSON failure raised here is caught by guarded and answered as ERR_JSON with the
            // library's message.
            ns::from_string(reply, parsed);
            DLOG_DEBUG("getFtpPasswordFromT getFor0x993");
            if (parsed.taskArray.empty()) {
                answerNoTask(callback);
                return;
            }
            // The whole reply still carries the terminal's own number.
            callback(terminalCode(parsed.taskArray.front().errorCode), reply.c_str());
        });
    });
}

void RequestDataHelper::sendSet(const std::string& sn, const std::string& body,
                                CompletionCallback callback) {
    DLOG_DEBUG("setFor0x990:{}", body);
    DLOG_DEBUG("setFor0x991:");
    send(sn, body, [callback](uint16_t code, const char* text) {
        const std::string reply = text ? text : "";
        guarded(callback, [&] {
            if (code != 0) {
                callback(code, reply.c_str());
                return;
            }
            // A zero code whose text equals the not-logged-in description is still a refusal, so
            // it is answered as ERR_NOT_LOGINED before any parse.
            if (reply == descriptionWithError(ERR_NOT_LOGINED)) {
                callback(ERR_NOT_LOGINED, reply.c_str());
                return;
            }
            ns::GetResponseData parsed;
            // Parse failures are caught here rather than by guarded, so the caller gets ERR_JSON
            // with the kit's own description instead of the library's message.
            try {
                ns::from_string(reply, parsed);
            } catch (const std::exception&) {
                callback(ERR_JSON, descriptionWithError(ERR_JSON).c_str());
                return;
            }
            if (parsed.taskArray.empty()) {
                answerNoTask(callback);
                return;
            }
            // Only the first task counts. The text stays empty unless its code had to become 1.
            answerTask(parsed.taskArray.front().errorCode, std::string(), callback);
        });
    });
}
