// The local stock of downloaded upgrade packages: the list answered to the
// host and the host's deletion request. Every key is read only when present.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ns {

struct GetDownloadedFirmwarePackagesList {
    std::string packageVersion;
    std::string model;
    std::string packageName;
};

// The list's key repeats the operation's name.
struct GetDownloadedFirmwarePackagesListResponse {
    std::vector<GetDownloadedFirmwarePackagesList> getDownloadedFirmwarePackagesList;
};

struct DeleteFirmwareUpgradePackageData {
    std::string packageName;  // relative to the request's "path"
    int32_t downloadCompleted = 0;  // an UpgradePackageDownloadState; 1: the ".temp" file goes
    int32_t downloading = 0;  // carried, not used
};

struct DeleteFirmwareUpgradePackage {
    std::string path;  // a package's file is this text followed directly by its name
    std::vector<DeleteFirmwareUpgradePackageData> data;
};

void to_json(nlohmann::json& j, const GetDownloadedFirmwarePackagesList& r);
void from_json(const nlohmann::json& j, GetDownloadedFirmwarePackagesList& r);
void to_json(nlohmann::json& j, const GetDownloadedFirmwarePackagesListResponse& r);
void from_json(const nlohmann::json& j, GetDownloadedFirmwarePackagesListResponse& r);
void to_json(nlohmann::json& j, const DeleteFirmwareUpgradePackageData& r);
void from_json(const nlohmann::json& j, DeleteFirmwareUpgradePackageData& r);
void to_json(nlohmann::json& j, const DeleteFirmwareUpgradePackage& r);
void from_json(const nlohmann::json& j, DeleteFirmwareUpgradePackage& r);

}  // namespace ns
