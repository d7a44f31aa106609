// Page and widget operations of the editor on a store in a temporary root:
// every case reads the stored play list back, and a failure must leave it
// as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <thread>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "datamanager/datamanager.h"
#include "dorvanerror.h"
#include "exporthost.h"
#include "fakerequester.h"
#include "ftp/ftpclient.h"
#include "jsonserializer/programdocument.h"
#include "programeditor/programeditor.h"
#include "tempstore.h"

using dorvan_test::Answer;
using dorvan_test::CallbackProbe;
using dorvan_test::FakeRequester;
using dorvan_test::onlyAnswer;
using dorvan_test::TempStore;
using json = nlohmann::json;

namespace {

// Every case stores its play list under this id. kProgram + 1 never has one stored, and several
// checks confirm that failing calls do not create it.
constexpr int32_t kProgram = 3;

// Wraps the editor over the shared DataManager store and a fake requester. The static helpers
// write and read a program's PLAYLIST field as JSON text, so each case can compare the stored list
// before and after a call.
class PageOpsTest : public TempStore {
protected:
    using Op = void (ProgramEditor::*)(const std::string&, CompletionCallback);

    // Runs one operation; it must answer exactly once, on this thread.
    Answer call(Op op, const json& request) { return callText(op, request.dump()); }
    // Takes raw text so cases can pass requests that are not valid JSON.
    Answer callText(Op op, const std::string& request) {
        CallbackProbe probe;
        (m_editor.*op)(request, probe.callback());
        return onlyAnswer(probe.results(), request);
    }

    static IDataManager& store() { return DataManager::getInstance(); }
    static void storePlaylist(const json& playlist, long long id = kProgram) {
        store().setStringWithProgramID(id, DorvanFieldName::PLAYLIST, playlist.dump());
    }
    static std::string storedText(long long id = kProgram) {
        return store().getStringFromProgramID(id, DorvanFieldName::PLAYLIST);
    }
    // Returns a null json when nothing is stored, so a missing play list compares as null instead
    // of failing to parse an empty string.
    static json stored(long long id = kProgram) {
        const std::string text = storedText(id);
        return text.empty() ? json() : json::parse(text);
    }
    static std::string modifyTime() { return store().getStringFromProgramID(kProgram, DorvanFieldName::MODIFY_TIME); }
    static void storeTemplates(const json& templates) {
        store().setString(DorvanFieldName::PROGRAMTEMPLATE, templates.dump());
    }
    // Values are fractions of the page. zindex fills both zindex and index; addPage turns it into
    // each window's zOrder.
    static json region(double left, double top, double width, double height, int zindex = 0) {
        return {{"left", left}, {"top", top}, {"width", width}, {"height", height}, {"zindex", zindex}, {"index", zindex}};
    }
    // Every scene gets id 1 and the name "s" + pageName, so pages are told apart by their page id
    // and checks can find a scene by its name.
    static json scene(int pageId, const std::string& pageName, json windows = json::array()) {
        return {{"id", 1}, {"name", "s" + pageName}, {"page", {{"id", pageId}, {"name", pageName}, {"widgetContainers", windows}}}};
    }
    static json window(int id, json widgets = json::array()) {
        return {{"id", id}, {"name", "w" + std::to_string(id)}, {"contents", {{"widgets", widgets}}}};
    }
    static json widget(int id, const std::string& name = "") {
        return {{"id", id}, {"name", name.empty() ? "n" + std::to_string(id) : name}, {"type", "TEXT"}};
    }
    // The list's own id, name and pickPolicy are fixed here; later checks confirm that edits keep
    // them.
    static json playlist(json scenes) { return {{"id", 1}, {"name", "prog"}, {"pickPolicy", "ORDER_MODE"}, {"sceneItems", scenes}}; }

    FakeRequester m_requester;
    FtpClient m_ftp;
    // Declared after the requester and FTP client it is built from, so both exist when it is
    // constructed.
    ProgramEditor m_editor{m_requester, DataManager::getInstance(), m_ftp};
};

// --- the page locator

TEST_F(PageOpsTest, PageLocatorFindsOnlyTheFirstScenesPageAndStoresItBack) {
    struct Case {
        const char* what;
        json stored;  // null: nothing stored
        int32_t pageId;
        bool found;
    } cases[] = {
        {"no play list", nullptr, 1, false},
        {"play list without id", json{{"name", "x"}, {"sceneItems", json::array({scene(1, "p")})}}, 1, false},
        {"no scene", playlist(json::array()), 1, false},
        {"page only in the second scene", playlist({scene(1, "a"), scene(2, "b")}), 2, false},
        {"first scene's page", playlist({scene(1, "a"), scene(2, "b")}), 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the program first, so a list written by the previous case cannot carry over.
        store().deleteDataFromProgramID(kProgram);
        if (!c.stored.is_null()) storePlaylist(c.stored);
        const std::string before = storedText();
        // The list is read once and handed to the locator. Only the first scene's page can match:
        // "page only in the second scene" misses even though a page with that id exists.
        ns::Playlist list = m_editor.readPlayList(kProgram);
        int calls = 0;
        // On a hit the callback edits the page in place. The whole list, the other scene included,
        // is then stored back with a fresh modify time.
        const bool found = m_editor.analysisPageProgram(list, {kProgram, c.pageId, 0}, [&](ns::ScenePage& page) {
            ++calls;
            page.name = "renamed";
            page.widgetContainers.clear();
        });
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(calls, c.found ? 1 : 0);
        if (!c.found) {
            // On a miss nothing is written, including when nothing was stored before.
            EXPECT_EQ(storedText(), before);
            continue;
        }
        json expected = c.stored;
        expected["sceneItems"][0]["page"]["name"] = "renamed";
        expected["sceneItems"][0]["page"]["widgetContainers"] = json::array();
        const json back = stored();
        EXPECT_EQ(back["sceneItems"][0]["page"]["name"], "renamed");
        EXPECT_EQ(back["sceneItems"][0]["name"], "sa");  // the scene's own members stay
        EXPECT_EQ(back["sceneItems"][1]["page"]["name"], "b");
        EXPECT_EQ(back["name"], "prog");
        EXPECT_EQ(back["sceneItems"][0]["page"]["widgetContainers"], json::array());
        EXPECT_FALSE(modifyTime().empty());
    }
}

// --- addPage

TEST_F(PageOpsTest, AddPageAppendsASceneWithAWindowPerRegion) {
    // The three regions carry zindex 2, 0 and 1 in that order. Windows keep region order and take
    // their zOrder from zindex.
    storePlaylist(playlist({scene(5, "existing")}));
    storeTemplates({{"templates",
                     {{{"tplID", 4}, {"data", {region(0, 0, 0.333333, 1, 2), region(0.333333, 0, 0.25, 0.999, 0),
                                               region(0.583333, 0.5, 1.0, 0.29, 1)}}}}}});
    // The existing page has id 5, yet the new page answers id 1. The new id does not come from
    // existing pages, and a later test shows two added pages both getting 1.
    const Answer a = call(&ProgramEditor::addPage, {{"programID", kProgram}, {"tplID", 4}});
    ASSERT_EQ(a.code, DORVAN_SUCCESS) << a.text;
    const json reply = json::parse(a.text);
    EXPECT_EQ(reply["pageID"], 1);
    const auto& windows = reply["widgetContainers"];
    ASSERT_EQ(windows.size(), 3u);
    // x, y, width, height and zOrder per window, in region order.
    const std::vector<std::vector<std::string>> layouts = {
        {"0%", "0%", "33%", "100%"}, {"33%", "0%", "25%", "99%"}, {"58%", "50%", "100%", "29%"}};
    const int zOrders[] = {2, 0, 1};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& w = windows[i];
        // Window ids count from 1 within the new page, and each name appends that same count.
        EXPECT_EQ(w["id"], i + 1);
        EXPECT_EQ(w["name"], "widgetContainers" + std::to_string(i + 1));
        EXPECT_EQ(w["zOrder"], zOrders[i]);
        EXPECT_EQ(w["enable"], true);
        EXPECT_EQ(w["pickPolicy"], "ORDER");
        EXPECT_EQ(w["backgroundColor"], "#00000000");
        const auto& l = w["layout"];
        EXPECT_EQ((std::vector<std::string>{l["x"], l["y"], l["width"], l["height"]}), layouts[i]);
    }
    const json back = stored();
    ASSERT_EQ(back["sceneItems"].size(), 2u);
    EXPECT_EQ(back["sceneItems"][0]["page"]["name"], "existing");
    const auto& added = back["sceneItems"][1];
    // A new scene takes fixed defaults: type PAGE, rules TIMES, duration 10000, and a constraint
    // covering every weekday.
    EXPECT_EQ(added["name"], "scene1");
    EXPECT_EQ(added["type"], "PAGE");
    EXPECT_EQ(added["rules"], "TIMES");
    EXPECT_EQ(added["duration"], 10000);
    EXPECT_EQ(added["constraints"],
              json::parse(R"([{"startTime":"1970-01-01T00:00:00Z+8:00","cron":["0 0 0 ? * 1,2,3,4,5,6,7"],)"
                          R"("endTime":"4017-12-30T23:59:59Z+8:00"}])"));
    EXPECT_EQ(added["page"]["id"], 1);
    EXPECT_EQ(added["page"]["name"], "page1");
    // The stored page holds exactly the windows that were answered.
    EXPECT_EQ(added["page"]["widgetContainers"], windows);
}

// A plain cut would give 28% for 0.29: in double, 0.29 * 100 is 28.999999999999996, and the float
// 0.29 lies a little below 0.29. The expected 29% therefore shows the product is rounded to some
// precision before the cut, while 0.999 still gives 99%.
TEST_F(PageOpsTest, AddPageTruncatesTheRoundedPercentage) {
    const std::pair<double, const char*> cases[] = {
        {0.333333, "33%"}, {0.25, "25%"}, {1.0, "100%"}, {0.999, "99%"},
        {0.29, "29%"},     {0.57, "57%"}, {0.5, "50%"},  {0, "0%"},
        {static_cast<float>(0.29), "29%"}, {static_cast<float>(0.57), "57%"},
    };
    for (const auto& c : cases) EXPECT_EQ(ProgramEditor::wholePercent(c.first), c.second) << c.first;
}

// Template id 2 appears twice; the answer has two windows, so the later entry wins. Id 0 is looked
// up like any other id. Each call appends one scene, so 1 + 2 gives 3.
TEST_F(PageOpsTest, AddPageTakesTheLastTemplateOfThatIdAndIdZeroIsAnId) {
    storePlaylist(playlist({scene(1, "p")}));
    storeTemplates({{"templates",
                     {{{"tplID", 0}, {"data", {region(0, 0, 0.5, 0.5)}}},
                      {{"tplID", 2}, {"data", {region(0, 0, 1, 1)}}},
                      {{"tplID", 2}, {"data", {region(0, 0, 0.5, 1), region(0.5, 0, 0.5, 1)}}}}}});
    const std::pair<int, size_t> cases[] = {{2, 2}, {0, 1}};
    for (const auto& c : cases) {
        const Answer a = call(&ProgramEditor::addPage, {{"programID", kProgram}, {"tplID", c.first}});
        ASSERT_EQ(a.code, DORVAN_SUCCESS) << a.text;
        EXPECT_EQ(json::parse(a.text)["widgetContainers"].size(), c.second) << c.first;
    }
    EXPECT_EQ(stored()["sceneItems"].size(), 3u);
}

// A missing play list, a missing or unknown template, and a template with an empty region list all
// answer ERR_CALLBACK_NULL. Bad request text or bad template text answers ERR_JSON.
TEST_F(PageOpsTest, AddPageFailuresStoreNothing) {
    const json templates = {{"templates", {{{"tplID", 1}, {"data", {region(0, 0, 1, 1)}}}, {{"tplID", 2}, {"data", json::array()}}}}};
    struct Case {
        const char* what;
        bool playlistStored;
        std::string templates;  // "" none stored
        std::string request;
        uint16_t code;
    } cases[] = {
        {"no play list", false, templates.dump(), R"({"programID":3,"tplID":1})", ERR_CALLBACK_NULL},
        {"no template stored", true, "", R"({"programID":3,"tplID":1})", ERR_CALLBACK_NULL},
        {"unknown template", true, templates.dump(), R"({"programID":3,"tplID":9})", ERR_CALLBACK_NULL},
        {"template without regions", true, templates.dump(), R"({"programID":3,"tplID":2})", ERR_CALLBACK_NULL},
        {"missing key", true, templates.dump(), R"({"programID":3})", ERR_JSON},
        {"malformed request", true, templates.dump(), R"({"programID":3,)", ERR_JSON},
        {"malformed template list", true, "{\"templates\":[", R"({"programID":3,"tplID":1})", ERR_JSON},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store().deleteDataFromProgramID(kProgram);
        if (c.playlistStored) storePlaylist(playlist({scene(1, "p")}));
        // For the "no template stored" case this writes empty text rather than deleting the field.
        store().setString(DorvanFieldName::PROGRAMTEMPLATE, c.templates);
        // Taken after the case's setup, so it also covers the case where no play list exists.
        const std::string before = storedText();
        const Answer a = callText(&ProgramEditor::addPage, c.request);
        EXPECT_EQ(a.code, c.code);
        if (c.code == ERR_CALLBACK_NULL) {
            EXPECT_EQ(a.text, "callback is null");
        }
        EXPECT_EQ(storedText(), before);
    }
}

TEST_F(PageOpsTest, TwoAddedPagesShareIdOneAndTheFirstIsTheOneRead) {
    // Loads the system template list so that tplID 2 and 6 exist.
    ASSERT_EQ(call(&ProgramEditor::setSystemTplInfo, json::parse(ProgramEditor::systemTemplateText())).code, DORVAN_SUCCESS);
    storePlaylist(playlist(json::array()));
    ASSERT_EQ(call(&ProgramEditor::addPage, {{"programID", kProgram}, {"tplID", 2}}).code, DORVAN_SUCCESS);
    ASSERT_EQ(call(&ProgramEditor::addPage, {{"programID", kProgram}, {"tplID", 6}}).code, DORVAN_SUCCESS);
    const json back = stored();
    ASSERT_EQ(back["sceneItems"].size(), 2u);
    // The second added page also gets id 1, so a lookup by id 1 reaches the first scene's page,
    // which came from template 2.
    EXPECT_EQ(back["sceneItems"][1]["page"]["id"], 1);
    const Answer a = call(&ProgramEditor::getPageParam, {{"programID", kProgram}, {"pageID", 1}});
    ASSERT_EQ(a.code, DORVAN_SUCCESS);
    EXPECT_EQ(json::parse(a.text), back["sceneItems"][0]["page"]);
    EXPECT_EQ(json::parse(a.text)["widgetContainers"].size(), 2u);
}

// --- getPageParam

TEST_F(PageOpsTest, GetPageParamAnswersThePageAndStoresItAgain) {
    // The first scene's page holds one window with one widget, so the answer's content can be told
    // apart from the second scene's empty page.
    storePlaylist(playlist({scene(4, "first", {window(1, {widget(1)})}), scene(6, "second")}));
    store().setStringWithProgramID(kProgram, DorvanFieldName::MODIFY_TIME, "1");
    // The answer is compact JSON equal to the stored page. A successful read also stores the list
    // again, which is why the modify time moves away from "1".
    const Answer a = call(&ProgramEditor::getPageParam, {{"programID", kProgram}, {"pageID", 4}});
    ASSERT_EQ(a.code, DORVAN_SUCCESS) << a.text;
    EXPECT_EQ(a.text.find('\n'), std::string::npos);
    EXPECT_EQ(json::parse(a.text), stored()["sceneItems"][0]["page"]);
    EXPECT_EQ(json::parse(a.text)["name"], "first");
    EXPECT_NE(modifyTime(), "1");

    const std::pair<const char*, json> misses[] = {
        {"page of the second scene", {{"programID", kProgram}, {"pageID", 6}}},
        {"program without play list", {{"programID", kProgram + 1}, {"pageID", 4}}},
    };
    // Misses store nothing: the modify time stays "1" and kProgram + 1 stays empty.
    for (const auto& m : misses) {
        store().setStringWithProgramID(kProgram, DorvanFieldName::MODIFY_TIME, "1");
        const Answer miss = call(&ProgramEditor::getPageParam, m.second);
        EXPECT_EQ(miss.code, ERR_CALLBACK_NULL) << m.first;
        EXPECT_EQ(modifyTime(), "1") << m.first;
        EXPECT_EQ(storedText(kProgram + 1), "") << m.first;
    }
}

// --- setPageParams

TEST_F(PageOpsTest, SetPageParamsReplacesTheScenes) {
    // setPageParams replaces only sceneItems; the list's id, name and pickPolicy stay as they
    // were.
    storePlaylist(playlist({scene(1, "old"), scene(2, "older")}));
    json own = scene(7, "own");
    // A scene sent with its own constraints keeps them. The bare scene has none and receives the
    // default constraint.
    own["constraints"] = {{{"startTime", "a"}, {"cron", {"c"}}, {"endTime", "b"}}};
    json bare = scene(8, "bare");
    // Each layout value is parsed as a number, multiplied by 100 and written with two decimals
    // plus "%". So "0.5" becomes "50.00%", "0.999" becomes "99.90%" and "-0.25" becomes "-25.00%".
    // A value already ending in "%" is multiplied as well: "50.00%" becomes "5000.00%".
    bare["page"]["widgetContainers"] = {
        {{"id", 1}, {"layout", {{"x", "0.5"}, {"y", "50.00%"}, {"width", "0.29"}, {"height", "1"}}}},
        {{"id", 2}, {"layout", {{"x", "0"}, {"y", "0.333333"}, {"width", "0.999"}, {"height", "-0.25"}}}}};
    const Answer a = call(&ProgramEditor::setPageParams, {{"programID", kProgram}, {"sceneItems", {own, bare}}});
    ASSERT_EQ(a.code, DORVAN_SUCCESS);
    EXPECT_EQ(a.text, "Success");
    const json back = stored();
    EXPECT_EQ(back["id"], 1);
    EXPECT_EQ(back["name"], "prog");
    EXPECT_EQ(back["pickPolicy"], "ORDER_MODE");
    ASSERT_EQ(back["sceneItems"].size(), 2u);
    EXPECT_EQ(back["sceneItems"][0]["constraints"], own["constraints"]);
    EXPECT_EQ(back["sceneItems"][1]["constraints"],
              json::parse(R"([{"startTime":"1970-01-01T00:00:00Z+8:00","cron":["0 0 0 ? * 1,2,3,4,5,6,7"],)"
                          R"("endTime":"4017-12-30T23:59:59Z+8:00"}])"));
    const auto& windows = back["sceneItems"][1]["page"]["widgetContainers"];
    const std::vector<std::vector<std::string>> layouts = {{"50.00%", "5000.00%", "29.00%", "100.00%"},
                                                           {"0.00%", "33.33%", "99.90%", "-25.00%"}};
    for (size_t i = 0; i < 2; ++i) {
        const auto& l = windows[i]["layout"];
        EXPECT_EQ((std::vector<std::string>{l["x"], l["y"], l["width"], l["height"]}), layouts[i]) << i;
    }
}

// An empty scene list answers ERR_PARAM_IS_EXCEPTION, and a layout value that is not a number
// answers ERR_COMMON. Either way the whole request fails before anything is stored.
TEST_F(PageOpsTest, SetPageParamsFailuresStoreNothing) {
    json badLayout = scene(1, "p");
    badLayout["page"]["widgetContainers"] = {{{"id", 1}, {"layout", {{"x", "0.5"}, {"y", "left"}, {"width", "1"}, {"height", "1"}}}}};
    struct Case {
        const char* what;
        long long program;
        json request;
        uint16_t code;
    } cases[] = {
        {"empty scene list", kProgram, {{"programID", kProgram}, {"sceneItems", json::array()}}, ERR_PARAM_IS_EXCEPTION},
        {"layout that is no number", kProgram, {{"programID", kProgram}, {"sceneItems", {badLayout}}}, ERR_COMMON},
        {"missing scene list", kProgram, {{"programID", kProgram}}, ERR_JSON},
        {"scene list of the wrong type", kProgram, {{"programID", kProgram}, {"sceneItems", 4}}, ERR_JSON},
        {"program without play list", kProgram + 1, {{"programID", kProgram + 1}, {"sceneItems", {scene(1, "p")}}},
         ERR_CALLBACK_NULL},
    };
    storePlaylist(playlist({scene(1, "kept")}));
    store().setStringWithProgramID(kProgram, DorvanFieldName::MODIFY_TIME, "1");
    // Taken once for all cases, since no failing case may write.
    const std::string before = storedText();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(call(&ProgramEditor::setPageParams, c.request).code, c.code);
        EXPECT_EQ(storedText(), before);
        EXPECT_EQ(modifyTime(), "1");
        EXPECT_EQ(storedText(kProgram + 1), "");
    }
}

// --- deletePage

TEST_F(PageOpsTest, DeletePageTakesOutOneSceneOfThatPage) {
    // Any scene's page can be deleted, unlike the first-scene-only locator. Only the first scene
    // with a matching page id is removed: with two scenes of page 1, "a" goes and "b" stays.
    struct Case {
        const char* what;
        json stored;  // null: nothing stored
        int32_t pageId;
        uint16_t code;
        std::vector<std::string> pagesLeft;
    } cases[] = {
        {"the only page", playlist({scene(1, "a")}), 1, DORVAN_SUCCESS, {}},
        {"a later page", playlist({scene(1, "a"), scene(2, "b"), scene(3, "c")}), 2, DORVAN_SUCCESS, {"a", "c"}},
        {"one of two with that id", playlist({scene(1, "a"), scene(1, "b")}), 1, DORVAN_SUCCESS, {"b"}},
        {"unknown page", playlist({scene(1, "a")}), 9, ERR_CALLBACK_NULL, {"a"}},
        {"no scene", playlist(json::array()), 1, ERR_CALLBACK_NULL, {}},
        {"no play list", nullptr, 1, ERR_CALLBACK_NULL, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store().deleteDataFromProgramID(kProgram);
        if (!c.stored.is_null()) storePlaylist(c.stored);
        const Answer a = call(&ProgramEditor::deletePage, {{"programID", kProgram}, {"pageID", c.pageId}});
        EXPECT_EQ(a.code, c.code);
        EXPECT_EQ(a.text, c.code == DORVAN_SUCCESS ? "Success" : "callback is null");
        // With no play list stored, the failed delete must not create one.
        if (c.stored.is_null()) {
            EXPECT_EQ(storedText(), "");
            continue;
        }
        std::vector<std::string> left;
        const json back = stored();
        for (const auto& s : back["sceneItems"]) left.push_back(s["page"]["name"]);
        EXPECT_EQ(left, c.pagesLeft);
    }
}

// --- widgets

class WidgetOpsTest : public PageOpsTest {
protected:
    // Page 2 of the first scene: window 1 with widgets, window 4 empty; a
    // later scene has a window 9.
    void SetUp() override {
        // Both scenes use page id 2, so operations must reach the first scene's page. Window 1
        // holds a duplicate id 5 for the set, get and delete cases.
        PageOpsTest::SetUp();
        storePlaylist(playlist({scene(2, "p", {window(1, m_widgets), window(4)}), scene(2, "later", {window(9)})}));
        store().setStringWithProgramID(kProgram, DorvanFieldName::MODIFY_TIME, "1");
    }
    static json widgets(int windowIndex) {
        return stored()["sceneItems"][0]["page"]["widgetContainers"][windowIndex]["contents"]["widgets"];
    }
    static std::vector<int> ids(const json& list) {
        std::vector<int> out;
        for (const auto& w : list) out.push_back(w["id"]);
        return out;
    }
    static json at(int window, json more = json::object()) {
        json r = {{"programID", kProgram}, {"pageID", 2}, {"widgetContainerID", window}};
        r.update(more);
        return r;
    }
    static json item(const std::string& mediaType, json w) { return {{"widgetMediaType", mediaType}, {"widget", w}}; }

    // Built as a member before SetUp runs, so SetUp can store it.
    json m_widgets = {widget(3, "a"), widget(7, "b"), widget(5, "c"), widget(5, "d"), widget(2, "e")};
};

// New ids continue after the window's largest id, 7, giving 8 and 9 in taskInfo order. Each
// widget's own id (40, 0) is ignored, its type is replaced by widgetMediaType, and its name is
// kept.
TEST_F(WidgetOpsTest, AddWidgetNumbersAfterTheLargestIdAndTakesTheMediaType) {
    json gif = widget(40, "g");
    gif["type"] = "GIF";
    const Answer a = call(&ProgramEditor::addWidget,
                          at(1, {{"taskInfo", {item("PICTURE", gif), item("VIDEO", widget(0, "v"))}}}));
    ASSERT_EQ(a.code, DORVAN_SUCCESS) << a.text;
    EXPECT_EQ(json::parse(a.text), json::parse(R"({"widgetID":[8,9]})"));
    const json list = widgets(0);
    EXPECT_EQ(ids(list), (std::vector<int>{3, 7, 5, 5, 2, 8, 9}));
    EXPECT_EQ(list[5]["type"], "PICTURE");
    EXPECT_EQ(list[5]["name"], "g");
    EXPECT_EQ(list[6]["type"], "VIDEO");
    EXPECT_NE(modifyTime(), "1");

    // Starting ids on other windows: none, only negative ones, none added.
    struct Case {
        const char* what;
        json existing;
        size_t items;
        std::vector<int> answered;
    } cases[] = {
        {"empty window", json::array(), 2, {1, 2}},
        {"only id -4", {widget(-4)}, 1, {1}},
        {"no item", {widget(6)}, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        storePlaylist(playlist({scene(2, "p", {window(1, c.existing)})}));
        json items = json::array();
        for (size_t i = 0; i < c.items; ++i) items.push_back(item("TEXT", widget(1)));
        const Answer b = call(&ProgramEditor::addWidget, at(1, {{"taskInfo", items}}));
        ASSERT_EQ(b.code, DORVAN_SUCCESS) << b.text;
        EXPECT_EQ(json::parse(b.text)["widgetID"].get<std::vector<int>>(), c.answered);
        EXPECT_EQ(widgets(0).size(), c.existing.size() + c.items);
    }
}

TEST_F(WidgetOpsTest, ConcurrentEditsOfOneWindowKeepEveryWidget) {
    // Each edit reads, changes and stores the whole play list: two host
    // threads must not store over each other's change.
    storePlaylist(playlist({scene(2, "p", {window(1)})}));
    // 4 threads each add 10 widgets. After sorting, the ids must be exactly 1..40; a lost update
    // would show fewer ids or duplicates. Each callback checks its code on its own thread.
    std::vector<std::thread> hosts;
    for (int t = 0; t < 4; ++t) {
        hosts.emplace_back([this] {
            for (int i = 0; i < 10; ++i)
                m_editor.addWidget(at(1, {{"taskInfo", {item("TEXT", widget(1))}}}).dump(),
                                   [](uint16_t code, const char*) { EXPECT_EQ(code, DORVAN_SUCCESS); });
        });
    }
    for (auto& h : hosts) h.join();
    std::vector<int> got = ids(widgets(0));
    std::sort(got.begin(), got.end());
    std::vector<int> want(40);
    std::iota(want.begin(), want.end(), 1);
    EXPECT_EQ(got, want);
}

TEST_F(WidgetOpsTest, AddWidgetRefusesIdsPastTheIntegerRange) {
    // One more id fits (2147483647), but the second would overflow int32. The whole call fails
    // with ERR_COMMON and stores neither widget.
    storePlaylist(playlist({scene(2, "p", {window(1, {widget(2147483646)})})}));
    const std::string before = storedText();
    const Answer a = call(&ProgramEditor::addWidget, at(1, {{"taskInfo", {item("TEXT", widget(1)), item("TEXT", widget(1))}}}));
    EXPECT_EQ(a.code, ERR_COMMON);
    EXPECT_EQ(storedText(), before);
}

TEST_F(WidgetOpsTest, SetWidgetParamReplacesEveryWidgetOfThatId) {
    // Both widgets with id 5 get the new widget's content, yet keep id 5: the sent widget's id 9
    // is not taken. An id that matches nothing still answers Success.
    const struct {
        int32_t id;
        std::vector<std::string> names;
    } cases[] = {
        {6, {"a", "b", "c", "d", "e"}},  // no such widget: success, nothing changed
        {5, {"a", "b", "new", "new", "e"}},
    };
    for (const auto& c : cases) {
        const Answer a = call(&ProgramEditor::setWidgetParam, at(1, {{"widgetID", c.id}, {"widget", widget(9, "new")}}));
        EXPECT_EQ(a.code, DORVAN_SUCCESS);
        EXPECT_EQ(a.text, "Success");
        std::vector<std::string> names;
        const json list = widgets(0);
        for (const auto& w : list) names.push_back(w["name"]);
        EXPECT_EQ(names, c.names) << c.id;
        EXPECT_EQ(ids(list), (std::vector<int>{3, 7, 5, 5, 2})) << c.id;
    }
}

TEST_F(WidgetOpsTest, GetWidgetParamAnswersTheLastMatchOrNothing) {
    // With two widgets of id 5, the answer is "d", the later one. An unknown id answers success
    // with empty text.
    const std::pair<int32_t, const char*> cases[] = {{7, "b"}, {5, "d"}, {6, ""}};
    for (const auto& c : cases) {
        store().setStringWithProgramID(kProgram, DorvanFieldName::MODIFY_TIME, "1");
        const Answer a = call(&ProgramEditor::getWidgetParam, at(1, {{"widgetID", c.first}}));
        ASSERT_EQ(a.code, DORVAN_SUCCESS) << c.first;
        if (*c.second == '\0') {
            EXPECT_EQ(a.text, "");
        } else {
            EXPECT_EQ(json::parse(a.text)["name"], c.second);
            EXPECT_EQ(json::parse(a.text)["id"], c.first);
        }
        EXPECT_NE(modifyTime(), "1") << c.first;  // stored again even on a read
    }
}

TEST_F(WidgetOpsTest, DeleteWidgetRemovesEveryListedIdAndKeepsTheOrder) {
    // Repeated ids and the unknown id 11 are accepted, and both widgets with id 5 go. Deleting
    // from the empty window 4 also succeeds and leaves window 1 as it was.
    const Answer a = call(&ProgramEditor::deleteWidget, at(1, {{"widgetID", {2, 2, 5, 11}}}));
    EXPECT_EQ(a.code, DORVAN_SUCCESS);
    EXPECT_EQ(a.text, "Success");
    EXPECT_EQ(ids(widgets(0)), (std::vector<int>{3, 7}));
    EXPECT_EQ(call(&ProgramEditor::deleteWidget, at(4, {{"widgetID", {3}}})).code, DORVAN_SUCCESS);
    EXPECT_EQ(ids(widgets(0)), (std::vector<int>{3, 7}));
}

TEST_F(WidgetOpsTest, EveryWidgetOperationFailsWithoutItsWindowAndStoresNothing) {
    const std::pair<Op, json> ops[] = {
        {&ProgramEditor::addWidget, {{"taskInfo", {item("TEXT", widget(1))}}}},
        {&ProgramEditor::setWidgetParam, {{"widgetID", 3}, {"widget", widget(3, "x")}}},
        {&ProgramEditor::getWidgetParam, {{"widgetID", 3}}},
        {&ProgramEditor::deleteWidget, {{"widgetID", {3}}}},
    };
    const struct {
        const char* what;
        long long program;
        int32_t page;
        int32_t window;
        uint16_t code;
    } misses[] = {
        {"window of a later scene", kProgram, 2, 9, ERR_CALLBACK_NULL},
        {"no such window", kProgram, 2, 5, ERR_CALLBACK_NULL},
        {"page id not the first page's", kProgram, 3, 1, ERR_CALLBACK_NULL},
        {"program without play list", kProgram + 1, 2, 1, ERR_CALLBACK_NULL},
    };
    const std::string before = storedText();
    for (const auto& op : ops) {
        for (const auto& m : misses) {
            SCOPED_TRACE(m.what);
            json request = op.second;
            request.update({{"programID", m.program}, {"pageID", m.page}, {"widgetContainerID", m.window}});
            const Answer a = call(op.first, request);
            EXPECT_EQ(a.code, m.code);
            EXPECT_EQ(a.text, "callback is null");
        }
        // Without widgetContainerID each operation answers ERR_JSON.
        json noWindowKey = op.second;
        noWindowKey.update({{"programID", kProgram}, {"pageID", 2}});
        EXPECT_EQ(call(op.first, noWindowKey).code, ERR_JSON);
        EXPECT_EQ(storedText(), before);
        EXPECT_EQ(modifyTime(), "1");
        EXPECT_EQ(storedText(kProgram + 1), "");
    }
    // A stored play list that does not parse is a JSON error, left as it is.
    store().setStringWithProgramID(kProgram, DorvanFieldName::PLAYLIST, "{\"id\":");
    EXPECT_EQ(call(&ProgramEditor::getWidgetParam, at(1, {{"widgetID", 3}})).code, ERR_JSON);
    EXPECT_EQ(storedText(), "{\"id\":");
}

}  // namespace
