// The start-up downloads and the usage report against the local HTTPS cloud.
// Every TEST runs in a process of its own (fresh core, store and settings).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "burypoint/burypoint.h"
#include "datamanager/datamanager.h"
#include "dorvancore.h"
#include "dorvancore/dorvancore.h"
#include "dorvansettings.h"
#include "localcloud.h"
#include "testroot.h"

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

void useSettings(const std::string& downloadBase, const std::string& usageUrl) {
    dorvan::Settings s = dorvan::Settings::get();
    s.downloadBase = downloadBase;
    s.usageUrl = usageUrl;
    dorvan::Settings::overrideForTest(s);
}

void serveLists(LocalCloud& cloud, const std::string& region) {
    cloud.reply("GET", kTimeHost, 200, R"({"en":[{"label":"t","node":"time.test"}]})");
    cloud.reply("GET", kNodeHost, 200, R"({"en":[{"label":"n","node":"node.test"}]})");
    cloud.reply("GET", kNodeList, 200, R"({"en":[{"label":"l","node":"list.test"}]})");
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
    // The node table is stored only in its own shape (the HTTP client's rule); here it was asked for.
    EXPECT_TRUE(cloud.waitForRequests(kNodeList, 1));
    for (const char* path : {kTimeHost, kNodeHost, kNodeList, kRegion})
        EXPECT_EQ(cloud.requests(path).size(), 1u) << path;
    EXPECT_TRUE(cloud.requests(kReport).empty());
}

TEST(StartupDownloads, RegionSwitchThatIsNotFlagsIsRefused) {
    dorvan_test::TestRoot root;
    LocalCloud cloud(root.path());
    serveLists(cloud, "<html>maintenance</html>");
    useSettings(cloud.url(), "");

    ASSERT_EQ(init(root.path().c_str(), ""), 0);
    ASSERT_TRUE(cloud.waitForRequests(kRegion, 1));
    // The reply handler runs after the request is seen; give it its moment.
    EXPECT_TRUE(waitFor([] { return stored(DorvanFieldName::HOST_PLATFORM) == DorvanCore::defaultRegionSwitch(); }));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(stored(DorvanFieldName::HOST_PLATFORM), DorvanCore::defaultRegionSwitch());
}

TEST(StartupDownloads, RegionReplyHandlerStoresOnlyFlagObjects) {
    dorvan_test::TestRoot root;
    useSettings("", "");
    ASSERT_EQ(init(root.path().c_str(), ""), 0);
    const std::string fallback = DorvanCore::defaultRegionSwitch();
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

TEST(StartupDownloads, UntrustedServerIsRefused) {
    dorvan_test::TestRoot root;
    LocalCloud cloud(root.path(), LocalCloud::Trust::Untrusted);
    serveLists(cloud, R"({"cn":0})");
    useSettings(cloud.url(), "");

    ASSERT_EQ(init(root.path().c_str(), ""), 0);
    // Failed downloads leave the built-in lists and the default switch.
    EXPECT_TRUE(waitFor([] { return !stored(DorvanFieldName::TIMING_SERVERS_QELTO).empty(); }));
    EXPECT_TRUE(waitFor([] { return !stored(DorvanFieldName::NODE_SERVERS_QELTO).empty(); }));
    EXPECT_EQ(stored(DorvanFieldName::TIMING_SERVERS_QELTO).find("time.test"), std::string::npos);
    EXPECT_EQ(stored(DorvanFieldName::HOST_PLATFORM), DorvanCore::defaultRegionSwitch());
}

TEST(StartupDownloads, NoSettingsNoRequest) {
    dorvan_test::TestRoot root;
    LocalCloud cloud(root.path());
    serveLists(cloud, R"({"cn":0})");
    cloud.reply("GET", kReport, 200, "{}");
    useSettings("", "");

    ASSERT_EQ(init(root.path().c_str(), ""), 0);
    EXPECT_TRUE(waitFor([] { return !stored(DorvanFieldName::HOST_PLATFORM).empty(); }));
    EXPECT_EQ(stored(DorvanFieldName::HOST_PLATFORM), DorvanCore::defaultRegionSwitch());
    EXPECT_EQ(BuryPoint::reportUrl(), "");
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(cloud.requests().empty());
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
    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(init(root.path().c_str(), ""), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    ASSERT_TRUE(cloud.waitForRequests(kReport, 1));
    cloud.releaseStalls();
}
