#include "dorvancore/systemtemplates.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

const char* const kData = "data";
const char* const kTemplates = "templates";
const char* const kTplId = "tplID";
const char* const kSize = "size";
const char* const kHeight = "height";
const char* const kWidth = "width";
const char* const kLeft = "left";
const char* const kTop = "top";
const char* const kZIndex = "zindex";
const char* const kIndex = "index";
const char* const kIsSystemTpl = "isSystemTpl";

constexpr int kSystemTplSide = 400;
constexpr double kThird = 0.333333;
constexpr double kTwoThirds = 0.666666;

const std::string kBuiltin =
    R"({"data":[{"data":[{"width":1,"height":1,"left":0,"top":0,"zindex":0,"index":0}]},)"
    R"({"data":[{"width":0.5,"height":1,"left":0,"top":0,"zindex":0,"index":0},)"
    R"({"width":0.5,"height":1,"left":0.5,"top":0,"zindex":1,"index":1}]},)"
    R"({"data":[{"width":1,"height":0.5,"left":0,"top":0,"zindex":0,"index":0},)"
    R"({"width":1,"height":0.5,"left":0,"top":0.5,"zindex":1,"index":1}]},)"
    R"({"data":[{"width":0.3333,"height":1,"left":0,"top":0,"zindex":0,"index":0},)"
    R"({"width":0.3333,"height":1,"left":0.333333,"top":0,"zindex":1,"index":1},)"
    R"({"width":0.333333,"height":1,"left":0.666666,"top":0,"zindex":2,"index":2}]},)"
    R"({"data":[{"width":1,"height":0.333333,"left":0,"top":0,"zindex":0,"index":0},)"
    R"({"width":1,"height":0.333333,"left":0,"top":0.333333,"zindex":1,"index":1},)"
    R"({"width":1,"height":0.333333,"left":0,"top":0.666666,"zindex":2,"index":2}]},)"
    R"({"data":[{"width":0.5,"height":0.5,"left":0,"top":0,"zindex":0,"index":0},)"
    R"({"width":0.5,"height":0.5,"left":0.5,"top":0,"zindex":1,"index":1},)"
    R"({"width":0.5,"height":0.5,"left":0,"top":0.5,"zindex":2,"index":2},)"
    R"({"width":0.5,"height":0.5,"left":0.5,"top":0.5,"zindex":3,"index":3}]}]})";

// One window as the store keeps it: fractions as doubles, numbers as ints.
json window(const json& w) {
    return json{{kWidth, w.at(kWidth).get<double>()},   {kHeight, w.at(kHeight).get<double>()},
                {kLeft, w.at(kLeft).get<double>()},     {kTop, w.at(kTop).get<double>()},
                {kZIndex, w.at(kZIndex).get<int>()},    {kIndex, w.at(kIndex).get<int>()}};
}

// Sets `key` of window `w` of template `t` (0-based) when both exist.
void setIfPresent(json& list, size_t t, size_t w, const char* key, double value) {
    if (t >= list.size() || !list[t].is_object()) return;
    auto windows = list[t].find(kData);
    if (windows == list[t].end() || !windows->is_array() || w >= windows->size()) return;
    if ((*windows)[w].is_object()) (*windows)[w][key] = value;
}

}  // namespace

const std::string& SystemTemplates::builtinText() { return kBuiltin; }

std::string SystemTemplates::seededList(const std::string& requestText) {
    json request = json::parse(requestText);
    json templates = json::array();
    if (request.contains(kData)) {
        int id = 1;
        for (const auto& layout : request.at(kData)) {
            json windows = json::array();
            if (layout.contains(kData))
                for (const auto& w : layout.at(kData)) windows.push_back(window(w));
            templates.push_back(json{{kTplId, id++},
                                     {kData, windows},
                                     {kSize, {{kHeight, kSystemTplSide}, {kWidth, kSystemTplSide}}},
                                     {kIsSystemTpl, true}});
        }
    }
    return json{{kTemplates, templates}}.dump();
}

std::string SystemTemplates::adaptedList(const std::string& storedText) {
    json stored = json::parse(storedText, nullptr, false);
    if (stored.is_discarded() || !stored.is_object()) return storedText;
    auto list = stored.find(kTemplates);
    if (list == stored.end() || !list->is_array()) return storedText;
    // 4th template: three columns; 5th: three rows.
    setIfPresent(*list, 3, 0, kWidth, kThird);
    setIfPresent(*list, 3, 1, kWidth, kThird);
    setIfPresent(*list, 3, 1, kLeft, kThird);
    setIfPresent(*list, 3, 2, kWidth, kThird);
    setIfPresent(*list, 3, 2, kLeft, kTwoThirds);
    setIfPresent(*list, 4, 0, kHeight, kThird);
    setIfPresent(*list, 4, 1, kHeight, kThird);
    setIfPresent(*list, 4, 1, kTop, kThird);
    setIfPresent(*list, 4, 2, kHeight, kThird);
    setIfPresent(*list, 4, 2, kTop, kTwoThirds);
    return stored.dump();
}
