#include "dorvanrequester.h"

#include "dorvancorecommon.h"
#include "dorvanerror.h"
#include "spdlogger.h"
#include "tcp/itcphelper.h"

DorvanRequester::DorvanRequester(std::unique_ptr<ITcpHelper> tcpHelper)
    : m_tcpHelper(std::move(tcpHelper)) {}

DorvanRequester::~DorvanRequester() = default;

namespace {

bool passesWithoutLogin(uint16_t command) { return command == 0 || command == 119 || command == 120; }

}  // namespace

void DorvanRequester::request(const DorvanRequestData& data, CompletionCallback callback) {
    if (!passesWithoutLogin(data.command) &&
        DorvanCoreCommon::lookupTerminalState(data.sn, data.mode) != en_LOGGED_IN) {
        // Nobody to tell when the caller gave no callback.
        if (callback) callback(ERR_NOT_LOGINED, descriptionWithError(ERR_NOT_LOGINED).c_str());
        return;
    }
    CompletionCallback relay = [callback](uint16_t code, const char* text) {
        DLOG_DEBUG("virtual void request4={}", dorvan::redact(text ? text : ""));
        if (callback) callback(code, text);
    };
    if (!m_tcpHelper) {
        relay(ERR_TCP_UNCONNECTED, descriptionWithError(ERR_TCP_UNCONNECTED).c_str());
        return;
    }
    m_tcpHelper->request(data, std::move(relay));
}
