// Command 22 system options (sync play, reboot, wipe, OTG/USB mode,
// resolution, status values), the shared envelope of those operations and of
// the access-point settings, and the command 2 terminal-file envelope.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/sharedrecords.h"
#include "jsonserializer/source.h"
#include "jsonserializer/tasksetrecords.h"

namespace ns {

// Body of a reboot; every key read only when present.
struct RebootInfo {
    std::string type;
    Source source;
    std::string executionType;  // "IMMEDIATELY" goes on the system-settings link
    std::string reason;
    std::vector<Condition> conditions;
};

struct SetInfo {
    std::string reason;
};

// "value" is a double: 1 is sent as 1.0.
struct ModeInfo {
    double value = 0;
};

struct RequestInfo {
    int32_t displayMode = 0;
};

struct ResolutionInfo {
    int32_t displayMode = 0;
    std::string resolutionValue;
};

// Every key read only when present; "rebootInfo" and "channelId" are never
// written.
struct AdvancedOption {
    std::string sn;
    bool enable = false;
    RebootInfo rebootInfo;
    SetInfo setInfo;
    ModeInfo modeInfo;
    RequestInfo requestInfo;
    ResolutionInfo resolutionInfo;
    std::string aliasName;
    std::string suffix;
    std::string password;
    int32_t channelId = -1;  // -1: none given
};

struct SyncPlayInfo {
    std::string type;
    Source source;
    bool enable = false;
};

// Every key required, those of "info" too.
struct SetTerminalStatusValue {
    int32_t value = 0;
};

struct SetTerminalStatus {
    std::string sn;
    SetTerminalStatusValue info;
};

struct ResolutionData {
    int32_t displayMode = 0;
    int32_t width = 0;
    int32_t height = 0;
};

struct SetCustomResolutionRequest {
    std::string sn;
    ResolutionData info;
};

// Terminal file requests: {"sn", "data": {"url"}}, both required.
using FileManagerData = TaskSetEnvelope<HostData>;

struct OTGUSBInfo {
    double value = 0;
};

struct VersionInfo {
    std::string packageName;
};

void to_json(nlohmann::json& j, const RebootInfo& r);
void from_json(const nlohmann::json& j, RebootInfo& r);
void to_json(nlohmann::json& j, const SetInfo& r);
void from_json(const nlohmann::json& j, SetInfo& r);
void to_json(nlohmann::json& j, const ModeInfo& r);
void from_json(const nlohmann::json& j, ModeInfo& r);
void to_json(nlohmann::json& j, const RequestInfo& r);
void from_json(const nlohmann::json& j, RequestInfo& r);
void to_json(nlohmann::json& j, const ResolutionInfo& r);
void from_json(const nlohmann::json& j, ResolutionInfo& r);
void to_json(nlohmann::json& j, const AdvancedOption& r);
void from_json(const nlohmann::json& j, AdvancedOption& r);
void to_json(nlohmann::json& j, const SyncPlayInfo& r);
void from_json(const nlohmann::json& j, SyncPlayInfo& r);
void to_json(nlohmann::json& j, const SetTerminalStatusValue& r);
void from_json(const nlohmann::json& j, SetTerminalStatusValue& r);
void to_json(nlohmann::json& j, const SetTerminalStatus& r);
void from_json(const nlohmann::json& j, SetTerminalStatus& r);
void to_json(nlohmann::json& j, const ResolutionData& r);
void from_json(const nlohmann::json& j, ResolutionData& r);
void to_json(nlohmann::json& j, const SetCustomResolutionRequest& r);
void from_json(const nlohmann::json& j, SetCustomResolutionRequest& r);
void to_json(nlohmann::json& j, const FileManagerData& r);
void from_json(const nlohmann::json& j, FileManagerData& r);
void to_json(nlohmann::json& j, const OTGUSBInfo& r);
void from_json(const nlohmann::json& j, OTGUSBInfo& r);
void to_json(nlohmann::json& j, const VersionInfo& r);
void from_json(const nlohmann::json& j, VersionInfo& r);

}  // namespace ns
