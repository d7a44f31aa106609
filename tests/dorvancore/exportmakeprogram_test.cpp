// Terminal program files through the public header on a temporary root:
// the files of both folders, media moves, the picture-group form, the plan's
// resources and digests, the output-path check and the digest cache. Each
// TEST runs in its own process: one core each.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "datamanager/idatamanager.h"
#include "dorvancommon.h"
#include "dorvanerror.h"
#include "exporthost.h"
#include "filehelper.h"

namespace exportmakeprogram_test {

using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

const char* const kFiles[] = {"play_solution1.json", "playlist1.json", "playSolutionRelation1.json",
                              "schedule_constraint1.json", "planlist.json"};

class ExportMakeProgram : public dorvan_test::ExportHost {
protected:
    void SetUp() override {
        ExportHost::SetUp();
        m_out = m_root.path() + "/out";
    }

    // A new program from template 1 (one window); its id.
    static long long create(const std::string& name) {
        const dorvan_test::Answer a =
            one(createProgram, json{{"name", name}, {"width", 64}, {"height", 32}, {"tplID", 1}, {"winInfo", json::object()}}.dump());
        EXPECT_EQ(a.code, 0) << a.text;
        return json::parse(a.text)["onSuccess"]["programID"].get<long long>();
    }

    static std::string stored(long long id, DorvanFieldName field) { return store().getStringFromProgramID(id, field); }

    // Puts the widgets into the program's first window.
    static void setWidgets(long long id, const json& widgets) {
        json playlist = json::parse(stored(id, DorvanFieldName::PLAYLIST));
        playlist["sceneItems"][0]["page"]["widgetContainers"][0]["contents"]["widgets"] = widgets;
        store().setStringWithProgramID(id, DorvanFieldName::PLAYLIST, playlist.dump());
    }

    static json storedWidgets(long long id) {
        return json::parse(stored(id, DorvanFieldName::PLAYLIST))["sceneItems"][0]["page"]["widgetContainers"][0]["contents"]["widgets"];
    }

    dorvan_test::Answer make(long long id, const json& moves = json::array(), const std::string& out = "") {
        return one(::makeProgram,
                   json{{"outPutPath", out.empty() ? m_out : out}, {"programID", id}, {"mediasPath", moves}}.dump());
    }

    std::string dir(long long id, bool group = false) const {
        return m_out + "/program" + std::to_string(id) + (group ? "_pictureGroup" : "");
    }

    static json fileJson(const std::string& path) { return json::parse(dorvan_test::TestRoot::read(path)); }

    static json windowWidgets(const json& playlist) {
        return playlist["sceneItems"][0]["page"]["widgetContainers"][0]["contents"]["widgets"];
    }

    // Makes program id with its first widget moved onto a pipe, so that the make
    // is held inside that media's digest while during() runs; every answer the
    // make gave.
    std::vector<dorvan_test::Answer> heldMake(long long id, const std::function<void()>& during) {
        const std::string a = m_root.write("m/a.jpg", "A");
        const std::string pipe = m_root.path() + "/m/pipe.mp4";
        EXPECT_EQ(mkfifo(pipe.c_str(), 0600), 0);
        setWidgets(id, json::array({{{"id", 1}, {"type", "VIDEO"}, {"originalDataSource", a}}}));
        const std::string request =
            json{{"outPutPath", m_out}, {"programID", id}, {"mediasPath", {{{"oldPath", a}, {"newPath", pipe}}}}}.dump();
        dorvan_test::BackgroundCall maker(::makeProgram, request);
        // The writer's end opens only once the make reads the pipe.
        int fd = -1;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (fd < 0 && std::chrono::steady_clock::now() < end) {
            fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_GE(fd, 0);
        during();
        if (fd >= 0) {
            EXPECT_EQ(::write(fd, "abc", 3), 3);
            ::close(fd);
        }
        maker.waitReturned();
        return maker.answers();
    }

    std::string m_out;
};

// A fresh program: the three fixed documents are written as stored, the
// play list in terminal form, the plan with the play list's entry; the
// picture-group folder holds the same plain form.
TEST_F(ExportMakeProgram, WritesTheFilesOfANewProgram) {
    const long long id = create("Plain");
    ASSERT_EQ(id, 1);
    EXPECT_EQ(make(id), (dorvan_test::Answer{0, "Success"}));
    EXPECT_EQ(store().getString(DorvanFieldName::FILEPATH), m_out);

    const std::string playlistFile =
        R"({"id":1,"name":"Plain","pickPolicy":"ORDER_MODE","sceneItems":[{"backgroundColor":"#00000000",)"
        R"("backgroundDrawable":"","backgroundMusic":"","constraints":[{"cron":["0 0 0 ? * 1,2,3,4,5,6,7"],)"
        R"("endTime":"4017-12-30T23:59:59Z+8:00","startTime":"1970-01-01T00:00:00Z+8:00"}],"duration":10000,)"
        R"("enable":true,"id":1,"name":"scene1","page":{"id":1,"name":"page1","widgetContainers":[{"audioGroup":"",)"
        R"("backgroundColor":"#00000000","backgroundDrawable":"","border":{"TempBorderBackgroud":"",)"
        R"("backgroundColor":"#FF000000","borderSource":"","effects":{"animation":"CLOCK_WISE","headTailSpacing":"",)"
        R"("isHeadTail":false,"speed":0,"speedByPixelEnable":true},"foregroundColor":"#FF008000",)"
        R"("originalBorderSource":"","style":0,"styleForLintora":0,"width":0},"contents":{"widgetGroups":[],"widgets":[]},"enable":true,"id":1,)"
        R"("itemsSource":"","layout":{"height":"100.00%","width":"100.00%","x":"0.00%","y":"0.00%"},"name":)"
        R"("widgetContainers1","pickCount":0,"pickPolicy":"ORDER","zOrder":0}],"widgetGroups":[],"widgets":[]},)"
        R"("repeatCount":1,"rules":"TIMES","type":"PAGE"}],"uuid":""})";
    json plan = json::parse(stored(id, DorvanFieldName::PLAN));
    plan["playlists"] = json::array(
        {{{"fileName", "playlist1.json"}, {"md5", DorvanCommon::getStringMD5(stored(id, DorvanFieldName::PLAYLIST))}}});
    const std::string golden[] = {stored(id, DorvanFieldName::PLAYSOLUTION), playlistFile,
                                  stored(id, DorvanFieldName::PLAYSOLUTIONRELATION),
                                  stored(id, DorvanFieldName::SCHEDULECONSTRAINT), plan.dump()};
    for (bool group : {false, true}) {
        for (size_t i = 0; i < 5; ++i) {
            SCOPED_TRACE(dir(id, group) + "/" + kFiles[i]);
            EXPECT_EQ(dorvan_test::TestRoot::read(dir(id, group) + "/" + kFiles[i]), golden[i] + "\n");
        }
    }
    // Making again replaces the files: one play-list entry, never two.
    EXPECT_EQ(make(id).code, 0);
    EXPECT_EQ(fileJson(dir(id) + "/planlist.json")["playlists"].size(), 1u);
    EXPECT_EQ(dorvan_test::TestRoot::read(dir(id) + "/playlist1.json"), playlistFile + "\n");
}

// Media moves as one table: each case a program of its own with one
// picture widget whose stored name is "orig.jpg".
TEST_F(ExportMakeProgram, MediaMoves) {
    const std::string a = m_root.write("media/a.jpg", "AAAA");
    const std::string b = m_root.write("media/b.png", "BBBBBBBB");
    const std::string c = m_root.write("media/c", "CCCCCCCCCCCC");  // no suffix: the name is the suffix
    // A digest recorded without size and time is not trusted.
    store().setMD5WithMediaPath(b, "0badd16e57");
    auto name = [](const std::string& path, const std::string& suffix) {
        return FileHelper::getFileMD5Code(path) + "." + suffix;
    };
    struct Case {
        const char* what;
        std::string start;
        json moves;
        std::string path;
        std::string dataSource;
    };
    const Case cases[] = {
        {"move", a, {{{"oldPath", a}, {"newPath", b}}}, b, name(b, "png")},
        {"chain in one call", a, {{{"oldPath", a}, {"newPath", b}}, {{"oldPath", b}, {"newPath", c}}}, c, name(c, "c")},
        {"same path", a, {{{"oldPath", a}, {"newPath", a}}}, a, "orig.jpg"},
        {"empty old path", "", {{{"oldPath", ""}, {"newPath", b}}}, b, name(b, "png")},
        {"unrelated", a, {{{"oldPath", c}, {"newPath", b}}}, a, "orig.jpg"},
        {"moved file missing", a, {{{"oldPath", a}, {"newPath", m_root.path() + "/gone.mp4"}}},
         m_root.path() + "/gone.mp4", ".mp4"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const long long id = create(k.what);
        setWidgets(id, {{{"id", 5}, {"type", "PICTURE"}, {"originalDataSource", k.start}, {"dataSource", "orig.jpg"}}});
        ASSERT_EQ(make(id, k.moves).code, 0);
        const json w = storedWidgets(id).at(0);
        EXPECT_EQ(w["originalDataSource"], k.path);
        EXPECT_EQ(w["dataSource"], k.dataSource);
        for (bool group : {false, true}) {
            const std::string d = dir(id, group);
            const json filed = windowWidgets(fileJson(d + "/playlist" + std::to_string(id) + ".json")).at(0);
            EXPECT_EQ(filed["originalDataSource"], k.path);
            EXPECT_EQ(filed["dataSource"], k.dataSource);
            const json resources = fileJson(d + "/planlist.json")["resources"];
            ASSERT_EQ(resources.size(), 1u);
            EXPECT_EQ(resources[0],
                      (json{{"type", "PICTURE"}, {"id", 5}, {"size", DorvanCommon::getSignalFileSize(k.path)},
                            {"fileName", k.dataSource}, {"md5", k.dataSource.substr(0, k.dataSource.find('.'))}}));
        }
    }
    // Digests computed on the way are kept with the file's size and time.
    const IDataManager::MediaDigest kept = store().getMediaDigest(b);
    EXPECT_EQ(kept.md5, FileHelper::getFileMD5Code(b));
    EXPECT_EQ(kept.size, "8");
}

// Moves A to B, then C to A: the first widget ends at B, the second at A;
// the picture-group pass must not move the second one on to B.
TEST_F(ExportMakeProgram, MovesApplyOnceAcrossBothPasses) {
    const std::string a = m_root.write("m/a.jpg", "A");
    const std::string b = m_root.write("m/b.jpg", "BB");
    const std::string c = m_root.write("m/c.jpg", "CCC");
    const long long id = create("Swap");
    setWidgets(id, {{{"id", 1}, {"type", "PICTURE"}, {"originalDataSource", a}},
                    {{"id", 2}, {"type", "VIDEO"}, {"originalDataSource", c}}});
    const json moves = {{{"oldPath", a}, {"newPath", b}}, {{"oldPath", c}, {"newPath", a}}};
    ASSERT_EQ(make(id, moves).code, 0);
    const std::vector<std::string> expected = {b, a};
    const json lists[] = {storedWidgets(id), windowWidgets(fileJson(dir(id) + "/playlist1.json")),
                          windowWidgets(fileJson(dir(id, true) + "/playlist1.json"))};
    for (const json& widgets : lists) {
        ASSERT_EQ(widgets.size(), 2u);
        EXPECT_EQ(widgets[0]["originalDataSource"], expected[0]);
        EXPECT_EQ(widgets[1]["originalDataSource"], expected[1]);
        EXPECT_EQ(widgets[1]["dataSource"], FileHelper::getFileMD5Code(a) + ".jpg");
    }
    for (bool group : {false, true}) {
        const json resources = fileJson(dir(id, group) + "/planlist.json")["resources"];
        ASSERT_EQ(resources.size(), 2u);
        EXPECT_EQ(resources[0]["size"], 2);
        EXPECT_EQ(resources[1]["size"], 1);
        EXPECT_EQ(resources[1]["type"], "VIDEO");
    }
}

// A text widget with local pictures: plain in the program folder, a picture
// group with one plan entry per picture in the other; the store keeps the
// plain form. Schedules: a widget without one gains the all-week one, a
// widget with one keeps it; the same file used twice is listed twice.
TEST_F(ExportMakeProgram, PictureGroupFormSchedulesAndPlanDigest) {
    const std::string p1 = m_root.write("pics/1.png", "P1");
    const std::string p2 = m_root.write("pics/2.png", "P22");
    const std::string v = m_root.write("media/v.mp4", "VVVVV");
    const long long id = create("Group");
    const json own = {{"startTime", "2020-01-01T00:00:00Z+8:00"}, {"endTime", "2021-01-01T00:00:00Z+8:00"}, {"cron", {"x"}}};
    const json text = {{"id", 7},
                       {"type", "ARCH_TEXT"},
                       {"metadata",
                        {{"pictureList",
                          {{{"id", "31"}, {"dataSource", "aa11.png"}, {"originalDataSource", p1}},
                           {{"id", "-4px"}, {"dataSource", "bb22.png"}, {"originalDataSource", p2}}}}}}};
    setWidgets(id, {text,
                    {{"id", 8}, {"type", "VIDEO"}, {"originalDataSource", v}, {"dataSource", "vv.mp4"}, {"constraints", {own}}},
                    {{"id", 9}, {"type", "VIDEO"}, {"originalDataSource", v}, {"dataSource", "vv.mp4"}},
                    {{"id", 10}, {"type", "HTML"}, {"originalDataSource", v}}});
    ASSERT_EQ(make(id).code, 0);

    const json all = {{"cron", {"0 0 0 ? * 1,2,3,4,5,6,7"}},
                      {"endTime", "4017-12-30T23:59:59Z+8:00"},
                      {"startTime", "1970-01-01T00:00:00Z+8:00"}};
    const json storedList = storedWidgets(id);
    EXPECT_EQ(storedList[0]["type"], "ARCH_TEXT");
    EXPECT_EQ(storedList[0]["constraints"], json::array({all}));
    EXPECT_EQ(storedList[1]["constraints"], json::array({own}));
    EXPECT_EQ(storedList[2]["constraints"], json::array({all}));

    const json video = {{"type", "VIDEO"}, {"size", 5}, {"fileName", "vv.mp4"}, {"md5", "vv"}};
    auto withId = [](json r, int id) {
        r["id"] = id;
        return r;
    };
    const json plainResources = {withId(video, 8), withId(video, 9)};
    const json groupResources = {
        {{"type", "PICTURE"}, {"id", 31}, {"size", 2}, {"fileName", "aa11.png"}, {"md5", "aa11"}},
        {{"type", "PICTURE"}, {"id", -4}, {"size", 3}, {"fileName", "bb22.png"}, {"md5", "bb22"}},
        withId(video, 8),
        withId(video, 9)};
    struct Folder {
        bool group;
        const char* type;
        json resources;
    };
    for (const Folder& f : {Folder{false, "ARCH_TEXT", plainResources}, Folder{true, "PICTURE_GROUP", groupResources}}) {
        SCOPED_TRACE(f.type);
        const json widgets = windowWidgets(fileJson(dir(id, f.group) + "/playlist1.json"));
        EXPECT_EQ(widgets[0]["type"], f.type);
        EXPECT_EQ(widgets[0]["metadata"]["pictureList"].size(), 2u);
        EXPECT_EQ(widgets[0]["constraints"], json::array({all}));
        EXPECT_EQ(widgets[1]["constraints"], json::array({own}));
        const json plan = fileJson(dir(id, f.group) + "/planlist.json");
        EXPECT_EQ(plan["resources"], f.resources);
        // The digest of the stored play list, not of the written file.
        const std::string md5 = plan["playlists"][0]["md5"];
        EXPECT_EQ(md5, DorvanCommon::getStringMD5(stored(id, DorvanFieldName::PLAYLIST)));
        EXPECT_NE(md5, FileHelper::getFileMD5Code(dir(id, f.group) + "/playlist1.json"));
    }

    // A picture id that is no number fails the make with 1.
    json broken = text;
    broken["metadata"]["pictureList"][0]["id"] = "x";
    setWidgets(id, json::array({broken}));
    const dorvan_test::Answer bad = make(id);
    EXPECT_EQ(bad.code, ERR_COMMON) << bad.text;
}

// A stop that comes in while a program is made: every file is still
// written, then 2062; the next make starts afresh.
TEST_F(ExportMakeProgram, StopDuringTheMake) {
    const long long id = create("Stopped");
    const auto got = heldMake(id, [] { EXPECT_EQ(one(stopProgramTransfer, "{}").code, 0); });
    EXPECT_EQ(got, (std::vector<dorvan_test::Answer>{{ERR_CURLE_ABORTED_BY_CALLBACK, "FTP_ABORTED_BY_CALLBACK"}}));
    for (bool group : {false, true})
        for (const char* name : kFiles) EXPECT_TRUE(fs::is_regular_file(dir(id, group) + "/" + name)) << name;
    EXPECT_EQ(storedWidgets(id)[0]["dataSource"], "900150983cd24fb0d6963f7d28e17f72.mp4");
    EXPECT_EQ(make(id).code, 0);
}

// An edit of the program while it is made waits for the make and is kept.
TEST_F(ExportMakeProgram, AnEditDuringTheMakeIsKept) {
    const long long id = create("Before");
    std::vector<dorvan_test::Answer> renamed;
    std::thread editor;
    const auto got = heldMake(id, [&] {
        editor = std::thread([&renamed, id] {
            renamed = call(updateProgramName, json{{"id", std::to_string(id)}, {"name", "After"}}.dump().c_str());
        });
        // Time for an edit that did not wait to land before the make stores.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    });
    editor.join();
    EXPECT_EQ(got, (std::vector<dorvan_test::Answer>{{0, "Success"}}));
    EXPECT_EQ(renamed, (std::vector<dorvan_test::Answer>{{0, "Success"}}));
    const json playlist = json::parse(stored(id, DorvanFieldName::PLAYLIST));
    EXPECT_EQ(playlist["name"], "After");
    EXPECT_EQ(storedWidgets(id)[0]["originalDataSource"], m_root.path() + "/m/pipe.mp4");
}

// The output root must be an absolute folder; otherwise nothing is written
// or stored. Bad requests and programs without documents answer 16.
TEST_F(ExportMakeProgram, OutputPathAndBadRequests) {
    const long long id = create("Paths");
    const std::string file = m_root.write("plain-file", "x");
    struct Case {
        const char* what;
        std::string out;
        uint16_t code;
    };
    const Case refused[] = {
        {"empty", "", ERR_DIR_NOT_EXIST},
        {"relative", "relative-out", ERR_DIR_NOT_EXIST},
        {"dot relative", "./relative-out", ERR_DIR_NOT_EXIST},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        const dorvan_test::Answer a = one(::makeProgram, json{{"outPutPath", c.out}, {"programID", id}}.dump());
        EXPECT_EQ(a, (dorvan_test::Answer{c.code, "DIR_NOT_EXIST"}));
        EXPECT_EQ(store().getString(DorvanFieldName::FILEPATH), "");
        EXPECT_FALSE(fs::exists("relative-out"));
    }
    // A folder that cannot be made below a plain file.
    EXPECT_EQ(make(id, json::array(), file + "/sub").code, ERR_DIR_NOT_EXIST);
    EXPECT_FALSE(fs::exists(file + "/sub"));

    EXPECT_EQ(one(::makeProgram, "{").code, ERR_JSON);
    EXPECT_EQ(one(::makeProgram, json{{"outPutPath", m_out}, {"programID", "1"}}.dump()).code, ERR_JSON);
    EXPECT_EQ(make(99).code, ERR_JSON);  // no stored documents

    // A trailing separator and a fresh, deep folder are fine.
    EXPECT_EQ(make(id, json::array(), m_root.path() + "/deep/er/").code, 0);
    EXPECT_TRUE(fs::exists(m_root.path() + "/deep/er//program1/planlist.json"));
    EXPECT_TRUE(fs::exists(m_root.path() + "/deep/er//program1_pictureGroup/planlist.json"));

    // A file that cannot be written: 65338 once both folders were written.
    fs::create_directories(dir(id) + "/playlist1.json");
    EXPECT_EQ(make(id), (dorvan_test::Answer{ERR_CREATE_JSONFILE_FAILED, "CREATE_JSONFILE_FAILED"}));
    EXPECT_EQ(fileJson(dir(id) + "/planlist.json")["playlists"].size(), 1u);
    for (const char* name : kFiles) EXPECT_TRUE(fs::is_regular_file(dir(id, true) + "/" + name)) << name;
}

// The exported digest query and the cache behind it: a stored digest is
// used while its file keeps its size and time, else computed again and
// replaced; an empty stored digest never counts.
TEST_F(ExportMakeProgram, FileDigestFollowsTheFile) {
    const std::string f = m_root.write("media/d.bin", "abc");
    const fs::file_time_type t = fs::last_write_time(f) - std::chrono::seconds(30);
    fs::last_write_time(f, t);
    auto digest = [&f] { return one(getFileMD5, json{{"filePath", f}}.dump()).text; };
    EXPECT_EQ(digest(), "900150983cd24fb0d6963f7d28e17f72");
    IDataManager::MediaDigest kept = store().getMediaDigest(f);
    EXPECT_EQ(kept.md5, "900150983cd24fb0d6963f7d28e17f72");

    kept.md5 = "feedfeed";
    store().setMediaDigest(f, kept);
    EXPECT_EQ(digest(), "feedfeed");  // unchanged file: the stored digest

    m_root.write("media/d.bin", "xyz");  // same size, later time
    fs::last_write_time(f, t + std::chrono::seconds(10));
    EXPECT_EQ(digest(), "d16fb36f0911f878998c136191af705e");
    EXPECT_EQ(store().getMediaDigest(f).md5, "d16fb36f0911f878998c136191af705e");

    m_root.write("media/d.bin", "abcd");  // other size, same time
    fs::last_write_time(f, t + std::chrono::seconds(10));
    EXPECT_EQ(digest(), "e2fc714c4727ee9395f324cd2e7f331f");

    kept = store().getMediaDigest(f);
    kept.md5.clear();
    store().setMediaDigest(f, kept);
    EXPECT_EQ(digest(), "e2fc714c4727ee9395f324cd2e7f331f");
    EXPECT_EQ(store().getMediaDigest(f).md5, "e2fc714c4727ee9395f324cd2e7f331f");
}

}  // namespace

}  // namespace exportmakeprogram_test
