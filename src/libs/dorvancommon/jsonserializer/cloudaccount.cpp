/*
 * Gives each cloud account record a JSON reader and writer through its field table. Every key is
 * bound with rec::opt, and the envelope helpers of the three cloud replies also read only when
 * present by default. A missing key therefore leaves the member at its struct default. For
 * example, a reply without "http_code" keeps 200 for login and registration but 0 for the player
 * authorisation reply, and a missing "isSupportAuthManage" stays true. Nested members are read by
 * their own tables, so a login reply fills data, then userInfo, then user_conf in turn. The
 * registration reply reuses RegisterQeltoRequestData as its data.
 */
#include "jsonserializer/cloudaccount.h"

#include "jsonserializer/cloudenvelope.h"

namespace ns {

// LoginQelto, GetVerifyCode and RegisterQelto bind their user name through g_jUserNAME, while the
// cloud bodies bind username through g_jUsername. When adding fields, keep each record on the
// constant its table already names. g_jLanguage holds an integer in GetVerifyCodeRequestData but
// text in RegisterQeltoRequestData, so the same key carries different JSON types depending on the
// record. Likewise, isAdministrator is bound as text, not as a boolean, while isTest and
// isTestUser are booleans.
DORVAN_JSON_RECORD(LoginQelto,
    rec::opt(g_jType, &LoginQelto::type),
    rec::opt(g_jUserNAME, &LoginQelto::userName),
    rec::opt(g_jPassword, &LoginQelto::password),
    rec::opt(g_jNode, &LoginQelto::node),
    rec::opt(g_jVerifyCode, &LoginQelto::verifyCode),
    rec::opt(g_jCountryCode, &LoginQelto::countryCode),
    rec::opt(g_jLang, &LoginQelto::lang),
    rec::opt(g_jDistinctId, &LoginQelto::distinctId))

DORVAN_JSON_RECORD(LoginQeltoForPassword,
    rec::opt(g_jType, &LoginQeltoForPassword::type),
    rec::opt(g_jUsername, &LoginQeltoForPassword::username),
    rec::opt(g_jPassword, &LoginQeltoForPassword::password),
    rec::opt(g_jPlatform, &LoginQeltoForPassword::platform))

DORVAN_JSON_RECORD(LoginQeltoForCode,
    rec::opt(g_jType, &LoginQeltoForCode::type),
    rec::opt(g_jUsername, &LoginQeltoForCode::username),
    rec::opt(g_jCode, &LoginQeltoForCode::code),
    rec::opt(g_jCountryCode, &LoginQeltoForCode::countryCode),
    rec::opt(g_jVerifyType, &LoginQeltoForCode::verifyType),
    rec::opt(g_jPlatform, &LoginQeltoForCode::platform))

DORVAN_JSON_RECORD(UserConf,
    rec::opt(g_jMail, &UserConf::mail),
    rec::opt(g_jPhoneNumber, &UserConf::phoneNumber))

DORVAN_JSON_RECORD(QeltoUserInfo,
    rec::opt(g_jUName, &QeltoUserInfo::uName),
    rec::opt(g_jUser_conf, &QeltoUserInfo::user_conf),
    rec::opt(g_jUid, &QeltoUserInfo::uid),
    rec::opt(g_jOid, &QeltoUserInfo::oid))

DORVAN_JSON_RECORD(LoginQeltoResponseData,
    rec::opt(g_jToken, &LoginQeltoResponseData::token),
    rec::opt(g_jIsAdministrator, &LoginQeltoResponseData::isAdministrator),
    rec::opt(g_jIsTest, &LoginQeltoResponseData::isTest),
    rec::opt(g_jFastCloudToken, &LoginQeltoResponseData::fastCloudToken),
    rec::opt(g_jUserInfo, &LoginQeltoResponseData::userInfo),
    rec::opt(g_jPlatformToken, &LoginQeltoResponseData::platformToken))

DORVAN_JSON_RECORD(LoginQeltoResponse,
    cloud::httpCode(&LoginQeltoResponse::http_code),
    cloud::statusList(&LoginQeltoResponse::status),
    cloud::data(&LoginQeltoResponse::data))

DORVAN_JSON_RECORD(LoginQeltoResponseForPalmo,
    rec::opt(g_jQeltoToken, &LoginQeltoResponseForPalmo::qeltoToken),
    rec::opt(g_jRoutineToken, &LoginQeltoResponseForPalmo::routineToken),
    rec::opt(g_jUName, &LoginQeltoResponseForPalmo::uName),
    rec::opt(g_jMail, &LoginQeltoResponseForPalmo::mail),
    rec::opt(g_jPhoneNumber, &LoginQeltoResponseForPalmo::phoneNumber),
    rec::opt(g_jUserType, &LoginQeltoResponseForPalmo::userType),
    rec::opt(g_jIsTestUser, &LoginQeltoResponseForPalmo::isTestUser),
    rec::opt(g_jAuthUserName, &LoginQeltoResponseForPalmo::authUserName),
    rec::opt(g_jAuthPassword, &LoginQeltoResponseForPalmo::authPassword),
    rec::opt(g_jIsSupportAuthManage, &LoginQeltoResponseForPalmo::isSupportAuthManage),
    rec::opt(g_jAuthInfo, &LoginQeltoResponseForPalmo::authInfo),
    rec::opt(g_jUid, &LoginQeltoResponseForPalmo::uid),
    rec::opt(g_jOid, &LoginQeltoResponseForPalmo::oid))

DORVAN_JSON_RECORD(GetVerifyCode,
    rec::opt(g_jType, &GetVerifyCode::type),
    rec::opt(g_jLang, &GetVerifyCode::lang),
    rec::opt(g_jUserNAME, &GetVerifyCode::userName),
    rec::opt(g_jNode, &GetVerifyCode::node),
    rec::opt(g_jCountryCode, &GetVerifyCode::countryCode),
    rec::opt(g_jPlatform, &GetVerifyCode::platform))

DORVAN_JSON_RECORD(GetVerifyCodeRequestData,
    rec::opt(g_jSendType, &GetVerifyCodeRequestData::sendType),
    rec::opt(g_jSendTarget, &GetVerifyCodeRequestData::sendTarget),
    rec::opt(g_jLanguage, &GetVerifyCodeRequestData::language),
    rec::opt(g_jSendTempType, &GetVerifyCodeRequestData::sendTempType))

DORVAN_JSON_RECORD(RegisterQelto,
    rec::opt(g_jType, &RegisterQelto::type),
    rec::opt(g_jUserNAME, &RegisterQelto::userName),
    rec::opt(g_jCountryCode, &RegisterQelto::countryCode),
    rec::opt(g_jVerifyCode, &RegisterQelto::verifyCode),
    rec::opt(g_jPassword, &RegisterQelto::password),
    rec::opt(g_jNode, &RegisterQelto::node),
    rec::opt(g_jName, &RegisterQelto::name),
    rec::opt(g_jLang, &RegisterQelto::lang))

DORVAN_JSON_RECORD(RegisterQeltoRequestData,
    rec::opt(g_jRegisterType, &RegisterQeltoRequestData::registerType),
    rec::opt(g_jUsername, &RegisterQeltoRequestData::username),
    rec::opt(g_jEmail, &RegisterQeltoRequestData::email),
    rec::opt(g_jEmailCode, &RegisterQeltoRequestData::emailCode),
    rec::opt(g_jCountryCode, &RegisterQeltoRequestData::countryCode),
    rec::opt(g_jPhone, &RegisterQeltoRequestData::phone),
    rec::opt(g_jPhoneCode, &RegisterQeltoRequestData::phoneCode),
    rec::opt(g_jPassword, &RegisterQeltoRequestData::password),
    rec::opt(g_jLanguage, &RegisterQeltoRequestData::language),
    rec::opt(g_jPlatform, &RegisterQeltoRequestData::platform))

DORVAN_JSON_RECORD(RegisterQeltoResponse,
    cloud::httpCode(&RegisterQeltoResponse::http_code),
    cloud::statusList(&RegisterQeltoResponse::status),
    cloud::data(&RegisterQeltoResponse::data))

DORVAN_JSON_RECORD(GetTokenResponseData,
    rec::opt(g_jToken, &GetTokenResponseData::token),
    rec::opt(g_jTimeout, &GetTokenResponseData::timeout))

// The binding service sends "data" as {"token", "timeout"} or as the token text alone.
using TokenData = rec::RecordOrMember<GetTokenResponseData, std::string, &GetTokenResponseData::token,
                                      nlohmann::json::value_t::string>;

// Only "status" and "data" are bound here, with no "http_code". "data" converts through TokenData
// instead of the default reader, so a JSON string lands in data.token, while an object goes
// through GetTokenResponseData's own table. The player authorisation records below nest the
// credentials under g_jAppQelto, read only when present.
DORVAN_JSON_RECORD(QeltoGetTokenResponse,
    cloud::statusList(&QeltoGetTokenResponse::status),
    cloud::data<TokenData>(&QeltoGetTokenResponse::data))

DORVAN_JSON_RECORD(GetCloudPlayerAuthDataInfo,
    rec::opt(g_jUsername, &GetCloudPlayerAuthDataInfo::username),
    rec::opt(g_jPassword, &GetCloudPlayerAuthDataInfo::password))

DORVAN_JSON_RECORD(GetCloudPlayerAuthData,
    rec::opt(g_jAppQelto, &GetCloudPlayerAuthData::qelto))

DORVAN_JSON_RECORD(GetCloudPlayerAuth,
    cloud::httpCode(&GetCloudPlayerAuth::http_code),
    cloud::data(&GetCloudPlayerAuth::data))

}  // namespace ns
