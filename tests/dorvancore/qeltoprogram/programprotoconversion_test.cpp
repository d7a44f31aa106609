// Local-to-cloud program conversion: the reading rules, each widget kind's
// cloud item, the window layers, the golden document of a two-window
// program, and every failure as one JSON error.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "conversionfixture.h"
#include "datamanager/datamanager.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "fakerequester.h"
#include "filehelper.h"
#include "http/httphelper.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/programdocument.h"
#include "localcloud.h"
#include "qeltoprogram/conversionrules.h"
#include "qeltoprogram/programprotoconversion.h"
#include "recordinghttphelper.h"
#include "tempstore.h"

using dorvan_test::FakeRequester;
using dorvan_test::RecordedHttpCall;
using dorvan_test::RecordedHttpReply;
using dorvan_test::TempStore;
using nlohmann::json;

namespace {

// The program slot that convert() stores each playlist into before converting it.
constexpr long long kConversionProgramId = 7;
// The weather host includes a port. When the golden file is rewritten it is replaced by a
// placeholder, so the same golden document can be used with any host.
const char* const kConversionWeatherHost = "weather.test:8443";

// durationTime is cleared, so only duration in milliseconds counts unless a test sets it, e.g.
// 7500 becomes 7 s in PictureItems.
ns::Widget conversionTestWidget(const char* type, int64_t duration, const char* name = "w") {
    ns::Widget w;
    w.name = name;
    w.type = type;
    w.duration = duration;
    w.durationTime = "";
    return w;
}

// A rich text of one paragraph, one line, one seg.
ns::Widget conversionTextWidget(const std::string& text = "hi", const std::string& style = "NORMAL",
                                bool underline = false, const std::string& family = "Arial") {
    // Font size 20 appears as 20px font-size with a 22px line-height in the HTML rows. The
    // background value ends in a blank, which backgroundDigits turns into "transparent".
    ns::Widget w = conversionTestWidget("ARCH_TEXT", 5000, "text");
    ns::TextAttribute look;
    look.attributes.textColor = "#FF0000FF";
    look.attributes.backgroundColor = "#00000000 ";
    look.attributes.font.family = {family};
    look.attributes.font.style = style;
    look.attributes.font.size = 20;
    look.attributes.font.isUnderline = underline;
    w.richTextInfo.content.textAttributes = {look};
    ns::Paragraph p;
    p.lines.push_back(ns::Line{{ns::Seg{1, text}}});
    w.richTextInfo.content.paragraphs = {p};
    return w;
}

// The layout covers the whole window. With the upload request's program size, layers come out as
// 1920×1080 at 0,0, as the analog clock props show.
ns::WidgetContainers conversionTestWindow(std::vector<ns::Widget> widgets, int32_t zOrder = 0) {
    ns::WidgetContainers window;
    window.zOrder = zOrder;
    window.layout.x = "0.0%";
    window.layout.y = "0.0%";
    window.layout.width = "100.0%";
    window.layout.height = "100.0%";
    window.contents.widgets = std::move(widgets);
    return window;
}

// A single scene. Tests that need no windows pass an empty list and still get one page.
ns::Playlist conversionTestPlaylist(std::vector<ns::WidgetContainers> windows, const std::string& pageName = "P") {
    ns::SceneItems scene;
    scene.page.name = pageName;
    scene.page.widgetContainers = std::move(windows);
    ns::Playlist list;
    list.sceneItems.push_back(scene);
    return list;
}

// The media list reply: count as text next to the list itself.
std::string conversionMediaReply(const std::vector<json>& media) {
    return json{{"status", {10000001}}, {"data", {{"count", std::to_string(media.size())}, {"mediaList", media}}}}
        .dump();
}

// Size "10", width "4" and height "3" are fixed. They show up in each item's media_entity and in
// mediaInfo, next to the mid-derived oss and thumb paths.
json conversionMedia(const std::string& mid, const std::string& name, const std::string& unique,
                     const std::string& duration = "") {
    return json{{"mid", mid},
                {"mediaName", name},
                {"usageOssDir", "oss/" + mid},
                {"pictureAddress", "thumb/" + mid},
                {"media_entity",
                 {{"size", "10"}, {"width", "4"}, {"height", "3"}, {"unique", unique}, {"duration_time", duration}}}};
}

class CloudConversion : public TempStore {
protected:
    // The fixture saves the settings, points the weather host at a fixed test host and scales
    // waits by 0.2. It then stores one node "us" at cloud.test and the token "tok-C", which the
    // media list requests must carry.
    void SetUp() override {
        TempStore::SetUp();
        m_saved = dorvan::Settings::get();
        dorvan::Settings s = m_saved;
        s.internetCheckHost = "localhost";
        s.weatherHost = kConversionWeatherHost;
        // The city search's wait (10 s scaled) outlasts any answering thread;
        // a held answer costs 2 s.
        s.timeScale = 0.2;
        dorvan::Settings::overrideForTest(s);
        store().setString(DorvanFieldName::NODE_LIST_QELTO,
                          R"({"qelto":{"en":[{"key":"us","label":"us","node":"cloud.test"}],"zh-cn":[]}})");
        store().clouldSetString(DorvanFieldName::CloudQeltoToken, "tok-C");
        m_pictureReply = dorvan_test::twoWindowPictureListReply();
        m_videoReply = dorvan_test::twoWindowVideoListReply();
        m_cityReply = {0, dorvan_test::twoWindowCityReply()};
        // Replies are routed by URL: the city search, the type-1 (picture) media list, and
        // everything else as the video list. The handler reads the reply members on each call, so
        // a test can change them after SetUp.
        m_http.setHandler([this](const RecordedHttpCall& call) -> RecordedHttpReply {
            if (call.url.find("/api/city/search") != std::string::npos) return m_cityReply;
            if (call.url.find("filters%5Btype%5D%5B%5D=1") != std::string::npos) return {0, m_pictureReply};
            return {0, m_videoReply};
        });
        // The conversion gets the fake requester, the shared store and the recording HTTP helper,
        // so no call leaves the process.
        m_conversion = std::make_unique<ProgramProtoConversion>(m_requester, store(), m_http);
    }
    void TearDown() override {
        // The conversion is released before the saved settings are restored and the store is torn
        // down.
        m_conversion.reset();
        dorvan::Settings::overrideForTest(m_saved);
        TempStore::TearDown();
    }
    static IDataManager& store() { return DataManager::getInstance(); }
    static void setWeatherHost(const std::string& host, double timeScale = 0.2) {
        dorvan::Settings s = dorvan::Settings::get();
        s.weatherHost = host;
        s.timeScale = timeScale;
        dorvan::Settings::overrideForTest(s);
    }

    ProgramConversionResult convert(const std::string& playlistText, const std::string& name = "",
                                    const std::string& lang = "en") {
        // Every conversion reads its page from the store under program 7. The request is the
        // two-window upload request with only the language changed. "4711" is passed as the
        // program id, and an empty name keeps the page's name.
        store().setStringWithProgramID(kConversionProgramId, DorvanFieldName::PLAYLIST, playlistText);
        json request = json::parse(dorvan_test::twoWindowUploadRequest(kConversionProgramId));
        request["lang"] = lang;
        return m_conversion->editALLProgramQelto(request.dump(), "4711", name);
    }
    ProgramConversionResult convert(const ns::Playlist& playlist, const std::string& name = "",
                                    const std::string& lang = "en") {
        std::string text;
        // Serialises the playlist with the same writer the store's readers expect.
        ns::to_string(playlist, text);
        return convert(text, name, lang);
    }
    // The converted document, failing the test when there is none.
    json document(const ns::Playlist& playlist, const std::string& lang = "en") {
        // A failed conversion is reported and yields an empty object, which items() turns into an
        // empty list.
        const ProgramConversionResult r = convert(playlist, "", lang);
        EXPECT_TRUE(r.ok()) << r.code << " " << r.message;
        return r.ok() ? json::parse(r.document) : json::object();
    }
    // The items of a one-window program made of these widgets.
    json items(std::vector<ns::Widget> widgets, const std::string& lang = "en") {
        const json doc = document(conversionTestPlaylist({conversionTestWindow(std::move(widgets))}), lang);
        // The items of the first layer of the first page.
        return doc.empty() ? json::array() : doc["pageData"][0]["layers"][0]["props"]["items"];
    }
    json props(const ns::Widget& widget, const std::string& lang = "en") {
        const json list = items({widget}, lang);
        // A widget that yields no item, or more than one, fails here.
        EXPECT_EQ(list.size(), 1u);
        return list.empty() ? json::object() : list[0]["props"];
    }

    dorvan::Settings m_saved;
    FakeRequester m_requester;
    dorvan_test::RecordingHttpHelper m_http;
    std::unique_ptr<ProgramProtoConversion> m_conversion;
    std::string m_pictureReply;
    std::string m_videoReply;
    RecordedHttpReply m_cityReply;
};

}  // namespace

// ---- reading rules --------------------------------------------------------

TEST(CloudConversionRules, LayoutPercentagesAndWindowBox) {
    using protoconversion::layoutPercent;
    // Each text is pinned to the value layoutPercent returns for it. Texts without leading digits,
    // such as "%", "" and "x%", read as 0.
    const struct {
        const char* text;
        double percent;
    } cases[] = {{"100.0%", 100}, {"37.5%", 37}, {"0%", 0}, {"100%", 10}, {"1.0", 1.0}, {"50.0%", 50},
                 {"%", 0},        {"", 0},       {"x%", 0}, {"12.5%%", 12.5}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(layoutPercent(c.text), c.percent) << c.text;

    ns::Layouts layout;
    layout.x = "25.0%";
    layout.y = "50.0%";
    layout.width = "50%";
    layout.height = "1.0";
    // Left is 25% of 1920 = 480 and top is 50% of 1080 = 540. "50%" reads as 5, so the width is 5%
    // of 1920 = 96. "1.0" reads as 1, so the height is 1% of 1080 = 10.8.
    const protoconversion::WindowBox box = protoconversion::windowBox(layout, "1920", "1080");
    EXPECT_FLOAT_EQ(box.left, 480);
    EXPECT_FLOAT_EQ(box.top, 540);
    EXPECT_FLOAT_EQ(box.width, 96);
    EXPECT_FLOAT_EQ(box.height, 10.8f);
    // Sizes that are not numbers give a box of zeros.
    const protoconversion::WindowBox none = protoconversion::windowBox(layout, "wide", "");
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.top, 0);
}

TEST(CloudConversionRules, DurationTexts) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{15, "15"}, {12.5f, "12.5"}, {12.344f, "12.34"}, {0, "0"}, {90.999f, "91"}, {0.1f, "0.1"},
                 {3723, "3723"}, {102, "102"}, {-5, "-4.99"}};
    // Seconds are written with at most two decimals and trailing zeros are dropped: 12.344 gives
    // "12.34", 90.999 gives "91", 12.5 gives "12.5".
    for (const auto& c : cases) EXPECT_EQ(protoconversion::durationText(c.seconds), c.text) << c.seconds;
}

TEST(CloudConversionRules, EffectIndexFollowsTheAscendingCodes) {
    using protoconversion::effectIndex;
    const int32_t codes[] = {0x00, 0x01, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x20, 0x21, 0x22,
                             0x23, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x40, 0x41, 0x50, 0x51, 0x60,
                             0x61, 0x70, 0x80, 0x90, 0xa0, 0xb0, 0xb1, 0xc0, 0xc1, 0xc2, 0xc3, 0xd0,
                             0xd1, 0xd2, 0xd3, 0xe0, 0xe1, 0xe2, 0xe3, 0xf0, 0xf1, 0xf2, 0xf3};
    int32_t expected = 1;
    // The listed codes, in ascending order, map to the indices 1 to 47.
    for (int32_t code : codes) EXPECT_EQ(effectIndex(code), expected++) << code;
    // 0x23 is the 13th code. Picture and page-switch items show it as animationType 13.
    EXPECT_EQ(effectIndex(0x23), 13);
    // Any code missing from the list maps to 0, as 0x24 does in the picture cases.
    for (int32_t unknown : {0x02, 0x24, 0x100, -1}) EXPECT_EQ(effectIndex(unknown), 0) << unknown;
}

TEST(CloudConversionRules, NamesColoursAndTexts) {
    using namespace protoconversion;
    // A bracketed "[(...)]" tag before the extension is removed. An unclosed tag is kept as it is.
    EXPECT_EQ(cleanWidgetName("sunrise[(_3)].jpg"), "sunrise.jpg");
    EXPECT_EQ(cleanWidgetName("a[(_x.jpg"), "a[(_x.jpg");
    EXPECT_EQ(cleanWidgetName("plain.png"), "plain.png");

    // The "#" and the first two hex digits are dropped. Without a "#", the result starts at the
    // third character. Texts too short for that give "".
    EXPECT_EQ(colourDigits("#FF00FF00"), "00FF00");
    EXPECT_EQ(colourDigits("FF00FF00"), "00FF00");  // no "#": from the third character
    EXPECT_EQ(colourDigits("#F"), "");
    EXPECT_EQ(colourDigits(""), "");
    // The all-zero value with a trailing blank means transparent; without the blank it gives six
    // zeros.
    EXPECT_EQ(backgroundDigits("#00000000 "), "transparent");
    EXPECT_EQ(backgroundDigits("#00000000"), "000000");
    EXPECT_EQ(cssBackground("#00000000 "), "transparent");
    EXPECT_EQ(cssBackground("#FF102030"), "#102030");

    // All five HTML-special characters are replaced by their entities.
    EXPECT_EQ(htmlEscape(R"(<a href="x">'&'</a>)"), "&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;");
    EXPECT_EQ(extensionOf("/m/a.b/c.mp4"), "mp4");
    // Without a dot, the whole text is returned.
    EXPECT_EQ(extensionOf("noext"), "noext");
    // Only lowercase "cn" is mapped; other codes are returned unchanged.
    EXPECT_EQ(itemLanguage("cn"), "zh-CN");
    for (const char* kept : {"CN", "zh", "en"}) EXPECT_EQ(itemLanguage(kept), kept);
    EXPECT_EQ(truncated(2.9), 2);
    // Values too large for int32 are clamped to INT32_MAX rather than overflowing.
    EXPECT_EQ(truncated(1e300), INT32_MAX);
    // Milliseconds are truncated to whole seconds: 7500 gives 7.
    EXPECT_EQ(wholeSeconds(7500), 7);
}

TEST(CloudConversionRules, VideoPlayTimes) {
    const struct {
        const char* widget;
        const char* media;
        float seconds;
    } cases[] = {
        {"01:02:03", "", 3723}, {"02:30", "", 150},      {"", "00:01:30", 90}, {"", "01:00:00", 3600},
        {"1:33:45", "9", 5625}, {"", "00:00:12.5", 12.5f},
    };
    // The widget's own time text wins when it is set: "1:33:45" gives 3600 + 33·60 + 45 = 5625
    // even with media "9". Without it, the media's duration is read, including "MM:SS" (150) and
    // fractions (12.5).
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(protoconversion::videoPlayTime(c.widget, c.media), c.seconds) << c.widget << "|" << c.media;
}

TEST(CloudConversionRules, ClockFormatsAreCutFromThePattern) {
    using protoconversion::clockFormats;
    // With a line break, the "$" marks are dropped: the part before the break gives the date
    // format, and multiline becomes 1.
    const auto two = clockFormats("$yyyy$-$MM$-$dd$\n$HH$:$mm$:$ss$");
    EXPECT_EQ(two.dateFormat, "yyyy-MM-dd");
    EXPECT_EQ(two.timeFormat, "HH:mm:");  // the 11 characters after the break
    EXPECT_EQ(two.multiline, 1);
    // Without a break, the date stops before "&week" and the time is taken after the blank.
    // Multiline stays 0.
    const auto one = clockFormats("yyyy/MM/dd&week hh:mm:ss am");
    EXPECT_EQ(one.dateFormat, "yyyy/MM/dd");
    EXPECT_EQ(one.timeFormat, "hh:mm:ss a");
    EXPECT_EQ(one.multiline, 0);
    EXPECT_EQ(clockFormats("ab:c").timeFormat, "ab:c");
    // Patterns without a colon, or with their first colon too early, throw ConversionFailure. The
    // conversion turns that into the json error.
    for (const char* uncuttable : {"yyyy-MM-dd", ":mm", "h:mm", ""})
        EXPECT_THROW(clockFormats(uncuttable), protoconversion::ConversionFailure) << uncuttable;
}

TEST(CloudConversionRules, IdentifiersAreSevenLettersOrDigitsAndDiffer) {
    FakeRequester requester;
    dorvan_test::RecordingHttpHelper http;
    ProgramProtoConversion conversion(requester, DataManager::getInstance(), http);
    std::set<std::string> seen;
    // 2000 draws of seven lowercase letters or digits. Up to ten repeats are tolerated.
    for (int i = 0; i < 2000; ++i) {
        const std::string id = conversion.GetRandomNumbersAndLetters();
        ASSERT_EQ(id.size(), 7u);
        EXPECT_EQ(id.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"), std::string::npos) << id;
        seen.insert(id);
    }
    EXPECT_GT(seen.size(), 1990u);

    std::string text = "a-b-c";
    // The character is removed from the text in place, and the result is also returned.
    EXPECT_EQ(ProgramProtoConversion::deleteSpecificCharacter(text, '-'), "abc");
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(json::parse(ProgramProtoConversion::publicGetQeltoMediaListParameter("en", "us", "video")),
              (json{{"offset", 0}, {"limit", 1000}, {"type", "video"}, {"node", "us"}, {"lang", "en"}}));
}

// ---- the whole document ---------------------------------------------------

TEST_F(CloudConversion, TwoWindowProgramMatchesTheGoldenDocument) {
    // Real files are needed: the document carries the video file's MD5.
    const std::string picture = dir() + "sunrise.jpg";
    const std::string video = dir() + "harbour.mp4";
    std::ofstream(picture) << "picture bytes";
    std::ofstream(video) << dorvan_test::kTwoWindowVideoContent;

    const ProgramConversionResult r = convert(dorvan_test::twoWindowPlaylistText(picture, video), "Spring");
    ASSERT_TRUE(r.ok()) << r.code << " " << r.message;
    size_t distinct = 0;
    const std::string numbered = dorvan_test::numberedIdentifiers(r.document, &distinct);
    // With DORVAN_UPDATE_GOLDEN set, the numbered document is written to the golden file with the
    // weather host replaced by "{weatherHost}". The comparison below still runs.
    if (std::getenv("DORVAN_UPDATE_GOLDEN")) {  // rewrites the file after a deliberate change
        std::string text = json::parse(numbered).dump(1);
        for (size_t at; (at = text.find(kConversionWeatherHost)) != std::string::npos;)
            text.replace(at, std::string(kConversionWeatherHost).size(), "{weatherHost}");
        std::ofstream(std::string(DORVAN_SOURCE_DIR) + "/tests/dorvancore/qeltoprogram/twowindow.golden.json")
            << text << "\n";
    }
    // numberedIdentifiers replaces the random identifiers with running numbers, so the document
    // can be compared with the golden one.
    EXPECT_EQ(numbered, dorvan_test::twoWindowGoldenDocument(kConversionWeatherHost));
    EXPECT_EQ(distinct, 8u);  // five items, two layers, the page
    EXPECT_NE(r.document.find(FileHelper::getFileMD5Code(video)), std::string::npos);

    // One media list per kind, sent with the stored token; the city by name.
    const auto pictures = m_http.calls("filters%5Btype%5D%5B%5D=1");
    const auto videos = m_http.calls("filters%5Btype%5D%5B%5D=0");
    ASSERT_EQ(pictures.size(), 1u);
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(pictures[0].url,
              "https://cloud.test/Rest/Vela/Medias?search=&offset=0&limit=1000&filters%5Btype%5D%5B%5D=1&isComplex=1&"
              "platform=3");
    EXPECT_EQ(pictures[0].headers, (IHttpHelper::Headers{"Content-type:application/json", "token:tok-C"}));
    const auto cities = m_http.calls("/api/city/search");
    ASSERT_EQ(cities.size(), 1u);
    // The city name is sent percent-encoded as UTF-8, without any headers.
    EXPECT_EQ(cities[0].url, "https://weather.test:8443/api/city/search?location=S%C3%A3o%20Paulo&lang=world&number=50");
    EXPECT_TRUE(cities[0].headers.empty());

    // Again: the same document with new identifiers, counts from the start.
    const ProgramConversionResult again = convert(dorvan_test::twoWindowPlaylistText(picture, video), "Spring");
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(dorvan_test::numberedIdentifiers(again.document), numbered);
    EXPECT_NE(again.document, r.document);
    // The text count stays at 1 after the second conversion, because counting starts over on each
    // conversion.
    EXPECT_EQ(TextTypeCount.load(), 1);
}

// Two conversions at once, both held at their city search until the other
// got there too, keep their own counts, numbers and identifiers.
TEST_F(CloudConversion, ConcurrentConversionsShareNoState) {
    const std::string picture = dir() + "sunrise.jpg";
    const std::string video = dir() + "harbour.mp4";
    std::ofstream(picture) << "picture bytes";
    std::ofstream(video) << dorvan_test::kTwoWindowVideoContent;
    store().setStringWithProgramID(kConversionProgramId, DorvanFieldName::PLAYLIST,
                                   dorvan_test::twoWindowPlaylistText(picture, video));
    std::mutex gateMutex;
    std::condition_variable gate;
    int atCitySearch = 0;
    // Each city search waits, for up to 20 s, until both conversions have reached it. Neither can
    // finish before the other has started its search.
    m_http.setHandler([&](const RecordedHttpCall& call) -> RecordedHttpReply {
        if (call.url.find("/api/city/search") != std::string::npos) {
            std::unique_lock<std::mutex> lock(gateMutex);
            ++atCitySearch;
            gate.notify_all();
            gate.wait_for(lock, std::chrono::seconds(20), [&] { return atCitySearch >= 2; });
            return {0, dorvan_test::twoWindowCityReply()};
        }
        if (call.url.find("filters%5Btype%5D%5B%5D=1") != std::string::npos) return {0, m_pictureReply};
        return {0, m_videoReply};
    });
    const std::string request = dorvan_test::twoWindowUploadRequest(kConversionProgramId);
    ProgramConversionResult results[2];
    std::thread other([&] { results[1] = m_conversion->editALLProgramQelto(request, "4711", "Spring"); });
    results[0] = m_conversion->editALLProgramQelto(request, "4711", "Spring");
    other.join();
    // Both conversions reached the search, so they overlapped.
    EXPECT_EQ(atCitySearch, 2);
    const std::string golden = dorvan_test::twoWindowGoldenDocument(kConversionWeatherHost);
    std::set<std::string> identifiers;
    for (const ProgramConversionResult& r : results) {
        ASSERT_TRUE(r.ok()) << r.message;
        EXPECT_EQ(dorvan_test::numberedIdentifiers(r.document), golden);
        const json doc = json::parse(r.document);
        identifiers.insert(doc["pageData"][0]["id"].get<std::string>());
    }
    // Each conversion drew its own page identifier.
    EXPECT_EQ(identifiers.size(), 2u);
}

TEST_F(CloudConversion, WindowLayersDurationsAndCounts) {
    // The picture list is empty, so the picture "absent.jpg" yields no item. The video matches
    // "clip.mp4", whose play time is 12.5 s.
    m_pictureReply = conversionMediaReply({});
    m_videoReply = conversionMediaReply({conversionMedia("v", "clip.mp4", "u", "00:00:12.5")});
    ns::Widget video = conversionTestWidget("VIDEO", 99000, "clip.mp4");
    // Window 1: a picture of 10 s and two 5 s texts make "20". Window 2: the video's 12.5 plus a
    // text make "17.5". Window 3: 3000 and 2500 ms give 3 + 2 = "5". The empty window gives "0".
    ns::WidgetContainers first = conversionTestWindow(
        {conversionTestWidget("PICTURE", 10000, "absent.jpg"), conversionTextWidget(), conversionTextWidget()}, 3);
    first.layout.width = "50%";
    first.layout.x = "1.0";
    ns::WidgetContainers second = conversionTestWindow({video, conversionTextWidget()}, 1);
    ns::WidgetContainers third = conversionTestWindow(
        {conversionTestWidget("COLORFUL_TEXT", 3000), conversionTestWidget("COUNT_TIMER", 2500)});
    ns::WidgetContainers empty = conversionTestWindow({});
    // The program size is 1920 from the upload request.
    const json doc = document(conversionTestPlaylist({first, second, third, empty}, "Page name"));
    ASSERT_FALSE(doc.empty());
    EXPECT_EQ(doc["programName"], "Page name");
    EXPECT_EQ(doc["textWidgetsCount"], 3);
    EXPECT_EQ(doc["widgetTypeStr"], "0,1,1,1");
    EXPECT_EQ(doc["programWidth"], 1920);
    const json& layers = doc["pageData"][0]["layers"];
    ASSERT_EQ(layers.size(), 4u);
    const struct {
        const char* duration;
        int zIndex;
        int id;
        int texts;
        size_t items;
    } expected[] = {{"20", 3, 1000, 2, 2}, {"17.5", 1, 1001, 3, 2}, {"5", 0, 1002, 3, 0}, {"0", 0, 1003, 3, 0}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(layers[i]["props"]["duration"], expected[i].duration);
        EXPECT_EQ(layers[i]["zIndex"], expected[i].zIndex);
        EXPECT_EQ(layers[i]["id"], expected[i].id);
        EXPECT_EQ(layers[i]["textWidgetsCount"], expected[i].texts);
        EXPECT_EQ(layers[i]["props"]["items"].size(), expected[i].items);
        EXPECT_EQ(layers[i]["props"]["name"], "窗口");
        EXPECT_EQ(layers[i]["widgetType"], 0);
        EXPECT_EQ(layers[i]["origin"], "btn");
    }
    // The width is 5% of 1920 = 96. The left is 1% of 1920 = 19.2.
    EXPECT_FLOAT_EQ(layers[0]["props"]["width"].get<float>(), 96);  // "50%" reads as 5
    EXPECT_FLOAT_EQ(layers[0]["props"]["left"].get<float>(), 19.2f);
    // Text item ids count the texts across the page: the third text, in layer 1, gets 1002.
    EXPECT_EQ(layers[0]["props"]["items"][0]["id"], 1000);  // text item ids count the texts
    EXPECT_EQ(layers[0]["props"]["items"][1]["id"], 1001);
    EXPECT_EQ(layers[1]["props"]["items"][1]["id"], 1002);
    EXPECT_EQ(layers[1]["props"]["items"][0]["props"]["duration"], 12.5);

    // A name given wins; a second conversion counts from the start again.
    const ProgramConversionResult named = convert(conversionTestPlaylist({second}), "Given");
    ASSERT_TRUE(named.ok());
    const json again = json::parse(named.document);
    EXPECT_EQ(again["programName"], "Given");
    EXPECT_EQ(again["textWidgetsCount"], 1);
    EXPECT_EQ(again["pageData"][0]["layers"][0]["id"], 1000);
    EXPECT_EQ(again["pageData"][0]["layers"][0]["props"]["items"][1]["id"], 1000);

    // No windows at all.
    const json bare = document(conversionTestPlaylist({}));
    EXPECT_EQ(bare["pageData"].size(), 1u);
    EXPECT_TRUE(bare["pageData"][0]["layers"].empty());
    EXPECT_EQ(bare["widgetTypeStr"], "0");
    EXPECT_EQ(bare["textWidgetsCount"], 0);
}

// ---- media ----------------------------------------------------------------

TEST_F(CloudConversion, PictureItems) {
    // Two list entries share the name "pic.jpg", and a third does not. The widget's name matches
    // both once its tag is removed.
    m_pictureReply = conversionMediaReply({conversionMedia("m1", "pic.jpg", "u1"), conversionMedia("x", "other", "ux"),
                                           conversionMedia("m2", "pic.jpg", "u2")});
    ns::Widget picture = conversionTestWidget("PICTURE", 7500, "pic[(_tag)].jpg");
    picture.originalDataSource = "/local/pic.jpeg";
    picture.inAnimation.type = 0x23;
    picture.isSupportSpecialEffects = true;
    picture.scrollAttribute.scrollAttributes.effects.animation = "MARQUEE_RIGHT";
    picture.scrollAttribute.scrollAttributes.effects.speed = 2.9f;
    picture.displayRatio = "ORIGINAL_SIZE";
    const json doc = document(conversionTestPlaylist({conversionTestWindow({picture}, 5)}));
    const json& list = doc["pageData"][0]["layers"][0]["props"]["items"];
    // There is one item per matching media entry, not one per widget.
    ASSERT_EQ(list.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const json& item = list[i];
        EXPECT_EQ(item["widgetType"], 2);
        EXPECT_EQ(item["zIndex"], i);
        EXPECT_EQ(item["id"], 1000 + i);
        EXPECT_EQ(item["media_entity"], (json{{"width", "4"}, {"height", "3"}}));
        const json& p = item["props"];
        // 7500 ms gives 7. Code 0x23 gives index 13. The scroll speed 2.9 is truncated to 2, and
        // ORIGINAL_SIZE shows as "contain".
        EXPECT_EQ(p["duration"], 7);
        EXPECT_EQ(p["animationType"], 13);
        EXPECT_EQ(p["animationDuration"], 1);
        EXPECT_EQ(p["oldPlayTimes"], 20);
        EXPECT_EQ(p["playMode"], 0);
        EXPECT_EQ(p["scroll"], (json{{"animation", "41"}, {"speed", 2}}));
        EXPECT_EQ(p["displayWay"], "contain");
        EXPECT_EQ(p["mid"], i == 0 ? "m1" : "m2");
        EXPECT_EQ(p["mediaUnique"], i == 0 ? "u1" : "u2");
        EXPECT_EQ(p["audioData"]["playOrder"], "ORDER");
    }
    // The layer's id comes after the ids the two picture items used.
    EXPECT_EQ(doc["pageData"][0]["layers"][0]["id"], 1002);  // after the two picture ids
    // mediaInfo is keyed by each entry's unique. The oss path is that unique with the extension of
    // the widget's local source (".jpeg").
    EXPECT_EQ(doc["mediaInfo"]["u1"],
              (json{{"mid", "m1"}, {"oss", "/u1.jpeg"}, {"pic", "oss/m1"}, {"size", "10"}, {"thumb", "thumb/m1"}}));
    EXPECT_EQ(doc["mediaInfo"]["u2"]["mid"], "m2");

    // Without special effects, as a GIF, and each display ratio.
    const struct {
        const char* type;
        bool effects;
        const char* ratio;
        int playMode;
        const char* animation;
        int speed;
        const char* way;
    } cases[] = {
        {"PICTURE", false, "FULL", 1, "40", 3, "fill"},
        {"GIF", true, "STRETCH", 1, "40", 3, "fill"},
        {"PICTURE", true, "", 0, "40", 1, "fill"},
    };
    // Without special effects, or for a GIF, playMode is 1 with a fixed scroll of "40" at speed 3.
    // With effects, the speed 1.5 is truncated to 1. FULL, STRETCH and an empty ratio all give
    // "fill". Code 0x24 is not in the effect list, so animationType is 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ns::Widget w = conversionTestWidget(c.type, 1000, "pic.jpg");
        w.isSupportSpecialEffects = c.effects;
        w.displayRatio = c.ratio;
        w.inAnimation.type = 0x24;
        w.scrollAttribute.scrollAttributes.effects.animation = "MARQUEE_LEFT";
        w.scrollAttribute.scrollAttributes.effects.speed = 1.5f;
        // The two-entry picture reply from above is still in place, so each case yields two items.
        const json list2 = items({w});
        ASSERT_EQ(list2.size(), 2u);
        const json& p = list2[0]["props"];
        EXPECT_EQ(p["playMode"], c.playMode);
        EXPECT_EQ(p["scroll"], (json{{"animation", c.animation}, {"speed", c.speed}}));
        EXPECT_EQ(p["displayWay"], c.way);
        EXPECT_EQ(p["animationType"], 0);
    }
}

TEST_F(CloudConversion, VideoItems) {
    const std::string file = dir() + "clip.mov";
    std::ofstream(file) << "clip";
    const std::string md5 = FileHelper::getFileMD5Code(file);
    // Two entries share the video's name, with play times of 90 s and 3600 s.
    m_videoReply = conversionMediaReply({conversionMedia("v1", "clip.mov", "u1", "00:01:30"),
                                         conversionMedia("v2", "clip.mov", "u2", "01:00:00")});
    ns::Widget video = conversionTestWidget("VIDEO", 5000, "clip.mov");
    video.originalDataSource = file;
    video.displayRatio = "FULL";
    const json doc = document(conversionTestPlaylist({conversionTestWindow({video}, 2)}));
    const json& layer = doc["pageData"][0]["layers"][0];
    const json& list = layer["props"]["items"];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["props"]["duration"], 90);
    EXPECT_EQ(list[1]["props"]["duration"], 3600);
    // The layer's duration is the last item's play time, not a sum.
    EXPECT_EQ(layer["props"]["duration"], "3600");  // the last item's play time
    for (const json& item : list) {
        EXPECT_EQ(item["widgetType"], 3);
        // Both video items carry id 11, and their zIndex is the window's zOrder.
        EXPECT_EQ(item["id"], 11);
        EXPECT_EQ(item["zIndex"], 2);
        EXPECT_EQ(item["props"]["displayWay"], "fill");
        EXPECT_EQ(item["media_entity"]["width"], "4");
    }
    EXPECT_EQ(layer["id"], 1000);
    // mediaInfo is keyed by the local file's MD5, so both entries share one key and the later
    // entry's values remain. The oss path is the digest with the file's extension.
    ASSERT_EQ(doc["mediaInfo"].size(), 1u);
    EXPECT_EQ(doc["mediaInfo"][md5],  // the later media's values
              (json{{"mid", "v2"}, {"oss", "/" + md5 + ".mov"}, {"pic", "oss/v2"}, {"size", "10"}, {"thumb", "thumb/v2"}}));

    // The widget's own play time text wins; other display ratios show "".
    video.durationTime = "02:30";
    video.displayRatio = "STRETCH";
    m_videoReply = conversionMediaReply({conversionMedia("v1", "clip.mov", "u1", "00:01:30")});
    const json one = items({video});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]["props"]["duration"], 150);
    EXPECT_EQ(one[0]["props"]["displayWay"], "");

    // No such media: no item, the widget's own seconds, an empty entry under
    // the file's digest ("" for a file that cannot be read).
    video.originalDataSource = dir() + "missing.mp4";
    m_videoReply = conversionMediaReply({});
    const json none = document(conversionTestPlaylist({conversionTestWindow({video})}));
    EXPECT_TRUE(none["pageData"][0]["layers"][0]["props"]["items"].empty());
    EXPECT_EQ(none["pageData"][0]["layers"][0]["props"]["duration"], "5");
    EXPECT_EQ(none["mediaInfo"][""], (json{{"mid", ""}, {"oss", ""}, {"pic", ""}, {"size", ""}, {"thumb", ""}}));
}

// ---- text -----------------------------------------------------------------

TEST_F(CloudConversion, TextHtmlRows) {
    // A font other than Arial adds a span with the escaped family and the background. The
    // trailing-blank background becomes "transparent" behind a "#".
    const std::string spanF =
        R"(<span style = "font-family:Noto &quot;Sans&quot;;font-size:20px;line-height:22px;background-color:#transparent;">)";
    const std::string u = R"(<u style = "line-height:20px;">)";
    const std::string t = "a&lt;b&gt; &amp; c";
    const struct {
        const char* style;
        bool underline;
        bool arial;
        std::string inner;
    } rows[] = {
        {"NORMAL", true, true, R"(<span style = "font-size:20px;line-height:22px;">)" + u + t + "</u></span>"},
        {"NORMAL", true, false, spanF + u + t + "</u></span>"},
        {"NORMAL", false, true, R"(<span style = "font-size:20px;line-height:22px;">)" + t + "</span>"},
        {"NORMAL", false, false, spanF + t + "</span>"},
        {"BOLD", true, true, R"(<strong style = "font-size:20px;line-height:22px;">)" + u + t + "</u></strong>"},
        {"BOLD", true, false, spanF + R"(<strong style = "line-height:22px;">)" + u + t + "</u></strong></span>"},
        {"BOLD", false, true, R"(<strong style = "font-size:20px;line-height:22px;">)" + t + "</strong>"},
        {"BOLD", false, false, spanF + R"(<strong style = "line-height:22px;">)" + t + "</strong></span>"},
        {"ITALIC", true, true, R"(<em style="font-size:20px;line-height:22px;">)" + u + t + "</u></em>"},
        {"ITALIC", true, false, spanF + R"(<em style="line-height:22px;">)" + u + t + "</em></u></span>"},
        {"ITALIC", false, true, R"(<em style="font-size:20px;line-height:22px;">)" + t + "</em>"},
        {"ITALIC", false, false, spanF + R"(<em style="line-height:22px;">)" + t + "</em></span>"},
        {"BOLD_ITALIC", true, true,
         R"(<strong style = "font-size:20px;line-height:22px;">)" + u +
             R"(<em style = "font-size:20px;line-height:22px;">)" + t + "</em></u></strong>"},
        {"BOLD_ITALIC", true, false,
         spanF + R"(<strong style = "line-height:22px;">)" + u + R"(<em style = "line-height:22px;">)" + t +
             "</em></u></strong></span>"},
        {"BOLD_ITALIC", false, true,
         R"(<span style = "font-family:Arial;font-size:20px;line-height:22px;background-color:#transparent;">)"
         R"(<strong style = "line-height:22px;"> <em style = line-height:22px;></em> <em style = line-height:22px;">)" +
             t + R"(</em> <em style = line-height:22px;></em></strong></span>)"},
        {"OUTLINE", false, false, ""},
    };
    // Each style × underline × Arial combination pins its inner HTML. Every row shares the outer
    // span with the colour "0000FF" (cut from "#FF0000FF") and the escaped text. OUTLINE leaves
    // the inner part empty.
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.style) + (row.underline ? " underline" : "") + (row.arial ? " Arial" : ""));
        const json p = props(conversionTextWidget("a<b> & c", row.style, row.underline,
                                                  row.arial ? "Arial" : "Noto \"Sans\""));
        EXPECT_EQ(p["divHtml"], R"(<span style ="color:#0000FF;font-size:20px;line-height:22px;)"
                                R"(background-color:#transparent;line-height:22px;">)" +
                                    row.inner + "</span>");
    }

    // Colours are escaped too; a background without the blank is six zeros.
    ns::Widget odd = conversionTextWidget();
    // The colour text is cut and escaped like the content, so it cannot open a tag in the HTML.
    odd.richTextInfo.content.textAttributes[0].attributes.textColor = "#FF\"><x";
    odd.richTextInfo.content.textAttributes[0].attributes.backgroundColor = "#00000000";
    const std::string html = props(odd)["divHtml"];
    EXPECT_EQ(html.find("<x"), std::string::npos) << html;
    EXPECT_NE(html.find("color:#&quot;&gt;&lt;x;"), std::string::npos) << html;
    EXPECT_NE(html.find("background-color:#000000;"), std::string::npos) << html;
}

TEST_F(CloudConversion, TextPropsStylesAndPlayModes) {
    // 7900 ms is truncated to 7. The second paragraph's text is left out of the HTML, but its
    // settings still shape divStyle.
    ns::Widget text = conversionTextWidget("first", "BOLD", false, "Arial");
    text.duration = 7900;
    ns::RichTextContent& content = text.richTextInfo.content;
    content.displayStyle.offset.y = 6;
    content.paragraphs[0].verticalAlignment = "TOP";
    content.paragraphs[0].horizontalAlignment = "LEFT";
    content.paragraphs[0].backgroundColor = "#FF102030";
    ns::Paragraph second;
    second.verticalAlignment = "BOTTOM";
    second.horizontalAlignment = "JUSTIFY";  // not recognised: the first's stays
    second.backgroundColor = "#00000000 ";
    second.letterSpacing = 4;
    second.lineSpacing = 7;
    second.lines.push_back(ns::Line{{ns::Seg{1, "second"}}});
    content.paragraphs.push_back(second);
    const json p = props(text);
    EXPECT_EQ(p["divHtml"].get<std::string>().find("second"), std::string::npos);
    // vertical-align, letter-spacing and lineSpacing come from the second paragraph. text-align
    // keeps the first paragraph's "left", because JUSTIFY is not recognised.
    EXPECT_EQ(p["divStyle"], (json{{"display", "table-cell"},
                                  {"vertical-align", "bottom"},
                                  {"text-align", "left"},
                                  {"letter-spacing", "4px"},
                                  {"lineSpacing", "7px"},
                                  {"word-wrap", "break-word"},
                                  {"word-break", "break-all"},
                                  {"font-family", "Arial"},
                                  {"font-size", "20px"},
                                  {"line-height", "22px"},
                                  {"padding-left", "4px"},
                                  {"padding-right", "4px"}}));
    // The background comes from the first paragraph, with the alpha digits dropped.
    EXPECT_EQ(p["backgroundColor"], "#102030");
    EXPECT_EQ(p["lineHeight"], "22px");
    EXPECT_EQ(p["duration"], 7);
    EXPECT_EQ(p["oldPlayTimes"], 7);
    EXPECT_EQ(p["durationText"], 5);
    EXPECT_EQ(p["offsetY"], 6);
    EXPECT_EQ(p["mediaName"], "文本");
    EXPECT_EQ(p["readingOrder"], 1);
    EXPECT_EQ(p["backgroundMusic"], (json{{"id", ""}, {"name", ""}, {"duration", 0}, {"isTextSync", 0}}));

    const struct {
        const char* type;
        const char* animation;
        int playMode;
        const char* scroll;
        json pageSwitch;
    } cases[] = {
        {"SCROLL", "MARQUEE_UP", 0, "41", {{"inAnimationType", 1}, {"inAnimationDuration", 1}, {"remainDuration", 1}}},
        {"SCROLL", "MARQUEE_DOWN", 0, "43", {{"inAnimationType", 1}, {"inAnimationDuration", 1}, {"remainDuration", 1}}},
        {"SCROLL", "MARQUEE_RIGHT", 0, "42", {{"inAnimationType", 1}, {"inAnimationDuration", 1}, {"remainDuration", 1}}},
        {"SCROLL", "OTHER", 0, "40", {{"inAnimationType", 1}, {"inAnimationDuration", 1}, {"remainDuration", 1}}},
        {"PAGE_SWITCH", "MARQUEE_UP", 1, "40",
         {{"inAnimationType", 13}, {"inAnimationDuration", 1}, {"remainDuration", 5}}},
        {"STATIC", "MARQUEE_UP", 2, "40", {{"inAnimationType", 1}, {"inAnimationDuration", 1}, {"remainDuration", 1}}},
    };
    // SCROLL maps each animation to its code, and unknown ones to "40". PAGE_SWITCH gives playMode
    // 1, animationType 13 from 0x23, and remainDuration 5 from the 5000 ms widget. STATIC gives 2.
    // The speed 4.7 is truncated to 4, and the head-tail spacing "15" becomes loopMargin 15.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.animation);
        ns::Widget w = conversionTextWidget();
        ns::DisplayStyle& display = w.richTextInfo.content.displayStyle;
        display.type = c.type;
        display.scrollAttributes.effects.animation = c.animation;
        display.scrollAttributes.effects.speed = 4.7f;
        display.scrollAttributes.effects.isHeadTail = true;
        display.scrollAttributes.effects.headTailSpacing = "15";
        display.pageSwitchAttributes.inAnimation.type = 0x23;
        const json q = props(w);
        EXPECT_EQ(q["playMode"], c.playMode);
        EXPECT_EQ(q["scroll"], (json{{"animation", c.scroll}, {"speed", 4}, {"loop", true}, {"loopMargin", 15}}));
        EXPECT_EQ(q["pageSwitch"], c.pageSwitch);
    }
}

// ---- clocks and weather ---------------------------------------------------

TEST_F(CloudConversion, ClockItems) {
    ns::Widget clock = conversionTestWidget("DIGITAL_CLOCK", 10900);
    clock.digitalClock.zone = "Asia/Tokyo";
    clock.digitalClock.textAttributes.textColor = "#FF00FF00";
    clock.digitalClock.textAttributes.font.size = 30;
    const struct {
        const char* regular;
        const char* date;
        const char* time;
        int multiline;
        int timeStyle;
        bool amPm;
        const char* separator;
    } cases[] = {
        {"$yyyy$-$MM$-$dd$\n$HH$:$mm$:$ss$", "yyyy-MM-dd", "HH:mm:", 1, 24, false, "-"},
        {"yyyy/MM/dd&week hh:mm:ss", "yyyy/MM/dd", "hh:mm:ss", 0, 12, true, "/"},
    };
    // The language "cn" shows as "zh-CN". "#FF00FF00" becomes "#00FF00", and 10900 ms gives 10.
    // The pattern decides the formats, the 12- or 24-hour style, am/pm and the separator. The font
    // is always "Microsoft YaHei".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.regular);
        clock.digitalClock.regular = c.regular;
        const json list = items({clock}, "cn");
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0]["widgetType"], 4);
        EXPECT_EQ(list[0]["id"], 11);
        const json& p = list[0]["props"];
        EXPECT_EQ(p["dateFormat"], c.date);
        EXPECT_EQ(p["timeFormat"], c.time);
        EXPECT_EQ(p["multiline"], c.multiline);
        EXPECT_EQ(p["timeStyle"], c.timeStyle);
        EXPECT_EQ(p["amPmEnable"], c.amPm);
        EXPECT_EQ(p["dateSeparator"], c.separator);
        EXPECT_EQ(p["lang"], "zh-CN");
        EXPECT_EQ(p["color"], "#00FF00");
        EXPECT_EQ(p["fontSize"], 30);
        EXPECT_EQ(p["fontFamily"], "Microsoft YaHei");
        EXPECT_EQ(p["duration"], 10);
        EXPECT_EQ(p["zone"], "Asia/Tokyo");
        EXPECT_EQ(p["source"], "/plugin/clock/custom/index.html");
        EXPECT_EQ(p["name"], "数字时钟");
        EXPECT_EQ(p["yearStyle"], 4);
        EXPECT_EQ(p["weekStyle"], 1);
        EXPECT_TRUE(p["dateEnable"] && p["weekEnable"] && p["timeEnable"]);
    }

    // An analog clock ignores its own face.
    ns::Widget plain = conversionTestWidget("ANALOG_CLOCK", 4000);
    ns::Widget styled = plain;
    styled.analogClock.hourHand.color = "#FFFF0000";
    // The language "CN" is kept as it is. The hour-hand colour changes nothing: the props hold
    // only the window box, the seconds, the name, the language and the plugin source.
    const json a = props(plain, "CN");
    EXPECT_EQ(a, props(styled, "CN"));
    EXPECT_EQ(a, (json{{"width", 1920.0}, {"height", 1080.0}, {"top", 0.0}, {"left", 0.0}, {"duration", 4.0},
                       {"name", "模拟时钟"}, {"lang", "CN"}, {"source", "/plugin/analogclock/general/index.html"}}));
}

TEST_F(CloudConversion, WeatherItems) {
    ns::Widget weather = conversionTestWidget("SIMPLE_WEATHER", 20000);
    weather.simpleWeather.area.city = "Rome";
    weather.simpleWeather.area.cityCode = "CN101";
    weather.simpleWeather.refreshPeriod = 1800000;
    weather.simpleWeather.textAttributes.textColor = "#80ABCDEF";
    weather.simpleWeather.textAttributes.font.family = {};
    const struct {
        const char* regular;
        std::set<std::string> shown;
    } labels[] = {
        {"Humidity: 40%\nWind: 3", {"humidEnable", "windEnable"}},
        {"当前温度", {"currentTempEnable", "tempEnable"}},
        {"Current Temperature", {"currentTempEnable", "tempEnable"}},
        {"Clima Humedad Energía eólica", {"weatherEnable", "humidEnable", "windEnable"}},
        {"天気 現在温度", {"weatherEnable", "currentTempEnable", "tempEnable"}},
        {"", {}},
    };
    // The label text is searched for words in several languages, and each word found sets its
    // flag. An empty label sets none.
    for (const auto& c : labels) {
        SCOPED_TRACE(c.regular);
        weather.simpleWeather.regular = c.regular;
        const json p = props(weather);
        for (const char* flag : {"weatherEnable", "tempEnable", "windEnable", "humidEnable", "currentTempEnable"})
            EXPECT_EQ(p[flag], c.shown.count(flag) == 1) << flag;
    }

    const struct {
        const char* style;
        bool bold;
        bool italic;
    } styles[] = {{"NORMAL", false, false}, {"BOLD", true, false}, {"ITALIC", false, true},
                  {"BOLD_ITALIC", true, true}, {"OTHER", false, false}};
    // Only the four known styles set bold or italic; any other style sets neither.
    for (const auto& s : styles) {
        SCOPED_TRACE(s.style);
        weather.simpleWeather.textAttributes.font.style = s.style;
        const json p = props(weather);
        EXPECT_EQ(p["bold"], s.bold);
        EXPECT_EQ(p["italic"], s.italic);
    }

    weather.simpleWeather.temperatureUnit = "Fahrenheit";
    const json p = props(weather);
    // "Fahrenheit" gives unit 1, and 1800000 ms gives 30 minutes. An empty family falls back to
    // "Microsoft YaHei". "#80ABCDEF" loses its alpha digits.
    EXPECT_EQ(p["tempUnit"], 1);
    EXPECT_EQ(p["refreshPeriod"], 30);
    EXPECT_EQ(p["fontFamily"], "Microsoft YaHei");
    EXPECT_EQ(p["color"], "#ABCDEF");
    // The interface is built from the weather host. The coordinates come from the fixture's city
    // reply for cityCode "CN101".
    EXPECT_EQ(p["interface"], "https://weather.test:8443/api/weather/integration");
    EXPECT_EQ(p["address"], "Rome");
    EXPECT_EQ(p["longitude"], -46.63);
    EXPECT_EQ(p["latitude"], -23.55);
    EXPECT_EQ(p["duration"], 20);
    EXPECT_EQ(p["unitSymbol"], 1);
    EXPECT_EQ(p["isShowInOneLine"], 0);
    EXPECT_EQ(p["name"], "天气");
}

// The city search never holds the conversion up, and its failures only
// leave the coordinates at 0.
TEST_F(CloudConversion, CitySearchFailuresLeaveCoordinatesAtZero) {
    ns::Widget weather = conversionTestWidget("SIMPLE_WEATHER", 1000);
    weather.simpleWeather.area.city = "Oslo & Bergen";
    weather.simpleWeather.area.cityCode = "NO1";
    // A different cid, HTML, a list that is not an array, a transport error and a reply held past
    // the wait (2 s at scale 0.2) all end with coordinates of 0. The interface is still set.
    const RecordedHttpReply replies[] = {
        {0, R"({"list":[{"cid":"NO2","lat":"1","lon":"2"}]})"},  // no such city
        {0, "<html>"},
        {0, R"({"list":"x"})"},
        {ERR_CALLBACK_TIMEOUT, "request error"},
        {0, R"({"list":[{"cid":"NO1","lat":"1","lon":"2"}]})", true},  // held past the wait
    };
    for (const RecordedHttpReply& reply : replies) {
        SCOPED_TRACE(reply.text);
        m_cityReply = reply;
        const json p = props(weather);
        EXPECT_EQ(p["longitude"], 0);
        EXPECT_EQ(p["latitude"], 0);
        EXPECT_EQ(p["interface"], "https://weather.test:8443/api/weather/integration");
    }
    // "&" in the city name is sent as %26.
    EXPECT_EQ(m_http.calls("/api/city/search").back().url,
              "https://weather.test:8443/api/city/search?location=Oslo%20%26%20Bergen&lang=world&number=50");
    // Releases the held reply; the conversion that waited for it has already finished.
    m_http.release();  // the late answer finds nobody waiting

    // No weather host: no search, no interface address.
    setWeatherHost("");
    const size_t searches = m_http.calls("/api/city/search").size();
    m_cityReply = {0, R"({"list":[{"cid":"NO1","lat":"1","lon":"2"}]})"};
    const json p = props(weather);
    EXPECT_EQ(p["interface"], "");
    EXPECT_EQ(p["longitude"], 0);
    EXPECT_EQ(m_http.calls("/api/city/search").size(), searches);
}

// ---- failures -------------------------------------------------------------

TEST_F(CloudConversion, FailuresAreOneJsonErrorWithoutDocument) {
    // The text variants keep a picture widget in front, so the picture list is requested before
    // the text fails.
    auto textWith = [](const std::function<void(ns::RichTextContent&)>& change) {
        ns::Widget w = conversionTextWidget();
        change(w.richTextInfo.content);
        return conversionTestPlaylist({conversionTestWindow({conversionTestWidget("PICTURE", 1000), w})});
    };
    auto clockWith = [](const char* regular) {
        ns::Widget w = conversionTestWidget("DIGITAL_CLOCK", 1000);
        w.digitalClock.regular = regular;
        return conversionTestPlaylist({conversionTestWindow({w})});
    };
    auto playlistText = [](const ns::Playlist& p) {
        std::string text;
        ns::to_string(p, text);
        return text;
    };
    // A GIF asks for the picture list, and a video for the video list, so each list's failures can
    // be reached.
    const ns::Playlist pictures = conversionTestPlaylist({conversionTestWindow({conversionTestWidget("GIF", 1000)})});
    const ns::Playlist videos = conversionTestPlaylist({conversionTestWindow({conversionTestWidget("VIDEO", 1000)})});
    const struct {
        const char* what;
        std::string playlist;
        std::string pictureReply;
        std::string videoReply;
    } cases[] = {
        {"no stored page", "", "", ""},
        {"unreadable page", "{\"sceneItems\":[", "", ""},
        {"no scene", R"({"name":"x","sceneItems":[]})", "", ""},
        {"no text attribute", playlistText(textWith([](auto& c) { c.textAttributes.clear(); })), "", ""},
        {"no paragraph", playlistText(textWith([](auto& c) { c.paragraphs.clear(); })), "", ""},
        {"no line", playlistText(textWith([](auto& c) { c.paragraphs[0].lines.clear(); })), "", ""},
        {"no seg", playlistText(textWith([](auto& c) { c.paragraphs[0].lines[0].segs.clear(); })), "", ""},
        {"no font family", playlistText(textWith([](auto& c) { c.textAttributes[0].attributes.font.family.clear(); })),
         "", ""},
        {"uncuttable clock", playlistText(clockWith("yyyy-MM-dd")), "", ""},
        {"clock colon too early", playlistText(clockWith("h:mm")), "", ""},
        {"picture list no JSON", playlistText(pictures), "<html>", ""},
        {"picture list refused", playlistText(pictures), R"({"status":[20000001]})", ""},
        {"video list no JSON", playlistText(videos), "", "not json"},
        {"video list token over", playlistText(videos), "", R"({"status":[40000001]})"},
    };
    // Every failure, whether in reading the page, in a widget or in a media list, yields code 16
    // with "json error" and no document.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_pictureReply = c.pictureReply;
        m_videoReply = c.videoReply;
        const ProgramConversionResult r = convert(c.playlist);
        EXPECT_EQ(r.code, 16);
        EXPECT_EQ(r.message, "json error");
        EXPECT_TRUE(r.document.empty());
        EXPECT_FALSE(r.ok());
    }
    // The request itself unreadable.
    const ProgramConversionResult r = m_conversion->editALLProgramQelto("{\"qeltoToken\":\"tok-P\"", "1", "");
    EXPECT_EQ(r.code, 16);
    EXPECT_TRUE(r.document.empty());
}

// ---- the city search over the real client ---------------------------------

TEST_F(CloudConversion, CitySearchGoesToTheWeatherHostOverVerifiedTls) {
    // The real client runs over the temporary directory, and the local weather cloud serves its
    // certificate from it.
    store().setString(DorvanFieldName::SDKRootDir, dir());
    dorvan_test::LocalCloud weatherCloud(dir());
    weatherCloud.reply("GET", "/api/city/search", 200, dorvan_test::twoWindowCityReply());
    // A time scale of 1.0 gives the TLS handshake the full wait.
    setWeatherHost(weatherCloud.host(), 1.0);  // TLS handshakes within the full 10 s
    HttpHelper http;
    ProgramProtoConversion conversion(m_requester, store(), http);
    ns::Widget weather = conversionTestWidget("SIMPLE_WEATHER", 1000);
    weather.simpleWeather.area.city = "São Paulo";
    weather.simpleWeather.area.cityCode = "CN101";
    store().setStringWithProgramID(kConversionProgramId, DorvanFieldName::PLAYLIST, [&] {
        std::string text;
        ns::to_string(conversionTestPlaylist({conversionTestWindow({weather})}), text);
        return text;
    }());
    const std::string request = dorvan_test::twoWindowUploadRequest(kConversionProgramId);
    const ProgramConversionResult r = conversion.editALLProgramQelto(request, "1", "");
    ASSERT_TRUE(r.ok()) << r.message;
    const json p = json::parse(r.document)["pageData"][0]["layers"][0]["props"]["items"][0]["props"];
    EXPECT_EQ(p["longitude"], -46.63);
    EXPECT_EQ(p["latitude"], -23.55);
    // The interface address points at the weather cloud that answered the search.
    EXPECT_EQ(p["interface"], weatherCloud.url("/api/weather/integration"));
    const auto sent = weatherCloud.requests("/api/city/search");
    ASSERT_EQ(sent.size(), 1u);
    // The real client sends the same percent-encoded query as the recorded one.
    EXPECT_EQ(sent[0].target, "/api/city/search?location=S%C3%A3o%20Paulo&lang=world&number=50");

    // A weather host whose certificate the kit does not trust is not asked.
    dorvan_test::LocalCloud untrusted(dir(), dorvan_test::LocalCloud::Trust::Untrusted);
    untrusted.reply("GET", "/api/city/search", 200, dorvan_test::twoWindowCityReply());
    setWeatherHost(untrusted.host(), 1.0);
    const ProgramConversionResult refused = conversion.editALLProgramQelto(request, "1", "");
    ASSERT_TRUE(refused.ok()) << refused.message;
    const json q = json::parse(refused.document)["pageData"][0]["layers"][0]["props"]["items"][0]["props"];
    EXPECT_EQ(q["longitude"], 0);
    EXPECT_TRUE(untrusted.requests("/api/city/search").empty());
}
