// IP audio over the recording requester: the task each set sends and the
// policy read passed on.
#include <gtest/gtest.h>

#include <string>

#include "datamanager/datamanager.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "exporthost.h"
#include "fakerequester.h"
#include "ipaudio/ipaudio.h"
#include "jsonserializer/jsonmodel.h"
#include "terminaltexts.h"

using dorvan_test::RequesterReply;

namespace {

using dorvan_test::kitSource;
using dorvan_test::taskReply;

// requester is declared before audio, so the reference audio takes is bound to an already
// constructed requester.
struct Fixture {
    dorvan_test::FakeRequester requester;
    IPAudio audio{requester, DataManager::getInstance()};
    dorvan_test::CallbackProbe probe;
};

// size is 2^32, one past the 32-bit range, and kMediaOut keeps it unchanged, so sizes are not cut
// to 32 bits.
const char* const kMedia = R"({"id":1,"mid":2,"name":"a.mp3","type":"AUDIO","md5":"m","size":4294967296,"content":"c"})";
// The outgoing media object has sorted keys and an added empty "gender".
const char* const kMediaOut =
    R"({"content":"c","gender":"","id":1,"md5":"m","mid":2,"name":"a.mp3","size":4294967296,"type":"AUDIO"})";

TEST(IPAudio, SetsSendOneTaskUnchecked) {
    const std::string policy = R"({"endType":"COUNT","endValue":"1"})";
    struct Row {
        const char* name;
        void (IPAudio::*op)(const std::string&, CompletionCallback);
        std::string param;
        std::string task;
    };
    // Volumes 150 and -5 are sent as they stand, only turned into doubles (150.0, -5.0). Priority
    // 3 is sent as the string "3".
    const Row rows[] = {
        {"now", &IPAudio::setAudioPlayRealTime,
         std::string(R"({"sn":"S","taskInfo":{"operate":"PLAY","volume":150,"mediaList":[)") + kMedia +
             R"(],"policy":)" + policy + "}}",
         std::string(R"({"action":4,"data":{"mediaList":[)") + kMediaOut + R"(],"operate":"PLAY","policy":)" + policy +
             R"(,"volume":150.0},"orderId":-1,"type":"IP_MEDIA_IMMEDIATELY"})"},
        {"policy", &IPAudio::setAudioPlayPolicy,
         R"({"sn":"S","taskInfo":{"callback":"cb","conditions":[{"operate":"PLAY","priority":3,"mediaList":[],"policy":)" +
             policy + R"(,"cron":["c"],"enable":true,"volume":-5}]}})",
         R"({"action":4,"data":{"callback":"cb","conditions":[{"cron":["c"],"enable":true,"mediaList":[],"operate":"PLAY",)"
         R"("policy":)" + policy + R"(,"priority":"3","volume":-5.0}]},"orderId":-1,"type":"IP_MEDIA_POLICY"})"},
        {"empty policy", &IPAudio::setAudioPlayPolicy, R"({"sn":"S","taskInfo":{"callback":"","conditions":[]}})",
         R"({"action":4,"data":{"callback":"","conditions":[]},"orderId":-1,"type":"IP_MEDIA_POLICY"})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fixture f;
        // Every row scripts the same IP_MEDIA_POLICY reply with code 6, including the row that
        // sends IP_MEDIA_IMMEDIATELY, so the reply's type is not matched against the task.
        f.requester.script(RequesterReply::now(0, taskReply("IP_MEDIA_POLICY", 6, "{}")));
        (f.audio.*row.op)(row.param, f.probe.callback());
        ASSERT_EQ(f.requester.count(), 1u);
        EXPECT_EQ(f.requester.last().command, 153);
        EXPECT_EQ(f.requester.last().sn, "S");
        // The task always goes inside a taskArray next to the kit's source object, with orderId -1
        // and action 4.
        EXPECT_EQ(f.requester.last().data, R"({"source":)" + kitSource() + R"(,"taskArray":[)" + row.task + "]}");
        // The task code 6 becomes the callback code, and the text stays empty.
        EXPECT_EQ(f.probe.first().code, 6);
        EXPECT_EQ(f.probe.first().text, "");
    }
    // "priority" must be a number.
    Fixture f;
    // A string priority fails with ERR_JSON before anything is sent.
    f.audio.setAudioPlayPolicy(R"({"sn":"S","taskInfo":{"callback":"","conditions":[{"operate":"o","priority":"3",)"
                               R"("mediaList":[],"policy":{"endType":"","endValue":""},"cron":[],"enable":true,"volume":1}]}})",
                               f.probe.callback());
    EXPECT_EQ(f.probe.first().code, ERR_JSON);
    EXPECT_EQ(f.requester.count(), 0u);
}

TEST(IPAudio, PolicyReadPassesTheReplyOn) {
    Fixture f;
    const std::string reply = taskReply("IP_MEDIA_POLICY", 2, R"({"anything":[1,"x"]})");
    f.requester.script(RequesterReply::later(0, reply));
    f.audio.getAudioPlayPolicy(R"({"sn":"S"})", f.probe.callback());
    // The reply is scripted as later, so the callback arrives asynchronously and must be awaited.
    ASSERT_TRUE(f.probe.waitFor(1));
    EXPECT_EQ(f.requester.last().data,
              R"({"source":)" + kitSource() + R"(,"taskArray":[{"action":5,"orderId":-1,"type":"IP_MEDIA_POLICY"}]})");
    EXPECT_EQ(f.probe.first().code, 2);
    // A non-zero task code passes on the whole raw reply as the text.
    EXPECT_EQ(f.probe.first().text, reply);
}

}  // namespace
