// The volume operations no export reaches: the timed plan per setting and
// both settings as task-array tasks, over the recording requester.
#include <gtest/gtest.h>

#include <string>

#include "datamanager/datamanager.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "exporthost.h"
#include "fakerequester.h"
#include "jsonserializer/jsonmodel.h"
#include "terminaltexts.h"
#include "volumecontroller/volumecontroller.h"

using dorvan_test::RequesterReply;

namespace {

using dorvan_test::kitSource;
using dorvan_test::taskReply;

// The value is pasted in as raw JSON text, so rows can pass numbers such as "100.5" or "-0.1"
// exactly as a host would.
std::string condition(const char* value) {
    return std::string(R"({"cron":["c"],"value":)") + value + R"(,"enable":true,"startTime":"s","endTime":"e"})";
}

// A fresh Fixture per case starts the recording requester at zero requests. The controller still
// shares the process-wide DataManager.
struct Fixture {
    dorvan_test::FakeRequester requester;
    VolumeController volume{requester, DataManager::getInstance()};
    dorvan_test::CallbackProbe probe;
};

// Both reads go out as command 38, method 5, with an empty body, and differ only in sub-code (0
// plain, 2 timed). The requester's immediate code and text reach the callback unchanged.
TEST(VolumeController, ReadsByCommand38) {
    struct Row {
        void (VolumeController::*op)(const std::string&, CompletionCallback);
        uint16_t subCode;
    };
    for (const Row& row : {Row{&VolumeController::getVolume, 0}, Row{&VolumeController::getTimingVolume, 2}}) {
        Fixture f;
        f.requester.script(RequesterReply::now(5, "as it came"));
        (f.volume.*row.op)(R"({"sn":"S","x":1})", f.probe.callback());
        ASSERT_EQ(f.requester.count(), 1u);
        EXPECT_EQ(f.requester.last().command, 38);
        EXPECT_EQ(f.requester.last().subCode, row.subCode);
        EXPECT_EQ(f.requester.last().method, 5);
        // The extra "x" key in the parameters is ignored; the read body stays empty.
        EXPECT_EQ(f.requester.last().data, "");
        EXPECT_EQ(f.probe.first().code, 5);
        EXPECT_EQ(f.probe.first().text, "as it came");
    }
}

// Every condition value must lie in 0..100 inclusive. One value outside that range refuses the
// whole call with ERR_VALUE_RANGE, and nothing is sent.
TEST(VolumeController, TimedPlanRangeAndBody) {
    struct Row {
        std::string conditions;
        bool sent;
    };
    // The rows are: no conditions (sent), both bounds 0 and 100 (sent), 100.5 next to a valid 50
    // (refused as a whole), and -0.1 (refused).
    const Row rows[] = {
        {"", true},
        {condition("0") + "," + condition("100"), true},
        {condition("50") + "," + condition("100.5"), false},
        {condition("-0.1"), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.conditions);
        Fixture f;
        // The host gives source {"type":9}; the expected body below carries kitSource() instead.
        f.volume.setTimingVolume(R"({"sn":"S","data":{"type":"HOST","source":{"type":9},"enable":true,"conditions":[)" +
                                     row.conditions + "]}}",
                                 f.probe.callback());
        ASSERT_EQ(f.probe.count(), 1u);
        if (!row.sent) {
            EXPECT_EQ(f.probe.first().code, ERR_VALUE_RANGE);
            EXPECT_EQ(f.requester.count(), 0u);
            continue;
        }
        ASSERT_EQ(f.requester.count(), 1u);
        EXPECT_EQ(f.requester.last().subCode, 2);
        EXPECT_EQ(f.requester.last().method, 4);
        // The sent body has its keys sorted and its values written as doubles, so "0" goes out as
        // 0.0 and "100" as 100.0.
        const std::string out = row.conditions.empty()
                                    ? ""
                                    : R"({"cron":["c"],"enable":true,"endTime":"e","startTime":"s","value":0.0},)"
                                      R"({"cron":["c"],"enable":true,"endTime":"e","startTime":"s","value":100.0})";
        EXPECT_EQ(f.requester.last().data,
                  R"({"conditions":[)" + out + R"(],"enable":true,"source":)" + kitSource() + R"(,"type":"HOST"})");
    }
    // "source" is required although the kit replaces it.
    Fixture f;
    f.volume.setTimingVolume(R"({"sn":"S","data":{"type":"T","enable":true,"conditions":[]}})", f.probe.callback());
    EXPECT_EQ(f.probe.first().code, ERR_JSON);
    EXPECT_EQ(f.requester.count(), 0u);
}

// The task-array setters skip the range check: ratio 150 and value 100.5 both go out unchanged on
// command 153. Each is wrapped as one task with action 4 and orderId -1.
TEST(VolumeController, TaskArraySetsCheckNoRange) {
    Fixture f;
    // This one default reply answers both requests, and both callbacks get code 0.
    f.requester.setDefault(RequesterReply::now(0, taskReply("MANUAL_VOLUME", 0, "{}")));
    f.volume.setVolumeFor0x99(R"({"sn":"S","data":{"ratio":150}})", f.probe.callback());
    f.volume.setTimingVolumeFor0x99(R"({"sn":"S","data":{"enable":false,"conditions":[)" + condition("100.5") + "]}}",
                                    f.probe.callback());
    ASSERT_EQ(f.requester.count(), 2u);
    const auto sent = f.requester.requests();
    EXPECT_EQ(sent[0].command, 153);
    EXPECT_EQ(sent[0].data, R"({"source":)" + kitSource() +
                                R"(,"taskArray":[{"action":4,"data":{"ratio":150.0},"orderId":-1,"type":"MANUAL_VOLUME"}]})");
    EXPECT_EQ(sent[1].data,
              R"({"source":)" + kitSource() +
                  R"(,"taskArray":[{"action":4,"data":{"conditions":[{"cron":["c"],"enable":true,"endTime":"e",)"
                  R"("startTime":"s","value":100.5}],"enable":false},"orderId":-1,"type":"POLICY_VOLUME"}]})");
    EXPECT_EQ(f.probe.codes(), (std::vector<uint16_t>{0, 0}));
}

// Reads unwrap the task and re-serialize its data. The value read accepts a reply without
// currentTime (last taskReply argument false); the plan read refuses one with ERR_JSON. Code -1
// becomes ERR_COMMON, while code 4 is passed on together with the data. An empty taskArray gives
// ERR_CALLBACK_DATA, and a value reply with no orderId fails.
TEST(VolumeController, TaskArrayReads) {
    // The plan text is already in sorted key order, so its round trip comes back byte for byte.
    const std::string plan =
        R"({"conditions":[],"enable":true,"orderId":2,"source":{"platform":1,"type":1}})";
    struct Row {
        const char* name;
        void (VolumeController::*op)(const std::string&, CompletionCallback);
        std::string reply;
        uint16_t code;
        std::string text;
    };
    const Row rows[] = {
        {"value", &VolumeController::getVolumeFor0x99, taskReply("MANUAL_VOLUME", 0, R"({"ratio":40,"orderId":7})", false),
         0, R"({"orderId":7,"ratio":40.0})"},
        {"value, code -1", &VolumeController::getVolumeFor0x99,
         taskReply("MANUAL_VOLUME", -1, R"({"ratio":40,"orderId":7})"), ERR_COMMON, "terminal error code -1"},
        {"value without orderId", &VolumeController::getVolumeFor0x99, taskReply("MANUAL_VOLUME", 0, R"({"ratio":40})"),
         ERR_JSON, "[json.exception.out_of_range.403] key 'orderId' not found"},
        {"plan", &VolumeController::getTimingVolumeFor0x99, taskReply("POLICY_VOLUME", 4, plan), 4, plan},
        {"plan without currentTime", &VolumeController::getTimingVolumeFor0x99,
         taskReply("POLICY_VOLUME", 0, plan, false), ERR_JSON,
         "[json.exception.out_of_range.403] key 'currentTime' not found"},
        {"no task", &VolumeController::getTimingVolumeFor0x99, R"({"currentTime":"t","taskArray":[]})",
         ERR_CALLBACK_DATA, "callback data is error"},
        {"not logged in", &VolumeController::getVolumeFor0x99, "", ERR_NOT_LOGINED, "not logined"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fixture f;
        // Not being logged in is answered at once with the requester's own code; every other row
        // is answered later, after the call has returned.
        if (row.code == ERR_NOT_LOGINED) f.requester.script(RequesterReply::now(ERR_NOT_LOGINED, "not logined"));
        else f.requester.script(RequesterReply::later(0, row.reply));
        (f.volume.*row.op)(R"({"sn":"S"})", f.probe.callback());
        // Replies come later, so the test waits for the callback. The count check that follows
        // makes sure it fired only once.
        ASSERT_TRUE(f.probe.waitFor(1));
        EXPECT_EQ(f.probe.first().code, row.code);
        EXPECT_EQ(f.probe.first().text, row.text);
        EXPECT_EQ(f.probe.count(), 1u);
    }
}

}  // namespace
