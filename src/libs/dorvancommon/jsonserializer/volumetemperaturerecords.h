// Volume (command 38) and colour temperature (command 25) in the classic
// per-command form.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/source.h"

namespace ns {

// "ratio" required, "source" read only when present.
struct VolumeInfo {
    float ratio = 0;
    Source source;
};

struct Volume {
    std::string sn;
    VolumeInfo volumeInfo;
};

struct ColorTemperatureInfo {
    int32_t colorTemperature = 0;
};

struct ColorTemperature {
    std::string sn;
    ColorTemperatureInfo colorTemperatureInfo;
};

void to_json(nlohmann::json& j, const VolumeInfo& r);
void from_json(const nlohmann::json& j, VolumeInfo& r);
void to_json(nlohmann::json& j, const Volume& r);
void from_json(const nlohmann::json& j, Volume& r);
void to_json(nlohmann::json& j, const ColorTemperatureInfo& r);
void from_json(const nlohmann::json& j, ColorTemperatureInfo& r);
void to_json(nlohmann::json& j, const ColorTemperature& r);
void from_json(const nlohmann::json& j, ColorTemperature& r);

}  // namespace ns
