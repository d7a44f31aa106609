// What the kit keeps per terminal and kit-wide, as the host reads and changes
// it, and the package-version query. Every key read only when present.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/cloudnode.h"

namespace ns {

struct PackageInfo {
    std::vector<std::string> packageName;
};

struct PackageInfoWithSN {
    std::string sn;
    PackageInfo packageInfo;
};

// type "setIgnoreTime".
struct InsertValueWithSN {
    std::string sn;
    std::string type;
    std::string value;
};

// type "clearPassWord" or "deleteTerminal".
struct DelValueWithSN {
    std::string sn;
    std::string type;
};

// type "getSystemInfo".
struct GetValueWithSN {
    std::string sn;
    std::string type;
};

// Kit-wide settings document kept in the store.
struct mosaicInfo {
    int32_t mosaicWidth = 256;
    int32_t mosaicHeight = 256;
    int32_t mosaicNum = 0;
    std::string lang;
    std::string userType = "user";
    bool demo = false;
    std::string qeltoToken;
    std::string routineToken;
    std::string node;
    std::string username;
    std::vector<NodeInfo> nodeInfo;
    std::string phone;
    std::string email;
    std::string authUserName;
    std::string authPassword;
    int32_t qeltoUserType = -1;
    std::vector<std::string> authInfo;
};

void to_json(nlohmann::json& j, const PackageInfo& r);
void from_json(const nlohmann::json& j, PackageInfo& r);
void to_json(nlohmann::json& j, const PackageInfoWithSN& r);
void from_json(const nlohmann::json& j, PackageInfoWithSN& r);
void to_json(nlohmann::json& j, const InsertValueWithSN& r);
void from_json(const nlohmann::json& j, InsertValueWithSN& r);
void to_json(nlohmann::json& j, const DelValueWithSN& r);
void from_json(const nlohmann::json& j, DelValueWithSN& r);
void to_json(nlohmann::json& j, const GetValueWithSN& r);
void from_json(const nlohmann::json& j, GetValueWithSN& r);
void to_json(nlohmann::json& j, const mosaicInfo& r);
void from_json(const nlohmann::json& j, mosaicInfo& r);

}  // namespace ns
