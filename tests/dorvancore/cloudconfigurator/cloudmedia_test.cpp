// The account's cloud media through the public header: list pages, the
// kept list, deletion.
#include <gtest/gtest.h>

#include "cloudconfigurator/cloudconfigurator.h"
#include "cloudhost.h"
#include "dorvancore/dorvancore.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "filehelper.h"

using namespace dorvan_test;

namespace {

// Every test starts with a kept token, which list requests send as their token header.
class CloudMedia : public CloudHost {
protected:
    void SetUp() override {
        CloudHost::SetUp();
        setCloudField(DorvanFieldName::CloudQeltoToken, "tok-M");
    }
    // An empty type leaves the member out, which is one of the two cases the loop in
    // PageIsReshapedAndKeptPerKind tries besides "Picture".
    static std::string listJson(const std::string& type, int offset = 20, int limit = 10) {
        json j{{"node", "us"}, {"lang", "en"}, {"offset", offset}, {"limit", limit}};
        if (!type.empty()) j["type"] = type;
        return j.dump();
    }
    // Each id becomes one {name, mediaId} entry. Only the default type "qelto" is sent; "local" is
    // refused.
    static std::string deleteJson(const std::vector<std::string>& ids, const std::string& type = "qelto") {
        json list = json::array();
        for (const auto& id : ids) list.push_back({{"name", "n" + id}, {"mediaId", id}});
        return json{{"node", "us"}, {"lang", "en"}, {"type", type}, {"mediaList", list}}.dump();
    }
};

// The first entry fills every mapped field, with its numbers given as strings and a height that is
// not a number. The second entry has only an id and a name.
const char* const kPage = R"({"status":[10000001],"data":{"count":"2","mediaList":[
 {"mid":"m1","mediaName":"a.jpg","ossDir":"oss/a","pictureAddress":"p/a","bigPictureAddress":"b/a",
  "pictureDafaultAddress":"d/a","usageOssDir":"u/a","workgroup":{"is_public":"1"},
  "media_entity":{"size":"1048576","width":"1920","height":"x","unique":"q1","duration_time":"5"}},
 {"mid":"m2","mediaName":"b.mp4"}]}})";

}  // namespace

TEST_F(CloudMedia, PageIsReshapedAndKeptPerKind) {
    m_cloud->reply("GET", "/Rest/Vela/Medias", 200, kPage);
    const Answer pictures = one(getQeltoMediaList, listJson("picture"));
    ASSERT_EQ(pictures.code, 0) << pictures.text;
    const json got = json::parse(pictures.text);
    EXPECT_EQ(got["count"], 2);
    ASSERT_EQ(got["mediaList"].size(), 2u);
    const json& a = got["mediaList"][0];
    EXPECT_EQ(a["name"], "a.jpg");
    EXPECT_EQ(a["mediaId"], "m1");
    EXPECT_EQ(a["mediaAddress"], "oss/a");
    EXPECT_EQ(a["thumbnailAddress"], "p/a");
    EXPECT_EQ(a["bigThumbnailAddress"], "b/a");
    EXPECT_EQ(a["usageOssDir"], "u/a");
    // "1048576" and "1920" become numbers, the non-numeric height becomes 0 and is_public "1"
    // becomes workgroup 1. duration_time and unique stay strings.
    EXPECT_EQ(a["size"], 1048576);
    EXPECT_EQ(a["width"], 1920);
    EXPECT_EQ(a["height"], 0);
    EXPECT_EQ(a["workgroup"], 1);
    EXPECT_EQ(a["duration_time"], "5");
    EXPECT_EQ(a["unique"], "q1");
    // pictureDafaultAddress is not carried into the answer.
    EXPECT_EQ(pictures.text.find("d/a"), std::string::npos);
    EXPECT_FALSE(store().getString(DorvanFieldName::QELTO_PICTURE_LIST).empty());
    // The kept list is the cloud's page as it came, keyed by "mid" rather than the answer's
    // "mediaId".
    EXPECT_EQ(json::parse(store().getString(DorvanFieldName::QELTO_PICTURE_LIST))["mediaList"][1]["mid"], "m2");

    const auto sent = m_cloud->requests("/Rest/Vela/Medias");
    ASSERT_EQ(sent.size(), 1u);
    // Offset and limit come from the parameter, and "picture" becomes filters[type][]=1 with its
    // brackets percent-encoded.
    EXPECT_EQ(sent[0].target,
              "/Rest/Vela/Medias?search=&offset=20&limit=10&filters%5Btype%5D%5B%5D=1&isComplex=1&platform=3");
    EXPECT_EQ(sent[0].header("token"), "tok-M");
    EXPECT_EQ(sent[0].header("content-type"), "application/json");

    // Another kind, or none: filter 0 and the other list.
    for (const char* type : {"Picture", ""}) {
        // Cleared before each call, so a non-empty value proves this call wrote it.
        store().setString(DorvanFieldName::QELTO_VIDEO_LIST, "");
        EXPECT_EQ(one(getQeltoMediaList, listJson(type)).code, 0);
        // "Picture" differs only in case and still gets filter 0, as does a missing type.
        EXPECT_NE(m_cloud->requests("/Rest/Vela/Medias").back().target.find("%5B%5D=0&"), std::string::npos);
        EXPECT_FALSE(store().getString(DorvanFieldName::QELTO_VIDEO_LIST).empty());
    }
    // An empty page leaves the kept list alone.
    const std::string kept = store().getString(DorvanFieldName::QELTO_PICTURE_LIST);
    // This reply has no status at all and still answers 0, with the count string "7" turned into
    // 7.
    m_cloud->reply("GET", "/Rest/Vela/Medias", 200, R"({"data":{"count":"7","mediaList":[]}})");
    EXPECT_EQ(one(getQeltoMediaList, listJson("picture")), (Answer{0, R"({"count":7,"mediaList":[]})"}));
    EXPECT_EQ(store().getString(DorvanFieldName::QELTO_PICTURE_LIST), kept);
}

TEST_F(CloudMedia, ListFailures) {
    store().setString(DorvanFieldName::QELTO_PICTURE_LIST, "");
    struct Case {
        int status;
        std::string reply;
        Answer expected;
    } cases[] = {
        {200, R"({"status":[40000001]})", {65414, "ERR_QELTO_TOKEN_OVER"}},
        {200, R"({"status":[20000001]})", {1, ""}},
        {200, "<html>", {16, "json error"}},
        {200, R"({"status":"x"})", {16, "json error"}},
    };
    // None of these replies writes the cleared picture list, which is checked after the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        m_cloud->reply("GET", "/Rest/Vela/Medias", c.status, c.reply);
        EXPECT_EQ(one(getQeltoMediaList, listJson("picture")), c.expected);
    }
    EXPECT_EQ(store().getString(DorvanFieldName::QELTO_PICTURE_LIST), "");
    // A parameter that is not JSON.
    EXPECT_EQ(one(getQeltoMediaList, "[1,"), (Answer{16, "json error"}));
    const size_t sent = m_cloud->requests("/Rest/Vela/Medias").size();
    // With the internet marked down, the call answers before sending.
    setInternet(false);
    EXPECT_EQ(one(getQeltoMediaList, listJson("picture")), (Answer{2027, "FTP_COULDNT_CONNECT"}));
    setInternet(true);
    // A token holding CR is refused before sending. The count taken before setInternet proves
    // neither call reached the cloud.
    setCloudField(DorvanFieldName::CloudQeltoToken, "tok\rx");
    EXPECT_EQ(one(getQeltoMediaList, listJson("picture")), (Answer{16, "json error"}));
    EXPECT_EQ(m_cloud->requests("/Rest/Vela/Medias").size(), sent);
    setCloudField(DorvanFieldName::CloudQeltoToken, "tok-M");
    // A stopped cloud gives the same {1, "error"} as a node with no host.
    m_cloud->stop();
    EXPECT_EQ(one(getQeltoMediaList, listJson("picture")), (Answer{1, "error"}));
}

TEST_F(CloudMedia, DeletionPathsAndAnswers) {
    // Ids are joined by commas after /delete/, and the reply comes back as the answer unchanged.
    // An empty list reaches /delete with no trailing slash.
    m_cloud->reply("GET", "/Rest/Vela/Medias/delete/12,34", 200, R"({"status":[10000000]})");
    EXPECT_EQ(one(deleteMedia, deleteJson({"12", "34"})), (Answer{0, R"({"status":[10000000]})"}));
    m_cloud->reply("GET", "/Rest/Vela/Medias/delete", 200, R"({"http_code":200})");
    EXPECT_EQ(one(deleteMedia, deleteJson({})), (Answer{0, R"({"http_code":200})"}));
    // Ids are one path segment each, whatever they hold.
    m_cloud->reply("GET", "/Rest/Vela/Medias/delete/../../x?a=1,7", 200, R"({"status":[20000004]})");
    // The reply is registered under the ids as given. The target checked below shows "/", "?" and
    // "=" percent-encoded, while the joining comma stays bare.
    EXPECT_EQ(one(deleteMedia, deleteJson({"../../x?a=1", "7"})), (Answer{65418, "ERR_MEDIA_NOTEXIST"}));
    m_cloud->reply("GET", "/Rest/Vela/Medias/delete/9", 200, R"({"status":[40000001]})");
    EXPECT_EQ(one(deleteMedia, deleteJson({"9"})), (Answer{65414, "ERR_QELTO_TOKEN_OVER"}));
    m_cloud->reply("GET", "/Rest/Vela/Medias/delete/8", 200, "nope");
    EXPECT_EQ(one(deleteMedia, deleteJson({"8"})), (Answer{16, "json error"}));

    const auto sent = m_cloud->requests();
    std::vector<std::string> targets;
    // rfind at position 0 matches only paths that start with the delete prefix, leaving out the
    // other requests.
    for (const auto& r : sent)
        if (r.path.rfind("/Rest/Vela/Medias/delete", 0) == 0) targets.push_back(r.target);
    // Five, one per call above.
    ASSERT_EQ(targets.size(), 5u);
    EXPECT_EQ(targets[0], "/Rest/Vela/Medias/delete/12,34?platform=3");
    EXPECT_EQ(targets[1], "/Rest/Vela/Medias/delete?platform=3");
    EXPECT_EQ(targets[2], "/Rest/Vela/Medias/delete/..%2F..%2Fx%3Fa%3D1,7?platform=3");

    // Not cloud media: one answer, nothing sent.
    EXPECT_EQ(one(deleteMedia, deleteJson({"1"}, "local")), (Answer{2, ""}));
    EXPECT_EQ(one(deleteMedia, json{{"mediaList", json::array()}}.dump()), (Answer{2, ""}));
    setInternet(false);
    EXPECT_EQ(one(deleteMedia, deleteJson({"1"})), (Answer{2027, "FTP_COULDNT_CONNECT"}));
    EXPECT_EQ(m_cloud->requests().size(), sent.size());
}

// The test download is reached by no exported function: through the module.
TEST_F(CloudMedia, TestDownloadFetchesTheConfiguredFileUnderTheRoot) {
    auto module = DorvanCore::getInstance().module<CloudConfigurator>();
    ASSERT_TRUE(module);
    // The address comes from Settings::mediaDownloadUrl; the argument plays no part in the
    // outcome.
    auto download = [&] {
        CallbackProbe probe;
        module->getDownLoadMedia("ignored", probe.callback());
        return onlyAnswer(probe.results());
    };
    auto configure = [](const std::string& url) {
        dorvan::Settings s = dorvan::Settings::get();
        s.mediaDownloadUrl = url;
        dorvan::Settings::overrideForTest(s);
    };
    // 70000 bytes are served and must arrive intact.
    const std::string clip(70000, 'v');
    m_cloud->serveFile("/media/clip.mp4", clip);
    m_cloud->reply("GET", "/media/gone.mp4", 404, "{}");
    // The fixed destination under the test root.
    const std::string local = m_root.file("test/1.mp4");

    // No address: nothing is sent.
    configure("");
    EXPECT_EQ(download(), (Answer{1, ""}));
    // The download's own code comes back unchanged, and no empty file stays.
    configure(m_cloud->url("/media/gone.mp4"));
    // The 404 comes back as 2042 with no file left at the destination, and the clip is never
    // requested.
    EXPECT_EQ(download(), (Answer{2042, ""}));
    EXPECT_FALSE(FileHelper::fileExist(local));
    EXPECT_TRUE(m_cloud->requests("/media/clip.mp4").empty());

    configure(m_cloud->url("/media/clip.mp4"));
    EXPECT_EQ(download(), (Answer{0, ""}));
    EXPECT_EQ(TestRoot::read(local), clip);
    EXPECT_EQ(m_cloud->requests("/media/clip.mp4").size(), 1u);
    // Clears the address again after the last download.
    configure("");
}
