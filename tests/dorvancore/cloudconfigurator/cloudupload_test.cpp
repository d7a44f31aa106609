// Cloud media upload through the public header: checks, name stripping,
// the cloud's statuses, the form parts, progress, the summary and cancel.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <thread>

#include "cloudhost.h"
#include "dorvanerror.h"
#include "logupload/computebase64code.h"

using namespace dorvan_test;

namespace {

// The host's callback of the streaming call: records every report.
CallbackProbe g_reports;

void uploadReport(unsigned short code, const char* text) { g_reports.callback()(code, text); }

class CloudUpload : public CloudHost {
protected:
    void SetUp() override {
        CloudHost::SetUp();
        defaults();
    }
    // The cloud's answers of a smooth upload, and nothing reported yet.
    void defaults() {
        setCloudField(DorvanFieldName::CloudQeltoToken, "tok-U");
        setCloudField(DorvanFieldName::UserType, "0");
        m_cloud->reply("POST", "/Rest/Vela/resourceName", 200, R"({"status":[10000000],"data":[]})");
        m_cloud->reply("POST", "/Rest/Vela/Medias/exist", 200, R"({"status":[10000001],"data":{"ornMedia":[],"velaMedia":[]}})");
        m_cloud->on("POST", "/Rest/Vela/Medias", [this](const CloudRequest& r) {
            json edition = json::array();
            const json body = json::parse(r.body);
            for (const auto& res : body.at("resources")) edition.push_back({{"name", res["name"]}, {"version", "(_4)"}});
            return CloudReply{200, json{{"status", {10000002}},
                                        {"data", {{"accessid", "AK"}, {"host", m_cloud->url("/oss")}, {"policy", "POL-secret"},
                                                  {"signature", "SIG-secret"}, {"callback", "cb64"}, {"dir", "media/"},
                                                  {"expire", 1}, {"edition", edition}}}}
                                       .dump()};
        });
        m_cloud->reply("POST", "/oss", 200, R"({"status":10000000})");
        g_reports.clear();
        g_reports.setHook(nullptr);
    }
    // Runs the gate at the first progress report (on the calling thread).
    static void onFirstProgress(std::function<void()> gate) {
        auto once = std::make_shared<std::once_flag>();
        g_reports.setHook([once, gate](const Answer& a) {
            if (a.code == 65362) std::call_once(*once, gate);
        });
    }
    // A sparse file of this many bytes below the root.
    std::string sizedFile(const std::string& name, long long bytes) {
        const std::string path = m_root.file("media/" + name);
        const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(::ftruncate(fd, bytes), 0);
        ::close(fd);
        return path;
    }
    std::string media(const std::string& name, size_t kib) { return m_root.write("media/" + name, std::string(kib * 1024, 'm')); }
    static json item(const std::string& name, const std::string& src) {
        return {{"name", name}, {"src", src}, {"type", "x"}, {"uploadType", "VIDEO"}};
    }
    static std::string request(const std::vector<json>& items) {
        return json{{"qeltoToken", "tok-U"}, {"node", "us"}, {"lang", "en"}, {"mediaType", "video"}, {"mediaList", items}}.dump();
    }
    // The reports of this one call.
    static std::vector<Answer> upload(const std::string& json) {
        g_reports.clear();
        uploadMedia(json.c_str(), uploadReport);
        return g_reports.results();
    }
};

}  // namespace

TEST_F(CloudUpload, TwoFilesReportProgressThenTheSummary) {
    m_cloud->stall("POST", "/oss");
    // The files travel only once the first progress report is in.
    onFirstProgress([this] { m_cloud->releaseStalls(); });
    const auto got = upload(request({item("clip[(_3)].mp4", media("clip.mp4", 3)), item("b.jpg", media("b.jpg", 5))}));
    ASSERT_GE(got.size(), 4u);
    EXPECT_EQ(got.front(), (Answer{65362, R"({"m_curBytes":0,"m_totalBytes":8,"status":6})"}));
    EXPECT_EQ(got[got.size() - 3], (Answer{65362, R"({"m_curBytes":8,"m_totalBytes":8,"status":7})"}));
    EXPECT_EQ(got[got.size() - 2], (Answer{65362, R"({"m_curBytes":8,"m_totalBytes":8,"status":8})"}));
    EXPECT_EQ(got.back(), (Answer{0, R"({"failCount":0,"ornMedia":[],"successCount":2,"velaMedia":[]})"}));
    for (size_t i = 0; i + 1 < got.size(); ++i) EXPECT_EQ(got[i].code, 65362);

    EXPECT_EQ(m_cloud->requests("/Rest/Vela/resourceName").at(0).body, R"({"name":["clip.mp4","b.jpg"],"type":1})");
    EXPECT_EQ(m_cloud->requests("/Rest/Vela/resourceName").at(0).header("from"), "palmo");
    EXPECT_EQ(m_cloud->requests("/Rest/Vela/Medias/exist").at(0).body, R"({"mediaName":["clip.mp4","b.jpg"],"platform":3})");
    const json reg = json::parse(m_cloud->requests("/Rest/Vela/Medias").at(0).body);
    EXPECT_EQ(reg["type"], "video");
    EXPECT_EQ(reg["platform"], 3);
    EXPECT_EQ(reg["resources"][0]["name"], "clip.mp4");
    EXPECT_EQ(reg["resources"][0]["mediaType"], "VIDEO");
    EXPECT_EQ(reg["resources"][1]["size"], 5.0);
    EXPECT_EQ(m_cloud->requests("/Rest/Vela/Medias").at(0).header("token"), "tok-U");
    const auto files = m_cloud->requests("/oss");
    ASSERT_EQ(files.size(), 2u);
    std::set<std::string> keys;
    for (const auto& f : files) {
        ASSERT_EQ(f.parts.size(), 6u);
        EXPECT_EQ(f.parts[0].name, "OSSAccessKeyId");
        EXPECT_EQ(f.parts[0].content, "AK");
        EXPECT_EQ(f.parts[1].content, "POL-secret");
        EXPECT_EQ(f.parts[2].content, "SIG-secret");
        EXPECT_EQ(f.parts[5].name, "file");
        keys.insert(f.parts[4].content);
    }
    EXPECT_EQ(keys, (std::set<std::string>{"media/clip[(_4)].mp4", "media/b[(_4)].jpg"}));
    const std::string log = logText();
    for (const char* secret : {"POL-secret", "SIG-secret", "tok-U"}) EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST_F(CloudUpload, ChecksBeforeAnythingIsSent) {
    const std::string a = media("a.mp4", 1);
    EXPECT_EQ(upload(request({item("a.mp4", a), item("x.mp4", m_root.file("media/none.mp4"))})),
              (std::vector<Answer>{{65435, "media resource no exist"}}));
    // Sizes: one byte under the limit passes, the limit itself does not.
    const std::string big = m_root.file("media/big.mp4");
    const std::string edge = m_root.file("media/edge.mp4");
    for (const auto& f : {std::make_pair(big, 3221226496LL), std::make_pair(edge, 3221226495LL)}) {
        const int fd = ::open(f.first.c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, f.second), 0);
        ::close(fd);
    }
    EXPECT_EQ(upload(request({item("a.mp4", a), item("big.mp4", big)})),
              (std::vector<Answer>{{65434, json{{"srcList", {big}}}.dump()}}));
    setInternet(false);
    EXPECT_EQ(upload(request({item("a.mp4", a)})), (std::vector<Answer>{{2027, "FTP_COULDNT_CONNECT"}}));
    setInternet(true);
    EXPECT_EQ(upload("{"), (std::vector<Answer>{{16, "json error"}}));
    EXPECT_EQ(upload(json{{"qeltoToken", "t\r\nx"}, {"mediaList", json::array()}}.dump()), (std::vector<Answer>{{16, "json error"}}));
    EXPECT_TRUE(m_cloud->requests("/Rest/Vela/resourceName").empty());

    // Everything already in the cloud: nothing registered, nothing failed.
    m_cloud->reply("POST", "/Rest/Vela/Medias/exist", 200, R"({"status":[10000001],"data":{"ornMedia":["edge.mp4","a.mp4"],"velaMedia":["v"]}})");
    EXPECT_EQ(upload(request({item("a.mp4", a), item("edge.mp4", edge)})),
              (std::vector<Answer>{{0, R"({"failCount":0,"ornMedia":["edge.mp4","a.mp4"],"successCount":0,"velaMedia":[]})"}}));
    EXPECT_TRUE(m_cloud->requests("/Rest/Vela/Medias").empty());
}

TEST_F(CloudUpload, CloudStatusesEndTheUploadOnce) {
    const std::string a = media("a.mp4", 1);
    struct Case {
        const char* path;
        std::string reply;
        Answer expected;
    } cases[] = {
        {"/Rest/Vela/Medias/exist", R"({"status":[2000002]})", {501, ""}},
        {"/Rest/Vela/Medias/exist", R"({"status":[40000000]})", {502, ""}},
        {"/Rest/Vela/Medias/exist", "nope", {16, "json error"}},
        {"/Rest/Vela/Medias", R"({"status":[20707001]})", {509, "the media has been uploaded by other working groups"}},
        {"/Rest/Vela/Medias", R"({"status":[20707002]})", {510, "not enough storage space"}},
        {"/Rest/Vela/Medias", R"({"status":[30000001]})", {506, "the user does not have permission to operate this API"}},
        {"/Rest/Vela/Medias", R"({"status":[50102101]})", {511, "URL/RSS address format is incorrect"}},
        {"/Rest/Vela/Medias", R"({"status":[40000001]})", {502, ""}},
        {"/Rest/Vela/Medias", R"({"status":[65536]})", {1, "error"}},
        {"/oss", R"({"status":5})", {0, R"({"failCount":1,"ornMedia":[],"successCount":0,"velaMedia":[]})"}},
        {"/oss", "", {16, "json error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        defaults();
        m_cloud->reply("POST", c.path, 200, c.reply);
        const auto got = upload(request({item("a.mp4", a)}));
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.back(), c.expected);
        size_t finals = 0;
        for (const auto& r : got) finals += r.code != 65362;
        EXPECT_EQ(finals, 1u);
    }
    // An odd existence status is only logged; the upload goes on.
    defaults();
    m_cloud->reply("POST", "/Rest/Vela/Medias/exist", 200, R"({"status":[10000000],"data":{}})");
    EXPECT_EQ(upload(request({item("a.mp4", a)})).back().text, R"({"failCount":0,"ornMedia":[],"successCount":1,"velaMedia":[]})");
    // A medium the registration gives no version is not sent and counts as failed.
    defaults();
    m_cloud->on("POST", "/Rest/Vela/Medias", [this](const CloudRequest&) {
        return CloudReply{200, json{{"status", {10000002}}, {"data", {{"host", m_cloud->url("/oss")}, {"edition", {{{"name", "a.mp4"}, {"version", "1"}}}}}}}.dump()};
    });
    const std::string b = media("b.png", 1);
    const size_t ossBefore = m_cloud->requests("/oss").size();
    EXPECT_EQ(upload(request({item("a.mp4", a), item("b.png", b)})).back().text,
              R"({"failCount":1,"ornMedia":[],"successCount":1,"velaMedia":[]})");
    EXPECT_EQ(m_cloud->requests("/oss").size() - ossBefore, 1u);
    // An ordinary user's name check speaks for the upload.
    defaults();
    setCloudField(DorvanFieldName::UserType, "1");
    m_cloud->reply("POST", "/Rest/Vela/resourceName", 200, R"({"status":[40000001]})");
    EXPECT_EQ(upload(request({item("a.mp4", a)})), (std::vector<Answer>{{65414, "ERR_QELTO_TOKEN_OVER"}}));
}

TEST_F(CloudUpload, CancelStopsTheFilesAndEndsTheStream) {
    // Another module's transfer on the shared HTTP client, held half-way.
    const std::string package(400000, 'k');
    m_cloud->serveHeldFile("/pkg/k.nuzip", package, 50000);
    const std::string packageFile = m_root.file("dl/k.nuzip");
    std::vector<Answer> download;
    std::thread other([&] {
        download = call(downloadUpgradeFile, json{{"url", m_cloud->url("/pkg/k.nuzip")},
                                                  {"address", packageFile},
                                                  {"md5", ComputeBase64Code::encryptionPassword(package)}}
                                                 .dump()
                                                 .c_str());
    });
    ASSERT_TRUE(m_cloud->waitForRequests("/pkg/k.nuzip", 1));

    m_cloud->stall("POST", "/oss");
    std::vector<Answer> cancelled;
    onFirstProgress([&cancelled] {
        cancelled = call(cancelTask, R"({"type":"download"})");
        const auto stop = call(cancelTask, R"({"type":"upload"})");
        cancelled.insert(cancelled.end(), stop.begin(), stop.end());
    });
    const auto got = upload(request({item("a.mp4", media("a.mp4", 2)), item("b.mp4", media("b.mp4", 2))}));
    EXPECT_EQ(cancelled, (std::vector<Answer>{{0, "download"}, {0, "Success"}}));
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back().code, 2106);
    for (size_t i = 0; i + 1 < got.size(); ++i) EXPECT_EQ(got[i].code, 65362);
    m_cloud->releaseStalls();
    EXPECT_EQ(one(cancelTask, "{}"), (Answer{0, "download"}));
    // The media cancel left the package download alone: it ends whole.
    other.join();
    ASSERT_FALSE(download.empty());
    EXPECT_EQ(download.back(), (Answer{0, "Success"}));
    EXPECT_EQ(TestRoot::read(packageFile), package);
}

// The counters hosts read by name follow the upload that ran last, each set
// at its own step; a refusal before the upload starts leaves them alone.
TEST_F(CloudUpload, ExportedCountersMirrorTheLastUpload) {
    m_cloud->reply("POST", "/Rest/Vela/Medias/exist", 200,
                   R"({"status":[10000001],"data":{"ornMedia":["known.mp4"],"velaMedia":["v1","v2"]}})");
    // The storage takes a.mp4 and refuses b.jpg.
    m_cloud->on("POST", "/oss", [](const CloudRequest& r) {
        for (const auto& part : r.parts)
            if (part.name == "key" && part.content.find("/b[") != std::string::npos) return CloudReply{200, R"({"status":5})"};
        return CloudReply{200, R"({"status":10000000})"};
    });
    const std::string a = media("a.mp4", 2);
    const auto got = upload(request({item("a.mp4", a), item("known.mp4", media("known.mp4", 1)), item("b.jpg", media("b.jpg", 1))}));
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back(), (Answer{0, R"({"failCount":1,"ornMedia":["known.mp4"],"successCount":1,"velaMedia":["v1","v2"]})"}));
    EXPECT_EQ(StartMediaCount, 3);
    EXPECT_EQ(successCount, 1.0f);
    EXPECT_EQ(GetVelaMediaCount, 2);
    EXPECT_EQ(GetOrnMediaCount, 1);
    EXPECT_EQ(GetEndUploadCount, 2);
    EXPECT_EQ(fileCount, 1);
    EXPECT_EQ(fileCountKey, -1);

    // A missing file is found before the upload starts: nothing changes.
    fileCountKey = 5;
    EXPECT_EQ(upload(request({item("x.mp4", m_root.file("media/none.mp4"))})).back().code, 65435);
    EXPECT_EQ(fileCountKey, 5);
    EXPECT_EQ(successCount, 1.0f);
    // Too large a file: started and counted, then refused before registering.
    EXPECT_EQ(upload(request({item("a.mp4", a), item("big.mp4", sizedFile("big.mp4", 3221226496LL))})).back().code, 65434);
    EXPECT_EQ(fileCountKey, -1);
    EXPECT_EQ(successCount, 0.0f);
    EXPECT_EQ(StartMediaCount, 2);
    EXPECT_EQ(GetEndUploadCount, 2);
    EXPECT_EQ(fileCount, 1);
}

namespace {

// Runs a program with these environment changes; its standard output and
// exit status (-1 when it did not exit normally).
std::pair<std::string, int> runProgram(const std::vector<std::string>& args,
                                       const std::vector<std::pair<std::string, std::string>>& env) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const auto& kv : env) replaced = replaced || entry.rfind(kv.first + "=", 0) == 0;
        if (!replaced) environment.push_back(entry);
    }
    for (const auto& kv : env) environment.push_back(kv.first + "=" + kv.second);
    std::vector<std::string> argStore = args;
    std::vector<char*> argv, envp;
    for (std::string& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return {"", -1};
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(1);
        dup2(out[1], 1);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; pid > 0 && (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return {text, -1};
    return {text, WEXITSTATUS(status)};
}

std::string programBeside(const std::string& name) {
    char self[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string dir = n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string();
    return dir.substr(0, dir.rfind('/') + 1) + name;
}

}  // namespace

// Host programs linked to the shared library at build time run an upload of
// two files. One holds its copy of "m" until a file reply waits for it: the
// reply is held back (the upload has not ended) and the upload ends with its
// summary once the host lets go, and the counters reach the host's copies. The other defines a one-byte "m" and "fileCountKey" and
// a float "successCount" of its own: the kit leaves the small ones alone,
// locks its own m and writes the float.
TEST_F(CloudUpload, LinkedHostsShareTheReplyLockAndCounters) {
    const struct {
        const char* host;
        const char* held;
        const char* counters;
    } hosts[] = {
        // StartMediaCount, GetVelaMediaCount, GetOrnMediaCount,
        // GetEndUploadCount, fileCount, successCount, fileCountKey (and m).
        {"dorvan_upload_host", "held 0", "counters 2 0 0 2 1 2 -1"},
        {"dorvan_upload_host_small", "", "counters 2 0 0 2 1 2 107 109"},
    };
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    for (const auto& h : hosts) {
        const size_t before = m_cloud->requests("/oss").size();
        const std::string request =
            CloudUpload::request({item("a.mp4", media("a.mp4", 1)), item("b.png", media("b.png", 2))});
        const auto run = runProgram({programBeside(h.host), m_root.path(), request},
                                    {{"DORVAN_INTERNET_CHECK_HOST", "localhost"},
                                     {"DORVAN_TIME_SCALE", "0.25"},
                                     {"DORVAN_SEARCH_ADDRESS", "127.0.0.1"},
                                     {"DORVAN_SEARCH_LOCAL_PORT", "0"},
                                     // The sanitizer would stop a host for the very names it shares.
                                     {"ASAN_OPTIONS", std::string(sanitizer ? sanitizer : "") + ":detect_odr_violation=0"}});
        EXPECT_EQ(run.second, 0) << h.host << "\n" << run.first;
        std::istringstream lines(run.first);
        std::string line, last, held, counters;
        while (std::getline(lines, line)) {
            if (line.rfind("report ", 0) == 0) last = line;
            if (line.rfind("held ", 0) == 0) held = line;
            if (line.rfind("counters ", 0) == 0) counters = line;
        }
        EXPECT_EQ(held, h.held) << h.host;
        EXPECT_EQ(last, R"(report 0 {"failCount":0,"ornMedia":[],"successCount":2,"velaMedia":[]})") << h.host;
        EXPECT_EQ(counters, h.counters) << h.host;
        EXPECT_EQ(m_cloud->requests("/oss").size(), before + 2) << h.host;
    }
}
