// ProgramProtoConversion: digital and analog clocks and weather widgets
// become items of the cloud's clock and weather plug-ins.
#include <nlohmann/json.hpp>

#include "dorvansettings.h"
#include "http/ihttphelper.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/programwindows.h"
#include "kelmfunc.h"
#include "qeltoprogram/awaitedanswer.h"
#include "qeltoprogram/conversionstate.h"
#include "spdlogger.h"

namespace {

// Passed through dorvan::scaledMs before the wait. When the wait runs out, the weather props keep
// the coordinates they already had.
constexpr int64_t kCityLookupLimitMs = 10000;
// Written into every digital clock item. Weather items also use it when the widget's font lists no
// family.
const char* const kClockFontFamily = "Microsoft YaHei";

// The labels, in the four languages a weather pattern is written in, that
// show one weather value.
struct WeatherLabels {
    // Pointer to the bool member of the weather props that is set to true when any of this row's
    // labels occurs in the pattern.
    bool ns::EditProgramQeltoSimpleWeatherProps::*flag;
    const char* labels[4];
};
const WeatherLabels kWeatherLabelRows[] = {
    {&ns::EditProgramQeltoSimpleWeatherProps::weatherEnable, {"Clima", "天気", "Weather", "天气"}},
    {&ns::EditProgramQeltoSimpleWeatherProps::tempEnable, {"Temperatura", "温度", "Temperature", "温度"}},
    {&ns::EditProgramQeltoSimpleWeatherProps::windEnable, {"Energía eólica", "風力", "Wind", "风力"}},
    {&ns::EditProgramQeltoSimpleWeatherProps::currentTempEnable,
     {"Temperatura actual", "現在温度", "Current Temperature", "当前温度"}},
    {&ns::EditProgramQeltoSimpleWeatherProps::humidEnable, {"Humedad", "湿度", "Humidity", "湿度"}},
};

// Builds the frame that clock and weather items share: a fixed origin and id, with the z-order
// taken from the window. Callers then fill in the layer id and the type-specific props.
ns::EditProgramQeltoVideoPropsItems conversionPluginItem(int32_t widgetType, const ns::WidgetContainers& window) {
    ns::EditProgramQeltoVideoPropsItems item;
    item.widgetType = widgetType;
    item.origin = protoconversion::kItemOrigin;
    item.id = protoconversion::kFixedItemId;
    item.zIndex = window.zOrder;
    return item;
}

// "#" and the red, green and blue digits of an "#AARRGGBB" colour.
std::string conversionPluginColour(const std::string& colour) { return "#" + protoconversion::colourDigits(colour); }

// The coordinates of the entry whose "cid" is the city code (the last such
// entry); 0, 0 when the search fails, answers late or lists no such city.
void lookupWeatherCity(IHttpHelper& http, const std::string& host, const ns::Area& area,
                ns::EditProgramQeltoSimpleWeatherProps& props) {
    // AwaitedAnswer turns the callback-based httpGet into the blocking wait below, so this call
    // holds up the conversion for at most the scaled limit.
    AwaitedAnswer answer;
    http.httpGet("https://" + host + "/api/city/search?location=" + stringUrlEncode(area.city) +
                     "&lang=world&number=50",
                 answer.callback());
    uint16_t code = 0;
    std::string text;
    if (!answer.wait(dorvan::scaledMs(kCityLookupLimitMs), code, text)) {
        DLOG_WARN("ProgramProtoConversion city search did not answer in time");
        return;
    }
    // Any nonzero code is treated as a failed search, and the coordinates are left unset.
    if (code != 0) {
        DLOG_WARN("ProgramProtoConversion city search failed with code {}", code);
        return;
    }
    try {
        ns::GetLngandLatFromQelto cities;
        ns::from_string(text, cities);
        for (const auto& city : cities.list) {
            // The entries are compared with the area's code, not with the city name that went into
            // the query.
            if (city.cid != area.cityCode) continue;
            props.longitude = stringTODouble(city.lon);
            props.latitude = stringTODouble(city.lat);
        }
    } catch (const nlohmann::json::exception& e) {
        // Only the exception id is logged. The conversion goes on, and the weather item is written
        // without looked-up coordinates.
        DLOG_WARN("ProgramProtoConversion city search reply unreadable (error {})", e.id);
    }
}

}  // namespace

// The display pattern decides the 12- or 24-hour style, the date separator and the cut formats.
// clockFormats throws ConversionFailure for a one-line pattern without a usable ":", and that
// aborts the whole conversion in editALLProgramQelto. Example: "yyyy-MM-dd&HH:mm:ss" gives
// 24-hour, no AM/PM and "-".
void ProgramProtoConversion::digitalClockConversion(Conversion& c, ns::EditProgramQeltoLayersProps& props,
                                                    const ns::Widget& widget, const ns::WidgetContainers& window) {
    using namespace protoconversion;
    const ns::DigitalClock& clock = widget.digitalClock;
    const std::string& pattern = clock.regular;
    const ClockFormats formats = clockFormats(pattern);
    // "HH" anywhere selects 24-hour; a pattern with only "hh" gets the 12-hour style with AM/PM.
    const bool hours24 = pattern.find("HH") != std::string::npos;

    ns::EditProgramQeltoVideoPropsItems item = conversionPluginItem(ns::kQeltoWidgetDigitalClock, window);
    ns::EditProgramQeltoDigitalProps& digital = item.digitalProps;
    placeIn(digital, windowBox(window.layout, c.request.programWidth, c.request.programHeight));
    digital.duration = static_cast<float>(widget.duration / 1000);
    digital.lang = itemLanguage(c.request.lang);
    digital.dateEnable = true;
    digital.weekEnable = true;
    digital.timeEnable = true;
    digital.amPmEnable = !hours24;
    digital.timeStyle = hours24 ? 24 : 12;
    digital.yearStyle = 4;
    digital.weekStyle = 1;
    // Any "-" in the pattern chooses "-"; every other pattern, such as "yyyy/MM/dd", gets "/".
    digital.dateSeparator = pattern.find('-') != std::string::npos ? "-" : "/";
    digital.dateFormat = formats.dateFormat;
    digital.timeFormat = formats.timeFormat;
    digital.multiline = formats.multiline;
    digital.fontFamily = kClockFontFamily;
    // Copied as a number here, whereas the weather item stores its size as text.
    digital.fontSize = clock.textAttributes.font.size;
    // Example: "#FF112233" becomes "#112233", because colourDigits drops the two digits after "#".
    digital.color = conversionPluginColour(clock.textAttributes.textColor);
    digital.source = "/plugin/clock/custom/index.html";
    digital.bold = false;
    digital.italic = false;
    digital.underline = false;
    digital.name = "数字时钟";
    digital.zone = clock.zone;
    // The id is drawn from this conversion's identifier set, so it cannot repeat any layer or page
    // id already issued in the same run.
    item.layerId = newIdentifier(c, kLayerPrefix);
    props.items.push_back(std::move(item));
}

// Reads only the window box and duration from the widget; the name, language and plug-in source
// are fixed or taken from the request.
void ProgramProtoConversion::analogClockConversion(Conversion& c, ns::EditProgramQeltoLayersProps& props,
                                                   const ns::Widget& widget, const ns::WidgetContainers& window) {
    using namespace protoconversion;
    ns::EditProgramQeltoVideoPropsItems item = conversionPluginItem(ns::kQeltoWidgetAnalogClock, window);
    ns::EditProgramQeltoAnalogProps& analog = item.analogProps;
    placeIn(analog, windowBox(window.layout, c.request.programWidth, c.request.programHeight));
    analog.duration = static_cast<float>(widget.duration / 1000);
    analog.name = "模拟时钟";
    analog.lang = itemLanguage(c.request.lang);
    analog.source = "/plugin/analogclock/general/index.html";
    item.layerId = newIdentifier(c, kLayerPrefix);
    props.items.push_back(std::move(item));
}

// The weather host comes from settings. When it is empty, the item gets no interface URL and no
// city lookup runs, so the coordinates stay at their defaults. Otherwise each weather widget makes
// one blocking network lookup.
void ProgramProtoConversion::simpleWeatherConversion(Conversion& c, ns::EditProgramQeltoLayersProps& props,
                                                     const ns::Widget& widget, const ns::WidgetContainers& window) {
    using namespace protoconversion;
    const ns::SimpleWeather& weather = widget.simpleWeather;
    const ns::TextProperty& text = weather.textAttributes;
    const std::string host = dorvan::Settings::get().weatherHost;

    ns::EditProgramQeltoVideoPropsItems item = conversionPluginItem(ns::kQeltoWidgetWeather, window);
    ns::EditProgramQeltoSimpleWeatherProps& shown = item.simpleWeatherProps;
    placeIn(shown, windowBox(window.layout, c.request.programWidth, c.request.programHeight));
    shown.duration = static_cast<float>(widget.duration / 1000);
    shown.name = "天气";
    shown.addressType = 0;
    shown.lang = itemLanguage(c.request.lang);
    shown.interface = host.empty() ? std::string() : "https://" + host + "/api/weather/integration";
    shown.address = weather.area.city;
    // Blocks for up to the scaled city lookup limit, and fills longitude and latitude only on a
    // matching entry.
    if (!host.empty()) lookupWeatherCity(m_ihttpHelper, host, weather.area, shown);

    // Flags are only ever set here, never cleared. Because "温度" occurs inside "当前温度", a pattern
    // showing the current temperature also sets tempEnable; the same holds for "Temperature"
    // inside "Current Temperature".
    for (const WeatherLabels& row : kWeatherLabelRows)
        for (const char* label : row.labels)
            if (weather.regular.find(label) != std::string::npos) shown.*row.flag = true;
    // Only the exact text "Celsius" gives 0; any other unit text, empty included, gives 1.
    shown.tempUnit = weather.temperatureUnit == "Celsius" ? 0 : 1;
    // Milliseconds to whole minutes: 1800000 gives 30.
    shown.refreshPeriod = truncated(static_cast<double>(weather.refreshPeriod / 60000));
    // Only the first listed family is used.
    shown.fontFamily = text.font.family.empty() ? std::string(kClockFontFamily) : text.font.family.front();
    shown.fontSize = std::to_string(text.font.size);
    shown.color = conversionPluginColour(text.textColor);
    shown.source = "/plugin/weather/custom/index.html";
    const std::string& style = text.font.style;
    // "BOLD_ITALIC" sets both bold and italic; any other style text sets whichever of the two it
    // names exactly, or neither.
    shown.bold = style == "BOLD" || style == "BOLD_ITALIC";
    shown.italic = style == "ITALIC" || style == "BOLD_ITALIC";
    shown.underline = text.font.isUnderline;
    shown.unitSymbol = 1;
    shown.isShowInOneLine = weather.isShowInOneLine ? 1 : 0;
    shown.customLabels.clear();
    item.layerId = newIdentifier(c, kLayerPrefix);
    props.items.push_back(std::move(item));
}
