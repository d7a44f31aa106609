// Widget content records and their building blocks: defaults against
// committed texts, fresh versus in-place nested reads, appended lists.
#include <gtest/gtest.h>

#include "jsonserializer/widget.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;

// Each default-built record is written and compared with a committed text loaded by fixture. Any
// change to a default needs the matching text updated.
TEST(WidgetContents, FreshRecordsMatchCommittedTexts) {
    const std::pair<std::string, const char*> cases[] = {
        {write(ns::Widget{}), "widget"},
        {write(ns::DigitalClock{}), "digitalclock"},
        {write(ns::AnalogClock{}), "analogclock"},
        {write(ns::SimpleWeather{}), "simpleweather"},
        {write(ns::RichTextInfo{}), "richtextinfo"},
        {write(ns::ScrollAttribute{}), "scrollattribute"},
        {write(ns::ColorfulText{}), "colorfultext"},
        {write(ns::CountTimer{}), "counttimer"},
        {write(ns::RSSMetaData{}), "rssmetadata"},
        {write(ns::RtMedia{}), "rtmedia"},
        {write(ns::StreamMetadata{}), "streammetadata"},
    };
    for (const auto& c : cases) {
        const std::string expected = fixture(c.second);
        // An empty expected text would make the comparison meaningless, so the test stops there.
        ASSERT_FALSE(expected.empty()) << c.second;
        EXPECT_EQ(c.first, expected) << c.second;
    }
    // The default SimpleWeather regular list is pinned at 58 entries.
    EXPECT_EQ(ns::SimpleWeather{}.regular.size(), 58u);
}

// Small records are pinned inline. Keys come out in byte order, so a capitalised key such as
// TempBorderBackgroud sorts first.
TEST(WidgetContents, SmallRecordDefaults) {
    const std::pair<std::string, const char*> cases[] = {
        {write(ns::Constraint{}),
         R"({"cron":["0 0 0 ? * 1,2,3,4,5,6,7"],"endTime":"4017-12-30T23:59:59Z+8:00","startTime":"1970-01-01T00:00:00Z+8:00"})"},
        {write(ns::Border{}),
         R"({"TempBorderBackgroud":"","backgroundColor":"#FF000000","borderSource":"","effects":{"animation":"CLOCK_WISE",)"
         R"("headTailSpacing":"","isHeadTail":false,"speed":0,"speedByPixelEnable":true},"foregroundColor":"#FF008000",)"
         R"("originalBorderSource":"","style":0,"styleForLintora":0,"width":0})"},
        {write(ns::Layout{}), R"({"height":0,"width":0,"x":0,"y":0})"},
        {write(ns::DisplayRect{}), R"({"height":"400","width":"400","x":"0","y":"0"})"},
        {write(ns::Animation{}), R"({"duration":0,"type":0})"},
        {write(ns::PageSwitchAttributes{}), R"({"inAnimation":{"duration":0,"type":0},"remainDuration":10000})"},
        {write(ns::TextAttribute{}).substr(0, 16), R"({"attributes":{")"},
        {write(ns::LayoutStyles{}), R"({"horizontalAlignment":"","proportion":0,"type":0,"verticalAlignment":"VCENTER"})"},
        {write(ns::RegularContents{}), R"({"compension":0,"key":"","templates":[],"type":0,"unit":""})"},
        {write(ns::RichTextInfoPictureList{}),
         R"({"dataSource":"","duration":5000,"enable":false,"id":"","inAnimation":{"duration":0,"type":0},"originalDataSource":""})"},
        {write(ns::Paragraph{}),
         R"({"backgroundColor":"#000000FF","horizontalAlignment":"","letterSpacing":0,"lineSpacing":2,"lines":[],"verticalAlignment":""})"},
    };
    // Only the first 16 characters of the TextAttribute text are compared, enough to show it opens
    // with an attributes object.
    for (const auto& c : cases) EXPECT_EQ(c.first, c.second);
    // Both keys default to 1, not 0.
    EXPECT_EQ(ns::TextAttribute{}.key, 1);
    EXPECT_EQ(ns::Seg{}.attributeKey, 1);
}

TEST(WidgetContents, FloatsHeldSingleWrittenWidened) {
    // Speed is held as a float. The 1.1 read in is stored in single precision, and writing widens
    // it to double, giving 1.100000023841858.
    auto e = readOk<ns::ScrollEffect>(R"({"speed":1.1})");
    EXPECT_EQ(write(e),
              R"({"animation":"MARQUEE_LEFT","headTailSpacing":"0","isHeadTail":false,"speed":1.100000023841858,)"
              R"("speedByPixelEnable":false})");
    e = readOk<ns::ScrollEffect>(R"({"speed":2})");
    // Whole-valued speeds still carry a fraction: 2 writes as 2.0, and the Effects default writes
    // as 3.0.
    EXPECT_NE(write(e).find(R"("speed":2.0)"), std::string::npos);
    EXPECT_NE(write(ns::Effects{}).find(R"("speed":3.0)"), std::string::npos);
    // remainDuration is an integer, so 2500.7 is truncated to 2500, not rounded.
    EXPECT_EQ(readOk<ns::PageSwitchAttributes>(R"({"remainDuration":2500.7})").remainDuration, 2500);
}

TEST(WidgetContents, NestedRecordsReadFresh) {
    // Font and effects members are moved off their defaults so the read shows which ones survive.
    ns::TextProperty tp;
    tp.font.family = {"Sans"};
    tp.font.style = "BOLD";
    tp.font.isUnderline = true;
    tp.effects.colors = {"#1", "#2", "#3"};
    tp.effects.type = "GRADIENT";
    EXPECT_EQ(readError(R"({"font":{"size":20},"effects":{"colors":["#a","#b"]}})", tp), "");
    // Nested objects are rebuilt: the font keeps only size 20 from the text, and family and style
    // return to defaults. effects likewise loses its type and texture.
    EXPECT_EQ(write(tp.font), R"({"family":["Arial"],"isUnderline":false,"size":20,"style":"NORMAL"})");
    EXPECT_EQ(write(tp.effects), R"({"TempTexturePath":"","colors":["#a","#b"],"texture":"","type":""})");

    // A non-object under a nested key resets that member to its defaults.
    ns::SolidText solid;
    solid.textAttributes.textColor = "#123456";
    // Even a number in place of the nested object resets it rather than failing.
    EXPECT_EQ(readError(R"({"textAttributes":5})", solid), "");
    EXPECT_EQ(solid.textAttributes.textColor, "#FF0000");

    ns::ScrollAttributes sa;
    sa.effects.animation = "MARQUEE_UP";
    sa.effects.isHeadTail = true;
    // An absent nested key leaves the member alone. Only a present one is rebuilt, so the next
    // read drops MARQUEE_UP and isHeadTail.
    EXPECT_EQ(readError("{}", sa), "");
    EXPECT_EQ(sa.effects.animation, "MARQUEE_UP");
    EXPECT_EQ(readError(R"({"effects":{"speed":3}})", sa), "");
    EXPECT_EQ(write(sa), R"({"effects":{"animation":"MARQUEE_LEFT","headTailSpacing":"0","isHeadTail":false,"speed":3.0,"speedByPixelEnable":false}})");

    ns::SDKBorder border;
    border.name = "x";
    // In SDKBorder only the named nested member is rebuilt, so name survives. Its effects write
    // speed as the integer 3, with defaults of their own.
    EXPECT_EQ(readError(R"({"effects":{"speed":3}})", border), "");
    EXPECT_EQ(border.name, "x");
    EXPECT_EQ(write(border.effects),
              R"({"animation":"CLOCK_WISE","headTailSpacing":"","isHeadTail":false,"speed":3,"speedByPixelEnable":true})");

    ns::AnalogClock clock;
    clock.hourHand.enable = false;
    clock.background.color = "#fff";
    // Each present sub-object is rebuilt, even when empty. date takes enable false yet keeps its
    // seven week templates and default regular.
    EXPECT_EQ(readError(R"({"hourHand":{},"date":{"enable":false},"background":{}})", clock), "");
    EXPECT_TRUE(clock.hourHand.enable);
    EXPECT_EQ(clock.background.color, "#000000");
    EXPECT_FALSE(clock.date.enable);
    EXPECT_EQ(clock.date.weekTemplates.size(), 7u);
    EXPECT_EQ(clock.date.regular, "$dd/$MM/$yyyy\n$E");

    ns::SimpleWeather weather;
    weather.area.country = "X";
    weather.textAttributes.font.size = 40;
    // Only city comes from the text. The other area fields, and a font size of 16, come from the
    // defaults.
    EXPECT_EQ(readError(R"({"area":{"city":"北京"},"textAttributes":{"textColor":"#0"}})", weather), "");
    EXPECT_EQ(write(weather.area),
              R"({"city":"北京","cityCode":"CN101110101","country":"中国","county":"西安","province":"陕西省"})");
    EXPECT_EQ(weather.textAttributes.font.size, 16);

    ns::RichTextInfo rich;
    rich.content.autoPaging = false;
    EXPECT_EQ(readError(R"({"content":{}})", rich), "");
    EXPECT_TRUE(rich.content.autoPaging);
    // Paragraph numbers are truncated: lineSpacing 1.9 gives 1 and letterSpacing true gives 1.
    // Every level below fills from defaults.
    rich = readOk<ns::RichTextInfo>(
        R"({"content":{"paragraphs":[{"lines":[{"segs":[{"content":"a"}]}],"lineSpacing":1.9,"letterSpacing":true}]},)"
        R"("pictureList":[{"id":"p"}]})");
    const auto& para = rich.content.paragraphs.at(0);
    EXPECT_EQ(para.lineSpacing, 1);
    EXPECT_EQ(para.letterSpacing, 1);
    EXPECT_EQ(para.backgroundColor, "#000000FF");
    EXPECT_EQ(para.lines.at(0).segs.at(0).attributeKey, 1);
    EXPECT_EQ(rich.pictureList.at(0).duration, 5000);

    ns::StreamMetadata stream;
    stream.modelData.volume = 3;
    stream.modelData.stream_media_type = "rtsp";
    // modelData is rebuilt, so the volume returns to 10000 and the stream type to empty.
    EXPECT_EQ(readError(R"({"modelData":{"src":"rtmp://127.0.0.1/x"}})", stream), "");
    EXPECT_EQ(write(stream.modelData),
              R"({"src":"rtmp://127.0.0.1/x","stream_media_protocol_type":"","stream_media_type":"","volume":10000})");

    ns::ColorfulText colorful;
    colorful.content.content = "old";
    EXPECT_EQ(readError(R"({"content":{}})", colorful), "");
    EXPECT_EQ(colorful.content.content, "请输入文字");
    // offSetInfo is read but never written.
    const auto content = readOk<ns::ColorfulContent>(R"({"offSetInfo":{"x":4,"y":5},"content":"t"})");
    EXPECT_EQ(content.offSetInfo.x, 4);
    EXPECT_EQ(write(content).find("offSetInfo"), std::string::npos);
}

TEST(WidgetContents, RtMediaInPlaceAndAppended) {
    ns::RtMedia rt;
    // Pre-set values show which level merges and which rebuilds.
    rt.textAttributes.shadowColor = "#kept";
    rt.textAttributes.font.size = 30;
    // layoutStyles entries may be objects or JSON in strings. A non-string template is kept as its
    // JSON text.
    const std::string text =
        R"({"textAttributes":{"textColor":"#0F0","font":{"style":"BOLD"}},)"
        R"("layoutStyles":[{"type":1,"proportion":2},"{\"type\":3}"],"regularContents":[{"key":"t","templates":["a",{"b":1}]}]})";
    EXPECT_EQ(readError(text, rt), "");
    EXPECT_EQ(rt.textAttributes.textColor, "#0F0");
    EXPECT_EQ(rt.textAttributes.shadowColor, "#kept");  // in place
    EXPECT_EQ(rt.textAttributes.font.size, 16);          // the font below is still read fresh
    ASSERT_EQ(rt.layoutStyles.size(), 2u);
    EXPECT_EQ(rt.layoutStyles[1].type, 3);
    // An entry given as a string still gets defaults for the keys it lacks, such as VCENTER.
    EXPECT_EQ(rt.layoutStyles[1].verticalAlignment, "VCENTER");
    EXPECT_EQ(rt.regularContents.at(0).templates, (std::vector<std::string>{"a", R"({"b":1})"}));
    // Reading the same text again appends, giving 4 layoutStyles and 2 regularContents.
    EXPECT_EQ(readError(text, rt), "");
    EXPECT_EQ(rt.layoutStyles.size(), 4u);
    EXPECT_EQ(rt.regularContents.size(), 2u);

    ns::ColorfulTextEffect effect;
    // colors appends too and keeps duplicates. A number and an object are stored as their JSON
    // text, yet a boolean fails, as ReadFailures shows.
    EXPECT_EQ(readError(R"({"colors":["#1","#1"]})", effect), "");
    EXPECT_EQ(readError(R"({"colors":[12,{"a":"b"}]})", effect), "");
    EXPECT_EQ(effect.colors, (std::vector<std::string>{"#1", "#1", "12", R"({"a":"b"})"}));
}

TEST(WidgetContents, ReadFailures) {
    using F = std::string (*)(const std::string&);
    struct Case { F read; const char* text; const char* error; };
    // Each reader fails with the library's exact text. In the RtMedia case a string entry is
    // parsed as JSON, and its parse error passes through.
    const Case cases[] = {
        {freshError<ns::CustomFont>, R"({"family":"Arial"})", "[json.exception.type_error.302] type must be array, but is string"},
        {freshError<ns::ColorfulTextEffect>, R"({"colors":[true]})", "[json.exception.type_error.302] type must be string, but is boolean"},
        {freshError<ns::Constraint>, R"({"cron":"0 0 0"})", "[json.exception.type_error.302] type must be array, but is string"},
        {freshError<ns::WidgetLayout>, R"({"x":5})", "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::Layout>, R"({"x":"5"})", "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::Effects>, R"({"headTailSpacing":100})", "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::ScrollEffect>, R"({"isHeadTail":1})", "[json.exception.type_error.302] type must be boolean, but is number"},
        {freshError<ns::CountTimer>, R"({"units":{}})", "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::RtMedia>, R"({"layoutStyles":["{x"]})",
         "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error while parsing object key - invalid literal; last read: '{x'; expected string literal"},
        {freshError<ns::Paragraph>, R"({"lines":{}})", "[json.exception.type_error.302] type must be array, but is object"},
        {freshError<ns::RichTextContent>, R"({"autoPaging":"yes"})", "[json.exception.type_error.302] type must be boolean, but is string"},
        {freshError<ns::AnalogClock>, R"({"gmt":{}})", "[json.exception.type_error.302] type must be string, but is object"},
        {freshError<ns::Date>, R"({"weekTemplates":[1]})", "[json.exception.type_error.302] type must be string, but is number"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;

    // A units list given empty empties the list.
    ns::CountTimer timer;
    // Unlike the appended lists, units is replaced, so an empty array clears both entries.
    timer.units.resize(2);
    EXPECT_EQ(readError(R"({"units":[]})", timer), "");
    EXPECT_TRUE(timer.units.empty());
}

}  // namespace
