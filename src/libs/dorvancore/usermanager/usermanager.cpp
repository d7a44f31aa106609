#include "usermanager/usermanager.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "datamanager/datamanager.h"
#include "datamanager/idatamanager.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvancorecommon/idorvanrequester.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/screenuser.h"
#include "logredact.h"
#include "modulecommon/terminalcodes.h"
#include "modulecommon/terminalrequest.h"
#include "spdlogger.h"

namespace {

constexpr uint16_t kCmdUserInfo = 21;

}  // namespace

UserManager::UserManager(IDorvanRequester& requester, IDataManager& dataManager) : IModule(requester, dataManager) {}

void UserManager::setUserInfo(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            ns::ScreenUserInfo info;
            ns::from_string(text, info);
            std::string body;
            ns::to_string(info.userInfo, body);
            IDataManager& store = m_dataManager;
            const std::string sn = info.sn;
            const std::string alias = info.userInfo.aliasName;
            modulecommon::sendRequest(
                m_requester, kCmdUserInfo, 0, kMethodUserSet, std::move(body), sn,
                [&store, sn, alias, cb](uint16_t code, const char* reply) {
                    const std::string replyText = reply ? reply : "";
                    // Runs on the transport's thread: a store failure must not
                    // escape there, and the host still gets the terminal's answer.
                    try {
                        if (code == 0) {
                            store.setStringWithSN(sn, DorvanFieldName::aliasName, alias);
                            const std::string& snColumn = DataManager::m_fieldNameMap.at(DorvanFieldName::sn);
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
                });
        },
        json, std::move(callback));
}

void UserManager::getUserInfo(const std::string& json, CompletionCallback callback) {
    modulecommon::getBySn(m_requester, json, std::move(callback), kCmdUserInfo, 0);
}
