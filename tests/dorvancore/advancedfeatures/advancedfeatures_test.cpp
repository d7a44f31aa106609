// System functions: the request each operation sends, the task-array reply
// rules of the sets and reads, and the members a host leaves out.
#include <gtest/gtest.h>

#include <string>

#include "advancedfeatures/advancedfeatures.h"
#include "datamanager/datamanager.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "exporthost.h"
#include "fakerequester.h"

using dorvan_test::CallbackProbe;
using dorvan_test::FakeRequester;
using dorvan_test::RequesterReply;

namespace {

using Op = void (AdvancedFeatures::*)(const std::string&, CompletionCallback);

// The source object every body carries after SetUp calls DorvanCoreCommon::setSource(0, 1).
const char* const kSource = R"({"platform":1,"type":0})";

// Expected body of a task set, with keys in sorted order: task("SYNC_PLAY", R"({"enable":true})")
// gives
// {"source":{...},"taskArray":[{"action":4,"data":{"enable":true},"orderId":-1,"type":"SYNC_PLAY"}]}.
std::string task(const std::string& type, const std::string& data) {
    return std::string(R"({"source":)") + kSource + R"(,"taskArray":[{"action":4,"data":)" + data +
           R"(,"orderId":-1,"type":")" + type + R"("}]})";
}

class AdvancedFeaturesTest : public ::testing::Test {
protected:
    // Runs before each test so every module call sees the same source.
    void SetUp() override { DorvanCoreCommon::setSource(0, 1); }
    FakeRequester m_requester;
    DataManager m_store;
    AdvancedFeatures m_module{m_requester, m_store};
};

TEST_F(AdvancedFeaturesTest, TaskSetsSendOneTaskAndAnswerItsCode) {
    struct Row {
        const char* name;
        Op op;
        const char* params;
        std::string body;
    };
    // setPolicySourceOutMode reads currentSourceOutMode from the top level of the parameters and
    // puts it, with the source, into the task data; the others copy their data object as given.
    const Row rows[] = {
        {"reboot now", &AdvancedFeatures::setImmediatelyReboot, R"({"sn":"S","data":{"reason":"test"}})",
         task("REBOOT_MANUAL", R"({"reason":"test"})")},
        {"timed reboot", &AdvancedFeatures::setTimingReboot, R"({"sn":"S","data":{"conditions":[]}})",
         task("REBOOT_POLICY", R"({"conditions":[]})")},
        {"clear media", &AdvancedFeatures::clearAllMediasFor0x99, R"({"sn":"S","data":{"scope":2}})",
         task("CLEAR_MEDIA", R"({"scope":2})")},
        {"sync play", &AdvancedFeatures::setSyncPlayFor0x99, R"({"sn":"S","data":{"enable":true}})",
         task("SYNC_PLAY", R"({"enable":true})")},
        {"source-out", &AdvancedFeatures::setPolicySourceOutMode, R"({"sn":"S","currentSourceOutMode":"M"})",
         task("POLICY_SOURCE_OUT_MODE", std::string(R"({"currentSourceOutMode":"M","source":)") + kSource + "}")},
    };
    // A fresh requester and module per row keep each scripted reply and last() to that row alone.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeRequester requester;
        AdvancedFeatures module(requester, m_store);
        // The reply holds two tasks; code 7 with empty text shows that only the first task's
        // errorCode is answered.
        requester.script(RequesterReply::later(0, R"({"taskArray":[{"type":"T","action":4,"errorCode":7,"status":1},)"
                                             R"({"type":"T","action":4,"errorCode":0}]})"));
        CallbackProbe probe;
        (module.*row.op)(row.params, probe.callback());
        ASSERT_TRUE(probe.waitFor(1));
        const DorvanRequestData sent = requester.last();
        // Every task set goes out as command 153, subCode 0, method 0, on the normal link, to the
        // sn taken from the parameters.
        EXPECT_EQ(sent.command, 153);
        EXPECT_EQ(sent.subCode, 0);
        EXPECT_EQ(sent.method, 0);
        EXPECT_EQ(sent.mode, en_NORMAL);
        EXPECT_EQ(sent.sn, "S");
        EXPECT_EQ(sent.data, row.body);
        EXPECT_EQ(probe.first().code, 7);
        EXPECT_EQ(probe.first().text, "");
    }
    // The set reply family: refusal text, unreadable text, empty task list.
    const std::pair<const char*, uint16_t> replies[] = {
        {"not logined", ERR_NOT_LOGINED}, {"{oops", ERR_JSON}, {R"({"taskArray":[]})", ERR_CALLBACK_DATA}};
    // Each reply gives exactly one callback with the listed code: refusal text gives
    // ERR_NOT_LOGINED, text that is not JSON gives ERR_JSON, and an empty taskArray gives
    // ERR_CALLBACK_DATA.
    for (const auto& r : replies) {
        m_requester.script(RequesterReply::later(0, r.first));
        CallbackProbe probe;
        m_module.setSyncPlayFor0x99(R"({"sn":"S","data":{"enable":false}})", probe.callback());
        ASSERT_TRUE(probe.waitFor(1));
        EXPECT_EQ(probe.codes(), std::vector<uint16_t>{r.second}) << r.first;
    }
}

TEST_F(AdvancedFeaturesTest, TaskReadsAnswerTheFirstTasksData) {
    struct Row {
        const char* name;
        Op op;
        const char* type;
        std::string reply;
        uint16_t code;
        std::string text;
    };
    // Reads answer the first task's errorCode with a filtered copy of its data: the policy read
    // keeps conditions and source, adds type 0 to that source and drops extra; the source-out read
    // keeps currentSourceOutMode and orderId and drops other.
    const Row rows[] = {
        {"reboot policy", &AdvancedFeatures::getTimingReboot, "REBOOT_POLICY",
         R"({"source":{},"taskArray":[{"type":"REBOOT_POLICY","orderId":4294967301,"action":5,"errorCode":3,"status":0,)"
         R"("data":{"source":{"platform":2},"conditions":[{"cron":["c"],"enable":true}],"extra":1}}]})",
         3, R"({"conditions":[{"cron":["c"],"enable":true}],"source":{"platform":2,"type":0}})"},
        {"source-out", &AdvancedFeatures::getPolicySourceOutMode, "POLICY_SOURCE_OUT_MODE",
         R"({"currentTime":"t","taskArray":[{"type":"P","orderId":1,"action":5,"errorCode":0,"status":0,)"
         R"("data":{"currentSourceOutMode":"M","orderId":9,"other":"x"}}]})",
         0, R"({"currentSourceOutMode":"M","orderId":9})"},
        {"empty task list", &AdvancedFeatures::getPolicySourceOutMode, "POLICY_SOURCE_OUT_MODE",
         R"({"currentTime":"t","taskArray":[]})", ERR_CALLBACK_DATA, "callback data is error"},
        {"policy reply without source", &AdvancedFeatures::getTimingReboot, "REBOOT_POLICY",
         R"({"taskArray":[{"type":"T","orderId":1,"action":5,"errorCode":0,"status":0,"data":{}}]})", ERR_JSON,
         "[json.exception.out_of_range.403] key 'source' not found"},
        {"source-out reply without time", &AdvancedFeatures::getPolicySourceOutMode, "POLICY_SOURCE_OUT_MODE",
         R"({"taskArray":[{"type":"T","orderId":1,"action":5,"errorCode":0,"status":0,"data":{}}]})", ERR_JSON,
         "[json.exception.out_of_range.403] key 'currentTime' not found"},
    };
    // A top-level source key, or currentTime for source-out, must be in the reply even though its
    // value is not passed on; without it the callback gets ERR_JSON with the parser's message as
    // text.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeRequester requester;
        AdvancedFeatures module(requester, m_store);
        requester.script(RequesterReply::later(0, row.reply));
        CallbackProbe probe;
        (module.*row.op)(R"({"sn":"S"})", probe.callback());
        ASSERT_TRUE(probe.waitFor(1));
        // A read sends one task with action 5 and no data, otherwise shaped like a set.
        EXPECT_EQ(requester.last().data, std::string(R"({"source":)") + kSource +
                                             R"(,"taskArray":[{"action":5,"orderId":-1,"type":")" + row.type + R"("}]})");
        // One callback per read, error rows included.
        ASSERT_EQ(probe.count(), 1u);
        EXPECT_EQ(probe.first().code, row.code);
        EXPECT_EQ(probe.first().text, row.text);
    }
}

TEST_F(AdvancedFeaturesTest, LeftOutMembersAreSentWithDefinedValues) {
    struct Row {
        const char* name;
        Op op;
        const char* params;
        uint16_t subCode;
        uint8_t method;
        std::string body;
    };
    // Members left out are sent with defaults such as false, 0.0, 0 and empty strings; a reboot
    // source without type gets type 0 and each condition gets enable false. Sets use method 4 and
    // reads method 5.
    const Row rows[] = {
        {"sync play", &AdvancedFeatures::setSyncPlay, R"({"sn":"S"})", 11, 4,
         std::string(R"({"enable":false,"source":)") + kSource + R"(,"type":"SYNC_PLAY"})"},
        {"otg mode", &AdvancedFeatures::setOTGUSBMode, R"({"sn":"S"})", 6, 4, R"({"value":0.0})"},
        {"resolution", &AdvancedFeatures::getCurrentResolution, R"({"sn":"S"})", 7, 5, R"({"displayMode":0})"},
        {"set resolution", &AdvancedFeatures::setCurrentResolutio, R"({"sn":"S"})", 7, 4,
         R"({"displayMode":0,"resolutionValue":""})"},
        {"reboot without source type", &AdvancedFeatures::reboot,
         R"({"sn":"S","rebootInfo":{"source":{"platform":3},"conditions":[{"cron":["x"]}]}})", 1, 4,
         R"({"conditions":[{"cron":["x"],"enable":false}],"executionType":"","reason":"","source":{"platform":3,"type":0},"type":""})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CallbackProbe probe;
        (m_module.*row.op)(row.params, probe.callback());
        // No reply is scripted and nothing is awaited; only the outgoing request is checked.
        const DorvanRequestData sent = m_requester.last();
        EXPECT_EQ(sent.subCode, row.subCode);
        EXPECT_EQ(sent.method, row.method);
        EXPECT_EQ(sent.data, row.body);
    }
}

TEST_F(AdvancedFeaturesTest, TerminalStatusTakesAnySubCode) {
    CallbackProbe probe;
    // The caller's subCode is passed through; the set sends the info object as body with method 4,
    // and the get sends an empty body with method 5.
    m_module.setTermialStatus(R"({"sn":"S","info":{"value":2}})", probe.callback(), 9);
    EXPECT_EQ(m_requester.last().subCode, 9);
    EXPECT_EQ(m_requester.last().method, 4);
    EXPECT_EQ(m_requester.last().data, R"({"value":2})");
    m_module.getTermialStatus(R"({"sn":"S"})", probe.callback(), 4);
    EXPECT_EQ(m_requester.last().subCode, 4);
    EXPECT_EQ(m_requester.last().method, 5);
    EXPECT_EQ(m_requester.last().data, "");

    // Bad parameters answer 16 and send nothing.
    const size_t before = m_requester.count();
    CallbackProbe bad;
    // The four calls are malformed in turn: data without reason, the mode nested in data, scope
    // given as a string, and no sn key.
    m_module.setImmediatelyReboot(R"({"sn":"S","data":{}})", bad.callback());
    m_module.setPolicySourceOutMode(R"({"sn":"S","data":{"currentSourceOutMode":"M"}})", bad.callback());
    m_module.clearAllMediasFor0x99(R"({"sn":"S","data":{"scope":"1"}})", bad.callback());
    m_module.getTimingReboot(R"({"serial":"S"})", bad.callback());
    EXPECT_EQ(bad.codes(), (std::vector<uint16_t>{ERR_JSON, ERR_JSON, ERR_JSON, ERR_JSON}));
    // An unchanged count shows that none of them reached the requester.
    EXPECT_EQ(m_requester.count(), before);
}

}  // namespace
