// The account's cloud programs through the public header: list pages in the
// host's form, deletion on the binding host, and clearing downloaded cloud
// media no stored program uses.
#include <gtest/gtest.h>

#include <fstream>

#include "cloudhost.h"
#include "dorvanerror.h"
#include "filehelper.h"
#include "playerpath.h"

using namespace dorvan_test;

namespace {

// Fixture with two local clouds: the main host answers listing, and a second host stands behind
// the node's binding URL for deletion.
class CloudProgramList : public CloudHost {
protected:
    void SetUp() override {
        CloudHost::SetUp();
        // The second cloud is started under the same root directory as the main one.
        m_bind = std::make_unique<LocalCloud>(m_root.path(), LocalCloud::Trust::TrustedToo);
        // Node "us" pairs the main cloud's host with the binding cloud's URL. The same entry is
        // stored in both lists that storeNodes takes.
        const NodeEntry us{"us", m_cloud->host(), m_bind->url()};
        storeNodes({us}, {us});
    }
    // Stops the binding cloud after the base teardown. The null check covers a SetUp that failed
    // before creating it.
    void TearDown() override {
        CloudHost::TearDown();
        if (m_bind) m_bind->stop();
    }
    // List requests carry their own qeltoToken, unlike create, which uses the stored token. Keys
    // in extra replace the defaults.
    static std::string listJson(json extra = json::object()) {
        json j{{"qeltoToken", "tok-L"}, {"node", "us"}, {"lang", "en"}, {"offset", 10}, {"limit", 5},
               {"sort", "name"}, {"sortType", "desc"}, {"programType", "1"}};
        j.update(extra);
        return j.dump();
    }
    // Delete request whose ids travel as a JSON array.
    static std::string deleteJson(const std::vector<std::string>& ids, const std::string& token = "tok-D") {
        return json{{"qeltoToken", token}, {"node", "us"}, {"lang", "en"}, {"id", ids}}.dump();
    }
    // One programList entry in the cloud's form, with numbers held as strings, which the list call
    // reshapes.
    static json entry(const std::string& id, const std::string& width, const std::string& size) {
        return {{"panelPng", "png/" + id}, {"workgroup", {{"is_public", "1"}}}, {"programName", "P" + id},
                {"programWidth", width}, {"programHeight", "1080"}, {"id", id}, {"isReleasable", "true"},
                {"programSize", size}, {"sourceFrom", "app"}};
    }
    // A cloud list page with the given count text. Passing a null status leaves out the status key
    // entirely.
    static std::string page(const std::string& count, std::vector<json> entries, json status = {10000000}) {
        json j{{"http_code", 200}, {"data", {{"count", count}, {"programList", entries}}}};
        if (!status.is_null()) j["status"] = status;
        return j.dump();
    }

    std::unique_ptr<LocalCloud> m_bind;
};

}  // namespace

TEST_F(CloudProgramList, PageIsReshapedForTheHost) {
    m_cloud->reply("GET", "/Rest/Vela/program", 200,
                   page("2", {entry("7", "1920px", "3000000000"), entry("8", " +640", "x12"), entry("9", "1", "1")}));
    // The sort value holds a space, an ampersand and an equals sign to test how the query is
    // encoded.
    const Answer a = one(getQeltoProgramList, listJson({{"sort", "a b&c=d"}}));
    ASSERT_EQ(a.code, 0) << a.text;
    const json list = json::parse(a.text)["list"];
    ASSERT_EQ(list.size(), 2u);
    // panelPng becomes thumbnailAddress, workgroup.is_public "1" becomes 1 and programName becomes
    // name. "1920px" gives the leading number 1920. programSize stays a 64-bit number, since
    // 3000000000 does not fit an int.
    EXPECT_EQ(list[0], (json{{"thumbnailAddress", "png/7"}, {"workgroup", 1}, {"name", "P7"}, {"width", 1920},
                             {"height", 1080}, {"id", "7"}, {"isReleasable", "true"},
                             {"programSize", 3000000000LL}, {"sourceFrom", "app"}}));
    // " +640" still gives 640, but a size of "x12" becomes 0 rather than failing the call.
    EXPECT_EQ(list[1]["width"], 640);
    EXPECT_EQ(list[1]["programSize"], 0);

    const auto sent = m_cloud->requests("/Rest/Vela/program");
    ASSERT_EQ(sent.size(), 1u);
    // The query always has these six parameters in this order, with an empty search and
    // percent-encoded values.
    EXPECT_EQ(sent[0].target,
              "/Rest/Vela/program?search=&offset=10&limit=5&sort=a%20b%26c%3Dd&sortType=desc&programType=1");
    EXPECT_EQ(sent[0].header("token"), "tok-L");
    EXPECT_EQ(sent[0].header("content-type"), "application/json");
    // Listing sends no "from" header, unlike create.
    EXPECT_FALSE(sent[0].hasHeader("from"));
    // Listing never touches the binding host.
    EXPECT_TRUE(m_bind->requests().empty());
    // The token must not appear anywhere in the log.
    EXPECT_EQ(logText().find("tok-L"), std::string::npos);
}

TEST_F(CloudProgramList, CountsStatusesAndFailures) {
    // An empty expected text checks the code only. Count 5 with two entries lists both. Count 0 or
    // below lists none. A missing status still succeeds. Status 40000001 gives 65414, with or
    // without data. An empty width, a width beyond int, or a count of "x" gives 1 "stoi".
    struct Case {
        std::string reply;
        Answer expected;
    } cases[] = {
        {page("5", {entry("1", "1", "1"), entry("2", "1", "1")}), {0, ""}},  // all listed: checked below
        {page("0", {entry("1", "1", "1")}), {0, R"({"list":[]})"}},
        {page("-3", {entry("1", "1", "1")}), {0, R"({"list":[]})"}},
        {page("1", {entry("1", "1", "1")}, json()), {0, ""}},
        {page("1", {entry("1", "1", "1")}, {40000001}), {65414, "ERR_QELTO_TOKEN_OVER"}},
        {R"({"status":[40000001]})", {65414, "ERR_QELTO_TOKEN_OVER"}},
        {page("1", {entry("1", "", "1")}), {1, "stoi"}},
        {page("1", {entry("1", "99999999999", "1")}), {1, "stoi"}},
        {page("x", {}), {1, "stoi"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        m_cloud->reply("GET", "/Rest/Vela/program", 200, c.reply);
        const Answer a = one(getQeltoProgramList, listJson());
        EXPECT_EQ(a.code, c.expected.code) << a.text;
        if (!c.expected.text.empty()) {
            EXPECT_EQ(a.text, c.expected.text);
        }
    }
    // A count above the number of entries lists only the entries that are there.
    m_cloud->reply("GET", "/Rest/Vela/program", 200, page("5", {entry("1", "1", "1"), entry("2", "1", "1")}));
    EXPECT_EQ(json::parse(one(getQeltoProgramList, listJson()).text)["list"].size(), 2u);

    // A reply that is no JSON, and a parameter that is none.
    m_cloud->reply("GET", "/Rest/Vela/program", 200, "<html>");
    // A reply that is no JSON gives 16; its text comes from the parser and is not checked.
    EXPECT_EQ(one(getQeltoProgramList, listJson()).code, 16);
    // A parameter that is truncated JSON is refused before sending.
    EXPECT_EQ(one(getQeltoProgramList, "{\"offset\":"), (Answer{16, "json error"}));

    // Offset and limit default to 0.
    EXPECT_EQ(one(getQeltoProgramList, R"({"qeltoToken":"t","node":"us","lang":"en"})").code, 16);
    EXPECT_EQ(m_cloud->requests("/Rest/Vela/program").back().target,
              "/Rest/Vela/program?search=&offset=0&limit=0&sort=&sortType=&programType=");

    // A token that would split the header line is not sent.
    const size_t sent = m_cloud->requests("/Rest/Vela/program").size();
    // A token holding CR LF, or an embedded NUL, is refused before any request.
    EXPECT_EQ(one(getQeltoProgramList, listJson({{"qeltoToken", "a\r\nX-Evil: 1"}})), (Answer{16, "json error"}));
    EXPECT_EQ(one(getQeltoProgramList, listJson({{"qeltoToken", std::string("a\0b", 3)}})),
              (Answer{16, "json error"}));
    // With the internet reported down, the call gives 2027 without sending.
    setInternet(false);
    EXPECT_EQ(one(getQeltoProgramList, listJson()), (Answer{2027, "FTP_COULDNT_CONNECT"}));
    setInternet(true);
    EXPECT_EQ(m_cloud->requests("/Rest/Vela/program").size(), sent);

    // A stopped cloud makes the GET itself fail: code 1, "httpGet error".
    m_cloud->stop();
    EXPECT_EQ(one(getQeltoProgramList, listJson()), (Answer{1, "httpGet error"}));
}

TEST_F(CloudProgramList, DeletionGoesToTheBindingHost) {
    // 10000004 maps to 0 "success" and 20000004 maps to 512. Any other status, an empty one or a
    // missing one maps to 513. The texts are compared exactly as written.
    struct Case {
        std::string status;
        Answer expected;
    } cases[] = {
        {R"({"status":[10000004]})", {0, "success"}},
        {R"({"status":[20000004]})", {512, "Id全部不存在"}},
        {R"({"status":[30000000]})", {513, "其他错误"}},
        {R"({"status":[]})", {513, "其他错误"}},
        {R"({"http_code":200})", {513, "其他错误"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // The ids are joined by commas into a single path segment on the binding host.
        m_bind->reply("DELETE", "/Rest/Vela/program/12,34", 200, c.status);
        EXPECT_EQ(one(deleteQeltoProgram, deleteJson({"12", "34"})), c.expected);
    }
    const auto sent = m_bind->requests("/Rest/Vela/program/12,34");
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0].method, "DELETE");
    // Every delete adds the query platform=3.
    EXPECT_EQ(sent[0].target, "/Rest/Vela/program/12,34?platform=3");
    EXPECT_EQ(sent[0].header("token"), "tok-D");
    EXPECT_EQ(sent[0].header("content-type"), "application/json");
    // Nothing reaches the main cloud's host.
    EXPECT_TRUE(m_cloud->requests("/Rest/Vela/program/12,34").empty());

    // No ids: the path ends in its slash. Ids are one segment each.
    m_bind->reply("DELETE", "/Rest/Vela/program/", 200, R"({"status":[10000004]})");
    // With no ids, the path ends in its slash.
    EXPECT_EQ(one(deleteQeltoProgram, deleteJson({})), (Answer{0, "success"}));
    EXPECT_EQ(m_bind->requests().back().target, "/Rest/Vela/program/?platform=3");
    // Each id is percent-encoded on its own, while the commas that join the ids stay literal, so
    // an id cannot change the path or the query.
    one(deleteQeltoProgram, deleteJson({"../x?platform=1", "5 6"}));
    EXPECT_EQ(m_bind->requests().back().target, "/Rest/Vela/program/..%2Fx%3Fplatform%3D1,5%206?platform=3");

    const size_t before = m_bind->requests().size();
    // A token with a newline, or a request without token, node and lang, is refused before
    // sending.
    EXPECT_EQ(one(deleteQeltoProgram, deleteJson({"1"}, "t\nX")), (Answer{16, "json error"}));
    EXPECT_EQ(one(deleteQeltoProgram, R"({"id":"12"})"), (Answer{16, "json error"}));
    EXPECT_EQ(m_bind->requests().size(), before);

    m_bind->reply("DELETE", "/Rest/Vela/program/1", 200, "not json");
    // A reply that is no JSON gives 16, and a stopped binding host gives 1.
    EXPECT_EQ(one(deleteQeltoProgram, deleteJson({"1"})).code, 16);
    m_bind->stop();
    EXPECT_EQ(one(deleteQeltoProgram, deleteJson({"1"})).code, 1);
}

namespace {

// Fixture that places downloaded media files and stores programs whose widgets refer to them.
class CloudProgramMediaClear : public CloudHost {
protected:
    // Creates a file holding "media" under qelto_media/<folder> in the test root, making the
    // folder first, and returns its path.
    std::string mediaFile(const std::string& folder, const std::string& name) {
        const std::string dir = m_root.path() + "/qelto_media/" + folder;
        PlayerPath::createDir(dir);
        const std::string path = dir + "/" + name;
        std::ofstream(path) << "media";
        return path;
    }
    // A widget whose media path is in originalDataSource and whose thumbnail path is in
    // thumbnailAddress.
    static json widget(const std::string& type, const std::string& source, const std::string& thumb) {
        return {{"id", 1}, {"type", type}, {"originalDataSource", source}, {"thumbnailAddress", thumb}};
    }
    // One stored program whose only window holds these widgets.
    static void storeProgram(long long id, const std::vector<json>& widgets) {
        // The widgets sit at sceneItems, then page, then widgetContainers, then contents, then
        // widgets.
        const json playlist{
            {"id", id},
            {"name", "P" + std::to_string(id)},
            {"sceneItems",
             {{{"page", {{"id", 1}, {"name", "p"}, {"widgetContainers", {{{"id", 1}, {"contents", {{"widgets", widgets}}}}}}}}}}}};
        store().setStringWithProgramID(id, DorvanFieldName::PLAYLIST, playlist.dump());
    }
    // Removes every stored program, so only the programs a test stores can keep media.
    static void clearPrograms() {
        for (long long id : store().getProgramIDs()) store().deleteDataFromProgramID(id);
    }
};

}  // namespace

TEST_F(CloudProgramMediaClear, OnlyMediaNoProgramUsesAreDeleted) {
    // Programs left by other tests would keep files alive, so the store is emptied first.
    clearPrograms();
    // Nothing downloaded: nothing read, nothing deleted.
    EXPECT_EQ(one(clearLocalQeltoMedia, "not read"), (Answer{0, "Success"}));

    // Files in all four media folders: picture, picture_thumbnail, video and video_thumbnail.
    const std::string usedPic = mediaFile("picture", "a.jpg");
    const std::string usedGif = mediaFile("picture", "b.gif");
    const std::string videoPathInPictures = mediaFile("picture", "v.mp4");
    const std::string unusedPic = mediaFile("picture", "c.jpg");
    const std::string usedThumb = mediaFile("picture_thumbnail", "a.png");
    const std::string unusedThumb = mediaFile("picture_thumbnail", "c.png");
    const std::string usedVideo = mediaFile("video", "v.mp4");
    const std::string unusedVideo = mediaFile("video", "w.mp4");
    const std::string usedVideoThumb = mediaFile("video_thumbnail", "v.png");
    const std::string unusedVideoThumb = mediaFile("video_thumbnail", "w.png");
    // A local file outside the folders keeps nothing inside them.
    const std::string outside = m_root.write("elsewhere/c.jpg", "x");
    // Program 1 keeps a picture with its thumbnail, a gif and a video with its thumbnail. The
    // picture whose source lies outside the folders keeps neither that file's folder name nor its
    // thumbnail c.png, which is deleted.
    storeProgram(1, {widget("PICTURE", usedPic, usedThumb), widget("GIF", usedGif, ""),
                     widget("VIDEO", usedVideo, usedVideoThumb), widget("PICTURE", outside, unusedThumb)});
    // The picture-folder path of a video is used only as a video.
    storeProgram(2, {widget("VIDEO", videoPathInPictures, ""), widget("TEXT", unusedVideo, "")});

    // The argument is not read, so "" and "not read" both succeed.
    EXPECT_EQ(one(clearLocalQeltoMedia, ""), (Answer{0, "Success"}));
    for (const std::string& kept : {usedPic, usedGif, usedThumb, usedVideo, usedVideoThumb, outside}) {
        EXPECT_TRUE(FileHelper::fileExist(kept)) << kept;
    }
    for (const std::string& gone : {unusedPic, videoPathInPictures, unusedThumb, unusedVideo, unusedVideoThumb}) {
        EXPECT_FALSE(FileHelper::fileExist(gone)) << gone;
    }
    // Leaves no stored programs behind for the next test.
    clearPrograms();
}

TEST_F(CloudProgramMediaClear, WithoutProgramsEveryDownloadGoes) {
    clearPrograms();
    const std::string thumb = mediaFile("video_thumbnail", "only.png");
    // With no stored program, every downloaded file is deleted, even a lone video thumbnail.
    EXPECT_EQ(one(clearLocalQeltoMedia, "{}"), (Answer{0, "Success"}));
    EXPECT_FALSE(FileHelper::fileExist(thumb));
}
