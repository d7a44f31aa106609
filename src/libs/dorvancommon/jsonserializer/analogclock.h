// Content of an "ANALOG_CLOCK" widget: scales, hands, background, date line
// and a free text. Every key optional when read; nested records fresh.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/textrecords.h"

namespace ns {

// AnalogClock uses this type for both hourScale and minuteScale, so changing a default here
// changes both scales.
struct Scale {
    Scale();
    bool enable = true;
    std::string shape;  // "RECTANGLE"
    int32_t width = 6;
    int32_t height = 6;
    std::string color;  // "#ff00ff00"
    TextProperty textAttributes;
};

// Hand has no constructor, so its color starts empty, unlike Scale and Background.
struct Hand {
    bool enable = true;
    std::string color;
};

struct Background {
    Background();
    std::string color;  // "#000000"
};

// The constructor fills regular and weekTemplates; the inline initializers cover only enable.
struct Date {
    Date();
    bool enable = true;
    std::string regular;                     // "$dd/$MM/$yyyy\n$E"
    std::vector<std::string> weekTemplates;  // weekday names, Sunday first
    TextProperty textAttributes;
};

struct Text {
    bool enable = true;
    std::string text;
    TextProperty textAttributes;
};

// zone has no default, while the constructor sets gmt. The three hands are separate Hand records,
// each enabled by default.
struct AnalogClock {
    AnalogClock();
    std::string zone;
    std::string gmt;  // "UTC+08:00"
    Scale hourScale;
    Scale minuteScale;
    Hand hourHand;
    Hand minuteHand;
    Hand secondHand;
    Background background;
    Date date;
    Text text;
};

// The bodies come from the DORVAN_JSON_RECORD lists in analogclock.cpp. nlohmann finds these
// functions by argument-dependent lookup in ns.
void to_json(nlohmann::json& j, const Scale& r);
void from_json(const nlohmann::json& j, Scale& r);
void to_json(nlohmann::json& j, const Hand& r);
void from_json(const nlohmann::json& j, Hand& r);
void to_json(nlohmann::json& j, const Background& r);
void from_json(const nlohmann::json& j, Background& r);
void to_json(nlohmann::json& j, const Date& r);
void from_json(const nlohmann::json& j, Date& r);
void to_json(nlohmann::json& j, const Text& r);
void from_json(const nlohmann::json& j, Text& r);
void to_json(nlohmann::json& j, const AnalogClock& r);
void from_json(const nlohmann::json& j, AnalogClock& r);

}  // namespace ns
