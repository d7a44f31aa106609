// The widget in its editing and terminal forms: content chosen by type,
// the picture flag, the constraints fallback, and the carried-along records.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "jsonserializer/mediarecords.h"
#include "jsonserializer/widget.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;
using nlohmann::json;

// Each row pairs a content-carrying widget type with a metadata text and a JSON pointer to one
// value in that text. The dispatch check uses the pointer to confirm the value survives a read and
// a write.
struct Row {
    const char* type;
    const char* metadata;
    const char* pointer;  // a value the metadata changes
};

// Order matters here: index 5 is the PICTURE row, which the flag checks and the Qelto_Picture
// cases reuse by index. Inserting a row before it changes what they read.
const Row kRows[] = {
    {"DIGITAL_CLOCK", R"({"zone":"Asia/Shanghai"})", "/zone"},
    {"ANALOG_CLOCK", R"({"gmt":"UTC+01:00"})", "/gmt"},
    {"SIMPLE_WEATHER", R"({"language":"en"})", "/language"},
    {"ARCH_TEXT", R"({"itemSource":"a"})", "/itemSource"},
    {"PICTURE_GROUP", R"({"itemSource":"g"})", "/itemSource"},
    {"PICTURE", R"({"scrollAttributes":{"effects":{"animation":"MARQUEE_UP"}}})", "/scrollAttributes/effects/animation"},
    {"COLORFUL_TEXT", R"({"content":{"content":"hi"}})", "/content/content"},
    {"COUNT_TIMER", R"({"countType":"COUNT_UP"})", "/countType"},
    {"SIMPLE_RSS", R"({"titleEnable":false})", "/titleEnable"},
    {"RT_MEDIA", R"({"regular":"$v"})", "/regular"},
    {"STREAM_MEDIA", R"({"subType":"LIVE"})", "/subType"},
};

// Builds a widget text from a type and the special-effects flag, adding "metadata" only when it is
// non-empty. For example, doc("VIDEO", "", false) gives
// {"type":"VIDEO","isSupportSpecialEffects":false}.
std::string doc(const std::string& type, const std::string& metadata, bool flag) {
    return R"({"type":")" + type + R"(","isSupportSpecialEffects":)" + (flag ? "true" : "false") +
           (metadata.empty() ? "" : R"(,"metadata":)" + metadata) + "}";
}

// Runs the same expectations on either widget form. W must therefore offer type, name, zOrder, the
// flag, digitalClock and scrollAttribute.
template <class W>
void checkDispatch() {
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.type);
        const json metadata = json::parse(row.metadata);
        const json::json_pointer ptr(row.pointer);
        // Every row is read with the flag on, since without it the PICTURE row skips its content.
        const auto w = readOk<W>(doc(row.type, row.metadata, true));
        const json written = json::parse(write(w));
        ASSERT_TRUE(written.contains("metadata"));
        // Only the value at the row's pointer is compared, because the written metadata also holds
        // defaults for every key the row leaves out.
        EXPECT_EQ(written["metadata"].at(ptr), metadata.at(ptr));

        // Once the flag allows content, a content type requires "metadata", and its absence fails
        // with the library's out_of_range 403 text.
        EXPECT_EQ(freshError<W>(doc(row.type, "", true)), "[json.exception.out_of_range.403] key 'metadata' not found");
    }
    // Picture content travels only with the flag.
    const auto still = readOk<W>(doc("PICTURE", kRows[5].metadata, false));
    EXPECT_FALSE(still.isSupportSpecialEffects);
    EXPECT_EQ(still.scrollAttribute.scrollAttributes.effects.animation, "MARQUEE_LEFT");
    EXPECT_FALSE(json::parse(write(still)).contains("metadata"));
    EXPECT_EQ(freshError<W>(doc("PICTURE", "", false)), "");

    // Types without content neither read nor write "metadata".
    for (const char* type : {"VIDEO", "AUDIO", "GIF", "HTML", "BORDER", "Qelto_Vedio", "", "digital_clock"}) {
        // The metadata offers keys of several content types, yet none lands. The type match is
        // exact and case-sensitive, so "" and "digital_clock" count as content-free.
        const auto w = readOk<W>(doc(type, R"({"zone":"x","gmt":"y","itemSource":1})", true));
        EXPECT_EQ(w.digitalClock.zone, "") << type;
        EXPECT_FALSE(json::parse(write(w)).contains("metadata")) << type;
    }

    // "type" is required by the content step; what came before is already read.
    W w;
    // A failed read does not roll back, so a reused object can come out partly updated.
    EXPECT_EQ(readError(R"({"name":"n","zOrder":3})", w), "[json.exception.out_of_range.403] key 'type' not found");
    EXPECT_EQ(w.name, "n");
    EXPECT_EQ(w.zOrder, 3);
    // Errors come straight from nlohmann::json: type_error 304 for a non-object text, and 302
    // naming the expected type for a mistyped member.
    EXPECT_EQ(freshError<W>("[1]"), "[json.exception.type_error.304] cannot use at() with array");
    EXPECT_EQ(freshError<W>(R"({"type":"VIDEO","enable":"yes"})"), "[json.exception.type_error.302] type must be boolean, but is string");
    EXPECT_EQ(freshError<W>(R"({"type":"VIDEO","name":1})"), "[json.exception.type_error.302] type must be string, but is number");

    // A clock read from an empty "metadata" is a fresh clock.
    W clock;
    // A non-default zone lets the check below tell a fresh read from an in-place merge.
    clock.type = "DIGITAL_CLOCK";
    clock.digitalClock.zone = "old";
    EXPECT_EQ(readError(R"({"type":"DIGITAL_CLOCK","metadata":{}})", clock), "");
    EXPECT_EQ(write(clock.digitalClock), write(ns::DigitalClock{}));
}

TEST(Widget, TypeDispatchEditingForm) {
    checkDispatch<ns::Widget>();
    // A cloud picture reads its scroll settings but never writes them.
    const auto w = readOk<ns::Widget>(doc("Qelto_Picture", kRows[5].metadata, true));
    EXPECT_EQ(w.scrollAttribute.scrollAttributes.effects.animation, "MARQUEE_UP");
    EXPECT_FALSE(json::parse(write(w)).contains("metadata"));
}

// The terminal form does not read Qelto_Picture content at all, so the animation stays
// MARQUEE_LEFT.
TEST(Widget, TypeDispatchTerminalForm) {
    checkDispatch<ns::WidgetForJson>();
    const auto w = readOk<ns::WidgetForJson>(doc("Qelto_Picture", kRows[5].metadata, true));
    EXPECT_EQ(w.scrollAttribute.scrollAttributes.effects.animation, "MARQUEE_LEFT");
}

TEST(Widget, FreshWidgetsAndPartialReads) {
    const auto w = readOk<ns::Widget>(R"({"id":7,"type":""})");
    EXPECT_EQ(w.id, 7);
    EXPECT_EQ(w.durationTime, "1:33:45");
    EXPECT_EQ(w.duration, 5000);
    expectRoundTrip<ns::Widget>(write(ns::Widget{}));

    // Numbers are read leniently: true becomes 1 and 2.9 is truncated to 2. A partial layout
    // object sets only its given key and leaves the rest at their defaults.
    const auto layout = readOk<ns::Widget>(R"({"type":"","layout":{"x":"5"},"duration":true,"repeatCount":2.9})");
    EXPECT_EQ(write(layout.layout), R"({"height":"100%","width":"100%","x":"5","y":"0"})");
    EXPECT_EQ(layout.duration, 1);
    EXPECT_EQ(layout.repeatCount, 2);

    const auto analog = readOk<ns::Widget>(R"({"type":"ANALOG_CLOCK","metadata":{}})");
    EXPECT_EQ(analog.analogClock.gmt, "UTC+08:00");
    EXPECT_EQ(analog.analogClock.hourScale.shape, "RECTANGLE");

    // Terminal form: its own defaults, and nothing left unset.
    const auto t = readOk<ns::WidgetForJson>(R"({"type":"VIDEO"})");
    // Every member is written, even empty texts and a zero id. The duration default here is 10000,
    // against the editing form's 5000.
    EXPECT_EQ(write(t),
              R"({"backgroundColor":"#00000000","backgroundDrawable":"","backgroundMusic":"","border":{"backgroundColor":"#ff000000",)"
              R"("borderThickness":"2px,3px,5%,6","cornerRadius":"2%","effects":{"animation":"CLOCK_WISE","headTailSpacing":"",)"
              R"("isHeadTail":false,"speed":0,"speedByPixelEnable":true},"name":"border","style":0},"constraints":[],)"
              R"("dataSource":"","displayRatio":"","duration":10000,"enable":true,"id":0,"inAnimation":{"duration":0,"type":0},)"
              R"("layout":{"height":"100%","width":"100%","x":"0","y":"0"},"name":"","originalDataSource":"",)"
              R"("originalHeight":0,"originalWidth":0,"outAnimation":{"duration":0,"type":0},"repeatCount":1,"type":"VIDEO","zOrder":0})");
}

TEST(Widget, ConstraintsFallbackOfTheEditingForm) {
    ns::Widget w;
    w.constraints.resize(2);
    w.constraints[0].startTime = "kept";
    // An object under "constraints" is taken as one constraint. It fills the single constraint
    // member, with missing keys defaulted, and leaves the list alone.
    EXPECT_EQ(readError(R"({"type":"","constraints":{"startTime":"2020-01-01T00:00:00Z+8:00"}})", w), "");
    ASSERT_EQ(w.constraints.size(), 2u);
    EXPECT_EQ(w.constraints[0].startTime, "kept");
    EXPECT_EQ(write(w.constraint),
              R"({"cron":["0 0 0 ? * 1,2,3,4,5,6,7"],"endTime":"4017-12-30T23:59:59Z+8:00","startTime":"2020-01-01T00:00:00Z+8:00"})");

    // An array with a bad entry (cron must be an array) is no error here. The list keeps its two
    // entries and the single constraint returns to its defaults.
    EXPECT_EQ(readError(R"({"type":"","constraints":[{"cron":"0 0"}]})", w), "");
    EXPECT_EQ(w.constraints.size(), 2u);
    EXPECT_EQ(write(w.constraint), write(ns::Constraint{}));

    // Other shapes are ignored, but an object with a mistyped member still fails, since that path
    // reads the constraint strictly.
    EXPECT_EQ(readError(R"({"type":"","constraints":"x"})", w), "");
    EXPECT_EQ(freshError<ns::Widget>(R"({"type":"","constraints":{"cron":"x"}})"),
              "[json.exception.type_error.302] type must be array, but is string");

    // A well-formed array replaces the list, and each entry fills missing keys from the defaults,
    // such as the 1970 start time.
    w = readOk<ns::Widget>(R"({"type":"","constraints":[{"endTime":"e"},{"cron":[]}]})");
    ASSERT_EQ(w.constraints.size(), 2u);
    EXPECT_EQ(w.constraints[0].startTime, "1970-01-01T00:00:00Z+8:00");
    EXPECT_TRUE(w.constraints[1].cron.empty());

    // The terminal form has no fallback: both shapes the editing form tolerates fail with
    // type_error 302.
    EXPECT_EQ(freshError<ns::WidgetForJson>(R"({"type":"","constraints":{"startTime":"s"}})"),
              "[json.exception.type_error.302] type must be array, but is object");
    EXPECT_EQ(freshError<ns::WidgetForJson>(R"({"type":"","constraints":[{"cron":"0 0"}]})"),
              "[json.exception.type_error.302] type must be array, but is string");
}

TEST(Widget, EditingToTerminalThroughText) {
    ns::Widget w;
    w.type = "PICTURE";
    w.isSupportSpecialEffects = true;
    w.scrollAttribute.scrollAttributes.effects.speed = 4;
    w.functionStorage = "client";
    w.thumbnailAddress = "/t.png";
    w.originalWidth = 640;
    // The terminal form reads the flag from the editing text, so the picture metadata is read too.
    const auto t = readOk<ns::WidgetForJson>(write(w));
    EXPECT_TRUE(t.isSupportSpecialEffects);
    EXPECT_EQ(t.functionStorage, "client");
    const json out = json::parse(write(t));
    for (const char* gone : {"durationTime", "functionStorage", "isSupportSpecialEffects", "thumbnailAddress"})
        EXPECT_FALSE(out.contains(gone)) << gone;
    // Speed 4 is written widened, equal to 4.0. duration and displayRatio come from the editing
    // text, not the terminal defaults.
    EXPECT_EQ(out["metadata"]["scrollAttributes"]["effects"]["speed"], 4.0);
    EXPECT_EQ(out["originalWidth"], 640);
    EXPECT_EQ(out["duration"], 5000);
    EXPECT_EQ(out["displayRatio"], "FULL");
    // The terminal text lacks the flag, so reading it back loses the scroll settings.
    const auto again = readOk<ns::WidgetForJson>(write(t));
    EXPECT_EQ(again.scrollAttribute.scrollAttributes.effects.speed, 1.0f);

    w.isSupportSpecialEffects = false;
    EXPECT_FALSE(json::parse(write(readOk<ns::WidgetForJson>(write(w)))).contains("metadata"));
}

TEST(MediaRecords, MediaInfoAndTraffic) {
    // MediaInfo reads its widget from a wrapper holding the two millisecond stamps plus an inner
    // "widget". Here true gives 1 and 2.5 gives 2.
    const auto m = readOk<ns::MediaInfo>(
        R"({"playerId":1,"taskId":true,"pageId":2.5,"widget":{"mStartTimeMillis":1000,"mEndTimeMillis":2000,)"
        R"("widget":{"type":"VIDEO","name":"clip"}}})");
    EXPECT_EQ(m.taskId, 1);
    EXPECT_EQ(m.pageId, 2);
    EXPECT_EQ(m.widget.mStartTimeMillis, 1000);
    EXPECT_EQ(m.widget.mEndTimeMillis, 2000);
    EXPECT_EQ(m.widget.name, "clip");
    const json written = json::parse(write(m));
    EXPECT_EQ(written["widget"]["name"], "clip");
    // The writer flattens the wrapper and drops the stamps, so its own text cannot be read back.
    EXPECT_FALSE(written["widget"].contains("mStartTimeMillis"));
    // The writer's text lacks the inner "widget".
    EXPECT_EQ(freshError<ns::MediaInfo>(write(m)), "[json.exception.out_of_range.403] key 'widget' not found");
    EXPECT_EQ(freshError<ns::MediaInfo>(R"({"widget":{"mStartTimeMillis":true,"widget":{"type":""}}})"),
              "[json.exception.type_error.302] type must be number, but is boolean");

    ns::TrafficInfo t;
    t.traffics.push_back({"wifi", 1});
    // A read appends to "traffics": the entry set up before stays first. Entries may be objects or
    // JSON inside strings, and size takes 5000000000, beyond 32 bits.
    EXPECT_EQ(readError(R"({"date":"2026-12-14","traffics":[{"type":"4g","size":5000000000},"{\"type\":\"eth\",\"size\":2}"]})", t), "");
    ASSERT_EQ(t.traffics.size(), 3u);
    EXPECT_EQ(t.traffics[1].size, 5000000000LL);
    EXPECT_EQ(t.traffics[2].type, "eth");
    EXPECT_EQ(readError(R"({"date":"d2"})", t), "");
    EXPECT_EQ(t.traffics.size(), 3u);
    EXPECT_EQ(t.date, "d2");
    // rfind at 0 tests for a prefix: date is written first, and each entry's keys come out sorted.
    EXPECT_EQ(write(t).rfind(R"({"date":"d2","traffics":[{"size":1,"type":"wifi"})", 0), 0u);

    using F = std::string (*)(const std::string&);
    // Each case pairs a reader with a text and its exact error. date, each entry's type and size,
    // and MediaInfo's widget are all required.
    struct Case { F read; const char* text; const char* error; };
    const Case cases[] = {
        {freshError<ns::TrafficInfo>, R"({"traffics":[]})", "[json.exception.out_of_range.403] key 'date' not found"},
        {freshError<ns::TrafficInfo>, R"({"date":"d","traffics":[{"size":1}]})", "[json.exception.out_of_range.403] key 'type' not found"},
        {freshError<ns::TrafficInfo>, R"({"date":"d","traffics":[{"type":"a"}]})", "[json.exception.out_of_range.403] key 'size' not found"},
        {freshError<ns::TrafficInfo>, R"({"date":"d","traffics":[7]})", "[json.exception.type_error.304] cannot use at() with number"},
        {freshError<ns::MediaInfo>, R"({"playerId":1})", "[json.exception.out_of_range.403] key 'widget' not found"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

}  // namespace
