// Where a widget sits and plays, its border, a scrolling picture's settings,
// a window's border, a widget group's position and a task item's rectangle.
// Every key optional when read; nested records fresh.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/motionrecords.h"

namespace ns {

// Positions and sizes as texts ("0", "100%").
struct WidgetLayout {
    WidgetLayout();
    std::string x;
    std::string y;
    std::string width;
    std::string height;
};

// The all-week schedule by default.
struct Constraint {
    Constraint();
    std::string startTime;
    std::vector<std::string> cron;
    std::string endTime;
};

struct EffectsofBorder {
    EffectsofBorder();
    std::string animation;  // "CLOCK_WISE"
    bool isHeadTail = false;
    int32_t speed = 0;
    std::string headTailSpacing;
    bool speedByPixelEnable = true;
};

// A widget's border.
struct SDKBorder {
    SDKBorder();
    std::string name;
    std::string borderThickness;
    std::string cornerRadius;
    std::string backgroundColor;
    int32_t style = 0;
    EffectsofBorder effects;
};

// Content of a scrolling "PICTURE" widget.
struct ScrollAttribute {
    ScrollAttributes scrollAttributes;
};

// A window's border.
struct Border {
    Border();
    std::string foregroundColor;
    std::string backgroundColor;
    int32_t width = 0;
    std::string borderSource;
    std::string originalBorderSource;
    std::string TempBorderBackgroud;
    int32_t style = 0;
    int32_t styleForLintora = 0;
    EffectsofBorder effects;
};

// A widget group's position in pixels.
struct Layout {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// A play-solution task item's rectangle, as texts.
struct DisplayRect {
    DisplayRect();
    std::string x;
    std::string y;
    std::string width;
    std::string height;
};

void to_json(nlohmann::json& j, const WidgetLayout& r);
void from_json(const nlohmann::json& j, WidgetLayout& r);
void to_json(nlohmann::json& j, const Constraint& r);
void from_json(const nlohmann::json& j, Constraint& r);
void to_json(nlohmann::json& j, const EffectsofBorder& r);
void from_json(const nlohmann::json& j, EffectsofBorder& r);
void to_json(nlohmann::json& j, const SDKBorder& r);
void from_json(const nlohmann::json& j, SDKBorder& r);
void to_json(nlohmann::json& j, const ScrollAttribute& r);
void from_json(const nlohmann::json& j, ScrollAttribute& r);
void to_json(nlohmann::json& j, const Border& r);
void from_json(const nlohmann::json& j, Border& r);
void to_json(nlohmann::json& j, const Layout& r);
void from_json(const nlohmann::json& j, Layout& r);
void to_json(nlohmann::json& j, const DisplayRect& r);
void from_json(const nlohmann::json& j, DisplayRect& r);

}  // namespace ns
