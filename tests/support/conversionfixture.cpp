/*
 * Builds the two-window test program, the cloud replies that go with it and the document it is
 * expected to become. twoWindowPlaylist assembles the program from windows and widgets made by
 * local helpers, and twoWindowPlaylistText serializes it. The reply functions return fixed JSON
 * texts. twoWindowGoldenDocument loads the expected document and fills in the weather host.
 * numberedIdentifiers turns random identifiers into stable numbers, so a produced document can be
 * compared with the golden one.
 */
#include "conversionfixture.h"

#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/programdocument.h"

namespace dorvan_test {

const char* const kTwoWindowVideoContent = "harbour video bytes";

namespace {

// Layout values are percentage strings, and each window is named "window <id>".
ns::WidgetContainers conversionWindow(int32_t id, int32_t zOrder, const char* x, const char* y, const char* width,
                                      const char* height) {
    ns::WidgetContainers window;
    window.id = id;
    window.name = "window " + std::to_string(id);
    window.zOrder = zOrder;
    window.layout.x = x;
    window.layout.y = y;
    window.layout.width = width;
    window.layout.height = height;
    return window;
}

// durationTime is left empty on every widget made here, so the length is held in duration alone.
ns::Widget conversionWidget(int32_t id, const char* name, const char* type, int64_t duration) {
    ns::Widget w;
    w.id = id;
    w.name = name;
    w.type = type;
    w.duration = duration;
    w.durationTime = "";
    return w;
}

}  // namespace

ns::Playlist twoWindowPlaylist(const std::string& picturePath, const std::string& videoPath) {
    // The first window covers the left half at full height and lies below the second (zOrder 0
    // against 1).
    ns::WidgetContainers first = conversionWindow(1, 0, "0.0%", "0.0%", "50.0%", "100.0%");
    ns::Widget picture = conversionWidget(1, "sunrise[(_3)].jpg", "PICTURE", 7500);
    picture.displayRatio = "FULL";
    picture.originalDataSource = picturePath;
    picture.inAnimation.type = 0x23;
    picture.isSupportSpecialEffects = true;
    picture.scrollAttribute.scrollAttributes.effects.animation = "MARQUEE_RIGHT";
    picture.scrollAttribute.scrollAttributes.effects.speed = 2.9f;
    first.contents.widgets.push_back(picture);

    ns::Widget video = conversionWidget(2, "harbour.mp4", "VIDEO", 12000);
    video.displayRatio = "ORIGINAL_SIZE";
    video.originalDataSource = videoPath;
    first.contents.widgets.push_back(video);

    ns::Widget text = conversionWidget(3, "greeting", "ARCH_TEXT", 5500);
    // The text widget scrolls upward with head-to-tail spacing, one text attribute and a single
    // line of two segments.
    ns::RichTextContent& content = text.richTextInfo.content;
    content.displayStyle.type = "SCROLL";
    content.displayStyle.scrollAttributes.effects.animation = "MARQUEE_UP";
    content.displayStyle.scrollAttributes.effects.speed = 3.5f;
    content.displayStyle.scrollAttributes.effects.isHeadTail = true;
    content.displayStyle.scrollAttributes.effects.headTailSpacing = "12";
    content.displayStyle.offset.y = 4;
    ns::TextAttribute look;
    look.attributes.textColor = "#FF00FF00";
    look.attributes.backgroundColor = "#00000000 ";
    look.attributes.font.family = {"Noto Sans", "Arial"};
    look.attributes.font.style = "BOLD";
    look.attributes.font.size = 20;
    content.textAttributes.push_back(look);
    ns::Paragraph paragraph;
    paragraph.verticalAlignment = "CENTER";
    paragraph.horizontalAlignment = "RIGHT";
    paragraph.backgroundColor = "#FF102030";
    paragraph.lineSpacing = 3;
    paragraph.letterSpacing = 1;
    ns::Line line;
    // This segment holds <, >, & and double quotes, all characters that HTML or JSON output has to
    // escape.
    line.segs.push_back({1, "Hello <world> & \"friends\""});
    line.segs.push_back({1, " not shown"});
    paragraph.lines.push_back(line);
    content.paragraphs.push_back(paragraph);
    first.contents.widgets.push_back(text);

    // The second window covers the top half of the right side.
    ns::WidgetContainers second = conversionWindow(2, 1, "50.0%", "0.0%", "50.0%", "50.0%");
    ns::Widget clock = conversionWidget(4, "clock", "DIGITAL_CLOCK", 10000);
    clock.digitalClock.zone = "Europe/Berlin";
    clock.digitalClock.regular = "$yyyy$-$MM$-$dd$\n$HH$:$mm$:$ss$";
    clock.digitalClock.textAttributes.textColor = "#FF00FF00";
    clock.digitalClock.textAttributes.font.size = 24;
    second.contents.widgets.push_back(clock);

    ns::Widget weather = conversionWidget(5, "weather", "SIMPLE_WEATHER", 20000);
    // The city name is non-ASCII. Its cityCode CN101 is the second entry of twoWindowCityReply
    // (lat -23.55, lon -46.63).
    weather.simpleWeather.area.city = "São Paulo";
    weather.simpleWeather.area.cityCode = "CN101";
    weather.simpleWeather.temperatureUnit = "Celsius";
    weather.simpleWeather.regular = "Weather\nTemperature\nHumidity";
    weather.simpleWeather.isShowInOneLine = true;
    weather.simpleWeather.refreshPeriod = 1800000;
    weather.simpleWeather.textAttributes.textColor = "#FF112233";
    weather.simpleWeather.textAttributes.font.family = {"Arial"};
    weather.simpleWeather.textAttributes.font.style = "BOLD_ITALIC";
    weather.simpleWeather.textAttributes.font.size = 18;
    weather.simpleWeather.textAttributes.font.isUnderline = true;
    second.contents.widgets.push_back(weather);

    ns::SceneItems scene;
    scene.id = 1;
    scene.name = "scene";
    scene.page.id = 1;
    scene.page.name = "Page one";
    // The page holds both windows in this order, window 1 first.
    scene.page.widgetContainers = {first, second};
    ns::Playlist playlist;
    playlist.id = 1;
    playlist.name = "two windows";
    playlist.sceneItems.push_back(scene);
    return playlist;
}

std::string twoWindowPlaylistText(const std::string& picturePath, const std::string& videoPath) {
    std::string text;
    ns::to_string(twoWindowPlaylist(picturePath, videoPath), text);
    return text;
}

// id, programWidth and programHeight are numbers written as strings, and programInfo is the text
// "{}".
std::string twoWindowUploadRequest(long long programId, const std::string& type) {
    return nlohmann::json{{"id", std::to_string(programId)},
                          {"qeltoToken", "tok-P"},
                          {"node", "us"},
                          {"lang", "en"},
                          {"operateType", ""},
                          {"type", type},
                          {"mobile", false},
                          {"programInfo", "{}"},
                          {"programWidth", "1920"},
                          {"programHeight", "1080"},
                          {"ignoreMobileUpload", false}}
        .dump();
}

std::string twoWindowPictureListReply() {
    // Picture p-1 carries every field. Picture p-2 has no ossDir, pictureAddress, workgroup or
    // duration_time, so a reader of this reply meets missing keys. The count "2" matches the list.
    return R"({"status":[10000001],"data":{"count":"2","mediaList":[)"
           R"({"mid":"p-1","mediaName":"sunrise.jpg","ossDir":"oss/p1","usageOssDir":"https://oss.test/p1.jpg",)"
           R"("pictureAddress":"https://oss.test/p1-thumb.jpg","workgroup":{"is_public":"0"},)"
           R"("media_entity":{"size":"2048","width":"1920","height":"1080","unique":"uniq-p1","duration_time":""}},)"
           R"({"mid":"p-2","mediaName":"other.jpg","usageOssDir":"https://oss.test/p2.jpg",)"
           R"("media_entity":{"size":"1","width":"2","height":"3","unique":"uniq-p2"}}]}})";
}

std::string twoWindowVideoListReply() {
    // This video is the only media entry here with a non-empty duration_time, "00:01:30".
    return R"({"status":[10000001],"data":{"count":"1","mediaList":[)"
           R"({"mid":"v-1","mediaName":"harbour.mp4","ossDir":"oss/v1","usageOssDir":"https://oss.test/v1.mp4",)"
           R"("pictureAddress":"https://oss.test/v1-thumb.jpg","workgroup":{"is_public":"0"},)"
           R"("media_entity":{"size":"4096","width":"1280","height":"720","unique":"uniq-v1",)"
           R"("duration_time":"00:01:30"}}]}})";
}

std::string twoWindowCityReply() {
    return R"({"list":[{"cid":"CN100","lat":"1.5","lon":"2.5"},{"cid":"CN101","lat":"-23.55","lon":"-46.63"}]})";
}

std::string twoWindowGoldenDocument(const std::string& weatherHost) {
    // The file is found under the source directory given at build time as DORVAN_SOURCE_DIR.
    std::ifstream in(std::string(DORVAN_SOURCE_DIR) + "/tests/dorvancore/qeltoprogram/twowindow.golden.json");
    std::stringstream text;
    text << in.rdbuf();
    // Parsing and dumping again gives the compact form that nlohmann::json writes, so the golden
    // file's spacing does not matter when it is compared with another dump.
    std::string golden = nlohmann::json::parse(text.str()).dump();
    const std::string mark = "{weatherHost}";
    // Every "{weatherHost}" is replaced, and each search starts again from the beginning.
    for (size_t at; (at = golden.find(mark)) != std::string::npos;) golden.replace(at, mark.size(), weatherHost);
    return golden;
}

// Scans the document once, left to right, trying both prefixes at each position. A position that
// starts no identifier is copied as a single character.
std::string numberedIdentifiers(const std::string& document, size_t* distinct) {
    static const char* const prefixes[] = {"_Layer_", "_Page_"};
    std::map<std::string, size_t> numbers;
    std::string out;
    size_t at = 0;
    while (at < document.size()) {
        bool replaced = false;
        for (const char* prefix : prefixes) {
            const std::string p = prefix;
            // A match needs the prefix followed by room for seven characters and a closing '_'.
            if (document.compare(at, p.size(), p) != 0 || at + p.size() + 8 > document.size()) continue;
            const std::string id = document.substr(at + p.size(), 7);
            // Only lowercase letters and digits count. Any other character, or a missing '_' after
            // the seven, leaves the text as it is.
            if (document[at + p.size() + 7] != '_' ||
                id.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz") != std::string::npos)
                continue;
            // The number argument is computed before insertion: a new identifier gets the next
            // number, and emplace keeps the old number for a repeat. The key includes the prefix,
            // so _Layer_ and _Page_ identifiers share one sequence. For example, "_Layer_a1b2c3d_
            // _Page_zz00000_ _Layer_a1b2c3d_" becomes "_Layer_#1_ _Page_#2_ _Layer_#1_", with
            // distinct set to 2.
            const auto known = numbers.emplace(p + id, numbers.size() + 1).first;
            out += p + "#" + std::to_string(known->second) + "_";
            // The scan skips the prefix, the seven characters and the '_'.
            at += p.size() + 8;
            replaced = true;
            break;
        }
        if (!replaced) out += document[at++];
    }
    // distinct may be null, in which case the count is not reported.
    if (distinct) *distinct = numbers.size();
    return out;
}

}  // namespace dorvan_test
