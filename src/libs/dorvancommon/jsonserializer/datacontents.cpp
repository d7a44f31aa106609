/*
 * Supplies the string defaults of the widget-content records and binds every record's members to
 * JSON keys, each through rec::opt. RtMedia is the only record whose nested records and lists use
 * explicit policies: InPlace for nested records, and appending for its two lists. Numeric defaults
 * come from the in-class initialisers in the header, while the constructors here set the
 * std::string defaults, which cannot be written as simple literals in the same way.
 */
#include "jsonserializer/datacontents.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

namespace {
// A nested record read into the member itself: absent keys keep its values.
template <class R>
struct InPlace {
    // Calls from_json on the member that already exists instead of building a new value, so
    // whatever the member held before the call is the starting point for the read.
    static void read(const nlohmann::json& v, R& m) { from_json(v, m); }
    // Writes with the type's own to_json, the same as an unwrapped nested record.
    static void write(nlohmann::json& out, const R& m) { to_json(out, m); }
};
}  // namespace

// The country, province, city and county literals are held as UTF-8 text and should be kept byte
// for byte. cityCode is the ASCII code paired with them.
Area::Area()
    : country("中国"), province("陕西省"), city("西安"), county("西安"), cityCode("CN101110101") {}

// speed, speedByPixelEnable and isHeadTail get their defaults in the header; headTailSpacing stays
// text even though it holds digits.
Effects::Effects() : animation("MARQUEE_LEFT"), headTailSpacing("100") {}

// The regular template contains $-placeholders separated by \n, one per line; any change to the
// placeholders must match the code that expands them.
SimpleWeather::SimpleWeather()
    : language("zh-cn"),
      windSpeedUnit("m"),
      windType("wind_sc"),
      temperatureUnit("Celsius"),
      regular("天气:$w\n温度:$t\n风力:$b级\n当前温度:$c\n湿度:$h") {}

// targetDateTime and isDisplayMilliseconds keep their header initialisers, 0 and false.
CountTimer::CountTimer() : countType("COUNT_DOWN") {}

// LayoutStyles is the only record here without string members of its own in the ctor other than
// verticalAlignment; type and proportion start at 0.
LayoutStyles::LayoutStyles() : verticalAlignment("VCENTER") {}

RtMedia::RtMedia() : temperatureUnit("Celsius") {}

// Every int64_t member (refreshPeriod, targetDateTime, updatePeriod) goes through rec::I64, and
// all other members use the default conversion. The key constants g_jRegular, g_jSolidText and
// g_jTextAttributes are shared by several records. DigitalClock's weekTemplates and
// suffixTemplates use plain rec::opt, whereas RegularContents::templates uses rec::AppendTexts.
DORVAN_JSON_RECORD(Area,
    rec::opt(g_jCountry, &Area::country),
    rec::opt(g_jProvince, &Area::province),
    rec::opt(g_jCity, &Area::city),
    rec::opt(g_jCounty, &Area::county),
    rec::opt(g_jCityCode, &Area::cityCode))

DORVAN_JSON_RECORD(Effects,
    rec::opt(g_jAnimation, &Effects::animation),
    rec::opt(g_jSpeed, &Effects::speed),
    rec::opt(g_jSpeedByPixelEnable, &Effects::speedByPixelEnable),
    rec::opt(g_jIsHeadTail, &Effects::isHeadTail),
    rec::opt(g_jHeadTailSpacing, &Effects::headTailSpacing))

DORVAN_JSON_RECORD(SimpleWeather,
    rec::opt(g_jArea, &SimpleWeather::area),
    rec::opt(g_jWeatherSource, &SimpleWeather::weatherSource),
    rec::opt(g_jLanguage, &SimpleWeather::language),
    rec::opt(g_jCityNewCode, &SimpleWeather::cityNewCode),
    rec::opt(g_jWindSpeedUnit, &SimpleWeather::windSpeedUnit),
    rec::opt(g_jWindType, &SimpleWeather::windType),
    rec::opt(g_jTemperatureUnit, &SimpleWeather::temperatureUnit),
    rec::opt(g_jIsShowUnit, &SimpleWeather::isShowUnit),
    rec::opt(g_jRegular, &SimpleWeather::regular),
    rec::opt(g_jIsShowInOneLine, &SimpleWeather::isShowInOneLine),
    rec::opt<rec::I64>(g_jRefreshPeriod, &SimpleWeather::refreshPeriod),
    rec::opt(g_jEffects, &SimpleWeather::effects),
    rec::opt(g_jTextAttributes, &SimpleWeather::textAttributes))

DORVAN_JSON_RECORD(DigitalClock,
    rec::opt(g_jZone, &DigitalClock::zone),
    rec::opt(g_jGmt, &DigitalClock::gmt),
    rec::opt(g_jRegular, &DigitalClock::regular),
    rec::opt(g_jWeekTemplates, &DigitalClock::weekTemplates),
    rec::opt(g_jSuffixTemplates, &DigitalClock::suffixTemplates),
    rec::opt(g_jSolidText, &DigitalClock::solidText),
    rec::opt(g_jTextAttributes, &DigitalClock::textAttributes))

DORVAN_JSON_RECORD(Units,
    rec::opt(g_jName, &Units::name),
    rec::opt(g_jZero, &Units::zero),
    rec::opt(g_jSingular, &Units::singular),
    rec::opt(g_jPlural, &Units::plural))

DORVAN_JSON_RECORD(CountTimer,
    rec::opt(g_jRegular, &CountTimer::regular),
    rec::opt(g_jRegularNew, &CountTimer::regularNew),
    rec::opt(g_jUnits, &CountTimer::units),
    rec::opt(g_jSolidText, &CountTimer::solidText),
    rec::opt<rec::I64>(g_jTargetDateTime, &CountTimer::targetDateTime),
    rec::opt(g_jCountType, &CountTimer::countType),
    rec::opt(g_jIsDisplayMilliseconds, &CountTimer::isDisplayMilliseconds),
    rec::opt(g_jTextAttributes, &CountTimer::textAttributes))

DORVAN_JSON_RECORD(LayoutStyles,
    rec::opt(g_jLayoutStyleType, &LayoutStyles::type),
    rec::opt(g_jHorizontalAlignment, &LayoutStyles::horizontalAlignment),
    rec::opt(g_jVerticalAlignment, &LayoutStyles::verticalAlignment),
    rec::opt(g_jProportion, &LayoutStyles::proportion))

DORVAN_JSON_RECORD(RegularContents,
    rec::opt(g_jRegularContentsKey, &RegularContents::key),
    rec::opt(g_jRegularContentsUnit, &RegularContents::unit),
    rec::opt(g_jRegularContentsType, &RegularContents::type),
    rec::opt(g_jCompension, &RegularContents::compension),
    rec::opt<rec::AppendTexts>(g_jTemplates, &RegularContents::templates))

DORVAN_JSON_RECORD(RtMedia,
    rec::opt<rec::I64>(g_jUpdatePeriod, &RtMedia::updatePeriod),
    rec::opt(g_jRegular, &RtMedia::regular),
    rec::opt(g_jTemperatureUnit, &RtMedia::temperatureUnit),
    rec::opt(g_jTemperatureCompensation, &RtMedia::temperatureCompensation),
    rec::opt<InPlace<SolidText>>(g_jSolidText, &RtMedia::solidText),
    rec::opt<InPlace<TextProperty>>(g_jTextAttributes, &RtMedia::textAttributes),
    rec::opt<InPlace<TextProperty>>(g_jValueTextAttributes, &RtMedia::valueTextAttributes),
    rec::opt<InPlace<TextProperty>>(g_jUnitTextAttributes, &RtMedia::unitTextAttributes),
    rec::opt<InPlace<DisplayStyle>>(g_jDisplayStyle, &RtMedia::displayStyle),
    rec::opt<rec::AppendParsedList<LayoutStyles>>(g_jLayoutStyles, &RtMedia::layoutStyles),
    rec::opt<rec::AppendParsedList<RegularContents>>(g_jRegularContents, &RtMedia::regularContents))

}  // namespace ns
