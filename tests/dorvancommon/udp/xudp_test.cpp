/*
 * Tests XUdp directly: turning dotted IPv4 text into a number, a send and receive on loopback, a
 * datagram longer than the buffer, addresses that Send refuses, binding a port that is already in
 * use, and timeouts and Close on a socket that is missing, open or closed.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include "fakesearchresponder.h"
#include "udp/xudp.h"

using dorvan_test::FakeSearchResponder;

TEST(XUdp, StrIp4ToValue) {
    struct Case {
        const char* text;
        uint32_t value;
    } cases[] = {
        {"192.168.1.10", 0xC0A8010Au},
        {"10.0.0", 0x0A000000u},
        {"", 0u},
        {"abc", 0u},
        {"1.2.3.4.5", 0x01020304u},
        {"127.0.0.1", 0x7F000001u},
    };
    // Up to four parts fill the value from the top byte down: "10.0.0" leaves the low byte 0,
    // "1.2.3.4.5" keeps the first four, and "abc", "" and nullptr give 0.
    for (const Case& c : cases) EXPECT_EQ(XUdp::StrIp4ToValue(c.text), c.value) << c.text;
    EXPECT_EQ(XUdp::StrIp4ToValue(nullptr), 0u);
}

TEST(XUdp, SendsAndReceivesOnLoopback) {
    XUdp a, b;
    ASSERT_EQ(a.CreateSocket(), 0);
    ASSERT_EQ(b.CreateSocket(), 0);
    ASSERT_TRUE(a.Bind(0));
    ASSERT_TRUE(b.Bind(0));
    EXPECT_EQ(a.Send("hello", 5, "127.0.0.1", b.localPort()), 5);
    char buf[16] = {0};
    sockaddr_in from{};
    EXPECT_EQ(b.Recv(buf, sizeof buf, &from), 5);
    EXPECT_EQ(std::string(buf, 5), "hello");
    EXPECT_EQ(ntohs(from.sin_port), a.localPort());
    // The sender comes back in network byte order; 0x7F000001 in host order is 127.0.0.1.
    EXPECT_EQ(ntohl(from.sin_addr.s_addr), 0x7F000001u);
}

TEST(XUdp, ReportsADatagramLongerThanTheBuffer) {
    XUdp a, b;
    ASSERT_EQ(a.CreateSocket(), 0);
    ASSERT_EQ(b.CreateSocket(), 0);
    ASSERT_TRUE(b.Bind(0));
    std::string big(100, 'x');
    EXPECT_EQ(a.Send(big.data(), 100, "127.0.0.1", b.localPort()), 100);
    char buf[10];
    sockaddr_in from{};
    // Recv reports more than the 10 bytes the buffer holds, so a caller can tell the datagram was
    // cut.
    EXPECT_GT(b.Recv(buf, sizeof buf, &from), 10);
}

TEST(XUdp, MalformedAddressSendsNothing) {
    XUdp a;
    ASSERT_EQ(a.CreateSocket(), 0);
    // Send refuses more than StrIp4ToValue does: "1.2.3.4.5" converts to a value above, yet here
    // it sends nothing, like three parts or a part above 255.
    for (const char* ip : {"not.an.ip", "", "300.1.1.1", "1.2.3", "1.2.3.4.5"}) {
        EXPECT_EQ(a.Send("x", 1, ip, 9), 0) << ip;
    }
    EXPECT_EQ(a.Send("x", 1, nullptr, 9), 0);
}

TEST(XUdp, BindOfAPortInUseFailsAndCloses) {
    XUdp a, b;
    ASSERT_EQ(a.CreateSocket(), 0);
    ASSERT_TRUE(a.Bind(0));
    ASSERT_EQ(b.CreateSocket(), 0);
    // A failed Bind also closes the socket: the descriptor goes negative and a later Send returns
    // 0.
    EXPECT_FALSE(b.Bind(a.localPort()));
    EXPECT_LT(b.descriptor(), 0);
    EXPECT_EQ(b.Send("x", 1, "127.0.0.1", a.localPort()), 0);
}

TEST(XUdp, TimeoutsAndClose) {
    XUdp a;
    // Timeouts need a created socket, and Close on a socket that is already closed returns a
    // negative value.
    EXPECT_EQ(a.SetRecvTimeout(1), -1);  // no socket yet
    ASSERT_EQ(a.CreateSocket(), 0);
    EXPECT_EQ(a.SetRecvTimeout(1), 0);
    EXPECT_EQ(a.SetSendTimeout(1), 0);
    EXPECT_EQ(a.Close(), 0);
    EXPECT_LT(a.descriptor(), 0);
    EXPECT_LT(a.Close(), 0);
}
