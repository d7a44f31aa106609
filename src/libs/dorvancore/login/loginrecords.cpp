// Login: the host's local terminal records, the settings document with the
// cloud login state, and the cloud user's permissions. Everything here
// answers on the calling thread before it returns.
#include <exception>
#include <iostream>
#include <limits>
#include <map>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloudconfigurator/cloudhostlookup.h"
#include "cloudconfigurator/cloudsupport.h"
#include "datamanager/datamanager.h"
#include "datamanager/idatamanager.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "http/ihttphelper.h"
#include "jsonserializer/cloudnode.h"
#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonlookup.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/screenuser.h"
#include "jsonserializer/terminalinfo.h"
#include "jsonserializer/terminallogin.h"
#include "jsonserializer/terminalsearch.h"
#include "kelmfunc.h"
#include "kelmtime.h"
#include "logredact.h"
#include "login/login.h"
#include "login/loginsupport.h"
#include "login/serchterminal.h"
#include "spdlogger.h"

namespace {

// The four type texts below are the only `type` values the request handlers accept; any other type
// is answered with ERR_UNKNOWN_TYPE and an empty text, and nothing is written.
const char* const kSetIgnoreTime = "setIgnoreTime";
const char* const kClearPassWord = "clearPassWord";
const char* const kDeleteTerminal = "deleteTerminal";
const char* const kGetSystemInfo = "getSystemInfo";
const char* const kLangEn = "en";
// Account resource path that getUserPermission appends the cloud user's uid to, then sends
// base64-encoded as the query value.
const char* const kResourcePath = "v1/account-management-service/accountresource/";
const char* const kApisQuery = "/apis?qelto=";
// Only the permission entry carrying this module code supplies the mask; entries with any other
// code in the reply are skipped.
const char* const kModuleCode = "FUNC-MDU-1001";
const char* const kJsonContentHeader = "Content-type:application/json";
const char* const kAuthorizationHeader = "Authorization:";
// Cached permissions younger than this are used as stored; at this age or older getTerminalInfo
// asks the cloud again.
constexpr int64_t kPermissionMaxAgeMs = 86400000;  // one day; not scaled
// Pause taken by getTerminalInfo after loading the settings document, passed through
// dorvan::scaledMs.
constexpr int64_t kSystemInfoPauseMs = 1000;

using loginsupport::answer;
using loginsupport::textOf;

// One answer code and text, given once the work is done.
struct Result {
    // Starts as success, so work that returns without calling set answers DORVAN_SUCCESS with the
    // success description.
    uint16_t code = DORVAN_SUCCESS;
    std::string text = descriptionWithError(DORVAN_SUCCESS);

    // The text defaults to empty, so set(code) alone answers the code with no description, as the
    // unknown-type paths do.
    void set(uint16_t c, std::string t = "") {
        code = c;
        text = std::move(t);
    }
};

// Runs a local operation: any failure gives `failure` with its message; the
// callback is called exactly once, after the work, outside the catch.
template <class Work>
void runLocal(const char* name, const std::string& json, const CompletionCallback& cb, uint16_t failure,
              Work work) {
    Result result;
    try {
        // Every exception type is caught here, including those not derived from std::exception, so
        // a local operation never throws to its caller.
        work(result);
    } catch (...) {
        DLOG_ERROR("Login::{} error,param = {}", name, json);
        result.set(failure, descriptionWithError(failure));
    }
    answer(cb, result.code, result.text);
}

// Narrows the stored user type to int32; a value outside the int32 range, such as "3000000000",
// gives 0 rather than a wrapped number.
int32_t userTypeOf(const std::string& text) {
    const long long v = stringToLongLong(text);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return 0;
    return static_cast<int32_t>(v);
}

}  // namespace

// ---- local terminal records ------------------------------------------------

void Login::setTerminalInfo(const std::string& json, CompletionCallback callback) {
    DLOG_DEBUG("Login::setTerminalInfo,param = {}", json);
    runLocal("setTerminalInfo", json, callback, ERR_INSERT_DATA, [&](Result& result) {
        ns::InsertValueWithSN param;
        ns::from_string(json, param);
        // Only the ignore-time setting is handled: its value goes into the ignoreTime column of
        // the row with param.sn, which SerchTerminal::completeAnswer reads back into each search
        // answer.
        if (param.type != kSetIgnoreTime) {
            result.set(ERR_UNKNOWN_TYPE);
            return;
        }
        m_dataManager.setStringWithSN(param.sn, DorvanFieldName::ignoreTime, param.value);
    });
}

void Login::setScreenInfo(const std::string& json, CompletionCallback callback) {
    DLOG_DEBUG("Login::setScreenInfo,param = {}", json);
    // The input is a JSON array of terminal records, and each one overwrites its row keyed by
    // serial number. A parse or store failure anywhere stops the loop and answers ERR_INSERT_DATA,
    // with earlier records already written.
    runLocal("setScreenInfo", json, callback, ERR_INSERT_DATA, [&](Result&) {
        std::vector<ns::SearchResponseData> records;
        ns::from_vectorOfTString(json, records);
        for (const ns::SearchResponseData& r : records) {
            std::cout << "for" << std::endl;
            std::string mosaic;
            // The mosaic info is stored as its own JSON text in the screenMosaicInfo column, the
            // form SerchTerminal::setScreenConfigInfo parses back.
            ns::to_string(r.screenMosaicInfo, mosaic);
            std::map<DorvanFieldName, std::string> columns = SerchTerminal::storeColumns(r);
            // std::map::insert never replaces an existing key; password and screenMosaicInfo are
            // not among storeColumns' keys, so both are added here.
            columns.insert({{DorvanFieldName::password, r.password}, {DorvanFieldName::screenMosaicInfo, mosaic}});
            m_dataManager.setMapValueFromSN(r.sn, columns);
        }
    });
}

void Login::delTerminalInfo(const std::string& json, CompletionCallback callback) {
    DLOG_DEBUG("Login::delTerminalInfo,param = {}", json);
    runLocal("delTerminalInfo", json, callback, ERR_DELETE_DATA, [&](Result& result) {
        ns::DelValueWithSN param;
        ns::from_string(json, param);
        // Clearing the password touches only the password and rememberPwd columns, and it goes
        // through even with an empty serial number; only deletion rejects that.
        if (param.type == kClearPassWord) {
            m_dataManager.setStringWithSN(param.sn, DorvanFieldName::password, "");
            m_dataManager.setIntWithSN(param.sn, DorvanFieldName::rememberPwd, 0);
            return;
        }
        if (param.type != kDeleteTerminal) {
            result.set(ERR_UNKNOWN_TYPE);
            return;
        }
        // The store reads an empty serial number as "every terminal".
        if (param.sn.empty()) {
            result.set(ERR_PARAM_IS_EXCEPTION, descriptionWithError(ERR_PARAM_IS_EXCEPTION));
            return;
        }
        // at() throws if the sn field has no column name; runLocal then answers ERR_DELETE_DATA
        // before anything is deleted.
        const std::string& snColumn = DataManager::m_fieldNameMap.at(DorvanFieldName::sn);
        // Every stored row whose sn column equals the request gets a normal-login disconnect
        // first, so no open link refers to a terminal whose record is about to go.
        for (const auto& row : m_dataManager.getAllDataFromSNTable()) {
            auto rowSn = row.find(snColumn);
            if (rowSn == row.end() || rowSn->second != param.sn) continue;
            ns::DissConnectData request;
            request.sn = param.sn;
            request.loginType = en_NORMAL;
            std::string text;
            ns::to_string(request, text);
            // The disconnect's result is only logged: a failed disconnect does not stop the
            // deletion below.
            disconnectFromTerminal(text, [](uint16_t code, const char* reply) {
                DLOG_DEBUG("Login::delTerminalInfo disconnect code={},recdata={}", code, reply ? reply : "");
            });
        }
        // Runs after the loop, and also when no row matched, in which case no disconnect was sent.
        m_dataManager.deleteDataFromSN(param.sn);
    });
}

// ---- settings document -----------------------------------------------------

void Login::setSystemInfo(const std::string& json, CompletionCallback callback) {
    std::cout << "Login::setSystemInfo：" << dorvan::redact(json) << std::endl;
    // Merges the host's settings into the stored settings document kept under the mosaicSize
    // field.
    runLocal("setSystemInfo", json, callback, ERR_INSERT_DATA, [&](Result&) {
        ns::mosaicInfo given;
        ns::from_string(json, given);
        const std::string stored = m_dataManager.getString(DorvanFieldName::mosaicSize);
        std::string text;
        // With no stored document, the given one is stored whole, including any other members the
        // parse filled in.
        if (stored.empty()) {
            ns::to_string(given, text);
        } else {
            ns::mosaicInfo doc;
            ns::from_string(stored, doc);
            // Only the host's own settings merge; the cloud members are the
            // cloud login's.
            if (ns::findKey(given, json, g_jMosaicWidth)) doc.mosaicWidth = given.mosaicWidth;
            if (ns::findKey(given, json, g_jMosaicHeight)) doc.mosaicHeight = given.mosaicHeight;
            if (ns::findKey(given, json, g_jMosaicNum)) doc.mosaicNum = given.mosaicNum;
            if (ns::findKey(given, json, g_jLang)) doc.lang = given.lang;
            if (ns::findKey(given, json, g_jDemo)) doc.demo = given.demo;
            if (ns::findKey(given, json, g_jUserType)) doc.userType = given.userType;
            ns::to_string(doc, text);
        }
        m_dataManager.setString(DorvanFieldName::mosaicSize, text);
    });
}

// Builds the settings document for the host and answers it as one JSON text. It holds the stored
// host settings, the node list in the document's language, the cloud login fields and the
// permission list.
void Login::getTerminalInfo(const std::string& json, CompletionCallback callback) {
    DLOG_DEBUG("Login::getTerminalInfo,param = {}", json);
    Result result;
    try {
        ns::GetValueWithSN param;
        ns::from_string(json, param);
        // This early answer bypasses the error mapping below and carries an empty text.
        if (param.type != kGetSystemInfo) {
            answer(callback, ERR_UNKNOWN_TYPE, "");
            return;
        }
        ns::mosaicInfo doc;
        std::string stored = m_dataManager.getString(DorvanFieldName::mosaicSize);
        // A first call stores a default document, so later setSystemInfo calls merge into it
        // rather than storing their input whole.
        if (stored.empty()) {
            ns::to_string(ns::mosaicInfo{}, stored);
            m_dataManager.setString(DorvanFieldName::mosaicSize, stored);
        }
        ns::from_string(stored, doc);
        std::this_thread::sleep_for(dorvan::scaledMs(kSystemInfoPauseMs));

        const std::string nodes = m_dataManager.getString(DorvanFieldName::NODE_LIST_QELTO);
        DLOG_INFO("Login::getTerminalInfo db node list data={}", nodes);
        // The stored node table holds both language lists. "en" picks the English one, and any
        // other language, empty included, picks the zh one. With no table, nodeInfo stays as the
        // stored document had it.
        if (!nodes.empty()) {
            ns::QeltoNode table;
            ns::from_string(nodes, table);
            if (doc.lang == kLangEn) {
                doc.nodeInfo = table.qelto.en;
                DLOG_INFO("Login::getTerminalInfo db node list en");
            } else {
                doc.nodeInfo = table.qelto.zh;
                DLOG_INFO("Login::getTerminalInfo db node list cn");
            }
        } else {
            DLOG_INFO("Login::getTerminalInfo db node list empty");
        }

        auto cloud = [this](DorvanFieldName field) { return m_dataManager.clouldGetString(field); };
        // With no cloud user name, the registration login form is deleted from the store before
        // the cloud fields are read.
        if (cloud(DorvanFieldName::CloudUserName).empty()) m_dataManager.deleteRegistrationLoginForm();
        doc.qeltoToken = cloud(DorvanFieldName::CloudQeltoToken);
        doc.routineToken = cloud(DorvanFieldName::CloudRoutineToken);
        doc.node = cloud(DorvanFieldName::CloudNode);
        doc.username = cloud(DorvanFieldName::CloudUserName);
        doc.phone = cloud(DorvanFieldName::CloudPhone);
        doc.email = cloud(DorvanFieldName::CloudEmail);
        doc.authUserName = cloud(DorvanFieldName::AuthUserName);
        doc.authPassword = cloud(DorvanFieldName::AuthPassword);
        doc.qeltoUserType = userTypeOf(cloud(DorvanFieldName::UserType));

        const std::string permission = cloud(DorvanFieldName::UserPermision);
        // There are three outcomes for authInfo. No stored permission gives the full
        // allPermissions list, a stored one younger than kPermissionMaxAgeMs gives its cached
        // mask, and an older one is refreshed from the cloud.
        if (permission.empty()) {
            doc.authInfo = Login::allPermissions();
        } else {
            // Age is now minus the millisecond time written by getUserPermission. For example, a
            // permission stored 90,000,000 ms ago is not below 86,400,000, so it is fetched again.
            const int64_t storedAt = stringToLongLong(cloud(DorvanFieldName::UserPermisionTime));
            const int64_t now = KelmTime::getCurrentMilliseconds();
            const int64_t age = now - storedAt;
            std::cout << "1234 " << storedAt << " " << now << std::endl;
            std::cout << "123 " << age << std::endl;
            if (age < kPermissionMaxAgeMs) {
                // Secrets of the cloud login are named, never written out.
                auto logField = [](const char* name, const std::string& value) {
                    DLOG_DEBUG("Login::getTerminalInfo,mosaicResponse1 {} = {}", name, value);
                };
                auto logSecret = [](const char* name, const std::string& value) {
                    DLOG_DEBUG("Login::getTerminalInfo,mosaicResponse1 {} = {}", name,
                               value.empty() ? "(empty)" : "(set)");
                };
                logSecret("PlatformToken", cloud(DorvanFieldName::PlatformToken));
                logField("Distinct_id", cloud(DorvanFieldName::Distinct_id));
                logField("UserPermisionTime", cloud(DorvanFieldName::UserPermisionTime));
                logField("CloudUserName", cloud(DorvanFieldName::CloudUserName));
                logSecret("CloudPassWord", cloud(DorvanFieldName::CloudPassWord));
                logField("CloudEmail", cloud(DorvanFieldName::CloudEmail));
                logField("CloudPhone", cloud(DorvanFieldName::CloudPhone));
                logSecret("CloudQeltoToken", cloud(DorvanFieldName::CloudQeltoToken));
                logSecret("CloudRoutineToken", cloud(DorvanFieldName::CloudRoutineToken));
                logField("CloudNode", cloud(DorvanFieldName::CloudNode));
                logField("AuthUserName", cloud(DorvanFieldName::AuthUserName));
                logSecret("AuthPassword", cloud(DorvanFieldName::AuthPassword));
                logField("UserType", cloud(DorvanFieldName::UserType));
                logField("PlatformLang", cloud(DorvanFieldName::PlatformLang));
                logField("IsTestUser", cloud(DorvanFieldName::IsTestUser));
                logField("PlatformUid", cloud(DorvanFieldName::PlatformUid));
                logField("strPermision", permission);
                ns::GetUserPermissionData cached;
                // A stored permission that is not valid JSON throws here, and the whole request
                // answers ERR_JSON.
                ns::from_string(permission, cached);
                DLOG_DEBUG("Login::getTerminalInfo,mosaicResponse2 = {}", permission);
                doc.authInfo = cached.mask;
            } else {
                uint16_t refreshCode = ERR_COMMON;
                std::string refreshText;
                // The refresh is read back through refreshCode right after the call. It stays
                // ERR_COMMON if the callback never ran, and getUserPermission itself answers
                // ERR_COMMON when there is no platform host. A successful refresh also re-stores
                // the permission and its time, so later calls use the cache.
                getUserPermission(cloud(DorvanFieldName::PlatformLang), cloud(DorvanFieldName::CloudNode),
                                  cloud(DorvanFieldName::PlatformUid), [&](uint16_t code, const char* text) {
                                      refreshCode = code;
                                      refreshText = textOf(text);
                                  });
                DLOG_DEBUG("Login::getTerminalInfo getUserPermission code={},recdata = {}", refreshCode,
                           refreshText);
                // A failed refresh still answers the document with what it held.
                if (refreshCode == DORVAN_SUCCESS) {
                    ns::GetUserPermissionData fresh;
                    // The text is the permission document getUserPermission just stored, so it
                    // parses the same way as the cached one.
                    ns::from_string(refreshText, fresh);
                    doc.authInfo = fresh.mask;
                }
            }
        }
        // result.code stays DORVAN_SUCCESS here; only the catch blocks below change it.
        ns::to_string(doc, result.text);
        DLOG_DEBUG("Login::getTerminalInfo,mosaicResponse = {}", result.text);
    } catch (const nlohmann::json::exception&) {
        DLOG_ERROR("json error");
        result.set(ERR_JSON, descriptionWithError(ERR_JSON));
    } catch (const std::exception& e) {
        DLOG_ERROR("Login::getTerminalInfo failed: {}", e.what());
        result.set(ERR_COMMON, descriptionWithError(ERR_COMMON));
    }
    answer(callback, result.code, result.text);
}

// ---- cloud permissions -----------------------------------------------------

const std::vector<std::string>& Login::allPermissions() {
    // Built once on first use and shared by every call; getTerminalInfo answers this full list
    // when no permission has been stored.
    static const std::vector<std::string> names{
        "cloud_publish", "program", "program_view", "program_create_modify", "program_delete", "program_publish",
        "media", "media_view", "media_create_modify", "media_delete", "player_remote_control", "player_bright",
        "player_volume", "player_source", "player_reboot", "player_screen_status", "player_monitor",
        "player_power", "player_proofreadtime_setting", "player_sync_play", "player_management", "log",
        "log_control_log", "log_play_log", "player_manager", "player_manager_get_list",
        "player_manager_add_update", "player_manager_delete", "player_manager_authorizedplayer",
        "workgroup_public_management", "player_manager_export"};
    return names;
}


std::string Login::getPlatformNode(const std::string& lang, const std::string& node) {
    try {
        // Any exception that is not a JSON error propagates to the caller.
        return cloudhost::lookup(m_dataManager, lang, node, cloudhost::Kind::Platform);
    } catch (const nlohmann::json::exception&) {
        // No usable table: no address (never an error text used as a host).
        DLOG_ERROR("json error");
        return "";
    }
}

void Login::getUserPermission(const std::string& lang, const std::string& node, const std::string& uid,
                              CompletionCallback callback) {
    DLOG_INFO("Login::getUserPermission111 uid:{}", uid);
    // The resource path ends in the uid; an empty uid still sends the path with nothing after it.
    const std::string data = kResourcePath + uid;
    DLOG_INFO("Login::getUserPermission222 data:{}", data);
    const std::string host = getPlatformNode(lang, node);
    DLOG_INFO("Login::getUserPermission333 strPlatformNode:{}", host);
    // Checked before anything is built, so without a platform host or an HTTP helper no request is
    // made and the answer is ERR_COMMON with an empty text.
    if (host.empty() || !m_http) {
        // Nowhere to ask: nothing is sent.
        answer(callback, ERR_COMMON, "");
        return;
    }
    const std::string query = stringBase64(data);
    // The URL is the platform host, then kApisQuery, then the base64 of the resource path. The
    // same base64 text is also passed to httpGet as its query argument.
    const std::string url = host + kApisQuery + query;
    DLOG_INFO("Login::getUserPermission444 url:{}", url);
    // The Authorization header carries the stored platform token as is, with nothing between the
    // colon and the token.
    const IHttpHelper::Headers headers{kJsonContentHeader,
                                       kAuthorizationHeader + m_dataManager.clouldGetString(DorvanFieldName::PlatformToken)};
    // When headersSafe returns false, nothing is sent and this method answers nothing itself.
    if (!cloudsupport::headersSafe(headers, callback)) return;
    DLOG_ERROR("m_Httphelper->httpGetq = {}", query);
    IDataManager& store = m_dataManager;
    // The handler captures the store and the callback by reference, so it must run while this call
    // is still on the stack.
    m_http->httpGet(url, headers, query, [&store, &callback](uint16_t code, const char* reply) {
        const std::string text = textOf(reply);
        DLOG_ERROR("m_Httphelper->httpGeth code={},recdata={}", code, text);
        // A failed request passes the transport's code and reply text straight to the callback.
        // Nothing is stored, so the cached permission and its time stay as they were.
        if (code != DORVAN_SUCCESS) {
            answer(callback, code, text);
            return;
        }
        ns::GetUserPermissionData permission;
        try {
            ns::GetUserPermission value;
            ns::from_string(text, value);
            // The first entry with kModuleCode wins. With no such entry the mask keeps its default
            // value, and that default is still stored and time-stamped below.
            for (const ns::GetUserPermissionInfo& entry : value.value) {
                if (entry.functionModuleCode == kModuleCode) {
                    permission.mask = entry.mask;
                    break;
                }
            }
        } catch (const nlohmann::json::exception&) {
            DLOG_ERROR("json error");
            answer(callback, ERR_JSON, descriptionWithError(ERR_JSON));
            return;
        }
        std::string stored;
        ns::to_string(permission, stored);
        // Storing the time with the document restarts the one-day cache that getTerminalInfo
        // checks.
        store.clouldSetString(DorvanFieldName::UserPermision, stored);
        store.clouldSetString(DorvanFieldName::UserPermisionTime, std::to_string(KelmTime::getCurrentMilliseconds()));
        // The answer text is the stored document itself, which getTerminalInfo parses as
        // GetUserPermissionData.
        answer(callback, DORVAN_SUCCESS, stored);
    });
}
