// Page templates through the public header on a temporary root: start-up
// seeding and repair, and the template life cycle. Each TEST runs in its own
// process: one core each.
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "datamanager/datamanager.h"
#include "dorvancommon.h"
#include "dorvancore.h"
#include "dorvancore/dorvancore.h"
#include "dorvanerror.h"
#include "exporthost.h"
#include "programeditor/programeditor.h"
#include "testroot.h"

namespace exportprogram_test {

using dorvan_test::Answer;
using dorvan_test::CallbackProbe;
using dorvan_test::ExportHost;
using json = nlohmann::json;

namespace {

std::string stored() { return DataManager::getInstance().getString(DorvanFieldName::PROGRAMTEMPLATE); }

class ExportProgram : public ExportHost {};

// Start-up seeding leaves six system templates with ids 1 to 6. Every one has a 400 by 400 size.
// Each window's "index" equals its position in the template's "data" list.
TEST_F(ExportProgram, StartUpSeedsAndRepairsSystemTemplates) {
    const json list = json::parse(stored()).at("templates");
    ASSERT_EQ(list.size(), 6u);
    // These are the expected window counts per stored template, in stored order. Positions 3 and 4
    // are templates 4 and 5, whose thirds are checked below: the first splits by width and the
    // second by height.
    const size_t windows[] = {1, 2, 2, 3, 3, 4};
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i]["tplID"], i + 1);
        EXPECT_EQ(list[i]["isSystemTpl"], true);
        EXPECT_EQ(list[i]["size"], json::parse(R"({"height":400,"width":400})"));
        ASSERT_EQ(list[i]["data"].size(), windows[i]);
        for (size_t w = 0; w < windows[i]; ++w) EXPECT_EQ(list[i]["data"][w]["index"], w);
    }
    const json& cols = list[3]["data"];
    const json& rows = list[4]["data"];
    // Thirds are stored cut to six places, so they are compared exactly as the doubles 0.333333
    // and 0.666666, not as 1/3 and 2/3.
    for (int w = 0; w < 3; ++w) {
        EXPECT_EQ(cols[w]["width"].get<double>(), 0.333333);
        EXPECT_EQ(rows[w]["height"].get<double>(), 0.333333);
    }
    EXPECT_EQ(cols[2]["left"].get<double>(), 0.666666);
    EXPECT_EQ(rows[2]["top"].get<double>(), 0.666666);
    // The second window of template 2 starts at half the width, so that template is a left and
    // right split.
    EXPECT_EQ(list[1]["data"][1]["left"].get<double>(), 0.5);
    // Seeded templates are not customer templates, so with only those stored the answer is an
    // empty list. An empty parameter string is accepted here.
    EXPECT_EQ(one(getCustomerTpl, "").text, R"({"templates":[]})");
}

TEST_F(ExportProgram, TemplateLifeCycle) {
    // The request carries two entries under "data". Only the first entry's window list is kept,
    // and the given 1920 by 1080 "size" replaces the default.
    const std::string windows = R"({"data":[{"data":[{"width":0.25,"height":1,"left":0,"top":0,"zindex":0,"index":0}]},)"
                                R"({"data":[{"width":1,"height":1}]}],"size":{"height":1080,"width":1920}})";
    // New ids continue after the six seeded ones, so the first add gets 7.
    EXPECT_EQ(one(addTpl, windows), (Answer{0, R"({"tplID":7})"}));
    // Without a "size", template 8 takes the default width of 400, seen in users[1] below.
    EXPECT_EQ(one(addTpl, R"({"data":[{"data":[]}]})"), (Answer{0, R"({"tplID":8})"}));
    // Only templates whose isSystemTpl is false come back, in add order: 7, then 8.
    json users = json::parse(one(getCustomerTpl, "{}").text).at("templates");
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0]["data"].size(), 1u);  // only the first window list
    EXPECT_EQ(users[0]["size"]["width"], 1920);
    EXPECT_EQ(users[1]["size"]["width"], 400);
    EXPECT_EQ(users[1]["isSystemTpl"], false);

    // Editing keeps id, flag and position; a system template can be edited.
    EXPECT_EQ(one(editTpl, R"({"tplID":2,"data":[{"width":1,"height":1}]})").code, 0);
    // Template 2 still sits at position 1 after the edit, so the edit replaces its data in place
    // rather than removing and re-adding it.
    json list = json::parse(stored()).at("templates");
    EXPECT_EQ(list[1]["tplID"], 2);
    EXPECT_EQ(list[1]["isSystemTpl"], true);
    EXPECT_EQ(list[1]["data"].size(), 1u);
    // An id that is not stored is refused with the template-id error, and the error's name is the
    // text.
    EXPECT_EQ(one(editTpl, R"({"tplID":99,"data":[]})"), (Answer{ERR_TEMPLATEID_IS_ERROR, "TEMPLATEID_IS_ERROR"}));

    // Deleting the last template frees its id again; unknown ids are skipped.
    const std::string before = stored();
    // Id 99 is skipped, the call still succeeds, and the stored text stays byte for byte the same.
    EXPECT_EQ(one(deleteTpl, R"({"tplID":[99]})").code, 0);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(one(deleteTpl, R"({"tplID":[8]})").code, 0);
    // Ids are handed out one above the highest stored id, so 8 comes back here. After the list is
    // emptied below, the next id is 1.
    EXPECT_EQ(one(addTpl, R"({"data":[{"data":[]}]})").text, R"({"tplID":8})");

    // Failures leave the store as it was.
    const std::string kept = stored();
    // An empty "data" list fails with ERR_COMMON. A "size" that lacks "height" fails as a JSON
    // error.
    EXPECT_EQ(one(addTpl, R"({"data":[]})").code, ERR_COMMON);
    EXPECT_EQ(one(addTpl, R"({"data":[{"data":[]}],"size":{"width":3}})").code, ERR_JSON);
    // An "isSystemTpl" given as a number is rejected as a JSON error, and so is a delete body that
    // does not parse.
    EXPECT_EQ(one(editTpl, R"({"tplID":1,"isSystemTpl":1})").code, ERR_JSON);
    EXPECT_EQ(one(deleteTpl, "{").code, ERR_JSON);
    EXPECT_EQ(stored(), kept);

    // A host list replaces everything; an empty one still counts as stored.
    EXPECT_EQ(one(setSystemTplInfo, R"({"data":[]})"), (Answer{0, "Success"}));
    EXPECT_EQ(stored(), R"({"templates":[]})");
    EXPECT_EQ(one(getCustomerTpl, "").text, R"({"templates":[]})");
    EXPECT_EQ(one(addTpl, R"({"data":[{"data":[]}]})").text, R"({"tplID":1})");
}

// An empty stored string makes each template call answer the database-empty error. None of these
// calls reseeds the store, so it stays empty.
TEST_F(ExportProgram, EmptyStoreAndShortLists) {
    DataManager::getInstance().setString(DorvanFieldName::PROGRAMTEMPLATE, "");
    const Answer empty{ERR_PROGRAMTEMPLATE_DATABASE_EMPTY, "PROGRAMTEMPLATE_DATABASE_EMPTY"};
    EXPECT_EQ(one(addTpl, R"({"data":[{"data":[]}]})"), empty);
    EXPECT_EQ(one(editTpl, R"({"tplID":1})"), empty);
    EXPECT_EQ(one(deleteTpl, R"({"tplID":[1]})"), empty);
    EXPECT_EQ(one(getCustomerTpl, ""), empty);
    EXPECT_EQ(stored(), "");

    // The start-up repair skips templates and windows a host list lacks.
    auto editor = DorvanCore::getInstance().module<ProgramEditor>();
    ASSERT_TRUE(editor);
    // Neither list may throw. The second has templates 1 to 3 with no "data" at all, and template
    // 4 with a single window.
    const char* lists[] = {
        R"({"templates":[]})",
        R"({"templates":[{"tplID":1},{"tplID":2},{"tplID":3},{"tplID":4,"data":[{"width":1}]}]})",
    };
    for (const char* text : lists) {
        DataManager::getInstance().setString(DorvanFieldName::PROGRAMTEMPLATE, text);
        EXPECT_NO_THROW(editor->adaptSystemTpl()) << text;
    }
    // Template 4's one window gets the third width from the system layout. The two windows it
    // lacks are not added, so its count stays 1.
    EXPECT_EQ(json::parse(stored())["templates"][3]["data"][0]["width"].get<double>(), 0.333333);
    EXPECT_EQ(json::parse(stored())["templates"][3]["data"].size(), 1u);
}

// Reads one field of one program row from the store as text.
std::string program(long long id, DorvanFieldName field) {
    return DataManager::getInstance().getStringFromProgramID(id, field);
}

// Builds a createProgram request for a 1920 by 1080 program, with winInfo defaulting to an empty
// object. The name is pasted in without escaping, so names used here must not contain quotes.
std::string createText(const std::string& name, int tplID, const std::string& winInfo = "{}") {
    return R"({"name":")" + name + R"(","width":1920,"height":1080,"tplID":)" + std::to_string(tplID) +
           R"(,"winInfo":)" + winInfo + "}";
}

// Calls getProgram and returns its "programList". A non-zero code is recorded as a test failure,
// but parsing still runs. With reset true, the request sets isResetMediaUrl, which also rewrites
// stored media paths.
json listed(bool reset = false) {
    const Answer reply = ExportHost::one(getProgram, reset ? R"({"isResetMediaUrl":true})" : "{}");
    EXPECT_EQ(reply.code, 0);
    return json::parse(reply.text).at("programList");
}

// A new program gets a set of linked documents, each named with the program id. These are the play
// solution, its relation, the schedule constraint, the plan, the playlist, plus its size and
// modify time.
TEST_F(ExportProgram, DefaultDocumentsOfANewProgram) {
    // An earlier program row makes the new one number 7.
    DataManager::getInstance().setStringWithProgramID(6, DorvanFieldName::width, "1");
    const std::string window = R"({"width":1.0,"height":1.0,"left":0.0,"top":0.0,"zindex":0,"index":0})";
    // No template with tplID 0 is stored, yet creation succeeds, and the page gets the single
    // full-size window given in winInfo.
    EXPECT_EQ(one(createProgram, createText("P", 0, window)).text, R"({"onSuccess":{"programID":7}})");

    const std::string solution =
        R"({"itemCount":1,"items":[{"id":1,"layout":{"height":"100%","width":"100%","x":"0","y":"0"},)"
        R"("name":"local_net_program_task","zOrder":1}],"name":"play_solution7.json","pickType":"DEFAULT",)"
        R"("source":{"platform":1,"type":1},"target":[1],"uuid":"","version":"1.0.0"})";
    const std::string relation =
        R"({"id":1,"name":"playSolutionRelation7.json","relations":[{"playSolutionSource":"play_solution7.json",)"
        R"("scheduleConstraints":[{"constraintId":1,"constraintSource":"schedule_constraint7.json","playlists":[)"
        R"({"playlistId":1,"playlistSource":"playlist7.json"}]}],"taskId":1}]})";
    const std::string constraints =
        R"({"constraints":[{"cron":[],"endTime":"4017-12-30T23:59:59Z+8:00","id":1,)"
        R"("name":"schedule_constraint7.json","priority":1000,"startTime":"1970-01-01T00:00:00Z+8:00"}]})";
    EXPECT_EQ(program(7, DorvanFieldName::PLAYSOLUTION), solution);
    EXPECT_EQ(program(7, DorvanFieldName::PLAYSOLUTIONRELATION), relation);
    EXPECT_EQ(program(7, DorvanFieldName::SCHEDULECONSTRAINT), constraints);
    // The plan names the relation, solution and constraint files with the MD5 of each stored text.
    // Changing any of those documents therefore changes the plan. Its playlists and resources stay
    // empty.
    EXPECT_EQ(program(7, DorvanFieldName::PLAN),
              R"({"id":1,"name":"local_net_plan1","playRelations":[{"fileName":"playSolutionRelation7.json","md5":")" +
                  DorvanCommon::getStringMD5(relation) +
                  R"("}],"playSolutions":[{"fileName":"play_solution7.json","md5":")" +
                  DorvanCommon::getStringMD5(solution) +
                  R"("}],"playlists":[],"resources":[],"scheduleConstraints":[{"fileName":"schedule_constraint7.json",)"
                  R"("md5":")" + DorvanCommon::getStringMD5(constraints) + R"("}],"source":{"platform":1,"type":1}})");
    // Width and height are stored as the request's numbers in text form.
    EXPECT_EQ(program(7, DorvanFieldName::width), "1920");
    EXPECT_EQ(program(7, DorvanFieldName::height), "1080");
    EXPECT_FALSE(program(7, DorvanFieldName::MODIFY_TIME).empty());

    // The playlist carries the program's name and one scene holding one page. The page has one
    // widget container per window.
    const json playlist = json::parse(program(7, DorvanFieldName::PLAYLIST));
    EXPECT_EQ(playlist["id"], 1);
    EXPECT_EQ(playlist["name"], "P");
    EXPECT_EQ(playlist["pickPolicy"], "ORDER_MODE");
    const json& scene = playlist["sceneItems"].at(0);
    EXPECT_EQ(scene["name"], "scene1");
    EXPECT_EQ(scene["type"], "PAGE");
    EXPECT_EQ(scene["backgroundColor"], "#00000000");
    EXPECT_EQ(scene["constraints"], json::parse(R"([{"cron":["0 0 0 ? * 1,2,3,4,5,6,7"],)"
                                                R"("endTime":"4017-12-30T23:59:59Z+8:00","startTime":"1970-01-01T00:00:00Z+8:00"}])"));
    const json& page = scene["page"];
    EXPECT_EQ(page["name"], "page1");
    ASSERT_EQ(page["widgetContainers"].size(), 1u);
    const json& w = page["widgetContainers"][0];
    EXPECT_EQ(w["name"], "widgetContainers1");
    // Window fractions become percentage strings with two decimals, the same form that
    // calculateAccuracy produces.
    EXPECT_EQ(w["layout"], json::parse(R"({"x":"0.00%","y":"0.00%","width":"100.00%","height":"100.00%"})"));
    EXPECT_EQ(w["border"]["foregroundColor"], "#FF008000");
    EXPECT_EQ(w["contents"], json::parse(R"({"widgets":[],"widgetGroups":[]})"));
}

// Program ids count up from 1. The create-time name check tells case apart, so "a" is accepted
// beside "A".
TEST_F(ExportProgram, CreateListRenameDelete) {
    EXPECT_EQ(one(createProgram, createText("A", 6)).text, R"({"onSuccess":{"programID":1}})");
    EXPECT_EQ(one(createProgram, createText("A", 1)).code, ERR_PROGRAM_NAME_REPEAT);
    EXPECT_EQ(one(createProgram, createText("a", 4)).text, R"({"onSuccess":{"programID":2}})");
    // A missing template stores nothing, so no id is used up.
    EXPECT_EQ(one(createProgram, createText("C", 99)), (Answer{ERR_CALLBACK_NULL, "callback is null"}));
    // A request without "winInfo" is a JSON error.
    EXPECT_EQ(one(createProgram, R"({"name":"C","width":1,"height":1,"tplID":1})").code, ERR_JSON);
    EXPECT_EQ(one(createProgram, createText("C", 1)).text, R"({"onSuccess":{"programID":3}})");

    json list = listed();
    ASSERT_EQ(list.size(), 3u);
    // The modify time sorts the listing but is not part of any listed program.
    for (const auto& p : list) EXPECT_FALSE(p.contains("time"));
    // Template 6: four quarters; template 4: thirds.
    json quarters, thirds;
    // Template 6 gives four windows and template 4 gives three. The programs are found by name
    // because the listing's order depends on modify times.
    for (const auto& p : list) {
        if (p["name"] == "A") quarters = p["page"][0]["widgetContainers"];
        if (p["name"] == "a") thirds = p["page"][0]["widgetContainers"];
    }
    ASSERT_EQ(quarters.size(), 4u);
    // The fourth quarter sits at 50% and 50%. The container id is the window index plus 1, and
    // zOrder equals the index.
    EXPECT_EQ(quarters[3]["layout"], json::parse(R"({"x":"50.00%","y":"50.00%","width":"50.00%","height":"50.00%"})"));
    EXPECT_EQ(quarters[3]["id"], 4);
    EXPECT_EQ(quarters[3]["zOrder"], 3);
    ASSERT_EQ(thirds.size(), 3u);
    // 0.666666 becomes "66.66%", so digits past the second decimal are cut, not rounded.
    EXPECT_EQ(thirds[2]["layout"]["x"], "66.66%");
    EXPECT_EQ(thirds[0]["layout"]["width"], "33.33%");

    // Newest modification first.
    auto& store = DataManager::getInstance();
    // The listing puts the largest MODIFY_TIME first: 7 (program 2), then 6 (program 3), then 5
    // (program 1).
    store.setStringWithProgramID(1, DorvanFieldName::MODIFY_TIME, "5");
    store.setStringWithProgramID(2, DorvanFieldName::MODIFY_TIME, "7");
    store.setStringWithProgramID(3, DorvanFieldName::MODIFY_TIME, "6");
    list = listed();
    EXPECT_EQ(list[0]["programID"], 2);
    EXPECT_EQ(list[1]["programID"], 3);
    EXPECT_EQ(list[2]["programID"], 1);

    // A rename is refused both for another program's name and for the program's own current name,
    // "a".
    EXPECT_EQ(one(updateProgramName, R"({"id":"2","name":"A"})").code, ERR_PROGRAM_NAME_REPEAT);
    EXPECT_EQ(one(updateProgramName, R"({"id":"2","name":"a"})").code, ERR_PROGRAM_NAME_REPEAT);
    EXPECT_EQ(one(updateProgramName, R"({"id":"2","name":"B"})"), (Answer{0, "Success"}));
    EXPECT_EQ(json::parse(program(2, DorvanFieldName::PLAYLIST))["name"], "B");
    // Renaming an id with no stored program answers a JSON error.
    EXPECT_EQ(one(updateProgramName, R"({"id":"9","name":"Z"})").code, ERR_JSON);

    // Id 77 has no program and is skipped. Program 1 goes, and the listing shrinks to two.
    EXPECT_EQ(one(deleteProgram, R"({"programID":[1,77],"path":[]})"), (Answer{0, "Success"}));
    list = listed();
    ASSERT_EQ(list.size(), 2u);
    // The next id is 4, one above the highest remaining id 3, not the freed id 1.
    EXPECT_EQ(one(createProgram, createText("D", 1)).text, R"({"onSuccess":{"programID":4}})");

    // One damaged program never hides the others; a size that is no number lists as 0.
    store.setStringWithProgramID(3, DorvanFieldName::PLAYLIST, "{broken");
    store.setStringWithProgramID(2, DorvanFieldName::width, "wide");
    list = listed();
    ASSERT_EQ(list.size(), 2u);
    for (const auto& p : list) {
        // Program 3's playlist no longer parses, so it is left out of the listing while program 2
        // is still shown.
        EXPECT_NE(p["programID"], 3);
        if (p["programID"] == 2) {
            EXPECT_EQ(p["width"], 0);
        }
    }
}

TEST_F(ExportProgram, ConcurrentCreationsGetTheirOwnIds) {
    // Host threads creating at once must never share the next id (the later
    // one would overwrite the earlier program).
    std::vector<std::thread> hosts;
    // Six threads create programs at once from template 6, each under its own name.
    for (int t = 0; t < 6; ++t) {
        hosts.emplace_back([&, t] {
            // The callback ignores the answer. Results are checked afterwards through the listing,
            // where the ids must be exactly 1 to 6 with none skipped or repeated.
            createProgram(createText("P" + std::to_string(t), 6).c_str(), [](unsigned short, const char*) {});
        });
    }
    for (auto& h : hosts) h.join();
    const json list = listed();
    ASSERT_EQ(list.size(), 6u);
    std::set<std::string> names;
    std::set<long long> ids;
    for (const auto& p : list) {
        names.insert(p["name"].get<std::string>());
        ids.insert(p["programID"].get<long long>());
    }
    EXPECT_EQ(names.size(), 6u);
    EXPECT_EQ(ids, (std::set<long long>{1, 2, 3, 4, 5, 6}));
}

// Listing rewrites the media widgets of stored playlists, and the test reads back the stored text
// after each listing to see this.
TEST_F(ExportProgram, ListingRewritesMediaNamesAndPaths) {
    EXPECT_EQ(one(createProgram, createText("M", 1)).code, 0);
    json playlist = json::parse(program(1, DorvanFieldName::PLAYLIST));
    json& widgets = playlist["sceneItems"][0]["page"]["widgetContainers"][0]["contents"]["widgets"];
    // The picture's name differs from its file name, so the move of the name into
    // "functionStorage" can be seen.
    widgets.push_back({{"type", "PICTURE"}, {"name", "shown.gif"}, {"originalDataSource", "/old/qelto_media/picture/a.gif"},
                       {"thumbnailAddress", "/old/qelto_media/picture_thumbnail/a.png"}});
    widgets.push_back({{"type", "VIDEO"}, {"name", "v"}, {"originalDataSource", "/old/qelto_media/video/b.mp4"}});
    widgets.push_back({{"type", "HTML"}, {"name", "page"}, {"originalDataSource", "/old/qelto_media/x/c.html"}});
    DataManager::getInstance().setStringWithProgramID(1, DorvanFieldName::PLAYLIST, playlist.dump());

    // A plain listing already renames: the old name goes to "functionStorage" and the file name
    // from the data source becomes the name. Paths and type are left as they were.
    listed();
    json after = json::parse(program(1, DorvanFieldName::PLAYLIST));
    json w = after["sceneItems"][0]["page"]["widgetContainers"][0]["contents"]["widgets"];
    EXPECT_EQ(w[0]["functionStorage"], "shown.gif");
    EXPECT_EQ(w[0]["name"], "a.gif");
    EXPECT_EQ(w[0]["type"], "PICTURE");
    EXPECT_EQ(w[0]["originalDataSource"], "/old/qelto_media/picture/a.gif");
    // The HTML widget keeps its name.
    EXPECT_EQ(w[2]["name"], "page");

    // With reset, picture, thumbnail and video paths are rebuilt as the current SDK root plus the
    // part from the media folder on. The GIF picture's type becomes "GIF", and the HTML path under
    // the unlisted "x" folder stays unchanged.
    listed(true);
    after = json::parse(program(1, DorvanFieldName::PLAYLIST));
    w = after["sceneItems"][0]["page"]["widgetContainers"][0]["contents"]["widgets"];
    const std::string root = DataManager::getInstance().getString(DorvanFieldName::SDKRootDir);
    EXPECT_EQ(w[0]["originalDataSource"], root + "/qelto_media/picture/a.gif");
    EXPECT_EQ(w[0]["thumbnailAddress"], root + "/qelto_media/picture_thumbnail/a.png");
    EXPECT_EQ(w[0]["type"], "GIF");
    EXPECT_EQ(w[1]["originalDataSource"], root + "/qelto_media/video/b.mp4");
    EXPECT_EQ(w[2]["originalDataSource"], "/old/qelto_media/x/c.html");
}

// Only the other root's cache folder is cleared. Empty, "/", a relative path, the SDK root with or
// without a slash, and the root's parent all leave the file under the root untouched.
TEST_F(ExportProgram, DeleteClearsOnlySafeDirectories) {
    dorvan_test::TestRoot other;
    const std::string inside = other.write("cache/a.bin", "x");
    const std::string rootFile = m_root.write("keep/b.bin", "y");
    const std::string rootDir = DataManager::getInstance().getString(DorvanFieldName::SDKRootDir);
    // The parent is the SDK root path cut at its last slash.
    const std::string parent = rootDir.substr(0, rootDir.rfind('/'));
    const json request = {{"programID", json::array()},
                          {"path", {"", "/", "relative/dir", rootDir, rootDir + "/", parent, other.path() + "/cache"}}};
    EXPECT_EQ(one(deleteProgram, request.dump()).code, 0);
    // The file in the cleared cache folder now reads back empty.
    EXPECT_EQ(dorvan_test::TestRoot::read(inside), "");
    EXPECT_EQ(dorvan_test::TestRoot::read(rootFile), "y");
}

TEST(ProgramEditorText, CalculateAccuracy) {
    const std::pair<const char*, const char*> cases[] = {
        {"0.5", "50.00%"},      {"0.333333", "33.33%"}, {"1", "100.00%"}, {"0", "0.00%"},
        {"0.123456", "12.34%"}, {"0.005", "0.50%"},     {"0.29", "29.00%"}, {"0.666666", "66.66%"},
    };
    for (const auto& c : cases) EXPECT_EQ(ProgramEditor::calculateAccuracy(c.first), c.second) << c.first;
    EXPECT_THROW(ProgramEditor::calculateAccuracy("x"), std::invalid_argument);

    // compTime is true only when the first program's time is larger, and false on equal times.
    // This gives the newest-first order used by the listing.
    ns::LocalProgram a, b;
    a.time = 5;
    b.time = 7;
    EXPECT_TRUE(compTime(b, a));
    EXPECT_FALSE(compTime(a, b));
    b.time = 5;
    EXPECT_FALSE(compTime(a, b));
    EXPECT_FALSE(compTime(b, a));
}

// The mover is taken out and put at the target's old position: 3 onto 1 gives 312, and 1 onto 3
// gives 231. Equal ids, or an id that is not present, leave 123.
TEST(ProgramEditorText, MoveWidget) {
    struct Case { int32_t target, mover; const char* order; };
    const Case cases[] = {{1, 3, "312"}, {3, 1, "231"}, {2, 2, "123"}, {1, 9, "123"}, {9, 1, "123"}};
    for (const auto& c : cases) {
        std::vector<ns::Widget> widgets(3);
        for (int i = 0; i < 3; ++i) widgets[i].id = i + 1;
        ProgramEditor::moveWidget(widgets, c.target, c.mover);
        std::string order;
        for (const auto& w : widgets) order += std::to_string(w.id);
        EXPECT_EQ(order, c.order) << c.target << "<-" << c.mover;
    }
}

TEST_F(ExportProgram, MoveMediaAndFileDigest) {
    // An empty file path answers success with empty text.
    EXPECT_EQ(one(getFileMD5, R"({"filePath":""})"), (Answer{0, ""}));
    const std::string file = m_root.write("media/a.txt", "abc");
    // With useCacheType false, the digest is taken over the file's bytes. The expected value is
    // the hex MD5 of the three bytes written.
    EXPECT_EQ(one(getFileMD5, json{{"filePath", file}, {"useCacheType", false}}.dump()).text,
              "900150983cd24fb0d6963f7d28e17f72");
    // A request without "filePath" is a JSON error.
    EXPECT_EQ(one(getFileMD5, R"({"useCacheType":true})").code, ERR_JSON);

    auto editor = DorvanCore::getInstance().module<ProgramEditor>();
    ASSERT_TRUE(editor);
    CallbackProbe got;
    const CompletionCallback cb = got.callback();
    const std::string move = R"({"programID":1,"pageID":1,"widgetContainerID":1,"widgetID":[1,3]})";
    // Before any program exists, moveMedia answers exactly once, with ERR_CALLBACK_NULL.
    editor->moveMedia(move, cb);
    ASSERT_EQ(got.count(), 1u);
    EXPECT_EQ(got.first().code, ERR_CALLBACK_NULL);

    EXPECT_EQ(one(createProgram, createText("M", 1)).code, 0);
    json playlist = json::parse(program(1, DorvanFieldName::PLAYLIST));
    json& widgets = playlist["sceneItems"][0]["page"]["widgetContainers"][0]["contents"]["widgets"];
    // Three video widgets with ids 1 to 3 are added to the first container, so moveMedia has
    // something to reorder.
    for (int id = 1; id <= 3; ++id) widgets.push_back({{"type", "VIDEO"}, {"id", id}});
    DataManager::getInstance().setStringWithProgramID(1, DorvanFieldName::PLAYLIST, playlist.dump());
    auto order = [] {
        std::string ids;
        const json p = json::parse(program(1, DorvanFieldName::PLAYLIST));
        for (const auto& w : p["sceneItems"][0]["page"]["widgetContainers"][0]["contents"]["widgets"])
            ids += std::to_string(w["id"].get<int>());
        return ids;
    };
    // Widget 3 is moved onto widget 1, and the stored order becomes 312.
    editor->moveMedia(move, cb);
    EXPECT_EQ(got.last(), (Answer{0, "Success"}));
    EXPECT_EQ(order(), "312");
    // A list with a single id succeeds and leaves the order as it was.
    editor->moveMedia(R"({"programID":1,"pageID":1,"widgetContainerID":1,"widgetID":[2]})", cb);
    EXPECT_EQ(got.last().code, 0);
    EXPECT_EQ(order(), "312");
    // A "widgetID" that is a number rather than an array is a JSON error.
    editor->moveMedia(R"({"programID":1,"pageID":1,"widgetContainerID":1,"widgetID":5})", cb);
    EXPECT_EQ(got.last().code, ERR_JSON);
}

}  // namespace

}  // namespace exportprogram_test
