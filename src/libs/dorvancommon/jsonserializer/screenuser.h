// A screen's user information (alias and registered address) and the cloud
// account's permission data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ns {

// All five keys required.
struct RegisterAddress {
    std::string country;
    std::string province;
    std::string city;
    std::string county;
    std::string address;
};

// Body of the set-user request; all keys required.
struct UserInfoDetail {
    std::string aliasName;
    RegisterAddress registerAddress;
};

struct ScreenUserInfo {
    std::string sn;
    UserInfoDetail userInfo;
};

struct GetUserPermissionInfo {
    std::vector<std::string> mask;
    std::string functionModuleCode;
};

struct GetUserPermissionData {
    std::vector<std::string> mask;
};

struct GetUserPermission {
    std::vector<GetUserPermissionInfo> value;
};

// One flag per cloud region; only 1 counts as set.
struct HostPermision {
    int32_t cn = 0;
    int32_t jp = 0;
    int32_t eu = 0;
    int32_t au = 0;
    int32_t in = 0;
    int32_t us = 0;
    int32_t sit = 0;
    int32_t sit2 = 0;
};

void to_json(nlohmann::json& j, const RegisterAddress& r);
void from_json(const nlohmann::json& j, RegisterAddress& r);
void to_json(nlohmann::json& j, const UserInfoDetail& r);
void from_json(const nlohmann::json& j, UserInfoDetail& r);
void to_json(nlohmann::json& j, const ScreenUserInfo& r);
void from_json(const nlohmann::json& j, ScreenUserInfo& r);
void to_json(nlohmann::json& j, const GetUserPermissionInfo& r);
void from_json(const nlohmann::json& j, GetUserPermissionInfo& r);
void to_json(nlohmann::json& j, const GetUserPermissionData& r);
void from_json(const nlohmann::json& j, GetUserPermissionData& r);
void to_json(nlohmann::json& j, const GetUserPermission& r);
void from_json(const nlohmann::json& j, GetUserPermission& r);
void to_json(nlohmann::json& j, const HostPermision& r);
void from_json(const nlohmann::json& j, HostPermision& r);

}  // namespace ns
