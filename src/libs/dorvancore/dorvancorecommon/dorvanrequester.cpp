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
    // The transport logs the reply; the callback goes to it as it is.
    if (!m_tcpHelper) {
        if (callback) callback(ERR_TCP_UNCONNECTED, descriptionWithError(ERR_TCP_UNCONNECTED).c_str());
        return;
    }
    // The transport may call what it is given without looking.
    if (!callback) callback = [](uint16_t, const char*) {};
    m_tcpHelper->request(data, std::move(callback));
}
