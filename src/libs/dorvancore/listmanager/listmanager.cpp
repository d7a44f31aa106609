/*
 * Sends a terminal's play-list commands under kCmdPlayList. Sub-code 1 carries the information
 * read and the delete, sub-code 2 the four play controls, and sub-code 3 the transfer-error
 * notice. The play controls share playFunction and differ only in method. The delete sends the
 * request's taskInfo member, and the transfer-error notice sends the request's serial number as
 * its body.
 */
#include "listmanager/listmanager.h"

#include <utility>

#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/terminalprograms.h"
#include "jsonserializer/transferrecords.h"
#include "modulecommon/settingrequest.h"
#include "modulecommon/terminalcodes.h"

namespace {

constexpr uint16_t kSubInfo = 1;
constexpr uint16_t kSubPlay = 2;
constexpr uint16_t kSubListTransfer = 3;

constexpr TerminalCommand kPlayListInfoGet{kCmdPlayList, kSubInfo, kMethodGet};
constexpr TerminalCommand kPlayListDelete{kCmdPlayList, kSubInfo, kMethodDelete};
constexpr TerminalCommand kPlayListTransferError{kCmdPlayList, kSubListTransfer, kMethodTransferError};

}  // namespace

ListManager::ListManager(IDorvanRequester& requester, IDataManager& dataManager, IFtpClient& ftpClient)
    : IModule(requester, dataManager), m_ftpClient(ftpClient) {}

void ListManager::getProgramInfo(const std::string& json, CompletionCallback callback) {
    SettingRequest::query(m_requester, json, kPlayListInfoGet, std::move(callback));
}

void ListManager::deletePlayList(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendField(m_requester, json, kPlayListDelete, std::move(callback),
                              &ns::DeleteProgramList::taskInfo);
}

// method is narrowed to 8 bits for the command; the four callers pass kMethodStart, kMethodResume,
// kMethodStop and kMethodPause.
void ListManager::playFunction(const std::string& json, CompletionCallback callback, int method) {
    SettingRequest::sendWith<ns::PlayIdentifier>(
        m_requester, json, TerminalCommand{kCmdPlayList, kSubPlay, static_cast<uint8_t>(method)}, std::move(callback),
        [](const ns::PlayIdentifier& request, std::string& body, const CompletionCallback&) {
            // Only the identifier goes into the body, wrapped in an Identifier record; the serial
            // number and any other PlayIdentifier field stay out of it.
            ns::to_string(ns::Identifier{request.identifier}, body);
            return true;
        });
}

void ListManager::startPlay(const std::string& json, CompletionCallback callback) {
    // Start, resume, stop and pause all use sub-code 2, so the method value alone tells the
    // terminal which action to take.
    playFunction(json, std::move(callback), kMethodStart);
}

void ListManager::resumePlay(const std::string& json, CompletionCallback callback) {
    playFunction(json, std::move(callback), kMethodResume);
}

void ListManager::stopPlay(const std::string& json, CompletionCallback callback) {
    playFunction(json, std::move(callback), kMethodStop);
}

void ListManager::pausePlay(const std::string& json, CompletionCallback callback) {
    playFunction(json, std::move(callback), kMethodPause);
}

void ListManager::playListTransferError(const std::string& json, CompletionCallback callback) {
    // The serial number is the body too.
    SettingRequest::sendWith<std::string>(m_requester, json, kPlayListTransferError, std::move(callback),
                                          [](const std::string& sn, std::string& body, const CompletionCallback&) {
                                              // With std::string as the envelope type, the parsed
                                              // value is copied into the body unchanged.
                                              body = sn;
                                              return true;
                                          });
}
