/*
 * Sends file requests for one terminal under file command 2, flagged for the system-settings link:
 * a digest query on sub-code 1, an existence query on sub-code 2, and a delete with no sub-code.
 * Every public call goes through getFunction, which builds the TerminalCommand and passes the
 * request with ns::FileManagerData::data to SettingRequest::sendField.
 */
#include "filemanager/filemanager.h"

#include <utility>

#include "jsonserializer/advancedrecords.h"
#include "modulecommon/settingrequest.h"
#include "modulecommon/terminalcodes.h"

namespace {

constexpr uint16_t kCmdFile = 2;
constexpr int kNoSubCode = -1;

}  // namespace

FileManager::FileManager(IDorvanRequester& requester, IDataManager& dataManager) : IModule(requester, dataManager) {}

void FileManager::getFunction(const std::string& json, CompletionCallback callback, int method, int subCode) {
    // A subCode of -1 becomes 0, so deleteFile goes out with sub-code 0. Any other value is
    // narrowed to 16 bits, so 65537 would be sent as 1.
    const uint16_t sub = subCode == kNoSubCode ? 0 : static_cast<uint16_t>(subCode);
    SettingRequest::sendField(m_requester, json,
                              TerminalCommand{kCmdFile, sub, static_cast<uint8_t>(method), en_SYSSET},
                              std::move(callback), &ns::FileManagerData::data);
}

void FileManager::getFileMD5(const std::string& json, CompletionCallback callback) {
    getFunction(json, std::move(callback), kMethodGet, 1);
}

void FileManager::isFileExisted(const std::string& json, CompletionCallback callback) {
    getFunction(json, std::move(callback), kMethodGet, 2);
}

void FileManager::deleteFile(const std::string& json, CompletionCallback callback) {
    getFunction(json, std::move(callback), kMethodDelete, kNoSubCode);
}
