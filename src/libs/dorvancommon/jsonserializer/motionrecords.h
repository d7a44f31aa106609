// Motion of program elements: entry/exit animation, scrolling, page
// switching and a fixed text offset. Every key optional when read; nested
// records are read fresh.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace ns {

struct Animation {
    int32_t type = 0;
    int64_t duration = 0;
};

struct ScrollEffect {
    ScrollEffect();
    float speed = 1.0f;
    std::string animation;  // "MARQUEE_LEFT"
    std::string headTailSpacing;  // "0", a number held as text
    bool isHeadTail = false;
    bool speedByPixelEnable = false;
};

struct ScrollAttributes {
    ScrollEffect effects;
};

struct PageSwitchAttributes {
    Animation inAnimation;
    int32_t remainDuration = 10000;
};

struct TextOffset {
    int32_t x = 0;
    int32_t y = 0;
};

void to_json(nlohmann::json& j, const Animation& r);
void from_json(const nlohmann::json& j, Animation& r);
void to_json(nlohmann::json& j, const ScrollEffect& r);
void from_json(const nlohmann::json& j, ScrollEffect& r);
void to_json(nlohmann::json& j, const ScrollAttributes& r);
void from_json(const nlohmann::json& j, ScrollAttributes& r);
void to_json(nlohmann::json& j, const PageSwitchAttributes& r);
void from_json(const nlohmann::json& j, PageSwitchAttributes& r);
void to_json(nlohmann::json& j, const TextOffset& r);
void from_json(const nlohmann::json& j, TextOffset& r);

}  // namespace ns
