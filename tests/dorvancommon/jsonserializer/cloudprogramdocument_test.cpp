// The cloud program document: defaults of every record, the item's kind-
// dependent "props" and "media_entity", maps, default parameters, and one
// whole document through the host's request.
#include <gtest/gtest.h>

#include "jsonserializer/cloudprogramdocument.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

// Tests the cloud program document: a tree of pages, layers and items, where an item's "props"
// record is chosen by its widgetType. The `k...0` strings are the exact written text of fresh
// records, built from nested defaults. `expectFresh` checks each one in both directions.
// `goldenDocument` sets most members away from their defaults and is compared with a stored
// fixture, then sent through the host request record. Later tests read partial text into filled
// records to show what is replaced whole, what is kept, which numbers take booleans or fractions,
// and the exact error each bad value raises.
const std::string kItemAudio0 =
    R"({"audioList":[],"audioListWeb":[],"isSync":0,"playOrder":"","playType":"","totalCount":0})";
// Layer audio differs from item audio only in its defaults for playOrder and playType: "ORDER" and
// "MEDIA" against empty strings.
const std::string kLayerAudio0 =
    R"({"audioList":[],"audioListWeb":[],"isSync":0,"playOrder":"ORDER","playType":"MEDIA","totalCount":0})";
// The default style aligns text left and top, and every other style string is empty. Keys use
// hyphenated CSS names, while the members set in `goldenDocument` use underscores.
const std::string kDivStyle0 =
    R"({"display":"","font-family":"","font-size":"","letter-spacing":"","line-height":"","lineSpacing":"",)"
    R"("padding-left":"","padding-right":"","text-align":"left","vertical-align":"top","word-break":"","word-wrap":""})";
// In the text scroll defaults, animation is the string "40" while loopMargin and speed are
// numbers.
const std::string kScroll0 = R"({"animation":"40","loop":false,"loopMargin":0,"speed":0})";
const std::string kPageSwitch0 = R"({"inAnimationDuration":1,"inAnimationType":1,"remainDuration":1})";
const std::string kMusic0 = R"({"duration":0,"id":"","isTextSync":0,"name":""})";
// Text props nest the item audio, music, style, page-switch and scroll defaults. Floating members
// write with a fraction, such as "duration":10.0 and "height":0.0, while integer ones like
// "durationText" write 0.
const std::string kTextProps0 =
    R"({"audioData":)" + kItemAudio0 + R"(,"backgroundColor":"","backgroundMusic":)" + kMusic0 +
    R"(,"divHtml":"","divStyle":)" + kDivStyle0 +
    R"(,"divText":"","duration":10.0,"durationText":0,"durationType":0,"height":0.0,"left":0.0,"lineHeight":"",)"
    R"("mediaName":"","mediaUnique":"","offsetY":0,"oldPlayTimes":0,"pageSwitch":)" + kPageSwitch0 +
    R"(,"playMode":0,"readingOrder":0,"scroll":)" + kScroll0 + R"(,"top":0.0,"width":0.0})";
// Picture props write a smaller scroll with only animation and speed, with speed defaulting to 3.
// playMode defaults to 1 here, against 0 for text.
const std::string kPictureProps0 =
    R"({"animationDuration":0,"animationType":0,"audioData":)" + kItemAudio0 +
    R"(,"displayWay":"fill","duration":10.0,"height":0.0,"left":0.0,"mediaName":"","mediaUnique":"","mid":"",)"
    R"("oldPlayTimes":0,"playMode":1,"playerConnectLabelIds":[],"scroll":{"animation":"40","speed":3},"top":0.0,"width":0.0})";
const std::string kVideoProps0 =
    R"({"displayWay":"","duration":10.0,"height":0.0,"left":0.0,"mediaName":"","mediaUnique":"","mid":"",)"
    R"("playerConnectLabelIds":[],"top":0.0,"width":0.0})";
// Clock and weather records also default duration to 10.0. Weather's fontSize is a string while
// the digital clock's is a number, a split the read failures below rely on.
const std::string kDigitalProps0 =
    R"({"amPmEnable":false,"bold":false,"color":"","dateEnable":false,"dateFormat":"","dateSeparator":"","duration":10.0,)"
    R"("fontFamily":"","fontSize":0,"height":0.0,"italic":false,"lang":"","left":0.0,"multiline":0,"name":"","source":"",)"
    R"("timeEnable":false,"timeFormat":"","timeStyle":0,"top":0.0,"underline":false,"weekEnable":false,"weekStyle":0,)"
    R"("width":0.0,"yearStyle":0,"zone":""})";
const std::string kAnalogProps0 =
    R"({"duration":10.0,"height":0.0,"lang":"","left":0.0,"name":"","source":"","top":0.0,"width":0.0})";
const std::string kWeatherProps0 =
    R"({"address":"","addressType":0,"bold":false,"color":"","currentTempEnable":false,"customLabels":[],"duration":10.0,)"
    R"("fontFamily":"","fontSize":"","height":0.0,"humidEnable":false,"interface":"","isShowInOneLine":0,"italic":false,)"
    R"("lang":"","latitude":0.0,"left":0.0,"longitude":0.0,"name":"","refreshPeriod":0,"source":"","tempEnable":false,)"
    R"("tempUnit":0,"top":0.0,"underline":false,"unitSymbol":0,"weatherEnable":false,"width":0.0,"windEnable":false})";
// Layer duration is a string, "" by default, while item durations are numbers.
const std::string kLayerProps0 =
    R"({"audioData":)" + kLayerAudio0 +
    R"(,"duration":"","height":0.0,"isOpenConnectPlayerLabel":false,"items":[],"left":0.0,"name":"","top":0.0,"width":0.0})";
// mediaInfo is a map and writes as an empty object, while defaultParams, images and pageData write
// as empty arrays.
const std::string kDocument0 =
    R"({"defaultParams":[],"id":"","images":[],"isReleasable":"","mediaInfo":{},"pageData":[],"programHeight":0,)"
    R"("programName":"","programType":0,"programWidth":0,"textWidgetsCount":0,"uuid":"","version":"","widgetTypeStr":""})";

// A fresh record writes the canonical text of its defaults, and that text
// reads back into the same record.
template <class T>
void expectFresh(const std::string& text) {
    // Both directions are needed: this write catches a changed default, and the round trip catches
    // a reader that drops or renames a key.
    EXPECT_EQ(write(T{}), text);
    expectRoundTrip<T>(text);
}

TEST(CloudProgramDocument, FreshRecordsWriteTheirDefaults) {
    using Check = void (*)(const std::string&);
    // Each case pairs an `expectFresh` instantiation with the written text for that record type.
    struct Case { Check check; std::string text; };
    // Three element records write as null when fresh, and the round trip shows that null reads
    // back to that state. Image tables and the media map write as {}.
    const Case cases[] = {
        {expectFresh<ns::QeltoMediaEntity>, R"({"height":"","width":""})"},
        {expectFresh<ns::QeltoPictureScroll>, R"({"animation":"40","speed":3})"},
        {expectFresh<ns::EditProgramQeltoAudioData>, kItemAudio0},
        {expectFresh<ns::EditProgramQeltoLayerPropsAudioData>, kLayerAudio0},
        {expectFresh<ns::EditProgramQeltoDivStyle>, kDivStyle0},
        {expectFresh<ns::EditProgramQeltoScroll>, kScroll0},
        {expectFresh<ns::EditProgramQeltoPageSwitch>, kPageSwitch0},
        {expectFresh<ns::EditProgramQeltoBackgroundMusic>, kMusic0},
        {expectFresh<ns::EditProgramQeltoTextProps>, kTextProps0},
        {expectFresh<ns::EditProgramQeltoPictureProps>, kPictureProps0},
        {expectFresh<ns::EditProgramQeltoVideoProps>, kVideoProps0},
        {expectFresh<ns::EditProgramQeltoDigitalProps>, kDigitalProps0},
        {expectFresh<ns::EditProgramQeltoAnalogProps>, kAnalogProps0},
        {expectFresh<ns::EditProgramQeltoSimpleWeatherProps>, kWeatherProps0},
        {expectFresh<ns::EditProgramQeltoVideoPropsItems>, R"({"id":0,"layerId":"","origin":"","widgetType":0,"zIndex":0})"},
        {expectFresh<ns::EditProgramQeltoProps>, R"({"duration":0.0,"height":0.0,"left":0.0,"top":0.0,"width":0.0})"},
        {expectFresh<ns::EditProgramQeltoLayersPropsAudioList>, "null"},
        {expectFresh<ns::EditProgramQeltoLayersPropsAudioListWeb>, "null"},
        {expectFresh<ns::EditProgramQeltoLayersProps>, kLayerProps0},
        {expectFresh<ns::EditProgramQeltoLayers>,
         R"({"id":0,"layerId":"","origin":"","props":)" + kLayerProps0 + R"(,"textWidgetsCount":0,"widgetType":0,"zIndex":0})"},
        {expectFresh<ns::EditProgramQeltoPlayPlan>, R"({"endTime":"","planWeeks":"","startTime":"","type":0})"},
        {expectFresh<ns::EditProgramQeltoMediaInfo>, R"({"mid":"","oss":"","pic":"","size":"","thumb":""})"},
        {expectFresh<ns::EditProgramQeltoDefaultParams>, "null"},
        {expectFresh<ns::EditProgramQeltoimagesRandomId>, R"({"md5":"","name":"","size":0,"url":""})"},
        {expectFresh<ns::EditProgramQeltoImagesId>, R"({"imagesRandomId":{}})"},
        {expectFresh<ns::EditProgramQeltoImages>, R"({"imagesId":{}})"},
        {expectFresh<ns::EditProgramQeltoPageData>,
         R"({"backgroundColor":"","duration":0,"effectiveEndTime":"","effectiveStartTime":"","enableEffectiveDate":0,)"
         R"("id":"","isUpdate":false,"layers":[],"name":"","playPlan":[],"thumb":"","times":""})"},
        {expectFresh<ns::EditProgramQelto>, kDocument0},
        {expectFresh<ns::EditProgramQeltoForPalmo>, R"({"data":)" + kDocument0 + R"(,"lang":"","node":""})"},
    };
    for (const auto& c : cases) {
        // Adds the case text to any failure inside `expectFresh`, whose checks carry no message of
        // their own.
        SCOPED_TRACE(c.text);
        c.check(c.text);
    }
}

// Builds an item with only its identity fields set. The caller then fills the props record that
// matches the type.
ns::EditProgramQeltoVideoPropsItems documentItem(int32_t type, const char* layerId, const char* origin, int32_t id,
                                                 int32_t zIndex) {
    ns::EditProgramQeltoVideoPropsItems item;
    item.widgetType = type;
    item.layerId = layerId;
    item.origin = origin;
    item.id = id;
    item.zIndex = zIndex;
    return item;
}

// One page, two layers, items of every kind, two media entries, two default
// parameters and an image table, most members away from their defaults.
ns::EditProgramQelto goldenDocument() {
    ns::EditProgramQelto doc;
    doc.id = "9001";
    doc.programName = "Lobby";
    doc.isReleasable = "1";
    doc.programWidth = 1920;
    doc.programHeight = 1080;
    doc.textWidgetsCount = 1;
    doc.programType = 1;
    doc.version = "3";
    doc.widgetTypeStr = "1,2,3,4,5,7";
    // Two parameters with no content. They write as null and are counted again after reading.
    doc.defaultParams.resize(2);
    doc.uuid = "u-1";
    ns::EditProgramQeltoimagesRandomId image;
    image.name = "a.png";
    image.url = "https://oss.example/a.png";
    image.md5 = "0cc175b9c0f1b6a831c399e269772661";
    // This size is larger than 2^32, so the golden test's read-back fails if size cannot hold more
    // than 32 bits.
    image.size = 8589934592;
    ns::EditProgramQeltoImages images;
    // Images nest a list of records under two map levels: image id, then random id.
    images.imagesId["img-1"].imagesRandomId["r-1"] = {image};
    doc.images = {images};
    doc.mediaInfo["m-1"] = {"oss/a.png", "pic/a.png", "2048", "thumb/a.png", "m-1"};
    doc.mediaInfo["m-2"] = {"oss/b.mp4", "pic/b.jpg", "4096", "thumb/b.jpg", "m-2"};

    ns::EditProgramQeltoPageData page;
    page.id = "p-1";
    page.name = "Page 1";
    page.times = "2";
    page.thumb = "thumb/p1.png";
    page.duration = 30;
    page.backgroundColor = "#000000";
    page.enableEffectiveDate = 1;
    page.effectiveStartTime = "2026-01-01";
    page.effectiveEndTime = "2026-12-31";
    page.isUpdate = true;
    page.playPlan = {{1, "08:00", "18:00", "1,2,3,4,5"}};

    // The text item sets every props and style member, so a key dropped or renamed on writing
    // shows up as a mismatch with the fixture.
    auto text = documentItem(ns::kQeltoWidgetText, "l-1", "local", 11, 1);
    auto& tp = text.textProps;
    tp.width = 640.5f;
    tp.height = 120;
    tp.top = 10;
    tp.left = 20;
    tp.duration = 15;
    tp.mediaName = "welcome";
    // A negative offset checks that offsetY is written and read as a signed value.
    tp.offsetY = -4;
    tp.divHtml = "<p>Welcome</p>";
    tp.divText = "Welcome";
    tp.lineHeight = "1.5";
    tp.durationType = 2;
    tp.oldPlayTimes = 3;
    tp.durationText = 5;
    tp.backgroundColor = "#112233";
    tp.mediaUnique = "t-u";
    tp.playMode = 2;
    tp.readingOrder = 1;
    tp.divStyle.display = "table-cell";
    tp.divStyle.vertical_align = "middle";
    tp.divStyle.text_align = "center";
    tp.divStyle.letter_spacing = "1px";
    tp.divStyle.lineSpacing = "2";
    tp.divStyle.word_wrap = "break-word";
    tp.divStyle.word_break = "break-all";
    tp.divStyle.font_family = "Arial";
    tp.divStyle.font_size = "24px";
    tp.divStyle.line_height = "30px";
    tp.divStyle.padding_left = "4px";
    tp.divStyle.padding_right = "6px";
    tp.scroll = {"12", 4, true, 16};
    tp.pageSwitch = {2, 3, 4};
    tp.backgroundMusic = {"bg-1", "song.mp3", 180, 1};
    tp.audioData = {1, 1, "RANDOM", "LIST", {"a.mp3"}, {"https://oss.example/a.mp3"}};

    auto picture = documentItem(ns::kQeltoWidgetPicture, "l-1", "cloud", 12, 2);
    picture.media_entity = {"1920", "1080"};
    auto& pp = picture.pictureProps;
    pp.width = 1920;
    pp.height = 1080;
    pp.duration = 8;
    pp.oldPlayTimes = 1;
    pp.animationType = 6;
    pp.animationDuration = 500;
    pp.mid = "m-1";
    pp.mediaName = "a.png";
    pp.mediaUnique = "0cc175b9";
    pp.audioData = {2, 0, "ORDER", "MEDIA", {"b.mp3", "c.mp3"}, {}};
    pp.playerConnectLabelIds = {"lab-1", "lab-2"};
    pp.playMode = 3;
    pp.scroll = {"20", 7};
    pp.displayWay = "contain";

    auto video = documentItem(ns::kQeltoWidgetVideo, "l-1", "cloud", 13, 3);
    video.media_entity = {"1280", "720"};
    video.videoProps = {1280, 720, 0, 0, 60, "cover", "m-2", "b.mp4", "92eb5ffe", {"lab-3"}};

    auto digital = documentItem(ns::kQeltoWidgetDigitalClock, "l-2", "local", 21, 1);
    // The digital props are given in member order. A duration of 12.5 puts a fractional float
    // through the round trip, checked later with `EXPECT_FLOAT_EQ`.
    digital.digitalProps = {300, 80, 5, 5, 12.5f, "en", true, true, true, true, 1, 2, "/", "YYYY/MM/DD", 1,
                            "HH:mm", 1, "Courier", 18, "#FFFFFF", "clock.html", true, true, true, "Clock", "+08:00"};

    auto analog = documentItem(ns::kQeltoWidgetAnalogClock, "l-2", "local", 22, 2);
    analog.analogProps = {200, 200, 100, 5, 20, "Dial", "fr", "analog.html"};

    auto weather = documentItem(ns::kQeltoWidgetWeather, "l-2", "local", 23, 3);
    auto& wp = weather.simpleWeatherProps;
    // Latitude and longitude carry six decimals and are checked after reading with
    // `EXPECT_DOUBLE_EQ`, so a narrowing to float would show.
    wp = {400, 100, 300, 5, 25, "Weather", 1, "de", "https://weather.example", "Berlin", 13.404954, 52.520008,
          true, true, true, true, true, 1, 60, "Verdana", "16", "#00FF00", "weather.html", true, true, true,
          {"Now", "Wind"}, 1, 1};

    ns::EditProgramQeltoLayers first;
    // Unlike an item, a layer has one props record whatever its widgetType, so both layers fill
    // the same members.
    first.widgetType = ns::kQeltoWidgetPicture;
    first.layerId = "l-1";
    first.origin = "cloud";
    first.id = 1;
    first.zIndex = 1;
    first.textWidgetsCount = 1;
    first.props.width = 1920;
    first.props.height = 540;
    // Layer duration is held as text, "60", in line with the string default in kLayerProps0.
    first.props.duration = "60";
    first.props.name = "Top";
    first.props.isOpenConnectPlayerLabel = true;
    first.props.audioData = {1, 1, "RANDOM", "LIST", {"d.mp3"}, {"https://oss.example/d.mp3"}};
    first.props.items = {text, picture, video};

    ns::EditProgramQeltoLayers second;
    second.widgetType = ns::kQeltoWidgetDigitalClock;
    second.layerId = "l-2";
    second.origin = "local";
    second.id = 2;
    second.zIndex = 2;
    second.props.top = 540;
    second.props.left = 0.25f;
    second.props.width = 1920;
    second.props.height = 540;
    second.props.duration = "30";
    second.props.name = "Bottom";
    second.props.items = {digital, analog, weather};

    page.layers = {first, second};
    doc.pageData = {page};
    return doc;
}

TEST(CloudProgramDocument, GoldenDocumentThroughTheHostRequest) {
    // An empty fixture would make every later comparison meaningless, so the test stops there.
    const std::string golden = fixture("cloudprogramdocument");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(write(goldenDocument()), golden);

    // Wrapping the golden text as "data", with "lang" and "node" after it in sorted order, gives
    // the request's own written form, so `write(read)` can be compared with it directly.
    const std::string request = R"({"data":)" + golden + R"(,"lang":"en","node":"us"})";
    const auto read = readOk<ns::EditProgramQeltoForPalmo>(request);
    EXPECT_EQ(write(read.data), golden);
    EXPECT_EQ(write(read), request);
    ASSERT_EQ(read.data.pageData.size(), 1u);
    ASSERT_EQ(read.data.pageData[0].layers.size(), 2u);
    // The second layer holds the digital, analog and weather items in that order, so index 2 is
    // weather and index 0 is the digital clock.
    const auto& items = read.data.pageData[0].layers[1].props.items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_DOUBLE_EQ(items[2].simpleWeatherProps.latitude, 52.520008);
    EXPECT_FLOAT_EQ(items[0].digitalProps.duration, 12.5f);
    // defaultParams elements write as null but still come back as two entries.
    EXPECT_EQ(read.data.defaultParams.size(), 2u);
    EXPECT_EQ(read.data.images.at(0).imagesId.at("img-1").imagesRandomId.at("r-1").at(0).size, 8589934592);
}

TEST(CloudProgramDocument, ItemPropsFollowTheWidgetType) {
    // widgetType 2 routes "props" into pictureProps. The partial scroll keeps its animation
    // default "40" beside the given speed 9.
    auto item = readOk<ns::EditProgramQeltoVideoPropsItems>(
        R"({"widgetType":2,"media_entity":{"width":"1920","height":"1080"},"props":{"mediaName":"a.png","scroll":{"speed":9}}})");
    EXPECT_EQ(item.pictureProps.mediaName, "a.png");
    EXPECT_EQ(write(item.pictureProps.scroll), R"({"animation":"40","speed":9})");

    // A new type writes its own properties and drops the media size; the
    // picture properties are still held.
    item.widgetType = ns::kQeltoWidgetDigitalClock;
    // "widgetType":4 in the output is `kQeltoWidgetDigitalClock`, and the props written are the
    // untouched digital defaults.
    EXPECT_EQ(write(item), R"({"id":0,"layerId":"","origin":"","props":)" + kDigitalProps0 + R"(,"widgetType":4,"zIndex":0})");
    EXPECT_EQ(item.pictureProps.mediaName, "a.png");

    // An unknown type takes the type and ignores "props".
    EXPECT_EQ(readError(R"({"widgetType":6,"props":{"mediaName":"b.png","name":"x"}})", item), "");
    EXPECT_EQ(item.widgetType, 6);
    EXPECT_EQ(item.pictureProps.mediaName, "a.png");
    EXPECT_EQ(write(item.digitalProps), kDigitalProps0);
    // With type 6 no "props" key is written at all, and no media_entity either.
    EXPECT_EQ(write(item), R"({"id":0,"layerId":"","origin":"","widgetType":6,"zIndex":0})");

    // The chosen record is replaced whole: what the object lacks takes the
    // defaults, and a value that is no object gives them all.
    EXPECT_EQ(readError(R"({"widgetType":2,"props":{"playMode":4}})", item), "");
    // "a.png" from the earlier read is reset to "", because the whole picture record is rebuilt
    // from defaults plus playMode 4.
    EXPECT_EQ(item.pictureProps.mediaName, "");
    EXPECT_EQ(item.pictureProps.playMode, 4);
    item.textProps.divText = "old";
    // Null props with type 1 resets textProps, including the divText set just before.
    EXPECT_EQ(readError(R"({"widgetType":1,"props":null})", item), "");
    EXPECT_EQ(write(item.textProps), kTextProps0);

    // The media size is read for any type, and written for pictures and video only.
    const auto text = readOk<ns::EditProgramQeltoVideoPropsItems>(R"({"widgetType":1,"media_entity":{"width":"640"},"zIndex":2.7})");
    EXPECT_EQ(write(text.media_entity), R"({"height":"","width":"640"})");
    // 2.7 reads as 2, with the fraction dropped.
    EXPECT_EQ(text.zIndex, 2);
    EXPECT_EQ(write(text).find("media_entity"), std::string::npos);

    // Read at the top level, a scroll keeps members the text lacks: animation stays "7" while
    // speed becomes 3. Nested records are replaced whole instead.
    ns::QeltoPictureScroll scroll;
    scroll.animation = "7";
    EXPECT_EQ(readError(R"({"speed":3})", scroll), "");
    EXPECT_EQ(write(scroll), R"({"animation":"7","speed":3})");
    ns::QeltoMediaEntity size{"1", "2"};
    // Array text reads with no error and leaves the size at "1" and "2".
    EXPECT_EQ(readError(R"(["3","4"])", size), "");
    EXPECT_EQ(write(size), R"({"height":"2","width":"1"})");
}

TEST(CloudProgramDocument, NestedRecordsAreReplacedWhole) {
    // A layer's properties holding only an empty item list.
    ns::EditProgramQeltoLayers layer = goldenDocument().pageData[0].layers[0];
    EXPECT_EQ(readError(R"({"props":{"items":[]}})", layer), "");
    EXPECT_EQ(write(layer.props), kLayerProps0);
    // layerId, absent from the text, keeps "l-1", even though props was reset in full.
    EXPECT_EQ(layer.layerId, "l-1");

    // In a fresh layer record the audio's playType is taken while playOrder keeps the layer
    // default "ORDER". The element 7 becomes a default item.
    const auto props = readOk<ns::EditProgramQeltoLayersProps>(R"({"duration":"45","audioData":{"playType":"LIST"},"items":[7]})");
    EXPECT_EQ(props.duration, "45");
    EXPECT_EQ(write(props.audioData),
              R"({"audioList":[],"audioListWeb":[],"isSync":0,"playOrder":"ORDER","playType":"LIST","totalCount":0})");
    ASSERT_EQ(props.items.size(), 1u);
    // A default item has widgetType 0, which writes no props key.
    EXPECT_EQ(write(props.items[0]), R"({"id":0,"layerId":"","origin":"","widgetType":0,"zIndex":0})");

    // The text style: one key given, the eleven others back at their defaults.
    auto textProps = goldenDocument().pageData[0].layers[0].props.items[0].textProps;
    EXPECT_EQ(readError(R"({"divStyle":{"display":"table-cell"}})", textProps), "");
    EXPECT_EQ(textProps.divStyle.display, "table-cell");
    // vertical_align returns to "top", not the golden "middle".
    EXPECT_EQ(textProps.divStyle.vertical_align, "top");
    EXPECT_EQ(textProps.divStyle.text_align, "left");
    EXPECT_EQ(textProps.divStyle.font_size, "");
    // A string, an array and null for the three nested records each give their full defaults, with
    // no error.
    EXPECT_EQ(readError(R"({"divStyle":"bold","scroll":[1],"pageSwitch":null})", textProps), "");
    EXPECT_EQ(write(textProps.divStyle), kDivStyle0);
    EXPECT_EQ(write(textProps.scroll), kScroll0);
    EXPECT_EQ(write(textProps.pageSwitch), kPageSwitch0);
    EXPECT_EQ(textProps.divText, "Welcome");  // absent keys keep their values

    // "lineHeight" and the style's "line-height" are separate members.
    EXPECT_EQ(readError(R"({"lineHeight":"2","divStyle":{"line-height":"3px"}})", textProps), "");
    EXPECT_EQ(textProps.lineHeight, "2");
    EXPECT_EQ(textProps.divStyle.line_height, "3px");

    // A picture's audio list and scroll take their own defaults.
    auto picture = goldenDocument().pageData[0].layers[0].props.items[1].pictureProps;
    // The golden audio had playOrder "ORDER". Replaced whole by the item audio record, it falls
    // back to "".
    EXPECT_EQ(readError(R"({"audioData":{"playType":"LIST"},"scroll":{"speed":1},"playerConnectLabelIds":[]})", picture), "");
    EXPECT_EQ(write(picture.audioData),
              R"({"audioList":[],"audioListWeb":[],"isSync":0,"playOrder":"","playType":"LIST","totalCount":0})");
    // Speed 1 replaces 7, and animation returns to "40" from the golden "20".
    EXPECT_EQ(write(picture.scroll), R"({"animation":"40","speed":1})");
    EXPECT_TRUE(picture.playerConnectLabelIds.empty());

    auto weather = goldenDocument().pageData[0].layers[1].props.items[2].simpleWeatherProps;
    // refreshPeriod true reads as 1, and [] clears the two golden labels.
    EXPECT_EQ(readError(R"({"customLabels":[],"refreshPeriod":true})", weather), "");
    EXPECT_TRUE(weather.customLabels.empty());
    EXPECT_EQ(weather.refreshPeriod, 1);
}

TEST(CloudProgramDocument, NumbersTakeBooleansWhereAllowed) {
    const auto text = readOk<ns::EditProgramQeltoTextProps>(
        R"({"offsetY":2.9,"durationText":5,"scroll":{"loop":true},"backgroundMusic":{"isTextSync":true},"audioData":{"isSync":true},"width":true})");
    // 2.9 reads as 2.
    EXPECT_EQ(text.offsetY, 2);
    EXPECT_EQ(text.durationText, 5);
    EXPECT_TRUE(text.scroll.loop);
    EXPECT_EQ(text.backgroundMusic.isTextSync, 1);
    EXPECT_EQ(text.audioData.isSync, 1);
    // A boolean read into a float member gives 1.0, while the absent duration keeps its 10.0
    // default.
    EXPECT_FLOAT_EQ(text.width, 1.0f);
    EXPECT_FLOAT_EQ(text.duration, 10.0f);

    const auto page = readOk<ns::EditProgramQeltoPageData>(R"({"enableEffectiveDate":true,"duration":12.9})");
    EXPECT_EQ(page.enableEffectiveDate, 1);
    // 12.9 reads as 12. Booleans are accepted for these page integers as well.
    EXPECT_EQ(page.duration, 12);
    EXPECT_DOUBLE_EQ(readOk<ns::EditProgramQeltoSimpleWeatherProps>(R"({"longitude":-122.5})").longitude, -122.5);
}

TEST(CloudProgramDocument, DocumentListsAndMaps) {
    auto doc = goldenDocument();
    // Elements of any JSON type are counted, but each writes as null, so their content does not
    // survive a write.
    EXPECT_EQ(readError(R"({"defaultParams":[{"a":1},3,null]})", doc), "");
    EXPECT_EQ(doc.defaultParams.size(), 3u);
    // Position 1 means "defaultParams" is the first key right after the opening brace, as the
    // sorted key order puts it.
    EXPECT_EQ(write(doc).find(R"("defaultParams":[null,null,null])"), 1u);

    // Maps are rebuilt whole from the object.
    EXPECT_EQ(readError(R"({"mediaInfo":{"m-3":{"oss":"o"}}})", doc), "");
    // m-1 and m-2 are gone after reading a one-entry map.
    ASSERT_EQ(doc.mediaInfo.size(), 1u);
    EXPECT_EQ(write(doc.mediaInfo.at("m-3")), R"({"mid":"","oss":"o","pic":"","size":"","thumb":""})");
    EXPECT_EQ(readError(R"({"images":[{"imagesId":{"i":{"imagesRandomId":{"r":[{"name":"x.png","size":12}]}}}}]})", doc), "");
    ASSERT_EQ(doc.images.size(), 1u);
    const auto& list = doc.images[0].imagesId.at("i").imagesRandomId.at("r");
    ASSERT_EQ(list.size(), 1u);
    // size takes the number 12, and the unset members write their defaults.
    EXPECT_EQ(write(list[0]), R"({"md5":"","name":"x.png","size":12,"url":""})");

    // A page keeps its play plans when the key is absent; [] empties them.
    auto page = goldenDocument().pageData[0];
    EXPECT_EQ(readError(R"({"name":"P"})", page), "");
    // With playPlan absent, the golden page keeps its one plan.
    EXPECT_EQ(page.playPlan.size(), 1u);
    EXPECT_EQ(readError(R"({"playPlan":[]})", page), "");
    EXPECT_TRUE(page.playPlan.empty());

    // The host request: no "data" leaves the document, a "data" that is no
    // object puts an empty one in place.
    ns::EditProgramQeltoForPalmo request;
    request.data = goldenDocument();
    // lang and node are replaced while data keeps the golden document.
    EXPECT_EQ(readError(R"({"lang":"de","node":"eu"})", request), "");
    EXPECT_EQ(request.data.programName, "Lobby");
    EXPECT_EQ(request.lang, "de");
    EXPECT_EQ(readError(R"({"data":"doc"})", request), "");
    // The string "doc" resets data to a fresh document, written as kDocument0.
    EXPECT_EQ(write(request.data), kDocument0);
}

TEST(CloudProgramDocument, ReadFailures) {
    using F = std::string (*)(const std::string&);
    struct Case { F read; const char* text; const char* error; };
    const char* const notString = "[json.exception.type_error.302] type must be string, but is number";
    const char* const notNumber = "[json.exception.type_error.302] type must be number, but is string";
    // Numbers are rejected where a boolean is needed, though several number members take booleans.
    const char* const notBool = "[json.exception.type_error.302] type must be boolean, but is number";
    // Each error is the full message of the innermost failure, with no member path. A map value
    // that is no object, such as "m":"x", reads with no error. The truncated request text is 18
    // characters long, so the parse error reports column 19, just past its end. Image size rejects
    // true, and so does longitude, although `Number`, text width and other integers accept it.
    const Case cases[] = {
        // document and page
        {freshError<ns::EditProgramQelto>, R"({"defaultParams":{}})", "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::EditProgramQelto>, R"({"mediaInfo":[]})", "[json.exception.type_error.302] type must be object, but is array"},
        {freshError<ns::EditProgramQelto>, R"({"mediaInfo":{"m":{"size":2048}}})", notString},
        {freshError<ns::EditProgramQelto>, R"({"mediaInfo":{"m":"x"}})", ""},
        {freshError<ns::EditProgramQelto>, R"({"images":[{"imagesId":[]}]})", "[json.exception.type_error.302] type must be object, but is array"},
        {freshError<ns::EditProgramQelto>, R"({"images":[{"imagesId":{"i":{"imagesRandomId":{"r":{}}}}}]})", "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::EditProgramQelto>, R"({"images":[{"imagesId":{"i":{"imagesRandomId":{"r":[{"size":"12"}]}}}}]})", notNumber},
        {freshError<ns::EditProgramQelto>, R"({"images":[{"imagesId":{"i":{"imagesRandomId":{"r":[{"size":true}]}}}}]})", "[json.exception.type_error.302] type must be number, but is boolean"},
        {freshError<ns::EditProgramQelto>, R"({"isReleasable":true})", "[json.exception.type_error.302] type must be string, but is boolean"},
        {freshError<ns::EditProgramQelto>, R"({"programWidth":"1920"})", notNumber},
        {freshError<ns::EditProgramQeltoPageData>, R"({"isUpdate":1})", notBool},
        {freshError<ns::EditProgramQeltoPageData>, R"({"playPlan":[{"planWeeks":[1,2]}]})", "[json.exception.type_error.302] type must be string, but is array"},
        {freshError<ns::EditProgramQeltoForPalmo>, R"({"data":{"pageData":[{"layers":[{"props":{"items":[{"props":{}}]}}]}]}})", "[json.exception.out_of_range.403] key 'widgetType' not found"},
        {freshError<ns::EditProgramQeltoForPalmo>, R"({"data":{"id":"1"})", "[json.exception.parse_error.101] parse error at line 1, column 19: syntax error while parsing object - unexpected end of input; expected '}'"},
        // layers and items
        {freshError<ns::EditProgramQeltoLayers>, R"({"id":"1"})", notNumber},
        {freshError<ns::EditProgramQeltoLayersProps>, R"({"duration":30})", notString},
        {freshError<ns::EditProgramQeltoLayersProps>, R"({"isOpenConnectPlayerLabel":1})", notBool},
        {freshError<ns::EditProgramQeltoLayersProps>, R"({"items":{}})", "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::EditProgramQeltoLayersProps>, R"({"audioData":{"audioList":[1]}})", notString},
        {freshError<ns::EditProgramQeltoVideoPropsItems>, R"({"props":{"width":1}})", "[json.exception.out_of_range.403] key 'widgetType' not found"},
        {freshError<ns::EditProgramQeltoVideoPropsItems>, R"({"widgetType":"2"})", notNumber},
        {freshError<ns::EditProgramQeltoVideoPropsItems>, R"({"media_entity":{"width":1920}})", notString},
        {freshError<ns::EditProgramQeltoVideoPropsItems>, R"({"widgetType":3,"props":{"mid":7}})", notString},
        // text properties
        {freshError<ns::EditProgramQeltoTextProps>, R"({"durationText":"5"})", notNumber},
        {freshError<ns::EditProgramQeltoTextProps>, R"({"scroll":{"loop":1}})", notBool},
        {freshError<ns::EditProgramQeltoTextProps>, R"({"divHtml":null})", "[json.exception.type_error.302] type must be string, but is null"},
        {freshError<ns::EditProgramQeltoTextProps>, R"({"offsetY":null})", "[json.exception.type_error.302] type must be number, but is null"},
        {freshError<ns::EditProgramQeltoTextProps>, R"({"backgroundMusic":{"id":3}})", notString},
        // picture, video, audio
        {freshError<ns::EditProgramQeltoPictureProps>, R"({"playerConnectLabelIds":[1]})", notString},
        {freshError<ns::EditProgramQeltoPictureProps>, R"({"scroll":{"animation":40}})", notString},
        {freshError<ns::EditProgramQeltoVideoProps>, R"({"playerConnectLabelIds":"a"})", "[json.exception.type_error.302] type must be array, but is string"},
        {freshError<ns::EditProgramQeltoAudioData>, R"({"isSync":"1"})", notNumber},
        // clocks and weather
        {freshError<ns::EditProgramQeltoDigitalProps>, R"({"fontSize":"18"})", notNumber},
        {freshError<ns::EditProgramQeltoDigitalProps>, R"({"bold":1})", notBool},
        {freshError<ns::EditProgramQeltoAnalogProps>, R"({"source":1})", notString},
        {freshError<ns::EditProgramQeltoSimpleWeatherProps>, R"({"fontSize":16})", notString},
        {freshError<ns::EditProgramQeltoSimpleWeatherProps>, R"({"longitude":true})", "[json.exception.type_error.302] type must be number, but is boolean"},
        {freshError<ns::EditProgramQeltoSimpleWeatherProps>, R"({"latitude":"52.5"})", notNumber},
        {freshError<ns::EditProgramQeltoSimpleWeatherProps>, R"({"customLabels":[1]})", notString},
    };
    // The case text is streamed into each failure message, to tell the cases apart.
    for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

}  // namespace
