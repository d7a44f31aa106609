/*
 * Binds each screen-user and permission record to its JSON keys through the record macro. The
 * user-info records mark every key rec::req; the permission records and HostPermision use rec::opt
 * throughout, so a missing mask or region flag keeps the member's prior value, 0 or empty on a
 * fresh object.
 */
#include "jsonserializer/screenuser.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// Keys appear in name order, not member order; the table, not the struct, gives the macro its
// order.
DORVAN_JSON_RECORD(RegisterAddress,
    rec::req(g_jAddress, &RegisterAddress::address),
    rec::req(g_jCity, &RegisterAddress::city),
    rec::req(g_jCountry, &RegisterAddress::country),
    rec::req(g_jCounty, &RegisterAddress::county),
    rec::req(g_jProvince, &RegisterAddress::province))

DORVAN_JSON_RECORD(UserInfoDetail,
    rec::req(g_jAliasName, &UserInfoDetail::aliasName),
    rec::req(g_jRegisterAddress, &UserInfoDetail::registerAddress))

DORVAN_JSON_RECORD(ScreenUserInfo,
    rec::req(g_jSn, &ScreenUserInfo::sn),
    rec::req(g_jUserInfo, &ScreenUserInfo::userInfo))

DORVAN_JSON_RECORD(GetUserPermissionInfo,
    rec::opt(g_jFunctionModuleCode, &GetUserPermissionInfo::functionModuleCode),
    rec::opt(g_jMask, &GetUserPermissionInfo::mask))

DORVAN_JSON_RECORD(GetUserPermissionData,
    rec::opt(g_jMask, &GetUserPermissionData::mask))

DORVAN_JSON_RECORD(GetUserPermission,
    rec::opt(g_jValue, &GetUserPermission::value))

DORVAN_JSON_RECORD(HostPermision,
    rec::opt(g_jCn, &HostPermision::cn),
    rec::opt(g_jJp, &HostPermision::jp),
    rec::opt(g_jEu, &HostPermision::eu),
    rec::opt(g_jAu, &HostPermision::au),
    rec::opt(g_jIn, &HostPermision::in),
    rec::opt(g_jSit, &HostPermision::sit),
    rec::opt(g_jSit2, &HostPermision::sit2),
    rec::opt(g_jUs, &HostPermision::us))

}  // namespace ns
