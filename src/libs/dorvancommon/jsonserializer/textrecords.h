// The look of a widget's text: properties, font, colour effect, a fixed
// text, how overlong text is shown, numbered attribute sets and the three
// sets of a news feed. Every key optional when read; nested records fresh.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/motionrecords.h"

namespace ns {

struct CustomFont {
    CustomFont();
    std::vector<std::string> family;  // {"Arial"}
    std::string style;                // "NORMAL"
    int32_t size = 16;
    bool isUnderline = false;
};

// "colors" is appended to when read.
struct ColorfulTextEffect {
    std::string type;
    std::vector<std::string> colors;
    std::string texture;
    std::string TempTexturePath;
};

struct TextProperty {
    TextProperty();
    std::string backgroundColor;  // "#00FFFFFF"
    std::string textColor;        // "#FF0000"
    CustomFont font;
    bool shadowEnable = false;
    int32_t ShadowRadius = 10;
    int32_t ShadowDx = 2;
    int32_t shadowDy = 0;
    std::string shadowColor;  // "#00ff00"
    bool strokeEnable = false;
    int32_t strokeWidth = 0;
    int32_t letterSpacing = 0;
    ColorfulTextEffect effects;
};

struct SolidText {
    std::string text;
    TextProperty textAttributes;
};

struct DisplayStyle {
    DisplayStyle();
    std::string type;  // "PAGE_SWITCH"
    bool singleLine = false;
    PageSwitchAttributes pageSwitchAttributes;
    ScrollAttributes scrollAttributes;
    TextOffset offset;
};

struct TextAttribute {
    int32_t key = 1;
    TextProperty attributes;
};

struct RssTextAttribute {
    TextProperty title;
    TextProperty pubTime;
    TextProperty body;
};

void to_json(nlohmann::json& j, const CustomFont& r);
void from_json(const nlohmann::json& j, CustomFont& r);
void to_json(nlohmann::json& j, const ColorfulTextEffect& r);
void from_json(const nlohmann::json& j, ColorfulTextEffect& r);
void to_json(nlohmann::json& j, const TextProperty& r);
void from_json(const nlohmann::json& j, TextProperty& r);
void to_json(nlohmann::json& j, const SolidText& r);
void from_json(const nlohmann::json& j, SolidText& r);
void to_json(nlohmann::json& j, const DisplayStyle& r);
void from_json(const nlohmann::json& j, DisplayStyle& r);
void to_json(nlohmann::json& j, const TextAttribute& r);
void from_json(const nlohmann::json& j, TextAttribute& r);
void to_json(nlohmann::json& j, const RssTextAttribute& r);
void from_json(const nlohmann::json& j, RssTextAttribute& r);

}  // namespace ns
