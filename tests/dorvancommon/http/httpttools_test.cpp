/*
 * Exercises httptTools against LocalCloud, a local HTTPS server whose certificate the fixture's
 * cacert.pem trusts. The cases cover blocking text requests and their headers, keeping secrets out
 * of logs, certificate and scheme checks, and refusing credentials over plain http. They also
 * cover callback-driven requests that must answer exactly once, resumable and stoppable downloads,
 * multipart uploads and the reachability probe. Cases that wait for a limit shrink the time scale,
 * and dorvan::scaledMs gives the matching scaled durations. Transfer failures of a download come
 * back as 2020 plus the libcurl code.
 */
#include <gtest/gtest.h>

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>

#include "dorvanerror.h"
#include "http/httpttools.h"
#include "httptestfixture.h"
#include "jsonserializer/feedbackgateway.h"
#include "jsonserializer/uploadinfooss.h"
#include "spdlogger.h"


namespace {

// Gives content that is not a plain 26-letter cycle: the i/251 term shifts the letters every 251
// bytes, so a resume at a wrong offset shows as a mismatch. For example, i=1 gives 7 % 26, 'h',
// and i=251 gives (1757 + 1) % 26 = 16, 'q'.
std::string pattern(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return s;
}

// Nothing listens on deadPort, so a request that is actually sent fails with
// CURLE_COULDNT_CONNECT. The scheme argument lets plain-http cases pick "http".
std::string deadUrl(const std::string& scheme = "https") {
    return scheme + "://127.0.0.1:" + std::to_string(LocalCloud::deadPort()) + "/x";
}

}  // namespace

using EngineTest = HttpTest;

// ---- text requests -------------------------------------------------------

TEST_F(EngineTest, EachMethodSendsItsHeadersAndBodyAndReturnsTheReply) {
    // The echo reply is "METHOD:body", so the reply alone proves which method and body reached the
    // server.
    for (const char* m : {"GET", "POST", "PUT", "DELETE"})
        cloud.on(m, "/echo", [m](const CloudRequest& r) { return CloudReply{200, std::string(m) + ":" + r.body}; });

    struct Case {
        const char* name;
        const char* method;
        // Every call is reduced to an int where 0 is success; the GET overload taking header lines
        // returns bool, which is mapped to 0 or 1.
        std::function<int(httptTools&, const std::string&, std::string&)> call;
        std::string sentBody;  // what the server must receive
        bool hasHeaders;
    };
    const HttpHeaderLines lines{"Content-Type:application/json", "token:tk-1"};
    const std::string body = R"({"a":1})";
    // sentBody is empty for both GETs and for DELETE: those requests reach the server with no body
    // even though one is passed in.
    const std::vector<Case> cases{
        {"string GET", "GET", [](httptTools& t, const std::string& u, std::string& r) { return t.HttpGet(u, r, 30); },
         "", false},
        {"GET with lines", "GET",
         [&](httptTools& t, const std::string& u, std::string& r) { return t.HttpGet(u, lines, body, r) ? 0 : 1; }, "",
         true},
        {"POST", "POST", [&](httptTools& t, const std::string& u, std::string& r) { return t.HttpPost(u, lines, body, r); },
         body, true},
        {"feedback POST", "POST",
         [&](httptTools& t, const std::string& u, std::string& r) { return t.HttpFeedBackPost(u, lines, body, r); }, body,
         true},
        {"PUT", "PUT", [&](httptTools& t, const std::string& u, std::string& r) { return t.HttpPut(u, lines, body, r); },
         body, true},
        {"DELETE", "DELETE",
         [&](httptTools& t, const std::string& u, std::string& r) { return t.HttpDelete(u, lines, body, r); }, "", true},
    };
    httptTools tools;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Counts requests before the call, so each case checks exactly the one request it added.
        const size_t before = cloud.requests("/echo").size();
        std::string reply;
        EXPECT_EQ(c.call(tools, cloud.url("/echo?q=1"), reply), 0);
        EXPECT_EQ(reply, std::string(c.method) + ":" + c.sentBody);
        const auto reqs = cloud.requests("/echo");
        ASSERT_EQ(reqs.size(), before + 1);
        const CloudRequest& r = reqs.back();
        EXPECT_EQ(r.method, c.method);
        EXPECT_EQ(r.target, "/echo?q=1");
        EXPECT_EQ(r.body, c.sentBody);
        // No method sends a User-Agent header.
        EXPECT_FALSE(r.hasHeader("User-Agent"));
        if (c.hasHeaders) {
            EXPECT_EQ(r.header("Content-Type"), "application/json");
            EXPECT_EQ(r.header("token"), "tk-1");
        }
    }
}

TEST_F(EngineTest, SecretsReachNeitherTheLogNorTheConsole) {
    for (const char* m : {"GET", "POST", "PUT", "DELETE"}) cloud.reply(m, "/s", 200, R"({"token":"tk-REPLY-7"})");
    const std::string logFile = root.file("log/dorvancore.log");
    // Logs at debug level to a file while console output is captured too, so a secret leaking
    // through either path is caught.
    ASSERT_TRUE(SpdLogger::init(logFile, 5, 2, debug, {}, true));
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    httptTools tools;
    const HttpHeaderLines lines{"Content-Type:application/json", "token:tk-SECRET-9"};
    const std::string body = R"({"user":"u","password":"pw-SECRET-9"})";
    std::string reply;
    // The secret also sits in the URL query, besides the header and the body.
    EXPECT_EQ(tools.HttpPost(cloud.url("/s?token=tk-SECRET-9"), lines, body, reply), 0);
    EXPECT_EQ(tools.HttpPut(cloud.url("/s"), lines, body, reply), 0);
    EXPECT_EQ(tools.HttpDelete(cloud.url("/s"), lines, body, reply), 0);
    EXPECT_TRUE(tools.HttpGet(cloud.url("/s"), lines, body, reply));
    SpdLogger::logger()->flush();
    const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    const std::string log = TestRoot::read(logFile);
    // Proves the log is written at all, so a missing secret means it was kept out rather than
    // never logged.
    EXPECT_NE(log.find("PUT"), std::string::npos) << "requests are logged";
    for (const char* secret : {"tk-SECRET-9", "pw-SECRET-9"}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
        EXPECT_EQ(out.find(secret), std::string::npos) << secret;
    }
    EXPECT_EQ(out.find("> PUT"), std::string::npos) << "no libcurl trace";
    EXPECT_EQ(cloud.requests("/s").size(), 4u);
}

// A 500 status is no failure of a text request: the return is the transfer code 0 and the body is
// handed back.
TEST_F(EngineTest, ErrorStatusOfATextRequestStillDeliversTheBody) {
    cloud.reply("POST", "/fail", 500, R"({"err":"boom"})");
    httptTools tools;
    std::string reply;
    EXPECT_EQ(tools.HttpPost(cloud.url("/fail"), {}, "{}", reply), 0);
    EXPECT_EQ(reply, R"({"err":"boom"})");
}

TEST_F(EngineTest, CertificateProblemsRefuseTheServer) {
    // The untrusted server's certificate is not in the root's bundle.
    LocalCloud stranger(root.path(), LocalCloud::Trust::Untrusted);
    stranger.reply("GET", "/x", 200, "secret data");
    stranger.serveFile("/f.bin", "0123456789");
    httptTools tools;
    std::string reply;
    EXPECT_EQ(tools.HttpGet(stranger.url("/x"), reply, 30), CURLE_PEER_FAILED_VERIFICATION);
    EXPECT_EQ(reply, "");
    // The download form reports the same verification failure, offset by 2020.
    EXPECT_EQ(tools.HttpGet(stranger.url("/f.bin"), root.file("dl/f.bin")), 2020 + CURLE_PEER_FAILED_VERIFICATION);
    // Verification fails before any HTTP request is read, so the untrusted server records none.
    EXPECT_TRUE(stranger.requests().empty());

    // No bundle in the root: nothing can be verified.
    TestRoot empty;
    // Only SDKRootDir moves while the server stays trusted, so the failure comes from the root
    // alone.
    setRoot(empty.path());
    cloud.reply("GET", "/x", 200, "ok");
    EXPECT_EQ(tools.HttpGet(cloud.url("/x"), reply, 30), CURLE_SSL_CACERT_BADFILE);
}

TEST_F(EngineTest, StringGetWithoutRootDirectoryMakesNoRequest) {
    // With SDKRootDir empty, the string GET returns -1 and the async GET answers 65535 with
    // "request error"; neither sends anything.
    setRoot("");
    cloud.reply("GET", "/x", 200, "ok");
    httptTools tools;
    std::string reply;
    EXPECT_EQ(tools.HttpGet(cloud.url("/x"), reply, 30), -1);
    CallbackProbe rec;
    tools.AsynHttpGet(cloud.url("/x"), "", rec.callback());
    ASSERT_TRUE(rec.waitFor(1, std::chrono::seconds(20)));
    EXPECT_EQ(lastOf(rec), (Answer{65535, "request error"}));
    EXPECT_TRUE(cloud.requests().empty());
}

TEST_F(EngineTest, CredentialsNeverGoToPlainHttp) {
    // A refused request fails before connecting (code 1); an allowed one
    // reaches the dead port and fails to connect (code 7).
    struct Case {
        const char* name;
        HttpHeaderLines lines;
        std::string body;
        int expect;
    };
    // The last two cases show the check reads values: an empty token line and a body with no
    // credential are sent, and they reach the dead port.
    const std::vector<Case> cases{
        {"token header", {"Content-Type:application/json", "token:abc"}, "{}", kHttpRefusedPlainSecret},
        {"password in JSON body", {"Content-Type:application/json"}, R"({"user":"u","password":"pw"})",
         kHttpRefusedPlainSecret},
        {"password in form body", {}, "user=u&password=pw", kHttpRefusedPlainSecret},
        {"empty token line", {"token:"}, "{}", CURLE_COULDNT_CONNECT},
        {"nothing secret", {"Content-Type:application/json"}, R"({"sn":"A1"})", CURLE_COULDNT_CONNECT},
    };
    httptTools tools;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string reply;
        EXPECT_EQ(tools.HttpPost(deadUrl("http"), c.lines, c.body, reply), c.expect);
        EXPECT_EQ(tools.HttpPut(deadUrl("http"), c.lines, c.body, reply), c.expect);
    }
    std::string reply;
    // The GET overload with header lines reports the refusal only as false.
    EXPECT_FALSE(tools.HttpGet(deadUrl("http"), HttpHeaderLines{"token:abc"}, "", reply));
    // An upper-case "HTTP" scheme is refused like a lower-case one.
    EXPECT_EQ(tools.HttpDelete(deadUrl("HTTP"), {"token:abc"}, "", reply), kHttpRefusedPlainSecret);
    // Every spelling that the transfer library takes for plain http counts.
    const std::string hostPort = "127.0.0.1:" + std::to_string(LocalCloud::deadPort());
    for (const std::string& url : {"http:/" + hostPort + "/x", "http:///" + hostPort + "/x", "Http:" + hostPort + "/x"})
        EXPECT_EQ(tools.HttpPost(url, {"token:abc"}, "{}", reply), kHttpRefusedPlainSecret) << url;
    // Over https the same request goes out.
    cloud.reply("POST", "/p", 200, "ok");
    // Over https a token header and a password body go out normally.
    EXPECT_EQ(tools.HttpPost(cloud.url("/p"), {"token:abc"}, R"({"password":"pw"})", reply), 0);
    // An address without a scheme goes out over https too, never as plain http.
    reply.clear();
    EXPECT_EQ(tools.HttpPost(cloud.host() + "/p", {"token:abc"}, "{}", reply), 0);
    EXPECT_EQ(reply, "ok");
    // Both https posts, with and without a scheme, reached the server.
    EXPECT_EQ(cloud.requests("/p").size(), 2u);
}

TEST_F(EngineTest, OnlyHttpAndHttpsSchemesAreFollowed) {
    const std::string local = root.write("local.txt", "private");
    httptTools tools;
    std::string reply;
    EXPECT_EQ(tools.HttpGet("file://" + local, reply, 30), CURLE_UNSUPPORTED_PROTOCOL);
    EXPECT_EQ(reply, "");
}

// ---- asynchronous text requests -------------------------------------------

TEST_F(EngineTest, AsyncOperationsAnswerOnceWithTheirCodes) {
    cloud.reply("GET", "/g", 200, "got");
    // A 404 still answers code 0 with the body, since only transfer failures count as errors.
    cloud.reply("POST", "/p", 404, "missing");
    cloud.reply("PUT", "/u", 200, "");
    // The stalled route never replies, which drives the time-out cases.
    cloud.stall("POST", "/slow");
    httptTools tools;
    struct Case {
        const char* name;
        std::function<void(CompletionCallback)> start;
        Answer expect;
    };
    const std::string dead = deadUrl();
    // Plain async posts and gets keep the libcurl code with "request error". The feedback post
    // instead maps the dead port to 65376 and a time-out to 2107, each with its
    // descriptionWithError text.
    const std::vector<Case> cases{
        {"get", [&](CompletionCallback cb) { tools.AsynHttpGet(cloud.url("/g"), "", cb); }, {0, "got"}},
        {"post 404 body", [&](CompletionCallback cb) { tools.AsynHttpPost(cloud.url("/p"), {}, "{}", cb); },
         {0, "missing"}},
        {"put empty body", [&](CompletionCallback cb) { tools.AsynHttpPut(cloud.url("/u"), {}, "{}", cb); }, {0, ""}},
        {"post no connection", [&](CompletionCallback cb) { tools.AsynHttpPost(dead, {}, "{}", cb); },
         {CURLE_COULDNT_CONNECT, "request error"}},
        {"post time-out", [&](CompletionCallback cb) { tools.AsynHttpPost(cloud.url("/slow"), {}, "{}", cb); },
         {CURLE_OPERATION_TIMEDOUT, "request error"}},
        {"feedback no connection", [&](CompletionCallback cb) { tools.AsynHttpFeedBackPost(dead, {}, "{}", cb); },
         {65376, descriptionWithError(65376)}},
        {"feedback time-out",
         [&](CompletionCallback cb) { tools.AsynHttpFeedBackPost(cloud.url("/slow"), {}, "{}", cb); },
         {2107, descriptionWithError(2107)}},
        {"get no connection", [&](CompletionCallback cb) { tools.AsynHttpGet(dead, "", cb); },
         {CURLE_COULDNT_CONNECT, "request error"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setTimeScale(std::strstr(c.name, "time-out") ? 0.05 : 1.0);  // a stalled reply: 0.5 s
        CallbackProbe rec;
        c.start(rec.callback());
        ASSERT_TRUE(rec.waitFor(1, std::chrono::seconds(20)));
        // The pause after the first answer lets a second, wrong answer arrive before the count is
        // checked.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(answersOf(rec), std::vector<Answer>{c.expect});
    }
    // Lets the stalled handlers return, so the server can shut down.
    cloud.releaseStalls();
}

TEST_F(EngineTest, AsyncGetTriesThreeTimesWithPauses) {
    httptTools tools;
    CallbackProbe rec;
    const auto start = std::chrono::steady_clock::now();
    // A dead URL fails every try, so the time to the single answer, at least scaledMs(1500),
    // covers the pauses between the three tries.
    tools.AsynHttpGet(deadUrl(), "", rec.callback());
    ASSERT_TRUE(rec.waitFor(1, std::chrono::seconds(20)));
    EXPECT_GE(std::chrono::steady_clock::now() - start, dorvan::scaledMs(1500));

    // Answers empty twice and then "third", so a retry on an empty reply would show as another
    // answer and more requests.
    cloud.on("GET", "/flaky", [n = 0](const CloudRequest&) mutable {
        return ++n < 3 ? CloudReply{200, ""} : CloudReply{200, "third"};
    });
    // Any completed transfer is a success, so the first try already answers
    // (one that ran out of time would be tried again).
    CallbackProbe rec2;
    tools.AsynHttpGet(cloud.url("/flaky"), "", rec2.callback());
    ASSERT_TRUE(rec2.waitFor(1, std::chrono::seconds(20)));
    EXPECT_EQ(lastOf(rec2), (Answer{0, ""}));
    EXPECT_EQ(cloud.requests("/flaky").size(), 1u);
}

TEST_F(EngineTest, SwitchedOffUploadsAnswerWithoutSending) {
    cloud.reply("POST", "/p", 200, "ok");
    cloud.reply("GET", "/g", 200, "ok");
    httptTools tools;
    // false switches uploads off; true switches them back on.
    tools.stopUploadFile(false);
    CallbackProbe rec;
    tools.AsynHttpPost(cloud.url("/p"), {}, "{}", rec.callback());
    tools.AsynHttpPut(cloud.url("/p"), {}, "{}", rec.callback());
    tools.AsynHttpFeedBackPost(cloud.url("/p"), {}, "{}", rec.callback());
    tools.AsynHttpFilePost(cloud.url("/p"), {}, ns::FeedBackInfo{}, ns::GetOssUploadAuthInfoResponse{}, "1",
                           rec.callback());
    ASSERT_TRUE(rec.waitFor(4, std::chrono::seconds(20)));
    // Each of the four uploads, the attachment form included, answers 2106 "stop upload" without
    // sending a request.
    for (const auto& a : answersOf(rec)) EXPECT_EQ(a, (Answer{2106, "stop upload"}));
    EXPECT_TRUE(cloud.requests("/p").empty());

    // GET is not an upload; switching uploads back on sends again.
    CallbackProbe get;
    tools.AsynHttpGet(cloud.url("/g"), "", get.callback());
    ASSERT_TRUE(get.waitFor(1, std::chrono::seconds(20)));
    EXPECT_EQ(lastOf(get), (Answer{0, "ok"}));
    tools.stopUploadFile(true);
    CallbackProbe again;
    tools.AsynHttpPost(cloud.url("/p"), {}, "{}", again.callback());
    ASSERT_TRUE(again.waitFor(1, std::chrono::seconds(20)));
    EXPECT_EQ(lastOf(again), (Answer{0, "ok"}));
}

// ---- downloads ------------------------------------------------------------

TEST_F(EngineTest, DownloadStartsFreshOrResumesFromThePartialFile) {
    const std::string content = pattern(100000);
    cloud.serveFile("/pkg.bin", content);
    httptTools tools;

    // The missing parent directories a/b are created by the download.
    const std::string fresh = root.file("a/b/fresh.bin");
    EXPECT_EQ(tools.HttpGet(cloud.url("/pkg.bin"), fresh), 0);
    EXPECT_EQ(TestRoot::read(fresh), content);
    // A fresh download sends no Range header.
    EXPECT_FALSE(cloud.requests("/pkg.bin").back().hasHeader("Range"));
    // Progress is the pair (bytes done, total).
    EXPECT_EQ(tools.getDownloadProgress(), (std::pair<int64_t, int64_t>(100000, 100000)));

    const std::string part = root.write("part.bin", content.substr(0, 40000));
    // With 40000 bytes on disk the request asks for the rest with Range "bytes=40000-". Progress
    // then counts the whole file, not just the 60000 new bytes.
    EXPECT_EQ(tools.HttpGet(cloud.url("/pkg.bin"), part), 0);
    EXPECT_EQ(cloud.requests("/pkg.bin").back().header("Range"), "bytes=40000-");
    EXPECT_EQ(TestRoot::read(part), content);
    EXPECT_EQ(tools.getDownloadProgress(), (std::pair<int64_t, int64_t>(100000, 100000)));

    // Already whole: the server answers 416 and the file stays as it is.
    EXPECT_EQ(tools.HttpGet(cloud.url("/pkg.bin"), part), 0);
    EXPECT_EQ(TestRoot::read(part), content);
}

TEST_F(EngineTest, DownloadAnsweredWithAnErrorStatusSavesNothing) {
    cloud.reply("GET", "/missing.bin", 404, "<html>not found</html>");
    cloud.reply("GET", "/broken.bin", 500, "<html>server error</html>");
    httptTools tools;

    const std::string fresh = root.file("dl/missing.bin");
    // A 404 leaves no file behind.
    EXPECT_EQ(tools.HttpGet(cloud.url("/missing.bin"), fresh), 2020 + CURLE_HTTP_RETURNED_ERROR);
    EXPECT_FALSE(fs::exists(fresh));

    const std::string part = root.write("dl/broken.bin", "first-half");
    EXPECT_EQ(tools.HttpGet(cloud.url("/broken.bin"), part), 2020 + CURLE_HTTP_RETURNED_ERROR);
    // A failed resume leaves the partial file unchanged.
    EXPECT_EQ(TestRoot::read(part), "first-half");

    // A partial file longer than the server's copy is not "complete".
    cloud.serveFile("/short.bin", "abc");
    const std::string longer = root.write("dl/short.bin", "abcdef");
    // The 6-byte local copy asks for bytes past the end of a 3-byte file. It is kept unchanged and
    // the call fails rather than taking the file as complete.
    EXPECT_EQ(tools.HttpGet(cloud.url("/short.bin"), longer), 2020 + CURLE_HTTP_RETURNED_ERROR);
    EXPECT_EQ(TestRoot::read(longer), "abcdef");
}

TEST_F(EngineTest, DownloadSetUpFailures) {
    httptTools tools;
    root.write("plainfile", "x");
    // A parent path through a regular file gives 65328, and a directory as target gives 65373;
    // neither is offset by 2020.
    EXPECT_EQ(tools.HttpGet(cloud.url("/f"), root.file("plainfile/sub/f.bin")), 65328);
    fs::create_directories(root.file("adir"));
    EXPECT_EQ(tools.HttpGet(cloud.url("/f"), root.file("adir")), 65373);
    // A failed connection leaves no empty file behind.
    EXPECT_EQ(tools.HttpGet(deadUrl(), root.file("dead.bin")), 2020 + CURLE_COULDNT_CONNECT);
    EXPECT_FALSE(fs::exists(root.file("dead.bin")));
}

TEST_F(EngineTest, DownloadThatCannotBeStoredIsAFailure) {
    // A small reply sits in the file buffer until the file is closed; a full
    // disk shows only then and must not end as success.
    cloud.serveFile("/small.bin", "small body");
    httptTools tools;
    // Writes to /dev/full fail with no space left on the device.
    EXPECT_EQ(tools.HttpGet(cloud.url("/small.bin"), "/dev/full"), 2020 + CURLE_WRITE_ERROR);
}

TEST_F(EngineTest, StoppingADownloadKeepsThePartAndTheNextCallResumes) {
    const std::string content = pattern(400000);
    // Holds the reply after 65536 bytes until releaseStalls, so the transfer is still running when
    // the stop comes.
    cloud.serveHeldFile("/slow.bin", content, 65536);
    httptTools tools;
    const std::string path = root.file("slow.bin");

    auto running = std::async(std::launch::async, [&] { return tools.HttpGet(cloud.url("/slow.bin"), path); });
    while (tools.getDownloadProgress().first < 20000) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    tools.stopHttpOperate();
    // A stopped download returns 2062.
    EXPECT_EQ(running.get(), 2062);
    const auto kept = fs::file_size(path);
    EXPECT_GT(kept, 0u);
    EXPECT_LT(kept, content.size());
    // What was kept is an exact prefix of the content, so a later call can resume from its size.
    EXPECT_EQ(TestRoot::read(path), content.substr(0, kept));

    // A stop raised before a download starts does not touch it.
    cloud.releaseStalls();
    tools.stopHttpOperate();
    EXPECT_EQ(tools.HttpGet(cloud.url("/slow.bin"), path), 0);
    EXPECT_EQ(TestRoot::read(path), content);
    // The resume asks for the bytes from the kept size on.
    EXPECT_EQ(cloud.requests("/slow.bin").back().header("Range"), "bytes=" + std::to_string(kept) + "-");
}

TEST_F(EngineTest, AStopReachesOnlyTheTransfersItNames) {
    // Both transfers must get going, whatever the load, before one is stopped.
    const std::string content = pattern(300000);
    struct Case {
        const char* what;
        // sharedObject runs both downloads on one httptTools object.
        bool sharedObject;
        std::function<void(httptTools& first, const std::string& firstFile)> stop;
    };
    const std::vector<Case> cases{
        {"stop of the first object", false, [](httptTools& t, const std::string&) { t.stopHttpOperate(); }},
        {"stop of the first file on a shared object", true,
         [](httptTools& t, const std::string& f) { t.stopTransfer(f); }},
        {"same, the file named another way", true,
         [](httptTools& t, const std::string& f) { t.stopTransfer(fs::path(f).parent_path().string() + "/./" +
                                                                  fs::path(f).filename().string()); }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        httptTools one, two;
        // second is the same object as one when shared, and a separate object otherwise.
        httptTools& second = c.sharedObject ? one : two;
        const std::string fa = root.file("a" + std::to_string(n) + ".bin");
        const std::string fb = root.file("b" + std::to_string(n++) + ".bin");
        cloud.serveHeldFile("/slow.bin", content, 65536);
        auto a = std::async(std::launch::async, [&] { return one.HttpGet(cloud.url("/slow.bin"), fa); });
        auto b = std::async(std::launch::async, [&] { return second.HttpGet(cloud.url("/slow.bin"), fb); });
        // Both files must hold 10000 bytes before the stop, so each transfer is known to be
        // running.
        while (!fs::exists(fa) || !fs::exists(fb) || fs::file_size(fa) < 10000 || fs::file_size(fb) < 10000)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        c.stop(one, fa);
        // Only the named transfer returns 2062; the other finishes with the full content once the
        // stalls are released.
        EXPECT_EQ(a.get(), 2062);
        cloud.releaseStalls();
        EXPECT_EQ(b.get(), 0);
        EXPECT_EQ(TestRoot::read(fb), content);
        EXPECT_LT(fs::file_size(fa), content.size());
    }

    // Switching uploads off or on is no download stop.
    httptTools other;
    cloud.serveHeldFile("/slow.bin", content, 65536);
    auto c = std::async(std::launch::async, [&] { return other.HttpGet(cloud.url("/slow.bin"), root.file("c.bin")); });
    while (other.getDownloadProgress().first < 10000) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Toggling uploads in the middle of a download leaves it running to success.
    other.stopUploadFile(true);
    other.stopUploadFile(false);
    cloud.releaseStalls();
    EXPECT_EQ(c.get(), 0);
}

TEST_F(EngineTest, DownloadTooSlowTimesOut) {
    // The body is dealt out slowly, so the download falls below the low-speed limit.
    cloud.serveFile("/crawl.bin", pattern(1000), 1, std::chrono::milliseconds(400));
    httptTools tools;
    dorvan::Settings s;
    s.timeScale = 0.01;  // low-speed window: 1 s
    dorvan::Settings::overrideForTest(s);
    // A download time-out comes back as 2020 + CURLE_OPERATION_TIMEDOUT.
    EXPECT_EQ(tools.HttpGet(cloud.url("/crawl.bin"), root.file("crawl.bin")), 2020 + CURLE_OPERATION_TIMEDOUT);
}

// ---- form uploads -----------------------------------------------------------

TEST_F(EngineTest, ObjectStorageFormSendsTheFieldsInOrderAndTheFileLast) {
    cloud.reply("POST", "/oss", 200, R"({"status":1})");
    const std::string file = root.write("a/b/c.zip", pattern(5000));
    // The fields are access id, policy, signature, an empty callback, the object key and the local
    // file.
    ns::UploadInfoOSS info{"AKID", "POLICY", "SIG", "", "logs/2024/c.zip", file};
    httptTools tools;
    std::string reply;
    // "Expect:" with no value removes libcurl's Expect header, which a check below confirms.
    EXPECT_EQ(tools.HttpFilePost(cloud.url("/oss"), {"Accept:application/json", "Content-Type:multipart/form-data",
                                                     "charsets:utf-8", "Expect:"},
                                 "", info, reply),
              0);
    EXPECT_EQ(reply, R"({"status":1})");
    const auto r = cloud.requests("/oss").at(0);
    // Five text parts come in a fixed order, then the file part.
    ASSERT_EQ(r.parts.size(), 6u);
    const std::vector<std::pair<std::string, std::string>> fields{{"OSSAccessKeyId", "AKID"}, {"policy", "POLICY"},
                                                                  {"signature", "SIG"},       {"callback", ""},
                                                                  {"key", "logs/2024/c.zip"}};
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(r.parts[i].name, fields[i].first);
        EXPECT_EQ(r.parts[i].content, fields[i].second);
        EXPECT_EQ(r.parts[i].filename, "");
    }
    EXPECT_EQ(r.parts[5].name, "file");
    // The file part's filename keeps the slash before the base name: "a/b/c.zip" gives "/c.zip".
    EXPECT_EQ(r.parts[5].filename, "/c.zip");
    EXPECT_EQ(r.parts[5].content, pattern(5000));
    EXPECT_EQ(r.header("charsets"), "utf-8");
    EXPECT_FALSE(r.hasHeader("Expect"));
    EXPECT_EQ(tools.getUploadProgress().first, tools.getUploadProgress().second);
    // The total includes the multipart framing, so it exceeds the 5000 file bytes; done equals
    // total once all is sent.
    EXPECT_GT(tools.getUploadProgress().second, 5000);

    // The signature is a credential too.
    EXPECT_EQ(tools.HttpLogFilePost(deadUrl("http"), {}, "{}", info, reply), kHttpRefusedPlainSecret);
}

TEST_F(EngineTest, AttachmentUploadReportsEachStoredFile) {
    int n = 0;
    // Each reply carries its request number, so the joined replies show the order.
    cloud.on("POST", "/oss", [&n](const CloudRequest&) { return CloudReply{200, "r" + std::to_string(++n)}; });
    ns::GetOssUploadAuthInfoResponse auth;
    auth.data.accessid = "AK";
    auth.data.policy = "PO";
    auth.data.signature = "SI";
    auth.data.callback = "CB";
    auth.data.dir = "feedback/x";
    ns::FeedBackInfo info;
    // Each attachment's dir holds its file path, and each file's content is its own name.
    for (const char* f : {"one.png", "d/two.log", "c.zip"}) info.attacheds.push_back({root.write(f, f)});
    httptTools tools;
    CallbackProbe rec;
    tools.AsynHttpFilePost(cloud.url("/oss"), {}, info, auth, "1700000000", rec.callback());
    ASSERT_TRUE(rec.waitFor(4, std::chrono::seconds(20)));
    // Each stored file gets one answer with code 65362 and the replies so far joined, then a final
    // 0 carries all of them.
    EXPECT_EQ(answersOf(rec), (std::vector<Answer>{{65362, "r1"}, {65362, "r1r2"}, {65362, "r1r2r3"}, {0, "r1r2r3"}}));
    const auto reqs = cloud.requests("/oss");
    ASSERT_EQ(reqs.size(), 3u);
    // The key is the auth dir, "/", the timestamp, "-" and the base name:
    // "feedback/x/1700000000-c.zip".
    EXPECT_EQ(reqs[2].parts[4].content, "feedback/x/1700000000-c.zip");
    EXPECT_EQ(reqs[1].parts[5].filename, "/two.log");
    EXPECT_EQ(reqs[0].parts[0].content, "AK");

    // No attachments: one answer, nothing sent.
    CallbackProbe none;
    tools.AsynHttpFilePost(cloud.url("/oss"), {}, ns::FeedBackInfo{}, auth, "1", none.callback());
    ASSERT_TRUE(none.waitFor(1, std::chrono::seconds(20)));
    EXPECT_EQ(answersOf(none), std::vector<Answer>{(Answer{0, ""})});

    // A failing second attachment ends the run; the third is not sent.
    ns::FeedBackInfo broken = info;
    // Points the second attachment at a file that was never written.
    broken.attacheds[1].dir = root.file("gone.txt");
    CallbackProbe fail;
    tools.AsynHttpFilePost(cloud.url("/oss"), {}, broken, auth, "1", fail.callback());
    ASSERT_TRUE(fail.waitFor(2, std::chrono::seconds(20)));
    // Gives a stray third answer time to arrive before the answers are counted.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto answers = answersOf(fail);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].first, 65362);
    // The failure answer names the file that could not be read.
    EXPECT_EQ(answers[1], (Answer{CURLE_READ_ERROR, "upload failed picture:" + root.file("gone.txt")}));
    size_t thirdSent = 0;
    for (const auto& r : cloud.requests("/oss"))
        thirdSent += r.parts.size() > 4 && r.parts[4].content == "feedback/x/1-c.zip" ? 1 : 0;
    EXPECT_EQ(thirdSent, 0u);
}

TEST_F(EngineTest, SwitchingUploadsOffStopsTheRunningAttachmentAndSkipsTheRest) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> n{0};
    // The second upload's handler blocks until release, so the stop arrives while that request is
    // in flight.
    cloud.on("POST", "/oss", [&n, released](const CloudRequest&) {
        const int i = ++n;
        if (i == 2) released.wait_for(std::chrono::seconds(20));
        return CloudReply{200, "r" + std::to_string(i)};
    });
    ns::FeedBackInfo info;
    for (const char* f : {"one.png", "two.png", "three.png"}) info.attacheds.push_back({root.write(f, f)});
    httptTools tools;
    CallbackProbe rec;
    tools.AsynHttpFilePost(cloud.url("/oss"), {}, info, ns::GetOssUploadAuthInfoResponse{}, "1", rec.callback());
    ASSERT_TRUE(cloud.waitForRequests("/oss", 2));
    // Switches uploads off while the second request is held.
    tools.stopUploadFile(false);
    ASSERT_TRUE(rec.waitFor(2, std::chrono::seconds(20)));
    // Frees the held handler only after the stop has been answered.
    release.set_value();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The held second upload answers 2106 "stop upload", and the third is never sent.
    EXPECT_EQ(answersOf(rec), (std::vector<Answer>{{65362, "r1"}, {2106, "stop upload"}}));
    EXPECT_EQ(cloud.requests("/oss").size(), 2u);
}

TEST_F(EngineTest, GenericFormPutsTextFieldsByNameAndTheFileLast) {
    cloud.reply("POST", "/form", 200, "ok");
    const std::string file = root.write("x/pic.jpg", "JPEGDATA");
    httptTools tools;
    std::string reply;
    // The text fields go out in name order, and the entry marked true goes last as a file,
    // whatever the order given.
    EXPECT_TRUE(tools.httpUpload(cloud.url("/form"), {},
                                 {{"zeta", {"z", false}},
                                  {"alpha", {"a", false}},
                                  {"afile", {file, true}},
                                  {"mid", {"m", false}}},
                                 reply));
    EXPECT_EQ(reply, "ok");
    const auto parts = cloud.requests("/form").at(0).parts;
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0].name, "alpha");
    EXPECT_EQ(parts[1].name, "mid");
    EXPECT_EQ(parts[2].name, "zeta");
    EXPECT_EQ(parts[3].name, "afile");
    // Unlike the object-storage form, the file name here is the bare base name.
    EXPECT_EQ(parts[3].filename, "pic.jpg");
    EXPECT_EQ(parts[3].content, "JPEGDATA");
}

// ---- probes -----------------------------------------------------------------

TEST_F(EngineTest, ReachabilityProbeAcceptsAnyStatusAndTakesItsPause) {
    cloud.reply("GET", "/app/getToken", 500, "down");
    dorvan::Settings s = dorvan::Settings::get();
    // The probe targets uploadGateway, here the local server.
    s.uploadGateway = cloud.host();
    dorvan::Settings::overrideForTest(s);
    httptTools tools;
    const auto start = std::chrono::steady_clock::now();
    // A 500 from /app/getToken still counts as reachable, and the call takes at least
    // scaledMs(1000).
    EXPECT_TRUE(tools.httpCheckNetwork());
    EXPECT_GE(std::chrono::steady_clock::now() - start, dorvan::scaledMs(1000));
    EXPECT_EQ(cloud.requests("/app/getToken").size(), 1u);
    cloud.stop();
    // With the server stopped, the probe fails.
    EXPECT_FALSE(tools.httpCheckNetwork());
}

TEST(EngineProbe, NoGatewayConfiguredMeansNotReachable) {
    dorvan::Settings s = dorvan::Settings::get();
    // With no gateway set, the probe gives false.
    s.uploadGateway.clear();
    dorvan::Settings::overrideForTest(s);
    httptTools tools;
    EXPECT_FALSE(tools.httpCheckNetwork());
    // The file-length query on a dead address gives -1.
    EXPECT_EQ(tools.getDownloadFileLenth(deadUrl()), -1);
}
