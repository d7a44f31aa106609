/*
 * Checks RequestDataHelper against a FakeRequester. It covers the frame that a read or write query
 * puts on the wire, how each kind of reply becomes one (code, text) answer, how a typed reply
 * yields its first task's data, and how task error codes are narrowed to 16 bits. Each test
 * scripts the fake's next reply, calls the helper with a CallbackProbe, and then reads the
 * recorded request or the probe's answers. The rdh types model a module's VOLUME write and its
 * reply, so the generic set path and the typed read path have something to serialize and parse.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "datamanager/datamanager.h"
#include "dorvancoreassist/requestdatahelper.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "exporthost.h"
#include "fakerequester.h"
#include "jsonserializer/taskarray.h"

using dorvan_test::CallbackProbe;
using dorvan_test::FakeRequester;
using dorvan_test::RequesterReply;

namespace rdh {

// A task-array write and the matching reply with "data", as modules define them.
struct Volume {
    int value = 0;
};
void to_json(nlohmann::json& j, const Volume& r) { j = nlohmann::json{{"value", r.value}}; }
void from_json(const nlohmann::json& j, Volume& r) { j.at("value").get_to(r.value); }

struct VolumeTask {
    std::string type;
    int32_t errorCode = 0;
    Volume data;
};
void to_json(nlohmann::json& j, const VolumeTask& r) {
    j = nlohmann::json{{"type", r.type}, {"errorCode", r.errorCode}, {"data", r.data}};
}
// errorCode is required and data is optional. A task without data still parses and keeps Volume's
// value of 0, while a task with no errorCode makes get_to throw.
void from_json(const nlohmann::json& j, VolumeTask& r) {
    j.at("type").get_to(r.type);
    j.at("errorCode").get_to(r.errorCode);
    if (j.contains("data")) j.at("data").get_to(r.data);
}

struct VolumeReply {
    std::vector<VolumeTask> taskArray;
};
void to_json(nlohmann::json& j, const VolumeReply& r) { j = nlohmann::json{{"taskArray", r.taskArray}}; }
void from_json(const nlohmann::json& j, VolumeReply& r) { j.at("taskArray").get_to(r.taskArray); }

struct VolumeRequest {
    ns::Source source;
    int value = 0;
};
// Builds the write frame by hand: one VOLUME task with orderId -1 and action 4, with the value
// nested under data. SetSendsTheRecordAsItIs expects exactly this, with the keys in sorted order
// once dumped.
void to_json(nlohmann::json& j, const VolumeRequest& r) {
    j = nlohmann::json{{"source", r.source},
                       {"taskArray", {{{"type", "VOLUME"}, {"orderId", -1}, {"action", 4},
                                       {"data", {{"value", r.value}}}}}}};
}

}  // namespace rdh

namespace {

class RequestDataHelperTest : public ::testing::Test {
protected:
    FakeRequester m_requester;
    DataManager m_store;  // never opened: the helper does not use the store
    // Declared after m_requester and m_store, so both already exist when the helper is built from
    // them.
    RequestDataHelper m_helper{m_requester, m_store};
};

const std::string kNotLogined = "not logined";

// Wraps task objects in a reply envelope. For example, reply("{...}") gives
// {"currentTime":"1","taskArray":[{...}]}.
std::string reply(const std::string& tasks) { return "{\"currentTime\":\"1\",\"taskArray\":[" + tasks + "]}"; }

TEST_F(RequestDataHelperTest, ReadQueryFrame) {
    // Fixes the source so the dumped frame has a known source object: setSource(0, 1) appears as
    // type 0 and platform 1.
    DorvanCoreCommon::setSource(0, 1);
    CallbackProbe probe;
    m_helper.getFor0x99("SN9", "NETWORK_CHECK", probe.callback());
    const DorvanRequestData sent = m_requester.last();
    // 153 is 0x99 in decimal. A read query leaves subCode, method and param at zero.
    EXPECT_EQ(sent.command, 153);
    EXPECT_EQ(sent.subCode, 0);
    EXPECT_EQ(sent.method, 0);
    EXPECT_EQ(sent.param, 0);
    EXPECT_EQ(sent.mode, en_NORMAL);
    EXPECT_EQ(sent.sn, "SN9");
    // The read task carries action 5 and orderId -1 and has no data. nlohmann dumps object keys
    // sorted, which fixes the order of this string.
    EXPECT_EQ(sent.data,
              "{\"source\":{\"platform\":1,\"type\":0},\"taskArray\":[{\"action\":5,\"orderId\":-1,"
              "\"type\":\"NETWORK_CHECK\"}]}");
}

// One scripted reply, with the code and text expected from both the read path and the write path.
// On a task's own code, the read path returns the raw reply as text. The write path returns empty
// text for a code that fits and a description for one that does not.
struct ReplyCase {
    const char* name;
    RequesterReply reply;
    uint16_t getCode;
    std::string getText;  // "*": the reply itself; "?": any non-empty text
    uint16_t setCode;
    std::string setText;
};

TEST_F(RequestDataHelperTest, RepliesOfGetAndSet) {
    // Only the first task decides the result: its errorCode of 0 gives code 0, even though the
    // second task reports 7.
    const std::string ok = reply("{\"type\":\"V\",\"action\":5,\"errorCode\":0},"
                                 "{\"type\":\"V\",\"action\":5,\"errorCode\":7}");
    const std::string terminalError = reply("{\"type\":\"V\",\"action\":5,\"errorCode\":23}");
    // Task codes outside 0..65534 are reported as 1. On the write path the text names the original
    // code, so 65536 gives "terminal error code 65536", while the read path still returns the
    // reply.
    const std::string lowBitsZero = reply("{\"type\":\"V\",\"action\":5,\"errorCode\":65536}");
    const std::string negative = reply("{\"type\":\"V\",\"action\":5,\"errorCode\":-2}");
    const std::string wide = reply("{\"type\":\"V\",\"action\":5,\"errorCode\":65535}");
    // Expected write-path text for replies that cannot be read: the description of code 16.
    const std::string json16 = descriptionWithError(16);
    const ReplyCase cases[] = {
        {"success, later tasks ignored", RequesterReply::now(0, ok), 0, ok, 0, ""},
        {"terminal error", RequesterReply::now(0, terminalError), 23, terminalError, 23, ""},
        {"low 16 bits zero", RequesterReply::now(0, lowBitsZero), 1, lowBitsZero, 1,
         "terminal error code 65536"},
        {"negative", RequesterReply::now(0, negative), 1, negative, 1, "terminal error code -2"},
        {"would look like a time-out", RequesterReply::now(0, wide), 1, wide, 1,
         "terminal error code 65535"},
        {"empty task array", RequesterReply::now(0, "{\"taskArray\":[]}"), 65379,
         "callback data is error", 65379, "callback data is error"},
        {"not logged in", RequesterReply::now(65350, kNotLogined), 65350, kNotLogined, 65350, kNotLogined},
        {"link down", RequesterReply::now(65349, "tcp not connected"), 65349, "tcp not connected", 65349,
         "tcp not connected"},
        {"not json", RequesterReply::now(0, "<html>"), 16, "?", 16, json16},
        {"no taskArray", RequesterReply::now(0, "{\"currentTime\":\"x\"}"), 16, "?", 16, json16},
        {"item without errorCode", RequesterReply::now(0, reply("{\"type\":\"V\",\"action\":5}")), 16,
         "?", 16, json16},
        {"invalid utf-8 reply", RequesterReply::now(0, "{\"taskArray\":[\"\xFF\"]}"), 16, "?", 16, json16},
        {"not json, from another thread", RequesterReply::later(0, "garbage"), 16, "?", 16, json16},
        {"success from another thread", RequesterReply::later(0, ok), 0, ok, 0, ""},
    };
    // Every reply runs through both paths. The fake is scripted again each time because each
    // request consumes one scripted reply.
    for (const auto& c : cases) {
        for (bool isGet : {true, false}) {
            m_requester.script(c.reply);
            CallbackProbe probe;
            if (isGet) {
                m_helper.getFor0x99("SN", "V", probe.callback());
            } else {
                m_helper.setFor0x99("SN", rdh::VolumeRequest{DorvanCoreCommon::m_source, 3},
                                    probe.callback());
            }
            // Waiting is needed for the later replies, which arrive on another thread after the
            // call has returned.
            ASSERT_TRUE(probe.waitFor(1)) << c.name;
            const auto got = probe.first();
            const uint16_t code = isGet ? c.getCode : c.setCode;
            const std::string& text = isGet ? c.getText : c.setText;
            EXPECT_EQ(got.code, code) << c.name << (isGet ? " get" : " set");
            if (text == "?") EXPECT_FALSE(got.text.empty()) << c.name;
            else EXPECT_EQ(got.text, text) << c.name << (isGet ? " get" : " set");
            // Each request must be answered exactly once, failures included.
            EXPECT_EQ(probe.count(), 1u) << c.name;
        }
    }
}

TEST_F(RequestDataHelperTest, SetSendsTheRecordAsItIs) {
    CallbackProbe probe;
    // The record's own source {1, 2} is what appears in the frame, dumped as type 1 and platform
    // 2, next to action 4 and the value 40 under data.
    m_helper.setFor0x99("SN2", rdh::VolumeRequest{{1, 2}, 40}, probe.callback());
    const DorvanRequestData sent = m_requester.last();
    EXPECT_EQ(sent.command, 153);
    EXPECT_EQ(sent.mode, en_NORMAL);
    EXPECT_EQ(sent.data, "{\"source\":{\"platform\":2,\"type\":1},\"taskArray\":[{\"action\":4,"
                         "\"data\":{\"value\":40},\"orderId\":-1,\"type\":\"VOLUME\"}]}");
}

TEST_F(RequestDataHelperTest, DataValue) {
    struct Case {
        const char* name;
        rdh::VolumeReply reply;
        uint16_t code;
        std::string text;
    };
    // getDataValue works on an already parsed reply. The first task's errorCode, narrowed as
    // terminalCode does, becomes the code, and its data dumped as JSON becomes the text, even when
    // the code is an error. -7 does not fit, so it becomes 1 with a description, and a reply with
    // no task gives 65379.
    const Case cases[] = {
        {"data of the first task", {{{"V", 0, {12}}, {"V", 5, {99}}}}, 0, "{\"value\":12}"},
        {"error code with data", {{{"V", 4, {1}}}}, 4, "{\"value\":1}"},
        {"code that does not fit", {{{"V", -7, {1}}}}, 1, "terminal error code -7"},
        {"no task", {}, 65379, "callback data is error"},
    };
    for (const auto& c : cases) {
        CallbackProbe probe;
        RequestDataHelper::getDataValue(c.reply, probe.callback());
        ASSERT_EQ(probe.count(), 1u) << c.name;
        EXPECT_EQ(probe.first().code, c.code) << c.name;
        EXPECT_EQ(probe.first().text, c.text) << c.name;
    }
}

// The typed read joins the request and getDataValue. Requester failures such as not logged in pass
// through unchanged, a failure to read the reply into T gives 16, and otherwise the first task's
// data becomes the text.
TEST_F(RequestDataHelperTest, ReadValuePath) {
    struct Case {
        const char* name;
        RequesterReply reply;
        uint16_t code;
        std::string text;  // "?": any non-empty text
    };
    const Case cases[] = {
        {"value", RequesterReply::now(0, reply("{\"type\":\"V\",\"action\":5,\"errorCode\":0,\"data\":{\"value\":8}}")), 0,
         "{\"value\":8}"},
        {"value later", RequesterReply::later(0, reply("{\"type\":\"V\",\"action\":5,\"errorCode\":0,\"data\":{\"value\":8}}")),
         0, "{\"value\":8}"},
        {"not logged in", RequesterReply::now(65350, kNotLogined), 65350, kNotLogined},
        {"reply without data member of T", RequesterReply::now(0, reply("{\"type\":\"V\",\"action\":5,\"errorCode\":0,\"data\":{}}")),
         16, "?"},
        {"not json", RequesterReply::later(0, "nope"), 16, "?"},
        // A task error whose reply T cannot read is no refusal to pass on.
        {"task error, unreadable data", RequesterReply::later(0, reply("{\"type\":\"V\",\"action\":5,\"errorCode\":7,\"data\":{}}")),
         16, "[json.exception.out_of_range.403] key 'value' not found"},
    };
    for (const auto& c : cases) {
        m_requester.script(c.reply);
        CallbackProbe probe;
        m_helper.getValueFor0x99<rdh::VolumeReply>("SN", "V", probe.callback());
        ASSERT_TRUE(probe.waitFor(1)) << c.name;
        EXPECT_EQ(probe.first().code, c.code) << c.name;
        if (c.text == "?") EXPECT_FALSE(probe.first().text.empty()) << c.name;
        else EXPECT_EQ(probe.first().text, c.text) << c.name;
    }
}

// terminalCode keeps 0..65534 and turns every other value into 1: 65535, larger values and
// negatives alike. For example, 65536, whose low 16 bits are zero, gives 1 rather than 0, and
// -65536 also gives 1.
TEST(RequestDataHelperCodes, TerminalCodeRange) {
    const std::pair<int64_t, uint16_t> cases[] = {
        {0, 0}, {1, 1}, {65534, 65534}, {65535, 1}, {65536, 1}, {65536 + 5, 1}, {-1, 1}, {-65536, 1},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(RequestDataHelper::terminalCode(in), out) << in;
}

}  // namespace
