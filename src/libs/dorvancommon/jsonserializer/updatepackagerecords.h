// Package installation up to the terminal's verification: the zip-entry
// request and answer, the host's update request, the package description
// ("package_description.json") with its packages, the verify request, and
// the twins for terminals running the "Tarvine" player, which must never see
// "isUpgradeAppAfterOS". Every key is read only when present.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ns {

// Entry dFileNames[i] is read out of zip file zipFilePaths[i].
struct UnzipJsonContentData {
    std::vector<std::string> zipFilePaths;
    std::vector<std::string> dFileNames;
};

struct ReadZipFileContent {
    std::vector<std::string> zipFilePaths;
    std::vector<std::string> zipFileContents;
};

struct DorvanUpdateInfo {
    std::string sn;
    std::string filePath;  // a zip archive holding "package_description.json"
};

// "size" is read from an integer or a decimal text; "startupAfterInstalled"
// from a boolean or a text ("true" only).
struct DorvanPackage {
    std::string type;
    std::string version;
    std::string name;
    std::string identifier;
    int64_t size = 0;
    bool startupAfterInstalled = false;
    std::string isUpgradeAppAfterOS;  // a text, not a flag
    std::list<std::string> supportedProducts;
    std::list<std::string> supportedPlatforms;
};

// "totalSize" is read like a package's "size".
struct VerifyInfo {
    std::string version;
    int64_t totalSize = 0;
    std::string description;
    std::string packetType;
    std::string executionType;
    std::string createdDate;
    std::list<DorvanPackage> packages;
};

// "verifyInfo" is read into a fresh description that replaces the member.
struct UpdateVerifyData {
    std::string sn;
    VerifyInfo verifyInfo;
};

struct TarvineDorvanPackage {
    std::string type;
    std::string version;
    std::string name;
    std::string identifier;
    int64_t size = 0;
    bool startupAfterInstalled = false;
    std::list<std::string> supportedProducts;
    std::list<std::string> supportedPlatforms;
};

struct TarvineVerifyInfo {
    std::string version;
    int64_t totalSize = 0;
    std::string description;
    std::string packetType;
    std::string executionType;
    std::string createdDate;
    std::list<TarvineDorvanPackage> packages;
};

struct TarvineUpdateVerifyData {
    std::string sn;
    TarvineVerifyInfo verifyInfo;
};

struct FilePath {
    std::vector<std::string> filePath;
};

struct StopUpdateInfo {
    std::string sn;
};

struct UpdatePackageDescription {
    std::string description;
    std::string version;
    std::string versionCode;  // a text, not a number
};

void to_json(nlohmann::json& j, const UnzipJsonContentData& r);
void from_json(const nlohmann::json& j, UnzipJsonContentData& r);
void to_json(nlohmann::json& j, const ReadZipFileContent& r);
void from_json(const nlohmann::json& j, ReadZipFileContent& r);
void to_json(nlohmann::json& j, const DorvanUpdateInfo& r);
void from_json(const nlohmann::json& j, DorvanUpdateInfo& r);
void to_json(nlohmann::json& j, const DorvanPackage& r);
void from_json(const nlohmann::json& j, DorvanPackage& r);
void to_json(nlohmann::json& j, const VerifyInfo& r);
void from_json(const nlohmann::json& j, VerifyInfo& r);
void to_json(nlohmann::json& j, const UpdateVerifyData& r);
void from_json(const nlohmann::json& j, UpdateVerifyData& r);
void to_json(nlohmann::json& j, const TarvineDorvanPackage& r);
void from_json(const nlohmann::json& j, TarvineDorvanPackage& r);
void to_json(nlohmann::json& j, const TarvineVerifyInfo& r);
void from_json(const nlohmann::json& j, TarvineVerifyInfo& r);
void to_json(nlohmann::json& j, const TarvineUpdateVerifyData& r);
void from_json(const nlohmann::json& j, TarvineUpdateVerifyData& r);
void to_json(nlohmann::json& j, const FilePath& r);
void from_json(const nlohmann::json& j, FilePath& r);
void to_json(nlohmann::json& j, const StopUpdateInfo& r);
void from_json(const nlohmann::json& j, StopUpdateInfo& r);
void to_json(nlohmann::json& j, const UpdatePackageDescription& r);
void from_json(const nlohmann::json& j, UpdatePackageDescription& r);

}  // namespace ns
