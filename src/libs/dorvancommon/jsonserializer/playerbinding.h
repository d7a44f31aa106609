// A player towards the cloud (binding, name and number queries, identifier
// answer, base address) and the time sources of network timing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/sharedrecords.h"

namespace ns {

// Windows are read from "window" (elements may be JSON texts, appended) and
// written under "windows".
struct PlayerBoundingInfo {
    std::string productName;
    std::string platform;
    std::string platformSystem;
    std::string hostName;
    std::string hostIp;
    std::string softwareName;
    std::string softwareVersion;
    int32_t playerType = 0;
    std::string playerIdentifier;
    std::string identifier;
    std::vector<Window> windows;
};

struct PlayerName {
    std::string playerName;
    std::string token;
};

struct PlayerNumber {
    int32_t number = 0;
    std::string token;
};

// Read texts are appended; numbers give their decimal text.
struct IdentifierList {
    std::vector<std::string> identifierList;
};

struct BaseUrl {
    std::string baseUrl;
};

struct ValidPlayerName {
    int32_t value = 0;
};

// Any non-zero number reads as true.
struct ServerType {
    bool value = false;
};

struct UserInfo {
    std::string username;
    std::string password;
};

struct Ntp {
    bool enable = false;
    std::string server;
};

struct Lora {
    int32_t address = 0;
    int32_t channel = 0;
    bool enable = false;
    std::string groupId;
    std::string mode;
};

struct Gps {
    bool enable = false;
};

void to_json(nlohmann::json& j, const PlayerBoundingInfo& r);
void from_json(const nlohmann::json& j, PlayerBoundingInfo& r);
void to_json(nlohmann::json& j, const PlayerName& r);
void from_json(const nlohmann::json& j, PlayerName& r);
void to_json(nlohmann::json& j, const PlayerNumber& r);
void from_json(const nlohmann::json& j, PlayerNumber& r);
void to_json(nlohmann::json& j, const IdentifierList& r);
void from_json(const nlohmann::json& j, IdentifierList& r);
void to_json(nlohmann::json& j, const BaseUrl& r);
void from_json(const nlohmann::json& j, BaseUrl& r);
void to_json(nlohmann::json& j, const ValidPlayerName& r);
void from_json(const nlohmann::json& j, ValidPlayerName& r);
void to_json(nlohmann::json& j, const ServerType& r);
void from_json(const nlohmann::json& j, ServerType& r);
void to_json(nlohmann::json& j, const UserInfo& r);
void from_json(const nlohmann::json& j, UserInfo& r);
void to_json(nlohmann::json& j, const Ntp& r);
void from_json(const nlohmann::json& j, Ntp& r);
void to_json(nlohmann::json& j, const Lora& r);
void from_json(const nlohmann::json& j, Lora& r);
void to_json(nlohmann::json& j, const Gps& r);
void from_json(const nlohmann::json& j, Gps& r);

}  // namespace ns
