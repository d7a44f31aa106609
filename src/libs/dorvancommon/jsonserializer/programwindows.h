// Below a page of the program document: windows (widget containers) with
// their layout, border and content, and widget groups. Windows exist in the
// stored form and in the terminal-file form; groups have one form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/placementrecords.h"
#include "jsonserializer/widget.h"

namespace ns {

// A window's position and size as decimal texts.
struct Layouts {
    Layouts();
    std::string x;
    std::string y;
    std::string width;
    std::string height;
};

struct WidgetGroupsContents {
    std::vector<Widget> widgets;
};

// Written with its widgets under "content"; read from "contents", or from
// "content" when that is absent, so stored groups keep their widgets.
struct WidgetGroups {
    int32_t id = 0;
    std::string name;
    bool enable = false;
    int64_t duration = 0;  // numbers only
    int32_t repeatCount = 0;
    Layout layout;
    Animation inAnimation;
    Animation outAnimation;
    std::string backgroundMusic;
    std::string backgroundColor;
    std::string backgroundDrawable;
    int32_t zOrder = 0;
    WidgetGroupsContents contents;
};

struct Contents {
    std::vector<Widget> widgets;
    std::vector<WidgetGroups> widgetGroups;
};

struct ContentsForJson {
    std::vector<WidgetForJson> widgets;
    std::vector<WidgetGroups> widgetGroups;
};

struct WidgetContainers {
    WidgetContainers();
    int32_t id = 0;
    std::string name;
    bool enable = true;
    std::string backgroundColor;  // "#00000000"
    std::string backgroundDrawable;
    std::string pickPolicy;  // "ORDER"
    int32_t pickCount = 0;
    Layouts layout;
    Border border;
    int32_t zOrder = 0;
    std::string itemsSource;
    std::string audioGroup;
    Contents contents;
};

// Terminal-file window: empty colour and pick policy by default.
struct WidgetContainersForJson {
    int32_t id = 0;
    std::string name;
    bool enable = true;
    std::string backgroundColor;
    std::string backgroundDrawable;
    std::string pickPolicy;
    int32_t pickCount = 0;
    Layouts layout;
    Border border;
    int32_t zOrder = 0;
    std::string itemsSource;
    std::string audioGroup;
    ContentsForJson contents;
};

void to_json(nlohmann::json& j, const Layouts& r);
void from_json(const nlohmann::json& j, Layouts& r);
void to_json(nlohmann::json& j, const WidgetGroupsContents& r);
void from_json(const nlohmann::json& j, WidgetGroupsContents& r);
void to_json(nlohmann::json& j, const WidgetGroups& r);
void from_json(const nlohmann::json& j, WidgetGroups& r);
void to_json(nlohmann::json& j, const Contents& r);
void from_json(const nlohmann::json& j, Contents& r);
void to_json(nlohmann::json& j, const ContentsForJson& r);
void from_json(const nlohmann::json& j, ContentsForJson& r);
void to_json(nlohmann::json& j, const WidgetContainers& r);
void from_json(const nlohmann::json& j, WidgetContainers& r);
void to_json(nlohmann::json& j, const WidgetContainersForJson& r);
void from_json(const nlohmann::json& j, WidgetContainersForJson& r);

}  // namespace ns
