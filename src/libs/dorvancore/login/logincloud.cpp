// Login: the cloud account of the user. The login state lives in the store's
// cloud login table; nothing here is kept in the module.
#include <nlohmann/json.hpp>

#include <memory>
#include <utility>
#include <vector>

#include "cloudconfigurator/cloudhostlookup.h"
#include "cloudconfigurator/cloudstatus.h"
#include "cloudconfigurator/cloudsupport.h"
#include "commonhelper.h"
#include "datamanager/idatamanager.h"
#include "dorvancommon.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "http/ihttphelper.h"
#include "jsonserializer/cloudaccount.h"
#include "jsonserializer/clouduser.h"
#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/screenuser.h"
#include "kelmtime.h"
#include "login/login.h"
#include "spdlogger.h"

using cloudsupport::answer;
using cloudsupport::answerCode;

namespace {

const char* const kUserInfoFailedText = "获取失败";
const char* const kTokenExpiredText = "token过期";
const char* const kNotLoggedInText = "未登录";

}  // namespace

// Reads the Node kind of entry for this key. getPlatformNode asks the same table for a separate
// host, so one key can give two hosts. Every cloud URL in this file starts from this host.
std::string Login::getNode(const std::string& lang, const std::string& nodeKey) {
    return cloudhost::lookup(m_dataManager, lang, nodeKey, cloudhost::Kind::Node);
}

void Login::getQeltoUserInfo(const std::string& json, CompletionCallback callback) {
    DLOG_DEBUG("Login::getQeltoUserInfo param={}", json);
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            // Without internet the answer carries the curl connect code with the network text, and
            // neither the store nor the client is touched.
            if (!DorvanCommon::hasInternet())
                return answer(cb, ERR_CURLE_COULDNT_CONNECT, descriptionWithError(ERR_NETWORK_CONNECT_FAILED));
            // A module without a cloud client (m_http null) answers ERR_COMMON with empty text.
            if (!m_http) return answer(cb, ERR_COMMON, "");
            ns::GetUserInfoRequest param;
            ns::from_string(text, param);
            const std::string url = "https://" + getNode(param.lang, param.node) + "/Rest/UserSetting?platform=3";
            // Both tokens come from the store, not from the reply. They are echoed back in a
            // successful answer, and the routine token is never sent.
            const std::string token = m_dataManager.clouldGetString(DorvanFieldName::CloudQeltoToken);
            const std::string routineToken = m_dataManager.clouldGetString(DorvanFieldName::CloudRoutineToken);
            const IHttpHelper::Headers headers{"Content-Type:application/json", "token:" + token};
            if (!cloudsupport::headersSafe(headers, cb)) return;
            // code starts as ERR_COMMON, so a handler that has not run when httpGetQeltoUserInfo
            // returns is answered as a failure. The handler writes into these locals by reference.
            uint16_t code = ERR_COMMON;
            std::string reply;
            m_http->httpGetQeltoUserInfo(url, headers, "", [&](uint16_t c, const char* t) {
                code = c;
                reply = t ? t : "";
            });
            DLOG_DEBUG("Login::getQeltoUserInfo code={} reply={}", code, reply);
            // A transport failure keeps its own code and drops any reply text.
            if (code != DORVAN_SUCCESS) return answer(cb, code, "");
            // An absent or empty "status" says nothing; the reader needs one.
            const nlohmann::json doc = ns::parseText(reply);
            if (!doc.is_object() || !doc.contains(g_jStatus) || doc.at(g_jStatus).empty())
                return answerCode(cb, ERR_QELTO_RESPONSEDATA_RMPTY);
            ns::GetQeltoUserInfo info;
            ns::from_json(doc, info);
            // Only the first status entry decides the outcome; the check above guarantees there is
            // one.
            const long long status = info.status.front();
            // The name, email and phone are written to the store before http_code is read. A reply
            // with an OK status but an http_code other than 200 still updates them, then answers
            // the mapped HTTP code with "http error".
            if (status == cloudstatus::kRestOk) {
                // A successful status with no data rows cannot fill the answer, so it counts as an
                // empty reply.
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
            if (status == cloudstatus::kRestFailed) return answer(cb, ERR_SERVER_501, kUserInfoFailedText);
            // With no stored token there was no login to expire, so the answer says not logged in
            // and nothing is deleted.
            if (status == cloudstatus::kRestTokenOver) {
                if (m_dataManager.clouldGetString(DorvanFieldName::CloudQeltoToken).empty())
                    return answer(cb, ERR_SERVER_NOT_LOGIN, kNotLoggedInText);
                // Forgotten before the answer, so a caller sees the state it describes.
                m_dataManager.deleteRegistrationLoginForm();
                return answer(cb, ERR_SERVER_TOKEN_EXPIRED, kTokenExpiredText);
            }
            // Every other status is mapped through getQeltoErrorCode and then cloudNumberCode.
            answer(cb, cloudsupport::cloudNumberCode(getQeltoErrorCode(static_cast<int>(status))), "error");
        },
        json, std::move(callback));
}

void Login::logOut(CompletionCallback callback) {
    ns::LogOutRespond out;
    // Being logged in is judged by the stored cloud user name alone. An empty name is answered
    // with ERR_SERVER_EXIT_PARAMETER and its description.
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
    // The callback code equals out.code, and the text is the serialized response, which repeats
    // the code and its description.
    answer(callback, static_cast<uint16_t>(out.code), text);
}

// ---- cloud login -------------------------------------------------------------

namespace {

// Platform name sent in the password login body, the code login body and the registration body.
const char* const kLoginPlatform = "palmo";
// Login type that selects the password login; any other type takes the verification-code path.
const char* const kPasswordLoginType = "userName";
const char* const kPermissionUserMissing = "platformToken is empty";

// Whether the node manages rights per user; a node the switch does not know
// does.
bool cloudNodeManagesRights(IDataManager& store, const std::string& node) {
    // A region switch that fails to parse counts as managing rights, which sends a
    // non-administrator through the permission request.
    const std::string text = store.getString(DorvanFieldName::HOST_PLATFORM);
    ns::HostPermision flags;
    try {
        ns::from_string(text, flags);
    } catch (const nlohmann::json::exception&) {
        DLOG_ERROR("Login::loginQelto region switch unreadable");
        return true;
    }
    // Eight known node keys map to their switch field, and a match returns whether that field is
    // exactly 1. Node "eu" with flags.eu = 0 returns false, so the user gets allPermissions().
    // Node "xx" matches none and returns true.
    const std::pair<const char*, int32_t> known[] = {{"cn", flags.cn}, {"us", flags.us},   {"in", flags.in},
                                                     {"eu", flags.eu}, {"jp", flags.jp},   {"au", flags.au},
                                                     {"sit", flags.sit}, {"sit2", flags.sit2}};
    for (const auto& k : known)
        if (node == k.first) return k.second == 1;
    return true;
}

}  // namespace

// What one cloud login has learnt so far, carried from reply to reply.
struct Login::CloudLogin {
    // The parsed request; its lang and node build the follow-up URLs and are stored at the end.
    ns::LoginQelto param;
    // The answer, filled step by step across the login, player authorisation and permission steps.
    ns::LoginQeltoResponseForPalmo answer;
    // Kept apart so the permission step can detect a missing platform token.
    std::string platformToken;
};

void Login::loginQelto(const std::string& json, CompletionCallback callback) {
    DLOG_DEBUG("Login::loginQelto");
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            // A missing cloud client and a failed network check both answer
            // ERR_NETWORK_CONNECT_FAILED before the parameter is read.
            if (!m_http || !m_http->checkNetWork()) return answerCode(cb, ERR_NETWORK_CONNECT_FAILED);
            // Held by a shared_ptr because the HTTP handler in loginQeltoFunc keeps it alive until
            // the reply is handled.
            auto login = std::make_shared<CloudLogin>();
            ns::LoginQelto& p = login->param;
            ns::from_string(text, p);
            std::string body;
            if (p.type == kPasswordLoginType) {
                // Password login needs both a user name and a password; either one empty answers
                // ERR_PARAM_MISSING with empty text.
                if (p.userName.empty() || p.password.empty()) return answer(cb, ERR_PARAM_MISSING, "");
                ns::LoginQeltoForPassword request;
                request.type = "1";
                request.username = p.userName;
                request.password = p.password;
                request.platform = kLoginPlatform;
                ns::to_string(request, body);
            } else {
                if (p.verifyCode.empty() || p.countryCode.empty() || p.userName.empty())
                    return answer(cb, ERR_PARAM_MISSING, "");
                ns::LoginQeltoForCode request;
                request.type = "2";
                request.username = p.userName;
                request.code = p.verifyCode;
                request.countryCode = p.countryCode;
                // phone gives "2" and email gives "1"; any other type sends an empty verifyType.
                request.verifyType = p.type == "phone" ? "2" : p.type == "email" ? "1" : "";
                request.platform = kLoginPlatform;
                ns::to_string(request, body);
            }
            const std::string host = getNode(p.lang, p.node);
            // The process-wide helper takes the language and node before the request goes out, and
            // keeps them even if this login then fails.
            CommonHelper::getInstance().setLang(p.lang);
            CommonHelper::getInstance().setNode(p.node);
            const std::string url = "https://" + host + "/Rest/EasyLogon";
            // An empty distinctId still sends the Original-Id header, with no value.
            const IHttpHelper::Headers headers{"Content-Type:application/json", "Original-Id:" + p.distinctId};
            if (!cloudsupport::headersSafe(headers, cb)) return;
            DLOG_DEBUG("Login::loginQelto url={} type={} node={} lang={}", url, p.type, p.node, p.lang);
            loginQeltoFunc(login, url, headers, body, cb);
        },
        json, std::move(callback));
}

void Login::loginQeltoFunc(const std::shared_ptr<CloudLogin>& login, const std::string& url,
                           const IHttpHelper::Headers& headers, const std::string& body, CompletionCallback cb) {
    if (!m_http || !m_http->checkNetWork()) return answerCode(cb, ERR_NETWORK_CONNECT_FAILED);
    // shared_from_this needs the module to be owned by a std::shared_ptr; otherwise it throws. The
    // strong reference keeps the module alive until the reply has been handled.
    std::shared_ptr<Login> self = shared_from_this();
    // The handler also holds login, so the CloudLogin outlives this call and serves the later
    // steps.
    m_http->httpLoginQelto(url, headers, body, [self, login, cb](uint16_t code, const char* text) {
        const std::string reply = text ? text : "";
        // The reply carries the tokens: only its size reaches the log.
        DLOG_DEBUG("Login::loginQelto reply code={} size={}", code, reply.size());
        cloudsupport::guardReply(cb, [&] { self->onCloudLoginReply(*login, code, reply, cb); });
    });
}

void Login::onCloudLoginReply(CloudLogin& login, uint16_t code, const std::string& reply, const CompletionCallback& cb) {
    // Checks run in this order: transport code, empty reply, http_code, status presence, then
    // status value. The first failure answers and stops.
    if (code != DORVAN_SUCCESS) return answer(cb, code, "");
    if (reply.empty()) return answerCode(cb, ERR_QELTO_RESPONSEDATA_RMPTY);
    ns::LoginQeltoResponse result;
    ns::from_string(reply, result);
    if (result.http_code != 200) return answer(cb, cloudsupport::cloudNumberCode(result.http_code), "http error");
    if (result.status.empty()) return answerCode(cb, ERR_QELTO_RESPONSEDATA_RMPTY);
    if (result.status.front() != cloudstatus::kLoginOk)
        return answer(cb, cloudsupport::cloudNumberCode(getQeltoErrorCode(static_cast<int>(result.status.front()))),
                      "error");
    const ns::LoginQeltoResponseData& data = result.data;
    // The platform token reaches the store as soon as the login succeeds, before the authorisation
    // and permission steps that can still fail.
    m_dataManager.clouldSetString(DorvanFieldName::PlatformToken, data.platformToken);
    ns::LoginQeltoResponseForPalmo& out = login.answer;
    out.qeltoToken = data.token;
    out.routineToken = data.fastCloudToken;
    out.uName = data.userInfo.uName;
    out.mail = data.userInfo.user_conf.mail;
    out.phoneNumber = data.userInfo.user_conf.phoneNumber;
    out.uid = data.userInfo.uid;
    out.oid = data.userInfo.oid;
    out.isTestUser = data.isTest;
    // isAdministrator "1" gives userType 0. Any other value, empty included, gives 1, the type
    // that may need per-user rights below.
    out.userType = data.isAdministrator == "1" ? 0 : 1;
    out.isSupportAuthManage = cloudNodeManagesRights(m_dataManager, login.param.node);
    login.platformToken = data.platformToken;

    // Player authorisation, waited for in place and sent with the token just received rather than
    // the stored one.
    const std::string url = "https://" + getNode(login.param.lang, login.param.node) + "/Rest/cloudPlayerAuth?platform=3";
    const IHttpHelper::Headers headers{"Content-Type:application/json", "token:" + data.token};
    if (!cloudsupport::headersSafe(headers, cb)) return;
    uint16_t authCode = ERR_COMMON;
    std::string authReply;
    m_http->httpGet(url, headers, "", [&](uint16_t c, const char* t) {
        authCode = c;
        authReply = t ? t : "";
    });
    DLOG_DEBUG("Login::loginQelto player authorisation code={}", authCode);
    // Any failed authorisation request answers ERR_GRTAUTH_ERROR, whatever code the client gave.
    if (authCode != DORVAN_SUCCESS) return answerCode(cb, ERR_GRTAUTH_ERROR);
    ns::GetCloudPlayerAuth auth;
    ns::from_string(authReply, auth);
    out.authUserName = auth.data.qelto.username;
    out.authPassword = auth.data.qelto.password;
    // Stored as authUserName(oid_uid)(node). For example "a", oid "7", uid "9" and node "eu" give
    // "a(7_9)(eu)".
    m_dataManager.clouldSetString(DorvanFieldName::Distinct_id, out.authUserName + "(" + out.oid + "_" + out.uid +
                                                                   ")(" + login.param.node + ")");
    // Only a non-administrator on a node that manages rights asks the platform for permissions;
    // every other user gets the full list.
    if (out.userType == 1 && out.isSupportAuthManage) {
        if (login.platformToken.empty()) {
            DLOG_ERROR("Login::loginQelto {}", kPermissionUserMissing);
            return answer(cb, ERR_QELTO_PLATFORM_TOKEN_EMPTY, "error");
        }
        uint16_t rightsCode = ERR_COMMON;
        std::string rights;
        // getUserPermission answers before it returns, so the by-reference locals are filled when
        // it comes back.
        getUserPermission(login.param.lang, login.param.node, out.uid, [&](uint16_t c, const char* t) {
            rightsCode = c;
            rights = t ? t : "";
        });
        // The permission step's own code and text are passed on unchanged.
        if (rightsCode != DORVAN_SUCCESS) return answer(cb, rightsCode, rights);
        ns::GetUserPermissionData granted;
        ns::from_string(rights, granted);
        out.authInfo = granted.mask;
    } else {
        // The full list is cached like a fetched one, stamped with the current milliseconds, so a
        // later day-old check measures from this login.
        out.authInfo = Login::allPermissions();
        ns::GetUserPermissionData granted;
        granted.mask = out.authInfo;
        std::string stored;
        ns::to_string(granted, stored);
        m_dataManager.clouldSetString(DorvanFieldName::UserPermision, stored);
        m_dataManager.clouldSetString(DorvanFieldName::UserPermisionTime,
                                      std::to_string(KelmTime::getCurrentMilliseconds()));
    }
    // Runs only after every step has succeeded. An earlier failure leaves the older cloud fields
    // in place, beside the newly written platform token and Distinct_id.
    storeCloudLogin(login);
    std::string text;
    ns::to_string(out, text);
    answer(cb, DORVAN_SUCCESS, text);
}

void Login::storeCloudLogin(const CloudLogin& login) {
    const ns::LoginQeltoResponseForPalmo& out = login.answer;
    // Writes the assembled answer with the request's node and lang; userType and isTestUser are
    // kept as decimal text.
    auto set = [this](DorvanFieldName field, const std::string& value) { m_dataManager.clouldSetString(field, value); };
    set(DorvanFieldName::CloudUserName, out.uName);
    // The account password is never kept.
    set(DorvanFieldName::CloudPassWord, "");
    set(DorvanFieldName::CloudEmail, out.mail);
    set(DorvanFieldName::CloudPhone, out.phoneNumber);
    set(DorvanFieldName::CloudQeltoToken, out.qeltoToken);
    set(DorvanFieldName::CloudRoutineToken, out.routineToken);
    set(DorvanFieldName::CloudNode, login.param.node);
    set(DorvanFieldName::AuthUserName, out.authUserName);
    set(DorvanFieldName::AuthPassword, out.authPassword);
    set(DorvanFieldName::UserType, std::to_string(out.userType));
    set(DorvanFieldName::PlatformLang, login.param.lang);
    set(DorvanFieldName::IsTestUser, out.isTestUser ? "1" : "0");
    set(DorvanFieldName::PlatformUid, out.uid);
}

// ---- verification code and registration ----------------------------------------

namespace {


// "cn" asks for Chinese texts, anything else for English.
int32_t accountLanguage(const std::string& lang) { return lang == "cn" ? 1 : 2; }

}  // namespace

void Login::getVerifyCode(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            // Without a client or network this answers ERR_CALLBACK_NO_NETWORK, not loginQelto's
            // ERR_NETWORK_CONNECT_FAILED.
            if (!m_http || !m_http->checkNetWork()) return answerCode(cb, ERR_CALLBACK_NO_NETWORK);
            ns::GetVerifyCode param;
            ns::from_string(text, param);
            DLOG_DEBUG("Login::getVerifyCode type={} node={} lang={}", param.type, param.node, param.lang);
            ns::GetVerifyCodeRequestData body;
            // A phone target joins the country code and number with no separator: "+1" and
            // "5550100" give "+15550100". A type other than phone or email leaves sendType and
            // sendTarget at their defaults.
            if (param.type == "phone") {
                body.sendType = 2;
                body.sendTarget = param.countryCode + param.userName;
            } else if (param.type == "email") {
                body.sendType = 1;
                body.sendTarget = param.userName;
            }
            body.language = accountLanguage(param.lang);
            body.sendTempType = 1;
            std::string out;
            ns::to_string(body, out);
            // The answer comes from this handler, which captures only cb and so does not need the
            // module afterwards.
            m_http->httpGetVerifyCode("https://" + getNode(param.lang, param.node) + "/Rest/Code",
                                      {"Content-Type:application/json"}, out, [cb](uint16_t code, const char* t) {
                if (code != DORVAN_SUCCESS) return answer(cb, code, "http error");
                const std::string reply = t ? t : "";
                if (reply.empty()) return answerCode(cb, ERR_QELTO_RESPONSEDATA_RMPTY);
                cloudsupport::guardReply(cb, [&] {
                    ns::LoginQeltoResponse result;
                    ns::from_string(reply, result);
                    if (result.http_code != 200) return answer(cb, cloudsupport::cloudNumberCode(result.http_code), "http error");
                    if (result.status.empty()) return answerCode(cb, ERR_QELTO_RESPONSEDATA_RMPTY);
                    // Only kAccountCodeSent counts as sent, and its answer text is empty.
                    if (result.status.front() == cloudstatus::kAccountCodeSent) return answer(cb, DORVAN_SUCCESS, "");
                    answer(cb, cloudsupport::cloudNumberCode(getQeltoErrorCode(static_cast<int>(result.status.front()))), "error");
                });
            });
        },
        json, std::move(callback));
}

void Login::registerQelto(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            if (!m_http || !m_http->checkNetWork()) return answerCode(cb, ERR_CALLBACK_NO_NETWORK);
            ns::RegisterQelto param;
            ns::from_string(text, param);
            DLOG_DEBUG("Login::registerQelto type={} node={} lang={}", param.type, param.node, param.lang);
            ns::RegisterQeltoRequestData body;
            body.username = param.name;
            body.password = param.password;
            body.platform = kLoginPlatform;
            // Any type but phone registers by email. Each branch checks its own required fields
            // and answers ERR_PARAM_MISSING before any request.
            if (param.type == "phone") {
                body.registerType = "phone";
                body.countryCode = param.countryCode;
                body.phone = param.userName;
                body.phoneCode = param.verifyCode;
                if (body.phone.empty() || body.countryCode.empty() || body.phoneCode.empty())
                    return answer(cb, ERR_PARAM_MISSING, "");
            } else {
                body.registerType = "email";
                body.email = param.userName;
                body.emailCode = param.verifyCode;
                if (body.email.empty() || body.emailCode.empty()) return answer(cb, ERR_PARAM_MISSING, "");
            }
            // Registration carries the language as text ("1" or "2"), where the verification body
            // carries a number.
            body.language = std::to_string(accountLanguage(param.lang));
            std::string out;
            ns::to_string(body, out);
            m_http->httpRegisterQelto("https://" + getNode(param.lang, param.node) + "/Rest/Register",
                                      {"Content-Type:application/json"}, out, [cb](uint16_t code, const char* t) {
                if (code != DORVAN_SUCCESS) return answer(cb, code, "error");
                const std::string reply = t ? t : "";
                if (reply.empty()) return answerCode(cb, ERR_QELTO_RESPONSEDATA_RMPTY);
                cloudsupport::guardReply(cb, [&] {
                    ns::RegisterQeltoResponse result;
                    ns::from_string(reply, result);
                    // This reply is judged by status alone; http_code is not read.
                    if (result.status.empty()) return answerCode(cb, ERR_QELTO_RESPONSEDATA_RMPTY);
                    if (result.status.front() != cloudstatus::kAccountRegistered)
                        return answer(cb, cloudsupport::cloudNumberCode(getQeltoErrorCode(static_cast<int>(result.status.front()))), "error");
                    std::string out;
                    // Success answers the serialized data part of the reply.
                    ns::to_string(result.data, out);
                    answer(cb, DORVAN_SUCCESS, out);
                });
            });
        },
        json, std::move(callback));
}
