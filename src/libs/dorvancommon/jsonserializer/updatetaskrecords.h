// Second half of a package installation: the upload progress and the
// upload-finished report for the host, and the update command sent to the
// terminal. Every key is read only when present; numbers from JSON numbers
// only, "status" as its integer value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/source.h"

namespace ns {

enum UpdatePackageUploadStatus : uint32_t {
    UpdatePackageUploadStarting = 0,  // nothing sent yet
    UpdatePackageUploading = 1,
    UpdatePackageUploadFinished = 2,  // bytesSent == bytesTotal
};

struct UpdatePackageUploadProgress {
    UpdatePackageUploadStatus status = UpdatePackageUploadStarting;
    int64_t bytesSent = 0;
    int64_t bytesTotal = 0;
};

struct UpdateStatus {
    UpdatePackageUploadStatus status = UpdatePackageUploadStarting;
    std::string version;
    std::string packageType;  // "APP" or "OS"
    std::string packageName;
    std::string time;
};

// Part of the vocabulary only: no update command carries it.
struct DorvanUpdateConditions {
    std::string start;
    std::vector<std::string> corn;
    std::string end;
};

// "conditions" is never written or read.
struct DorvanUpdateTask {
    std::string packageType;
    std::string version;
    std::string executionType;
    int64_t size = 0;  // a JSON number only, unlike a package's "size"
    std::string md5;
    std::string updateType;
    bool startupAfterInstalled = false;
    bool startupAfterBoot = false;
    std::vector<DorvanUpdateConditions> conditions;
    std::string source;  // the package's path on the terminal
    bool checkFeasibility = false;
};

// "source" is read into a fresh Source (platform 1) that replaces the member.
struct DorvanUpdateData {
    std::string type;
    bool isLocal = false;
    Source source;
    std::vector<DorvanUpdateTask> tasks;
};

void to_json(nlohmann::json& j, const UpdatePackageUploadProgress& r);
void from_json(const nlohmann::json& j, UpdatePackageUploadProgress& r);
void to_json(nlohmann::json& j, const UpdateStatus& r);
void from_json(const nlohmann::json& j, UpdateStatus& r);
void to_json(nlohmann::json& j, const DorvanUpdateConditions& r);
void from_json(const nlohmann::json& j, DorvanUpdateConditions& r);
void to_json(nlohmann::json& j, const DorvanUpdateTask& r);
void from_json(const nlohmann::json& j, DorvanUpdateTask& r);
void to_json(nlohmann::json& j, const DorvanUpdateData& r);
void from_json(const nlohmann::json& j, DorvanUpdateData& r);

}  // namespace ns
