// The start-up downloads and the usage report against the local HTTPS cloud.
// Every TEST runs in a process of its own (fresh core, store and settings).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "burypoint/burypoint.h"
#include "datamanager/datamanager.h"
#include "dorvancore.h"
#include "dorvancore/dorvancore.h"
#include "dorvansettings.h"
#include "http/httpserverlists.h"
#include "localcloud.h"
#include "spdlogger.h"
#include "testroot.h"

namespace startupdownloads_test {

using namespace std::chrono_literals;
using dorvan_test::LocalCloud;

namespace {

const char* const kTimeHost = "/qelto_api_host/timehost.json";
const char* const kNodeHost = "/qelto_api_host/host.json";
const char* const kNodeList = "/qelto_api_host/nodes_test.json";
const char* const kRegion = "/qelto_api_host/platform.json";
const char* const kReport = "/oss/ossAuthorization";

std::string stored(DorvanFieldName field) { return DataManager::getInstance().getString(field); }

bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 10000ms) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

std::string logText(const dorvan_test::TestRoot& root) {
    if (auto logger = SpdLogger::logger()) logger->flush();
    return dorvan_test::TestRoot::read(root.file("log/dorvancore.log"));
}

// The region reply handler has run (it logs this first).
bool regionReplyHandled(const dorvan_test::TestRoot& root) {
    return waitFor([&] { return logText(root).find("httpQeltoNodeServerRequest1111") != std::string::npos; });
}

void useSettings(const std::string& downloadBase, const std::string& usageUrl) {
    dorvan::Settings s = dorvan::Settings::get();
    s.downloadBase = downloadBase;
    s.usageUrl = usageUrl;
    // Room for a TLS handshake on a busy machine before a transfer times out.
    s.timeScale = std::max(s.timeScale, 0.1);
    dorvan::Settings::overrideForTest(s);
}

void serveLists(LocalCloud& cloud, const std::string& region) {
    cloud.reply("GET", kTimeHost, 200, R"({"en":[{"label":"t","node":"time.test"}]})");
    cloud.reply("GET", kNodeHost, 200, R"({"en":[{"label":"n","node":"node.test"}]})");
    cloud.reply("GET", kNodeList, 200, R"({"qelto":{"en":[{"label":"l","node":"list.test","key":"k"}]}})");
    cloud.reply("GET", kRegion, 200, region);
}

}  // namespace

TEST(StartupDownloads, ListsAndRegionSwitchAreStored) {
    dorvan_test::TestRoot root;
    LocalCloud cloud(root.path());
    const std::string region = R"({"cn":0,"eu":1,"us":1})";
    serveLists(cloud, region);
    useSettings(cloud.url(), "");

    ASSERT_EQ(init(root.path().c_str(), ""), 0);
    EXPECT_TRUE(waitFor([&] { return stored(DorvanFieldName::HOST_PLATFORM) == region; }));
    EXPECT_TRUE(waitFor([] { return stored(DorvanFieldName::TIMING_SERVERS_QELTO).find("time.test") != std::string::npos; }));
    EXPECT_TRUE(waitFor([] { return stored(DorvanFieldName::NODE_SERVERS_QELTO).find("node.test") != std::string::npos; }));
    EXPECT_TRUE(waitFor([] { return stored(DorvanFieldName::NODE_LIST_QELTO).find("list.test") != std::string::npos; }));
    // A transfer that runs out of its (scaled) time is tried again, so a busy
    // machine may see a second request.
    for (const char* path : {kTimeHost, kNodeHost, kNodeList, kRegion})
        EXPECT_GE(cloud.requests(path).size(), 1u) << path;
    EXPECT_TRUE(cloud.requests(kReport).empty());
}

TEST(StartupDownloads, RegionReplyHandlerStoresOnlyFlagObjects) {
    dorvan_test::TestRoot root;
    useSettings("", "");
    ASSERT_EQ(init(root.path().c_str(), ""), 0);
    const std::string fallback = DorvanCore::defaultRegionSwitch();
    // The start-up thread stores the default once; let it do so before the
    // cases, or it may overwrite one of them.
    ASSERT_TRUE(waitFor([&] { return stored(DorvanFieldName::HOST_PLATFORM) == fallback; }));
    struct Case {
        uint16_t code;
        std::string body;
        bool kept;
    };
    const Case cases[] = {
        {0, R"({"cn":1,"jp":1})", true},
        {0, R"({"cn":1,"jp":"1"})", false},
        {0, R"({"cn":1.5})", false},
        {0, "{}", false},
        {0, "[1,0]", false},
        {0, "", false},
        {0, "not json", false},
        {1, R"({"cn":1})", false},
        {2027, "get failed", false},
    };
    for (const auto& c : cases) {
        DataManager::getInstance().setString(DorvanFieldName::HOST_PLATFORM, "");
        DorvanCore::onRegionReply(c.code, c.body);
        EXPECT_EQ(stored(DorvanFieldName::HOST_PLATFORM), c.kept ? c.body : fallback) << c.code << " " << c.body;
    }
}

// Downloads that must leave the built-in lists and the default region switch.
struct RefusedCase {
    const char* name;
    bool trusted;   // the cloud's certificate is in the kit's bundle
    bool deadPort;  // nothing listens at the download base
    const char* listBody;
    const char* regionBody;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class StartupDownloadsRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(StartupDownloadsRefused, BuiltInListsAndDefaultSwitchStay) {
    const RefusedCase& c = GetParam();
    dorvan_test::TestRoot root;
    LocalCloud cloud(root.path(), c.trusted ? LocalCloud::Trust::Trusted : LocalCloud::Trust::Untrusted);
    for (const char* path : {kTimeHost, kNodeHost, kNodeList}) cloud.reply("GET", path, 200, c.listBody);
    cloud.reply("GET", kRegion, 200, c.regionBody);
    useSettings(c.deadPort ? "https://127.0.0.1:" + std::to_string(LocalCloud::deadPort()) : cloud.url(), "");

    ASSERT_EQ(init(root.path().c_str(), ""), 0);
    ASSERT_TRUE(regionReplyHandled(root));
    EXPECT_TRUE(waitFor([] {
        return stored(DorvanFieldName::TIMING_SERVERS_QELTO) == dorvan::http::builtinTimeServerList() &&
               stored(DorvanFieldName::NODE_SERVERS_QELTO) == dorvan::http::builtinNodeServerList();
    }));
    EXPECT_EQ(stored(DorvanFieldName::NODE_LIST_QELTO), dorvan::http::builtinNodeTable());
    EXPECT_EQ(stored(DorvanFieldName::HOST_PLATFORM), DorvanCore::defaultRegionSwitch());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupDownloadsRefused,
    ::testing::Values(RefusedCase{"untrusted_certificate", false, false, R"({"en":[{"label":"t","node":"x.test"}]})",
                                  R"({"cn":0})"},
                      RefusedCase{"dead_port", true, true, "", ""},
                      RefusedCase{"bodies_of_the_wrong_shape", true, false, "<html>maintenance</html>",
                                  "<html>maintenance</html>"},
                      RefusedCase{"json_that_is_no_list", true, false, R"({"en":"x.test"})", R"(["cn",1])"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(StartupDownloads, NoSettingsNoRequest) {
    dorvan_test::TestRoot root;
    LocalCloud cloud(root.path());
    serveLists(cloud, R"({"cn":0})");
    cloud.reply("GET", kReport, 200, "{}");
    useSettings("", "");

    ASSERT_EQ(init(root.path().c_str(), ""), 0);
    ASSERT_EQ(init(root.path().c_str(), ""), 0);
    EXPECT_TRUE(waitFor([&] {
        std::string log = logText(root);
        size_t first = log.find("start-up downloads off");
        return first != std::string::npos && log.find("start-up downloads off", first + 1) != std::string::npos;
    }));
    EXPECT_EQ(stored(DorvanFieldName::HOST_PLATFORM), DorvanCore::defaultRegionSwitch());
    EXPECT_EQ(BuryPoint::reportUrl(), "");
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(cloud.requests().empty());
    // Nothing was asked of any server: the HTTP engine logs every transfer.
    std::string log = logText(root);
    EXPECT_EQ(log.find("httpQeltoNodeServerRequest4444"), std::string::npos);
    EXPECT_EQ(log.find("] GET "), std::string::npos);
    EXPECT_EQ(log.find("--srart -- url"), std::string::npos);
    EXPECT_NE(log.find("BuryPoint::uploadInit off"), std::string::npos);
}

// Process exit while start-up transfers are still on their way: their replies
// must not reach the store, the log or the HTTP client after those are gone.
TEST(StartupDownloads, ExitWithTransfersInFlightIsClean) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int round = 0; round < 3; ++round) {
        EXPECT_EXIT(
            {
                dorvan_test::TestRoot root;
                std::string dead = "https://127.0.0.1:" + std::to_string(LocalCloud::deadPort());
                useSettings(dead, dead);
                if (init(root.path().c_str(), "") != 0) std::exit(3);
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "")
            << "dead port, round " << round;
        EXPECT_EXIT(
            {
                dorvan_test::TestRoot root;
                auto cloud = std::make_unique<LocalCloud>(root.path());
                for (const char* path : {kTimeHost, kNodeHost, kNodeList, kRegion, kReport}) cloud->stall("GET", path);
                useSettings(cloud->url(), cloud->url());
                if (init(root.path().c_str(), "") != 0) std::exit(3);
                if (!cloud->waitForRequests(kRegion, 1) || !cloud->waitForRequests(kReport, 1)) std::exit(4);
                // The server goes away under the waiting transfers, then the process ends.
                cloud->stop();
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "")
            << "stalled cloud, round " << round;
    }
}

// With real time limits, exit ends stalled transfers instead of waiting out
// the report's 30 s and the lists' retries.
TEST(StartupDownloads, ExitEndsStalledTransfersAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child notes when it calls exit (the monotonic clock is one for all
    // processes), so a slow start-up on a loaded machine is not counted. The
    // child runs this test again from the start: it finds the file's name in
    // the environment it inherits.
    std::unique_ptr<dorvan_test::TestRoot> marks;
    if (!std::getenv("DORVAN_TEST_EXIT_MARK")) {
        marks = std::make_unique<dorvan_test::TestRoot>();
        setenv("DORVAN_TEST_EXIT_MARK", marks->file("exit-called").c_str(), 1);
    }
    const std::string exitMark = std::getenv("DORVAN_TEST_EXIT_MARK");
    EXPECT_EXIT(
        {
            dorvan_test::TestRoot root;
            auto cloud = std::make_unique<LocalCloud>(root.path());
            for (const char* path : {kTimeHost, kNodeHost, kNodeList, kRegion, kReport}) cloud->stall("GET", path);
            dorvan::Settings s = dorvan::Settings::get();
            s.downloadBase = cloud->url();
            s.usageUrl = cloud->url();
            s.timeScale = 1;
            dorvan::Settings::overrideForTest(s);
            if (init(root.path().c_str(), "") != 0) std::exit(3);
            if (!cloud->waitForRequests(kRegion, 1) || !cloud->waitForRequests(kReport, 1)) std::exit(4);
            std::ofstream(exitMark) << std::chrono::steady_clock::now().time_since_epoch().count();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    std::chrono::steady_clock::rep calledAt = 0;
    ASSERT_TRUE(std::ifstream(exitMark) >> calledAt);
    const std::chrono::steady_clock::time_point called{std::chrono::steady_clock::duration(calledAt)};
    EXPECT_LT(std::chrono::steady_clock::now() - called, 15s);
    unsetenv("DORVAN_TEST_EXIT_MARK");
}

TEST(UsageReport, OneRequestWithTheTokenHeaderPerStartUp) {
    dorvan_test::TestRoot root;
    LocalCloud cloud(root.path());
    cloud.reply("GET", kReport, 200, R"({"status":0})");
    useSettings("", cloud.url());

    ASSERT_EQ(init(root.path().c_str(), ""), 0);
    ASSERT_TRUE(cloud.waitForRequests(kReport, 1));
    ASSERT_EQ(init(root.path().c_str(), ""), 0);
    ASSERT_TRUE(cloud.waitForRequests(kReport, 2));
    for (const auto& r : cloud.requests(kReport)) {
        EXPECT_EQ(r.method, "GET");
        EXPECT_EQ(r.target, kReport);
        EXPECT_EQ(r.header("token"), dorvan::Settings::get().usageToken);
        EXPECT_EQ(r.body, "");
    }
    EXPECT_EQ(BuryPoint::reportHeaders(), std::vector<std::string>{"token:Lc6Fv9Hs2Ka7Wq4Dm8Tn1Xr5Gj3Bp0Zu"});
}

TEST(UsageReport, TokenComesFromTheSetting) {
    dorvan::Settings s = dorvan::Settings::get();
    s.usageToken = "T0ken";
    dorvan::Settings::overrideForTest(s);
    EXPECT_EQ(BuryPoint::reportHeaders(), std::vector<std::string>{"token:T0ken"});
}

TEST(UsageReport, FailedStartUpSendsNoReport) {
    dorvan_test::TestRoot root;
    LocalCloud cloud(root.path());
    cloud.reply("GET", kReport, 200, "{}");
    useSettings(cloud.url(), cloud.url());
    std::string blocked = root.write("blocked", "x");
    EXPECT_EQ(init(blocked.c_str(), ""), 65286);
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(cloud.requests().empty());
}

TEST(UsageReport, InitDoesNotWaitForAStalledReport) {
    dorvan_test::TestRoot root;
    LocalCloud cloud(root.path());
    cloud.stall("GET", kReport);
    useSettings("", cloud.url());
    // Unscaled limits: an init that waited for the report would take the
    // report's whole time-out, far past what a loaded machine needs for init.
    dorvan::Settings s = dorvan::Settings::get();
    s.timeScale = 1.0;
    dorvan::Settings::overrideForTest(s);
    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(init(root.path().c_str(), ""), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    ASSERT_TRUE(cloud.waitForRequests(kReport, 1));
    cloud.releaseStalls();
}

}  // namespace startupdownloads_test
