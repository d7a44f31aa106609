#include "listmanager/listmanager.h"

#include <utility>

#include "dorvancorecommon/dorvancorecommon.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/terminalprograms.h"
#include "jsonserializer/transferrecords.h"
#include "modulecommon/terminalcodes.h"
#include "modulecommon/terminalrequest.h"

namespace {

constexpr uint16_t kSubInfo = 1;
constexpr uint16_t kSubPlay = 2;
constexpr uint16_t kSubListTransfer = 3;

}  // namespace

ListManager::ListManager(IDorvanRequester& requester, IDataManager& dataManager, IFtpClient& ftpClient)
    : IModule(requester, dataManager), m_ftpClient(ftpClient) {}

void ListManager::getProgramInfo(const std::string& json, CompletionCallback callback) {
    modulecommon::getBySn(m_requester, json, std::move(callback), kCmdPlayList, kSubInfo);
}

void ListManager::deletePlayList(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback cb) {
            ns::DeleteProgramList request;
            ns::from_string(param, request);
            std::string body;
            ns::to_string(request.taskInfo, body);
            modulecommon::sendRequest(m_requester, kCmdPlayList, kSubInfo, kMethodDelete, body, request.sn,
                                      std::move(cb));
        },
        json, std::move(callback));
}

void ListManager::playFunction(const std::string& json, CompletionCallback callback, int method) {
    DorvanCoreCommon::request(
        [this, method](const std::string& param, CompletionCallback cb) {
            ns::PlayIdentifier request;
            ns::from_string(param, request);
            std::string body;
            ns::to_string(ns::Identifier{request.identifier}, body);
            modulecommon::sendRequest(m_requester, kCmdPlayList, kSubPlay, static_cast<uint8_t>(method), body,
                                      request.sn, std::move(cb));
        },
        json, std::move(callback));
}

void ListManager::startPlay(const std::string& json, CompletionCallback callback) {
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
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback cb) {
            std::string sn;
            ns::from_string(param, sn);
            modulecommon::sendRequest(m_requester, kCmdPlayList, kSubListTransfer, kMethodTransferError, sn, sn,
                                      std::move(cb));
        },
        json, std::move(callback));
}
