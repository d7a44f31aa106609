/*
 * Holds the six built-in page layouts as request text, turns a request into the stored template
 * list, and repairs the third-based sizes of a stored list. seededList numbers the layouts from 1
 * and gives each a default TemplateSize. adaptedList parses without throwing and returns the input
 * untouched unless it is an object with a template array; otherwise it writes exact values through
 * setIfPresent.
 */
#include "dorvancore/systemtemplates.h"

#include <nlohmann/json.hpp>

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/programtemplate.h"

namespace {

using nlohmann::json;

// adaptedList writes these into the 4th and 5th template; builtinText uses 0.3333 for some of the
// same fields.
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

// Sets `key` of window `w` of template `t` (0-based) when both exist.
void setIfPresent(json& list, size_t t, size_t w, const char* key, double value) {
    // Each check avoids a nlohmann::json index that would grow the array or throw. A short list, a
    // non-object entry, a missing or non-array data field, or too few windows leave the list as it
    // is.
    if (t >= list.size() || !list[t].is_object()) return;
    auto windows = list[t].find(g_jData);
    if (windows == list[t].end() || !windows->is_array() || w >= windows->size()) return;
    if ((*windows)[w].is_object()) (*windows)[w][key] = value;
}

}  // namespace

const std::string& SystemTemplates::builtinText() { return kBuiltin; }

std::string SystemTemplates::seededList(const std::string& requestText) {
    ns::TemplateInfo request;
    ns::from_string(requestText, request);
    json templates = json::array();
    // Ids follow the request's order: with builtinText the single-window layout gets 1 and the
    // four-window layout gets 6.
    int id = 1;
    for (const auto& layout : request.data) {
        // System templates always have the nominal 400 x 400 page.
        templates.push_back(json{{g_jTplID, id++},
                                 {g_jData, layout.data},
                                 {g_jSize, ns::TemplateSize()},
                                 {g_jIsSystemTpl, true}});
    }
    return ns::dumpCompact(json{{g_jTemplates, templates}});
}

std::string SystemTemplates::adaptedList(const std::string& storedText) {
    // With exceptions off, malformed text yields a discarded value instead of a throw.
    json stored = json::parse(storedText, nullptr, false);
    if (stored.is_discarded() || !stored.is_object()) return storedText;
    auto list = stored.find(g_jTemplates);
    if (list == stored.end() || !list->is_array()) return storedText;
    // 4th template: three columns; 5th: three rows.
    setIfPresent(*list, 3, 0, g_jWidth, kThird);
    // Example: afterwards the 4th template's second window has width 0.333333 and left 0.333333,
    // and its third has width 0.333333 and left 0.666666.
    setIfPresent(*list, 3, 1, g_jWidth, kThird);
    setIfPresent(*list, 3, 1, g_jLeft, kThird);
    setIfPresent(*list, 3, 2, g_jWidth, kThird);
    setIfPresent(*list, 3, 2, g_jLeft, kTwoThirds);
    setIfPresent(*list, 4, 0, g_jHeight, kThird);
    setIfPresent(*list, 4, 1, g_jHeight, kThird);
    setIfPresent(*list, 4, 1, g_jTop, kThird);
    setIfPresent(*list, 4, 2, g_jHeight, kThird);
    setIfPresent(*list, 4, 2, g_jTop, kTwoThirds);
    // The output is always compact, so a list needing no change can still differ in whitespace
    // from storedText.
    return ns::dumpCompact(stored);
}
