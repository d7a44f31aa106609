/*
 * Checks the FakeRequester used by the other tests. Scripted replies are used one per request in
 * order, then the default. A reply can answer once, several times, or from another thread. Held
 * requests wait until answerHeld releases them, and every request is recorded in order.
 */
#include <gtest/gtest.h>

#include "exporthost.h"
#include "fakerequester.h"

using dorvan_test::CallbackProbe;
using dorvan_test::FakeRequester;
using dorvan_test::RequesterReply;

namespace {

DorvanRequestData req(uint16_t command, const std::string& body) {
    DorvanRequestData d;
    d.command = command;
    d.data = body;
    d.sn = "SN";
    return d;
}

TEST(FakeRequester, ScriptThenDefaultAndRecording) {
    FakeRequester fake;
    // The third argument makes this reply answer three times.
    fake.script(RequesterReply::now(7, "seven", 3));
    fake.script(RequesterReply::later(8, "eight"));
    fake.setDefault(RequesterReply::now(0, "{}"));

    CallbackProbe a, b, c;
    fake.request(req(1, "x"), a.callback());
    fake.request(req(2, "y"), b.callback());
    fake.request(req(3, "z"), c.callback());

    EXPECT_EQ(a.count(), 3u);  // several answers to one request
    EXPECT_EQ(a.first().code, 7);
    ASSERT_TRUE(b.waitFor(1));
    EXPECT_EQ(b.first().text, "eight");
    EXPECT_EQ(c.first().text, "{}");

    ASSERT_EQ(fake.count(), 3u);
    EXPECT_EQ(fake.requests()[1].data, "y");
    EXPECT_EQ(fake.last().command, 3);
    EXPECT_TRUE(fake.waitForRequests(3, std::chrono::milliseconds(1)));
    EXPECT_FALSE(fake.waitForRequests(4, std::chrono::milliseconds(1)));
}

TEST(FakeRequester, HeldRequestsAnswerWhenTold) {
    FakeRequester fake;
    fake.setDefault(RequesterReply::never());
    CallbackProbe a, b;
    fake.request(req(1, ""), a.callback());
    fake.request(req(2, ""), b.callback());
    fake.request(req(3, ""), CompletionCallback());
    EXPECT_EQ(a.count() + b.count(), 0u);
    // All three held requests are released, including the one with an empty callback. A second
    // call finds none left.
    EXPECT_EQ(fake.answerHeld(65349, "tcp not connected"), 3u);
    EXPECT_EQ(a.first().code, 65349);
    EXPECT_EQ(b.first().text, "tcp not connected");
    EXPECT_EQ(fake.answerHeld(0, ""), 0u);
}

}  // namespace
