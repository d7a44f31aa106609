/*
 * Asks the terminal for its running-log path as command 89 with sub-code 2, through
 * modulecommon::getBySn.
 */
#include "runninglogger/runninglogger.h"

#include "modulecommon/terminalrequest.h"

RunningLogger::RunningLogger(IDorvanRequester& requester, IDataManager& dataManager)
    : IModule(requester, dataManager) {}

void RunningLogger::getRunningLogPath(const std::string& json, CompletionCallback callback) {
    modulecommon::getBySn(m_requester, json, std::move(callback), 89, 2);
}
