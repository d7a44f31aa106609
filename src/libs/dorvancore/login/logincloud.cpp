// Login: the cloud account of the user. The login state lives in the store's
// cloud login table; nothing here is kept in the module.
#include <nlohmann/json.hpp>

#include "cloudconfigurator/cloudhostlookup.h"
#include "cloudconfigurator/cloudsupport.h"
#include "datamanager/idatamanager.h"
#include "dorvancommon.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "http/ihttphelper.h"
#include "jsonserializer/clouduser.h"
#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonmodel.h"
#include "login/login.h"
#include "spdlogger.h"

using cloudsupport::answer;
using cloudsupport::answerCode;

namespace {

constexpr long long kUserInfoOk = 10000001;
constexpr long long kUserInfoFailed = 20000001;
constexpr long long kUserTokenOver = 40000001;
const char* const kUserInfoFailedText = "获取失败";
const char* const kTokenExpiredText = "token过期";
const char* const kNotLoggedInText = "未登录";

}  // namespace

std::string Login::getNode(const std::string& lang, const std::string& nodeKey) {
    return cloudhost::lookup(m_dataManager, lang, nodeKey, cloudhost::Kind::Node);
}

void Login::getQeltoUserInfo(const std::string& json, CompletionCallback callback) {
    DLOG_DEBUG("Login::getQeltoUserInfo param={}", json);
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            if (!DorvanCommon::hasInternet())
                return answer(cb, ERR_CURLE_COULDNT_CONNECT, descriptionWithError(ERR_NETWORK_CONNECT_FAILED));
            if (!m_http) return answer(cb, ERR_COMMON, "");
            ns::GetUserInfoRequest param;
            ns::from_string(text, param);
            const std::string url = "https://" + getNode(param.lang, param.node) + "/Rest/UserSetting?platform=3";
            const std::string token = m_dataManager.clouldGetString(DorvanFieldName::CloudQeltoToken);
            const std::string routineToken = m_dataManager.clouldGetString(DorvanFieldName::CloudRoutineToken);
            const IHttpHelper::Headers headers{"Content-Type:application/json", "token:" + token};
            if (!cloudsupport::headersSafe(headers, cb)) return;
            uint16_t code = ERR_COMMON;
            std::string reply;
            m_http->httpGetQeltoUserInfo(url, headers, "", [&](uint16_t c, const char* t) {
                code = c;
                reply = t ? t : "";
            });
            DLOG_DEBUG("Login::getQeltoUserInfo code={} reply={}", code, reply);
            if (code != DORVAN_SUCCESS) return answer(cb, code, "");
            // An absent or empty "status" says nothing; the reader needs one.
            const nlohmann::json doc = ns::parseText(reply);
            if (!doc.is_object() || !doc.contains(g_jStatus) || doc.at(g_jStatus).empty())
                return answerCode(cb, ERR_QELTO_RESPONSEDATA_RMPTY);
            ns::GetQeltoUserInfo info;
            ns::from_json(doc, info);
            const long long status = info.status.front();
            if (status == kUserInfoOk) {
                if (info.data.empty()) return answerCode(cb, ERR_QELTO_RESPONSEDATA_RMPTY);
                const ns::GetQeltoUserInfoData& user = info.data.front();
                ns::GetUserInfoData out;
                out.username = user.uName;
                out.email = user.mail;
                out.phone = user.phoneNumber;
                out.qeltoToken = token;
                out.routineToken = routineToken;
                m_dataManager.clouldSetString(DorvanFieldName::CloudUserName, user.uName);
                m_dataManager.clouldSetString(DorvanFieldName::CloudEmail, user.mail);
                m_dataManager.clouldSetString(DorvanFieldName::CloudPhone, user.phoneNumber);
                if (info.http_code != 200) return answer(cb, cloudsupport::cloudNumberCode(info.http_code), "http error");
                std::string body;
                ns::to_string(out, body);
                return answer(cb, DORVAN_SUCCESS, body);
            }
            if (status == kUserInfoFailed) return answer(cb, ERR_SERVER_501, kUserInfoFailedText);
            if (status == kUserTokenOver) {
                if (m_dataManager.clouldGetString(DorvanFieldName::CloudQeltoToken).empty())
                    return answer(cb, ERR_SERVER_NOT_LOGIN, kNotLoggedInText);
                // Forgotten before the answer, so a caller sees the state it describes.
                m_dataManager.deleteRegistrationLoginForm();
                return answer(cb, ERR_SERVER_TOKEN_EXPIRED, kTokenExpiredText);
            }
            answer(cb, cloudsupport::cloudNumberCode(getQeltoErrorCode(static_cast<int>(status))), "error");
        },
        json, std::move(callback));
}

void Login::logOut(CompletionCallback callback) {
    ns::LogOutRespond out;
    if (m_dataManager.clouldGetString(DorvanFieldName::CloudUserName).empty()) {
        out.code = ERR_SERVER_EXIT_PARAMETER;
        out.data = descriptionWithError(ERR_SERVER_EXIT_PARAMETER);
    } else {
        m_dataManager.deleteRegistrationLoginForm();
        out.code = DORVAN_SUCCESS;
        out.data = descriptionWithError(DORVAN_SUCCESS);
    }
    std::string text;
    ns::to_string(out, text);
    answer(callback, static_cast<uint16_t>(out.code), text);
}
