/*
 * Forwards the {"sn"} request to modulecommon::getBySn with fixed command numbers and hands the
 * terminal's answer to the callback.
 */
#include "playlogger/playlogger.h"

#include "modulecommon/terminalrequest.h"

PlayLogger::PlayLogger(IDorvanRequester& requester, IDataManager& dataManager) : IModule(requester, dataManager) {}

void PlayLogger::getPlaylogPath(const std::string& json, CompletionCallback callback) {
    modulecommon::getBySn(m_requester, json, std::move(callback), 53, 1);
}
