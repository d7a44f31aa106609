// Power and peripheral devices through the public header, against the fake
// terminal on loopback. Each TEST runs in its own process: one core each.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "dorvancore.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "exporthost.h"
#include "faketerminal.h"

namespace exportdevices_test {

using dorvan_test::FakeFrame;
using dorvan_test::FakeReply;
using dorvan_test::ReceivedRequest;
using json = nlohmann::json;
using namespace std::chrono_literals;

namespace {

// Drives the exported power, sensor and collector calls through the public header against a
// scripted fake terminal, and checks both the request each call sends and the answers its host
// callback receives. A table of rows pairs each call with its parameter, the command, subcode and
// method it must use, the expected body or task fields, and a scripted reply with the one answer
// it must produce; the first two tests walk that table for success and refusal. Further tests
// cover the task-array reply rules, the sensor query and the collector calls, whose repeating form
// keeps the host call blocked until an answer with a non-zero code or a lost link ends it. The
// CollectorWait fixture calls exportCollectorCallBack directly with a scripted operation and a
// shrunken time scale, so the wait loop's time-outs and queueing are tested without a terminal.
const std::string kSn = "SN-DEVICES-1";
// The smallest parameter, carrying only the serial; query rows send it unchanged, and the refusal
// test rewrites the serial inside it to reach a terminal that is not logged in.
const std::string kSnJson = json{{"sn", kSn}}.dump();
using dorvan_test::Answer;
using dorvan_test::BackgroundCall;
using dorvan_test::CallbackProbe;
using dorvan_test::ExportHost;

// Builds a terminal reply in task-array form: a single task with the given type and errorCode,
// orderId 1 and status 0, with "data" only when data is not null, so rows can reach the branch
// without data. For example, taskReply("MODE_POWER", 0, {{"mode", 2}}) yields a taskArray holding
// {"action":5,"data":{"mode":2},"errorCode":0,"orderId":1,"status":0,"type":"MODE_POWER"}. Query
// rows keep the default action 5; setting rows pass 4.
std::string taskReply(const std::string& type, int errorCode, const json& data = nullptr, int action = 5) {
    json task = {{"type", type}, {"orderId", 1}, {"action", action}, {"status", 0}, {"errorCode", errorCode}};
    if (!data.is_null()) task["data"] = data;
    return json{{"currentTime", "2026-01-01 00:00:00"}, {"taskArray", json::array({task})}}.dump();
}

// An ok reply for addCollector, whose action is set to 2, the same method the add request carries
// (see sent[0].method in the repeating test).
FakeReply collectorAddReply(std::string body) {
    FakeReply r = FakeReply::ok(std::move(body));
    r.action = 2;  // the terminal echoes the add: its sequence stays routed
    return r;
}

// An unsolicited collector frame pushed with m_term.send at sequence 0 and command 36, with the
// add reply's action, so the transport hands it to the add that is still routed. The code becomes
// the answer's code; for example, code 4 gives the answer {4, body} that ends a repeating
// collector.
FakeFrame collectorFrame(std::string body, uint16_t code = 0) {
    FakeFrame f;
    f.sequence = 0;
    f.command = 36;
    f.param = code;
    f.action = 2;  // collected answers come as add replies
    f.body = std::move(body);
    return f;
}

// An addCollector parameter with one TEMPERATURE picker of period 5 and one SDK receiver. pickType
// decides repetition: OnlyAnExactPeriodRepeats shows that only the exact text "PERIOD" keeps the
// call waiting.
std::string pickersJson(const std::string& pickType, const std::string& sn = kSn) {
    return json{{"sn", sn},
                {"info",
                 {{"pickers",
                   {{{"type", "TEMPERATURE"}, {"pickType", pickType}, {"period", 5},
                     {"receivers", {{{"outputDestination", "SDK"}, {"persistent", false}}}}}}}}}}
        .dump();
}

// The host's time scale: operation limit 3 s, collector cycle 3 min; short,
// with room for a loaded machine.
class ExportDevices : public ExportHost {
protected:
    // The base setup must succeed before login, and a failed login stops SetUp, so no test body
    // runs without a settled NORMAL link on kSn.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ExportHost::SetUp());
        ASSERT_NO_FATAL_FAILURE(loginSettled(kSn));
    }

    // EXPECT rather than ASSERT, so the base TearDown still runs when logout fails.
    void TearDown() override {
        EXPECT_TRUE(logout(en_NORMAL));
        ExportHost::TearDown();
    }

    // What the collectors' callback objects received.
    CallbackProbe m_collected;
};

// One exported call, its answers as the host received them.
using Call = std::function<std::vector<Answer>(const char*)>;

// Wraps an exported function that takes a plain DorvanCallback into a Call. The function is a
// template argument, so the lambda captures nothing, and rows of both callback kinds fit one
// std::function type.
template <void (*F)(const char*, DorvanCallback)>
Call plain() {
    return [](const char* j) { return ExportHost::call(F, j); };
}
// The same wrapper for exported functions that take a DorvanCompletion object.
template <void (*F)(const char*, DorvanCompletion)>
Call object() {
    return [](const char* j) { return ExportHost::call(F, j); };
}

// One exported row: what it sends and what the host gets for a scripted reply.
struct Row {
    const char* name;
    Call call;
    std::string param;
    // command, subCode and method are both the key the fake terminal is scripted on and the values
    // the single sent request must carry.
    uint16_t command;
    uint8_t subCode;
    uint8_t method;
    std::string body;      // classic rows: the exact body
    std::string taskType;  // task rows: the single task's type
    // The task's expected action for task rows; classic rows hold 0 here and nothing reads it.
    int action;
    bool orderId;          // the task carries "orderId" -1
    json taskData;         // the task's "data" (null: none)
    // The scripted terminal reply, paired with the one answer the host must receive for it.
    FakeReply reply;
    Answer answer;
};

// Builds the twenty rows. The expected bodies show how senders normalise their input: keys come
// out sorted as nlohmann dumps them, absent fields are filled with defaults, and classic bodies
// are compared as exact strings, so key order matters there.
std::vector<Row> rows() {
    const json cond = {{"cron", {"0 0 8 * * ?"}}, {"action", 1}, {"type", "T"}, {"startTime", "08:00"},
                       {"endTime", "20:00"}, {"enable", true}};
    // cond after sending: the same values plus flag "", powerIndex 0 and status -1, which cond
    // lacks.
    const json condOut = {{"action", 1}, {"cron", {"0 0 8 * * ?"}}, {"enable", true}, {"endTime", "20:00"},
                          {"flag", ""}, {"powerIndex", 0}, {"startTime", "08:00"}, {"status", -1}, {"type", "T"}};
    const json timing = {{"sn", kSn},
                         {"taskInfo",
                          {{"type", "FUNCTION"}, {"source", json::object()}, {"extra", 1},
                           {"data", {{{"enable", true}, {"portIndex", 1}, {"connectIndex", 2},
                                      {"commands", {{{"conditions", {cond}}}}}}}}}}};
    // The classic body for timing: the taskInfo's fields at top level without sn, extra dropped,
    // and the empty source replaced by {platform 1, type 0}.
    const json timingBody = {{"data", {{{"commands", {{{"conditions", {condOut}}}}}, {"connectIndex", 2},
                                        {"enable", true}, {"portIndex", 1}}}},
                             {"source", {{"platform", 1}, {"type", 0}}}, {"type", "FUNCTION"}};
    const json manualSwitch = {{"sn", kSn}, {"data", {{"data", {{{"conditions", {{{"action", 1}}}}}}}}}};
    // The single condition gains powerIndex 0 and type "", the entry gains connectIndex 0 and
    // portIndex 0, and the body gains type "" and the default source.
    const json manualSwitchBody = {{"data", {{{"conditions", {{{"action", 1}, {"powerIndex", 0}, {"type", ""}}}},
                                              {"connectIndex", 0}, {"portIndex", 0}}}},
                                   {"source", {{"platform", 1}, {"type", 0}}}, {"type", ""}};
    const json fnManual = {{{"portIndex", 0}, {"connectIndex", 1},
                            {"conditions", {{{"action", 1}, {"type", "T"}, {"powerIndex", 2}}}}}};
    // Manual conditions keep exactly their three fields; only the key order changes.
    const json fnManualOut = {{{"conditions", {{{"action", 1}, {"powerIndex", 2}, {"type", "T"}}}},
                               {"connectIndex", 1}, {"portIndex", 0}}};
    const json fnPolicy = {{{"portIndex", 0}, {"connectIndex", 1}, {"enable", false}, {"conditions", {cond}}}};
    // Policy entries fill their conditions the way condOut shows, and keep enable false.
    const json fnPolicyOut = {{{"conditions", {condOut}}, {"connectIndex", 1}, {"enable", false}, {"portIndex", 0}}};
    // Relay entries pass through unchanged, both in the set body and in the get answer.
    const json relayEntry = {{"cron", {"c"}}, {"powerIndex", 1}, {"type", "R"}, {"status", 1},
                             {"startTime", "s"}, {"endTime", "e"}, {"enable", true}};
    const json relayState = {{"type", "R"}, {"powerIndex", 2}, {"status", 0}};
    const json source = {{"platform", 1}, {"type", 0}};
    const std::string sensorSet = json{{"sn", kSn},
                                       {"taskInfo", {{"sensorInfos", {{{"sensorId", 3}, {"connected", true}}}}}}}
                                      .dump();
    // The set fills each sensor's absent fields with 0, "" or false and adds
    // isUpgradeSensorProgram false.
    const json sensorSetData = {{"isUpgradeSensorProgram", false},
                                {"sensorInfos", {{{"baudRate", 0}, {"connected", true}, {"functionId", 0},
                                                  {"previewUnit", 0}, {"previewValue", ""}, {"sensorId", 3},
                                                  {"vendor", 0}, {"vendorAliasName", ""}}}}};
    const json sensorReplyData = {{"sensorInfos", {{{"sensorId", 9}, {"previewValue", "21.5"}}}}};
    // The answer fills the same sensor defaults around the reply's two fields, so connected is
    // false and previewValue keeps "21.5".
    const std::string sensorAnswer =
        R"({"sensorInfos":[{"baudRate":0,"connected":false,"functionId":0,"previewUnit":0,"previewValue":"21.5",)"
        R"("sensorId":9,"vendor":0,"vendorAliasName":""}]})";
    // A successful setting reply without data; every row using it expects {0, ""}.
    const std::string setOk = taskReply("T", 0, nullptr, 4);

    // Some rows check edge answers: getRealtimePowerSwitchStatus passes the terminal's code 9 and
    // text unchanged, setSupportSensorInfo turns the task's errorCode 12 into the answer code with
    // empty text, and getPowerInfoStatus still answers default-filled data under code 3.
    return {
        {"setTimingPowerSwitchStatus", plain<setTimingPowerSwitchStatus>(), timing.dump(), 66, 2, 4,
         timingBody.dump(), "", 0, false, nullptr, FakeReply::ok(R"({"r":1})"), {0, R"({"r":1})"}},
        {"getTimingPowerSwitchStatus", plain<getTimingPowerSwitchStatus>(), kSnJson, 66, 2, 5, "", "", 0, false,
         nullptr, FakeReply::ok(R"({"t":1})"), {0, R"({"t":1})"}},
        {"getRealtimePowerSwitchStatus", plain<getRealtimePowerSwitchStatus>(), kSnJson, 66, 4, 5, "", "", 0,
         false, nullptr, FakeReply::error(9, "busy"), {9, "busy"}},
        {"setManualPowerSwitchStatus", plain<setManualPowerSwitchStatus>(), manualSwitch.dump(), 66, 1, 4,
         manualSwitchBody.dump(), "", 0, false, nullptr, FakeReply::ok("{}"), {0, "{}"}},
        {"getManualPowerSwitchStatus", plain<getManualPowerSwitchStatus>(), kSnJson, 66, 1, 5, "", "", 0, false,
         nullptr, FakeReply::ok(R"({"m":1})"), {0, R"({"m":1})"}},
        {"getLoraInfo", object<getLoraInfo>(), json{{"sn", kSn}, {"x", 1}}.dump(), 70, 0, 5, "", "", 0, false,
         nullptr, FakeReply::ok(R"({"exist":true})"), {0, R"({"exist":true})"}},
        {"getPickerReceiver", plain<getPickerReceiver>(), kSnJson, 36, 1, 5, "", "", 0, false, nullptr,
         FakeReply::ok(R"({"pickers":[]})"), {0, R"({"pickers":[]})"}},
        {"getSupportSensorInfo", plain<getSupportSensorInfo>(), kSnJson, 153, 0, 0, "", "SUPPORT_SENSOR_INFO", 5,
         false, {{"isUpgradeSensorProgram", false}, {"sensorInfos", ""}},
         FakeReply::ok(taskReply("SUPPORT_SENSOR_INFO", 0, sensorReplyData)), {0, sensorAnswer}},
        {"setSupportSensorInfo", plain<setSupportSensorInfo>(), sensorSet, 153, 0, 0, "", "SUPPORT_SENSOR_INFO", 4,
         true, sensorSetData, FakeReply::ok(taskReply("SUPPORT_SENSOR_INFO", 12, nullptr, 4)), {12, ""}},
        {"setPowerInfoManual", object<setPowerInfoManual>(), json{{"sn", kSn}, {"taskInfo", fnManual}}.dump(), 153,
         0, 0, "", "MANUAL_FUNCTIONPOWER", 4, true, fnManualOut, FakeReply::ok(setOk), {0, ""}},
        {"setPowerInfoPolicy", object<setPowerInfoPolicy>(), json{{"sn", kSn}, {"taskInfo", fnPolicy}}.dump(), 153,
         0, 0, "", "POLICY_FUNCTIONPOWER", 4, true, fnPolicyOut, FakeReply::ok(setOk), {0, ""}},
        {"getPowerInfoPolicy", object<getPowerInfoPolicy>(), kSnJson, 153, 0, 0, "", "POLICY_FUNCTIONPOWER", 5,
         true, nullptr,
         FakeReply::ok(taskReply("POLICY_FUNCTIONPOWER", 0,
                                 {{"source", source}, {"data", fnPolicy}, {"orderId", 4}, {"x", 1}})),
         {0, json{{"data", fnPolicyOut}, {"orderId", 4}, {"source", source}}.dump()}},
        {"getPowerInfoStatus", object<getPowerInfoStatus>(), kSnJson, 153, 0, 0, "", "STATUS_FUNCTIONPOWER", 5,
         true, nullptr, FakeReply::ok(taskReply("STATUS_FUNCTIONPOWER", 3, json::object())),
         {3, R"({"current_status_info":[],"source":{"platform":1,"type":0}})"}},
        {"setPowerMode", object<setPowerMode>(), json{{"sn", kSn}, {"taskInfo", {{"mode", "2"}}}}.dump(), 153, 0, 0,
         "", "MODE_POWER", 4, true, {{"mode", "2"}}, FakeReply::ok(setOk), {0, ""}},
        {"getPowerMode", object<getPowerMode>(), kSnJson, 153, 0, 0, "", "MODE_POWER", 5, true, nullptr,
         FakeReply::ok(taskReply("MODE_POWER", 0, {{"mode", 2}})), {0, R"({"mode":2})"}},
        {"setRelayPowerManual", plain<setRelayPowerManual>(), json{{"sn", kSn}, {"taskInfo", {relayState}}}.dump(),
         153, 0, 0, "", "MANUAL_RELAYPOWER", 4, true, {relayState}, FakeReply::ok(setOk), {0, ""}},
        {"setRelayPowerPolicy", plain<setRelayPowerPolicy>(), json{{"sn", kSn}, {"taskInfo", {relayEntry}}}.dump(),
         153, 0, 0, "", "POLICY_RELAYPOWER", 4, true, {relayEntry}, FakeReply::ok(setOk), {0, ""}},
        {"getRelayPowerPolicy", plain<getRelayPowerPolicy>(), kSnJson, 153, 0, 0, "", "POLICY_RELAYPOWER", 5, true,
         nullptr, FakeReply::ok(taskReply("POLICY_RELAYPOWER", 0, {{"source", source}, {"relayPolicyTask", {relayEntry}}})),
         {0, json{{"relayPolicyTask", {relayEntry}}, {"source", source}}.dump()}},
        {"getRelayPowerStatus", plain<getRelayPowerStatus>(), kSnJson, 153, 0, 0, "", "STATUS_RELAYPOWER", 5, true,
         nullptr, FakeReply::ok(taskReply("STATUS_RELAYPOWER", 0)), {0, R"({"relayStatus":[],"source":{"platform":1,"type":0}})"}},
        {"setRelayPowerStatus", plain<setRelayPowerStatus>(),
         json{{"sn", kSn}, {"taskInfo", {{"relayStatus", {relayState}}}}}.dump(), 153, 0, 0, "", "STATUS_RELAYPOWER",
         4, true, {{"relayStatus", {relayState}}}, FakeReply::ok(setOk), {0, ""}},
    };
}

TEST_F(ExportDevices, EachRowSendsItsRequestAndAnswersOnce) {
    const std::vector<Row> table = rows();
    // Pins the table size, so a row dropped from rows() fails here instead of going unchecked.
    ASSERT_EQ(table.size(), 20u);
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        // Only this row's traffic stays in requests(), so the single-request check below sees
        // nothing from earlier rows.
        m_term.clearRecords();
        m_term.reply(row.command, row.subCode, row.method, row.reply);
        // Exactly one answer proves that the call answered once and only once for its scripted
        // reply.
        ASSERT_EQ(row.call(row.param.c_str()), std::vector<Answer>{row.answer});
        const std::vector<ReceivedRequest> sent = m_term.requests();
        ASSERT_EQ(sent.size(), 1u);
        const ReceivedRequest& req = sent[0];
        EXPECT_EQ(req.command, row.command);
        EXPECT_EQ(req.subCode, row.subCode);
        EXPECT_EQ(req.method, row.method);
        // Every row is sent with param 0 on the normal link opened in SetUp.
        EXPECT_EQ(req.param, 0);
        EXPECT_EQ(req.link, en_NORMAL);
        // Classic rows compare the body as an exact string; task rows are parsed and checked field
        // by field, since their bodies hold generated parts.
        if (row.taskType.empty()) {
            EXPECT_EQ(req.body, row.body);
            continue;
        }
        const json body = json::parse(req.body);
        // The source comes from DorvanCoreCommon::m_source, whatever the parameter carried.
        EXPECT_EQ(body.at("source"), json({{"platform", DorvanCoreCommon::m_source.platform},
                                           {"type", DorvanCoreCommon::m_source.type}}));
        ASSERT_EQ(body.at("taskArray").size(), 1u);
        const json& task = body["taskArray"][0];
        EXPECT_EQ(task.at("type"), row.taskType);
        EXPECT_EQ(task.at("action"), row.action);
        // Setting rows add orderId -1; query rows leave it out.
        EXPECT_EQ(task.contains("orderId"), row.orderId);
        if (row.orderId) {
            EXPECT_EQ(task["orderId"], -1);
        }
        if (row.taskData.is_null()) {
            EXPECT_FALSE(task.contains("data"));
        } else {
            json expected = row.taskData;
            // MODE_POWER settings also send errorCode 0 inside the task.
            if (row.taskType == "MODE_POWER") {
                EXPECT_EQ(task.at("errorCode"), 0);
            }
            EXPECT_EQ(task.at("data"), expected);
        }
    }
}

TEST_F(ExportDevices, RefusalsAnswerAtOnceAndSendNothing) {
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        m_term.clearRecords();
        // Not logged in: the same request for another terminal.
        std::string other = row.param;
        // Replaces every kSn in the parameter, scanning from the start each time; this ends
        // because "SN-NONE" does not contain kSn. For example, {"sn":"SN-DEVICES-1"} becomes
        // {"sn":"SN-NONE"}.
        for (size_t at = other.find(kSn); at != std::string::npos; at = other.find(kSn)) other.replace(at, kSn.size(), "SN-NONE");
        // A serial with no login is refused with a fixed code and text, before anything is sent.
        EXPECT_EQ(row.call(other.c_str()), (std::vector<Answer>{{ERR_NOT_LOGINED, "not logined"}}));
        // Malformed JSON.
        const std::vector<Answer> malformed = row.call("{\"sn\":");
        ASSERT_EQ(malformed.size(), 1u);
        EXPECT_EQ(malformed[0].code, ERR_JSON);
        EXPECT_NE(malformed[0].text.find("parse error"), std::string::npos);
        // Neither refusal reached the terminal for any row.
        EXPECT_TRUE(m_term.requests().empty());
    }
    // Shape-specific reading failures answer with the JSON library's text.
    EXPECT_EQ(call(setSupportSensorInfo, json{{"sn", kSn}, {"taskInfo", json::object()}}.dump().c_str()),
              (std::vector<Answer>{{ERR_JSON, "[json.exception.out_of_range.403] key 'sensorInfos' not found"}}));
    EXPECT_EQ(call(setRelayPowerStatus, json{{"sn", kSn}, {"taskInfo", json::array()}}.dump().c_str()),
              (std::vector<Answer>{{ERR_JSON, "[json.exception.type_error.304] cannot use at() with array"}}));
    EXPECT_EQ(call(setPowerMode, json{{"sn", kSn}, {"taskInfo", {{"mode", 2}}}}.dump().c_str()),
              (std::vector<Answer>{{ERR_JSON, "[json.exception.type_error.302] type must be string, but is number"}}));
    // A null text pointer is answered with its own message instead of reaching the parser.
    EXPECT_EQ(call(setManualPowerSwitchStatus, nullptr), (std::vector<Answer>{{ERR_JSON, "json text is null"}}));
    EXPECT_TRUE(m_term.requests().empty());
}

// A null plain callback and an empty DorvanCompletion must neither block nor suppress the request.
TEST_F(ExportDevices, WithoutACallbackTheOperationStillRuns) {
    m_term.reply(66, 4, 5, FakeReply::ok("{}"));
    m_term.reply(70, FakeReply::ok("{}"));
    getRealtimePowerSwitchStatus(kSnJson.c_str(), nullptr);
    getLoraInfo(kSnJson.c_str(), DorvanCompletion());
    // Both requests went out although nobody receives their answers.
    EXPECT_EQ(m_term.requests().size(), 2u);
    // Nothing went to another callback either.
    EXPECT_EQ(loginAnswerCount(en_NORMAL), 1);
}

// The reply rules once per reply family: the five task queries and the settings.
TEST_F(ExportDevices, TaskArrayReplyRules) {
    struct Family {
        const char* name;
        Call call;
        std::string param;
        std::string type;
        json data;          // a first task's data
        std::string answer; // its answer
    };
    // A source other than the default {1, 0} shows which answers keep the reply's source: the
    // policy families keep {2, 1}, the status families substitute {1, 0}, and the mode answer
    // drops source.
    const json source = {{"platform", 2}, {"type", 1}};
    const Family families[] = {
        {"power policy", object<getPowerInfoPolicy>(), kSnJson, "POLICY_FUNCTIONPOWER",
         {{"source", source}, {"data", json::array()}},
         R"({"data":[],"orderId":0,"source":{"platform":2,"type":1}})"},
        {"power status", object<getPowerInfoStatus>(), kSnJson, "STATUS_FUNCTIONPOWER",
         {{"current_status_info", {{{"portIndex", 1}}}}},
         R"({"current_status_info":[{"connectIndex":0,"portIndex":1,"updatePowerIndexStates":[]}],"source":{"platform":1,"type":0}})"},
        {"power mode", object<getPowerMode>(), kSnJson, "MODE_POWER", {{"mode", 1}, {"source", {{"type", -1}, {"platform", 3}}}},
         R"({"mode":1})"},
        {"relay policy", plain<getRelayPowerPolicy>(), kSnJson, "POLICY_RELAYPOWER",
         {{"source", source}, {"relayPolicyTask", json::array()}}, R"({"relayPolicyTask":[],"source":{"platform":2,"type":1}})"},
        {"relay status", plain<getRelayPowerStatus>(), kSnJson, "STATUS_RELAYPOWER", {{"relayStatus", json::array()}},
         R"({"relayStatus":[],"source":{"platform":1,"type":0}})"},
        {"setting", plain<setRelayPowerManual>(), json{{"sn", kSn}, {"taskInfo", json::array()}}.dump(), "", nullptr, ""},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(f.name);
        const bool setting = f.type.empty();
        // The first task carries errorCode 7 and the second 0 with orderId 2; the first task
        // decides, so the answer code is 7, and query answers still carry their data text under
        // that code.
        json first = {{"type", f.type}, {"action", 5}, {"status", 1}, {"errorCode", 7}, {"orderId", 1}};
        if (!setting) first["data"] = f.data;
        json second = first;
        second["errorCode"] = 0;
        second["orderId"] = 2;
        struct Case {
            const char* name;
            std::string reply;
            Answer answer;
        };
        // Settings answer a missing task array or non-JSON with the fixed text "json error", while
        // queries answer with the library's exception text; an empty array gives ERR_CALLBACK_DATA
        // for both.
        const Case cases[] = {
            {"several tasks: the first counts", json{{"taskArray", {first, second}}}.dump(), {7, setting ? "" : f.answer}},
            {"empty task array", R"({"currentTime":"t","taskArray":[]})", {ERR_CALLBACK_DATA, "callback data is error"}},
            {"missing task array", R"({"currentTime":"t"})",
             {ERR_JSON, setting ? "json error" : "[json.exception.out_of_range.403] key 'taskArray' not found"}},
            {"not JSON", "not json",
             {ERR_JSON, setting ? "json error"
                                : "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error "
                                  "while parsing value - invalid literal; last read: 'no'"}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Scripted by command alone, so the same reply serves whichever family asks next.
            m_term.reply(153, FakeReply::ok(c.reply));
            EXPECT_EQ(f.call(f.param.c_str()), std::vector<Answer>{c.answer});
        }
    }
    // A query whose first task has the wrong shape of data is one JSON error,
    // also under a terminal code.
    m_term.reply(153, FakeReply::ok(taskReply("POLICY_RELAYPOWER", 7, json::object())));
    EXPECT_EQ(call(getRelayPowerPolicy, kSnJson.c_str()),
              (std::vector<Answer>{{ERR_JSON, "[json.exception.out_of_range.403] key 'source' not found"}}));
}

TEST_F(ExportDevices, SensorQueryRules) {
    struct Case {
        const char* name;
        FakeReply reply;
        Answer answer;
    };
    // The sensor query differs from the task families: a missing task array gives
    // ERR_CALLBACK_DATA, not ERR_JSON, and an error code with data gives empty text.
    const Case cases[] = {
        {"no task array", FakeReply::ok("{}"), {ERR_CALLBACK_DATA, "callback data is error"}},
        {"empty task array", FakeReply::ok(R"({"taskArray":[]})"), {ERR_CALLBACK_DATA, "callback data is error"}},
        {"error code with data", FakeReply::ok(taskReply("SUPPORT_SENSOR_INFO", 3, {{"sensorInfos", json::array()}})), {3, ""}},
        {"success without data", FakeReply::ok(R"({"taskArray":[{"errorCode":0}]})"), {0, R"({"sensorInfos":[]})"}},
        {"only the first task", FakeReply::ok(R"({"taskArray":[{},{"errorCode":5}]})"), {0, R"({"sensorInfos":[]})"}},
        {"task array of another type", FakeReply::ok(R"({"taskArray":{}})"),
         {ERR_JSON, "[json.exception.type_error.302] type must be array, but is object"}},
        {"not JSON", FakeReply::ok("{"),
         {ERR_JSON, "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error while parsing "
                    "object key - unexpected end of input; expected string literal"}},
        {"terminal code", FakeReply::error(8, "x"), {8, "x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_term.reply(153, c.reply);
        // This parameter's taskInfo is sent as the task's data, unchanged; the table row without
        // taskInfo sent defaults instead.
        EXPECT_EQ(call(getSupportSensorInfo,
                       json{{"sn", kSn}, {"taskInfo", {{"isUpgradeSensorProgram", true}, {"sensorInfos", "a"}}}}
                           .dump()
                           .c_str()),
                  std::vector<Answer>{c.answer});
    }
    // back() reads the last sensor request, the one sent for the final case.
    const json sent = json::parse(m_term.requests(153).back().body);
    EXPECT_EQ(sent["taskArray"][0]["data"], json({{"isUpgradeSensorProgram", true}, {"sensorInfos", "a"}}));
    // The link is still up after every unreadable reply.
    EXPECT_EQ(call(getLoraInfo, kSnJson.c_str()).at(0).code, 0);
}

TEST_F(ExportDevices, RepeatingCollectorDeliversEachAnswerInOrder) {
    m_term.reply(36, 1, 2, collectorAddReply(R"({"n":0})"));
    // addCollector blocks while the collector repeats, so BackgroundCall runs it off the test
    // thread and feeds its answers into m_collected.
    BackgroundCall collector(addCollector, pickersJson("PERIOD"), m_collected);
    // The add's own reply is the first answer.
    ASSERT_TRUE(m_collected.waitFor(1));
    const std::vector<ReceivedRequest> sent = m_term.requests(36);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, 2);
    // The body is the info object without sn, its keys sorted.
    EXPECT_EQ(sent[0].body,
              R"({"pickers":[{"period":5,"pickType":"PERIOD","receivers":[{"outputDestination":"SDK","persistent":false}],"type":"TEMPERATURE"}]})");
    const int n = 5;
    // Five frames with code 0; each one becomes an answer, and none ends the call.
    for (int i = 1; i <= n; ++i) m_term.send(collectorFrame(json{{"n", i}}.dump()));
    ASSERT_TRUE(m_collected.waitFor(1 + n));
    // Six answers in, the call is still waiting: code 0 never ends it.
    EXPECT_FALSE(collector.waitReturned(std::chrono::milliseconds(0)));
    // Code 4 ends the call, and its frame is still delivered as the last answer.
    m_term.send(collectorFrame(R"({"stop":1})", 4));
    EXPECT_TRUE(collector.waitReturned());
    std::vector<Answer> expected;
    for (int i = 0; i <= n; ++i) expected.push_back({0, json{{"n", i}}.dump()});
    expected.push_back({4, R"({"stop":1})"});
    EXPECT_EQ(m_collected.results(), expected);
    // Answers after the end reach nobody.
    m_term.send(collectorFrame(R"({"late":1})"));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(m_collected.results().size(), expected.size());
}

TEST_F(ExportDevices, CollectorBurstWhileHostBlocks) {
    std::mutex gate;
    std::condition_variable opened;
    bool open = false;
    // Blocks the host callback on the first answer until the gate opens, so later frames arrive
    // while the host is busy.
    m_collected.setHook([&](const Answer& a) {
        if (a.text != R"({"n":0})") return;
        std::unique_lock<std::mutex> lk(gate);
        opened.wait(lk, [&] { return open; });
    });
    m_term.reply(36, 1, 2, collectorAddReply(R"({"n":0})"));
    BackgroundCall collector(addCollector, pickersJson("PERIOD"), m_collected);
    ASSERT_TRUE(m_collected.waitFor(1));
    // Three frames arrive while the host callback is still blocked on the first answer.
    for (int i = 1; i <= 3; ++i) m_term.send(collectorFrame(json{{"n", i}}.dump()));
    // The link's thread is free: another call completes meanwhile.
    m_term.reply(70, FakeReply::ok(R"({"exist":false})"));
    // Another call completes during the block: a blocking host callback does not hold up the
    // link's thread.
    EXPECT_EQ(call(getLoraInfo, kSnJson.c_str()), (std::vector<Answer>{{0, R"({"exist":false})"}}));
    // The three frames are held back, not dropped or delivered early.
    EXPECT_EQ(m_collected.results().size(), 1u);
    {
        std::lock_guard<std::mutex> lk(gate);
        open = true;
    }
    // Once the gate opens, the queued answers come through in their sent order.
    opened.notify_all();
    ASSERT_TRUE(m_collected.waitFor(4));
    // An empty frame with code 2 ends the call and is delivered as {2, ""}.
    m_term.send(collectorFrame("", 2));
    EXPECT_TRUE(collector.waitReturned());
    std::vector<Answer> expected;
    for (int i = 0; i <= 3; ++i) expected.push_back({0, json{{"n", i}}.dump()});
    expected.push_back({2, ""});
    EXPECT_EQ(m_collected.results(), expected);
}

TEST_F(ExportDevices, CollectorCallsThatEndEarly) {
    // A lost link ends a repeating collector with the link's code.
    m_term.reply(36, 1, 2, collectorAddReply("{}"));
    {
        BackgroundCall collector(addCollector, pickersJson("PERIOD"), m_collected);
        ASSERT_TRUE(m_collected.waitFor(1));
        // Closing the links ends the waiting call; its last answer carries the link's closed-host
        // code, after the add's reply.
        m_term.closeLinks();
        EXPECT_TRUE(collector.waitReturned());
        const std::vector<Answer> got = m_collected.results();
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0], (Answer{0, "{}"}));
        EXPECT_EQ(got[1].code, RemoteHostClosedError);
    }
}

TEST_F(ExportDevices, OnlyAnExactPeriodRepeats) {
    // Every variant that is not exactly "PERIOD" answers once and returns, so the call can run on
    // the test thread.
    for (const char* pickType : {"period", "Period", "PERIOD ", "ONCE"}) {
        SCOPED_TRACE(pickType);
        m_collected.clear();
        m_term.reply(36, 1, 2, collectorAddReply(R"({"once":1})"));
        addCollector(pickersJson(pickType).c_str(), m_collected.callback());  // returns, or the test hangs
        EXPECT_EQ(m_collected.results(), (std::vector<Answer>{{0, R"({"once":1})"}}));
    }
    // Only the first picker decides.
    m_collected.clear();
    // A first ONCE picker followed by a PERIOD one still answers once and returns: only the first
    // picker decides.
    json two = json::parse(pickersJson("ONCE"));
    json second = two["info"]["pickers"][0];
    second["pickType"] = "PERIOD";
    two["info"]["pickers"].push_back(second);
    addCollector(two.dump().c_str(), m_collected.callback());
    EXPECT_EQ(m_collected.results().size(), 1u);
}

TEST_F(ExportDevices, CollectorRequestsThatSendNothing) {
    struct Case {
        const char* name;
        const char* json;
        std::vector<Answer> answers;
    };
    // The first three cases end silently, with no answer at all; the others answer ERR_JSON with
    // the library's text or the null-text message.
    const Case cases[] = {
        {"no info", R"({"sn":"SN-DEVICES-1"})", {}},
        {"no pickers", R"({"sn":"SN-DEVICES-1","info":{}})", {}},
        {"empty pickers", R"({"sn":"SN-DEVICES-1","info":{"pickers":[]}})", {}},
        {"picker without period", R"({"sn":"SN-DEVICES-1","info":{"pickers":[{"type":"T","pickType":"PERIOD"}]}})",
         {{ERR_JSON, "[json.exception.out_of_range.403] key 'period' not found"}}},
        {"picker text that is no JSON", R"({"info":{"pickers":["{x"]}})",
         {{ERR_JSON, "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error while parsing "
                     "object key - invalid literal; last read: '{x'; expected string literal"}}},
        {"not JSON", "nope", {{ERR_JSON, "[json.exception.parse_error.101] parse error at line 1, column 2: syntax "
                                         "error while parsing value - invalid literal; last read: 'no'"}}},
        {"null text", nullptr, {{ERR_JSON, "json text is null"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_collected.clear();
        addCollector(c.json, m_collected.callback());
        EXPECT_EQ(m_collected.results(), c.answers);
    }
    // A picker given as its JSON text is sent like the object; not logged in answers at once.
    m_collected.clear();
    // A picker given as JSON text is parsed like an object; its period is one above the largest
    // 32-bit unsigned value and is sent exactly, without narrowing.
    const std::string picker = R"({"type":"T","pickType":"PERIOD","period":4294967296})";
    addCollector(json{{"sn", "SN-NONE"}, {"info", {{"pickers", {picker}}}}}.dump().c_str(), m_collected.callback());
    // The refusal for an unknown serial comes at once, and nothing goes to command 36.
    EXPECT_EQ(m_collected.results(), (std::vector<Answer>{{ERR_NOT_LOGINED, "not logined"}}));
    EXPECT_TRUE(m_term.requests(36).empty());
    m_term.reply(36, 1, 2, collectorAddReply("{}"));
    const std::string text = json{{"sn", kSn}, {"info", {{"pickers", {picker}}}}}.dump();
    BackgroundCall collector(addCollector, text, m_collected);
    // Two answers: the earlier refusal (m_collected was not cleared) and the add's reply.
    ASSERT_TRUE(m_collected.waitFor(2));
    ASSERT_EQ(m_term.requests(36).size(), 1u);
    // The picker from text gets an empty receivers list filled in.
    EXPECT_EQ(m_term.requests(36)[0].body,
              R"({"pickers":[{"period":4294967296,"pickType":"PERIOD","receivers":[],"type":"T"}]})");
    // Code 1 ends the repeating call.
    m_term.send(collectorFrame("", 1));
    EXPECT_TRUE(collector.waitReturned());
}

TEST_F(ExportDevices, DeleteEndsTheRouting) {
    m_term.reply(36, 1, 2, collectorAddReply("{}"));
    // A ONCE collector answers once and returns; its add reply is the one answer counted.
    addCollector(pickersJson("ONCE").c_str(), m_collected.callback());
    ASSERT_EQ(m_collected.results().size(), 1u);
    // The add stays routed in the transport after the call ended: frames go
    // to it and are dropped there, without a trace in the log.
    m_term.send(collectorFrame(R"({"after":1})"));
    std::this_thread::sleep_for(50ms);
    const std::string dropped = "TcpHelper reply sequence 0 (what 36) matches no request; dropped";
    EXPECT_EQ(logText().find(dropped), std::string::npos);

    FakeReply removed = FakeReply::ok(R"({"deleted":true})");
    // The delete's reply must carry action 3, the method the delete is sent with.
    removed.action = 3;
    m_term.reply(36, 1, 3, removed);
    EXPECT_EQ(call(deleteCollector, json{{"sn", kSn}}.dump().c_str()),
              (std::vector<Answer>{{0, R"({"deleted":true})"}}));
    ASSERT_EQ(m_term.requests(36).size(), 2u);
    EXPECT_EQ(m_term.requests(36)[1].method, 3);
    // The delete sends an empty type list with method 3.
    EXPECT_EQ(m_term.requests(36)[1].body, R"({"type":[]})");
    m_term.send(collectorFrame(R"({"after":2})"));
    // After the delete, the routing is gone: the next frame is dropped with the log line, and
    // nobody receives it.
    EXPECT_TRUE(m_term.waitFor([&] { return logText().find(dropped) != std::string::npos; }));
    EXPECT_EQ(m_collected.results().size(), 1u);
}

// ---- the wait loop alone, with a scripted operation and a tiny time scale ----

class CollectorWait : public ::testing::Test {
protected:
    void SetUp() override {
        dorvan::Settings s = dorvan::Settings::get();
        // A tiny scale shortens the collector's waiting cycle, so time-outs come within the test's
        // runtime.
        s.timeScale = 0.0001;  // one cycle: 360 ms
        dorvan::Settings::overrideForTest(s);
    }
    // An operation that hands its inner callback out and answers the given codes at once.
    std::function<void(const char*, DorvanCompletion)> operation(std::vector<Answer> early = {}) {
        // Stores the inner callback under the mutex, so the test and the feeder thread can call it
        // later, then delivers the given early answers before it returns, that is, before the wait
        // loop starts.
        return [this, early](const char*, DorvanCompletion inner) {
            {
                std::lock_guard<std::mutex> lk(m_mutex);
                m_inner = inner;
            }
            for (const Answer& a : early) inner(a.code, a.text.c_str());
        };
    }
    // Returns a copy taken under the lock, so calling it later does not race with operation()
    // storing it.
    DorvanCompletion inner() {
        std::lock_guard<std::mutex> lk(m_mutex);
        return m_inner;
    }
    std::mutex m_mutex;
    DorvanCompletion m_inner;
    CallbackProbe m_collected;
};

TEST_F(CollectorWait, FirstAndLaterCycleTimeOuts) {
    const auto start = std::chrono::steady_clock::now();
    // With no answers at all, the call returns only after the first cycle, no sooner than 300 ms,
    // with the time-out code and text.
    exportCollectorCallBack(operation(), pickersJson("PERIOD").c_str(), m_collected.callback());
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    EXPECT_EQ(m_collected.results(), (std::vector<Answer>{{ERR_CALLBACK_TIMEOUT, "CALLBACK TIMEOUT"}}));

    // Two answers that came before the loop started, then silence.
    m_collected.clear();
    // Answers given before the loop started are delivered in order; the following silence ends the
    // call with the time-out code and empty text.
    exportCollectorCallBack(operation({{0, "a"}, {0, "b"}}), pickersJson("PERIOD").c_str(), m_collected.callback());
    EXPECT_EQ(m_collected.results(), (std::vector<Answer>{{0, "a"}, {0, "b"}, {ERR_CALLBACK_TIMEOUT, ""}}));

    // An answer coded 65535 is no answer; its text comes with the time-out.
    m_collected.clear();
    // An early answer with the time-out code is not delivered as an answer; only its text
    // reappears in the time-out.
    exportCollectorCallBack(operation({{ERR_CALLBACK_TIMEOUT, "sentinel"}}), pickersJson("ONCE").c_str(),
                            m_collected.callback());
    EXPECT_EQ(m_collected.results(), (std::vector<Answer>{{ERR_CALLBACK_TIMEOUT, "sentinel"}}));
    // The ended call's callback takes late answers and drops them.
    inner()(0, "late");
    EXPECT_EQ(m_collected.results().size(), 1u);
}

TEST_F(CollectorWait, AnswersFromAnotherThreadAreQueued) {
    std::thread feeder;
    // On answer "0", the hook starts a feeder thread and joins it while still inside the host
    // callback, so all four later answers are queued while the host is busy.
    m_collected.setHook([&](const Answer& a) {
        if (a.text == "0") {
            // While the host works on the first answer, three more arrive.
            feeder = std::thread([this] {
                for (const char* t : {"1", "2", "3"}) inner()(0, t);
                inner()(6, "end");
            });
            feeder.join();
        }
    });
    exportCollectorCallBack(operation({{0, "0"}}), pickersJson("PERIOD").c_str(), m_collected.callback());
    // The queue is drained in order after the hook returns, and code 6 ends the call.
    EXPECT_EQ(m_collected.results(), (std::vector<Answer>{{0, "0"}, {0, "1"}, {0, "2"}, {0, "3"}, {6, "end"}}));
    m_collected.setHook(nullptr);

    // A failing operation or an empty host callback end the call quietly.
    m_collected.clear();
    // A throwing operation ends the call without any answer, not even a time-out.
    exportCollectorCallBack([](const char*, DorvanCompletion) { throw std::runtime_error("no"); },
                            pickersJson("PERIOD").c_str(), m_collected.callback());
    // Runs with an empty host callback; m_collected is not passed here, so the empty check below
    // covers only the other two calls.
    exportCollectorCallBack(operation({{0, "x"}}), pickersJson("PERIOD").c_str(), DorvanCompletion());
    // A null operation also ends the call without an answer.
    exportCollectorCallBack(nullptr, pickersJson("PERIOD").c_str(), m_collected.callback());
    EXPECT_TRUE(m_collected.results().empty());
}

}  // namespace

}  // namespace exportdevices_test
