// Automatic splicing (command 73, sub-code 1): the app's envelope and the
// body the terminal receives. Every key read only when present.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace ns {

struct SetAutoSpliceInfoData {
    int32_t direction = 0;
    int32_t totalLength = 0;
    int32_t mode = 0;
};

struct SetAutoSpliceInfo {
    bool enable = false;
    SetAutoSpliceInfoData info;
};

struct SetAutoSpliceInfoForPalmo {
    std::string sn;
    SetAutoSpliceInfo data;
};

void to_json(nlohmann::json& j, const SetAutoSpliceInfoData& r);
void from_json(const nlohmann::json& j, SetAutoSpliceInfoData& r);
void to_json(nlohmann::json& j, const SetAutoSpliceInfo& r);
void from_json(const nlohmann::json& j, SetAutoSpliceInfo& r);
void to_json(nlohmann::json& j, const SetAutoSpliceInfoForPalmo& r);
void from_json(const nlohmann::json& j, SetAutoSpliceInfoForPalmo& r);

}  // namespace ns
