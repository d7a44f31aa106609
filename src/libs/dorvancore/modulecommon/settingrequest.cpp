#include "settingrequest.h"

#include "modulecommon/terminalrequest.h"

void SettingRequest::send(IDorvanRequester& requester, const std::string& sn, SettingCommand command,
                          uint8_t method, std::string body, CompletionCallback callback) {
    modulecommon::sendRequest(requester, command.command, command.subCode, method, std::move(body), sn,
                              std::move(callback));
}

void SettingRequest::get(IDorvanRequester& requester, const std::string& json, SettingCommand command,
                         CompletionCallback callback) {
    modulecommon::getBySn(requester, json, std::move(callback), command.command, command.subCode);
}
