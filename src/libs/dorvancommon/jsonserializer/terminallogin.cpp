/*
 * Connects the login, disconnect, password-change and capability records to their JSON keys, one
 * macro per record, each entry pairing a key constant with a member. Nested records go through
 * their own functions: ChangePasswordWithSN carries a ChangePassword, ChangeTarvineName a
 * RegisterAddressData, LoginData a Source and PlayerFunctions a config_info. Five entries are
 * marked never(), and one list is read with AppendTexts instead of the plain reader.
 */
#include "jsonserializer/terminallogin.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// Entries marked never() are read but left out when writing. JSON built from a LoginData and read
// back therefore leaves rememberPwd at whatever the target held, which is 0 for a fresh one.
// LoginReplyData reads loginedUsernames with AppendTexts, so reading two replies of two names each
// into the same value leaves four names; clear the list before reusing a reply.
DORVAN_JSON_RECORD(LoginData,
    rec::opt(g_jSn, &LoginData::sn),
    rec::opt(g_jUsername, &LoginData::username),
    rec::opt(g_jPassword, &LoginData::password),
    rec::opt(g_jLoginType, &LoginData::loginType),
    rec::opt(g_jRememberPwd, &LoginData::rememberPwd).never(),
    rec::opt(g_jSource, &LoginData::source))

DORVAN_JSON_RECORD(LoginReplyData,
    rec::opt(g_jSn, &LoginReplyData::sn),
    rec::opt(g_jUsername, &LoginReplyData::username),
    rec::opt(g_jPassword, &LoginReplyData::password),
    rec::opt(g_jValidation, &LoginReplyData::validation),
    rec::opt(g_jValidition, &LoginReplyData::validition),
    rec::opt(g_jLogined, &LoginReplyData::logined),
    rec::opt<rec::AppendTexts>(g_jLoginedUsernames, &LoginReplyData::loginedUsernames),
    rec::opt(g_jEncrypt, &LoginReplyData::encrypt))

DORVAN_JSON_RECORD(DissConnectData,
    rec::opt(g_jSn, &DissConnectData::sn),
    rec::opt(g_jLoginType, &DissConnectData::loginType))

DORVAN_JSON_RECORD(ChangePassword,
    rec::opt(g_jUsername, &ChangePassword::username),
    rec::opt(g_jPassword, &ChangePassword::password),
    rec::opt(g_jNewPassword, &ChangePassword::newPassword))

DORVAN_JSON_RECORD(ChangePasswordWithSN,
    rec::opt(g_jSn, &ChangePasswordWithSN::sn),
    rec::opt(g_jChangePassword, &ChangePasswordWithSN::reSetInfo))

DORVAN_JSON_RECORD(PlayerFunctions,
    rec::opt(g_jversion, &PlayerFunctions::version),
    rec::opt(g_jconfigInfo, &PlayerFunctions::config_info))

DORVAN_JSON_RECORD(LoginReplySuccessData,
    rec::opt(g_jSn, &LoginReplySuccessData::sn),
    rec::opt(g_jUsername, &LoginReplySuccessData::username),
    rec::opt(g_jPassword, &LoginReplySuccessData::password),
    rec::opt(g_jValidation, &LoginReplySuccessData::validation),
    rec::opt(g_jValidition, &LoginReplySuccessData::validition),
    rec::opt(g_jLogined, &LoginReplySuccessData::logined))

DORVAN_JSON_RECORD(LoginErrorData,
    rec::opt(g_jErrorDiscription, &LoginErrorData::errorDiscription))

DORVAN_JSON_RECORD(ContinuousLoginErrorData,
    rec::opt(g_jErrorDiscription, &ContinuousLoginErrorData::errorDiscription),
    rec::opt(g_jMRemainTime, &ContinuousLoginErrorData::mRemainTime))

DORVAN_JSON_RECORD(RegisterAddressData,
    rec::opt(g_jCountry, &RegisterAddressData::country).never(),
    rec::opt(g_jProvince, &RegisterAddressData::province).never(),
    rec::opt(g_jCity, &RegisterAddressData::city).never(),
    rec::opt(g_jCounty, &RegisterAddressData::county).never(),
    rec::opt(g_jAddress, &RegisterAddressData::address))

DORVAN_JSON_RECORD(ChangeTarvineName,
    rec::opt(g_jAliasName, &ChangeTarvineName::aliasName),
    rec::opt(g_jRegisterAddressData, &ChangeTarvineName::registerAddress))

}  // namespace ns
