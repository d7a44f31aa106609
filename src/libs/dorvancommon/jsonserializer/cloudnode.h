// Cloud node records: one region of the cloud service with its hosts, the
// stored node table that lists the regions by display language, and the
// parameters of a public media-list query.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ns {

// Every key read when present; all written.
struct NodeInfo {
    std::string label;
    std::string node;  // host of the region's REST interface
    std::string key;   // region key such as "cn", "us", "eu"
    std::string icon;
    std::string bind_host;
    std::string fast_cloud_host;
    std::string platform_host;
};

// The node lists of the two display languages; each read when present.
struct QeltoNodeInfo {
    std::vector<NodeInfo> en;
    std::vector<NodeInfo> zh;  // "zh-cn"
};

// The whole node table; other top-level keys are not read.
struct QeltoNode {
    QeltoNodeInfo qelto;
};

// Parameters of a public cloud media-list query; every key read when present.
struct PublicGetQeltoMediaListParameter {
    std::string node;
    std::string lang;
    std::string type;
};

void to_json(nlohmann::json& j, const NodeInfo& r);
void from_json(const nlohmann::json& j, NodeInfo& r);
void to_json(nlohmann::json& j, const QeltoNodeInfo& r);
void from_json(const nlohmann::json& j, QeltoNodeInfo& r);
void to_json(nlohmann::json& j, const QeltoNode& r);
void from_json(const nlohmann::json& j, QeltoNode& r);
void to_json(nlohmann::json& j, const PublicGetQeltoMediaListParameter& r);
void from_json(const nlohmann::json& j, PublicGetQeltoMediaListParameter& r);

}  // namespace ns
