// Widget contents of weather, digital clock, count-down timer and real-time
// data widgets. Every key optional when read; nested records fresh, except
// RtMedia's, which are read into the members in place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/textrecords.h"

namespace ns {

struct Area {
    Area();
    std::string country;
    std::string province;
    std::string city;
    std::string county;
    std::string cityCode;
};

// Scrolling of a weather widget's text.
struct Effects {
    Effects();
    std::string animation;  // "MARQUEE_LEFT"
    float speed = 3.0f;
    bool speedByPixelEnable = false;
    bool isHeadTail = false;
    std::string headTailSpacing;  // "100", a number held as text
};

struct SimpleWeather {
    SimpleWeather();
    Area area;
    int32_t weatherSource = 1;
    std::string language;
    std::string cityNewCode;
    std::string windSpeedUnit;
    std::string windType;
    std::string temperatureUnit;
    bool isShowUnit = true;
    std::string regular;  // display template, five labelled lines
    bool isShowInOneLine = false;
    int64_t refreshPeriod = 300000;
    Effects effects;
    TextProperty textAttributes;
};

struct DigitalClock {
    std::string zone;
    std::string gmt;
    std::string regular;
    std::vector<std::string> weekTemplates;
    std::vector<std::string> suffixTemplates;
    SolidText solidText;
    TextProperty textAttributes;
};

// One unit's names of a count-down timer.
struct Units {
    std::string name;
    std::string zero;
    std::string singular;
    std::string plural;
};

struct CountTimer {
    CountTimer();
    std::string regular;
    std::string regularNew;
    std::vector<Units> units;
    SolidText solidText;
    int64_t targetDateTime = 0;
    std::string countType;  // "COUNT_DOWN"
    bool isDisplayMilliseconds = false;
    TextProperty textAttributes;
};

struct LayoutStyles {
    LayoutStyles();
    int32_t type = 0;
    std::string horizontalAlignment;
    std::string verticalAlignment;  // "VCENTER"
    int32_t proportion = 0;
};

// "templates" is appended to when read.
struct RegularContents {
    std::string key;
    std::string unit;
    int32_t type = 0;
    int32_t compension = 0;
    std::vector<std::string> templates;
};

// Real-time data. Nested records are read in place; "layoutStyles" and
// "regularContents" are appended to (elements as objects or JSON texts).
struct RtMedia {
    RtMedia();
    int64_t updatePeriod = 10000;
    std::string regular;
    std::string temperatureUnit;  // "Celsius"
    int32_t temperatureCompensation = 0;
    SolidText solidText;
    TextProperty textAttributes;
    TextProperty valueTextAttributes;
    TextProperty unitTextAttributes;
    DisplayStyle displayStyle;
    std::vector<LayoutStyles> layoutStyles;
    std::vector<RegularContents> regularContents;
};

void to_json(nlohmann::json& j, const Area& r);
void from_json(const nlohmann::json& j, Area& r);
void to_json(nlohmann::json& j, const Effects& r);
void from_json(const nlohmann::json& j, Effects& r);
void to_json(nlohmann::json& j, const SimpleWeather& r);
void from_json(const nlohmann::json& j, SimpleWeather& r);
void to_json(nlohmann::json& j, const DigitalClock& r);
void from_json(const nlohmann::json& j, DigitalClock& r);
void to_json(nlohmann::json& j, const Units& r);
void from_json(const nlohmann::json& j, Units& r);
void to_json(nlohmann::json& j, const CountTimer& r);
void from_json(const nlohmann::json& j, CountTimer& r);
void to_json(nlohmann::json& j, const LayoutStyles& r);
void from_json(const nlohmann::json& j, LayoutStyles& r);
void to_json(nlohmann::json& j, const RegularContents& r);
void from_json(const nlohmann::json& j, RegularContents& r);
void to_json(nlohmann::json& j, const RtMedia& r);
void from_json(const nlohmann::json& j, RtMedia& r);

}  // namespace ns
