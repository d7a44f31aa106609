// The legacy program dump imported into the local store.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/programtemplate.h"

namespace ns {

// Both keys required when read.
struct DBData {
    std::vector<std::map<std::string, std::string>> program;  // one row per program: column -> text
    std::vector<TemplateInfo> templates;
};

void to_json(nlohmann::json& j, const DBData& r);
void from_json(const nlohmann::json& j, DBData& r);

}  // namespace ns
