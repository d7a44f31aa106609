// Page-template records of the program editor: windows placed by fractions
// of the program area. (Template, Templates and TemplateId belong here too.)
#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/transferrecords.h"

namespace ns {

// One window of a template; each key read when present.
struct TemplateData {
    double width = 0;   // fractions of the program area, read at single precision
    double height = 0;
    double left = 0;
    double top = 0;
    int32_t zindex = 0;
    int32_t index = 0;
};

// One template's windows.
struct TemplateDataInfo {
    std::vector<TemplateData> data;
};

// Templates brought by one request, with their common size (fresh 400 x 400).
// "size" is optional, but a present "size" needs both "height" and "width".
struct TemplateInfo {
    std::vector<TemplateDataInfo> data;
    TemplateSize size;
};

void to_json(nlohmann::json& j, const TemplateData& r);
void from_json(const nlohmann::json& j, TemplateData& r);
void to_json(nlohmann::json& j, const TemplateDataInfo& r);
void from_json(const nlohmann::json& j, TemplateDataInfo& r);
void to_json(nlohmann::json& j, const TemplateInfo& r);
void from_json(const nlohmann::json& j, TemplateInfo& r);

}  // namespace ns
