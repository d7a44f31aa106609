// The six solid-state power operations on the module, against the fake
// terminal: the task each sends, how its reply is answered, refusals and
// parameters that send nothing.
#include <gtest/gtest.h>

#include <string>

#include "datamanager/datamanager.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "powercontroller/powercontroller.h"
#include "terminalrig.h"

using dorvan_test::FakeReply;
using dorvan_test::TerminalRig;

namespace {

using SolidPowerOp = void (PowerController::*)(const std::string&, CompletionCallback);

// The serial the rig logs in with; rows that send a different serial are refused as not logged in
// before anything reaches the terminal.
const char* const kSolidSn = "SN-SOLID-1";

// Builds the exact text the module must send, with keys in sorted order as the json library writes
// them. Data is left out when empty, so solidTask(5, "EXIST_SOLIDPOWER") gives a task with only
// action, orderId and type. The source object must agree with the one SetUp sets.
std::string solidTask(int action, const std::string& type, const std::string& data = "") {
    return std::string(R"({"source":{"platform":1,"type":0},"taskArray":[{"action":)") + std::to_string(action) +
           (data.empty() ? "" : R"(,"data":)" + data) + R"(,"orderId":-1,"type":")" + type + R"("}]})";
}

// A reply of two tasks (every task is read as the operation's record): only
// the first one's code and data count.
std::string solidReply(const std::string& type, int errorCode, const std::string& data) {
    // Both tasks share this prefix. The second one gets errorCode 99, so a module that read the
    // second task would answer 99 instead of the first task's code.
    const std::string task = R"({"type":")" + type + R"(","orderId":5,"action":5,"status":0,"errorCode":)";
    return R"({"currentTime":"2026-01-01 00:00:00","taskArray":[)" + task + std::to_string(errorCode) +
           R"(,"data":)" + data + "}," + task + R"(99,"data":)" + data + "}]}";
}

// The rig is declared before the module, so it is built first; the module's constructor takes the
// rig's requester.
class SolidPower : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before every test, so each sent task carries the same source object that solidTask
        // writes.
        DorvanCoreCommon::setSource(0, 1);
        ASSERT_TRUE(m_rig.linked());
    }
    TerminalRig m_rig{kSolidSn};
    PowerController m_module{m_rig.requester(), DataManager::getInstance()};
};

TEST_F(SolidPower, EachOperationSendsOneTaskAndAnswersTheFirst) {
    // Keys are already in sorted order, so this text reads the same as params, as sent text and
    // inside an answer.
    const std::string policyEntry =
        R"({"cron":["0 0 8 ? * 1"],"enable":true,"endTime":"18:00","powerIndex":2,"startTime":"08:00","status":1,"type":"T"})";
    struct Row {
        const char* name;
        SolidPowerOp op;
        std::string params;
        std::string sent;
        std::string reply;
        uint16_t code;
        std::string text;
    };
    // Sent text is the parameters read and written again. Keys come out sorted, and members the
    // record does not know are dropped, such as "extra" in the status row and "x" in the
    // read-status reply. Reads fill missing fields with defaults: an empty reply data gives
    // relayStatus [] and orderId 0.
    const Row rows[] = {
        {"manual", &PowerController::setManualSolidPower,
         R"({"sn":"SN-SOLID-1","data":[{"type":"A","powerIndex":1,"status":1},{"type":"B","powerIndex":0,"status":0}]})",
         solidTask(4, "MANUAL_SOLIDPOWER",
                   R"([{"powerIndex":1,"status":1,"type":"A"},{"powerIndex":0,"status":0,"type":"B"}])"),
         solidReply("MANUAL_SOLIDPOWER", 7, "{}"), 7, ""},
        {"timed policy, empty list", &PowerController::setTimingSolidPower, R"({"sn":"SN-SOLID-1","data":[]})",
         solidTask(4, "POLICY_SOLIDPOWER", "[]"), solidReply("POLICY_SOLIDPOWER", 0, "{}"), 0, ""},
        {"timed policy", &PowerController::setTimingSolidPower,
         R"({"sn":"SN-SOLID-1","data":[)" + policyEntry + "]}",
         solidTask(4, "POLICY_SOLIDPOWER", "[" + policyEntry + "]"), solidReply("POLICY_SOLIDPOWER", 0, "{}"), 0,
         ""},
        {"status", &PowerController::setSolidPowerStatus,
         R"({"sn":"SN-SOLID-1","data":{"relayStatus":[{"type":"A","powerIndex":3}],"extra":1}})",
         solidTask(4, "STATUS_SOLIDPOWER", R"({"relayStatus":[{"powerIndex":3,"type":"A"}]})"),
         solidReply("STATUS_SOLIDPOWER", 0, "{}"), 0, ""},
        {"read policy (failed task keeps its data)", &PowerController::getTimingSolidPower,
         R"({"sn":"SN-SOLID-1","more":[1]})", solidTask(5, "POLICY_SOLIDPOWER"),
         solidReply("POLICY_SOLIDPOWER", 3,
                    R"({"enable":true,"orderId":4,"source":{"platform":2,"type":1},"relayPolicyTask":[)" +
                        policyEntry + "]}"),
         3,
         R"({"enable":true,"orderId":4,"relayPolicyTask":[)" + policyEntry +
             R"(],"source":{"platform":2,"type":1}})"},
        {"read status", &PowerController::getSolidPowerStatus, R"({"sn":"SN-SOLID-1"})",
         solidTask(5, "STATUS_SOLIDPOWER"),
         solidReply("STATUS_SOLIDPOWER", 0, R"({"relayStatus":[{"type":"A","powerIndex":1,"status":1}],"x":0})"), 0,
         R"({"orderId":0,"relayStatus":[{"powerIndex":1,"status":1,"type":"A"}],"source":{"platform":1,"type":0}})"},
        {"read status, empty data", &PowerController::getSolidPowerStatus, R"({"sn":"SN-SOLID-1"})",
         solidTask(5, "STATUS_SOLIDPOWER"), solidReply("STATUS_SOLIDPOWER", 0, "{}"), 0,
         R"({"orderId":0,"relayStatus":[],"source":{"platform":1,"type":0}})"},
        {"presence", &PowerController::isExistSolidPower, R"({"sn":"SN-SOLID-1"})",
         solidTask(5, "EXIST_SOLIDPOWER"), solidReply("EXIST_SOLIDPOWER", 0, R"({"isExist":true,"orderId":8})"), 0,
         R"({"isExist":true,"orderId":8})"},
        {"empty task list (set)", &PowerController::setSolidPowerStatus,
         R"({"sn":"SN-SOLID-1","data":{"relayStatus":[]}})", solidTask(4, "STATUS_SOLIDPOWER", R"({"relayStatus":[]})"),
         R"({"currentTime":"t","taskArray":[]})", ERR_CALLBACK_DATA, "callback data is error"},
        {"empty task list (read)", &PowerController::isExistSolidPower, R"({"sn":"SN-SOLID-1"})",
         solidTask(5, "EXIST_SOLIDPOWER"), R"({"currentTime":"t","taskArray":[]})", ERR_CALLBACK_DATA,
         "callback data is error"},
        {"reply data the record cannot read", &PowerController::isExistSolidPower, R"({"sn":"SN-SOLID-1"})",
         solidTask(5, "EXIST_SOLIDPOWER"), solidReply("EXIST_SOLIDPOWER", 0, R"({"isExist":"yes","orderId":8})"),
         ERR_JSON, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The reply is installed again for each row because each row expects its own reply.
        m_rig.term.reply(153, FakeReply::ok(row.reply));
        const TerminalRig::Outcome out =
            m_rig.run([&](CompletionCallback cb) { (m_module.*row.op)(row.params, cb); });
        // Each operation must have sent exactly one request with this code, carrying the row's
        // task text.
        const TerminalRig::Sent sent{153, 0, 0, row.sent};
        TerminalRig::expectOutcome(out, row.code, row.text, &sent);
        // A set answers the empty text; the parser's own message is not pinned.
        if (row.code != ERR_JSON && !out.answers.empty()) {
            EXPECT_EQ(out.answers[0].text, row.text);
        }
    }
}

// A refusal from the terminal passes its code and text through unchanged. Parameters that fail to
// parse or validate are answered before any request, so those rows expect nothing sent.
TEST_F(SolidPower, RefusalsAndBadParametersSendNothingOrPassThrough) {
    struct Row {
        const char* name;
        SolidPowerOp op;
        std::string params;
        bool sends;
        uint16_t code;
        std::string text;  // checked unless empty
    };
    // Installed once, before the loop, because only the two refusal rows reach the terminal and
    // both expect this same error.
    m_rig.term.reply(153, FakeReply::error(9, "busy"));
    const Row rows[] = {
        {"terminal refuses a set", &PowerController::setManualSolidPower, R"({"sn":"SN-SOLID-1","data":[]})", true, 9,
         "busy"},
        {"terminal refuses a read", &PowerController::getTimingSolidPower, R"({"sn":"SN-SOLID-1"})", true, 9, "busy"},
        {"set, not logged in", &PowerController::setTimingSolidPower, R"({"sn":"SN-SOLID-NONE","data":[]})", false,
         ERR_NOT_LOGINED, "not logined"},
        {"read, not logged in", &PowerController::isExistSolidPower, R"({"sn":"SN-SOLID-NONE"})", false,
         ERR_NOT_LOGINED, "not logined"},
        {"status without relayStatus", &PowerController::setSolidPowerStatus, R"({"sn":"SN-SOLID-1","data":{}})",
         false, ERR_JSON, ""},
        {"manual item without status", &PowerController::setManualSolidPower,
         R"({"sn":"SN-SOLID-1","data":[{"type":"A","powerIndex":1}]})", false, ERR_JSON, ""},
        {"policy entry with a text index", &PowerController::setTimingSolidPower,
         R"({"sn":"SN-SOLID-1","data":[{"cron":[],"powerIndex":"2","type":"T","status":1,"startTime":"","endTime":"","enable":true}]})",
         false, ERR_JSON, ""},
        {"data not a list", &PowerController::setManualSolidPower, R"({"sn":"SN-SOLID-1","data":{}})", false, ERR_JSON,
         ""},
        {"read without sn", &PowerController::getSolidPowerStatus, R"({"serial":"SN-SOLID-1"})", false, ERR_JSON, ""},
        {"not JSON", &PowerController::getSolidPowerStatus, "[", false, ERR_JSON, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TerminalRig::Outcome out =
            m_rig.run([&](CompletionCallback cb) { (m_module.*row.op)(row.params, cb); });
        // Every row, whether it sent or not, must answer exactly once.
        ASSERT_EQ(out.answers.size(), 1u);
        EXPECT_EQ(out.answers[0].code, row.code);
        if (!row.text.empty()) {
            EXPECT_EQ(out.answers[0].text, row.text);
        }
        // This proves validation happens before the request is built: a bad row leaves the
        // terminal untouched.
        EXPECT_EQ(out.sent.size(), row.sends ? 1u : 0u);
    }
}

}  // namespace
