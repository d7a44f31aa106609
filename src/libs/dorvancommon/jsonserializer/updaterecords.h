// Records other families embed (rich-text background music, colourful-text
// offset, the NTP task data) and the update-task and play-solution records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/source.h"

namespace ns {

struct BackgroundMusic {
    bool isTextSync = false;
    int32_t duration = 0;
};

struct OffSetInfo {
    int32_t x = 0;
    int32_t y = 0;
};

// "data" of the task "NTP_CONFIG".
struct NtpData {
    bool enable = false;
    std::string server;
};

struct UpdateInfo {
    std::string upgradeFilePath;
    std::string workingDirectory;
    std::string version;
    bool isUpdate = false;
};

struct UpDateSource {
    int32_t type = 0;
    int32_t platform = 0;
};

// Key "corn" as the peers spell it.
struct UpdateCondition {
    std::string start;
    std::vector<std::string> corn;
    std::string end;
};

// "executionType" and "packageType" are written, not read; "conditions"
// elements may arrive as JSON texts and are appended.
struct UpdateTask {
    std::string packageType;
    std::string version;
    std::string executionType;
    std::string source;
    std::vector<UpdateCondition> conditions;
    int64_t size = 0;
    std::string md5;
    std::string updateType;
    bool startupAfterInstalled = false;
    bool startupAfterBoot = false;
    bool checkFeasibility = false;
};

// "isLocal" is read, not written; "tasks" elements may arrive as JSON texts
// and are appended.
struct CSUpdate {
    std::string type;
    bool isLocal = false;
    Source source;
    std::vector<UpdateTask> tasks;
};

struct Solution {
    std::string name;
    std::string identifier;
};

struct SolutionStart {
    std::string deviceIdentifier;
    int64_t totalSize = 0;
    std::string type;
    int32_t source = 0;
    bool local = false;
    Solution solutions;
};

struct AppliedInfo {
    std::string name;
    std::string identifier;
    std::string uploadUrl;
    int32_t source = 0;
    int32_t statusCode = 0;
};

// Key "canTranster" as the peers spell it.
struct SolutionStartResponse {
    bool canTranster = false;
    std::string uploadMediaUrl;
    int32_t errorCode = 0;
    std::vector<AppliedInfo> appliedInfos;
};

void to_json(nlohmann::json& j, const BackgroundMusic& r);
void from_json(const nlohmann::json& j, BackgroundMusic& r);
void to_json(nlohmann::json& j, const OffSetInfo& r);
void from_json(const nlohmann::json& j, OffSetInfo& r);
void to_json(nlohmann::json& j, const NtpData& r);
void from_json(const nlohmann::json& j, NtpData& r);
void to_json(nlohmann::json& j, const UpdateInfo& r);
void from_json(const nlohmann::json& j, UpdateInfo& r);
void to_json(nlohmann::json& j, const UpDateSource& r);
void from_json(const nlohmann::json& j, UpDateSource& r);
void to_json(nlohmann::json& j, const UpdateCondition& r);
void from_json(const nlohmann::json& j, UpdateCondition& r);
void to_json(nlohmann::json& j, const UpdateTask& r);
void from_json(const nlohmann::json& j, UpdateTask& r);
void to_json(nlohmann::json& j, const CSUpdate& r);
void from_json(const nlohmann::json& j, CSUpdate& r);
void to_json(nlohmann::json& j, const Solution& r);
void from_json(const nlohmann::json& j, Solution& r);
void to_json(nlohmann::json& j, const SolutionStart& r);
void from_json(const nlohmann::json& j, SolutionStart& r);
void to_json(nlohmann::json& j, const AppliedInfo& r);
void from_json(const nlohmann::json& j, AppliedInfo& r);
void to_json(nlohmann::json& j, const SolutionStartResponse& r);
void from_json(const nlohmann::json& j, SolutionStartResponse& r);

}  // namespace ns
