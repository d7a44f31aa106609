#include "filemanager/filemanager.h"

#include <utility>

#include "dorvancorecommon/dorvancorecommon.h"
#include "jsonserializer/advancedrecords.h"
#include "jsonserializer/jsonmodel.h"
#include "modulecommon/terminalcodes.h"
#include "modulecommon/terminalrequest.h"

namespace {

constexpr uint16_t kCmdFile = 2;
constexpr int kNoSubCode = -1;

}  // namespace

FileManager::FileManager(IDorvanRequester& requester, IDataManager& dataManager) : IModule(requester, dataManager) {}

void FileManager::getFunction(const std::string& json, CompletionCallback callback, int method, int subCode) {
    DorvanCoreCommon::request(
        [this, method, subCode](const std::string& param, CompletionCallback cb) {
            ns::FileManagerData data;
            ns::from_string(param, data);
            std::string body;
            ns::to_string(data.data, body);
            const uint16_t sub = subCode == kNoSubCode ? 0 : static_cast<uint16_t>(subCode);
            modulecommon::sendRequest(m_requester, kCmdFile, sub, static_cast<uint8_t>(method), body, data.sn,
                                      std::move(cb), en_SYSSET);
        },
        json, std::move(callback));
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
