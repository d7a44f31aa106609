// The legacy program import through the public header on a temporary root,
// the store read back: generated documents, copied page documents and sizes,
// appended templates, and dumps that must store nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "datamanager/idatamanager.h"
#include "dorvancore.h"
#include "dorvanerror.h"
#include "exporthost.h"

using json = nlohmann::json;
using dorvan_test::Answer;

namespace {

// MD5 of the fixed play-solution, relation and schedule texts every imported
// plan refers to (computed with md5sum).
const char* const kSolutionMd5 = "c8917d73082c548548e9b77bc9aa76a6";
const char* const kRelationMd5 = "e2de2844612a4d1bead3b951a2a77b33";
const char* const kScheduleMd5 = "cd7c1b8240a591c059f97c083ea6b7fd";

// Fixture on ExportHost, whose one() runs an entry point once and returns its Answer, compared as
// a {code, text} pair. The three helpers read back what an import stored: one field of one
// program, the whole template list, and the answer of dataBaseMigration for a dump given as JSON.
class DatabaseMigrationTest : public dorvan_test::ExportHost {
protected:
    // An empty string is how the tests see a field that was never stored, as with program 8 below.
    static std::string field(long long id, DorvanFieldName f) { return store().getStringFromProgramID(id, f); }
    static std::string templates() { return store().getString(DorvanFieldName::PROGRAMTEMPLATE); }
    // The dump is serialised to text first, since dataBaseMigration takes the legacy export as a
    // JSON string.
    static Answer import(const json& dump) { return one(dataBaseMigration, dump.dump()); }
};

// A legacy row keeps ID as a string and PLAYLIST as JSON text, not as an object. A numeric ID is
// refused with "type must be string" in BadDumpsStoreNothing.
json row(const std::string& id, const json& playlist) { return {{"ID", id}, {"PLAYLIST", playlist.dump()}}; }

// Every scene gets id 1, name scene1 and type PAGE. Only the page's widget list varies.
json scene(const json& widgets) { return {{"id", 1}, {"name", "scene1"}, {"type", "PAGE"}, {"page", {{"id", 1}, {"widgets", widgets}}}}; }

// The document name is what getProgram later lists as the program name, for example Lobby and
// Hall.
json pageDocument(const std::string& name, const std::vector<json>& scenes) {
    return {{"id", 1}, {"name", name}, {"pickPolicy", "ORDER_MODE"}, {"sceneItems", json(scenes)}};
}

TEST_F(DatabaseMigrationTest, ImportsRowsTemplatesAndListsThem) {
    // Five bytes on disk. Widget 11 points at this file, so its resource is expected to report
    // size 5. Widgets whose original file is missing or absent report 0.
    const std::string picture = m_root.write("media/a.jpg", "12345");
    // Expected resources: 11 PICTURE, 13 VIDEO, 15 GIF. Widget 12, with lower-case "picture", and
    // widget 14, TEXT, are left out. The md5 is the file name up to its first dot: "beef.v1.mp4"
    // gives "beef", and "noSuffix" stays whole.
    json free = json::array({
        {{"id", 11}, {"type", "PICTURE"}, {"dataSource", "0123abcd.jpg"}, {"originalDataSource", picture}},
        {{"id", 12}, {"type", "picture"}, {"dataSource", "ffff.png"}},
        {{"id", 13}, {"type", "VIDEO"}, {"dataSource", "beef.v1.mp4"}, {"originalDataSource", m_root.file("no.mp4")}},
        {{"id", 14}, {"type", "TEXT"}, {"dataSource", "text.txt"}},
        {{"id", 15}, {"type", "GIF"}, {"dataSource", "noSuffix"}},
    });
    // Widgets 21 and 31 sit in a container and a group, and neither appears in the resources
    // below.
    json first = scene(free);
    // Widgets inside windows and groups are not the plan's concern.
    first["page"]["widgetContainers"] =
        json::parse(R"([{"id":1,"contents":{"widgets":[{"id":21,"type":"PICTURE","dataSource":"aa.jpg"}]}}])");
    first["page"]["widgetGroups"] =
        json::parse(R"([{"id":1,"contents":{"widgets":[{"id":31,"type":"PICTURE","dataSource":"bb.jpg"}]}}])");
    json second = scene(json::parse(R"([{"id":41,"type":"VIDEO","dataSource":"cafe.mp4"}])"));
    const json lobby = pageDocument("Lobby", {first, second});
    // Width and Height are stored as the program's width and height. The unknown "Ignored" key is
    // dropped.
    json seven = row("7", lobby);
    seven["Width"] = "1920";
    seven["Height"] = "1080";
    seven["Ignored"] = "x";
    const json hall = pageDocument("Hall", {scene(json::array())});
    const json win = {{"width", 0.5}, {"height", 1}, {"left", 0}, {"top", 0}, {"zindex", 0}, {"index", 0}};
    // Two rows and two templates. The first template has two window lists, of which only the first
    // is kept, and an explicit size. The second template has one empty window list and no size.
    const json dump = {{"program", {seven, row(" 12abc", hall)}},
                       {"templates", {{{"data", {{{"data", {win}}}, {{"data", {win, win}}}}}, {"size", {{"height", 1080}, {"width", 1920}}}},
                                      {{"data", {{{"data", json::array()}}}}}}}};
    // Success is answered only after both rows and both templates are accepted.
    EXPECT_EQ(import(dump), (Answer{0, "Success"}));

    // The generated documents name their files with the program number, here 7.
    EXPECT_EQ(field(7, DorvanFieldName::PLAYSOLUTION),
              R"({"itemCount":1,"items":[{"id":1,"layout":{"height":"100%","width":"100%","x":"0","y":"0"},)"
              R"("name":"local_net_program_task","zOrder":1}],"name":"play_solution7.json","pickType":"DEFAULT",)"
              R"("source":{"platform":1,"type":1},"target":[1],"uuid":"","version":"1.0.0"})");
    EXPECT_EQ(field(7, DorvanFieldName::PLAYSOLUTIONRELATION),
              R"({"id":1,"name":"playSolutionRelation7.json","relations":[{"playSolutionSource":"play_solution7.json",)"
              R"("scheduleConstraints":[{"constraintId":1,"constraintSource":"schedule_constraint7.json",)"
              R"("playlists":[{"playlistId":1,"playlistSource":"playlist7.json"}]}],"taskId":1}]})");
    EXPECT_EQ(field(7, DorvanFieldName::SCHEDULECONSTRAINT),
              R"({"constraints":[{"cron":[""],"endTime":"4017-12-30T23:59:59Z+8:00","id":1,)"
              R"("name":"schedule_constraint7.json","priority":1000,"startTime":"1970-01-01T00:00:00Z+8:00"}]})");
    // The playlist is stored exactly as the row's PLAYLIST text, without being reparsed or
    // reformatted.
    EXPECT_EQ(field(7, DorvanFieldName::PLAYLIST), lobby.dump());  // unchanged, byte for byte
    EXPECT_EQ(field(7, DorvanFieldName::width), "1920");
    EXPECT_EQ(field(7, DorvanFieldName::height), "1080");
    // The plan's id and name are fixed rather than taken from the row. Its md5 entries are the
    // constants above.
    const json plan = json::parse(field(7, DorvanFieldName::PLAN));
    EXPECT_EQ(plan["id"], 1);
    EXPECT_EQ(plan["name"], "local_net_plan1");
    EXPECT_EQ(plan["source"], json::parse(R"({"platform":1,"type":1})"));
    EXPECT_EQ(plan["playRelations"], json::parse(std::string(R"([{"fileName":"playSolutionRelation7.json","md5":")") + kRelationMd5 + "\"}]"));
    EXPECT_EQ(plan["playSolutions"], json::parse(std::string(R"([{"fileName":"play_solution7.json","md5":")") + kSolutionMd5 + "\"}]"));
    EXPECT_EQ(plan["scheduleConstraints"],
              json::parse(std::string(R"([{"fileName":"schedule_constraint7.json","md5":")") + kScheduleMd5 + "\"}]"));
    // The plan lists no playlists. Its resources follow scene order, then widget order, so widget
    // 41 from the second scene comes last.
    EXPECT_EQ(plan["playlists"], json::array());
    EXPECT_EQ(plan["resources"], json::parse(R"([
        {"type":"PICTURE","id":11,"size":5,"fileName":"0123abcd.jpg","md5":"0123abcd"},
        {"type":"VIDEO","id":13,"size":0,"fileName":"beef.v1.mp4","md5":"beef"},
        {"type":"GIF","id":15,"size":0,"fileName":"noSuffix","md5":"noSuffix"},
        {"type":"VIDEO","id":41,"size":0,"fileName":"cafe.mp4","md5":"cafe"}])"));

    // " 12abc" is program 12; its documents name 12, the plan stays plan 1.
    EXPECT_NE(field(12, DorvanFieldName::PLAYSOLUTION).find("play_solution12.json"), std::string::npos);
    EXPECT_NE(field(12, DorvanFieldName::SCHEDULECONSTRAINT).find("schedule_constraint12.json"), std::string::npos);
    const json plan12 = json::parse(field(12, DorvanFieldName::PLAN));
    EXPECT_EQ(plan12["id"], 1);
    EXPECT_EQ(plan12["playSolutions"][0]["md5"], kSolutionMd5);
    EXPECT_EQ(field(12, DorvanFieldName::width), "");
    EXPECT_EQ(field(12, DorvanFieldName::height), "");
    // Program 8 was never in the dump, so nothing is stored for it.
    EXPECT_EQ(field(8, DorvanFieldName::PLAN), "");

    // Templates follow the six system ones; only the first window list counts.
    const json list = json::parse(templates()).at("templates");
    // Six system templates plus two imported ones, which get tplID 7 and 8 in dump order.
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(list[6], json::parse(R"({"tplID":7,"isSystemTpl":false,"size":{"height":1080,"width":1920},)"
                                   R"("data":[{"width":0.5,"height":1.0,"left":0.0,"top":0.0,"zindex":0,"index":0}]})"));
    EXPECT_EQ(list[7]["tplID"], 8);
    EXPECT_EQ(list[7]["data"], json::array());
    // A template without a size is expected to get 400 by 400.
    EXPECT_EQ(list[7]["size"], json::parse(R"({"height":400,"width":400})"));

    // The editor lists what was imported.
    const Answer listed = one(getProgram, "{}");
    ASSERT_EQ(listed.code, 0);
    const json programs = json::parse(listed.text).at("programList");
    ASSERT_EQ(programs.size(), 2u);
    for (const auto& p : programs) {
        if (p["programID"] == 7) {
            EXPECT_EQ(p["name"], "Lobby");
            EXPECT_EQ(p["width"], 1920);
            EXPECT_EQ(p["height"], 1080);
            EXPECT_EQ(p["page"].size(), 2u);
        } else {
            EXPECT_EQ(p["programID"], 12);
            EXPECT_EQ(p["name"], "Hall");
            EXPECT_EQ(p["width"], 0);
        }
    }
}

// Every bad dump must leave the store untouched. No program number is stored, so getMaxProgramID
// stays 0, and the template list is unchanged, even when earlier rows of the same dump were valid.
TEST_F(DatabaseMigrationTest, BadDumpsStoreNothing) {
    const json ok = row("3", pageDocument("P", {scene(json::array())}));
    // A valid template with one empty window list, used to place a faulty template second.
    const json oneWindow = {{"data", {{{"data", json::array()}}}}};
    struct Case {
        std::string dump;
        uint16_t code;
        std::string text;  // contained in the answer's text
    };
    // Row numbers in the messages start at 0, so "row 1" is the second row. 2147483648 is one past
    // the largest int and is refused, while 2147483647 is accepted in a later test.
    const std::vector<Case> cases = {
        {"{", ERR_JSON, "parse_error"},
        {R"({"program":[]})", ERR_JSON, "templates"},
        {R"({"program":[],"templates":[]})", ERR_OLD_DATABASE_ISEMPTY, "OLD_DATABASE_ISEMPTY"},
        {R"({"program":[{"ID":3,"PLAYLIST":"{}"}],"templates":[]})", ERR_JSON, "type must be string"},
        // A later row's fault keeps the earlier rows out too.
        {json{{"program", {ok, {{"PLAYLIST", "{}"}}}}, {"templates", json::array()}}.dump(), ERR_COMMON, "program row 1 has no \"ID\""},
        {json{{"program", {ok, {{"ID", "4"}}}}, {"templates", json::array()}}.dump(), ERR_COMMON, "has no \"PLAYLIST\""},
        {R"({"program":[{"ID":"abc","PLAYLIST":"{}"}],"templates":[]})", ERR_COMMON, "\"abc\" is no program number"},
        {R"({"program":[{"ID":"0","PLAYLIST":"{}"}],"templates":[]})", ERR_COMMON, "no program number"},
        {R"({"program":[{"ID":"-4","PLAYLIST":"{}"}],"templates":[]})", ERR_COMMON, "no program number"},
        {R"({"program":[{"ID":"2147483648","PLAYLIST":"{}"}],"templates":[]})", ERR_COMMON, "no program number"},
        {json{{"program", {ok, {{"ID", "4"}, {"PLAYLIST", "{\"sceneItems\":"}}}}, {"templates", json::array()}}.dump(), ERR_JSON,
         "parse_error"},
        // Templates are checked before any row is written.
        {json{{"program", {ok}}, {"templates", {{{"data", json::array()}}}}}.dump(), ERR_COMMON, "template without window lists"},
        {json{{"program", {ok}}, {"templates", {oneWindow, {{"data", json::array()}, {"size", {{"width", 3}}}}}}}.dump(), ERR_JSON,
         "height"},
    };
    // Snapshot of the system templates, compared after each case to show that nothing was
    // appended.
    const std::string before = templates();
    for (const auto& c : cases) {
        const Answer got = one(dataBaseMigration, c.dump);
        EXPECT_EQ(got.code, c.code) << c.dump;
        EXPECT_NE(got.text.find(c.text), std::string::npos) << c.dump << " -> " << got.text;
        EXPECT_EQ(store().getMaxProgramID(), 0) << c.dump;
        EXPECT_EQ(templates(), before) << c.dump;
    }
    // A null dump still gets exactly one answer, ERR_JSON, through the callback.
    const std::vector<Answer> none = call(dataBaseMigration, nullptr);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].code, ERR_JSON);
}

// The next tplID is derived from the stored list as it stands. With 9 stored before 5, the last
// one, 5, gives the next id, 6.
TEST_F(DatabaseMigrationTest, StoredTemplateListDecides) {
    const json dump = {{"program", {row("3", pageDocument("P", {}))}},
                       {"templates", {{{"data", {{{"data", json::array()}}}}}}}};
    // The last template gives the next id, not the largest.
    store().setString(DorvanFieldName::PROGRAMTEMPLATE,
                      R"({"templates":[{"tplID":9,"data":[],"isSystemTpl":false},{"tplID":5,"data":[],"isSystemTpl":false}]})");
    EXPECT_EQ(import(dump).code, 0);
    EXPECT_EQ(json::parse(templates())["templates"][2]["tplID"], 6);
    // getCustomerTpl answers with the appended template, so the editor sees id 6.
    EXPECT_NE(one(getCustomerTpl, "").text.find("\"tplID\":6"), std::string::npos);

    // A list that does not parse, or none at all: nothing is imported.
    store().deleteDataFromProgramID(3);
    for (const std::string stored : {"{", ""}) {
        store().setString(DorvanFieldName::PROGRAMTEMPLATE, stored);
        const Answer a = import(dump);
        // A stored list of "{" is refused as ERR_JSON, and an empty one as
        // ERR_PROGRAMTEMPLATE_DATABASE_EMPTY. In both cases the stored text stays as it was.
        EXPECT_EQ(a.code, stored.empty() ? ERR_PROGRAMTEMPLATE_DATABASE_EMPTY : ERR_JSON) << stored;
        EXPECT_EQ(field(3, DorvanFieldName::PLAYLIST), "") << stored;
        EXPECT_EQ(templates(), stored);
    }
    // Rows alone need no template list.
    EXPECT_EQ(import({{"program", dump["program"]}, {"templates", json::array()}}), (Answer{0, "Success"}));
    EXPECT_NE(field(3, DorvanFieldName::PLAN), "");
}

// The listing must finish within 5 seconds even when the only program number is 2147483647.
TEST_F(DatabaseMigrationTest, TheLargestProgramNumberListsPromptly) {
    // The listing walks stored numbers, not every number up to the largest.
    EXPECT_EQ(import({{"program", {row("2147483647", pageDocument("Far", {scene(json::array())}))}},
                      {"templates", json::array()}})
                  .code,
              0);
    const auto start = std::chrono::steady_clock::now();
    const json listed = json::parse(one(getProgram, "{}").text).at("programList");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["programID"], 2147483647);
    // The same number, given as a string id, is accepted by updateProgramName.
    EXPECT_EQ(one(updateProgramName, R"({"id":"2147483647","name":"Near"})"), (Answer{0, "Success"}));
}

TEST_F(DatabaseMigrationTest, ReimportReplacesOnlyImportedFields) {
    // createProgram on an empty store makes program 1, 64 wide and 32 high, and stamps
    // MODIFY_TIME.
    ASSERT_EQ(one(createProgram, R"({"name":"Made","width":64,"height":32,"tplID":1,"winInfo":{}})").code, 0);
    const std::string time = field(1, DorvanFieldName::MODIFY_TIME);
    ASSERT_NE(time, "");
    const json page = pageDocument("Replaced", {scene(json::array())});
    json again = row("1", pageDocument("First", {scene(json::array())}));
    again["Height"] = "90";
    // Two rows of one id: the later one wins where it has a value.
    EXPECT_EQ(import({{"program", {again, row("+1", page)}}, {"templates", json::array()}}).code, 0);
    EXPECT_EQ(field(1, DorvanFieldName::PLAYLIST), page.dump());
    // Neither row has a Width, so the created 64 remains. MODIFY_TIME is not touched by the
    // import.
    EXPECT_EQ(field(1, DorvanFieldName::width), "64");
    EXPECT_EQ(field(1, DorvanFieldName::height), "90");
    EXPECT_EQ(field(1, DorvanFieldName::MODIFY_TIME), time);
    // The schedule document is generated for a program that already existed before the import.
    EXPECT_NE(field(1, DorvanFieldName::SCHEDULECONSTRAINT).find(R"("cron":[""])"), std::string::npos);
    const json listed = json::parse(one(getProgram, "{}").text).at("programList");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["name"], "Replaced");

    // Without a callback the import still runs.
    const std::string dump = json{{"program", {row("2", page)}}, {"templates", json::array()}}.dump();
    // A null callback is allowed. The import still stores program 2.
    dataBaseMigration(dump.c_str(), nullptr);
    EXPECT_EQ(field(2, DorvanFieldName::PLAYLIST), page.dump());
}

// Atomic because callbacks arrive from several threads at once. Any non-zero answer counts as a
// failure.
std::atomic<int> g_failures{0};
void countFailure(unsigned short code, const char*) {
    if (code != 0) ++g_failures;
}

// 4 threads each run 10 imports, and each import appends one template. The list must end with 6 +
// 40 = 46 entries, numbered 1 to 46 with no id lost or repeated.
TEST_F(DatabaseMigrationTest, ConcurrentImportsKeepEveryTemplate) {
    const std::string dump = R"({"program":[],"templates":[{"data":[{"data":[]}]}]})";
    constexpr int kThreads = 4;
    constexpr int kEach = 10;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&dump] {
            for (int i = 0; i < kEach; ++i) dataBaseMigration(dump.c_str(), countFailure);
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(g_failures, 0);
    const json list = json::parse(templates()).at("templates");
    ASSERT_EQ(list.size(), 6u + kThreads * kEach);
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i]["tplID"], i + 1);
}

}  // namespace
