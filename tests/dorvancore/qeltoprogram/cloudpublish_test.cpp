// Publishing local programs to the cloud through the public header: the
// checks, creation, page store, media upload, the document write, and stop.
// The account interface runs on one local cloud, the binding host (program
// deletion) and the object storage on a second one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "cloudhost.h"
#include "conversionfixture.h"
#include "dorvanerror.h"
#include "dorvansettings.h"

namespace cloudpublish_test {

using namespace dorvan_test;

// The callback of a publication on a host thread of its own: every report.
CallbackProbe g_publishReports;

// A plain function, so it can be handed to uploadProgram as its report callback; it passes each
// code and text on to the shared probe, which publishEnded and the stop tests read.
void publishReport(unsigned short code, const char* text) { g_publishReports.callback()(code, text); }

// The reports as text, for failure messages.
std::string show(const std::vector<Answer>& got) {
    // Builds one line per answer, as "code text", so a failing expectation prints every report the
    // publication sent.
    std::string out;
    for (const auto& a : got) out += std::to_string(a.code) + " " + a.text + "\n";
    return out;
}

// The local program slot that every test stores into; requests refer to it by the text "5".
constexpr int kProgramId = 5;
// The creation reply: its data.id "77" is the program that the later PUT (document write) and
// DELETE (stop) paths address.
const char* const kCreated = R"({"http_code":200,"status":[10000002],"data":{"id":"77","programName":"Show"}})";
// A successful publication ends with code 0 and exactly this text, so tests compare the last
// answer against it verbatim.
const char* const kWritten = R"({"http_code":200,"status":[10000000],"data":"written"})";
// The first progress report of every publication, sent before any cloud request is checked.
const char* const kPageReport = R"({"m_curBytes":0,"m_totalBytes":0,"status":2,"type":"qelto"})";

// Every widget gets a fixed duration of 5000. A source is set only when one is given, so text,
// clock and weather widgets carry none and are not counted as media.
json widget(int id, const std::string& type, const std::string& name, const std::string& src = "") {
    json w{{"id", id}, {"type", type}, {"name", name}, {"duration", 5000}, {"durationTime", "0:00:05"}};
    if (!src.empty()) w["originalDataSource"] = src;
    return w;
}

// x and width are passed as fraction strings; y is always 0 and height always 1. The window's name
// and zOrder are derived from its id.
json window(int id, const std::vector<json>& widgets, const char* x, const char* width) {
    return {{"id", id},
            {"name", "widgetContainers" + std::to_string(id)},
            {"zOrder", id},
            {"layout", {{"x", x}, {"y", "0.0"}, {"width", width}, {"height", "1.0"}}},
            {"contents", {{"widgets", widgets}, {"widgetGroups", json::array()}}}};
}

// The page id is always 1, which matches the pageID that given() sends.
json page(const std::string& name, const std::vector<json>& windows) {
    return {{"id", 1}, {"name", name}, {"widgetContainers", windows}};
}

class CloudPublish : public CloudHost {
protected:
    // The node "us" puts m_cloud in the first, third and fourth places and m_side in the second.
    // Deletions of programs are expected on m_side and everything else on m_cloud. Every request
    // is expected to carry the stored token "tok-P".
    void SetUp() override {
        CloudHost::SetUp();
        // m_side shares the fixture's root directory and also accepts the trusted certificate, so
        // both clouds serve under the same trust.
        m_side = std::make_unique<LocalCloud>(m_root.path(), LocalCloud::Trust::TrustedToo);
        const NodeEntry us{"us", m_cloud->host(), m_side->url(), m_cloud->url(), m_cloud->url()};
        storeNodes({us}, {us});
        setCloudField(DorvanFieldName::CloudQeltoToken, "tok-P");
        setCloudField(DorvanFieldName::UserType, "0");
        // An empty weather host lets the weather widget in showPage convert without a city search.
        setWeatherHost("");
        defaults();
    }
    // Empty: weather widgets convert without a city search.
    static void setWeatherHost(const std::string& host) {
        // Copies the current settings and changes only weatherHost, so every other override stays
        // in place.
        dorvan::Settings s = dorvan::Settings::get();
        s.weatherHost = host;
        dorvan::Settings::overrideForTest(s);
    }
    // Stalls are released before the join. A publication thread blocked on a stalled request would
    // otherwise never return, and the join would hang. Threads are joined before the base
    // teardown, and m_side is stopped after it.
    void TearDown() override {
        if (m_side) m_side->releaseStalls();
        if (m_cloud) m_cloud->releaseStalls();
        for (auto& t : m_threads) t.join();
        CloudHost::TearDown();
        if (m_side) m_side->stop();
        setWeatherHost("");
    }

    // The cloud's answers of a smooth publication.
    void defaults() {
        // The name check finds no conflict, so the program name and the media names pass.
        m_cloud->reply("POST", "/Rest/Vela/resourceName", 200, R"({"http_code":200,"status":[10000000],"data":[]})");
        // Empty ornMedia and velaMedia lists mean no media name is taken. The "media name taken"
        // case puts "a.jpg" into ornMedia instead.
        m_cloud->reply("POST", "/Rest/Vela/Medias/exist", 200,
                       R"({"status":[10000001],"data":{"ornMedia":[],"velaMedia":[]}})");
        m_cloud->reply("POST", "/Rest/Vela/program", 200, kCreated);
        m_cloud->reply("PUT", "/Rest/Vela/program/77", 200, kWritten);
        // The registration handler echoes each requested resource name with version "(_4)" and
        // points the upload host at m_side's /oss. The expected object key is dir + stem +
        // "[version]" + extension, e.g. "media/" + "a" + "[(_4)]" + ".jpg".
        m_cloud->on("POST", "/Rest/Vela/Medias", [this](const CloudRequest& r) {
            json edition = json::array();
            const json body = json::parse(r.body);
            for (const auto& res : body.at("resources"))
                edition.push_back({{"name", res["name"]}, {"version", "(_4)"}});
            return CloudReply{200, json{{"status", {10000002}},
                                        {"data", {{"accessid", "AK"}, {"host", m_side->url("/oss")}, {"policy", "POL-secret"},
                                                  {"signature", "SIG-secret"}, {"callback", "cb64"}, {"dir", "media/"},
                                                  {"expire", 1}, {"edition", edition}}}}
                                       .dump()};
        });
        // The converter's media lists: pictures (type 1) and videos (type 0).
        m_cloud->on("GET", "/Rest/Vela/Medias", [](const CloudRequest& r) {
            // The converter's media list carries the type filter URL-encoded. Type 0 gets the
            // video list; anything else gets the picture list.
            const bool videos = r.target.find("filters%5Btype%5D%5B%5D=0") != std::string::npos;
            return CloudReply{200, videos ? twoWindowVideoListReply() : twoWindowPictureListReply()};
        });
        // Both the form uploads and the deletion of program 77 are answered by m_side.
        m_side->reply("POST", "/oss", 200, R"({"status":10000000})");
        m_side->reply("DELETE", "/Rest/Vela/program/77", 200, R"({"status":[10000004]})");
    }

    // Writes kib × 1024 bytes of 'm' under media/ and returns the path, e.g. 2 gives a 2048-byte
    // file.
    std::string media(const std::string& name, size_t kib) {
        return m_root.write("media/" + name, std::string(kib * 1024, 'm'));
    }
    // A file of that many bytes without writing them.
    std::string sparse(const std::string& name, long long bytes) {
        // The file path is made without writing any content. ftruncate then gives the file its
        // size, so a file at the size bound costs no disk space and no time to write.
        const std::string path = m_root.file("media/" + name);
        const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        // EXPECT rather than ASSERT: a failed open is reported, and the returned path is still
        // used.
        EXPECT_GE(fd, 0);
        EXPECT_EQ(::ftruncate(fd, bytes), 0);
        ::close(fd);
        return path;
    }

    // Two windows: a picture and a video; a text, a clock and the weather.
    json showPage(const std::string& picture, const std::string& video, const std::string& name = "Show") {
        json text = widget(3, "ARCH_TEXT", "text1");
        text["metadata"] = {
            {"content",
             {{"displayStyle", {{"type", "STATIC"}}},
              {"textAttributes",
               {{{"key", 1},
                 {"attributes",
                  {{"textColor", "#ffff0000"}, {"backgroundColor", "#00000000"},
                   {"font", {{"family", {"Arial"}}, {"size", 32}, {"style", "NORMAL"}, {"isUnderline", false}}}}}}}},
              {"paragraphs",
               {{{"horizontalAlignment", "CENTER"}, {"verticalAlignment", "CENTER"},
                 {"lines", {{{"segs", {{{"attributeKey", 1}, {"content", "Hello"}}}}}}}}}}}}};
        json clock = widget(4, "DIGITAL_CLOCK", "clock1");
        clock["metadata"] = {{"zone", "Asia/Shanghai"},
                             {"regular", "yyyy-MM-dd HH:mm:ss"},
                             {"textAttributes", {{"textColor", "#ffffffff"}, {"font", {{"family", {"Arial"}}, {"size", 20}}}}}};
        json weather = widget(5, "SIMPLE_WEATHER", "weather1");
        weather["metadata"] = {{"area", {{"city", "Xi'an"}, {"cityCode", "101110101"}}},
                               {"temperatureUnit", "C"},
                               {"regular", "$city $temp"},
                               {"isShowInOneLine", true},
                               {"refreshPeriod", 3600000},
                               {"textAttributes", {{"textColor", "#ffffffff"}, {"font", {{"family", {"Arial"}}, {"size", 20}}}}}};
        return page(name, {window(1, {widget(1, "PICTURE", "a.jpg", picture), widget(2, "VIDEO", "v.mp4", video)}, "0.0", "0.5"),
                           window(2, {text, clock, weather}, "0.5", "0.5")});
    }
    // The stored size 1920×1080 is what the creation request uses for an "upload". A
    // "saveAndUpload" instead takes the 1280×720 carried in the request.
    static void storeProgram(const json& pg) {
        const json playlist{{"id", kProgramId}, {"name", pg["name"]}, {"sceneItems", {{{"id", 1}, {"page", pg}}}}};
        store().setStringWithProgramID(kProgramId, DorvanFieldName::PLAYLIST, playlist.dump());
        store().setStringWithProgramID(kProgramId, DorvanFieldName::width, "1920");
        store().setStringWithProgramID(kProgramId, DorvanFieldName::height, "1080");
    }
    static json storedPlaylist() {
        return json::parse(store().getStringFromProgramID(kProgramId, DorvanFieldName::PLAYLIST));
    }
    // qeltoToken "ignored" is not what reaches the cloud: the tests expect the stored token
    // "tok-P" in the headers. programInfo defaults to "{}" for publications of the stored program.
    static json request(const std::string& type, const std::string& programInfo = "{}") {
        return {{"id", std::to_string(kProgramId)}, {"qeltoToken", "ignored"}, {"node", "us"}, {"lang", "en"},
                {"operateType", ""}, {"type", type}, {"mobile", false}, {"programInfo", programInfo},
                {"programWidth", "1280"}, {"programHeight", "720"}, {"ignoreMobileUpload", false}};
    }
    // The programInfo text of a "saveAndUpload": the page to store under program 5 and page 1
    // before publishing.
    static std::string given(const json& pg) { return json{{"programID", kProgramId}, {"pageID", 1}, {"pageInfo", pg}}.dump(); }

    // Runs synchronously and returns every report in order.
    static std::vector<Answer> publish(const json& req) { return call(uploadProgram, req.dump().c_str()); }
    // Runs the publication on a host thread of its own.
    void publishAsync(const json& req) {
        g_publishReports.clear();
        const std::string text = req.dump();
        m_threads.emplace_back([text] { uploadProgram(text.c_str(), publishReport); });
    }
    // The reports so far once one with a code other than 65362 is in.
    static std::vector<Answer> publishEnded() {
        g_publishReports.waitForAnswer([](const Answer& r) { return r.code != 65362; }, std::chrono::seconds(30));
        return g_publishReports.results();
    }
    // Counts the answers whose code is not 65362. Each test expects exactly one, at the end.
    static size_t finals(const std::vector<Answer>& got) {
        size_t n = 0;
        for (const auto& r : got) n += r.code != 65362;
        return n;
    }
    // The stop's own token text does not matter to the tests. Only its answer and what it deletes
    // are checked.
    static Answer stop() { return one(stopUploadProgram, R"({"qeltoToken":"x","node":"us","lang":"en"})"); }

    // Used both as the upload host and as the host that receives program deletions.
    std::unique_ptr<LocalCloud> m_side;
    // Publications started by publishAsync. They are joined in the test or in TearDown.
    std::vector<std::thread> m_threads;
};

TEST_F(CloudPublish, StoredProgramIsCheckedCreatedUploadedAndWritten) {
    const std::string picture = media("a.jpg", 2);
    const std::string video = media("v.mp4", 3);
    storeProgram(showPage(picture, video));

    // A clean publication of the stored showPage with the default replies.
    const auto got = publish(request("upload"));
    ASSERT_FALSE(got.empty());
    SCOPED_TRACE(show(got));
    // Exactly one final answer, and it is the last one. Everything before it is a 65362 progress
    // report.
    EXPECT_EQ(got.front(), (Answer{65362, kPageReport}));
    EXPECT_EQ(got.back(), (Answer{0, kWritten}));
    EXPECT_EQ(finals(got), 1u);

    // The checks: program name, media names, public media names.
    const auto names = m_cloud->requests("/Rest/Vela/resourceName");
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0].body, R"({"name":["Show"],"type":2})");
    EXPECT_EQ(names[1].body, R"({"name":["a.jpg","v.mp4"],"type":1})");
    for (const auto& r : names) {
        EXPECT_EQ(r.header("token"), "tok-P");
        EXPECT_EQ(r.header("from"), "palmo");
        EXPECT_EQ(r.header("content-type"), "application/json");
    }
    // The existence check lists both media with platform 3, and unlike the name checks it sends no
    // "from" header.
    const auto exist = m_cloud->requests("/Rest/Vela/Medias/exist");
    ASSERT_GE(exist.size(), 1u);
    EXPECT_EQ(exist[0].body, R"({"mediaName":["a.jpg","v.mp4"],"platform":3})");
    EXPECT_EQ(exist[0].header("token"), "tok-P");
    EXPECT_FALSE(exist[0].hasHeader("from"));

    // Creation from the stored program: its name and stored size.
    const auto created = m_cloud->requests("/Rest/Vela/program");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].body,
              R"({"operateType":"","programCreateType":1,"programHeight":1080,"programName":"Show","programType":1,"programWidth":1920})");
    EXPECT_EQ(created[0].header("token"), "tok-P");
    EXPECT_EQ(created[0].header("from"), "palmo");

    // The media: registered as picture "1" and video "0", then one form each.
    const json reg = json::parse(m_cloud->requests("/Rest/Vela/Medias").at(0).body);
    EXPECT_EQ(reg["type"], "1");
    EXPECT_EQ(reg["resources"][0]["name"], "a.jpg");
    EXPECT_EQ(reg["resources"][0]["mediaType"], "1");
    EXPECT_EQ(reg["resources"][1]["name"], "v.mp4");
    EXPECT_EQ(reg["resources"][1]["mediaType"], "0");
    // One multipart form per file. Each form has six parts in a fixed order, and the file part
    // comes last.
    const auto forms = m_side->requests("/oss");
    ASSERT_EQ(forms.size(), 2u);
    std::set<std::string> keys;
    for (const auto& f : forms) {
        ASSERT_EQ(f.parts.size(), 6u);
        const char* order[] = {"OSSAccessKeyId", "policy", "signature", "callback", "key", "file"};
        for (size_t i = 0; i < 6; ++i) EXPECT_EQ(f.parts[i].name, order[i]);
        // Part 4 is the object key. A set is used because the test does not pin the order of the
        // two uploads.
        keys.insert(f.parts[4].content);
    }
    EXPECT_EQ(keys, (std::set<std::string>{"media/a[(_4)].jpg", "media/v[(_4)].mp4"}));

    // The document goes once, to the created program.
    const auto written = m_cloud->requests("/Rest/Vela/program/77");
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].method, "PUT");
    EXPECT_EQ(written[0].header("token"), "tok-P");
    const json doc = json::parse(written[0].body);
    EXPECT_EQ(doc["id"], "77");

    // Neither the token nor the upload policy or signature may appear in the log.
    const std::string log = logText();
    for (const char* secret : {"tok-P", "POL-secret", "SIG-secret"}) EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    // A publication that succeeds deletes nothing.
    EXPECT_TRUE(m_side->requests("/Rest/Vela/program/77").empty());
}

TEST_F(CloudPublish, GivenPageIsStoredThenPublished) {
    const std::string picture = media("a.jpg", 1);
    const std::string video = media("v.mp4", 1);
    // The stored page "Old" must be replaced by the given page before anything is checked.
    storeProgram(page("Old", {window(1, {}, "0.0", "1.0")}));
    const json pg = showPage(picture, video, "New");

    // "saveAndUpload" with programInfo from given(): the page is stored first and then published
    // like a stored program.
    const auto got = publish(request("saveAndUpload", given(pg)));
    ASSERT_FALSE(got.empty());
    SCOPED_TRACE(show(got));
    EXPECT_EQ(got.front(), (Answer{65362, kPageReport}));
    EXPECT_EQ(got.back(), (Answer{0, kWritten}));
    EXPECT_EQ(finals(got), 1u);

    // The names come from the given page, the size from the request.
    EXPECT_EQ(m_cloud->requests("/Rest/Vela/resourceName").at(0).body, R"({"name":["New"],"type":2})");
    EXPECT_EQ(m_cloud->requests("/Rest/Vela/program").at(0).body,
              R"({"operateType":"","programCreateType":1,"programHeight":720,"programName":"New","programType":1,"programWidth":1280})");
    // The stored playlist now holds the given page with both of its windows.
    const json stored = storedPlaylist();
    EXPECT_EQ(stored["sceneItems"][0]["page"]["name"], "New");
    EXPECT_EQ(stored["sceneItems"][0]["page"]["widgetContainers"].size(), 2u);
    EXPECT_EQ(m_side->requests("/oss").size(), 2u);
    EXPECT_EQ(m_cloud->requests("/Rest/Vela/program/77").size(), 1u);
}

TEST_F(CloudPublish, LocalNamesGiveWayAndTheWidgetsFollow) {
    // Two different files share the name a.jpg in different folders. The third widget reuses the
    // first file.
    const std::string first = media("one/a.jpg", 1);
    const std::string second = media("two/a.jpg", 1);
    storeProgram(page("Twins", {window(1, {widget(1, "PICTURE", "a.jpg", first), widget(2, "PICTURE", "a.jpg", second),
                                           widget(3, "PICTURE", "a.jpg", first)},
                                        "0.0", "1.0")}));
    const auto got = publish(request("upload"));
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back().code, 0);
    // One entry per file; the second file is renamed, in the request and the
    // stored widgets that show it.
    const json reg = json::parse(m_cloud->requests("/Rest/Vela/Medias").at(0).body);
    // The registration has one entry per distinct file, not per widget: the third widget adds
    // nothing.
    ASSERT_EQ(reg["resources"].size(), 2u);
    EXPECT_EQ(reg["resources"][0]["name"], "a.jpg");
    EXPECT_EQ(reg["resources"][1]["name"], "a(1).jpg");
    const json widgets = storedPlaylist()["sceneItems"][0]["page"]["widgetContainers"][0]["contents"]["widgets"];
    // The rename is written back only to the widget that shows the second file. Widget 3 shows the
    // first file and keeps "a.jpg".
    EXPECT_EQ(widgets[0]["name"], "a.jpg");
    EXPECT_EQ(widgets[1]["name"], "a(1).jpg");
    EXPECT_EQ(widgets[2]["name"], "a.jpg");
}

// A page whose only widget is a clock has no media. The publication still sends the page report,
// then a report with status 8 and zero bytes, then the written answer, and it never calls the
// media registration.
TEST_F(CloudPublish, ProgramWithoutMediaSendsNoUpload) {
    json clock = widget(1, "DIGITAL_CLOCK", "c");
    clock["metadata"] = {{"zone", "UTC"}, {"regular", "HH:mm"}};
    storeProgram(page("Plain", {window(1, {clock}, "0.0", "1.0")}));
    const auto got = publish(request("upload"));
    EXPECT_EQ(got, (std::vector<Answer>{{65362, kPageReport},
                                        {65362, R"({"m_curBytes":0,"m_totalBytes":0,"status":8})"},
                                        {0, kWritten}}));
    EXPECT_TRUE(m_cloud->requests("/Rest/Vela/Medias").empty());
}

TEST_F(CloudPublish, FailedChecksEndTheCallAndLeaveNothing) {
    const std::string picture = media("a.jpg", 4);
    const std::string video = media("v.mp4", 1);
    // The two sparse files differ by one byte. The larger one is refused with 65434; the smaller
    // one passes the size check.
    const std::string atBound = sparse("huge.mp4", 3221226496LL);
    const std::string underBound = sparse("big.mp4", 3221226495LL);
    // Replaces the name-check handler. Only requests whose body type equals the given type (2 for
    // the program name, 1 for the media names) get the given reply; the others pass.
    auto byType = [this](int type, const std::string& reply) {
        m_cloud->on("POST", "/Rest/Vela/resourceName", [type, reply](const CloudRequest& r) {
            if (json::parse(r.body).value("type", 0) == type) return CloudReply{200, reply};
            return CloudReply{200, R"({"status":[10000000]})"};
        });
    };
    struct Case {
        const char* name;
        std::function<void(json&)> arrange;
        Answer expected;
    } cases[] = {
        {"at the size bound",
         [&](json& req) {
             // The size check runs on the given page: the refusal lists the oversized source in
             // srcList.
             req["programInfo"] = given(page("Big", {window(1, {widget(1, "VIDEO", "huge.mp4", atBound)}, "0.0", "1.0")}));
             req["type"] = "saveAndUpload";
         },
         {65434, json{{"srcList", {atBound}}}.dump()}},
        {"stored program at the bound, checks skipped",
         [&](json& req) {
             // With operateType "replace" the stored page is used. Its two widgets share one
             // oversized source, and srcList names it once per widget.
             storeProgram(page("Big", {window(1, {widget(1, "VIDEO", "huge.mp4", atBound), widget(2, "VIDEO", "x", atBound)}, "0.0", "1.0")}));
             // The case name records that the name checks are skipped here: the size refusal is
             // still the only answer.
             req["operateType"] = "replace";
         },
         {65434, json{{"srcList", {atBound, atBound}}}.dump()}},
        {"program name public", [&](json&) { byType(2, R"({"http_code":200,"status":[20000000]})"); },
         {65423, "ERR_PROGRAMNAME_SAMEWITH_PUBLIC"}},
        {"token over before the HTTP status", [&](json&) { byType(2, R"({"http_code":401,"status":[40000001]})"); },
         {65414, "ERR_QELTO_TOKEN_OVER"}},
        {"media name taken",
         [&](json&) {
             // "a.jpg" appears in ornMedia, so the existence check finds the picture's name taken.
             m_cloud->reply("POST", "/Rest/Vela/Medias/exist", 200, R"({"status":[10000001],"data":{"ornMedia":["a.jpg"],"velaMedia":[]}})");
         },
         {65425, "ERR_MEDIA_SAMEWITH_ORN"}},
        {"media names failed", [&](json&) { m_cloud->reply("POST", "/Rest/Vela/Medias/exist", 200, R"({"status":[2000002]})"); },
         {501, ""}},
        {"media names token", [&](json&) { m_cloud->reply("POST", "/Rest/Vela/Medias/exist", 200, R"({"status":[40000000]})"); },
         {502, ""}},
        {"media name public", [&](json&) { byType(1, R"({"http_code":200,"status":[20000000]})"); },
         {65426, "ERR_MEDIA_SAMEWITH_PUBLIC"}},
        {"reply no JSON", [&](json&) { m_cloud->reply("POST", "/Rest/Vela/Medias/exist", 200, "<html>"); }, {16, "json error"}},
        {"mobile data", [&](json& req) { req["mobile"] = true; }, {65428, R"({"size":5120})"}},
        {"token with a line break", [&](json& req) { req["qeltoToken"] = "t\r\nx"; }, {16, "json error"}},
    };
    // Each case restores the default replies and the stored program. It then snapshots the
    // creation count and the stored playlist text, so that the refusal can be shown to create
    // nothing and store nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults();
        storeProgram(showPage(picture, video));
        const size_t creates = m_cloud->requests("/Rest/Vela/program").size();
        json req = request("upload");
        c.arrange(req);
        const std::string stored = store().getStringFromProgramID(kProgramId, DorvanFieldName::PLAYLIST);
        const auto got = publish(req);
        // Each refusal must be the call's only report; no progress report comes before it. For
        // "mobile data" the size 5120 is the 4 KiB picture plus the 1 KiB video.
        EXPECT_EQ(got, (std::vector<Answer>{c.expected})) << show(got);
        EXPECT_EQ(m_cloud->requests("/Rest/Vela/program").size(), creates);
        // A refused publication stores nothing, not even a default page.
        EXPECT_EQ(store().getStringFromProgramID(kProgramId, DorvanFieldName::PLAYLIST), stored);
    }
    // One byte under the bound passes the size check.
    defaults();
    // The file one byte under the bound gets past the size check and is stopped by the mobile
    // check. That check reports the file's full size, 3221226495.
    storeProgram(page("Big", {window(1, {widget(1, "VIDEO", "big.mp4", underBound)}, "0.0", "1.0")}));
    json req = request("upload");
    req["mobile"] = true;
    EXPECT_EQ(publish(req), (std::vector<Answer>{{65428, R"({"size":3221226495})"}}));
}

TEST_F(CloudPublish, StopDuringTheChecksEndsTheCallWithoutDeleting) {
    storeProgram(showPage(media("a.jpg", 1), media("v.mp4", 1)));
    // The name check hangs until it is released, so the stop arrives while the publication is
    // still in its checks.
    m_cloud->stall("POST", "/Rest/Vela/resourceName");
    publishAsync(request("upload"));
    // Waits until the name check has actually reached the cloud before stopping.
    ASSERT_TRUE(m_cloud->waitForRequests("/Rest/Vela/resourceName", 1));
    EXPECT_EQ(stop(), (Answer{0, "Success"}));
    // The stop ends the publication at once with a single 2062 report, without waiting for the
    // stalled reply.
    EXPECT_EQ(publishEnded(), (std::vector<Answer>{{2062, "FTP_ABORTED_BY_CALLBACK"}}));
    m_cloud->releaseStalls();
    for (auto& t : m_threads) t.join();
    m_threads.clear();
    // The check's late reply starts nothing; there was no program to delete.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(m_cloud->requests("/Rest/Vela/Medias/exist").empty());
    EXPECT_TRUE(m_cloud->requests("/Rest/Vela/program").empty());
    EXPECT_TRUE(m_side->requests().empty());
}

TEST_F(CloudPublish, StopDuringTheUploadDeletesTheNewProgram) {
    storeProgram(showPage(media("a.jpg", 1), media("v.mp4", 1)));
    // The upload hangs, so the stop comes after program 77 has been created.
    m_side->stall("POST", "/oss");
    publishAsync(request("upload"));
    ASSERT_TRUE(m_side->waitForRequests("/oss", 1));
    EXPECT_EQ(stop(), (Answer{0, "Success"}));
    const auto got = publishEnded();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back(), (Answer{2062, "FTP_ABORTED_BY_CALLBACK"}));
    EXPECT_EQ(finals(got), 1u);
    // The stop deletes the new program on m_side, with platform 3 in the query and the stored
    // token in the header.
    const auto deleted = m_side->requests("/Rest/Vela/program/77");
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].method, "DELETE");
    EXPECT_EQ(deleted[0].target, "/Rest/Vela/program/77?platform=3");
    EXPECT_EQ(deleted[0].header("token"), "tok-P");
    m_side->releaseStalls();
    for (auto& t : m_threads) t.join();
    m_threads.clear();
    // The stalled upload, once released, must not lead to a document write.
    EXPECT_TRUE(m_cloud->requests("/Rest/Vela/program/77").empty());  // no document
}

TEST_F(CloudPublish, StopWhileCreatingDeletesWhatTheCreationMade) {
    storeProgram(showPage(media("a.jpg", 1), media("v.mp4", 1)));
    // The creation request hangs, so when the stop comes there is no program id yet.
    m_cloud->stall("POST", "/Rest/Vela/program");
    publishAsync(request("upload"));
    ASSERT_TRUE(m_cloud->waitForRequests("/Rest/Vela/program", 1));
    // No id yet: nothing to delete at once.
    EXPECT_EQ(stop(), (Answer{0, "Success"}));
    EXPECT_EQ(publishEnded(), (std::vector<Answer>{{2062, "FTP_ABORTED_BY_CALLBACK"}}));
    // With no id there is nothing to delete at the moment of the stop.
    EXPECT_TRUE(m_side->requests("/Rest/Vela/program/77").empty());
    m_cloud->releaseStalls();
    // The late creation is undone, and nothing is uploaded or written.
    EXPECT_TRUE(m_side->waitForRequests("/Rest/Vela/program/77", 1));
    for (auto& t : m_threads) t.join();
    m_threads.clear();
    EXPECT_TRUE(m_cloud->requests("/Rest/Vela/Medias").empty());
    EXPECT_TRUE(m_cloud->requests("/Rest/Vela/program/77").empty());
}

TEST_F(CloudPublish, StopAfterSuccessKeepsThePublishedProgram) {
    // The module outlives a test: this stop may remove an earlier test's
    // stopped program.
    EXPECT_EQ(stop(), (Answer{0, "Success"}));
    const size_t deletes = m_side->requests("/Rest/Vela/program/77").size();
    storeProgram(showPage(media("a.jpg", 1), media("v.mp4", 1)));
    // After a successful publication the stop deletes nothing.
    EXPECT_EQ(publish(request("upload")).back(), (Answer{0, kWritten}));
    EXPECT_EQ(stop(), (Answer{0, "Success"}));
    EXPECT_EQ(m_side->requests("/Rest/Vela/program/77").size(), deletes);
    // A publication that failed after the creation leaves an empty program,
    // which the stop removes.
    m_side->reply("POST", "/oss", 200, R"({"status":5})");
    EXPECT_EQ(publish(request("upload")).back(), (Answer{65431, "ERR_UPLOAD_MEDIA_ERR"}));
    EXPECT_EQ(stop(), (Answer{0, "Success"}));
    // This stop removes the program left by the failed publication: one more deletion.
    EXPECT_EQ(m_side->requests("/Rest/Vela/program/77").size(), deletes + 1);
    // An unreadable stop request, or a token containing a line break, gets the json error.
    EXPECT_EQ(one(stopUploadProgram, "{"), (Answer{16, "json error"}));
    EXPECT_EQ(one(stopUploadProgram, R"({"qeltoToken":"a\nb"})"), (Answer{16, "json error"}));
}

TEST_F(CloudPublish, HostPublishesTheTwoWindowProgramListsItAndSendsItToAPlayer) {
    // The weather widget's city search now goes to m_side, which answers with the fixture's city
    // reply.
    setWeatherHost(m_side->host());
    m_side->reply("GET", "/api/city/search", 200, twoWindowCityReply());
    const std::string picture = m_root.write("media/sunrise.jpg", "picture bytes");
    const std::string video = m_root.write("media/harbour.mp4", kTwoWindowVideoContent);
    store().setStringWithProgramID(kProgramId, DorvanFieldName::PLAYLIST, twoWindowPlaylistText(picture, video));
    store().setStringWithProgramID(kProgramId, DorvanFieldName::width, "1920");
    store().setStringWithProgramID(kProgramId, DorvanFieldName::height, "1080");
    // The creation answers with id 4711, so the document write must go to /Rest/Vela/program/4711.
    m_cloud->reply("POST", "/Rest/Vela/program", 200, R"({"status":[10000002],"data":{"id":"4711","programName":"Spring"}})");
    m_cloud->reply("PUT", "/Rest/Vela/program/4711", 200, kWritten);

    // Publish: checks, creation, media upload, then the converted document.
    const auto got = publish(json::parse(twoWindowUploadRequest(kProgramId)));
    ASSERT_FALSE(got.empty());
    SCOPED_TRACE(show(got));
    EXPECT_EQ(got.back(), (Answer{0, kWritten}));
    EXPECT_EQ(finals(got), 1u);
    const json reg = json::parse(m_cloud->requests("/Rest/Vela/Medias").at(0).body);
    EXPECT_EQ(reg["resources"][0]["name"], "sunrise.jpg");
    EXPECT_EQ(reg["resources"][1]["name"], "harbour.mp4");
    EXPECT_EQ(m_side->requests("/oss").size(), 2u);
    const auto written = m_cloud->requests("/Rest/Vela/program/4711");
    ASSERT_EQ(written.size(), 1u);
    // The random identifiers are numbered before comparing, and the golden document names m_side's
    // host as the weather host.
    EXPECT_EQ(numberedIdentifiers(written[0].body), twoWindowGoldenDocument(m_side->host()));

    // List: the published program is there.
    m_cloud->reply("GET", "/Rest/Vela/program", 200,
                   R"({"status":[10000001],"data":{"count":"1","programList":[{"id":"4711","programName":"Spring",)"
                   R"("programWidth":"1920","programHeight":"1080","programSize":"6144","workgroup":{"is_public":"0"},)"
                   R"("panelPng":"https://oss.test/spring.png","isReleasable":"1","sourceFrom":"palmo"}]}})");
    // The listing maps the cloud's programName to "name" and keeps the id as the text "4711".
    const Answer list = one(getQeltoProgramList, R"({"qeltoToken":"tok-P","node":"us","lang":"en","offset":0,"limit":10})");
    ASSERT_EQ(list.code, 0) << list.text;
    const json listed = json::parse(list.text)["list"];
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["id"], "4711");
    EXPECT_EQ(listed[0]["name"], "Spring");

    // Send it to the one online player the cloud lists.
    m_cloud->reply("GET", "/Rest/Vela/Player", 200,
                   R"({"status":[10000001],"data":{"playerInfo":[{"player_monitor_status":{"player_id":"p-9","hostIdentifier":"SN-LED-1"}}]}})");
    m_cloud->reply("POST", "/Rest/Vela/generatePlan", 200, R"({"status":[110250010101]})");
    EXPECT_EQ(one(sendQeltoProgram, R"({"node":"us","lang":"en","id":"4711","sn":["SN-LED-1","SN-OFF"]})"),
              (Answer{0, "Success"}));
    const auto plans = m_cloud->requests("/Rest/Vela/generatePlan");
    ASSERT_EQ(plans.size(), 1u);
    // The plan names only p-9 and gives program_id as the number 4711, not as text.
    EXPECT_EQ(json::parse(plans[0].body), json::parse(R"({"player_id":["p-9"],"program_id":4711})"));
}

}  // namespace cloudpublish_test
