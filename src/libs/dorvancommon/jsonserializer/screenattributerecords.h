// How a screen is put together from receiving cards (command 27, sub-code 1).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ns {

// The scan area of one receiving card; every key required.
struct ScanInfos {
    int32_t width = 0;
    int32_t height = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t xInPort = 0;
    int32_t yInPort = 0;
    int32_t portIndex = 0;
    int32_t connectIndex = 0;
};

// One screen; "screenType" and "orders" read only when present.
struct ScreenAttributeData {
    int32_t id = 0;
    int32_t screenSource = 0;
    int32_t screenType = 0;
    int32_t xCount = 0;
    int32_t yCount = 0;
    int32_t xOffset = 0;
    int32_t yOffset = 0;
    int32_t portNumber = 0;
    std::vector<int32_t> orders;
    std::vector<ScanInfos> scanInfos;
};

struct ScreenAttribute {
    std::vector<ScreenAttributeData> screenAttributes;
};

struct ScreenAttributeInfo {
    std::string sn;
    ScreenAttribute screenAttribute;
};

void to_json(nlohmann::json& j, const ScanInfos& r);
void from_json(const nlohmann::json& j, ScanInfos& r);
void to_json(nlohmann::json& j, const ScreenAttributeData& r);
void from_json(const nlohmann::json& j, ScreenAttributeData& r);
void to_json(nlohmann::json& j, const ScreenAttribute& r);
void from_json(const nlohmann::json& j, ScreenAttribute& r);
void to_json(nlohmann::json& j, const ScreenAttributeInfo& r);
void from_json(const nlohmann::json& j, ScreenAttributeInfo& r);

}  // namespace ns
