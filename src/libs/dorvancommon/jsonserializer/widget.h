// One widget of a program document, in the editing form the program editor
// stores (Widget) and in the form written into a terminal's page documents
// (WidgetForJson). "type" chooses which content record travels under
// "metadata"; the others stay in memory untouched.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/analogclock.h"
#include "jsonserializer/datacontents.h"
#include "jsonserializer/feedcontents.h"
#include "jsonserializer/motionrecords.h"
#include "jsonserializer/placementrecords.h"
#include "jsonserializer/richtextrecords.h"

namespace ns {

struct Widget {
    Widget();
    int32_t id = 1;
    std::string name;
    bool enable = true;
    std::string type;  // a MediaTypeNames name or a cloud "Qelto_" type
    int64_t duration = 5000;
    std::string durationTime;  // "1:33:45"
    int32_t repeatCount = 1;
    WidgetLayout layout;
    std::string displayRatio;  // "FULL"
    Animation inAnimation;
    Animation outAnimation;
    std::string dataSource;
    std::string originalDataSource;
    std::string backgroundMusic;
    std::string backgroundColor;  // "#00000000"
    std::string backgroundDrawable;
    int64_t mStartTimeMillis = 0;  // only MediaInfo reads these
    int64_t mEndTimeMillis = 0;
    int32_t zOrder = 0;
    std::vector<Constraint> constraints;
    Constraint constraint;  // filled when "constraints" is a single object
    DigitalClock digitalClock;
    AnalogClock analogClock;
    SimpleWeather simpleWeather;
    RichTextInfo richTextInfo;
    ScrollAttribute scrollAttribute;
    SDKBorder border;
    ColorfulText colorfulText;
    CountTimer countTimer;
    RSSMetaData rssMetaData;
    RtMedia rtMedia;
    StreamMetadata streamMetadata;
    std::string functionStorage;
    bool isSupportSpecialEffects = false;  // a picture scrolls
    std::string thumbnailAddress;
    int32_t originalHeight = 0;
    int32_t originalWidth = 0;
};

// Terminal form: no "durationTime", no single constraint; "functionStorage",
// "isSupportSpecialEffects" and "thumbnailAddress" are read, never written.
struct WidgetForJson {
    WidgetForJson();
    int32_t id = 0;
    std::string name;
    bool enable = true;
    std::string type;
    int64_t duration = 10000;
    int32_t repeatCount = 1;
    WidgetLayout layout;
    std::string displayRatio;
    Animation inAnimation;
    Animation outAnimation;
    std::string dataSource;
    std::string originalDataSource;
    std::string backgroundMusic;
    std::string backgroundColor;  // "#00000000"
    std::string backgroundDrawable;
    int32_t zOrder = 0;
    std::vector<Constraint> constraints;
    DigitalClock digitalClock;
    AnalogClock analogClock;
    SimpleWeather simpleWeather;
    RichTextInfo richTextInfo;
    ScrollAttribute scrollAttribute;
    SDKBorder border;
    ColorfulText colorfulText;
    CountTimer countTimer;
    RSSMetaData rssMetaData;
    RtMedia rtMedia;
    StreamMetadata streamMetadata;
    std::string functionStorage;
    bool isSupportSpecialEffects = false;
    std::string thumbnailAddress;
    int32_t originalHeight = 0;
    int32_t originalWidth = 0;
};

void to_json(nlohmann::json& j, const Widget& r);
void from_json(const nlohmann::json& j, Widget& r);
void to_json(nlohmann::json& j, const WidgetForJson& r);
void from_json(const nlohmann::json& j, WidgetForJson& r);

}  // namespace ns
