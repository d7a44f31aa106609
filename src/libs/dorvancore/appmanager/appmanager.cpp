#include "appmanager.h"

#include <utility>

#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvancorecommon/idorvanrequester.h"
#include "jsonserializer/apprecords.h"
#include "modulecommon/recordrequest.h"
#include "modulecommon/terminalcodes.h"
#include "modulecommon/terminalrequest.h"
#include "spdlogger.h"

namespace {

using modulecommon::parsedRecord;
using modulecommon::recordText;
using modulecommon::sendRequest;

constexpr uint16_t kCmdPackage = 4;
constexpr uint16_t kCmdService = 99;

enum PackageSubCode : uint16_t {
    kSubInstalled = 1,
    kSubInstall = 3,
    kSubUninstall = 4,
    kSubForceStop = 5,
    kSubRunning = 6,
    kSubThirdParty = 7,
    kSubRun = 9,
};

enum ServiceSubCode : uint16_t {
    kSubServiceList = 1,
    kSubServiceStart = 2,
    kSubServiceStop = 3,
};

}  // namespace

AppManager::AppManager(IDorvanRequester& requester, IDataManager& dataManager) : IModule(requester, dataManager) {}

void AppManager::getPackageInfo(const std::string& json, CompletionCallback callback, int subCode) {
    DLOG_DEBUG("getPackageInfo : {}", json);
    const uint16_t sub = static_cast<uint16_t>(subCode);  // the low 16 bits travel
    DorvanCoreCommon::request(
        [this, sub](const std::string& text, CompletionCallback cb) {
            sendRequest(m_requester, kCmdPackage, sub, kMethodGet, "", parsedRecord<std::string>(text), cb, en_SYSSET);
        },
        json, std::move(callback));
}

void AppManager::getInstalledPackageInfo(const std::string& json, CompletionCallback callback) {
    getPackageInfo(json, std::move(callback), kSubInstalled);
}

void AppManager::getRunningPackageInfo(const std::string& json, CompletionCallback callback) {
    getPackageInfo(json, std::move(callback), kSubRunning);
}

void AppManager::getThirdPackageinfos(const std::string& json, CompletionCallback callback) {
    getPackageInfo(json, std::move(callback), kSubThirdParty);
}

void AppManager::sendPackageRequest(const std::string& json, CompletionCallback callback, uint16_t subCode) {
    DorvanCoreCommon::request(
        [this, subCode](const std::string& text, CompletionCallback cb) {
            const auto app = parsedRecord<ns::ForceStopAppInfo>(text);
            sendRequest(m_requester, kCmdPackage, subCode, kMethodSet, recordText(app.requestInfo), app.sn, cb, en_SYSSET);
        },
        json, std::move(callback));
}

void AppManager::forceStopApp(const std::string& json, CompletionCallback callback) {
    sendPackageRequest(json, std::move(callback), kSubForceStop);
}

void AppManager::runApp(const std::string& json, CompletionCallback callback) {
    sendPackageRequest(json, std::move(callback), kSubRun);
}

void AppManager::uninstallPackage(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            const auto app = parsedRecord<ns::UninstalllAppInfo>(text);
            DLOG_DEBUG("uninstallPackage requestData : {}", text);
            sendRequest(m_requester, kCmdPackage, kSubUninstall, kMethodSet, text, app.sn, cb, en_SYSSET);
        },
        json, std::move(callback));
}

void AppManager::startUploadApkCore(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            const auto app = parsedRecord<ns::InstalllAppInfo>(text);
            sendRequest(m_requester, kCmdPackage, kSubInstall, kMethodSet, text, app.sn, cb, en_SYSSET);
        },
        json, std::move(callback));
}

void AppManager::getTerminalService(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            sendRequest(m_requester, kCmdService, kSubServiceList, kMethodGet, "", parsedRecord<std::string>(text), cb,
                        en_SYSSET);
        },
        json, std::move(callback));
}

void AppManager::sendService(const std::string& json, CompletionCallback callback, uint16_t subCode) {
    DorvanCoreCommon::request(
        [this, subCode](const std::string& text, CompletionCallback cb) {
            const auto service = parsedRecord<ns::SerciveData>(text);
            sendRequest(m_requester, kCmdService, subCode, kMethodSet, recordText(service.taskInfo), service.sn, cb,
                        en_SYSSET);
        },
        json, std::move(callback));
}

void AppManager::startService(const std::string& json, CompletionCallback callback) {
    sendService(json, std::move(callback), kSubServiceStart);
}

void AppManager::stopService(const std::string& json, CompletionCallback callback) {
    sendService(json, std::move(callback), kSubServiceStop);
}
