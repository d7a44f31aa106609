// The program document: play list, scenes, pages, windows and widget groups
// in the stored form, and the terminal-file form derived from it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "jsonserializer/programdocument.h"
#include "jsontesting.h"

namespace {

using namespace jsontest;
using nlohmann::json;

// Builds one scene whose page has one window, holding a group with a clock and a picture plus a
// video directly in the window; the test compares how each level is written.
ns::Playlist samplePlaylist() {
    ns::Widget clock;
    clock.id = 11;
    clock.type = "DIGITAL_CLOCK";
    clock.durationTime = "0:00:07";
    clock.digitalClock.regular = "hh:mm";
    clock.digitalClock.weekTemplates = {"日", "一"};

    ns::Widget picture;
    picture.id = 12;
    picture.type = "PICTURE";
    picture.dataSource = "/m/a.png";
    picture.isSupportSpecialEffects = true;
    picture.scrollAttribute.scrollAttributes.effects.speed = 2.5f;
    picture.thumbnailAddress = "/t/a.png";

    ns::WidgetGroups group;
    group.id = 3;
    group.name = "g";
    group.enable = true;
    group.duration = 7000;
    // Brace order is x, y, width, height, as the terminal check of the group layout confirms.
    group.layout = {1, 2, 3, 4};
    group.contents.widgets = {clock, picture};

    ns::Widget video;
    video.id = 13;
    video.type = "VIDEO";
    video.functionStorage = "client";
    video.durationTime = "0:01:00";

    ns::WidgetContainers window;
    window.id = 9;
    // Window layout values are texts, unlike the group's numeric layout.
    window.layout.x = "0.5";
    window.contents.widgetGroups = {group};
    window.contents.widgets = {video};

    ns::SceneItems scene;
    scene.id = 1;
    scene.originalDataSource = "orig";
    // Constraint brace order puts the cron list between the two time texts.
    scene.constraints.push_back({"s", {"0 0 8 * * ?"}, "e"});
    scene.page.id = 5;
    scene.page.widgetContainers = {window};

    ns::Playlist p;
    p.id = 42;
    p.name = "prog";
    p.uuid = "u";
    p.pickPolicy = "ORDER_MODE";
    p.sceneItems = {scene};
    return p;
}

TEST(ProgramDocument, GroupInWindowSurvivesStoreAndTerminalForm) {
    // Writing, reading and writing again must give the same stored text.
    const std::string stored = write(samplePlaylist());
    const auto back = readOk<ns::Playlist>(stored);
    EXPECT_EQ(write(back), stored);
    const auto& groups = back.sceneItems.at(0).page.widgetContainers.at(0).contents.widgetGroups;
    ASSERT_EQ(groups.at(0).contents.widgets.size(), 2u);
    // In stored form, group widgets sit under the singular key "content".
    EXPECT_NE(stored.find(R"("content":{"widgets":[)"), std::string::npos);

    // terminalPlaylist derives the terminal form from the read-back list; its checks show what is
    // dropped or defaulted.
    const ns::PlaylistForJson terminal = ns::terminalPlaylist(back);
    const json t = json::parse(write(terminal));
    EXPECT_EQ(t["id"], 42);
    EXPECT_EQ(t["pickPolicy"], "ORDER_MODE");
    const json& scene = t["sceneItems"][0];
    // originalDataSource is stored only, while "type" and the window pickPolicy arrive as defaults
    // never set in the sample.
    EXPECT_FALSE(scene.contains("originalDataSource"));
    EXPECT_EQ(scene["constraints"][0]["cron"][0], "0 0 8 * * ?");
    EXPECT_EQ(scene["type"], "PLAYLIST");
    const json& window = scene["page"]["widgetContainers"][0];
    EXPECT_EQ(window["layout"]["x"], "0.5");
    EXPECT_EQ(window["pickPolicy"], "ORDER");

    // Group widgets stay stored widgets: everything survives, the picture's
    // flag and scroll settings included.
    const json& group = window["contents"]["widgetGroups"][0];
    // Group layout stays numeric in terminal form, unlike the window's text layout.
    EXPECT_EQ(group["layout"], json::parse(R"({"x":1,"y":2,"width":3,"height":4})"));
    EXPECT_EQ(group["duration"], 7000);
    const json& widgets = group["content"]["widgets"];
    ASSERT_EQ(widgets.size(), 2u);
    EXPECT_EQ(widgets[0]["metadata"]["regular"], "hh:mm");
    EXPECT_EQ(widgets[0]["durationTime"], "0:00:07");
    EXPECT_EQ(widgets[1]["isSupportSpecialEffects"], true);
    EXPECT_EQ(widgets[1]["thumbnailAddress"], "/t/a.png");
    EXPECT_EQ(widgets[1]["metadata"]["scrollAttributes"]["effects"]["speed"], 2.5);

    // A window's own widgets take the terminal form.
    const json& video = window["contents"]["widgets"][0];
    EXPECT_EQ(video["id"], 13);
    // Stored-only members of a window's own widgets are all dropped.
    for (const char* gone : {"durationTime", "functionStorage", "thumbnailAddress", "isSupportSpecialEffects"})
        EXPECT_FALSE(video.contains(gone)) << gone;

    // The terminal text reads back as the same terminal play list.
    EXPECT_EQ(write(readOk<ns::PlaylistForJson>(write(terminal))), write(terminal));
}

TEST(ProgramDocument, GroupWidgetKeys) {
    // Host page texts may carry the widgets under "contents", which wins.
    auto g = readOk<ns::WidgetGroups>(R"({"contents":{"widgets":[{"type":"VIDEO"}]},"content":{"widgets":[]}})");
    EXPECT_EQ(g.contents.widgets.size(), 1u);
    // With only "content" present, it is read; the written form always uses "content", never
    // "contents".
    g = readOk<ns::WidgetGroups>(R"({"content":{"widgets":[{"type":"AUDIO"},{"type":"GIF"}]}})");
    EXPECT_EQ(g.contents.widgets.size(), 2u);
    const json written = json::parse(write(g));
    EXPECT_TRUE(written.contains("content"));
    EXPECT_FALSE(written.contains("contents"));
    // A fresh group writes every key with zero, empty or false values.
    EXPECT_EQ(write(ns::WidgetGroups{}),
              R"({"backgroundColor":"","backgroundDrawable":"","backgroundMusic":"","content":{"widgets":[]},"duration":0,)"
              R"("enable":false,"id":0,"inAnimation":{"duration":0,"type":0},"layout":{"height":0,"width":0,"x":0,"y":0},)"
              R"("name":"","outAnimation":{"duration":0,"type":0},"repeatCount":0,"zOrder":0})");
    // Nested records are read fresh, so keys missing from inAnimation and layout come back zero.
    g = readOk<ns::WidgetGroups>(R"({"inAnimation":{},"layout":{"x":7}})");
    EXPECT_EQ(g.inAnimation.duration, 0);
    EXPECT_EQ(g.layout.width, 0);
}

TEST(ProgramDocument, FreshAndPartialReads) {
    // Only the play list id defaults to -1; the other members start empty.
    EXPECT_EQ(write(ns::Playlist{}), R"({"id":-1,"name":"","pickPolicy":"","sceneItems":[],"uuid":""})");
    ns::Playlist p;
    p.name = "kept";
    // Non-object texts like "[]" and "null" are accepted and leave the record as it was.
    EXPECT_EQ(readError("[]", p), "");
    EXPECT_EQ(readError("null", p), "");
    EXPECT_EQ(readError(R"({"sceneItems":[{}]})", p), "");
    EXPECT_EQ(p.name, "kept");
    // A stored scene read from {} takes its non-zero defaults: backgroundColor "#00ff0000",
    // duration 10000, enable true, repeatCount 1, rules TIMES, type PLAYLIST.
    EXPECT_EQ(write(p.sceneItems.at(0)),
              R"({"backgroundColor":"#00ff0000","backgroundDrawable":"","backgroundMusic":"","constraints":[],)"
              R"("duration":10000,"enable":true,"id":0,"name":"","originalDataSource":"","page":{"id":0,"name":"",)"
              R"("widgetContainers":[],"widgetGroups":[],"widgets":[]},"repeatCount":1,"rules":"TIMES","type":"PLAYLIST"})");
    const auto t = readOk<ns::PlaylistForJson>(R"({"sceneItems":[{}]})");
    // The terminal scene has no such defaults: everything is empty, zero or false.
    EXPECT_EQ(write(t.sceneItems.at(0)),
              R"({"backgroundColor":"","backgroundDrawable":"","backgroundMusic":"","constraints":[],"duration":0,)"
              R"("enable":false,"id":0,"name":"","page":{"id":0,"name":"","widgetContainers":[],"widgetGroups":[],)"
              R"("widgets":[]},"repeatCount":0,"rules":"","type":""})");

    // Ids read leniently: 3.9 truncates to 3 and true gives 1.
    const auto ids = readOk<ns::SceneItems>(R"({"id":3.9,"page":{"id":true}})");
    EXPECT_EQ(ids.id, 3);
    EXPECT_EQ(ids.page.id, 1);

    // Pre-filled widgets vanish because the page is rebuilt from the text, which has none.
    ns::SceneItems scene;
    scene.page.widgets.resize(2);
    EXPECT_EQ(readError(R"({"page":{"name":"n"}})", scene), "");
    EXPECT_TRUE(scene.page.widgets.empty());
    EXPECT_EQ(write(readOk<ns::Constraints>(R"({"cron":["c"]})")), R"({"cron":["c"],"endTime":"","startTime":""})");

    // Windows: stored and terminal defaults, fresh nested records.
    const auto page = readOk<ns::ScenePage>(R"({"widgetContainers":[{}]})");
    const json w = json::parse(write(page.widgetContainers.at(0)));
    // Stored windows default to a transparent background, ORDER, a full-size layout of texts and a
    // coloured border; terminal windows default to empty texts.
    EXPECT_EQ(w["backgroundColor"], "#00000000");
    EXPECT_EQ(w["pickPolicy"], "ORDER");
    EXPECT_EQ(w["layout"], json::parse(R"({"x":"0","y":"0","width":"1","height":"1"})"));
    EXPECT_EQ(w["border"]["foregroundColor"], "#FF008000");
    EXPECT_EQ(w["contents"], json::parse(R"({"widgets":[],"widgetGroups":[]})"));
    const auto tpage = readOk<ns::ScenePageForJson>(R"({"widgetContainers":[{}]})");
    EXPECT_EQ(tpage.widgetContainers.at(0).backgroundColor, "");
    EXPECT_EQ(tpage.widgetContainers.at(0).pickPolicy, "");

    // A partial read into a used window resets layout, border and contents to defaults before
    // filling them, so width "0.3" becomes "1", border width 0 and widgets empty; pickCount 2.7
    // truncates to 2.
    ns::WidgetContainers window;
    window.layout.width = "0.3";
    window.border.width = 4;
    window.contents.widgets.resize(1);
    EXPECT_EQ(readError(R"({"layout":{"x":"0.5"},"border":{},"contents":{"widgetGroups":[]},"pickCount":2.7})", window), "");
    EXPECT_EQ(write(window.layout), R"({"height":"1","width":"1","x":"0.5","y":"0"})");
    EXPECT_EQ(window.border.width, 0);
    EXPECT_TRUE(window.contents.widgets.empty());
    EXPECT_EQ(window.pickCount, 2);
}

TEST(ProgramDocument, ReadFailures) {
    using F = std::string (*)(const std::string&);
    struct Case { F read; const char* text; const char* error; };
    // Where a lenient read truncates numbers, these keys still reject the wrong JSON kind, and a
    // widget without "type" fails.
    const Case cases[] = {
        {freshError<ns::Playlist>, R"({"id":true})", "[json.exception.type_error.302] type must be number, but is boolean"},
        {freshError<ns::Playlist>, R"({"sceneItems":[{"constraints":null}]})", "[json.exception.type_error.302] type must be array, but is null"},
        {freshError<ns::Playlist>, R"({"sceneItems":[{"duration":"10"}]})", "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::Playlist>, R"({"sceneItems":[{"duration":true}]})", "[json.exception.type_error.302] type must be number, but is boolean"},
        {freshError<ns::PlaylistForJson>, R"({"sceneItems":[{"enable":1}]})", "[json.exception.type_error.302] type must be boolean, but is number"},
        {freshError<ns::ScenePage>, R"({"widgetContainers":[{"layout":{"x":0.5}}]})", "[json.exception.type_error.302] type must be string, but is number"},
        {freshError<ns::ScenePage>, R"({"widgetContainers":[{"pickCount":"2"}]})", "[json.exception.type_error.302] type must be number, but is string"},
        {freshError<ns::ScenePage>, R"({"widgets":[{"name":"no type"}]})", "[json.exception.out_of_range.403] key 'type' not found"},
        {freshError<ns::WidgetGroups>, R"({"duration":false})", "[json.exception.type_error.302] type must be number, but is boolean"},
        // "enable" is listed before "duration", so it is the one reported.
        {freshError<ns::WidgetGroups>, R"({"duration":"1","enable":2})", "[json.exception.type_error.302] type must be boolean, but is number"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.error) << c.text;
}

}  // namespace
