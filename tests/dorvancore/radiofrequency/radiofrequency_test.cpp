// The LoRa read on an instance that does not outlive the call.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "datamanager/datamanager.h"
#include "dorvanerror.h"
#include "exporthost.h"
#include "fakerequester.h"
#include "radiofrequency/radiofrequency.h"

using dorvan_test::CallbackProbe;
using dorvan_test::FakeRequester;
using dorvan_test::RequesterReply;

namespace {

// The reply is delayed 30 ms while the RadioFrequency lives only in the inner block, so the
// callback has to fire after the instance is destroyed and still carry the body unchanged.
TEST(RadioFrequency, AnswerArrivesAfterTheInstanceIsGone) {
    FakeRequester requester;
    requester.script(RequesterReply::later(0, R"({"exist":true,"frequency":433.1})", std::chrono::milliseconds(30)));
    CallbackProbe probe;
    {
        auto radio = std::make_unique<RadioFrequency>(requester, DataManager::getInstance());
        // Only "sn" is taken from the params: "extra" leaves no trace, and the request goes out
        // with empty data.
        radio->getLoraInfo(R"({"sn":"S1","extra":[1]})", probe.callback());
    }
    ASSERT_TRUE(probe.waitFor(1));
    EXPECT_EQ(probe.results().at(0).code, 0);
    EXPECT_EQ(probe.results().at(0).text, R"({"exist":true,"frequency":433.1})");
    const DorvanRequestData sent = requester.last();
    EXPECT_EQ(sent.command, 70);
    EXPECT_EQ(sent.subCode, 0);
    EXPECT_EQ(sent.method, 5);
    EXPECT_EQ(sent.param, 0);
    EXPECT_EQ(sent.data, "");
    EXPECT_EQ(sent.sn, "S1");
    EXPECT_EQ(sent.mode, en_NORMAL);

    // A text without "sn" sends nothing and answers 16.
    CallbackProbe bad;
    RadioFrequency radio(requester, DataManager::getInstance());
    radio.getLoraInfo(R"({"SN":"S1"})", bad.callback());
    ASSERT_TRUE(bad.waitFor(1));
    EXPECT_EQ(bad.results().at(0).code, ERR_JSON);
    // The count still at 1 shows that the key "SN", differing from "sn" only in case, was refused
    // before any request went out.
    EXPECT_EQ(requester.count(), 1u);
}

}  // namespace
