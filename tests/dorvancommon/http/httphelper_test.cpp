/*
 * Exercises HttpHelper against the HttpTest fixture's local cloud, whose routes are set with on,
 * reply and stall and whose received requests are recorded. Each call's answers are caught by a
 * CallbackProbe and compared as code/text pairs, while recorded requests show the paths, headers
 * and bodies actually sent. setTimeScale shortens the helper's time limits so that stalled replies
 * time out quickly, and releaseStalls frees held replies so later calls can finish. The cases
 * cover URL completion, QObject identity, per-operation code rules for errors, dead hosts and
 * time-outs, switched-off uploads, gateway headers, multipart uploads, and cancelling or resuming
 * transfers on a shared helper.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <thread>

#include "dorvanerror.h"
#include "http/httphelper.h"
#include "httptestfixture.h"
#include "jsonserializer/feedbackgateway.h"
#include "jsonserializer/transferrecords.h"
#include "jsonserializer/uploadinfooss.h"


namespace {

// Base URL on a port where nothing answers; the scheme is a parameter because some operations give
// different codes over http and https.
std::string deadBase(const std::string& scheme = "https://") {
    return scheme + "127.0.0.1:" + std::to_string(LocalCloud::deadPort());
}

// Waits up to 20 s for one answer; on time-out a failure is recorded, but the last answer is still
// returned.
Answer waitOne(CallbackProbe& probe) {
    EXPECT_TRUE(probe.waitFor(1, std::chrono::seconds(20)));
    return lastOf(probe);
}

}  // namespace

using ClientTest = HttpTest;

TEST(HttpHelperUrl, VaildUrlAddsHttpsOnlyWhereTheTextLacksIt) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"https://h.example/x", "https://h.example/x"},
        {"http://h.example", "http://h.example"},
        {"httpbin.example", "httpbin.example"},
        {"h.example:8443", "https://h.example:8443"},
        {"HTTPS://h.example", "https://HTTPS://h.example"},
        {"ftp://h.example", "https://ftp://h.example"},
        {"", "https://"},
    };
    for (const auto& c : cases) EXPECT_EQ(HttpHelper::vaildUrl(c.first), c.second) << c.first;
}

// The helper is a parentless QObject, and qobject_cast to the interface must give the same address
// as a static_cast.
TEST(HttpHelperUrl, IsAQObjectThatCastsToItsInterface) {
    HttpHelper helper;
    QObject* object = &helper;
    EXPECT_TRUE(object->inherits("HttpHelper"));
    EXPECT_EQ(qobject_cast<IHttpHelper*>(object), static_cast<IHttpHelper*>(&helper));
    EXPECT_EQ(object->parent(), nullptr);
}

// Every route echoes its path plus the body, so each answer proves which path was reached; only
// the two calls given a non-empty token send a token header.
TEST_F(ClientTest, BindingPostsGoToTheRestPathsWithTheirHeaders) {
    for (const char* p : {"/Rest/Players", "/Rest/bindUrl", "/Rest/playerIdentifier", "/Rest/playerExist",
                          "/Rest/playerBinding", "/Rest/Token", "/user/info"})
        cloud.on("POST", p, [p](const CloudRequest& r) { return CloudReply{200, std::string(p) + r.body}; });
    HttpHelper helper;
    struct Case {
        const char* path;
        std::function<void(CompletionCallback)> call;
        const char* token;  // null: no token header expected
    };
    // cloud.host() has no scheme, so these calls also depend on vaildUrl adding https.
    const std::string base = cloud.host();  // bare host: https is added
    const std::vector<Case> cases{
        {"/Rest/Players", [&](CompletionCallback cb) { helper.httpGetPlayerList(base, "{}", cb); }, nullptr},
        {"/Rest/bindUrl", [&](CompletionCallback cb) { helper.httpIsCommonCloud(base, "{}", cb); }, nullptr},
        {"/Rest/playerIdentifier", [&](CompletionCallback cb) { helper.httpGetPlayerIdentifier(base, "T1", "{}", cb); },
         "T1"},
        {"/Rest/playerExist", [&](CompletionCallback cb) { helper.httpIsExistPlayerName(base, "T2", "{}", cb); }, "T2"},
        {"/Rest/playerBinding", [&](CompletionCallback cb) { helper.httpBindPlayer(base, "", "{}", cb); }, nullptr},
        {"/Rest/Token", [&](CompletionCallback cb) { helper.httpGetToken(base, "{}", cb); }, nullptr},
        // The user-info upload takes its whole address: no path is added.
        {"/user/info", [&](CompletionCallback cb) { helper.httpUpLoadUserInfo(base + "/user/info", "{}", cb); },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        CallbackProbe probe;
        c.call(probe.callback());
        EXPECT_EQ(waitOne(probe), (Answer{0, std::string(c.path) + "{}"}));
        // Takes the first request recorded on the path and checks its headers.
        const auto r = cloud.requests(c.path).at(0);
        EXPECT_EQ(r.header("Content-Type"), "application/json");
        EXPECT_EQ(r.hasHeader("token"), c.token != nullptr);
        if (c.token) {
            EXPECT_EQ(r.header("token"), c.token);
        }
    }
}

// A 500 reply still answers 0 with its body, while a dead host answers 65301 over both https and
// http.
TEST_F(ClientTest, BindingAnswersFollowTheCloudRule) {
    cloud.reply("POST", "/Rest/Token", 500, "server says no");
    HttpHelper helper;
    CallbackProbe ok, dead, plain;
    helper.httpGetToken(cloud.url(), "{}", ok.callback());
    EXPECT_EQ(waitOne(ok), (Answer{0, "server says no"}));
    helper.httpBindPlayer(deadBase(), "T", "{}", dead.callback());
    EXPECT_EQ(waitOne(dead), (Answer{65301, "request error"}));
    helper.httpBindPlayer(deadBase("http://"), "T", "{}", plain.callback());
    EXPECT_EQ(waitOne(plain), (Answer{65301, "request error"}));

    cloud.reply("POST", "/user/info", 500, "no user");
    cloud.reply("POST", "/user/empty", 200, "");
    struct Case {
        const char* name;
        std::string url;
        Answer expect;
    };
    // The user-info upload follows the same rule: any reply, even an empty one, gives 0 with the
    // body as received.
    const Case userInfo[] = {
        {"error status with a body", cloud.url("/user/info"), {0, "no user"}},
        {"empty reply", cloud.url("/user/empty"), {0, ""}},
        {"dead host", deadBase() + "/user/info", {65301, "request error"}},
        {"dead host over http", deadBase("http://") + "/user/info", {65301, "request error"}},
    };
    for (const Case& c : userInfo) {
        SCOPED_TRACE(c.name);
        CallbackProbe probe;
        helper.httpUpLoadUserInfo(c.url, R"({"uid":"u1"})", probe.callback());
        EXPECT_EQ(waitOne(probe), c.expect);
    }
    EXPECT_EQ(cloud.requests("/user/info").at(0).body, R"({"uid":"u1"})");
}

// Dead-host and time-out codes differ by operation: httpPost gives 7 and 28, the Qelto login gives
// 2027 and 2048, and a login that sends a password over http gives 2021.
TEST_F(ClientTest, RulesOfTheGenericAndAccountOperations) {
    cloud.reply("POST", "/p", 404, "nope");
    cloud.reply("PUT", "/p", 200, "put");
    cloud.reply("GET", "/g", 200, "got");
    cloud.reply("DELETE", "/d", 500, "gone");
    cloud.stall("POST", "/slow");
    HttpHelper helper;
    const std::string dead = deadBase() + "/p";
    struct Case {
        const char* name;
        std::function<void(CompletionCallback)> call;
        Answer expect;
    };
    const std::vector<Case> cases{
        {"post 404", [&](CompletionCallback cb) { helper.httpPost(cloud.url("/p"), {}, "{}", cb); }, {0, "nope"}},
        {"post dead", [&](CompletionCallback cb) { helper.httpPost(dead, {}, "{}", cb); }, {7, "request error"}},
        {"post time-out", [&](CompletionCallback cb) { helper.httpPost(cloud.url("/slow"), {}, "{}", cb); },
         {28, "request error"}},
        {"login time-out", [&](CompletionCallback cb) { helper.httpLoginQelto(cloud.url("/slow"), {}, "{}", cb); },
         {2048, "request error"}},
        {"login dead", [&](CompletionCallback cb) { helper.httpLoginQelto(dead, {}, "{}", cb); }, {2027, "request error"}},
        {"login password over http",
         [&](CompletionCallback cb) { helper.httpLoginQelto(deadBase("http://") + "/Rest/EasyLogon", {}, R"({"password":"x"})", cb); },
         {2021, "request error"}},
        {"put", [&](CompletionCallback cb) { helper.httpPut(cloud.url("/p"), {}, "{}", cb); }, {0, "put"}},
        {"put dead", [&](CompletionCallback cb) { helper.httpPut(dead, {}, "{}", cb); }, {65301, "request error"}},
        {"verify code dead", [&](CompletionCallback cb) { helper.httpGetVerifyCode(dead, {}, "{}", cb); },
         {65301, "request error"}},
        {"get", [&](CompletionCallback cb) { helper.httpGet(cloud.url("/g"), cb); }, {0, "got"}},
        {"get dead", [&](CompletionCallback cb) { helper.httpGet(dead, cb); }, {7, "get failed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // At a scale of 0.05 the limit shrinks to 0.5 s, so the unscaled limit is 10 s.
        setTimeScale(std::strstr(c.name, "time-out") ? 0.05 : 1.0);  // a stalled reply: 0.5 s
        CallbackProbe probe;
        c.call(probe.callback());
        EXPECT_EQ(waitOne(probe), c.expect);
    }
    setTimeScale(1.0);
    cloud.releaseStalls();

    // Synchronous GET and DELETE answer before they return.
    CallbackProbe get, del, getDead;
    // These overloads answer before returning, so the answers are read without waiting.
    helper.httpGet(cloud.url("/g"), {"token:t"}, "ignored", get.callback());
    EXPECT_EQ(answersOf(get), std::vector<Answer>{(Answer{0, "got"})});
    helper.httpDelete(cloud.url("/d"), {"token:t"}, "ignored", del.callback());
    EXPECT_EQ(answersOf(del), std::vector<Answer>{(Answer{0, "gone"})});
    // This dead-host GET answers 1 with an empty text rather than a request-error text.
    helper.httpGetQeltoUserInfo(dead, {}, "", getDead.callback());
    EXPECT_EQ(answersOf(getDead), std::vector<Answer>{(Answer{1, ""})});
    // The DELETE sends no body even though one was passed.
    EXPECT_EQ(cloud.requests("/d").at(0).body, "");
}

// With uploads switched off, every POST and PUT style call answers without sending anything, each
// with its own code; the plain GET still goes through.
TEST_F(ClientTest, SwitchedOffUploadsPerRule) {
    cloud.reply("POST", "/p", 200, "ok");
    cloud.reply("GET", "/g", 200, "got");
    HttpHelper helper;
    helper.stopUploadFile(false);
    CallbackProbe post, put, login, link, gw, get, userInfo;
    helper.httpPost(cloud.url("/p"), {}, "{}", post.callback());
    helper.httpPut(cloud.url("/p"), {}, "{}", put.callback());
    helper.httpLoginQelto(cloud.url("/p"), {}, "{}", login.callback());
    helper.httpGetOssLinkUrl(cloud.url("/p"), {}, "{}", link.callback());
    helper.httpFeedBackGetToken(cloud.url("/p"), ns::GetTokenHeader{"a", "s"}, "{}", gw.callback());
    helper.httpGet(cloud.url("/g"), get.callback());
    helper.httpUpLoadUserInfo(cloud.url("/p"), "{}", userInfo.callback());
    EXPECT_EQ(waitOne(post), (Answer{2106, "request error"}));
    EXPECT_EQ(waitOne(put), (Answer{65301, "request error"}));
    EXPECT_EQ(waitOne(login), (Answer{4126, "request error"}));
    EXPECT_EQ(waitOne(link), (Answer{65301, "request error"}));
    EXPECT_EQ(waitOne(gw), (Answer{2106, "stop upload"}));
    EXPECT_EQ(waitOne(get), (Answer{0, "got"}));
    EXPECT_EQ(waitOne(userInfo), (Answer{65301, "request error"}));
    EXPECT_TRUE(cloud.requests("/p").empty());
}

// Header lines are name:value strings, ordered sn, appid, then token when one is given.
TEST_F(ClientTest, GatewayPostsCarryTheirHeaderLines) {
    EXPECT_EQ(HttpHelper::tokenHeaders(ns::GetTokenHeader{"APP", "SN9"}), (IHttpHelper::Headers{"sn:SN9", "appid:APP"}));
    EXPECT_EQ(HttpHelper::gatewayHeaders(ns::GetOssUploadAuthInfo{"APP", "TOK", "SN9"}),
              (IHttpHelper::Headers{"sn:SN9", "appid:APP", "token:TOK"}));

    cloud.reply("POST", "/app/getToken", 200, R"({"logid":"1","status":0,"data":{"token":"T","expire":1}})");
    cloud.reply("POST", "/app/feedback", 500, R"({"status":500})");
    cloud.stall("POST", "/app/getOssUploadAuthInfo");
    HttpHelper helper;
    CallbackProbe token, feedback, slow, dead;
    helper.httpFeedBackGetToken(cloud.url("/app/getToken"), ns::GetTokenHeader{"APP", "SN9"}, R"({"sign":"s"})",
                                token.callback());
    EXPECT_EQ(waitOne(token).first, 0);
    const auto r = cloud.requests("/app/getToken").at(0);
    EXPECT_EQ(r.header("sn"), "SN9");
    EXPECT_EQ(r.header("appid"), "APP");
    EXPECT_FALSE(r.hasHeader("token"));
    EXPECT_EQ(r.body, R"({"sign":"s"})");

    helper.httpFeedBackInfoUpload(cloud.url("/app/feedback"), ns::FeedBackInfo{}, ns::GetOssUploadAuthInfo{"APP", "TOK", "SN9"},
                                  "{}", feedback.callback());
    EXPECT_EQ(waitOne(feedback), (Answer{0, R"({"status":500})"}));
    EXPECT_EQ(cloud.requests("/app/feedback").at(0).header("token"), "TOK");

    // The stalled auth-info request times out after 0.5 s with 2107 and an empty text.
    setTimeScale(0.05);  // the stalled reply's limit: 0.5 s
    helper.httpGetOssUploadAuthInfo(cloud.url("/app/getOssUploadAuthInfo"), ns::GetOssUploadAuthInfo{"A", "T", "S"}, "",
                                    slow.callback());
    EXPECT_EQ(waitOne(slow), (Answer{2107, ""}));
    setTimeScale(1.0);
    cloud.releaseStalls();
    helper.httpFeedBackGetToken(deadBase() + "/app/getToken", ns::GetTokenHeader{"A", "S"}, "{}", dead.callback());
    // A dead gateway host answers 65376 with its own message.
    EXPECT_EQ(waitOne(dead), (Answer{65376, "network connect failed"}));
}

// Each attachment is posted separately, and the text collects the replies: intermediate answers
// carry 65362, then the final answer carries 0 with "stored;stored;".
TEST_F(ClientTest, AttachmentAndLogUploads) {
    cloud.reply("POST", "/oss", 200, "stored;");
    ns::GetOssUploadAuthInfoResponse auth;
    auth.data.accessid = "AK";
    auth.data.dir = "fb";
    ns::FeedBackInfo info;
    info.attacheds = {{root.write("a.png", "A")}, {root.write("b.txt", "B")}};
    HttpHelper helper;
    CallbackProbe attach;
    helper.httpUploadFile(cloud.url("/oss"), info, auth, "17", attach.callback());
    ASSERT_TRUE(attach.waitFor(3, std::chrono::seconds(20)));
    EXPECT_EQ(answersOf(attach), (std::vector<Answer>{{65362, "stored;"}, {65362, "stored;stored;"}, {0, "stored;stored;"}}));
    const auto r = cloud.requests("/oss").at(0);
    EXPECT_EQ(r.header("Accept"), "application/json");
    EXPECT_EQ(r.header("charsets"), "utf-8");
    // The object key is dir, a slash, the given number, a dash and the file name, for example
    // fb/17-a.png.
    EXPECT_EQ(r.parts.at(4).content, "fb/17-a.png");

    // The log upload runs even with uploads switched off.
    helper.stopUploadFile(false);
    CallbackProbe log;
    ns::UploadInfoOSS form{"AK", "P", "S", "", "logs/x.zip", root.write("x.zip", "ZIP")};
    helper.httpLogsFileUpload(cloud.url("/oss"), {"Expect:"}, "{\"signature\":\"S\"}", form, log.callback());
    EXPECT_EQ(waitOne(log), (Answer{0, "stored;"}));
    EXPECT_GT(helper.getUploadProgress().m_totalBytes, 0);
}

// The held file sends 65536 bytes and then waits; terminating after 20000 bytes gives 2062, and
// the second call, after release, completes the file to 300000 bytes.
TEST_F(ClientTest, DownloadThroughTheClientStopsAndResumes) {
    const std::string content(300000, 'q');
    cloud.serveHeldFile("/media.mp4", content, 65536);
    HttpHelper helper;
    const std::string path = root.file("media/media.mp4");
    auto first = std::async(std::launch::async, [&] {
        CallbackProbe probe;
        helper.httpDownloadFile(cloud.url("/media.mp4"), path, probe.callback());
        return lastOf(probe);
    });
    while (helper.getDownloadProgress().m_curBytes < 20000) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    helper.terminateHttp();
    EXPECT_EQ(first.get(), (Answer{2062, ""}));
    cloud.releaseStalls();
    CallbackProbe again;
    helper.httpDownloadFile(cloud.url("/media.mp4"), path, again.callback());
    EXPECT_EQ(answersOf(again), std::vector<Answer>{(Answer{0, ""})});
    EXPECT_EQ(TestRoot::read(path), content);
    const ns::Progress p = helper.getDownloadProgress();
    EXPECT_EQ(p.m_curBytes, 300000);
    EXPECT_EQ(p.m_totalBytes, 300000);
}

TEST_F(ClientTest, CancellingOneOfTwoDownloadsOnASharedClientLeavesTheOther) {
    const std::string content(300000, 'w');
    cloud.serveHeldFile("/pkg.bin", content, 65536);
    HttpHelper shared;
    IHttpHelper& client = shared;
    const std::string first = root.file("upgrade/pkg.bin");
    const std::string second = root.file("media/pkg.bin");
    auto download = [&](const std::string& path) {
        // path refers to first or second, which live until both futures are read.
        return std::async(std::launch::async, [&client, &path, this] {
            CallbackProbe probe;
            client.httpDownloadFile(cloud.url("/pkg.bin"), path, probe.callback());
            return lastOf(probe);
        });
    };
    auto a = download(first);
    auto b = download(second);
    while (!fs::exists(first) || !fs::exists(second) || fs::file_size(first) < 10000 || fs::file_size(second) < 10000)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Cancelling by local path ends only the download writing to that path.
    client.terminateTransfer(first);
    EXPECT_EQ(a.get(), (Answer{2062, ""}));
    cloud.releaseStalls();
    EXPECT_EQ(b.get(), (Answer{0, ""}));
    EXPECT_EQ(TestRoot::read(second), content);
    EXPECT_LT(fs::file_size(first), content.size());
}

// Both uploads stay stalled on their reply; cancelling by the attachment's path ends only the
// attachment upload, with 42 and the file in the text.
TEST_F(ClientTest, CancellingOneUploadOnASharedClientLeavesTheOther) {
    cloud.reply("POST", "/oss", 200, "stored;");
    cloud.stall("POST", "/oss");  // both wait for their answer, still reporting progress
    HttpHelper shared;
    IHttpHelper& client = shared;
    const std::string attachment = root.write("feedback/a.png", "A");
    ns::FeedBackInfo info;
    info.attacheds = {{attachment}};
    CallbackProbe attach, log;
    client.httpUploadFile(cloud.url("/oss"), info, ns::GetOssUploadAuthInfoResponse{}, "1", attach.callback());
    ns::UploadInfoOSS form{"AK", "P", "S", "", "logs/x.zip", root.write("logs/x.zip", "ZIP")};
    client.httpLogsFileUpload(cloud.url("/oss"), {}, "", form, log.callback());
    ASSERT_TRUE(cloud.waitForRequests("/oss", 2));
    client.terminateTransfer(attachment);
    EXPECT_EQ(waitOne(attach), (Answer{42, "upload failed picture:" + attachment}));
    // The log upload has no answer yet; it finishes only once the stalled replies are released.
    EXPECT_TRUE(log.results().empty());
    cloud.releaseStalls();
    EXPECT_EQ(waitOne(log), (Answer{0, "stored;"}));
}
