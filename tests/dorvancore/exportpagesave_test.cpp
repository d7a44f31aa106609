// Page saves through the public header on a temporary root, with the local
// HTTPS cloud serving the media: the page as stored, the media fetched, the
// answers and their order, failures and cancel. Each TEST runs in its own
// process: one core each.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QByteArray>
#include <nlohmann/json.hpp>

#include "datamanager/datamanager.h"
#include "dorvancore.h"
#include "dorvancore/dorvancore.h"
#include "dorvancore/progresswait.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "exporthost.h"
#include "filehelper.h"
#include "localcloud.h"
#include "programeditor/programeditor.h"
#include "testroot.h"

using dorvan_test::Answer;
using dorvan_test::CallbackProbe;

namespace exportpagesave_test {

using json = nlohmann::json;
using namespace std::chrono_literals;
using dorvan_test::LocalCloud;

namespace {

// Writes the content to one scratch file under the root and returns FileHelper's MD5 of that file,
// which is the digest the kit is expected to compute for the same bytes. Each call overwrites the
// scratch file of the previous call.
std::string md5Of(const dorvan_test::TestRoot& root, const std::string& content) {
    return FileHelper::getFileMD5Code(root.write("digest-scratch", content));
}

// Filler that repeats and is the same on every run: byte i is seed plus i mod 31. For example,
// seed 'a' gives "ab…" and returns to 'a' at byte 31, so the content is never all one byte.
std::string bytes(size_t n, char seed) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(seed + i % 31);
    return s;
}

// The local name of a media the cloud lists under no digest.
std::string pagemediaName(const std::string& name) {
    // Tags the stem in front of the last dot with an empty digest, so "a.jpg" becomes
    // "a[(_)].jpg". Callers here pass only names that contain a dot.
    const size_t dot = name.rfind('.');
    return name.substr(0, dot) + "[(_)]" + name.substr(dot);
}

// The progress record as the kit writes it (keys sorted).
std::string getProgressText(int64_t cur, int64_t total, int status) {
    // The keys are written already in sorted order, and a nlohmann object keeps them sorted. The
    // compact dump can therefore be compared byte for byte with the text of a progress answer.
    return json{{"m_curBytes", cur}, {"m_totalBytes", total}, {"status", status}, {"type", "qelto"}}.dump();
}

// Fixture for saves of the first page of one fresh program, with media and analytics served by a
// LocalCloud on the test root.
class PageSave : public dorvan_test::ExportHost {
protected:
    // The analytics host is overridden before the base SetUp runs, so anything the base starts
    // already sees the local cloud; the "/sa" requests checked below land there.
    void SetUp() override {
        dorvan::Settings s = dorvan::Settings::get();
        s.analyticsHost = m_cloud.host();
        dorvan::Settings::overrideForTest(s);
        ASSERT_NO_FATAL_FAILURE(ExportHost::SetUp());
        // Full-length limits: the connect limit covers the TLS handshake, which
        // a loaded machine under a race checker can take long over. Tests that
        // wait for a limit shorten them themselves.
        setTimeScale(1.0);
        // Every save without explicit ids targets this program and the id of its first scene's
        // page as stored at creation.
        m_program = newProgram("P");
        m_pageId = storedPlaylist(m_program)["sceneItems"][0]["page"]["id"].get<int>();
    }

    // Copies the current settings and changes only the time scale, so the analytics host override
    // from SetUp survives.
    static void setTimeScale(double scale) {
        dorvan::Settings s = dorvan::Settings::get();
        s.timeScale = scale;
        dorvan::Settings::overrideForTest(s);
    }

    // Goes through the exported createProgram and its wait, and expects exactly one answer. It
    // returns -1 when that answer is missing or has a non-zero code, otherwise it returns
    // onSuccess.programID.
    static int newProgram(const std::string& name) {
        const auto a = call(createProgram, json{{"name", name}, {"width", 1920}, {"height", 1080}, {"tplID", 6},
                                                  {"winInfo", json::object()}}
                                                 .dump()
                                                 .c_str());
        EXPECT_EQ(a.size(), 1u);
        if (a.empty() || a[0].code != 0) return -1;
        return json::parse(a[0].text)["onSuccess"]["programID"].get<int>();
    }

    static std::string playlistText(int id) { return store().getStringFromProgramID(id, DorvanFieldName::PLAYLIST); }
    static json storedPlaylist(int id) { return json::parse(playlistText(id)); }
    json storedPage() const { return storedPlaylist(m_program)["sceneItems"][0]["page"]; }

    // A program or page of 0 means the fixture's own, so id 0 itself cannot be targeted. The
    // result holds every answer the exported wait delivered, in order.
    std::vector<Answer> save(const json& pageInfo, int program = 0, int page = 0) const {
        const json request = {{"programID", program ? program : m_program},
                              {"pageID", page ? page : m_pageId},
                              {"pageInfo", pageInfo}};
        return call(setPageParam, request.dump().c_str());
    }

    // Layout values are fraction strings; the stored page turns them into percentages with two
    // decimals, which the first test checks.
    static json window(json widgets, const char* width = "1.0") {
        return {{"id", 1},
                {"layout", {{"x", "0.0"}, {"y", "0.333333"}, {"width", width}, {"height", "0.5"}}},
                {"contents", {{"widgets", std::move(widgets)}}}};
    }

    static json page(json windows) { return {{"id", 1}, {"name", "page1"}, {"widgetContainers", std::move(windows)}}; }

    // Source and thumbnail both point at the local cloud, under /media/<name> and /thumb/<name>,
    // so a test serves the two paths separately.
    json cloudWidget(const std::string& name, const std::string& type = "Qelto_Picture") const {
        return {{"id", 1},
                {"name", name},
                {"type", type},
                {"originalDataSource", m_cloud.url("/media/" + name)},
                {"thumbnailAddress", m_cloud.url("/thumb/" + name)}};
    }

    // The cached cloud picture list: (media name, digest, size text).
    static void cachePictures(const std::vector<std::vector<std::string>>& entries) {
        // Each entry must hold three strings, which are read without checks. The whole cached list
        // is replaced, so entries from an earlier call are gone.
        json list = {{"mediaList", json::array()}};
        for (const auto& e : entries)
            list["mediaList"].push_back({{"mediaName", e[0]}, {"media_entity", {{"unique", e[1]}, {"size", e[2]}}}});
        store().setString(DorvanFieldName::QELTO_PICTURE_LIST, list.dump());
    }

    // Ends in "/" so that local names append directly.
    std::string pictureDir() const { return m_root.path() + "/qelto_media/picture/"; }

    // Member initializers run after the base class is built, so the root this fixture reads
    // already exists when the cloud is created.
    LocalCloud m_cloud{m_root.path()};
    int m_program = 0;
    int m_pageId = 0;
};

// ASSERT inside a void helper returns only from the helper: the calling test goes on after a size
// mismatch, with the failure recorded.
void expectOnly(const std::vector<Answer>& answers, uint16_t code, const std::string& text) {
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].code, code);
    EXPECT_EQ(answers[0].text, text);
}

// Every answer but the last is a progress record; the last is (code, text).
void expectProgressThen(const std::vector<Answer>& answers, uint16_t code, const std::string& text) {
    // An empty answer list fails at once. Otherwise each record before the last must carry the
    // progress code and type "qelto", and a single answer passes with no progress at all.
    ASSERT_FALSE(answers.empty());
    for (size_t i = 0; i + 1 < answers.size(); ++i) {
        EXPECT_EQ(answers[i].code, ERR_ALL_MEDIA_UPDATE_FINISH);
        EXPECT_EQ(json::parse(answers[i].text)["type"], "qelto");
    }
    EXPECT_EQ(answers.back().code, code);
    EXPECT_EQ(answers.back().text, text);
}

}  // namespace

TEST_F(PageSave, PagesWithoutMediaToFetchAreStoredAtOnce) {
    const std::string local = R"({"type":"local"})";
    // No window: stored under the saved page id, whatever id the page carries.
    json bare = {{"id", 77}, {"name", "renamed"}};
    // The page carries no widgetContainers and asks for nothing to fetch, so the one answer is the
    // "local" type.
    expectOnly(save(bare), 0, local);
    EXPECT_EQ(storedPage()["id"], m_pageId);
    EXPECT_EQ(storedPage()["name"], "renamed");
    // storedPage() returns a temporary, so operator[] on a missing key yields null, and null
    // counts as empty: this holds both for an absent key and for an empty array.
    EXPECT_TRUE(storedPage()["widgetContainers"].empty());

    // An empty first window: a later window's cloud media are named, not
    // fetched; a name without "." keeps its whole text.
    cachePictures({{"cat.jpg", "u1", "10"}, {"a.b.png", "u2", "1"}});
    json second = window(json::array({cloudWidget("cat.jpg"), cloudWidget("x.a.b.png"), cloudWidget("noext"),
                                      cloudWidget("k[(_old)]at.jpg")}),
                         "0.333333");
    expectOnly(save(page(json::array({window(json::array()), second}))), 0, local);
    const json stored = storedPage()["widgetContainers"];
    ASSERT_EQ(stored.size(), 2u);
    const json& widgets = stored[1]["contents"]["widgets"];
    // Listed under "cat.jpg" with unique "u1", so the digest goes into the brackets.
    EXPECT_EQ(widgets[0]["name"], "cat[(_u1)].jpg");
    EXPECT_EQ(widgets[0]["type"], "Qelto_Picture");
    // Only the part after the last two dots survives as the stem, and the "a.b.png" entry does not
    // match the sent name, so the digest stays empty.
    EXPECT_EQ(widgets[1]["name"], "b[(_)].png");  // "x.a.b.png" is not listed
    EXPECT_EQ(widgets[2]["name"], "noext[(_)]");
    // A bracket tag already in the name is dropped before the new one goes in, so
    // "k[(_old)]at.jpg" becomes "kat[(_)].jpg".
    EXPECT_EQ(widgets[3]["name"], "kat[(_)].jpg");
    const json layout = stored[1]["layout"];
    // Percent text with two decimals: "0.0" gives "0.00%", "0.333333" gives "33.33%" and "0.5"
    // gives "50.00%".
    EXPECT_EQ(layout["x"], "0.00%");
    EXPECT_EQ(layout["y"], "33.33%");
    EXPECT_EQ(layout["width"], "33.33%");
    EXPECT_EQ(layout["height"], "50.00%");
    // Not even the thumbnails were requested from the cloud.
    EXPECT_TRUE(m_cloud.requests().empty());

    // Failures store nothing.
    const std::string before = playlistText(m_program);
    struct Case {
        const char* what;
        std::string request;
        uint16_t code;
        std::string text;
    };
    // An unknown program and a page id other than the first page's both answer 65285 with the text
    // shown. A missing pageInfo and text that is not JSON answer ERR_JSON, with the text left
    // unchecked. A name that climbs out of its folder is refused before any fetch.
    const Case cases[] = {
        {"no such program", json{{"programID", 999}, {"pageID", m_pageId}, {"pageInfo", bare}}.dump(), 65285,
         "callback is null"},
        {"first page has another id", json{{"programID", m_program}, {"pageID", m_pageId + 1}, {"pageInfo", bare}}.dump(),
         65285, "callback is null"},
        {"no pageInfo", json{{"programID", m_program}, {"pageID", m_pageId}}.dump(), ERR_JSON, ""},
        {"not JSON", "{", ERR_JSON, ""},
        {"media name leaves its folder",
         json{{"programID", m_program},
              {"pageID", m_pageId},
              {"pageInfo", page(json::array({window(json::array({cloudWidget("../../x.jpg")}))}))}}
             .dump(),
         ERR_PARAM_IS_EXCEPTION, "media name is not a plain file name"},
    };
    for (const auto& c : cases) {
        const auto answers = call(setPageParam, c.request.c_str());
        ASSERT_EQ(answers.size(), 1u) << c.what;
        EXPECT_EQ(answers[0].code, c.code) << c.what;
        // An empty expected text means the answer's text is not compared.
        if (!c.text.empty()) {
            EXPECT_EQ(answers[0].text, c.text) << c.what;
        }
        // Compared byte for byte with the play list taken before the cases, so any partial write
        // would show.
        EXPECT_EQ(playlistText(m_program), before) << c.what;
    }
}

TEST_F(PageSave, CloudPictureIsFetchedWithProgressThenStored) {
    // 96 KiB is 98304 bytes. The two extra arguments to serveFile on the media path shape how the
    // body is sent, and the loop below relies on that for progress records between the first and
    // the last.
    const std::string content = bytes(96 * 1024, 'a');
    const std::string digest = md5Of(m_root, content);
    const std::string local = "cat[(_" + digest + ")].jpg";
    m_cloud.serveFile("/media/cat.jpg", content, 2048, 5ms);
    m_cloud.serveFile("/thumb/cat.jpg", "thumbnail");
    // The size is listed under the local name.
    cachePictures({{"cat.jpg", digest, "1"}, {local, "x", std::to_string(content.size())}});
    // These two values come back in the analytics event as username_var and is_test_var "YES".
    store().clouldSetString(DorvanFieldName::CloudUserName, "someone");
    store().clouldSetString(DorvanFieldName::IsTestUser, "1");

    const json request = page(json::array({window(json::array({cloudWidget("cat.jpg")}))}));
    // The editor's own answers, straight from the module rather than
    // through the exported wait.
    CallbackProbe probe;
    // The module's own callback order is seen here without the exported wait filtering or ending
    // it.
    DorvanCore::getInstance().module<ProgramEditor>()->setPageParam(
        json{{"programID", m_program}, {"pageID", m_pageId}, {"pageInfo", request}}.dump(), probe.callback());
    // Blocks until an answer with code 0 arrives, or fails after ten seconds.
    ASSERT_TRUE(probe.waitForCode(0, 10s));
    const std::vector<Answer> answers = probe.results();
    expectProgressThen(answers, 0, R"({"type":"qelto"})");
    // Order expected: a record at 0 of total with status 0, then any number with status 1, then
    // total of total with status 1, then with status 2, then the final answer. With exactly four
    // answers the loop below checks nothing.
    ASSERT_GE(answers.size(), 4u);
    const int64_t total = static_cast<int64_t>(content.size());
    EXPECT_EQ(json::parse(answers[0].text), json::parse(getProgressText(0, total, 0)));
    int64_t last = 0;
    // Covers indexes 1 to size - 4, the records between the opening one and the closing pair. Each
    // must rise strictly and stay below the total.
    for (size_t i = 1; i + 3 < answers.size(); ++i) {
        const json p = json::parse(answers[i].text);
        EXPECT_EQ(p["status"], 1);
        EXPECT_GT(p["m_curBytes"].get<int64_t>(), last);
        EXPECT_LT(p["m_curBytes"].get<int64_t>(), total);
        last = p["m_curBytes"].get<int64_t>();
    }
    EXPECT_EQ(answers[answers.size() - 3].text, getProgressText(total, total, 1));
    EXPECT_EQ(answers[answers.size() - 2].text, getProgressText(total, total, 2));

    const json widget = storedPage()["widgetContainers"][0]["contents"]["widgets"][0];
    // The cloud type "Qelto_Picture" is stored as the local type "PICTURE".
    EXPECT_EQ(widget["type"], "PICTURE");
    EXPECT_EQ(widget["name"], local);
    EXPECT_EQ(widget["originalDataSource"], pictureDir() + local);
    // dataSource is the digest plus the original suffix. The file on disk keeps the tagged local
    // name.
    EXPECT_EQ(widget["dataSource"], digest + ".jpg");
    // The thumbnail gets the tagged name with ".png" in place of the media's ".jpg".
    const std::string thumb = m_root.path() + "/qelto_media/picture_thumbnail/cat[(_" + digest + ")].png";
    EXPECT_EQ(widget["thumbnailAddress"], thumb);
    EXPECT_EQ(dorvan_test::TestRoot::read(pictureDir() + local), content);
    EXPECT_EQ(dorvan_test::TestRoot::read(thumb), "thumbnail");

    // One analytics event per fetched media.
    ASSERT_TRUE(m_cloud.waitForRequests("/sa", 1));
    const auto events = m_cloud.requests("/sa");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].target, "/sa?project=production&gzip=0");
    EXPECT_EQ(events[0].header("Content-Type"), "application/x-www-form-urlencoded");
    // rfind at position 0 is a prefix test; the text after "data=" is base64 of the event JSON.
    ASSERT_EQ(events[0].body.rfind("data=", 0), 0u);
    const json event = json::parse(QByteArray::fromBase64(QByteArray::fromStdString(events[0].body.substr(5))).toStdString());
    EXPECT_EQ(event["event"], "palmo_download_media");
    EXPECT_EQ(event["type"], "track");
    EXPECT_EQ(event["properties"]["mediaType_var"], "Picture");
    // The size is the byte count with "kb" appended: 98304 gives "98304kb".
    EXPECT_EQ(event["properties"]["palmo_meida_size_var"], std::to_string(content.size()) + "kb");
    EXPECT_EQ(event["properties"]["username_var"], "someone");
    EXPECT_EQ(event["properties"]["is_test_var"], "YES");

    // Gives any late callback time to arrive before the count is compared with the answers taken
    // at the final one.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(probe.count(), answers.size());  // nothing after the final answer

    // Saved again as the app sends it: the copy on the device is current.
    expectOnly(save(request), 0, R"({"type":"local"})");
    EXPECT_EQ(m_cloud.requests("/media/cat.jpg").size(), 1u);
    EXPECT_EQ(storedPage()["widgetContainers"][0]["contents"]["widgets"][0]["dataSource"], digest + ".jpg");

    // A copy whose digest differs is another version: fetched under a new name.
    m_root.write("qelto_media/picture/" + local, "changed");
    // The first free name is taken by the changed copy, so the fetch goes to the "(1)" variant
    // beside it.
    expectProgressThen(save(request), 0, R"({"type":"qelto"})");
    const std::string renamed = "cat[(_" + digest + ")](1).jpg";
    EXPECT_EQ(storedPage()["widgetContainers"][0]["contents"]["widgets"][0]["originalDataSource"], pictureDir() + renamed);
    EXPECT_EQ(dorvan_test::TestRoot::read(pictureDir() + renamed), content);

    // A media name without a suffix.
    m_cloud.serveFile("/media/plain", "plain bytes");
    m_cloud.serveFile("/thumb/plain", "t");
    expectProgressThen(save(page(json::array({window(json::array({cloudWidget("plain")}))}))), 0,
                       R"({"type":"qelto"})");
    const json plain = storedPage()["widgetContainers"][0]["contents"]["widgets"][0];
    // Not listed in the cache, so the digest is empty. With no suffix, dataSource is the bare
    // digest of the fetched bytes.
    EXPECT_EQ(plain["originalDataSource"], pictureDir() + "plain[(_)]");
    EXPECT_EQ(plain["dataSource"], md5Of(m_root, "plain bytes"));
    EXPECT_EQ(plain["thumbnailAddress"], m_root.path() + "/qelto_media/picture_thumbnail/plain[(_)].png");
}

TEST_F(PageSave, EachMediaKindGoesToItsFolders) {
    struct Case {
        const char* name;
        const char* type;
        const char* localType;
        const char* folder;
        const char* thumbnail;  // below the root
        const char* event;
    };
    const Case cases[] = {
        {"a.jpg", "Qelto_Picture", "PICTURE", "picture", "picture_thumbnail/a[(_)].png", "Picture"},
        {"b.gif", "Qelto_Gif", "GIF", "picture", "picture_thumbnail/b[(_)].gif", "Gif"},
        {"c.mp4", "Qelto_Vedio", "VIDEO", "video", "video_thumbnail/c[(_)].png", "Vedio"},
    };
    // The count of events seen so far across cases, since the cloud's "/sa" list keeps growing.
    size_t events = 0;
    for (const auto& c : cases) {
        m_cloud.serveFile(std::string("/media/") + c.name, c.name);
        m_cloud.serveFile(std::string("/thumb/") + c.name, "t");
        expectProgressThen(save(page(json::array({window(json::array({cloudWidget(c.name, c.type)}))}))), 0,
                           R"({"type":"qelto"})");
        const json w = storedPage()["widgetContainers"][0]["contents"]["widgets"][0];
        const std::string local = pagemediaName(c.name);
        EXPECT_EQ(w["type"], c.localType) << c.name;
        EXPECT_EQ(w["originalDataSource"], m_root.path() + "/qelto_media/" + c.folder + "/" + local) << c.name;
        // A gif thumbnail keeps ".gif", while picture and video thumbnails get ".png"; videos use
        // their own folders.
        EXPECT_EQ(w["thumbnailAddress"], m_root.path() + "/qelto_media/" + c.thumbnail) << c.name;
        EXPECT_EQ(dorvan_test::TestRoot::read(m_root.path() + "/qelto_media/" + c.thumbnail), "t") << c.name;
        ASSERT_TRUE(m_cloud.waitForRequests("/sa", ++events));
        // The last event belongs to this case's fetch; substr(5) drops the "data=" prefix.
        const std::string body = m_cloud.requests("/sa").back().body.substr(5);
        const json event = json::parse(QByteArray::fromBase64(QByteArray::fromStdString(body)).toStdString());
        EXPECT_EQ(event["properties"]["mediaType_var"], c.event) << c.name;
    }
}

TEST_F(PageSave, AnUnreadableCopyIsNeverCurrent) {
    // Its digest is empty, like the one of a media the cloud does not list.
    ASSERT_TRUE(FileHelper::mkPath(pictureDir() + "d[(_)].jpg"));
    m_cloud.serveFile("/media/d.jpg", "d");
    m_cloud.serveFile("/thumb/d.jpg", "t");
    expectProgressThen(save(page(json::array({window(json::array({cloudWidget("d.jpg")}))}))), 0,
                       R"({"type":"qelto"})");
    const json w = storedPage()["widgetContainers"][0]["contents"]["widgets"][0];
    EXPECT_EQ(w["type"], "PICTURE");
    EXPECT_EQ(w["originalDataSource"], pictureDir() + "d[(_)](1).jpg");
    EXPECT_EQ(dorvan_test::TestRoot::read(pictureDir() + "d[(_)](1).jpg"), "d");
}

TEST_F(PageSave, FailedDownloadsStoreNothing) {
    const std::string content = bytes(64 * 1024, 'k');
    m_cloud.serveFile("/thumb/ok.jpg", "t");
    // The cut file, the stalled path and the never-served "missing.jpg" each fail the download in
    // a different way. Only ok.jpg's thumbnail is served ahead of time.
    m_cloud.serveCutFile("/media/cut.jpg", content, 4096);
    m_cloud.stall("GET", "/media/stalled.jpg");
    struct Case {
        const char* media;
        uint16_t code;
    };
    const Case cases[] = {
        {"cut.jpg", 2038},      // the cloud closed the link mid-body: the transfer's own code
        {"stalled.jpg", 2027},  // nothing came within the transfer's time-out
        {"missing.jpg", 2042},  // the cloud's 404, as the transfer reports it
    };
    const std::string before = playlistText(m_program);
    for (const auto& c : cases) {
        setTimeScale(c.code == 2027 ? 0.05 : 1.0);  // the stalled download's silence limit: 3 s
        // Every failure ends with the text "download file error" after any progress records,
        // carrying the transfer's code.
        const auto answers = save(page(json::array({window(json::array({cloudWidget(c.media)}))})));
        expectProgressThen(answers, c.code, "download file error");
        EXPECT_EQ(playlistText(m_program), before) << c.media;
        // The picture folder is empty afterwards: no partial download stays on disk.
        EXPECT_TRUE(FileHelper::getAllFileFolder(pictureDir()).empty()) << c.media;
    }
    // Ends the held stalled request and restores full-length limits before the last save.
    m_cloud.releaseStalls();
    setTimeScale(1.0);
    // A stored play list that no longer parses answers 16 from the download thread.
    m_cloud.serveFile("/media/ok.jpg", "fine");
    // The download can succeed, but storing fails because "sceneItems" is a number in the stored
    // play list.
    store().setStringWithProgramID(m_program, DorvanFieldName::PLAYLIST, R"({"id":1,"sceneItems":7})");
    const auto answers = save(page(json::array({window(json::array({cloudWidget("ok.jpg")}))})));
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back().code, ERR_JSON);
}

TEST_F(PageSave, CancelStopsTheDownloadAndStoresNothing) {
    // Held after 64 KiB: the download is surely running when the cancel comes.
    m_cloud.serveHeldFile("/media/slow.jpg", bytes(256 * 1024, 's'), 64 * 1024);
    m_cloud.serveFile("/media/next.jpg", "next");
    m_cloud.serveFile("/thumb/next.jpg", "t");
    const std::string before = playlistText(m_program);
    std::vector<Answer> answers;
    // The exported save blocks until its last answer, so it runs on its own thread while this one
    // cancels.
    std::thread saving([&] {
        answers = save(page(json::array({window(json::array({cloudWidget("slow.jpg"), cloudWidget("next.jpg")}))})));
    });
    // The cancel is sent only after the slow media's request reached the cloud.
    ASSERT_TRUE(m_cloud.waitForRequests("/media/slow.jpg", 1));
    std::this_thread::sleep_for(50ms);  // some bytes on disk
    // The cancel goes through the exported call and answers by itself; the save's own answers end
    // with 2062.
    const auto cancelled = call(cancelSetProgram, "");
    // Joined before any check, because answers is written on the saving thread.
    saving.join();
    expectOnly(cancelled, 0, "Success");
    expectProgressThen(answers, 2062, "download file error");
    EXPECT_EQ(playlistText(m_program), before);
    EXPECT_TRUE(FileHelper::getAllFileFolder(pictureDir()).empty());
    // The loop looks at the cancel before the next media.
    EXPECT_TRUE(m_cloud.requests("/media/next.jpg").empty());

    // The next save starts afresh.
    expectProgressThen(save(page(json::array({window(json::array({cloudWidget("next.jpg")}))}))), 0,
                       R"({"type":"qelto"})");
}

TEST_F(PageSave, SavesOfOneEditorRunOneAfterTheOther) {
    const std::string content = bytes(64 * 1024, 'q');
    m_cloud.serveFile("/media/slow.jpg", content, 1024, 5ms);
    m_cloud.serveFile("/thumb/slow.jpg", "t");
    std::vector<Answer> first, second;
    std::string fetchedWhenSecondAnswered;
    // The first save fetches a media the cloud sends slowly.
    std::thread a([&] { first = save(page(json::array({window(json::array({cloudWidget("slow.jpg")}))}))); });
    // The second save starts only once the first's download has begun.
    ASSERT_TRUE(m_cloud.waitForRequests("/media/slow.jpg", 1));
    std::thread b([&] {
        second = save({{"name", "second"}});
        // Read right after the second save returns. Full content here means its answer came after
        // the first download had finished writing.
        fetchedWhenSecondAnswered = dorvan_test::TestRoot::read(pictureDir() + "slow[(_)].jpg");
    });
    a.join();
    b.join();
    expectProgressThen(first, 0, R"({"type":"qelto"})");
    expectOnly(second, 0, R"({"type":"local"})");
    // The second save waited for the first one's download to end.
    EXPECT_EQ(fetchedWhenSecondAnswered, content);
    // The second save ran last, so its page name is what stays stored.
    EXPECT_EQ(storedPage()["name"], "second");
}

TEST_F(PageSave, TextPicturesNoLongerUsedAreDeletedInsideTheRootOnly) {
    // Builds a text widget whose metadata lists picture paths as originalDataSource entries.
    auto textWidget = [](const std::vector<std::string>& pictures) {
        json list = json::array();
        for (const auto& p : pictures) list.push_back({{"originalDataSource", p}});
        return json{{"id", 2}, {"name", "t"}, {"type", "ARCH_TEXT"},
                    {"metadata", {{"type", "STATIC"}, {"pictureList", list}}}};
    };
    const std::string a = m_root.write("textpics/a.png", "a");
    const std::string b = m_root.write("textpics/b.png", "b");
    const std::string c = m_root.write("textpics/c.png", "c");
    // Another program uses c.png.
    const int other = newProgram("Other");
    const int otherPage = storedPlaylist(other)["sceneItems"][0]["page"]["id"].get<int>();
    // Saving the other program with c.png alone deletes a.png and b.png, which sit in the same
    // folder and are listed by no stored page.
    expectOnly(save(page(json::array({window(json::array({textWidget({c})}))})), other, otherPage), 0,
               R"({"type":"local"})");
    EXPECT_FALSE(FileHelper::fileExist(a));
    EXPECT_FALSE(FileHelper::fileExist(b));
    m_root.write("textpics/a.png", "a");
    m_root.write("textpics/b.png", "b");

    // c.png stays for the other program; this page's earlier pictures do
    // not protect themselves.
    expectOnly(save(page(json::array({window(json::array({textWidget({b})}))}))), 0, R"({"type":"local"})");
    EXPECT_FALSE(FileHelper::fileExist(a));
    EXPECT_TRUE(FileHelper::fileExist(c));
    m_root.write("textpics/a.png", "a");
    // b.png was listed only by this page's previous save, so replacing it with a.png deletes it.
    expectOnly(save(page(json::array({window(json::array({textWidget({a})}))}))), 0, R"({"type":"local"})");
    EXPECT_TRUE(FileHelper::fileExist(a));
    EXPECT_FALSE(FileHelper::fileExist(b));
    EXPECT_TRUE(FileHelper::fileExist(c));

    // Folders outside the root directory, and the root itself, are left alone.
    dorvan_test::TestRoot outside;
    const std::string kept = outside.write("x.png", "x");
    const std::string near = outside.write("y.png", "y");
    const std::string inRoot = m_root.write("z.png", "z");
    // Three saves in turn list a file outside the root, a file directly in the root, and a path
    // that leaves the root through "..".
    for (const std::string& used : {kept, m_root.path() + "/w.png", m_root.path() + "/textpics/../../y.png"})
        expectOnly(save(page(json::array({window(json::array({textWidget({used})}))}))), 0, R"({"type":"local"})");
    // y.png shares a folder with x.png outside the root and is still there after the three saves.
    EXPECT_TRUE(FileHelper::fileExist(near));
    // z.png sits in the root itself beside the listed w.png and is still there after the three
    // saves.
    EXPECT_TRUE(FileHelper::fileExist(inRoot));
}

// setPageParam's row of the wait loop, with a scripted operation. An hour
// is scaled to 180 ms where the case ends by its time-out (its reports come
// before the wait starts), and to a minute where a report ends it, so a slow
// reporter thread never meets the bound.
TEST(PageSaveWait, ForwardsProgressAndEndsAtAnyOtherCode) {
    // Each case names the reports the scripted operation sends and the exact list the host
    // callback must receive.
    struct Case {
        const char* what;
        std::vector<Answer> script;
        bool gapped;  // 10 ms between reports, or all at once
        std::vector<Answer> delivered;
    };
    const Case cases[] = {
        {"progress then success", {{65362, "p1"}, {65362, "p2"}, {0, "done"}, {65362, "late"}}, true,
         {{65362, "p1"}, {65362, "p2"}, {0, "done"}}},
        // Reports quicker than the loop takes them: none replaces another.
        {"burst then success", {{65362, "p1"}, {65362, "p2"}, {0, "done"}, {65362, "late"}}, false,
         {{65362, "p1"}, {65362, "p2"}, {0, "done"}}},
        {"a failure ends it", {{65362, "p"}, {2027, "download file error"}, {0, "late"}}, true,
         {{65362, "p"}, {2027, "download file error"}}},
        {"nothing at all", {}, true, {{65535, "CALLBACK TIMEOUT"}}},
        {"silence after progress", {{65362, "p"}}, true, {{65362, "p"}, {65535, ""}}},
    };
    for (const auto& c : cases) {
        dorvan::Settings s = dorvan::Settings::get();
        // A case ends by time-out exactly when its expected last code is 65535.
        const bool timesOut = c.delivered.back().code == 65535;
        // An hour is 3600 s: 3600 × 0.00005 gives 0.18 s, and 3600 × 0.0167 gives 60.12 s.
        s.timeScale = timesOut ? 0.00005 : 0.0167;  // an hour: 180 ms or a minute
        dorvan::Settings::overrideForTest(s);
        CallbackProbe host;
        std::thread reporter;
        dorvan::runProgressWait(
            dorvan::pageSavePolicy(),
            [&](CompletionCallback inner) {
                // For time-out cases the reports are made inside the start function, so all of
                // them arrive before the wait begins.
                if (timesOut) {
                    for (const auto& r : c.script) inner(r.code, r.text.c_str());
                    return;
                }
                // The thread copies the callback and the script, because it may still be sending
                // the "late" reports after the wait has returned.
                reporter = std::thread([inner, script = c.script, gapped = c.gapped] {
                    for (const auto& r : script) {
                        if (gapped) std::this_thread::sleep_for(10ms);
                        inner(r.code, r.text.c_str());
                    }
                });
            },
            host.callback());
        // Joined after the wait ends; the reports it sends past the first end code are not
        // delivered.
        if (reporter.joinable()) reporter.join();
        const std::vector<Answer> delivered = host.results();
        ASSERT_EQ(delivered.size(), c.delivered.size()) << c.what;
        for (size_t i = 0; i < delivered.size(); ++i) {
            EXPECT_EQ(delivered[i].code, c.delivered[i].code) << c.what;
            EXPECT_EQ(delivered[i].text, c.delivered[i].text) << c.what;
            // Every delivered answer, progress included, reaches the host callback on the thread
            // that called runProgressWait.
            EXPECT_EQ(delivered[i].thread, std::this_thread::get_id()) << c.what;  // the wait delivers here
        }
    }
}

}  // namespace exportpagesave_test
