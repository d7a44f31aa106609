/*
 * Binds each record of the cloud program document to its JSON keys through a table of
 * key-to-member entries, which the record macro uses for that record's to_json and from_json.
 * Groups of keys that several records share (frame geometry, widget head, font style, audio list)
 * are built once by templates that return tuples. Each record splices those tuples into its table
 * at the point where the keys are read. Each entry reads its key only when present, so an absent
 * key keeps the default the header sets. Reading nests from the root down: the root holds its
 * pages, each page its layers, each layer its items, and each item reads its widget head before
 * the property object its widget type selects.
 */
#include "jsonserializer/cloudprogramdocument.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// Field tables list the keys in reading order.

// Size, position and duration lead every layer-property record.
template <class T>
static auto qeltoFrameFields() {
    // Built per record type, so each member pointer takes its member type from T. The item
    // property records and EditProgramQeltoProps get floats, while EditProgramQeltoLayersProps
    // reads its text duration under the same key. Defaults differ as well. An absent duration
    // leaves 10 in records that derive from QeltoItemFrame, but 0 in EditProgramQeltoProps and an
    // empty text in the layer properties.
    return std::make_tuple(rec::opt(g_jWidth, &T::width), rec::opt(g_jHeight, &T::height), rec::opt(g_jTop, &T::top),
                           rec::opt(g_jLeft, &T::left), rec::opt(g_jDuration, &T::duration));
}

// Kind, identity and stacking lead a layer and each of its items.
template <class T>
static auto qeltoWidgetHeadFields() {
    // Used only by the layer record and the item record, both of which derive from
    // QeltoWidgetHead, so they read the same five keys in the same order. For an item this puts
    // widgetType ahead of the media entity and of the property object that depends on it. For
    // example, an item whose widgetType is 2 gets its pictureProps filled from its props.
    return std::make_tuple(rec::opt(g_jWidgetType, &T::widgetType), rec::opt(g_jLayerId, &T::layerId),
                           rec::opt(g_jOrigin, &T::origin), rec::opt(g_jId, &T::id), rec::opt(g_jZIndex, &T::zIndex));
}

// The clock and weather text style, with each record's own "fontSize".
template <class T>
static auto qeltoFontFields() {
    // Spliced after the clock's format keys and after the weather item's refresh period. The style
    // keys therefore sit mid-table, followed by name and zone in the clock and by the custom
    // labels in the weather item. Member types come from T: "fontSize" is read as int32_t by a
    // digital clock and as std::string by a weather item. The other six keys have the same type in
    // both records.
    return std::make_tuple(rec::opt(g_jFontFamily, &T::fontFamily), rec::opt(g_jFontSize, &T::fontSize),
                           rec::opt(g_jColor, &T::color), rec::opt(g_jSource, &T::source), rec::opt(g_jBold, &T::bold),
                           rec::opt(g_jItalic, &T::italic), rec::opt(g_jUnderline, &T::underline));
}

// Binds width and height to std::string members under the same key constants that the frame tables
// bind to floats, and has no defaults, so an absent key leaves empty text. The picture scroll that
// follows reads speed before animation, the reverse of the text item's scroll table. When those
// keys are absent it defaults to animation "40" and speed 3.
DORVAN_JSON_RECORD(QeltoMediaEntity,
    rec::opt(g_jWidth, &QeltoMediaEntity::width),
    rec::opt(g_jHeight, &QeltoMediaEntity::height))

DORVAN_JSON_RECORD(QeltoPictureScroll,
    rec::opt(g_jSpeed, &QeltoPictureScroll::speed),
    rec::opt(g_jAnimation, &QeltoPictureScroll::animation))

// The audio list of an item and of a layer: the same keys, other defaults.
template <class T>
static auto qeltoAudioFields() {
    // One table serves both audio records because their members share names and types, and isSync
    // is an int32_t in each. Only the defaults differ. An absent playOrder or playType leaves
    // "ORDER" and "MEDIA" in a layer's audio list but empty text in an item's.
    return std::make_tuple(rec::opt(g_jTotalCount, &T::totalCount), rec::opt(g_jIsSync, &T::isSync),
                           rec::opt(g_jPlayOrder, &T::playOrder), rec::opt(g_jPlayType, &T::playType),
                           rec::opt(g_jAudioList, &T::audioList), rec::opt(g_jAudioListWeb, &T::audioListWeb));
}

// Instantiated here for the item's audio record and again just after for the layer's. Each call
// builds its own tuple of member pointers for its own type. Text and picture properties hold this
// record under the audioData key. Layer properties hold the layer variant under that same key
// constant.
DORVAN_JSON_RECORD(EditProgramQeltoAudioData, qeltoAudioFields<EditProgramQeltoAudioData>())

DORVAN_JSON_RECORD(EditProgramQeltoLayerPropsAudioData, qeltoAudioFields<EditProgramQeltoLayerPropsAudioData>())

DORVAN_JSON_RECORD(EditProgramQeltoDivStyle,
    rec::opt(g_jDisplay, &EditProgramQeltoDivStyle::display),
    rec::opt(g_jVertical_align, &EditProgramQeltoDivStyle::vertical_align),
    rec::opt(g_jText_align, &EditProgramQeltoDivStyle::text_align),
    rec::opt(g_jLetter_spacing, &EditProgramQeltoDivStyle::letter_spacing),
    rec::opt(g_jLineSpacing, &EditProgramQeltoDivStyle::lineSpacing),
    rec::opt(g_jWord_wrap, &EditProgramQeltoDivStyle::word_wrap),
    rec::opt(g_jWord_break, &EditProgramQeltoDivStyle::word_break),
    rec::opt(g_jFont_family, &EditProgramQeltoDivStyle::font_family),
    rec::opt(g_jFont_size, &EditProgramQeltoDivStyle::font_size),
    rec::opt(g_jLine_height, &EditProgramQeltoDivStyle::line_height),
    rec::opt(g_jPadding_left, &EditProgramQeltoDivStyle::padding_left),
    rec::opt(g_jPadding_right, &EditProgramQeltoDivStyle::padding_right))

DORVAN_JSON_RECORD(EditProgramQeltoScroll,
    rec::opt(g_jAnimation, &EditProgramQeltoScroll::animation),
    rec::opt(g_jSpeed, &EditProgramQeltoScroll::speed),
    rec::opt(g_jLoop, &EditProgramQeltoScroll::loop),
    rec::opt(g_jLoopMargin, &EditProgramQeltoScroll::loopMargin))

DORVAN_JSON_RECORD(EditProgramQeltoPageSwitch,
    rec::opt(g_jInAnimationType, &EditProgramQeltoPageSwitch::inAnimationType),
    rec::opt(g_jInAnimationDuration, &EditProgramQeltoPageSwitch::inAnimationDuration),
    rec::opt(g_jRemainDuration, &EditProgramQeltoPageSwitch::remainDuration))

DORVAN_JSON_RECORD(EditProgramQeltoBackgroundMusic,
    rec::opt(g_jId, &EditProgramQeltoBackgroundMusic::id),
    rec::opt(g_jName, &EditProgramQeltoBackgroundMusic::name),
    rec::opt(g_jDuration, &EditProgramQeltoBackgroundMusic::duration),
    rec::opt(g_jIsTextSync, &EditProgramQeltoBackgroundMusic::isTextSync))

DORVAN_JSON_RECORD(EditProgramQeltoTextProps,
    qeltoFrameFields<EditProgramQeltoTextProps>(),
    rec::opt(g_jMediaName, &EditProgramQeltoTextProps::mediaName),
    rec::opt(g_jOffsetY, &EditProgramQeltoTextProps::offsetY),
    rec::opt(g_jDivHtml, &EditProgramQeltoTextProps::divHtml),
    rec::opt(g_jDivText, &EditProgramQeltoTextProps::divText),
    rec::opt(g_jLineHeight, &EditProgramQeltoTextProps::lineHeight),
    rec::opt(g_jDurationType, &EditProgramQeltoTextProps::durationType),
    rec::opt(g_jOldPlayTimes, &EditProgramQeltoTextProps::oldPlayTimes),
    rec::opt(g_jDurationText, &EditProgramQeltoTextProps::durationText),
    rec::opt(g_jBackgroundColor, &EditProgramQeltoTextProps::backgroundColor),
    rec::opt(g_jMediaUnique, &EditProgramQeltoTextProps::mediaUnique),
    rec::opt(g_jPlayMode, &EditProgramQeltoTextProps::playMode),
    rec::opt(g_jReadingOrder, &EditProgramQeltoTextProps::readingOrder),
    rec::opt(g_jDivStyle, &EditProgramQeltoTextProps::divStyle),
    rec::opt(g_jScroll, &EditProgramQeltoTextProps::scroll),
    rec::opt(g_jPageSwitch, &EditProgramQeltoTextProps::pageSwitch),
    rec::opt(g_jBackgroundMusic, &EditProgramQeltoTextProps::backgroundMusic),
    rec::opt(g_jAudioData, &EditProgramQeltoTextProps::audioData))

DORVAN_JSON_RECORD(EditProgramQeltoPictureProps,
    qeltoFrameFields<EditProgramQeltoPictureProps>(),
    rec::opt(g_jOldPlayTimes, &EditProgramQeltoPictureProps::oldPlayTimes),
    rec::opt(g_jAnimationType, &EditProgramQeltoPictureProps::animationType),
    rec::opt(g_jAnimationDuration, &EditProgramQeltoPictureProps::animationDuration),
    rec::opt(g_jMid, &EditProgramQeltoPictureProps::mid),
    rec::opt(g_jMediaName, &EditProgramQeltoPictureProps::mediaName),
    rec::opt(g_jMediaUnique, &EditProgramQeltoPictureProps::mediaUnique),
    rec::opt(g_jAudioData, &EditProgramQeltoPictureProps::audioData),
    rec::opt(g_jPlayerConnectLabelIds, &EditProgramQeltoPictureProps::playerConnectLabelIds),
    rec::opt(g_jPlayMode, &EditProgramQeltoPictureProps::playMode),
    rec::opt(g_jScroll, &EditProgramQeltoPictureProps::scroll),
    rec::opt(g_jDisplayWay, &EditProgramQeltoPictureProps::displayWay))

DORVAN_JSON_RECORD(EditProgramQeltoVideoProps,
    qeltoFrameFields<EditProgramQeltoVideoProps>(),
    rec::opt(g_jDisplayWay, &EditProgramQeltoVideoProps::displayWay),
    rec::opt(g_jMid, &EditProgramQeltoVideoProps::mid),
    rec::opt(g_jMediaName, &EditProgramQeltoVideoProps::mediaName),
    rec::opt(g_jMediaUnique, &EditProgramQeltoVideoProps::mediaUnique),
    rec::opt(g_jPlayerConnectLabelIds, &EditProgramQeltoVideoProps::playerConnectLabelIds))

DORVAN_JSON_RECORD(EditProgramQeltoDigitalProps,
    qeltoFrameFields<EditProgramQeltoDigitalProps>(),
    rec::opt(g_jLang, &EditProgramQeltoDigitalProps::lang),
    rec::opt(g_jDateEnable, &EditProgramQeltoDigitalProps::dateEnable),
    rec::opt(g_jWeekEnable, &EditProgramQeltoDigitalProps::weekEnable),
    rec::opt(g_jTimeEnable, &EditProgramQeltoDigitalProps::timeEnable),
    rec::opt(g_jAmPmEnable, &EditProgramQeltoDigitalProps::amPmEnable),
    rec::opt(g_jYearStyle, &EditProgramQeltoDigitalProps::yearStyle),
    rec::opt(g_jWeekStyle, &EditProgramQeltoDigitalProps::weekStyle),
    rec::opt(g_jDateSeparator, &EditProgramQeltoDigitalProps::dateSeparator),
    rec::opt(g_jDateFormat, &EditProgramQeltoDigitalProps::dateFormat),
    rec::opt(g_jTimeStyle, &EditProgramQeltoDigitalProps::timeStyle),
    rec::opt(g_jTimeFormat, &EditProgramQeltoDigitalProps::timeFormat),
    rec::opt(g_jMultiline, &EditProgramQeltoDigitalProps::multiline),
    qeltoFontFields<EditProgramQeltoDigitalProps>(),
    rec::opt(g_jName, &EditProgramQeltoDigitalProps::name),
    rec::opt(g_jZone, &EditProgramQeltoDigitalProps::zone))

DORVAN_JSON_RECORD(EditProgramQeltoAnalogProps,
    qeltoFrameFields<EditProgramQeltoAnalogProps>(),
    rec::opt(g_jName, &EditProgramQeltoAnalogProps::name),
    rec::opt(g_jLang, &EditProgramQeltoAnalogProps::lang),
    rec::opt(g_jSource, &EditProgramQeltoAnalogProps::source))

DORVAN_JSON_RECORD(EditProgramQeltoSimpleWeatherProps,
    qeltoFrameFields<EditProgramQeltoSimpleWeatherProps>(),
    rec::opt(g_jName, &EditProgramQeltoSimpleWeatherProps::name),
    rec::opt(g_jAddressType, &EditProgramQeltoSimpleWeatherProps::addressType),
    rec::opt(g_jLang, &EditProgramQeltoSimpleWeatherProps::lang),
    rec::opt(g_jInterface, &EditProgramQeltoSimpleWeatherProps::interface),
    rec::opt(g_jAddress, &EditProgramQeltoSimpleWeatherProps::address),
    rec::opt(g_jLongitude, &EditProgramQeltoSimpleWeatherProps::longitude),
    rec::opt(g_jLatitude, &EditProgramQeltoSimpleWeatherProps::latitude),
    rec::opt(g_jWeatherEnable, &EditProgramQeltoSimpleWeatherProps::weatherEnable),
    rec::opt(g_jTempEnable, &EditProgramQeltoSimpleWeatherProps::tempEnable),
    rec::opt(g_jWindEnable, &EditProgramQeltoSimpleWeatherProps::windEnable),
    rec::opt(g_jHumidEnable, &EditProgramQeltoSimpleWeatherProps::humidEnable),
    rec::opt(g_jCurrentTempEnable, &EditProgramQeltoSimpleWeatherProps::currentTempEnable),
    rec::opt(g_jTempUnit, &EditProgramQeltoSimpleWeatherProps::tempUnit),
    rec::opt(g_jRefreshPeriod, &EditProgramQeltoSimpleWeatherProps::refreshPeriod),
    qeltoFontFields<EditProgramQeltoSimpleWeatherProps>(),
    rec::opt(g_jCustomLabels, &EditProgramQeltoSimpleWeatherProps::customLabels),
    rec::opt(g_jUnitSymbol, &EditProgramQeltoSimpleWeatherProps::unitSymbol),
    rec::opt(g_jIsShowInOneLine, &EditProgramQeltoSimpleWeatherProps::isShowInOneLine))

// The item's tag as a member of the item itself (it lives in the shared head).
static constexpr int32_t EditProgramQeltoVideoPropsItems::*qeltoItemWidgetType = &QeltoWidgetHead::widgetType;

// Decides by widget type alone whether the item's media_entity entry applies. With the header's
// constants only 2 and 3 pass, so a digital clock (4), an analog clock (5) or a weather item (7)
// gets no media entity written. It tests the inherited widgetType that the head table fills, the
// same member that picks the property object below.
static bool qeltoItemShowsMedia(const EditProgramQeltoVideoPropsItems& r) {
    // The test names its two kinds directly and does not consult the choice list that follows, so
    // a kind added there gets no media entity unless its constant is added here too. The head's
    // default widgetType of 0 fails this test.
    return r.widgetType == kQeltoWidgetPicture || r.widgetType == kQeltoWidgetVideo;
}

// Every property key constant holds "props"; the reader uses the text one.
DORVAN_JSON_RECORD(EditProgramQeltoVideoPropsItems,
    qeltoWidgetHeadFields<EditProgramQeltoVideoPropsItems>(),
    rec::opt(g_jMedia_entity, &EditProgramQeltoVideoPropsItems::media_entity).when(qeltoItemShowsMedia),
    rec::chosenBy(g_jTextProps, g_jWidgetType, qeltoItemWidgetType,
        rec::choice(kQeltoWidgetVideo, g_jVideoProps, &EditProgramQeltoVideoPropsItems::videoProps),
        rec::choice(kQeltoWidgetDigitalClock, g_jDigitalprops, &EditProgramQeltoVideoPropsItems::digitalProps),
        rec::choice(kQeltoWidgetAnalogClock, g_jAnalogProps, &EditProgramQeltoVideoPropsItems::analogProps),
        rec::choice(kQeltoWidgetWeather, g_jSimpleWeatherProps, &EditProgramQeltoVideoPropsItems::simpleWeatherProps),
        rec::choice(kQeltoWidgetPicture, g_jPictureProps, &EditProgramQeltoVideoPropsItems::pictureProps),
        rec::choice(kQeltoWidgetText, g_jTextProps, &EditProgramQeltoVideoPropsItems::textProps)))

DORVAN_JSON_RECORD(EditProgramQeltoProps,
    qeltoFrameFields<EditProgramQeltoProps>())

DORVAN_JSON_EMPTY_RECORD(EditProgramQeltoLayersPropsAudioList)
DORVAN_JSON_EMPTY_RECORD(EditProgramQeltoLayersPropsAudioListWeb)

DORVAN_JSON_RECORD(EditProgramQeltoLayersProps,
    qeltoFrameFields<EditProgramQeltoLayersProps>(),
    rec::opt(g_jName, &EditProgramQeltoLayersProps::name),
    rec::opt(g_jIsOpenConnectPlayerLabel, &EditProgramQeltoLayersProps::isOpenConnectPlayerLabel),
    rec::opt(g_jAudioData, &EditProgramQeltoLayersProps::audioData),
    rec::opt(g_jItems, &EditProgramQeltoLayersProps::items))

DORVAN_JSON_RECORD(EditProgramQeltoLayers,
    qeltoWidgetHeadFields<EditProgramQeltoLayers>(),
    rec::opt(g_jProps, &EditProgramQeltoLayers::props),
    rec::opt(g_jTextWidgetsCount, &EditProgramQeltoLayers::textWidgetsCount))

DORVAN_JSON_RECORD(EditProgramQeltoPlayPlan,
    rec::opt(g_jType, &EditProgramQeltoPlayPlan::type),
    rec::opt(g_jStartTime, &EditProgramQeltoPlayPlan::startTime),
    rec::opt(g_jEndTime, &EditProgramQeltoPlayPlan::endTime),
    rec::opt(g_jPlanWeeks, &EditProgramQeltoPlayPlan::planWeeks))

DORVAN_JSON_RECORD(EditProgramQeltoMediaInfo,
    rec::opt(g_jOss, &EditProgramQeltoMediaInfo::oss),
    rec::opt(g_jPic, &EditProgramQeltoMediaInfo::pic),
    rec::opt(g_jSize, &EditProgramQeltoMediaInfo::size),
    rec::opt(g_jThumb, &EditProgramQeltoMediaInfo::thumb),
    rec::opt(g_jMid, &EditProgramQeltoMediaInfo::mid))

DORVAN_JSON_EMPTY_RECORD(EditProgramQeltoDefaultParams)

DORVAN_JSON_RECORD(EditProgramQeltoimagesRandomId,
    rec::opt(g_jName, &EditProgramQeltoimagesRandomId::name),
    rec::opt(g_jUrl, &EditProgramQeltoimagesRandomId::url),
    rec::opt(g_jMd5, &EditProgramQeltoimagesRandomId::md5),
    rec::opt<rec::I64Strict>(g_jSize, &EditProgramQeltoimagesRandomId::size))

DORVAN_JSON_RECORD(EditProgramQeltoImagesId,
    rec::opt<rec::TextMap<std::vector<EditProgramQeltoimagesRandomId>>>(
        g_jImagesRandomId, &EditProgramQeltoImagesId::imagesRandomId))

DORVAN_JSON_RECORD(EditProgramQeltoImages,
    rec::opt<rec::TextMap<EditProgramQeltoImagesId>>(g_jImagesId, &EditProgramQeltoImages::imagesId))

DORVAN_JSON_RECORD(EditProgramQeltoPageData,
    rec::opt(g_jId, &EditProgramQeltoPageData::id),
    rec::opt(g_jName, &EditProgramQeltoPageData::name),
    rec::opt(g_jTimes, &EditProgramQeltoPageData::times),
    rec::opt(g_jThumb, &EditProgramQeltoPageData::thumb),
    rec::opt(g_jDuration, &EditProgramQeltoPageData::duration),
    rec::opt(g_jBackgroundColor, &EditProgramQeltoPageData::backgroundColor),
    rec::opt(g_jEnableEffectiveDate, &EditProgramQeltoPageData::enableEffectiveDate),
    rec::opt(g_jEffectiveStartTime, &EditProgramQeltoPageData::effectiveStartTime),
    rec::opt(g_jEffectiveEndTime, &EditProgramQeltoPageData::effectiveEndTime),
    rec::opt(g_jIsUpdate, &EditProgramQeltoPageData::isUpdate),
    rec::opt(g_jPlayPlan, &EditProgramQeltoPageData::playPlan),
    rec::opt(g_jLayers, &EditProgramQeltoPageData::layers))

DORVAN_JSON_RECORD(EditProgramQelto,
    rec::opt(g_jId, &EditProgramQelto::id),
    rec::opt(g_jProgramName, &EditProgramQelto::programName),
    rec::opt(g_jIsReleasable, &EditProgramQelto::isReleasable),
    rec::opt(g_jProgramWidth, &EditProgramQelto::programWidth),
    rec::opt(g_jProgramHeight, &EditProgramQelto::programHeight),
    rec::opt(g_jTextWidgetsCount, &EditProgramQelto::textWidgetsCount),
    rec::opt(g_jProgramType, &EditProgramQelto::programType),
    rec::opt(g_jVersion, &EditProgramQelto::version),
    rec::opt(g_jWidgetTypeStr, &EditProgramQelto::widgetTypeStr),
    rec::opt(g_jDefaultParams, &EditProgramQelto::defaultParams),
    rec::opt(g_jUuid, &EditProgramQelto::uuid),
    rec::opt(g_jImages, &EditProgramQelto::images),
    rec::opt<rec::TextMap<EditProgramQeltoMediaInfo>>(g_jMediaInfo, &EditProgramQelto::mediaInfo),
    rec::opt(g_jPageData, &EditProgramQelto::pageData))

DORVAN_JSON_RECORD(EditProgramQeltoForPalmo,
    rec::opt(g_jData, &EditProgramQeltoForPalmo::data),
    rec::opt(g_jLang, &EditProgramQeltoForPalmo::lang),
    rec::opt(g_jNode, &EditProgramQeltoForPalmo::node))

}  // namespace ns
