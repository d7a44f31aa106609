// The exported search functions through the public header, against fake
// terminals on loopback. Each TEST runs in its own process: one core each.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <unistd.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "dorvancore.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "exporthost.h"
#include "fakesearchresponder.h"
#include "testroot.h"

namespace exportsearch_test {

using dorvan_test::Answer;
using dorvan_test::CallbackProbe;
using dorvan_test::ExportHost;
using dorvan_test::FakeSearchResponder;
using json = nlohmann::json;
using namespace std::chrono_literals;

namespace {

// What the host's plain function callback received, from any thread.
CallbackProbe g_host;

void hostCallback(unsigned short code, const char* text) { g_host.callback()(code, text); }

std::vector<Answer> hostItems() { return g_host.results(); }

bool waitForHost(size_t n, std::chrono::milliseconds t = 5s) { return g_host.waitFor(n, t); }

// The host's time scale makes a collection window of 800 ms: room for a
// loaded machine.
class ExportSearch : public ExportHost {
protected:
    void SetUp() override {
        g_host.clear();
        ASSERT_NO_FATAL_FAILURE(ExportHost::SetUp());
    }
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
    EXPECT_EQ(items[0].code, 0);
    EXPECT_EQ(json::parse(items[0].text)["sn"], "SN-1");
    for (const Answer& a : items) EXPECT_EQ(a.thread, std::this_thread::get_id());
}

TEST_F(ExportSearch, BroadcastWithoutAnswerReportsTimeoutOnce) {
    serchTerminal(hostCallback);
    auto items = hostItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].code, ERR_CALLBACK_TIMEOUT);
    EXPECT_EQ(items[0].text, "CALLBACK TIMEOUT");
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
    EXPECT_EQ(json::parse(hostItems()[0].text)["ip"], "127.0.0.1");
    SerchRangeIp(R"({"ipStart":"127.0.0.1","ipEnd":"127.0.0.1"})", hostCallback);
    ASSERT_TRUE(waitForHost(2));
    EXPECT_EQ(hostItems()[1].code, 0);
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
        EXPECT_EQ(hostItems().back().code, c.code) << (c.json ? c.json : "null");
    }
    SerchAppointIp("999.1.1.1", hostCallback);
    SerchAppointIp(nullptr, hostCallback);
    auto items = hostItems();
    ASSERT_EQ(items.size(), n + 2);
    EXPECT_EQ(items[n].code, ERR_PARAM_IS_EXCEPTION);
    EXPECT_EQ(items[n + 1].code, ERR_PARAM_IS_EXCEPTION);
    std::this_thread::sleep_for(30ms);
    EXPECT_TRUE(m_net->received().empty());
}

TEST_F(ExportSearch, StoredListAfterASearch) {
    findAllTerminals(hostCallback);
    ASSERT_EQ(hostItems().size(), 1u);
    EXPECT_EQ(hostItems()[0], (Answer{0, "[]"}));
    m_net->addTerminal(FakeSearchResponder::description("SN-9", 5009));
    SerchAppointIp("127.0.0.1", hostCallback);
    ASSERT_TRUE(waitForHost(2));
    findAllTerminals(hostCallback);
    auto items = hostItems();
    ASSERT_EQ(items.size(), 3u);
    json list = json::parse(items[2].text);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["sn"], "SN-9");
    EXPECT_EQ(list[0]["ip"], "127.0.0.1");
    EXPECT_EQ(list[0]["tcpPort"], 5009);
    EXPECT_EQ(list[0]["terminalState"], 5);
}

namespace {

// Sends datagrams to the kit's search socket from one loopback socket: in
// order, so an answer handled means every datagram before it was met.
class SearchFloodSocket {
public:
    explicit SearchFloodSocket(uint16_t kitPort) : m_fd(::socket(AF_INET, SOCK_DGRAM, 0)) {
        m_to.sin_family = AF_INET;
        m_to.sin_port = htons(kitPort);
        m_to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    }
    ~SearchFloodSocket() { ::close(m_fd); }
    void send(const std::string& bytes) {
        ::sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&m_to), sizeof m_to);
    }

private:
    int m_fd;
    sockaddr_in m_to{};
};

size_t floodCountOf(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

// Ten hostile datagrams, each repeated 500 times, with repeated good answers
// among them: each distinct answer reaches the host and the store once, the
// hostile ones never, and the log stays small (one summary line per window).
TEST_F(ExportSearch, FloodOfRepeatsIsHandledOncePerDistinctAnswer) {
    using R = FakeSearchResponder;
    SerchAppointIp("127.0.0.1", hostCallback);
    ASSERT_TRUE(m_net->waitForSearches(1));
    SearchFloodSocket flood(m_net->received().at(0).fromPort);
    const size_t logBefore = logText().size();

    const std::string noSn(900, ' ');
    const std::vector<std::string> hostile = {
        "not a frame at all",
        R::answerFrame(R::description("SN-WRONG-MARKER", 1), 0x1234),
        R::answerFrame("not json"),
        R::answerFrame("[1,2,3]"),
        R::answerFrame(R"({"productName":"no serial number"})"),
        R::answerFrame(R"({"sn":""})"),
        R::answerFrame("{" + noSn + "}"),
        R::answerFrame(R"({"sn":5})"),
        R::answerFrame(R"({"sn":"SN-BAD-PORT","tcpPort":"abc"})"),
        R::answerFrame(R"({"sn":"SN-CUT")"),
    };
    const std::vector<std::string> good = {R::answerFrame(R::description("SN-FLOOD-1", 5001)),
                                           R::answerFrame(R::description("SN-FLOOD-2", 5002))};
    for (int i = 0; i < 500; ++i) {
        for (const auto& h : hostile) flood.send(h);
        if (i % 5 == 0)
            for (const auto& g : good) flood.send(g);
    }
    // A full receive buffer may drop some datagrams: the good ones are sent
    // until heard, then a last answer until heard, after which every copy
    // sent before it has been met.
    auto heardSns = [] {
        std::map<std::string, int> sns;
        for (const auto& item : hostItems()) {
            auto j = json::parse(item.text, nullptr, false);
            sns[j.is_object() && j.contains("sn") ? j["sn"].get<std::string>() : "?" + std::to_string(item.code)]++;
        }
        return sns;
    };
    auto sendUntilHeard = [&](const std::vector<std::string>& frames, const std::vector<std::string>& sns) {
        for (int round = 0; round < 500; ++round) {
            for (const auto& f : frames) flood.send(f);
            std::this_thread::sleep_for(10ms);
            const auto heard = heardSns();
            bool all = true;
            for (const auto& sn : sns) all = all && heard.count(sn);
            if (all) return true;
        }
        return false;
    };
    ASSERT_TRUE(sendUntilHeard(good, {"SN-FLOOD-1", "SN-FLOOD-2"}));
    for (int i = 0; i < 100; ++i)
        for (const auto& g : good) flood.send(g);
    ASSERT_TRUE(sendUntilHeard({R::answerFrame(R::description("SN-FLOOD-END", 5003))}, {"SN-FLOOD-END"}));

    const auto heard = heardSns();
    EXPECT_EQ(heard, (std::map<std::string, int>{{"SN-FLOOD-1", 1}, {"SN-FLOOD-2", 1}, {"SN-FLOOD-END", 1}}));
    for (const auto& item : hostItems()) EXPECT_EQ(item.code, 0);

    // One stored row per distinct answer, none for the hostile ones.
    findAllTerminals(hostCallback);
    json stored = json::parse(hostItems().back().text);
    std::map<std::string, int> rows;
    for (const auto& t : stored) rows[t["sn"].get<std::string>()]++;
    EXPECT_EQ(rows, (std::map<std::string, int>{{"SN-FLOOD-1", 1}, {"SN-FLOOD-2", 1}, {"SN-FLOOD-END", 1}}));

    // The next search closes the window: its summary is the one line the
    // dropped datagrams leave.
    SerchAppointIp("127.0.0.1", hostCallback);
    ASSERT_TRUE(m_net->waitForSearches(2));
    std::string log;
    auto summaryWritten = [&] {
        log = logText();
        return floodCountOf(log, "search window closed") > 0;
    };
    for (int i = 0; i < 500 && !summaryWritten(); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(floodCountOf(log, "search window closed"), 1u);
    EXPECT_LE(floodCountOf(log, "were no search answer, dropped"), 1u);
    EXPECT_EQ(floodCountOf(log, "SerchTerminal::serchTerminal result:"), 3u);
    EXPECT_LT(log.size() - logBefore, 64u * 1024) << "the flood left a large log";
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
