// Time-server and node-server list records: the user's list, the service's
// per-language lists, and the host's requests on them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ns {

// One server as the host sees it. Keys read only when present.
struct ServerInfo {
    std::string label;
    std::string node;
    bool islocal = true;  // true for the user's own servers
};

// One server of the service's list. Keys read only when present.
struct QeltoServerInfo {
    std::string label;
    std::string node;
};

// The service's lists by language code ("en", "zh-cn", "jp", "kr", "es", "fr",
// "kp"); other keys are ignored. Reader only; reading adds to what is held.
struct QeltoServerLists {
    std::map<std::string, std::vector<QeltoServerInfo>> byLang;
};

// A list of servers: the stored user list and the answer to the host.
struct ServerAddressContent {
    std::vector<ServerInfo> serverInfo;
};

// Replace oldServer by newServer. Both keys required.
struct serverAddressInfo {
    ServerInfo oldServer;
    ServerInfo newServer;
};

struct serverAddress {
    std::vector<serverAddressInfo> serverInfo;
};

// Language of the requested list ("" means "en"). Required.
struct ServerLang {
    std::string lang;
};

// Node server assigned to a terminal. Every key required.
struct NodeServerListData {
    std::string sn;
    std::string nodeServerName;
    std::string nodeServerAddress;
    std::string nodeServerId;
};

struct NodeServerList {
    std::vector<NodeServerListData> nodeServerListData;
};

void to_json(nlohmann::json& j, const ServerInfo& r);
void from_json(const nlohmann::json& j, ServerInfo& r);
void to_json(nlohmann::json& j, const QeltoServerInfo& r);
void from_json(const nlohmann::json& j, QeltoServerInfo& r);
void from_json(const nlohmann::json& j, QeltoServerLists& r);
void to_json(nlohmann::json& j, const ServerAddressContent& r);
void from_json(const nlohmann::json& j, ServerAddressContent& r);
void to_json(nlohmann::json& j, const serverAddressInfo& r);
void from_json(const nlohmann::json& j, serverAddressInfo& r);
void to_json(nlohmann::json& j, const serverAddress& r);
void from_json(const nlohmann::json& j, serverAddress& r);
void to_json(nlohmann::json& j, const ServerLang& r);
void from_json(const nlohmann::json& j, ServerLang& r);
void to_json(nlohmann::json& j, const NodeServerListData& r);
void from_json(const nlohmann::json& j, NodeServerListData& r);
void to_json(nlohmann::json& j, const NodeServerList& r);
void from_json(const nlohmann::json& j, NodeServerList& r);

}  // namespace ns
