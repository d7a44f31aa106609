// Small records other records embed: a terminal file address, a window, the
// cloud token request, play-list addresses and a scheduled condition.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ns {

struct HostData {
    std::string url;
};

struct Window {
    int32_t id = 0;
    int32_t height = 0;
    int32_t width = 0;
};

struct TokenBody {
    std::string username;
    std::string password;
};

// Both keys required.
struct TokenHeader {
    std::string baseUrl;
    TokenBody data;
};

struct PlaylistUrl {
    std::string planUrl;
    std::string confUrl;
    std::string jobUrl;
};

struct Condition {
    std::vector<std::string> cron;  // schedule rules
    bool enable = false;
};

void to_json(nlohmann::json& j, const HostData& r);
void from_json(const nlohmann::json& j, HostData& r);
void to_json(nlohmann::json& j, const Window& r);
void from_json(const nlohmann::json& j, Window& r);
void to_json(nlohmann::json& j, const TokenBody& r);
void from_json(const nlohmann::json& j, TokenBody& r);
void to_json(nlohmann::json& j, const TokenHeader& r);
void from_json(const nlohmann::json& j, TokenHeader& r);
void to_json(nlohmann::json& j, const PlaylistUrl& r);
void from_json(const nlohmann::json& j, PlaylistUrl& r);
void to_json(nlohmann::json& j, const Condition& r);
void from_json(const nlohmann::json& j, Condition& r);

}  // namespace ns
