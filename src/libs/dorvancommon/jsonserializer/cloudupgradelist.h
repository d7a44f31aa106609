// The cloud's list of upgrade packages: the host's request, the cloud's reply
// with its package data and attribute entries, and the per-model answer to
// the host with each package's local download state. Every key is read only
// when present.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ns {

struct GetsCloudUpgradePackageListRequest {
    std::string lang;  // chooses the cloud node table entry with "node"
    std::string node;
    std::string path;  // local folder of downloaded packages
};

// Three separate records of one shape; the type key is "Attribute_type".
struct GetsCloudUpgradePackageListProduct {
    std::string tupid;
    std::string attribute_id;
    std::string Attribute_type;
    std::string name;
};

struct GetsCloudUpgradePackageListPlatform {
    std::string tupid;
    std::string attribute_id;
    std::string Attribute_type;
    std::string name;
};

struct GetsCloudUpgradePackageListPlatformSystem {
    std::string tupid;
    std::string attribute_id;
    std::string Attribute_type;
    std::string name;
};

// Download states of a package.
enum UpgradePackageDownloadState : int32_t {
    UpgradePackageNotDownloaded = 0,
    UpgradePackageDownloading = 1,
    UpgradePackageDownloaded = 2,  // with a matching MD5
    UpgradePackageDownloadFailed = 3,  // interrupted or failed
};

// One package as the cloud lists it: every member but the last four is a
// text, "size" included.
struct GetsCloudUpgradePackageListData {
    std::string tupid;
    std::string md5;
    std::string size;
    std::string packageName;
    std::string packageVersion;
    std::string packageType;
    std::string terminalVersion;
    std::string terminalType;
    std::string isUsed;
    std::string isTest;
    std::string isLast;
    std::string ossDir;
    std::string uploadStatus;
    std::string remark;
    std::string createTime;
    std::string updateTime;
    std::string downloadAddress;
    int32_t downloadCompleted = 0;  // an UpgradePackageDownloadState
    std::vector<GetsCloudUpgradePackageListProduct> product;
    std::vector<GetsCloudUpgradePackageListPlatform> platform;
    std::vector<GetsCloudUpgradePackageListPlatformSystem> platformSystem;
};

// The cloud's reply. An unreadable "http_code" reads as 0 and an unreadable
// "data" as no package; "status" must read.
struct GetsCloudUpgradePackageList {
    int32_t http_code = 0;
    std::vector<GetsCloudUpgradePackageListData> data;
    std::vector<int64_t> status;  // first element 40000001: the cloud login expired
};

// "downloadProgress" and "totalUpgradePackageSize" are written as floating
// numbers even when whole.
struct GetsCloudUpgradePackageListPackage {
    std::string packageVersion;
    double downloadProgress = 0;  // local size / total size; 1 once the digest matches
    bool transitionVersion = false;
    std::string downloadAddress;
    float totalUpgradePackageSize = 0;
    std::string firmwareMD5;
    int32_t downloadCompleted = 0;  // an UpgradePackageDownloadState
};

struct GetsCloudUpgradePackageListPackageAndModel {
    std::string model;
    std::vector<std::string> productName;
    GetsCloudUpgradePackageListPackage package;
};

struct GetsCloudUpgradePackageListResponse {
    std::vector<GetsCloudUpgradePackageListPackageAndModel> packageAndModel;
};

void to_json(nlohmann::json& j, const GetsCloudUpgradePackageListRequest& r);
void from_json(const nlohmann::json& j, GetsCloudUpgradePackageListRequest& r);
void to_json(nlohmann::json& j, const GetsCloudUpgradePackageListProduct& r);
void from_json(const nlohmann::json& j, GetsCloudUpgradePackageListProduct& r);
void to_json(nlohmann::json& j, const GetsCloudUpgradePackageListPlatform& r);
void from_json(const nlohmann::json& j, GetsCloudUpgradePackageListPlatform& r);
void to_json(nlohmann::json& j, const GetsCloudUpgradePackageListPlatformSystem& r);
void from_json(const nlohmann::json& j, GetsCloudUpgradePackageListPlatformSystem& r);
void to_json(nlohmann::json& j, const GetsCloudUpgradePackageListData& r);
void from_json(const nlohmann::json& j, GetsCloudUpgradePackageListData& r);
void to_json(nlohmann::json& j, const GetsCloudUpgradePackageList& r);
void from_json(const nlohmann::json& j, GetsCloudUpgradePackageList& r);
void to_json(nlohmann::json& j, const GetsCloudUpgradePackageListPackage& r);
void from_json(const nlohmann::json& j, GetsCloudUpgradePackageListPackage& r);
void to_json(nlohmann::json& j, const GetsCloudUpgradePackageListPackageAndModel& r);
void from_json(const nlohmann::json& j, GetsCloudUpgradePackageListPackageAndModel& r);
void to_json(nlohmann::json& j, const GetsCloudUpgradePackageListResponse& r);
void from_json(const nlohmann::json& j, GetsCloudUpgradePackageListResponse& r);

}  // namespace ns
