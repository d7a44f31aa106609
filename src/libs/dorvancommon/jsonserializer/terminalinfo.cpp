/*
 * Binds each terminal-info record to its JSON keys: every macro pairs a key constant with a member
 * pointer, giving the to_json and from_json pair declared for that record. The records nest, so
 * PackageInfoWithSN reads its packageInfo through PackageInfo's own functions, and mosaicInfo
 * reads nodeInfo through NodeInfo's. Every entry here uses rec::opt.
 */
#include "jsonserializer/terminalinfo.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// Because keys are read only when present, a member whose key is missing keeps what it held. For
// example, reading {} into a fresh mosaicInfo leaves mosaicWidth and mosaicHeight at 256, userType
// at "user" and qeltoUserType at -1.
DORVAN_JSON_RECORD(PackageInfo,
    rec::opt(g_jPackageName, &PackageInfo::packageName))

DORVAN_JSON_RECORD(PackageInfoWithSN,
    rec::opt(g_jSn, &PackageInfoWithSN::sn),
    rec::opt(g_jPackageInfo, &PackageInfoWithSN::packageInfo))

DORVAN_JSON_RECORD(InsertValueWithSN,
    rec::opt(g_jSn, &InsertValueWithSN::sn),
    rec::opt(g_jType, &InsertValueWithSN::type),
    rec::opt(g_jValue, &InsertValueWithSN::value))

DORVAN_JSON_RECORD(DelValueWithSN,
    rec::opt(g_jSn, &DelValueWithSN::sn),
    rec::opt(g_jType, &DelValueWithSN::type))

DORVAN_JSON_RECORD(GetValueWithSN,
    rec::opt(g_jSn, &GetValueWithSN::sn),
    rec::opt(g_jType, &GetValueWithSN::type))

DORVAN_JSON_RECORD(mosaicInfo,
    rec::opt(g_jMosaicWidth, &mosaicInfo::mosaicWidth),
    rec::opt(g_jMosaicHeight, &mosaicInfo::mosaicHeight),
    rec::opt(g_jMosaicNum, &mosaicInfo::mosaicNum),
    rec::opt(g_jLang, &mosaicInfo::lang),
    rec::opt(g_jUserType, &mosaicInfo::userType),
    rec::opt(g_jDemo, &mosaicInfo::demo),
    rec::opt(g_jQeltoToken, &mosaicInfo::qeltoToken),
    rec::opt(g_jRoutineToken, &mosaicInfo::routineToken),
    rec::opt(g_jNode, &mosaicInfo::node),
    rec::opt(g_jUsername, &mosaicInfo::username),
    rec::opt(g_jNodeInfo, &mosaicInfo::nodeInfo),
    rec::opt(g_jPhone, &mosaicInfo::phone),
    rec::opt(g_jEmail, &mosaicInfo::email),
    rec::opt(g_jAuthUserName, &mosaicInfo::authUserName),
    rec::opt(g_jAuthPassword, &mosaicInfo::authPassword),
    rec::opt(g_jQeltoUserType, &mosaicInfo::qeltoUserType),
    rec::opt(g_jAuthInfo, &mosaicInfo::authInfo))

}  // namespace ns
