// The cloud program document: the form in which a program is created and
// edited on the cloud (pages, play plans, layers, items with the properties
// of their kind, media information, default parameters, image tables), and
// the host's request that carries one. Every key read only when present; a
// nested record is read into a fresh record with its defaults, so a nested
// value that is no object (null included) gives those defaults.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ns {

// Size of an item's media; texts, not numbers.
struct QeltoMediaEntity {
    std::string width;
    std::string height;
};

struct QeltoPictureScroll {
    std::string animation = "40";
    int32_t speed = 3;
};

// Audio list of a picture or text item.
struct EditProgramQeltoAudioData {
    int32_t totalCount = 0;
    int32_t isSync = 0;  // a number, not a flag
    std::string playOrder;
    std::string playType;
    std::vector<std::string> audioList;
    std::vector<std::string> audioListWeb;
};

// A layer's own audio list: the item's keys with other defaults.
struct EditProgramQeltoLayerPropsAudioData {
    int32_t totalCount = 0;
    int32_t isSync = 0;
    std::string playOrder = "ORDER";
    std::string playType = "MEDIA";
    std::vector<std::string> audioList;
    std::vector<std::string> audioListWeb;
};

// CSS-like style of a text block; keys are CSS property names.
struct EditProgramQeltoDivStyle {
    std::string display;
    std::string vertical_align = "top";
    std::string text_align = "left";
    std::string letter_spacing;
    std::string lineSpacing;
    std::string word_wrap;
    std::string word_break;
    std::string font_family;
    std::string font_size;
    std::string line_height;
    std::string padding_left;
    std::string padding_right;
};

struct EditProgramQeltoScroll {
    std::string animation = "40";
    int32_t speed = 0;
    bool loop = false;
    int32_t loopMargin = 0;
};

struct EditProgramQeltoPageSwitch {
    int32_t inAnimationType = 1;
    int32_t inAnimationDuration = 1;
    int32_t remainDuration = 1;
};

struct EditProgramQeltoBackgroundMusic {
    std::string id;
    std::string name;
    int32_t duration = 0;
    int32_t isTextSync = 0;  // a number, not a flag
};

// Size, position and display time that lead every item's properties.
struct QeltoItemFrame {
    float width = 0;
    float height = 0;
    float top = 0;
    float left = 0;
    float duration = 10.0f;
};

// Kind, identity and stacking that lead a layer and each of its items.
struct QeltoWidgetHead {
    int32_t widgetType = 0;
    std::string layerId;
    std::string origin;
    int32_t id = 0;
    int32_t zIndex = 0;
};

struct EditProgramQeltoTextProps : QeltoItemFrame {
    std::string mediaName;
    int32_t offsetY = 0;
    std::string divHtml;  // the text as an HTML fragment
    std::string divText;
    std::string lineHeight;  // not the style's "line-height"
    int32_t durationType = 0;
    int32_t oldPlayTimes = 0;
    int32_t durationText = 0;
    std::string backgroundColor;
    std::string mediaUnique;
    int32_t playMode = 0;
    int32_t readingOrder = 0;
    EditProgramQeltoDivStyle divStyle;
    EditProgramQeltoScroll scroll;
    EditProgramQeltoPageSwitch pageSwitch;
    EditProgramQeltoBackgroundMusic backgroundMusic;
    EditProgramQeltoAudioData audioData;
};

struct EditProgramQeltoPictureProps : QeltoItemFrame {
    int32_t oldPlayTimes = 0;
    int32_t animationType = 0;
    int32_t animationDuration = 0;
    std::string mid;
    std::string mediaName;
    std::string mediaUnique;
    EditProgramQeltoAudioData audioData;
    std::vector<std::string> playerConnectLabelIds;
    int32_t playMode = 1;
    QeltoPictureScroll scroll;
    std::string displayWay = "fill";
};

struct EditProgramQeltoVideoProps : QeltoItemFrame {
    std::string displayWay;
    std::string mid;
    std::string mediaName;
    std::string mediaUnique;
    std::vector<std::string> playerConnectLabelIds;
};

struct EditProgramQeltoDigitalProps : QeltoItemFrame {
    std::string lang;
    bool dateEnable = false;
    bool weekEnable = false;
    bool timeEnable = false;
    bool amPmEnable = false;
    int32_t yearStyle = 0;
    int32_t weekStyle = 0;
    std::string dateSeparator;
    std::string dateFormat;
    int32_t timeStyle = 0;
    std::string timeFormat;
    int32_t multiline = 0;  // a number, not a flag
    std::string fontFamily;
    int32_t fontSize = 0;  // a number here, a text in the weather item
    std::string color;
    std::string source;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::string name;
    std::string zone;
};

struct EditProgramQeltoAnalogProps : QeltoItemFrame {
    std::string name;
    std::string lang;
    std::string source;
};

struct EditProgramQeltoSimpleWeatherProps : QeltoItemFrame {
    std::string name;
    int32_t addressType = 0;
    std::string lang;
    std::string interface;
    std::string address;
    double longitude = 0;  // numbers only
    double latitude = 0;
    bool weatherEnable = false;
    bool tempEnable = false;
    bool windEnable = false;
    bool humidEnable = false;
    bool currentTempEnable = false;
    int32_t tempUnit = 0;
    int32_t refreshPeriod = 0;
    std::string fontFamily;
    std::string fontSize;  // a text here
    std::string color;
    std::string source;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::vector<std::string> customLabels;
    int32_t unitSymbol = 0;
    int32_t isShowInOneLine = 0;  // a number, not a flag
};

// Widget types of items and layers.
constexpr int32_t kQeltoWidgetText = 1;
constexpr int32_t kQeltoWidgetPicture = 2;
constexpr int32_t kQeltoWidgetVideo = 3;
constexpr int32_t kQeltoWidgetDigitalClock = 4;
constexpr int32_t kQeltoWidgetAnalogClock = 5;
constexpr int32_t kQeltoWidgetWeather = 7;

// One item of a layer, of any kind. Only the property member that
// "widgetType" names is written (under "props"); "media_entity" is written
// for pictures and video only. "props" is read last and needs "widgetType"
// in the same object; another type ignores it.
struct EditProgramQeltoVideoPropsItems : QeltoWidgetHead {
    QeltoMediaEntity media_entity;
    EditProgramQeltoVideoProps videoProps;
    EditProgramQeltoDigitalProps digitalProps;
    EditProgramQeltoAnalogProps analogProps;
    EditProgramQeltoSimpleWeatherProps simpleWeatherProps;
    EditProgramQeltoPictureProps pictureProps;
    EditProgramQeltoTextProps textProps;
};

// Geometry record that no other record holds.
struct EditProgramQeltoProps {
    float width = 0;
    float height = 0;
    float top = 0;
    float left = 0;
    float duration = 0;
};

// Records without members.
struct EditProgramQeltoLayersPropsAudioList {};
struct EditProgramQeltoLayersPropsAudioListWeb {};

struct EditProgramQeltoLayersProps {
    float width = 0;
    float height = 0;
    float top = 0;
    float left = 0;
    std::string duration;  // a text here
    std::string name;
    bool isOpenConnectPlayerLabel = false;
    EditProgramQeltoLayerPropsAudioData audioData;
    std::vector<EditProgramQeltoVideoPropsItems> items;
};

struct EditProgramQeltoLayers : QeltoWidgetHead {
    EditProgramQeltoLayersProps props;
    int32_t textWidgetsCount = 0;
};

struct EditProgramQeltoPlayPlan {
    int32_t type = 0;
    std::string startTime;
    std::string endTime;
    std::string planWeeks;  // one text, not a list
};

struct EditProgramQeltoMediaInfo {
    std::string oss;
    std::string pic;
    std::string size;  // a text here
    std::string thumb;
    std::string mid;
};

// No members: a document's "defaultParams" counts them only, and writes one
// null each.
struct EditProgramQeltoDefaultParams {};

struct EditProgramQeltoimagesRandomId {
    std::string name;
    std::string url;
    std::string md5;
    int64_t size = 0;  // a number here, numbers only
};

struct EditProgramQeltoImagesId {
    std::map<std::string, std::vector<EditProgramQeltoimagesRandomId>> imagesRandomId;
};

struct EditProgramQeltoImages {
    std::map<std::string, EditProgramQeltoImagesId> imagesId;
};

struct EditProgramQeltoPageData {
    std::string id;
    std::string name;
    std::string times;
    std::string thumb;
    int32_t duration = 0;
    std::string backgroundColor;
    int32_t enableEffectiveDate = 0;  // a number, not a flag
    std::string effectiveStartTime;
    std::string effectiveEndTime;
    bool isUpdate = false;
    std::vector<EditProgramQeltoPlayPlan> playPlan;
    std::vector<EditProgramQeltoLayers> layers;
};

// The document root.
struct EditProgramQelto {
    std::string id;
    std::string programName;
    std::string isReleasable;  // a text, not a flag
    int32_t programWidth = 0;
    int32_t programHeight = 0;
    int32_t textWidgetsCount = 0;
    int32_t programType = 0;
    std::string version;
    std::string widgetTypeStr;
    std::vector<EditProgramQeltoDefaultParams> defaultParams;
    std::string uuid;
    std::vector<EditProgramQeltoImages> images;
    std::map<std::string, EditProgramQeltoMediaInfo> mediaInfo;  // keyed by media id
    std::vector<EditProgramQeltoPageData> pageData;
};

// The host's request carrying a document.
struct EditProgramQeltoForPalmo {
    EditProgramQelto data;
    std::string lang;
    std::string node;
};

void to_json(nlohmann::json& j, const QeltoMediaEntity& r);
void from_json(const nlohmann::json& j, QeltoMediaEntity& r);
void to_json(nlohmann::json& j, const QeltoPictureScroll& r);
void from_json(const nlohmann::json& j, QeltoPictureScroll& r);
void to_json(nlohmann::json& j, const EditProgramQeltoAudioData& r);
void from_json(const nlohmann::json& j, EditProgramQeltoAudioData& r);
void to_json(nlohmann::json& j, const EditProgramQeltoLayerPropsAudioData& r);
void from_json(const nlohmann::json& j, EditProgramQeltoLayerPropsAudioData& r);
void to_json(nlohmann::json& j, const EditProgramQeltoDivStyle& r);
void from_json(const nlohmann::json& j, EditProgramQeltoDivStyle& r);
void to_json(nlohmann::json& j, const EditProgramQeltoScroll& r);
void from_json(const nlohmann::json& j, EditProgramQeltoScroll& r);
void to_json(nlohmann::json& j, const EditProgramQeltoPageSwitch& r);
void from_json(const nlohmann::json& j, EditProgramQeltoPageSwitch& r);
void to_json(nlohmann::json& j, const EditProgramQeltoBackgroundMusic& r);
void from_json(const nlohmann::json& j, EditProgramQeltoBackgroundMusic& r);
void to_json(nlohmann::json& j, const EditProgramQeltoTextProps& r);
void from_json(const nlohmann::json& j, EditProgramQeltoTextProps& r);
void to_json(nlohmann::json& j, const EditProgramQeltoPictureProps& r);
void from_json(const nlohmann::json& j, EditProgramQeltoPictureProps& r);
void to_json(nlohmann::json& j, const EditProgramQeltoVideoProps& r);
void from_json(const nlohmann::json& j, EditProgramQeltoVideoProps& r);
void to_json(nlohmann::json& j, const EditProgramQeltoDigitalProps& r);
void from_json(const nlohmann::json& j, EditProgramQeltoDigitalProps& r);
void to_json(nlohmann::json& j, const EditProgramQeltoAnalogProps& r);
void from_json(const nlohmann::json& j, EditProgramQeltoAnalogProps& r);
void to_json(nlohmann::json& j, const EditProgramQeltoSimpleWeatherProps& r);
void from_json(const nlohmann::json& j, EditProgramQeltoSimpleWeatherProps& r);
void to_json(nlohmann::json& j, const EditProgramQeltoVideoPropsItems& r);
void from_json(const nlohmann::json& j, EditProgramQeltoVideoPropsItems& r);
void to_json(nlohmann::json& j, const EditProgramQeltoProps& r);
void from_json(const nlohmann::json& j, EditProgramQeltoProps& r);
void to_json(nlohmann::json& j, const EditProgramQeltoLayersPropsAudioList& r);
void from_json(const nlohmann::json& j, EditProgramQeltoLayersPropsAudioList& r);
void to_json(nlohmann::json& j, const EditProgramQeltoLayersPropsAudioListWeb& r);
void from_json(const nlohmann::json& j, EditProgramQeltoLayersPropsAudioListWeb& r);
void to_json(nlohmann::json& j, const EditProgramQeltoLayersProps& r);
void from_json(const nlohmann::json& j, EditProgramQeltoLayersProps& r);
void to_json(nlohmann::json& j, const EditProgramQeltoLayers& r);
void from_json(const nlohmann::json& j, EditProgramQeltoLayers& r);
void to_json(nlohmann::json& j, const EditProgramQeltoPlayPlan& r);
void from_json(const nlohmann::json& j, EditProgramQeltoPlayPlan& r);
void to_json(nlohmann::json& j, const EditProgramQeltoMediaInfo& r);
void from_json(const nlohmann::json& j, EditProgramQeltoMediaInfo& r);
void to_json(nlohmann::json& j, const EditProgramQeltoDefaultParams& r);
void from_json(const nlohmann::json& j, EditProgramQeltoDefaultParams& r);
void to_json(nlohmann::json& j, const EditProgramQeltoimagesRandomId& r);
void from_json(const nlohmann::json& j, EditProgramQeltoimagesRandomId& r);
void to_json(nlohmann::json& j, const EditProgramQeltoImagesId& r);
void from_json(const nlohmann::json& j, EditProgramQeltoImagesId& r);
void to_json(nlohmann::json& j, const EditProgramQeltoImages& r);
void from_json(const nlohmann::json& j, EditProgramQeltoImages& r);
void to_json(nlohmann::json& j, const EditProgramQeltoPageData& r);
void from_json(const nlohmann::json& j, EditProgramQeltoPageData& r);
void to_json(nlohmann::json& j, const EditProgramQelto& r);
void from_json(const nlohmann::json& j, EditProgramQelto& r);
void to_json(nlohmann::json& j, const EditProgramQeltoForPalmo& r);
void from_json(const nlohmann::json& j, EditProgramQeltoForPalmo& r);

}  // namespace ns
