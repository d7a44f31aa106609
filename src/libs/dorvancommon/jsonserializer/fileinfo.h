// One entry of a terminal's directory listing.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace ns {

struct FileInfo {
    std::string name;
    int64_t size = 0;
};

void to_json(nlohmann::json& j, const FileInfo& v);
void from_json(const nlohmann::json& j, FileInfo& v);

}  // namespace ns
