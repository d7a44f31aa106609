// Cloud user information: the host's request and answer, the cloud's
// user-settings reply with its users, roles and work groups, and log-out.
// Every key read only when present.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ns {

// Host request for user information; a fresh record missing either key keeps an empty text.
struct GetUserInfoRequest {
    std::string node;
    std::string lang;
};

// One user as the host is told it; all five members are texts, and GetUserInfo carries the list of
// them.
struct GetUserInfoData {
    std::string username;
    std::string qeltoToken;
    std::string routineToken;
    std::string email;
    std::string phone;
};

// code is read as an integer and data as a text; on a fresh record a reply lacking code keeps 0.
struct LogOutRespond {
    int32_t code = 0;
    std::string data;
};

struct GetQeltoUserInfoRole {
    std::string rid;
    std::string name;
    std::string uid;
};

struct GetQeltoUserInfoUser {
    std::string uid;
};

// checked is the only non-text scalar here, while is_system stays a text as received.
struct GetQeltoUserInfoWorkGroup {
    std::string wid;
    std::string oid;
    std::string is_system;
    std::string parentID;
    std::string workGroupName;
    std::string remark;
    std::vector<GetQeltoUserInfoUser> user;
    bool checked = false;
};

// The cloud's settings for one user; role and workgroup are lists of the records above, and
// isAdmin and default_approve are kept as texts.
struct GetQeltoUserInfoData {
    std::string uid;
    std::string default_approve;
    std::string isAdmin;
    std::string firstName;
    std::string familyName;
    std::string mail;
    std::string phoneCountryCode;
    std::string phoneNumber;
    std::string userLang;
    std::vector<GetQeltoUserInfoRole> role;
    std::string uName;
    std::vector<GetQeltoUserInfoWorkGroup> workgroup;
};

// "data" is taken only when "status" (then required) starts with 10000001;
// an empty "status" then throws std::out_of_range.
struct GetQeltoUserInfo {
    // On a fresh record a reply without http_code reads as 200, unlike the upgrade list reply,
    // whose default is 0.
    int32_t http_code = 200;
    std::vector<int32_t> status;
    std::vector<GetQeltoUserInfoData> data;
};

struct GetUserInfoRequestPlatform {
    // An integer, 0 on a fresh record read from JSON without the key.
    int32_t platform = 0;
};

struct GetUserInfo {
    std::vector<GetUserInfoData> data;
};

// Each pair is defined in clouduser.cpp: one record macro defines both for most types, while
// GetQeltoUserInfo's from_json is written out there.
void to_json(nlohmann::json& j, const GetUserInfoRequest& r);
void from_json(const nlohmann::json& j, GetUserInfoRequest& r);
void to_json(nlohmann::json& j, const GetUserInfoData& r);
void from_json(const nlohmann::json& j, GetUserInfoData& r);
void to_json(nlohmann::json& j, const LogOutRespond& r);
void from_json(const nlohmann::json& j, LogOutRespond& r);
void to_json(nlohmann::json& j, const GetQeltoUserInfoRole& r);
void from_json(const nlohmann::json& j, GetQeltoUserInfoRole& r);
void to_json(nlohmann::json& j, const GetQeltoUserInfoUser& r);
void from_json(const nlohmann::json& j, GetQeltoUserInfoUser& r);
void to_json(nlohmann::json& j, const GetQeltoUserInfoWorkGroup& r);
void from_json(const nlohmann::json& j, GetQeltoUserInfoWorkGroup& r);
void to_json(nlohmann::json& j, const GetQeltoUserInfoData& r);
void from_json(const nlohmann::json& j, GetQeltoUserInfoData& r);
void to_json(nlohmann::json& j, const GetQeltoUserInfo& r);
void from_json(const nlohmann::json& j, GetQeltoUserInfo& r);
void to_json(nlohmann::json& j, const GetUserInfoRequestPlatform& r);
void from_json(const nlohmann::json& j, GetUserInfoRequestPlatform& r);
void to_json(nlohmann::json& j, const GetUserInfo& r);
void from_json(const nlohmann::json& j, GetUserInfo& r);

}  // namespace ns
