// Page-template records of the program editor: windows placed by fractions
// of the program area, stored templates and template requests.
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

// One stored template; a present "size" needs both keys.
struct Template {
    int32_t tplID = 0;
    std::vector<TemplateData> data;
    TemplateSize size;
    bool isSystemTpl = false;
};

// The whole stored template list.
struct Templates {
    std::vector<Template> templates;
};

// Templates a request names.
struct TemplateId {
    std::vector<int32_t> tplID;
};

void to_json(nlohmann::json& j, const TemplateData& r);
void from_json(const nlohmann::json& j, TemplateData& r);
void to_json(nlohmann::json& j, const TemplateDataInfo& r);
void from_json(const nlohmann::json& j, TemplateDataInfo& r);
void to_json(nlohmann::json& j, const TemplateInfo& r);
void from_json(const nlohmann::json& j, TemplateInfo& r);
void to_json(nlohmann::json& j, const Template& r);
void from_json(const nlohmann::json& j, Template& r);
void to_json(nlohmann::json& j, const Templates& r);
void from_json(const nlohmann::json& j, Templates& r);
void to_json(nlohmann::json& j, const TemplateId& r);
void from_json(const nlohmann::json& j, TemplateId& r);

}  // namespace ns
