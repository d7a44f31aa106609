// Cloud node records: one region of the cloud service with its hosts.
// (The node table records QeltoNode / QeltoNodeInfo belong here too.)
#pragma once

#include <string>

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

void to_json(nlohmann::json& j, const NodeInfo& r);
void from_json(const nlohmann::json& j, NodeInfo& r);

}  // namespace ns
