// The online upgrade catalogue: the host's query, the packages answered to
// it, the product's upgrade description document with its nested parts, and
// the host's download request. Every key is read only when present.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ns {

struct GetOnlineUpdatePackage {
    std::string productName;  // the channel is this name + "_STABLE"
};

struct OnlineUpdatePackageInfo {
    std::string type;  // channel, "STABLE"
    std::string url;
    std::string version;
    int64_t size = 0;
    std::string md5;
};

struct OnlineUpdatePackageData {
    std::vector<OnlineUpdatePackageInfo> onlineUpdatePackageInfos;
};

// Upgrade notes; "zh_cn" holds the key "zh-cn".
struct UpgradeDescription {
    std::string zh_cn;
    std::string jp;
    std::string es;
    std::string kp;
    std::string fr;
};

// One package of a description; "size" is read from an integer or a decimal
// text, "isUpgradeAppAfterOS" is a text.
struct OnlinePackage {
    std::vector<std::string> supportedPlatforms;
    std::string name;
    std::vector<std::string> supportedProducts;
    std::string isUpgradeAppAfterOS;
    std::string version;
    std::string identifier;
    std::string type;
    bool startupAfterInstalled = false;
    int64_t size = 0;
};

// "packages" is one package object, not a list; "totalSize" is a text.
struct AnnexesDescription {
    std::vector<std::string> commonSupportedProducts;
    std::string description;
    std::string totalSize;
    std::string executionType;
    std::string version;
    std::string createdDate;
    std::string packetType;
    OnlinePackage packages;
};

// The description document of a product's channel. "size" is read from an
// integer or a decimal text; a non-string "productType" or
// "productTypeUnique" reads as the text "null".
struct OnlineFileDescription {
    std::string productTypeUnique;
    std::string productType;
    std::string productUnique;
    std::string productModel;
    std::string productVersion;
    UpgradeDescription upgradeDescription;
    std::string md5;
    int64_t size = 0;
    std::string downloadAddress;
    AnnexesDescription annexesDescription;
};

struct DownloadOnlineFileData {
    std::string url;
    std::string address;  // local path the file is saved under
    std::string md5;  // expected digest; the local firmware records are keyed by it
};

void to_json(nlohmann::json& j, const GetOnlineUpdatePackage& r);
void from_json(const nlohmann::json& j, GetOnlineUpdatePackage& r);
void to_json(nlohmann::json& j, const OnlineUpdatePackageInfo& r);
void from_json(const nlohmann::json& j, OnlineUpdatePackageInfo& r);
void to_json(nlohmann::json& j, const OnlineUpdatePackageData& r);
void from_json(const nlohmann::json& j, OnlineUpdatePackageData& r);
void to_json(nlohmann::json& j, const UpgradeDescription& r);
void from_json(const nlohmann::json& j, UpgradeDescription& r);
void to_json(nlohmann::json& j, const OnlinePackage& r);
void from_json(const nlohmann::json& j, OnlinePackage& r);
void to_json(nlohmann::json& j, const AnnexesDescription& r);
void from_json(const nlohmann::json& j, AnnexesDescription& r);
void to_json(nlohmann::json& j, const OnlineFileDescription& r);
void from_json(const nlohmann::json& j, OnlineFileDescription& r);
void to_json(nlohmann::json& j, const DownloadOnlineFileData& r);
void from_json(const nlohmann::json& j, DownloadOnlineFileData& r);

}  // namespace ns
