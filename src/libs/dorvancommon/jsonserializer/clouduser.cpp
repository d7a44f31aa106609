/*
 * Binds each cloud user record to JSON through field tables in which every key is optional and is
 * written from its member. Most records get both directions from one macro. GetQeltoUserInfo gets
 * only its writer and field table from a macro. Its reader is written out so that the reply's data
 * list is taken only when the cloud's first status number reports success. Nothing else in the
 * file depends on call order; each reader works on the record it is given.
 */
#include "jsonserializer/clouduser.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

namespace {
// The cloud marks a successful reply with this first status number.
constexpr int32_t kCloudStatusOk = 10000001;
}  // namespace

// Each table pairs a key constant with a member, and the table's order is the order of the tuple
// that the matching dorvanFieldsOf function returns.
DORVAN_JSON_RECORD(GetUserInfoRequest,
    rec::opt(g_jNode, &GetUserInfoRequest::node),
    rec::opt(g_jLang, &GetUserInfoRequest::lang))

DORVAN_JSON_RECORD(GetUserInfoData,
    rec::opt(g_jUsername, &GetUserInfoData::username),
    rec::opt(g_jQeltoToken, &GetUserInfoData::qeltoToken),
    rec::opt(g_jRoutineToken, &GetUserInfoData::routineToken),
    rec::opt(g_jEmail, &GetUserInfoData::email),
    rec::opt(g_jPhone, &GetUserInfoData::phone))

DORVAN_JSON_RECORD(LogOutRespond,
    rec::opt(g_jCode, &LogOutRespond::code),
    rec::opt(g_jData, &LogOutRespond::data))

DORVAN_JSON_RECORD(GetQeltoUserInfoRole,
    rec::opt(g_jRid, &GetQeltoUserInfoRole::rid),
    rec::opt(g_jName, &GetQeltoUserInfoRole::name),
    rec::opt(g_jUid, &GetQeltoUserInfoRole::uid))

DORVAN_JSON_RECORD(GetQeltoUserInfoUser,
    rec::opt(g_jUid, &GetQeltoUserInfoUser::uid))

DORVAN_JSON_RECORD(GetQeltoUserInfoWorkGroup,
    rec::opt(g_jWid, &GetQeltoUserInfoWorkGroup::wid),
    rec::opt(g_jOid, &GetQeltoUserInfoWorkGroup::oid),
    rec::opt(g_jIs_system, &GetQeltoUserInfoWorkGroup::is_system),
    rec::opt(g_jParentID, &GetQeltoUserInfoWorkGroup::parentID),
    rec::opt(g_jWorkGroupName, &GetQeltoUserInfoWorkGroup::workGroupName),
    rec::opt(g_jRemark, &GetQeltoUserInfoWorkGroup::remark),
    rec::opt(g_jUser, &GetQeltoUserInfoWorkGroup::user),
    rec::opt(g_jChecked, &GetQeltoUserInfoWorkGroup::checked))

DORVAN_JSON_RECORD(GetQeltoUserInfoData,
    rec::opt(g_jUid, &GetQeltoUserInfoData::uid),
    rec::opt(g_jDefault_approve, &GetQeltoUserInfoData::default_approve),
    rec::opt(g_jIsAdmin, &GetQeltoUserInfoData::isAdmin),
    rec::opt(g_jFirstName, &GetQeltoUserInfoData::firstName),
    rec::opt(g_jFamilyName, &GetQeltoUserInfoData::familyName),
    rec::opt(g_jMail, &GetQeltoUserInfoData::mail),
    rec::opt(g_jPhoneCountryCode, &GetQeltoUserInfoData::phoneCountryCode),
    rec::opt(g_jPhoneNumber, &GetQeltoUserInfoData::phoneNumber),
    rec::opt(g_jUserLang, &GetQeltoUserInfoData::userLang),
    rec::opt(g_jRole, &GetQeltoUserInfoData::role),
    rec::opt(g_jUName, &GetQeltoUserInfoData::uName),
    rec::opt(g_jWorkgroup, &GetQeltoUserInfoData::workgroup))

DORVAN_JSON_WRITER(GetQeltoUserInfo,
    rec::opt(g_jHttp_code, &GetQeltoUserInfo::http_code),
    rec::opt(g_jStatus, &GetQeltoUserInfo::status),
    rec::opt(g_jData, &GetQeltoUserInfo::data))

DORVAN_API void from_json(const nlohmann::json& j, GetQeltoUserInfo& r) {
    // Positions 0, 1 and 2 are http_code, status and data, as the writer's table above lists them,
    // so reordering that table changes what this reader takes.
    const auto& fields = dorvanFieldsOfGetQeltoUserInfo();
    rec::readField(j, r, std::get<0>(fields));
    rec::readField(j, r, std::get<1>(fields));
    // When the value is not an object or has no data key, only http_code and status are read and
    // the check below is not reached, so such a reply never needs a status.
    if (!j.is_object() || !j.contains(g_jData)) return;
    std::vector<int32_t> status;
    // Status is read a second time into a local list because only its first number decides. j.at
    // throws when data is present but status is missing.
    rec::List<rec::I32>::read(j.at(g_jStatus), status);
    // For example, status [10000001] takes data. Status [40000001] skips it and leaves r.data
    // holding whatever it held before.
    if (status.at(0) == kCloudStatusOk) rec::readField(j, r, std::get<2>(fields));
}

// The same data key constant holds a text in LogOutRespond, a list of user entries in GetUserInfo
// and a list of cloud users in GetQeltoUserInfo; each record's table fixes the type.
DORVAN_JSON_RECORD(GetUserInfoRequestPlatform,
    rec::opt(g_jPlatform, &GetUserInfoRequestPlatform::platform))

DORVAN_JSON_RECORD(GetUserInfo,
    rec::opt(g_jData, &GetUserInfo::data))

}  // namespace ns
