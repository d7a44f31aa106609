/*
 * Tests the UDP search path: UdpHelper::serchTerminal sends a header-only frame from the helper's
 * bound port, and a receive thread hands each accepted answer to the newest callback along with
 * its sender address. Answers collects those calls across threads so a test can wait for a count.
 * Further tests cover bind failure, use before init, replacing the receiver and callbacks that
 * throw. The UdpSocket tests check that destroying a socket ends its thread and frees the port,
 * and that a burst is kept in order while the receiver is blocked.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "alpha.h"
#include "fakesearchresponder.h"
#include "protocolanalysis.h"
#include "udp/udphelper.h"
#include "udp/udpsocket.h"
#include "udp/xudp.h"

using dorvan_test::FakeSearchResponder;
using namespace std::chrono_literals;

namespace {

// Collects (json, ip) answers from the receive thread.
class Answers {
public:
    // The returned lambda captures this, so the Answers object must outlive any thread that may
    // still call it; each call appends under the mutex and wakes every waiter.
    UdpHelper::ResultCallback callback() {
        return [this](std::string json, std::string ip) {
            std::lock_guard<std::mutex> lk(m_mutex);
            m_items.emplace_back(std::move(json), std::move(ip));
            m_cv.notify_all();
        };
    }
    // Waits up to t, 5 seconds by default, for at least n answers; false means the time ran out
    // first.
    bool waitFor(size_t n, std::chrono::milliseconds t = 5s) {
        std::unique_lock<std::mutex> lk(m_mutex);
        return m_cv.wait_for(lk, t, [&] { return m_items.size() >= n; });
    }
    // Returns a copy so the test can inspect it while the receive thread keeps appending.
    std::vector<std::pair<std::string, std::string>> items() {
        std::lock_guard<std::mutex> lk(m_mutex);
        return m_items;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<std::pair<std::string, std::string>> m_items;
};

// Binding to port 0 lets the system pick a free port; the number is handed back so a test can bind
// it again once probe is gone.
uint16_t freeUdpPort() {
    XUdp probe;
    probe.CreateSocket();
    probe.Bind(0);
    return probe.localPort();
}

}  // namespace

TEST(UdpHelper, SendsTheHeaderOnlySearchFrame) {
    FakeSearchResponder net;
    UdpHelper helper(0);
    // The argument to init does not choose the bound port, as
    // InitBindsTheConfiguredPortWhateverItsArgument shows; port 0 from the constructor lets the
    // system pick one.
    helper.init(16600);
    Answers answers;
    EXPECT_EQ(helper.serchTerminal("127.0.0.1", net.port(), answers.callback()), 0);
    ASSERT_TRUE(net.waitForSearches(1));
    auto got = net.received();
    ASSERT_EQ(got.size(), 1u);
    const std::string& frame = got[0].bytes;
    // 24 bytes is the header alone: the length field checked below is 0 and no body follows.
    ASSERT_EQ(frame.size(), 24u);
    Alpha alpha;
    ProtocolAnalysis::analysisRcvData(frame, alpha);
    EXPECT_EQ(alpha.header.sequence, 0xFFFFFFFFu);
    EXPECT_EQ(alpha.header.marker, 0x8855);
    EXPECT_EQ(alpha.header.arg1, 129);
    EXPECT_EQ(alpha.header.argument, 0u);
    EXPECT_EQ(alpha.header.length, 0u);
    // The search leaves from the helper's own bound port, the port answers come back to.
    EXPECT_EQ(got[0].fromPort, helper.localPort());
}

TEST(UdpHelper, DeliversEachAnswerWithTheSenderAddress) {
    FakeSearchResponder net;
    const bool manyAddresses = FakeSearchResponder::canBind("127.0.0.2") && FakeSearchResponder::canBind("127.0.0.3");
    net.addTerminal(R"({"sn":"A"})");
    if (manyAddresses) {
        net.addTerminal(R"({"sn":"B"})", "127.0.0.2");
        net.addTerminal(R"({"sn":"C"})", "127.0.0.3");
    }
    UdpHelper helper(0);
    helper.init(0);
    Answers answers;
    ASSERT_EQ(helper.serchTerminal("127.0.0.1", net.port(), answers.callback()), 0);
    const size_t expected = manyAddresses ? 3 : 1;
    ASSERT_TRUE(answers.waitFor(expected));
    auto items = answers.items();
    ASSERT_EQ(items.size(), expected);
    // Each answer pairs the JSON body with the address the datagram came from, not the address
    // that was searched, and answers keep their order.
    EXPECT_EQ(items[0], std::make_pair(std::string(R"({"sn":"A"})"), std::string("127.0.0.1")));
    if (manyAddresses) {
        EXPECT_EQ(items[1], std::make_pair(std::string(R"({"sn":"B"})"), std::string("127.0.0.2")));
        EXPECT_EQ(items[2], std::make_pair(std::string(R"({"sn":"C"})"), std::string("127.0.0.3")));
    }
}

TEST(UdpHelper, DropsDatagramsThatAreNoSearchAnswer) {
    FakeSearchResponder net;
    std::string wrongMagic = FakeSearchResponder::answerFrame(R"({"sn":"M"})");
    wrongMagic[0] = 'X';
    std::string otherWhat = FakeSearchResponder::answerFrame(R"({"sn":"W"})");
    // This frame still has to be delivered, and it comes first among the answers.
    otherWhat[10] = 7;  // command byte: kept, whatever it is
    net.addAnswer(wrongMagic);
    // The same frame built with a different value as answerFrame's second argument is dropped.
    net.addAnswer(FakeSearchResponder::answerFrame(R"({"sn":"K"})", 0x5251));
    net.addAnswer("garbage");
    net.addAnswer(FakeSearchResponder::answerFrame(std::string(2000, 'x')));  // larger than the buffer
    net.addAnswer(otherWhat);
    net.addTerminal(R"({"sn":"OK"})");
    UdpHelper helper(0);
    helper.init(0);
    Answers answers;
    ASSERT_EQ(helper.serchTerminal("127.0.0.1", net.port(), answers.callback()), 0);
    // Of six datagrams only W and OK get through; the frame with a changed first byte, the frame
    // built with 0x5251, the plain text and the oversize frame are all dropped.
    ASSERT_TRUE(answers.waitFor(2));
    std::this_thread::sleep_for(50ms);  // anything wrongly delivered would show by now
    auto items = answers.items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].first, R"({"sn":"W"})");
    EXPECT_EQ(items[1].first, R"({"sn":"OK"})");
}

TEST(UdpHelper, InitBindsTheConfiguredPortWhateverItsArgument) {
    const uint16_t port = freeUdpPort();
    UdpHelper helper(port);
    helper.init(12345);
    // The constructor's port is bound and the 12345 given to init is not.
    EXPECT_EQ(helper.localPort(), port);
}

TEST(UdpHelper, PortInUseAnswersOneAndDeliversNothing) {
    XUdp holder;
    ASSERT_EQ(holder.CreateSocket(), 0);
    ASSERT_TRUE(holder.Bind(0));
    FakeSearchResponder net;
    net.addTerminal(R"({"sn":"A"})");
    // The helper is given a port that holder already has bound, so its own bind fails.
    UdpHelper helper(holder.localPort());
    helper.init(0);
    Answers answers;
    // On that failure serchTerminal returns 1, sends no search and delivers nothing.
    EXPECT_EQ(helper.serchTerminal("127.0.0.1", net.port(), answers.callback()), 1);
    EXPECT_FALSE(answers.waitFor(1, 100ms));
    EXPECT_EQ(net.searches(), 0u);
}

TEST(UdpHelper, UseBeforeInitAnswersOne) {
    UdpHelper helper(0);
    Answers answers;
    // Without init, serchTerminal returns 1 even for a valid address and port.
    EXPECT_EQ(helper.serchTerminal("127.0.0.1", 9, answers.callback()), 1);
}

TEST(UdpHelper, ASecondSearchTakesOverTheAnswers) {
    FakeSearchResponder net;
    net.addTerminal(R"({"sn":"A"})");
    UdpHelper helper(0);
    helper.init(0);
    Answers first, second;
    ASSERT_EQ(helper.serchTerminal("127.0.0.1", net.port(), first.callback()), 0);
    ASSERT_TRUE(first.waitFor(1));
    // The second serchTerminal replaces the receiver; later answers go only to second.
    ASSERT_EQ(helper.serchTerminal("127.0.0.1", net.port(), second.callback()), 0);
    ASSERT_TRUE(second.waitFor(1));
    // A late answer to the first search also reaches the newest receiver.
    XUdp late;
    ASSERT_EQ(late.CreateSocket(), 0);
    std::string frame = FakeSearchResponder::answerFrame(R"({"sn":"LATE"})");
    late.Send(frame.data(), static_cast<int>(frame.size()), "127.0.0.1", helper.localPort());
    ASSERT_TRUE(second.waitFor(2));
    EXPECT_EQ(second.items()[1].first, R"({"sn":"LATE"})");
    // first keeps its single answer, so the late frame never reached it.
    EXPECT_EQ(first.items().size(), 1u);
}

TEST(UdpHelper, AnswerWithoutReceiverIsDropped) {
    UdpHelper helper(0);
    helper.init(0);
    helper.returnData("{}", "127.0.0.1");  // no search yet: logged, nothing else
    XUdp peer;
    ASSERT_EQ(peer.CreateSocket(), 0);
    std::string frame = FakeSearchResponder::answerFrame("{}");
    // Only the send is checked: a datagram arriving when no receiver has been set must not bring
    // the test down.
    EXPECT_EQ(peer.Send(frame.data(), static_cast<int>(frame.size()), "127.0.0.1", helper.localPort()),
              static_cast<int>(frame.size()));
}

TEST(UdpSocket, DestructionEndsTheWaitingThreadAndFreesThePort) {
    const uint16_t port = freeUdpPort();
    // Each of the three rounds can bind only if the previous socket gave the port up when it was
    // destroyed.
    for (int round = 0; round < 3; ++round) {
        auto start = std::chrono::steady_clock::now();
        {
            UdpSocket socket(port);
            ASSERT_FALSE(socket.bindFailed()) << "round " << round;
            EXPECT_EQ(socket.localPort(), port);
            std::this_thread::sleep_for(10ms);  // the thread is now waiting
        }
        // Destruction must not wait out a long receive; a whole round, the 10 ms sleep included,
        // stays under one second.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    }
    XUdp again;
    ASSERT_EQ(again.CreateSocket(), 0);
    // After the last round a plain socket can bind the port again.
    EXPECT_TRUE(again.Bind(port));
}

TEST(UdpSocket, HelperDestroyedWhileAnswersArrive) {
    FakeSearchResponder net;
    // Twenty responders answer each search, so datagrams are still coming in when each helper is
    // destroyed at the end of its round.
    for (int i = 0; i < 20; ++i) net.addTerminal(R"({"sn":"A"})");
    std::atomic<int> calls{0};
    for (int round = 0; round < 5; ++round) {
        UdpHelper helper(0);
        helper.init(0);
        helper.serchTerminal("127.0.0.1", net.port(), [&](std::string, std::string) { ++calls; });
    }
    // The call count is only reported; the test passes if every round finishes without a crash.
    SUCCEED() << calls.load();
}

TEST(UdpSocket, ThrowingReceiverDoesNotEndTheThread) {
    FakeSearchResponder net;
    net.addTerminal(R"({"sn":"A"})");
    // Declared before the helper: its receive thread feeds them until it ends.
    std::atomic<int> calls{0};
    Answers answers;
    UdpHelper helper(0);
    helper.init(0);
    helper.serchTerminal("127.0.0.1", net.port(), [&](std::string, std::string) {
        ++calls;
        // Every call throws; the thread must keep running so the next receiver still gets an
        // answer.
        throw std::runtime_error("host failure");
    });
    // The first search is confirmed sent before the receiver is replaced.
    ASSERT_TRUE(net.waitForSearches(1));
    helper.serchTerminal("127.0.0.1", net.port(), answers.callback());
    EXPECT_TRUE(answers.waitFor(1));
}

// A burst answered at once, while the receiver is still busy with the first
// datagram (as when each answer is stored): the socket keeps every one and
// hands them on in their order of arrival.
TEST(UdpSocket, KeepsAWholeBurstWhileTheReceiverIsBusy) {
    // 400 datagrams of a little over 600 bytes each are sent while the receiver is blocked on the
    // first one.
    constexpr int kCount = 400;
    UdpSocket socket(0);
    ASSERT_FALSE(socket.bindFailed());
    std::mutex m;
    std::condition_variable cv;
    bool released = false;
    std::vector<std::string> got;
    socket.onReceive([&](std::string bytes, std::string ip) {
        std::unique_lock<std::mutex> lk(m);
        EXPECT_EQ(ip, "127.0.0.1");
        // Each call blocks here until released is set, holding the socket's thread on one datagram
        // while the rest queue behind it.
        cv.wait(lk, [&] { return released; });
        got.push_back(std::move(bytes));
        cv.notify_all();
    });

    XUdp sender;
    ASSERT_EQ(sender.CreateSocket(), 0);
    // A bound sender gives every datagram the same source; the callback checks that it is
    // 127.0.0.1.
    ASSERT_TRUE(sender.Bind(0));
    const std::string pad(600, 'x');
    for (int i = 0; i < kCount; ++i) {
        // Each datagram starts with its index and a colon, for example "4:" followed by 600 x
        // characters for the fifth, so order can be checked afterwards.
        const std::string datagram = std::to_string(i) + ":" + pad;
        ASSERT_EQ(sender.Send(datagram.data(), static_cast<int>(datagram.size()), "127.0.0.1", socket.localPort()),
                  static_cast<int>(datagram.size()));
    }
    {
        std::unique_lock<std::mutex> lk(m);
        released = true;
        cv.notify_all();
        // released is set under the same lock the callback needs; wait_for gives the lock up while
        // waiting, up to 10 seconds for all 400.
        EXPECT_TRUE(cv.wait_for(lk, 10s, [&] { return got.size() >= static_cast<size_t>(kCount); }))
            << got.size() << " of " << kCount;
    }
    std::lock_guard<std::mutex> lk(m);
    ASSERT_EQ(got.size(), static_cast<size_t>(kCount));
    for (int i = 0; i < kCount; ++i) {
        // The text before the first colon must equal the position, so arrival order was kept.
        EXPECT_EQ(got[static_cast<size_t>(i)].substr(0, got[static_cast<size_t>(i)].find(':')), std::to_string(i));
    }
}
