/*
 * Maps package and service requests onto commands 4 and 99 through the SettingRequest helpers.
 * Each request uses a TerminalCommand that fixes command, sub-code and method and names the
 * system-settings link. Reads go through query. Force-stop, run and the service calls send one
 * member of a parsed record. Uninstall sends the host's whole text after taking the serial from
 * it, and install uses sendParam with the install record type.
 */
#include "appmanager.h"

#include <utility>

#include "jsonserializer/apprecords.h"
#include "modulecommon/settingrequest.h"
#include "modulecommon/terminalcodes.h"
#include "spdlogger.h"

namespace {

constexpr uint16_t kCmdPackage = 4;
constexpr uint16_t kCmdService = 99;

// Sub-codes of command 4; reads use 1, 6 and 7, and sets use the others.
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

// Everything goes on the system-settings link.
constexpr TerminalCommand kPackageInstall{kCmdPackage, kSubInstall, kMethodSet, en_SYSSET};
constexpr TerminalCommand kPackageUninstall{kCmdPackage, kSubUninstall, kMethodSet, en_SYSSET};
constexpr TerminalCommand kPackageForceStop{kCmdPackage, kSubForceStop, kMethodSet, en_SYSSET};
constexpr TerminalCommand kPackageRun{kCmdPackage, kSubRun, kMethodSet, en_SYSSET};
constexpr TerminalCommand kServiceList{kCmdService, kSubServiceList, kMethodGet, en_SYSSET};
constexpr TerminalCommand kServiceStart{kCmdService, kSubServiceStart, kMethodSet, en_SYSSET};
constexpr TerminalCommand kServiceStop{kCmdService, kSubServiceStop, kMethodSet, en_SYSSET};

}  // namespace

AppManager::AppManager(IDorvanRequester& requester, IDataManager& dataManager) : IModule(requester, dataManager) {}

void AppManager::getPackageInfo(const std::string& json, CompletionCallback callback, int subCode) {
    DLOG_DEBUG("getPackageInfo : {}", json);
    const uint16_t sub = static_cast<uint16_t>(subCode);  // the low 16 bits travel
    // Only the low 16 bits are kept, so a subCode of 65537, for example, queries sub-code 1, the
    // installed list.
    SettingRequest::query(m_requester, json, TerminalCommand{kCmdPackage, sub, kMethodGet, en_SYSSET},
                          std::move(callback));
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

void AppManager::forceStopApp(const std::string& json, CompletionCallback callback) {
    // Force-stop and run share the same record member as body; only the sub-code differs.
    SettingRequest::sendField(m_requester, json, kPackageForceStop, std::move(callback),
                              &ns::ForceStopAppInfo::requestInfo);
}

void AppManager::runApp(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendField(m_requester, json, kPackageRun, std::move(callback), &ns::ForceStopAppInfo::requestInfo);
}

void AppManager::uninstallPackage(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendBuilt(m_requester, json, kPackageUninstall, std::move(callback),
                              [](const std::string& text, std::string& sn, std::string& body, CompletionCallback&) {
                                  ns::UninstalllAppInfo app{};
                                  ns::from_string(text, app);
                                  DLOG_DEBUG("uninstallPackage requestData : {}", text);
                                  sn = app.sn;
                                  // The body is the host's text unchanged, not the parsed record
                                  // serialised again, so keys the record does not hold still reach
                                  // the terminal.
                                  body = text;
                                  return true;
                              });
}

void AppManager::startUploadApkCore(const std::string& json, CompletionCallback callback) {
    // The install body is built from the record type InstalllAppInfo through sendParam.
    SettingRequest::sendParam<ns::InstalllAppInfo>(m_requester, json, kPackageInstall, std::move(callback));
}

void AppManager::getTerminalService(const std::string& json, CompletionCallback callback) {
    SettingRequest::query(m_requester, json, kServiceList, std::move(callback));
}

void AppManager::startService(const std::string& json, CompletionCallback callback) {
    // Start and stop send the same taskInfo member and differ only in sub-code, 2 against 3.
    SettingRequest::sendField(m_requester, json, kServiceStart, std::move(callback), &ns::SerciveData::taskInfo);
}

void AppManager::stopService(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendField(m_requester, json, kServiceStop, std::move(callback), &ns::SerciveData::taskInfo);
}
