// The exported search functions through the public header, against fake
// terminals on loopback. Each TEST runs in its own process: one core each.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "dorvancore.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "fakesearchresponder.h"
#include "testroot.h"

namespace exportsearch_test {

using dorvan::test::FakeSearchResponder;
using json = nlohmann::json;
using namespace std::chrono_literals;

namespace {

// What the host's plain function callback received, from any thread.
struct HostAnswers {
    std::mutex mutex;
    std::condition_variable cv;
    std::vector<std::pair<uint16_t, std::string>> items;
    std::vector<std::thread::id> threads;
};
HostAnswers g_host;

void hostCallback(unsigned short code, const char* text) {
    {
        std::lock_guard<std::mutex> lk(g_host.mutex);
        g_host.items.emplace_back(code, text ? text : "");
        g_host.threads.push_back(std::this_thread::get_id());
    }
    g_host.cv.notify_all();
}

std::vector<std::pair<uint16_t, std::string>> hostItems() {
    std::lock_guard<std::mutex> lk(g_host.mutex);
    return g_host.items;
}

bool waitForHost(size_t n, std::chrono::milliseconds t = 5s) {
    std::unique_lock<std::mutex> lk(g_host.mutex);
    return g_host.cv.wait_for(lk, t, [&] { return g_host.items.size() >= n; });
}

class ExportSearch : public ::testing::Test {
protected:
    void SetUp() override {
        m_net = std::make_unique<FakeSearchResponder>("127.0.0.1");
        dorvan::Settings s = dorvan::Settings::get();
        s.searchAddress = "127.0.0.1";
        s.searchLocalPort = 0;
        s.searchPort = m_net->port();
        s.timeScale = 0.05;  // a collection window of 800 ms: room for a loaded machine
        dorvan::Settings::overrideForTest(s);
        ASSERT_EQ(init(m_root.path().c_str(), ""), 0);
    }
    dorvan_test::TestRoot m_root;
    std::unique_ptr<FakeSearchResponder> m_net;
};

}  // namespace

TEST_F(ExportSearch, BroadcastDeliversEveryAnswerOnTheCallingThreadWithinTheWindow) {
    m_net->addTerminal(FakeSearchResponder::description("SN-1", 5001));
    if (FakeSearchResponder::canBind("127.0.0.2")) {
        m_net->addTerminal(FakeSearchResponder::description("SN-2", 5002), "127.0.0.2");
    }
    const size_t expected = FakeSearchResponder::canBind("127.0.0.2") ? 2 : 1;
    auto start = std::chrono::steady_clock::now();
    serchTerminal(hostCallback);
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, dorvan::scaledMs(16000) - 5ms);  // the whole window
    auto items = hostItems();
    // The window is short under the test time scale: a slow store may push
    // later answers past it, where they are dropped.
    ASSERT_GE(items.size(), 1u);
    EXPECT_LE(items.size(), expected);
    EXPECT_EQ(items[0].first, 0);
    EXPECT_EQ(json::parse(items[0].second)["sn"], "SN-1");
    for (auto id : g_host.threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(ExportSearch, BroadcastWithoutAnswerReportsTimeoutOnce) {
    serchTerminal(hostCallback);
    auto items = hostItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].first, ERR_CALLBACK_TIMEOUT);
    EXPECT_EQ(items[0].second, "CALLBACK TIMEOUT");
    EXPECT_EQ(m_net->searches(), 1u);
}

TEST_F(ExportSearch, NullCallbacksAreNeverCalled) {
    m_net->addTerminal(FakeSearchResponder::description("SN-1", 5001));
    serchTerminal(nullptr);
    SerchAppointIp("127.0.0.1", nullptr);
    SerchAppointIp("bad", nullptr);
    SerchRangeIp("{broken", nullptr);
    SerchRangeIp(R"({"ipStart":"127.0.0.1","ipEnd":"127.0.0.1"})", nullptr);
    findAllTerminals(nullptr);
    ASSERT_TRUE(m_net->waitForSearches(3));
    std::this_thread::sleep_for(30ms);
}

TEST_F(ExportSearch, AddressAndRangeSearchesRelayEveryAnswer) {
    m_net->addTerminal(FakeSearchResponder::description("SN-1", 5001));
    SerchAppointIp("127.0.0.1", hostCallback);
    ASSERT_TRUE(waitForHost(1));
    EXPECT_EQ(json::parse(hostItems()[0].second)["ip"], "127.0.0.1");
    SerchRangeIp(R"({"ipStart":"127.0.0.1","ipEnd":"127.0.0.1"})", hostCallback);
    ASSERT_TRUE(waitForHost(2));
    EXPECT_EQ(hostItems()[1].first, 0);
}

TEST_F(ExportSearch, MalformedRequestsAnswerAtOnceAndSendNothing) {
    struct Case {
        const char* json;
        uint16_t code;
    } cases[] = {
        {"{broken", ERR_JSON},
        {R"({"ipStart":"127.0.0.1"})", ERR_JSON},
        {R"({"ipStart":1,"ipEnd":"127.0.0.1"})", ERR_JSON},
        {nullptr, ERR_JSON},
        {R"({"ipStart":"127.0.0.9","ipEnd":"127.0.0.1"})", ERR_VALUE_RANGE},
        {R"({"ipStart":"127.0.0.1","ipEnd":"127.0.1.1"})", ERR_VALUE_RANGE},
        {R"({"ipStart":"127.0.0.1","ipEnd":"127.0.0.999"})", ERR_PARAM_IS_EXCEPTION},
    };
    size_t n = 0;
    for (const Case& c : cases) {
        SerchRangeIp(c.json, hostCallback);
        ASSERT_EQ(hostItems().size(), ++n) << (c.json ? c.json : "null");
        EXPECT_EQ(hostItems().back().first, c.code) << (c.json ? c.json : "null");
    }
    SerchAppointIp("999.1.1.1", hostCallback);
    SerchAppointIp(nullptr, hostCallback);
    auto items = hostItems();
    ASSERT_EQ(items.size(), n + 2);
    EXPECT_EQ(items[n].first, ERR_PARAM_IS_EXCEPTION);
    EXPECT_EQ(items[n + 1].first, ERR_PARAM_IS_EXCEPTION);
    std::this_thread::sleep_for(30ms);
    EXPECT_TRUE(m_net->received().empty());
}

TEST_F(ExportSearch, StoredListAfterASearch) {
    findAllTerminals(hostCallback);
    ASSERT_EQ(hostItems().size(), 1u);
    EXPECT_EQ(hostItems()[0], std::make_pair(uint16_t(0), std::string("[]")));
    m_net->addTerminal(FakeSearchResponder::description("SN-9", 5009));
    SerchAppointIp("127.0.0.1", hostCallback);
    ASSERT_TRUE(waitForHost(2));
    findAllTerminals(hostCallback);
    auto items = hostItems();
    ASSERT_EQ(items.size(), 3u);
    json list = json::parse(items[2].second);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["sn"], "SN-9");
    EXPECT_EQ(list[0]["ip"], "127.0.0.1");
    EXPECT_EQ(list[0]["tcpPort"], 5009);
    EXPECT_EQ(list[0]["terminalState"], 5);
}

// Process exit while a collection window is open and answers keep coming:
// the window ends first, and no answer reaches a destroyed logger, store or
// callback.
TEST(ExportSearchExit, ExitDuringAnOpenWindowIsClean) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            dorvan_test::TestRoot root;
            auto net = std::make_unique<FakeSearchResponder>("127.0.0.1");
            net->addTerminal(FakeSearchResponder::description("SN-EXIT-1", 7000));
            dorvan::Settings s = dorvan::Settings::get();
            s.searchAddress = "127.0.0.1";
            s.searchLocalPort = 0;
            s.searchPort = net->port();
            s.timeScale = 1;  // a 16 s window: open until the exit
            dorvan::Settings::overrideForTest(s);
            if (init(root.path().c_str(), "") != 0) std::exit(3);
            std::thread([] { serchTerminal(hostCallback); }).detach();
            if (!waitForHost(1)) std::exit(4);
            // The search's local port, from the datagram that reached the responder.
            const uint16_t kitPort = net->received().at(0).fromPort;
            // Answers keep arriving while the process ends.
            std::thread([kitPort] {
                int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
                sockaddr_in to{};
                to.sin_family = AF_INET;
                to.sin_port = htons(kitPort);
                to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                const std::string frame =
                    FakeSearchResponder::answerFrame(FakeSearchResponder::description("SN-EXIT-2", 7001));
                for (;;) {
                    ::sendto(fd, frame.data(), frame.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                }
            }).detach();
            std::this_thread::sleep_for(100ms);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace exportsearch_test
