// Display and audio exports end to end: the public header, a started core and
// the fake terminal on loopback. Each TEST runs in its own process: one core each.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "datamanager/datamanager.h"
#include "dorvancore.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "exporthost.h"
#include "jsonserializer/jsonmodel.h"
#include "terminaltexts.h"

namespace exportdisplay_test {

using dorvan_test::Answer;
using dorvan_test::FakeReply;
using dorvan_test::ReceivedRequest;
using dorvan_test::kitSource;
using dorvan_test::taskReply;
using json = nlohmann::json;

namespace {

using Export = void (*)(const char*, DorvanCallback);

const std::string kSn = "SN-DISPLAY-1";

// Builds the JSON parameter every export here takes, with kSn as "sn". rest is a member list
// without braces: withSn() gives {"sn":"SN-DISPLAY-1"} and withSn(R"("extra":1)") gives
// {"sn":"SN-DISPLAY-1","extra":1}.
std::string withSn(const std::string& rest = "") {
    return R"({"sn":")" + kSn + "\"" + (rest.empty() ? "" : "," + rest) + "}";
}

class ExportDisplay : public dorvan_test::ExportHost {
protected:
    // Each ASSERT_NO_FATAL_FAILURE ends SetUp on a fatal failure, so no test body runs against a
    // core whose start or login under kSn did not settle.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ExportHost::SetUp());
        ASSERT_NO_FATAL_FAILURE(loginSettled(kSn));
    }
    // The fake terminal records each request the core sends and answers with the replies
    // registered on it.
    dorvan_test::FakeTerminal& term() { return m_term; }
};

// One export that maps to exactly one terminal request. command, subCode and method are the triple
// expected on the wire and used to register the fake reply: 4 in every set row, 5 in every read
// row. body is the exact text expected in the request.
struct SettingRow {
    const char* name;
    Export fn;
    std::string param;
    uint16_t command;
    uint8_t subCode;
    uint8_t method;
    std::string body;  // "" for the reads
};

// The rows show how the core rewrites a set's input. A "source" given by the caller is dropped and
// kitSource() is sent instead. A given "type" is replaced by a fixed one such as
// "SCREEN_BRIGHTNESS". Keys come out sorted. Ratios pass through single precision: 33.3 goes out
// as 33.29999923706055. setVideoControlInfo keeps its own source. Its condition strings are parsed
// into objects, with defaults added.
std::vector<SettingRow> settingRows() {
    const std::string k = kitSource();
    return {
        {"setBrightnessAdjustMode", setBrightnessAdjustMode,
         withSn(R"("brightnessAdjustModeInfo":{"mode":"AUTO","type":"X","source":{"type":9,"platform":9}})"), 24, 3, 4,
         R"({"mode":"AUTO","source":)" + k + R"(,"type":"SCREEN_BRIGHTNESS"})"},
        {"getBrightnessAdjustMode", getBrightnessAdjustMode, withSn(R"("extra":1)"), 24, 3, 5, ""},
        {"setScreenBrightness", setScreenBrightness, withSn(R"("screenBrightnessInfo":{"ratio":33.3})"), 24, 1, 4,
         R"({"ratio":33.29999923706055,"source":)" + k + "}"},
        {"getScreenBrightness", getScreenBrightness, withSn(), 24, 1, 5, ""},
        {"getBrightnessPolicy", getBrightnessPolicy, withSn(R"("brightnessPolicyInfo":{"isSupportCompleteCron":true})"),
         24, 2, 5, R"({"isSupportCompleteCron":true})"},
        {"setBrightnessPolicy", setBrightnessPolicy,
         withSn(R"("taskInfo":{"type":"T","source":{"type":7},"enable":true,"conditions":[],"timeStamp":"ts"})"), 24, 2,
         4, R"({"conditions":[],"enable":true,"source":)" + k + R"(,"timeStamp":"ts","type":"T"})"},
        {"getEnvironmentBrightness", getEnvironmentBrightness, withSn(), 26, 0, 5, ""},
        {"setScreenPowerMode", setScreenPowerMode, withSn(R"("taskInfo":{"mode":"M","type":"x"})"), 31, 3, 4,
         R"({"mode":"M","source":)" + k + R"(,"type":"SCREENPOWER"})"},
        {"getScreenPowerMode", getScreenPowerMode, withSn(), 31, 3, 5, ""},
        {"setScreenPowerState", setScreenPowerState, withSn(R"("taskInfo":{"state":"OPEN"})"), 31, 1, 4,
         R"({"source":)" + k + R"(,"state":"OPEN","type":"SCREENPOWER"})"},
        {"getScreenPowerState", getScreenPowerState, withSn(), 31, 1, 5, ""},
        {"getScreenPowerPolicy", getScreenPowerPolicy, withSn(), 31, 2, 5, ""},
        {"setScreenPowerPolicy", setScreenPowerPolicy,
         withSn(R"("taskInfo":{"enable":true,"conditions":[{"cron":["c"],"action":"CLOSE","enable":false},)"
                R"({"cron":[],"action":"","enable":true}]})"),
         31, 2, 4,
         R"({"conditions":[{"action":"CLOSE","cron":["c"],"enable":false},{"action":"","cron":[],"enable":true}],)"
         R"("enable":true,"source":)" + k + R"(,"type":"SCREENPOWER"})"},
        {"getColorTemperature", getColorTemperature, withSn(), 25, 0, 5, ""},
        {"setColorTemperature", setColorTemperature, withSn(R"("colorTemperatureInfo":{"colorTemperature":6500.7})"), 25,
         0, 4, R"({"colorTemperature":6500})"},
        {"getScreenUnitTemp", getScreenUnitTemp, withSn(), 29, 0, 5, ""},
        {"getVideoControlInfo", getVideoControlInfo, withSn(), 39, 1, 5, ""},
        {"setVideoControlInfo", setVideoControlInfo,
         withSn(R"("videdSourceInfo":{"videoSource":2,"source":{"type":5,"platform":6},)"
                R"("conditions":["{\"cron\":\"c\",\"source\":1}"]})"),
         39, 1, 4,
         R"({"conditions":[{"cron":"c","enable":false,"source":1}],"isScale":false,"offsetX":0,"offsetY":0,)"
         R"("source":{"platform":6,"type":5},"type":"","videoMode":0,"videoSource":2})"},
        {"setVideoEDID", setVideoEDID, withSn(R"("taskInfo":{"width":1920,"height":1080,"fieldRate":30})"), 39, 2, 4,
         R"({"fieldRate":60,"height":1080,"width":1920})"},
        {"getVideoEDID", getVideoEDID, withSn(), 39, 2, 5, ""},
        {"getVolume", getVolume, withSn(), 38, 0, 5, ""},
        {"setVolume", setVolume, withSn(R"("volumeInfo":{"ratio":100})"), 38, 0, 4,
         R"({"ratio":100.0,"source":)" + k + "}"},
    };
}

// For every setting export, exactly one request goes out, with the row's triple, param 0 and a
// normal link. The terminal's code and text come back to the host unchanged.
TEST_F(ExportDisplay, PerSettingExportsSendOneRequestAndHandTheReplyBack) {
    // i alternates the reply code between 0 and 7, so both a success and an error code are shown
    // reaching the host untouched.
    int i = 0;
    for (const SettingRow& row : settingRows()) {
        SCOPED_TRACE(row.name);
        term().clearRecords();
        // The reply goes back byte for byte, code and all, JSON or not.
        const uint16_t code = (i++ % 2) ? 7 : 0;
        const std::string reply = std::string("reply of ") + row.name + " {not json";
        // The reply is bound to this row's exact (command, subCode, method). A request on any
        // other triple would not get it.
        term().reply(row.command, row.subCode, row.method, FakeReply::error(code, reply));
        EXPECT_EQ(one(row.fn, row.param), (Answer{code, reply}));
        const auto sent = term().requests();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].command, row.command);
        EXPECT_EQ(sent[0].subCode, row.subCode);
        EXPECT_EQ(sent[0].method, row.method);
        EXPECT_EQ(sent[0].param, 0);
        EXPECT_EQ(sent[0].link, en_NORMAL);
        // A read row's body is "", so read exports send no body at all. The "extra" member in
        // getBrightnessAdjustMode's parameter is not forwarded.
        EXPECT_EQ(sent[0].body, row.body);
    }
}

// Range checks on ratios. A refused value answers ERR_VALUE_RANGE with "valueRangeError" and sends
// nothing. The limits act on the single-precision value: brightness accepts -0.9 and 100.9 but
// refuses -1 and 101. 100.99999999 rounds to 101.0f and is refused. Volume accepts 0 to 100;
// 100.000001 rounds to 100.0f and passes, while 100.00001 stays above 100 and is refused.
TEST_F(ExportDisplay, BrightnessAndVolumeRanges) {
    struct Row {
        Export fn;
        const char* key;
        const char* ratio;
        const char* sent;  // nullptr: refused
    };
    const Row rows[] = {
        {setScreenBrightness, "screenBrightnessInfo", "-0.9", "-0.8999999761581421"},
        {setScreenBrightness, "screenBrightnessInfo", "-0.5", "-0.5"},
        {setScreenBrightness, "screenBrightnessInfo", "0", "0.0"},
        {setScreenBrightness, "screenBrightnessInfo", "100.9", "100.9000015258789"},
        {setScreenBrightness, "screenBrightnessInfo", "-1", nullptr},
        {setScreenBrightness, "screenBrightnessInfo", "101", nullptr},
        {setScreenBrightness, "screenBrightnessInfo", "100.99999999", nullptr},
        {setScreenBrightness, "screenBrightnessInfo", "1e10", nullptr},
        {setScreenBrightness, "screenBrightnessInfo", "-1e10", nullptr},
        {setScreenBrightness, "screenBrightnessInfo", "1e300", nullptr},
        {setVolume, "volumeInfo", "0", "0.0"},
        {setVolume, "volumeInfo", "100", "100.0"},
        {setVolume, "volumeInfo", "100.000001", "100.0"},
        {setVolume, "volumeInfo", "100.00001", nullptr},
        {setVolume, "volumeInfo", "100.5", nullptr},
        {setVolume, "volumeInfo", "-1e-9", nullptr},
        {setVolume, "volumeInfo", "-1", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " " + row.ratio);
        term().clearRecords();
        // With key "volumeInfo" and ratio "100.5", this sends
        // {"sn":"SN-DISPLAY-1","volumeInfo":{"ratio":100.5}}.
        const auto answer = one(row.fn, withSn("\"" + std::string(row.key) + R"(":{"ratio":)" + row.ratio + "}"));
        if (!row.sent) {
            EXPECT_EQ(answer, (Answer{ERR_VALUE_RANGE, "valueRangeError"}));
            EXPECT_TRUE(term().requests().empty());
            continue;
        }
        EXPECT_EQ(answer.code, 0);
        ASSERT_EQ(term().requests().size(), 1u);
        // An accepted ratio is sent as a double next to kitSource(), even when the host gave a
        // whole number: "0" goes out as 0.0.
        EXPECT_EQ(term().requests()[0].body, std::string(R"({"ratio":)") + row.sent + R"(,"source":)" + kitSource() + "}");
    }
}

// One export that travels as a single task in a taskArray on command 153. action is 4 for sets and
// 5 for reads. type is the task's type string. missingKey is the key named in the parse error that
// brokenData causes.
struct TaskRow {
    const char* name;
    Export fn;
    std::string param;
    std::string type;
    int action;
    std::string data;        // the task's data (sets)
    std::string replyData;   // the terminal's data (reads)
    std::string answer;      // the host's answer to it (reads)
    std::string brokenData;  // data that lacks a key of the record (reads)
    std::string missingKey;
};

std::vector<TaskRow> taskRows() {
    // Already in sorted key order, so the two video reads hand it back unchanged. The policy read
    // only places its "conditions" in front.
    const std::string videoStatus =
        R"("enable":true,"isScale":false,"offsetX":1,"offsetY":-2,"orderId":5,"videoMode":3,"videoSource":4)";
    return {
        {"setManualBrightnessFor0x99", setManualBrightnessFor0x99, withSn(R"("data":{"ratio":150})"),
         "MANUAL_BRIGHTNESS", 4, R"({"ratio":150.0})", "", "", "", ""},
        {"setPolicyBrightnessFor0x99", setPolicyBrightnessFor0x99,
         withSn(R"("taskInfo":{"enable":true,"conditions":[{"type":1,"enable":true}],"segmentConfig":{"args":[]},"timeStamp":"t"})"),
         "POLICY_BRIGHTNESS", 4,
         R"({"conditions":[{"args":[],"cron":[],"enable":true,"endTime":"","startTime":"","type":1}],"enable":true,)"
         R"("segmentConfig":{"args":[]},"timeStamp":"t"})",
         "", "", "", ""},
        {"setScreenPowerManual0x99", setScreenPowerManual0x99, withSn(R"("taskInfo":{"state":""})"),
         "SCREEN_POWER_MANUAL", 4, R"({"state":""})", "", "", "", ""},
        {"setScreenPowerPolicy0x99", setScreenPowerPolicy0x99,
         withSn(R"("taskInfo":{"enable":false,"conditions":[{"cron":["b"],"action":"x","enable":true},{"cron":["a"],"action":"y","enable":false}]})"),
         "SCREEN_POWER_POLICY", 4,
         R"({"conditions":[{"action":"x","cron":["b"],"enable":true},{"action":"y","cron":["a"],"enable":false}],"enable":false})",
         "", "", "", ""},
        {"setVideoSourceManualFor0x99", setVideoSourceManualFor0x99, withSn(R"("data":{"videoSource":2})"),
         "VIDEO_SOURCE_SWITCH_MANUAL", 4, R"({"videoSource":2})", "", "", "", ""},
        {"setVideoSourcePolicyFor0x99", setVideoSourcePolicyFor0x99,
         withSn(R"("data":{"enable":true,"conditions":[{"cron":"c2","source":2,"enable":true},{"cron":"c1","source":1,"enable":false}]})"),
         "VIDEO_SOURCE_SWITCH_POLICY", 4,
         R"({"conditions":[{"cron":"c2","enable":true,"source":2},{"cron":"c1","enable":false,"source":1}],"enable":true})",
         "", "", "", ""},
        {"GetScreenPowerManual0x99", GetScreenPowerManual0x99, withSn(), "SCREEN_POWER_MANUAL", 5, "",
         R"({"state":"OPEN","extra":1})", R"({"state":"OPEN"})", "{}", "state"},
        {"GetScreenPowerPolicyFor0x99", GetScreenPowerPolicyFor0x99, withSn(), "SCREEN_POWER_POLICY", 5, "",
         R"({"source":{"type":1,"platform":2},"enable":true,"conditions":[{"cron":["c"],"action":"a","enable":true}]})",
         R"({"conditions":[{"action":"a","cron":["c"],"enable":true}],"enable":true,"source":{"platform":2,"type":1}})",
         R"({"enable":true,"conditions":[]})", "source"},
        {"getVideoSourceManualFor0x99", getVideoSourceManualFor0x99, withSn(), "VIDEO_SOURCE_SWITCH_MANUAL", 5, "",
         "{" + videoStatus + "}", "{" + videoStatus + "}",
         R"({"enable":true,"isScale":false,"offsetX":1,"offsetY":-2,"videoMode":3,"videoSource":4})", "orderId"},
        {"getVideoSourcePolicyFor0x99", getVideoSourcePolicyFor0x99, withSn(), "VIDEO_SOURCE_SWITCH_POLICY", 5, "",
         R"({"conditions":[{"cron":"c","source":1,"enable":true}],)" + videoStatus + "}",
         R"({"conditions":[{"cron":"c","enable":true,"source":1}],)" + videoStatus + "}", "{" + videoStatus + "}",
         "conditions"},
    };
}

// Every export in taskRows meets six replies: success, a terminal code, code -1, an empty
// taskArray, text that is not JSON, and data missing a key. Each time, the one request it sends is
// checked.
TEST_F(ExportDisplay, TaskArrayExports) {
    std::string replyText;
    // The handler answers every task request with whatever replyText holds at that moment. It
    // captures by reference, so each case sets replyText before calling the export.
    onTaskRequest([&replyText](const ReceivedRequest&, FakeReply& reply) {
        reply = FakeReply::ok(replyText);
        return true;
    });
    for (const TaskRow& row : taskRows()) {
        SCOPED_TRACE(row.name);
        const bool read = row.action == 5;
        // Set rows get "{}" as reply data. The "data missing a key" case shows sets never parse
        // the returned data.
        const std::string data = read ? row.replyData : "{}";
        struct Case {
            const char* name;
            std::string reply;
            uint16_t code;
            std::string text;
        };
        // A nonzero terminal code still carries a read's decoded data back with it. Code -1
        // becomes 1 with its own text. An empty taskArray gives ERR_CALLBACK_DATA. Unparsable text
        // gives ERR_JSON: reads pass the library's message, sets say "json error".
        const std::vector<Case> cases = {
            {"data", taskReply(row.type, 0, data), 0, read ? row.answer : ""},
            {"error code", taskReply(row.type, 3, data), 3, read ? row.answer : ""},
            {"error code -1", taskReply(row.type, -1, data), 1, "terminal error code -1"},
            {"no task", R"({"currentTime":"t","taskArray":[]})", ERR_CALLBACK_DATA, "callback data is error"},
            {"not json", "{oops", ERR_JSON,
             read ? "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error while parsing object "
                    "key - invalid literal; last read: '{o'; expected string literal"
                  : "json error"},
            {"data missing a key", taskReply(row.type, 0, read ? row.brokenData : "{}"), uint16_t(read ? ERR_JSON : 0),
             read ? "[json.exception.out_of_range.403] key '" + row.missingKey + "' not found" : ""},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            term().clearRecords();
            replyText = c.reply;
            EXPECT_EQ(one(row.fn, row.param), (Answer{c.code, c.text}));
            const auto sent = term().requests();
            ASSERT_EQ(sent.size(), 1u);
            // Every task export uses command 153 with subCode 0 and method 0, unlike the
            // per-setting triples.
            EXPECT_EQ(sent[0].command, 153);
            EXPECT_EQ(sent[0].subCode, 0);
            EXPECT_EQ(sent[0].method, 0);
            EXPECT_EQ(sent[0].link, en_NORMAL);
            // The expected task has keys in sorted order and always orderId -1. "data" is present
            // only for sets, so a read's task is just action, orderId and type.
            std::string task = R"({"action":)" + std::to_string(row.action);
            if (!read) task += R"(,"data":)" + row.data;
            task += R"(,"orderId":-1,"type":")" + row.type + "\"}";
            EXPECT_EQ(sent[0].body, R"({"source":)" + kitSource() + R"(,"taskArray":[)" + task + "]}");
        }
    }
}

// The brightness policy's form and layout follow what the store holds.
TEST_F(ExportDisplay, BrightnessPolicyFollowsStoredCapabilitiesAndFirmware) {
    // Two conditions and a segment table. A type-2 condition with its own segments, a type-1
    // condition with args and segments, and a segmentConfig holding segments and
    // opticalFailureInfo.
    const std::string param = withSn(
        R"("taskInfo":{"type":"B","source":{"type":9},"enable":true,"timeStamp":"ts","conditions":[)"
        R"({"type":2,"enable":true,"segments":[{"environmentBrightness":1,"screenBrightness":9.5}]},)"
        R"({"type":1,"enable":false,"args":[7],"segments":[{"environmentBrightness":2,"screenBrightness":3.5}]}],)"
        R"("segmentConfig":{"args":[1],"segments":[{"environmentBrightness":10,"screenBrightness":55.7}],)"
        R"("opticalFailureInfo":{"enable":true,"screenBrightness":20.5}}})");
    // Expected body. whole cuts brightness values to integers: 55.7 to 55, 20.5 to 20, 3.5 to 3.
    // The type-2 condition always carries the segmentConfig's table in place of its own segments,
    // while type 1 keeps its own. segmentTable decides whether segmentConfig itself is sent.
    auto body = [](bool whole, bool segmentTable) {
        const std::string seg = whole ? "55" : "55.7", optical = whole ? "20" : "20.5", own = whole ? "3" : "3.5";
        const std::string table = R"("opticalFailureInfo":{"enable":true,"screenBrightness":)" + optical +
                                  R"(},"segments":[{"environmentBrightness":10,"screenBrightness":)" + seg + "}]";
        std::string b = R"({"conditions":[{"args":[],"cron":[],"enable":true,"endTime":"",)" + table +
                        R"(,"startTime":"","type":2},{"args":[7],"cron":[],"enable":false,"endTime":"",)"
                        R"("segments":[{"environmentBrightness":2,"screenBrightness":)" + own +
                        R"(}],"startTime":"","type":1}],"enable":true,)";
        if (segmentTable) b += R"("segmentConfig":{"args":[1],)" + table + "},";
        return b + R"("source":)" + kitSource() + R"(,"timeStamp":"ts","type":"B"})";
    };
    struct Row {
        const char* name;
        const char* configInfo;
        const char* firmwareInfo;
        bool whole;
        bool segmentTable;
    };
    const Row rows[] = {
        {"nothing stored", "", "", false, true},
        {"document without config_info", R"({"version":"1"})", "", true, true},
        {"FloatValue true", R"({"config_info":{"Brightness":{"FloatValue":true}}})", "", false, true},
        {"Brightness without FloatValue", R"({"config_info":{"Brightness":{}}})", "", true, true},
        {"firmware 1.2.9", "", R"({"mainVersion":"1.2.9"})", false, false},
        {"firmware 1.3.0", "", R"({"mainVersion":"1.3.0"})", false, false},
        {"firmware 1.3.0.5", "", R"({"mainVersion":"1.3.0.5"})", false, false},
        {"firmware 1.3.1", "", R"({"mainVersion":"1.3.1"})", false, true},
        {"QX product", "", R"({"mainVersion":"2.0.0","productName":"AQX7"})", false, false},
        {"lower-case qx", "", R"({"mainVersion":"2.0.0","productName":"aqx7"})", false, true},
        {"whole numbers, old firmware", R"({"config_info":{"Brightness":{"FloatValue":false}}})",
         R"({"mainVersion":"1.0"})", true, false},
    };
    // Both fields are rewritten on every row, so nothing a previous row stored carries over to the
    // next.
    IDataManager& store = DataManager::getInstance();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        store.setStringWithSN(kSn, DorvanFieldName::configInfo, row.configInfo);
        store.setStringWithSN(kSn, DorvanFieldName::firmwareInfo, row.firmwareInfo);
        term().clearRecords();
        // Same triple as setBrightnessPolicy in settingRows, registered again after each
        // clearRecords.
        term().reply(24, 2, 4, FakeReply::ok("{}"));
        EXPECT_EQ(one(setBrightnessPolicy, param).code, 0);
        ASSERT_EQ(term().requests().size(), 1u);
        EXPECT_EQ(term().requests()[0].body, body(row.whole, row.segmentTable));
    }

    // Without a segment table a type-2 condition loses its own segments.
    store.setStringWithSN(kSn, DorvanFieldName::configInfo, "");
    store.setStringWithSN(kSn, DorvanFieldName::firmwareInfo, "");
    term().clearRecords();
    // The answer is not checked here, only the body. The caller's empty source is still replaced
    // by kitSource(). The condition's opticalFailureInfo is dropped along with its segments.
    one(setBrightnessPolicy,
        withSn(R"("taskInfo":{"type":"B","source":{},"enable":true,"timeStamp":"","conditions":[)"
               R"({"type":2,"enable":true,"segments":[{"environmentBrightness":1,"screenBrightness":9.5}],)"
               R"("opticalFailureInfo":{"enable":true,"screenBrightness":-1}}]})"));
    ASSERT_EQ(term().requests().size(), 1u);
    EXPECT_EQ(term().requests()[0].body,
              R"({"conditions":[{"args":[],"cron":[],"enable":true,"endTime":"","startTime":"","type":2}],"enable":true,)"
              R"("source":)" + kitSource() + R"(,"timeStamp":"","type":"B"})");

    // Whole numbers take no text among the args; a stored text that is not JSON sends nothing.
    const std::pair<const char*, std::string> failing[] = {
        {R"({"config_info":{"Brightness":{"FloatValue":false}}})",
         withSn(R"("taskInfo":{"type":"B","source":{},"enable":true,"timeStamp":"","conditions":[{"type":1,"enable":true,"args":["x"]}]})")},
        {"{stored", param},
    };
    // firmwareInfo stays empty from the step above, so only configInfo differs between the two
    // failures. Both answer ERR_JSON before any request.
    for (const auto& f : failing) {
        store.setStringWithSN(kSn, DorvanFieldName::configInfo, f.first);
        term().clearRecords();
        EXPECT_EQ(one(setBrightnessPolicy, f.second).code, ERR_JSON);
        EXPECT_TRUE(term().requests().empty());
    }
}

// Order matters: setting rows first, then task rows, exactly as NotLoggedInAnswers65350 collects
// its parameters, so the same index pairs an export with its own parameter.
std::vector<std::pair<const char*, Export>> allExports() {
    std::vector<std::pair<const char*, Export>> all;
    for (const auto& r : settingRows()) all.emplace_back(r.name, r.fn);
    for (const auto& r : taskRows()) all.emplace_back(r.name, r.fn);
    return all;
}

TEST_F(ExportDisplay, MalformedJsonSendsNothing) {
    // 22 setting rows plus 10 task rows. A row added to either table without updating this count
    // fails here first.
    ASSERT_EQ(allExports().size(), 32u);
    for (const auto& e : allExports()) {
        SCOPED_TRACE(e.first);
        term().clearRecords();
        EXPECT_EQ(one(e.second, "{broken").code, ERR_JSON);
        // An "sn" that is not a string fails the same way as unparsable text.
        EXPECT_EQ(one(e.second, R"({"sn":5})").code, ERR_JSON);
        EXPECT_TRUE(term().requests().empty());
    }
}

// After logout every export answers ERR_NOT_LOGINED with "not logined", even with valid
// parameters.
TEST_F(ExportDisplay, NotLoggedInAnswers65350) {
    logout();
    std::vector<std::string> params;
    for (const auto& r : settingRows()) params.push_back(r.param);
    for (const auto& r : taskRows()) params.push_back(r.param);
    const auto all = allExports();
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].first);
        EXPECT_EQ(one(all[i].second, params[i]), (Answer{ERR_NOT_LOGINED, "not logined"}));
    }
    // The loop never calls clearRecords, so this one check covers all 32 calls.
    EXPECT_TRUE(term().requests().empty());
}

}  // namespace

}  // namespace exportdisplay_test
