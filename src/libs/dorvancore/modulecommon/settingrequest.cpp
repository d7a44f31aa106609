/*
 * Implements the non-template request shapes. Both send overloads end in
 * modulecommon::sendRequest, while get, query and getTaskText read the parameter inside
 * DorvanCoreCommon::request. sendBuilt is the shared core: the wrapper hands it the text and
 * callback, build fills sn and body or answers by itself, and only then does send go out.
 */
#include "settingrequest.h"

#include "modulecommon/terminalrequest.h"

void SettingRequest::send(IDorvanRequester& requester, const std::string& sn, SettingCommand command,
                          uint8_t method, std::string body, CompletionCallback callback) {
    // The SettingCommand overload always sends in mode en_NORMAL, the TerminalCommand default.
    send(requester, sn, TerminalCommand{command.command, command.subCode, method}, std::move(body),
         std::move(callback));
}

void SettingRequest::send(IDorvanRequester& requester, const std::string& sn, const TerminalCommand& command,
                          std::string body, CompletionCallback callback) {
    modulecommon::sendRequest(requester, command.command, command.subCode, command.method, std::move(body), sn,
                              std::move(callback), command.mode);
}

void SettingRequest::get(IDorvanRequester& requester, const std::string& json, SettingCommand command,
                         CompletionCallback callback) {
    query(requester, json, TerminalCommand{command.command, command.subCode, kMethodGet}, std::move(callback));
}

void SettingRequest::sendBuilt(IDorvanRequester& requester, const std::string& json, const TerminalCommand& command,
                               CompletionCallback callback, const Build& build) {
    DorvanCoreCommon::request(
        [&requester, &command, &build](const std::string& text, CompletionCallback cb) {
            std::string sn;
            std::string body;
            // cb is passed by reference so that build can put a reader in front of it before it is
            // moved into send.
            if (!build(text, sn, body, cb)) return;
            send(requester, sn, command, std::move(body), std::move(cb));
        },
        json, std::move(callback));
}

void SettingRequest::query(IDorvanRequester& requester, const std::string& json, const TerminalCommand& command,
                           CompletionCallback callback, ReplyReader read) {
    sendBuilt(requester, json, command, std::move(callback),
              [&read](const std::string& text, std::string& sn, std::string&, CompletionCallback& reply) {
                  // Only the serial number is read from the text; the body stays empty.
                  ns::from_string(text, sn);
                  if (read) {
                      // read and the original reply are copied into the new callback, because the
                      // outer lambda holds read only by reference and reply is replaced here.
                      reply = [read, caller = reply](uint16_t code, const char* answer) { read(code, answer, caller); };
                  }
                  return true;
              });
}

void SettingRequest::getTaskText(const std::shared_ptr<RequestDataHelper>& helper, const std::string& json,
                                 const std::string& type, CompletionCallback callback, ReplyReader read) {
    DorvanCoreCommon::request(
        [&helper, &type, &read](const std::string& text, CompletionCallback cb) {
            std::string sn;
            ns::from_string(text, sn);
            if (!read) {
                helper->getFor0x99(sn, type, std::move(cb));
                return;
            }
            helper->getFor0x99(sn, type,
                               [read, cb](uint16_t code, const char* answer) { read(code, answer, cb); });
        },
        json, std::move(callback));
}
