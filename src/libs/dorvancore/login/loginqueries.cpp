// Login: what a terminal is and can do (capability, product, firmware and
// package documents), kept in the terminal's stored record.
#include <exception>

#include <nlohmann/json.hpp>

#include "datamanager/datamanager.h"
#include "datamanager/idatamanager.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvancorecommon/idorvanrequester.h"
#include "dorvanerror.h"
#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonlookup.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/terminalinfo.h"
#include "jsonserializer/terminallogin.h"
#include "jsonserializer/terminalversion.h"
#include "login/defaultconfiginfo.h"
#include "login/login.h"
#include "login/loginsupport.h"
#include "modulecommon/terminalcodes.h"
#include "modulecommon/terminalrequest.h"
#include "spdlogger.h"
#include "versioncompute.h"

namespace {

// Command 56 reads the description documents: product with sub-code 0, capability with sub-code 1.
constexpr uint16_t kCmdDescription = 56;
constexpr uint8_t kSubProduct = 0;
constexpr uint8_t kSubCapability = 1;
// Command 1 carries the firmware queries: installed packages with sub-code 1, the firmware
// description with sub-code 2.
constexpr uint16_t kCmdFirmware = 1;
constexpr uint8_t kSubPackages = 1;
constexpr uint8_t kSubFirmware = 2;
// A binding record is marked for upgrade only when the new firmware is above both its stored
// version and this floor.
const char* const kUpgradeFloor = "2.3.0.0.0";

// The first three dot-separated parts of a version ("1.2.3.4" -> "1.2.3").
std::string firstThreeParts(const std::string& version) {
    size_t pos = 0;
    for (int dots = 0; dots < 3; ++dots) {
        pos = version.find('.', dots == 0 ? 0 : pos + 1);
        if (pos == std::string::npos) return version;
    }
    return version.substr(0, pos);
}

using loginsupport::answer;
using loginsupport::guarded;
using loginsupport::textOf;

}  // namespace

void Login::sendQuery(const std::string& sn, uint16_t command, uint8_t subCode, std::string body,
                      CompletionCallback callback) {
    // Each query here is a GET through the module's requester, and the reply reaches callback.
    modulecommon::sendRequest(m_requester, command, subCode, kMethodGet, std::move(body), sn, std::move(callback));
}

// Returns true once it has answered, either 65361 because no version is stored or a built-in
// profile. False leaves the answer to the terminal query, with version filled in for it.
bool Login::answerFromProfile(const std::string& sn, bool capability, const CompletionCallback& callback,
                              std::string& version) {
    const char* name = capability ? "getconfiguration" : "getProductInfo";
    version = m_dataManager.getStringFromSN(sn, DorvanFieldName::version);
    if (version.empty()) {
        DLOG_ERROR("Login::{} ERR_UNGETFIRMWARE_VERSIONISNULL param:{}", name, sn);
        answer(callback, ERR_UNGETFIRMWARE_VERSIONISNULL, descriptionWithError(ERR_UNGETFIRMWARE_VERSIONISNULL));
        return true;
    }
    const std::string productName = m_dataManager.getStringFromSN(sn, DorvanFieldName::productName);
    const std::string cut = firstThreeParts(version);
    // Built-in profiles are keyed by the version's first three parts and the product name; an
    // empty result means the terminal must be asked.
    const std::string profile = capability ? DefaultConfigInfo::getDefaultConfig(cut, productName)
                                           : DefaultConfigInfo::getDefaultDevice(cut, productName);
    if (profile.empty()) return false;
    DLOG_DEBUG(" Login::{}: ({}) success recdata={},version:{},productName:{}", name,
               capability ? "getDefaultConfig" : "getDefaultDevice", profile, version, productName);
    // A built-in profile is stored as if the terminal had sent it.
    m_dataManager.setStringWithSN(sn, capability ? DorvanFieldName::configInfo : DorvanFieldName::productInfo,
                                  profile);
    answer(callback, DORVAN_SUCCESS, profile);
    return true;
}

void Login::getconfiguration(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            DLOG_DEBUG("Login::getconfiguration,param = {}", text);
            std::string sn;
            // The parameter is read as the serial number alone.
            ns::from_string(text, sn);
            std::string version;
            if (answerFromProfile(sn, true, cb, version)) return;
            // Held weakly, so a reply after the module is gone answers the raw code and text and
            // stores nothing.
            std::weak_ptr<Login> self = weakSelf();
            sendQuery(sn, kCmdDescription, kSubCapability, "",
                      [self, sn, version, cb](uint16_t code, const char* reply) {
                          const std::string replyText = textOf(reply);
                          auto login = self.lock();
                          if (!login) {
                              answer(cb, code, replyText);
                              return;
                          }
                          guarded("capability reply",
                                      [&] { login->onCapabilityReply(sn, version, code, replyText, cb); });
                      });
        },
        json, std::move(callback));
}

void Login::onCapabilityReply(const std::string& sn, const std::string& version, uint16_t code,
                              const std::string& text, const CompletionCallback& callback) {
    // A failed query passes its code and text through unchanged.
    if (code != 0) {
        DLOG_WARN(" Login::getconfiguration fail:sn:{},code:{},recdata:{}", sn, code, text);
        answer(callback, code, text);
        return;
    }
    std::string document;
    try {
        ns::PlayerFunctions functions;
        ns::from_string(text, functions);
        const std::string config = ns::findValueOfKey(functions, text, g_jconfigInfo);
        // Older firmware reports Wi-Fi at the top level only.
        if (DefaultConfigInfo::getVersionLess1_3_3(firstThreeParts(version)) &&
            ns::findKey(functions, config, g_jWIFI)) {
            functions.config_info.Network.Wifi = functions.config_info.WIFI;
        }
        // The stored document is the model serialized again, not the raw reply.
        ns::to_string(functions, document);
    } catch (const nlohmann::json::exception& e) {
        DLOG_ERROR(" Login::getconfiguration unreadable reply of {}: {}", sn, e.what());
        answer(callback, ERR_JSON, e.what());
        return;
    }
    m_dataManager.setStringWithSN(sn, DorvanFieldName::configInfo, document);
    DLOG_DEBUG(" Login::getconfiguration: success recdata={}", document);
    answer(callback, DORVAN_SUCCESS, document);
}

void Login::getProductInfo(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            std::string sn;
            ns::from_string(text, sn);
            std::string version;
            if (answerFromProfile(sn, false, cb, version)) return;
            // The reply handler holds the store rather than the module, and stores the raw reply.
            IDataManager& store = m_dataManager;
            sendQuery(sn, kCmdDescription, kSubProduct, "", [&store, sn, cb](uint16_t code, const char* reply) {
                const std::string replyText = textOf(reply);
                if (code != 0) {
                    DLOG_WARN(" Login::getProductInfo fail:sn:{},code:{},recdata:{}", sn, code, replyText);
                } else {
                    guarded("product reply",
                                [&] { store.setStringWithSN(sn, DorvanFieldName::productInfo, replyText); });
                    DLOG_DEBUG(" Login::getProductInfo: success recdata={}", replyText);
                }
                // Both outcomes answer the terminal's code and raw text.
                answer(cb, code, replyText);
            });
        },
        json, std::move(callback));
}

void Login::getFirmwareInfos(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            std::string sn;
            ns::from_string(text, sn);
            std::weak_ptr<Login> self = weakSelf();
            sendQuery(sn, kCmdFirmware, kSubFirmware, "", [self, sn, cb](uint16_t code, const char* reply) {
                const std::string replyText = textOf(reply);
                auto login = self.lock();
                if (!login) {
                    answer(cb, code, replyText);
                    return;
                }
                guarded("firmware reply", [&] { login->onFirmwareReply(sn, code, replyText, cb); });
            });
        },
        json, std::move(callback));
}

void Login::onFirmwareReply(const std::string& sn, uint16_t code, const std::string& text,
                            const CompletionCallback& callback) {
    if (code != 0) {
        DLOG_WARN(" Login::getFirmwareInfos fail:sn:{},code:{},recdata:{}", sn, code, text);
        answer(callback, code, text);
        return;
    }
    ns::Version4CS firmware;
    try {
        ns::from_string(text, firmware);
    } catch (const nlohmann::json::exception& e) {
        DLOG_ERROR(" Login::getFirmwareInfos unreadable reply of {}: {}", sn, e.what());
        answer(callback, ERR_JSON, e.what());
        return;
    }
    const std::string& main = firmware.mainVersion;
    // Read before it is overwritten, because it is the baseline for upgradeStatus below.
    const std::string previous = m_dataManager.getStringFromSN(sn, DorvanFieldName::version);
    m_dataManager.setStringWithSN(sn, DorvanFieldName::version, main);

    const std::string& snColumn = DataManager::m_fieldNameMap.at(DorvanFieldName::sn);
    const std::string& versionColumn = DataManager::m_fieldNameMap.at(DorvanFieldName::version);
    // Each binding row with this serial gets the new version. With "before" 2.2.9.0.0 and main
    // 2.3.1.0.0, both comparisons give 1 and the row is marked.
    for (const auto& row : m_dataManager.getAllDataFromBindingSNTable()) {
        auto rowSn = row.find(snColumn);
        if (rowSn == row.end() || rowSn->second != sn) continue;
        auto rowVersion = row.find(versionColumn);
        const std::string before = rowVersion == row.end() ? "" : rowVersion->second;
        m_dataManager.setStringWithBindingSN(sn, DorvanFieldName::version, main);
        if (VersionCompute::versionCompare(main, before) == 1 &&
            VersionCompute::versionCompare(main, kUpgradeFloor) == 1) {
            m_dataManager.setStringWithBindingSN(sn, DorvanFieldName::IsUpgrade, "1");
        }
    }

    // upgradeStatus is set only when both versions are known: 1 when newer, 2 when older, 0 when
    // equal. Otherwise it keeps the parsed value.
    if (!main.empty() && !previous.empty()) {
        const int order = VersionCompute::versionCompare(main, previous);
        firmware.upgradeStatus = order == 1 ? 1 : order == -1 ? 2 : 0;
    }
    std::string document;
    ns::to_string(firmware, document);
    // The stored firmware document includes the computed upgradeStatus.
    m_dataManager.setStringWithSN(sn, DorvanFieldName::firmwareInfo, document);
    DLOG_DEBUG(" Login::getFirmwareInfos: success recdata={}", document);
    answer(callback, DORVAN_SUCCESS, document);
}

void Login::getInstalledPackageVersions(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            ns::PackageInfoWithSN param;
            ns::from_string(text, param);
            std::string body;
            // Only packageInfo goes to the terminal as the body; sn picks the terminal.
            ns::to_string(param.packageInfo, body);
            IDataManager& store = m_dataManager;
            const std::string sn = param.sn;
            sendQuery(sn, kCmdFirmware, kSubPackages, std::move(body), [&store, sn, cb](uint16_t code, const char* reply) {
                const std::string replyText = textOf(reply);
                if (code != 0) {
                    DLOG_WARN(" Login::getInstalledPackageVersions fail:sn:{},code:{},recdata:{}", sn, code,
                              replyText);
                } else {
                    guarded("package reply", [&] {
                        store.setStringWithSN(sn, DorvanFieldName::installedPackageVersions, replyText);
                    });
                    DLOG_DEBUG(" Login::getInstalledPackageVersions: success recdata={}", replyText);
                }
                answer(cb, code, replyText);
            });
        },
        json, std::move(callback));
}
