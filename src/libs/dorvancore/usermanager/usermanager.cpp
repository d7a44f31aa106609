/*
 * Reads and writes a terminal's user information over command 21. The read hands the host's json
 * to SettingRequest::query. The write serializes userInfo as the body and wraps the caller's
 * callback. On code 0, that wrapper saves the new alias name for the sn in the main table and in
 * every matching binding-table row before the caller sees the terminal's reply.
 */
#include "usermanager/usermanager.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "datamanager/datamanager.h"
#include "datamanager/idatamanager.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/screenuser.h"
#include "logredact.h"
#include "modulecommon/settingrequest.h"
#include "modulecommon/terminalcodes.h"
#include "spdlogger.h"

namespace {

constexpr uint16_t kCmdUserInfo = 21;
constexpr TerminalCommand kUserInfoGet{kCmdUserInfo, 0, kMethodGet};
// The set uses the method constant kMethodUserSet, not the kMethodSet that the other settings use.
constexpr TerminalCommand kUserInfoSet{kCmdUserInfo, 0, kMethodUserSet};

}  // namespace

UserManager::UserManager(IDorvanRequester& requester, IDataManager& dataManager) : IModule(requester, dataManager) {}

void UserManager::setUserInfo(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendWith<ns::ScreenUserInfo>(
        m_requester, json, kUserInfoSet, std::move(callback),
        [this](const ns::ScreenUserInfo& info, std::string& body, CompletionCallback& reply) {
            ns::to_string(info.userInfo, body);
            // store is held by reference, so the data manager must outlive the pending request. sn
            // and alias are copied so the reply does not need info after this call returns.
            IDataManager& store = m_dataManager;
            const std::string sn = info.sn;
            const std::string alias = info.userInfo.aliasName;
            reply = [&store, sn, alias, cb = reply](uint16_t code, const char* answer) {
                // A null answer becomes an empty string, so the log and the caller always get a
                // valid C string.
                const std::string replyText = answer ? answer : "";
                // Runs on the transport's thread: a store failure must not
                // escape there, and the host still gets the terminal's answer.
                try {
                    if (code == 0) {
                        store.setStringWithSN(sn, DorvanFieldName::aliasName, alias);
                        // at() throws if the map has no sn entry. The catch below takes that
                        // throw, so the main-table alias write already done stands and no binding
                        // row changes.
                        const std::string& snColumn = DataManager::m_fieldNameMap.at(DorvanFieldName::sn);
                        // Each binding row whose sn column equals sn repeats the same write, so
                        // two matching rows write the alias twice.
                        for (const auto& row : store.getAllDataFromBindingSNTable()) {
                            auto it = row.find(snColumn);
                            if (it != row.end() && it->second == sn)
                                store.setStringWithBindingSN(sn, DorvanFieldName::aliasName, alias);
                        }
                    }
                } catch (const std::exception& e) {
                    DLOG_ERROR("UserInfo::setUserInfo store write failed: {}", e.what());
                }
                DLOG_DEBUG("UserInfo::setUserInfo  code:{},result:{}", code, dorvan::redact(replyText));
                if (cb) cb(code, replyText.c_str());
            };
            // Returning true tells sendWith to send the body, with reply now replaced by the
            // wrapper above.
            return true;
        });
}

void UserManager::getUserInfo(const std::string& json, CompletionCallback callback) {
    SettingRequest::query(m_requester, json, kUserInfoGet, std::move(callback));
}
