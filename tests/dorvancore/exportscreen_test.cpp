// Screen, time, play-list and time-zone operations through the public header,
// against the fake terminal and the real FTP server on loopback. Each TEST
// runs in its own process: one core each.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "datamanager/datamanager.h"
#include "dorvancore.h"
#include "dorvancore/dorvancore.h"
#include "dorvanerror.h"
#include "exporthost.h"
#include "filemanager/filemanager.h"
#include "ftpserver.h"
#include "screenconfiguration/screenconfiguration.h"

using dorvan_test::Answer;
using dorvan_test::CallbackProbe;

namespace exportscreen_test {

using dorvan_test::FakeReply;
using dorvan_test::ReceivedRequest;
using json = nlohmann::json;
using namespace std::chrono_literals;

namespace {

// This serial number is stored for the fake terminal and logged in by every test.
const std::string kSn = "SN-SCREEN-1";

// Builds a task-array reply holding one task of the given type and error code. Action 5 and status
// 1 are fixed.
std::string taskReply(const std::string& type, int errorCode, const json& data) {
    return json{{"currentTime", "2024-01-01 00:00:00"},
                {"taskArray", {{{"type", type}, {"action", 5}, {"status", 1}, {"errorCode", errorCode}, {"data", data}}}}}
        .dump();
}

class ExportScreen : public dorvan_test::ExportHost {
protected:
    // SetUp order matters. The FTP server must run first, then the terminal gets its login reply
    // and task handler, then the terminal is stored with the FTP port, and only then is it logged
    // in.
    void SetUp() override {
        // Operation limit 3 s, deletePlayList 1.5 s.
        ASSERT_NO_FATAL_FAILURE(ExportHost::SetUp());
        ASSERT_TRUE(m_ftp.running());

        // The terminal's answer to command 0 carries the serial number, credentials and logged-in
        // flags that the login expects.
        m_term.reply(0, FakeReply::ok(json{{"sn", kSn}, {"username", "admin"}, {"password", "pw"}, {"logined", true},
                                          {"validition", true}}
                                         .dump()));
        // Task-array requests answer by their task type.
        m_term.onRequest([this](const ReceivedRequest& req, FakeReply& reply) {
            // Only task-array requests (command 153) are handled here. Returning false leaves
            // every other command to its fixed reply.
            if (req.command != 153) return false;
            const json body = json::parse(req.body);
            const std::string type = body["taskArray"][0]["type"];
            // FTP_CONFIG hands back the server's password, which the login's follow-up reads
            // store. Any type not matched below gets errorCode 7, which is why the set operations
            // in TaskArrayOperations answer 7.
            if (type == "FTP_CONFIG") reply = FakeReply::ok(taskReply(type, 0, {{"password", m_ftp.password()}}));
            else if (type == "ROTATION" && body["taskArray"][0]["action"] == 5)
                reply = FakeReply::ok(taskReply(type, 0, {{"rotationValue", 180}}));
            else if (type == "DISPLAY_INFO")
                reply = FakeReply::ok(taskReply(type, 0, {{"width", 128}, {"height", 64}, {"rotation", 0}}));
            else if (type == "NTP_CONFIG") reply = FakeReply::ok(R"({"taskArray":[]})");
            else reply = FakeReply::ok(taskReply(type, 7, json::object()));
            return true;
        });
        storeTerminal(kSn);
        // The stored FTP port points transfers at the loopback server.
        store().setStringWithSN(kSn, DorvanFieldName::ftpPort, std::to_string(m_ftp.port()));
        ASSERT_NO_FATAL_FAILURE(login(kSn));
        ASSERT_NO_FATAL_FAILURE(expectLoginAnswered0(kSn));
        // The login's own follow-up reads store the FTP password.
        ASSERT_TRUE(m_term.waitFor([this] {
            return store().getStringFromSN(kSn, DorvanFieldName::passWordFtp) == m_ftp.password();
        }));
        m_term.clearRecords();
    }


    // Waits until at least one request with this command has arrived, then returns the latest one.
    // If none arrives, the wait failure is recorded and an empty request is returned so the test
    // goes on.
    ReceivedRequest lastRequest(uint16_t command) {
        EXPECT_TRUE(m_term.waitFor([&] { return !m_term.requests(command).empty(); }));
        auto all = m_term.requests(command);
        return all.empty() ? ReceivedRequest{} : all.back();
    }

    // m_hostDir is the host-side folder that receives downloads and holds files to upload.
    dorvan_test::TestRoot m_hostDir;
    dorvan_test::FtpServer m_ftp;
};

// Each row names the call, its parameter, and the command, sub-code and method the terminal must
// see, with the body sent. The terminal's text comes back unchanged with code 0.
TEST_F(ExportScreen, PassThroughOperations) {
    const std::string sn = json{{"sn", kSn}}.dump();
    const std::string play = json{{"sn", kSn}, {"identifier", "L7"}, {"other", 1}}.dump();
    struct Row {
        const char* name;
        void (*fn)(const char*, DorvanCallback);
        std::string param;
        uint16_t command;
        uint8_t subCode;
        uint8_t method;
        std::string body;
    };
    // calibrateTime replaces utcTimeMillis with currentTime read as UTC, giving 86400000 instead
    // of 5. getIsUseDayLightTime sends only timeZone and an empty gmt. setAutoSpliceInfo fills in
    // a zeroed info, finishData wraps its type in an array, and the play calls send only
    // "identifier".
    const Row rows[] = {
        {"getCurrentTimeAndZone", getCurrentTimeAndZone, sn, 16, 0, 5, ""},
        {"calibrateTime", calibrateTime,
         json{{"sn", kSn}, {"currentTime", "1970-01-02 00:00:00"},
              {"timeZoneInfo", {{"utcTimeMillis", 5}, {"timeZone", "UTC"}, {"isTimeOffsetEnable", false}, {"timeOffsetValue", 0}}}}
             .dump(),
         16, 0, 1,
         R"({"beginTime":"","endTime":"","gmt":"","isTimeOffsetEnable":false,"timeOffsetValue":0,"timeZone":"UTC","utcTimeMillis":86400000})"},
        {"getIsUseDayLightTime", getIsUseDayLightTime,
         json{{"sn", kSn}, {"isUseDayLightTimeData", {{"timeZone", "Europe/Paris"}}}}.dump(), 16, 1, 5,
         R"({"gmt":"","timeZone":"Europe/Paris"})"},
        {"getScreenAttribute", getScreenAttribute, sn, 27, 1, 5, ""},
        {"setScreenAttribute", setScreenAttribute,
         json{{"sn", kSn}, {"screenAttribute", {{"screenAttributes", json::array()}}}}.dump(), 27, 1, 4,
         R"({"screenAttributes":[]})"},
        {"getPlaylogPath", getPlaylogPath, sn, 53, 1, 5, ""},
        {"GetSpliceInfo", GetSpliceInfo, sn, 73, 0, 5, ""},
        {"SetSpliceInfo", SetSpliceInfo,
         json{{"sn", kSn}, {"SpliceInfo", {{"order", 2}, {"width", 64}, {"height", 32}, {"offsetX", 1}, {"offsetY", 0},
                                           {"videoSource", 1}, {"isScale", true}, {"orderNum", 4}}}}
             .dump(),
         73, 0, 4,
         R"({"height":32,"isScale":true,"offsetX":1,"offsetY":0,"order":2,"orderNum":4,"videoSource":1,"width":64})"},
        {"getAutoSpliceInfo", getAutoSpliceInfo, sn, 73, 1, 5, ""},
        {"setAutoSpliceInfo", setAutoSpliceInfo, json{{"sn", kSn}, {"data", {{"enable", true}}}}.dump(), 73, 1, 4,
         R"({"enable":true,"info":{"direction":0,"mode":0,"totalLength":0}})"},
        {"startGetAvailableMemoryData", startGetAvailableMemoryData, sn, 33, 3, 5, ""},
        {"finishData", finishData, json{{"sn", kSn}, {"type", "X"}}.dump(), 36, 1, 3, R"({"type":["X"]})"},
        {"getProgramInfo", getProgramInfo, sn, 30, 1, 5, ""},
        {"startPlay", startPlay, play, 30, 2, 9, R"({"identifier":"L7"})"},
        {"pausePlay", pausePlay, play, 30, 2, 12, R"({"identifier":"L7"})"},
        {"resumePlay", resumePlay, play, 30, 2, 10, R"({"identifier":"L7"})"},
        {"deletePlayList", deletePlayList,
         json{{"sn", kSn}, {"taskInfo", {{"solutions", {{{"identifier", "L7"}, {"name", "n"}}}}}}}.dump(), 30, 1, 3,
         R"({"solutions":[{"identifier":"L7","name":"n"}]})"},
    };
    // Records are cleared per row, so lastRequest sees only that row's request.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_term.clearRecords();
        m_term.reply(row.command, FakeReply::ok(R"({"answer":"x"})"));
        EXPECT_EQ(one(row.fn, row.param), (Answer{0, R"({"answer":"x"})"}));
        const ReceivedRequest req = lastRequest(row.command);
        EXPECT_EQ(req.subCode, row.subCode);
        EXPECT_EQ(req.method, row.method);
        EXPECT_EQ(req.link, en_NORMAL);
        EXPECT_EQ(req.body, row.body);
        // Malformed parameters answer 16 and send nothing.
        m_term.clearRecords();
        // Only command 153 is answered by the SetUp handler. Here, though, an unparsable parameter
        // must stop the call before it reaches any terminal command.
        EXPECT_EQ(one(row.fn, "{").code, ERR_JSON);
        EXPECT_TRUE(m_term.requests(row.command).empty());
    }
    // The splice order and video source are kept for the terminal.
    EXPECT_EQ(DataManager::getInstance().getStringFromSN(kSn, DorvanFieldName::screenMosaicInfo),
              R"({"order":2,"videoSource":1})");
    // A terminal's failure passes through unchanged.
    m_term.reply(53, FakeReply::error(9, "no log"));
    // The terminal's error code and text pass through unchanged.
    EXPECT_EQ(one(getPlaylogPath, sn), (Answer{9, "no log"}));
    // calibrateTime with an unreadable time answers 16 and sends nothing.
    m_term.clearRecords();
    EXPECT_EQ(one(calibrateTime, json{{"sn", kSn}, {"currentTime", "yesterday"},
                                      {"timeZoneInfo", {{"utcTimeMillis", 5}, {"timeZone", "UTC"},
                                                        {"isTimeOffsetEnable", false}, {"timeOffsetValue", 0}}}}
                                     .dump())
                  .code,
              ERR_JSON);
    EXPECT_TRUE(m_term.requests(16).empty());
}

// Task-array calls send a single task on command 153. Setting rotation uses action 4, and the
// answer code is the task's errorCode, which the SetUp handler sets to 7.
TEST_F(ExportScreen, TaskArrayOperations) {
    EXPECT_EQ(one(setRotation, json{{"sn", kSn}, {"taskInfo", {{"rotationValue", 90}}}}.dump()).code, 7);
    json body = json::parse(lastRequest(153).body);
    EXPECT_EQ(body["taskArray"].dump(), R"([{"action":4,"data":{"rotationValue":90},"type":"ROTATION"}])");

    // getRotation answers only the task's data, while getDisplayInfo answers the terminal's whole
    // reply text.
    EXPECT_EQ(one(getRotation, json{{"sn", kSn}}.dump()), (Answer{0, R"({"rotationValue":180})"}));
    const auto display = one(getDisplayInfo, json{{"sn", kSn}}.dump());
    EXPECT_EQ(display.code, 0);
    EXPECT_EQ(display.text, taskReply("DISPLAY_INFO", 0, {{"width", 128}, {"height", 64}, {"rotation", 0}}));

    const json oss = {{"accessid", "AK"}, {"host", "https://oss.local"}, {"policy", "POLICY-SECRET-9"},
                      {"signature", "SIGNATURE-SECRET-9"}, {"expire", "1"}, {"callback", "cb"}, {"dir", "d/"}};
    m_term.clearRecords();
    // The screenshot task is sent with the fixed orderId 123456 and action 4. Its upload
    // information is forwarded unchanged.
    EXPECT_EQ(one(setScreenShot, json{{"sn", kSn}, {"taskInfo", {{"uploadOssInfo", oss}, {"sessionID", "s1"}}}}.dump()).code, 7);
    body = json::parse(lastRequest(153).body);
    EXPECT_EQ(body["taskArray"][0]["orderId"], 123456);
    EXPECT_EQ(body["taskArray"][0]["action"], 4);
    EXPECT_EQ(body["taskArray"][0]["data"]["uploadOssInfo"], oss);

    m_term.clearRecords();
    const json zone = {{"utcTimeMillis", 1718000000123LL}, {"timeZone", "UTC"}, {"gmt", "GMT"}, {"isTimeOffsetEnable", true},
                       {"beginTime", "b"}, {"endTime", "e"}, {"timeOffsetValue", 1}};
    // setTimeAndZone uses action 1 and forwards the zone object as the task's data.
    EXPECT_EQ(one(setTimeAndZone, json{{"sn", kSn}, {"taskInfo", zone}}.dump()).code, 7);
    body = json::parse(lastRequest(153).body);
    EXPECT_EQ(body["taskArray"][0]["orderId"], 123456);
    EXPECT_EQ(body["taskArray"][0]["action"], 1);
    EXPECT_EQ(body["taskArray"][0]["data"], zone);

    // A code-0 reply that does not fit answers 16.
    m_term.onRequest([](const ReceivedRequest& req, FakeReply& reply) {
        if (req.command != 153) return false;
        reply = FakeReply::ok(R"({"taskArray":[{"type":"ROTATION","action":5,"status":1,"errorCode":0}]})");
        return true;
    });
    EXPECT_EQ(one(getRotation, json{{"sn", kSn}}.dump()).code, ERR_JSON);
    EXPECT_EQ(one(getDisplayInfo, json{{"sn", kSn}}.dump()).code, ERR_JSON);

    // The log must contain neither the OSS policy or signature values nor the FTP password.
    const std::string log = logText();
    EXPECT_EQ(log.find("POLICY-SECRET-9"), std::string::npos);
    EXPECT_EQ(log.find("SIGNATURE-SECRET-9"), std::string::npos);
    EXPECT_EQ(log.find(m_ftp.password()), std::string::npos);
}

TEST_F(ExportScreen, NetworkTimingByFirmware) {
    const std::string sn = json{{"sn", kSn}}.dump();
    // Nothing stored: the task-array query, NTP only without the LoRa flag.
    EXPECT_EQ(one(getNetTimingInfo, sn).text, R"({"taskArray":[]})");
    EXPECT_EQ(json::parse(lastRequest(153).body)["taskArray"].dump(), R"([{"action":5,"type":"NTP_CONFIG"}])");

    DataManager::getInstance().setStringWithSN(kSn, DorvanFieldName::firmwareInfo, R"({"mainVersion":"1.4.0"})");
    // With mainVersion 1.4.0 stored, the query goes to command 50 (sub-code 0, method 5), and the
    // classic record that comes back is turned into a task array.
    m_term.reply(50, 0, 5, FakeReply::ok(R"({"enable":true,"ntp":{"enable":true,"server":"ntp.local"},)"
                                         R"("lora":{"address":1,"channel":2,"enable":false,"groupId":"g","mode":"SLAVE"},"gps":{}})"));
    const auto older = one(getNetTimingInfo, sn);
    EXPECT_EQ(older.code, 0);
    const json answer = json::parse(older.text);
    // The first task is NTP_CONFIG, built from the record's "ntp" part.
    EXPECT_EQ(answer["taskArray"][0].dump(), R"({"action":5,"data":{"enable":true,"server":"ntp.local"},"status":1,"type":"NTP_CONFIG"})");
    // The second task's regulation flags have every flag true except environmentalMonitoring.
    EXPECT_EQ(answer["taskArray"][1]["data"]["regulation"].dump(),
              R"({"brightnessEnable":true,"environmentalMonitoring":false,"timeEnable":true,"volumeEnable":true})");
    // When command 50 fails, the code passes through, and the LORA_SYNC task is reported with
    // status 2 and that errorCode.
    m_term.reply(50, 0, 5, FakeReply::error(12, "busy"));
    const auto failed = one(getNetTimingInfo, sn);
    EXPECT_EQ(failed.code, 12);
    EXPECT_EQ(json::parse(failed.text)["taskArray"][1].dump(), R"({"action":5,"errorCode":12,"status":2,"type":"LORA_SYNC"})");
    // A code-0 reply that is no timing record answers 16.
    m_term.reply(50, 0, 5, FakeReply::ok("[]"));
    EXPECT_EQ(one(getNetTimingInfo, sn).code, ERR_JSON);

    // Setting folds the tasks into the older record.
    const json set = {{"sn", kSn},
                      {"TimingInfo",
                       {{"source", {{"type", 0}, {"platform", 1}}},
                        {"taskArray",
                         {{{"type", "LORA_SYNC"}, {"action", 4},
                           {"data", {{"address", 1}, {"channel", 2}, {"enable", false}, {"groupId", "g"}, {"mode", "M"},
                                     {"regulation", {{"timeEnable", true}, {"brightnessEnable", true}, {"volumeEnable", true},
                                                     {"environmentalMonitoring", true}}}}}},
                          {{"type", "NTP_CONFIG"}, {"action", 4}, {"data", {{"enable", true}, {"server", "s"}}}}}}}}};
    // On the older firmware, setting folds both tasks into one classic record of type NET_TIMING,
    // sent on command 50.
    m_term.reply(50, 0, 4, FakeReply::ok("{}"));
    EXPECT_EQ(one(setNetTimingInfo, set.dump()).code, 0);
    const json classic = json::parse(lastRequest(50).body);
    EXPECT_EQ(classic["enable"], true);
    EXPECT_EQ(classic["type"], "NET_TIMING");
    EXPECT_EQ(classic["lora"]["groupId"], "g");
    EXPECT_EQ(classic["ntp"]["server"], "s");

    DataManager::getInstance().setStringWithSN(kSn, DorvanFieldName::firmwareInfo, R"({"mainVersion":"1.4.1.5"})");
    m_term.clearRecords();
    one(setNetTimingInfo, set.dump());
    EXPECT_EQ(json::parse(lastRequest(153).body), set["TimingInfo"]);
    EXPECT_TRUE(m_term.requests(50).empty());
}

TEST_F(ExportScreen, ScreenshotOverFtp) {
    // The bytes include a NUL, so the string is built with an explicit length. This checks that
    // the transfer keeps every byte.
    static const char kPicture[] = "\x89PNG\r\n\x1a\n picture bytes \0 end";
    const std::string picture(kPicture, sizeof kPicture - 1);
    m_ftp.putFile("shots/a.png", picture);
    m_term.reply(23, FakeReply::ok(R"({"path":"/shots/a.png"})"));
    auto shot = [&](const std::string& name, const std::string& dir) {
        return json{{"sn", kSn}, {"width", 10}, {"height", 5}, {"downLoadDirectoryPath", dir}, {"pictureName", name},
                    {"pictureType", 0}, {"type", "JPG"}}
            .dump();
    };
    // The download reads the remote path from the command 23 reply, fetches that file over FTP,
    // and stores it under the given picture name.
    EXPECT_EQ(one(downLoadScreenshot, shot("got.png", m_hostDir.path())).code, 0);
    EXPECT_EQ(dorvan_test::TestRoot::read(m_hostDir.file("got.png")), picture);
    const json sent = json::parse(lastRequest(23).body);
    // The request goes out with type "PNG" even though "JPG" was given, with pictureType 0.
    EXPECT_EQ(sent["type"], "PNG");
    EXPECT_EQ(lastRequest(23).subCode, 0);
    EXPECT_EQ(lastRequest(23).method, 5);

    // Hostile names are refused before anything is sent.
    for (const char* name : {"", ".", "..", "../x.png", "a/b.png", "a\\b.png"}) {
        SCOPED_TRACE(name);
        m_term.clearRecords();
        EXPECT_EQ(one(downLoadScreenshot, shot(name, m_hostDir.path())).code, ERR_PARAM_IS_EXCEPTION);
        EXPECT_TRUE(m_term.requests(23).empty());
    }
    // A missing remote file is an FTP failure; a relative path is refused.
    m_term.reply(23, FakeReply::ok(R"({"path":"/shots/missing.png"})"));
    // A remote file that does not exist yields a code between 2021 and 2104.
    const auto missing = one(downLoadScreenshot, shot("m.png", m_hostDir.path()));
    EXPECT_GT(missing.code, 2020);
    EXPECT_LT(missing.code, 2105);
    m_term.reply(23, FakeReply::ok(R"({"path":"shots/a.png"})"));
    EXPECT_EQ(one(downLoadScreenshot, shot("r.png", m_hostDir.path())).code, ERR_JSON);
    // A reply without "path" is a JSON error, just like a relative path.
    m_term.reply(23, FakeReply::ok(R"({"file":"/shots/a.png"})"));
    EXPECT_EQ(one(downLoadScreenshot, shot("r.png", m_hostDir.path())).code, ERR_JSON);
    m_term.reply(23, FakeReply::error(5, "busy"));
    EXPECT_EQ(one(downLoadScreenshot, shot("r.png", m_hostDir.path())), (Answer{5, "busy"}));
    // None of the failed downloads leaves a file behind.
    EXPECT_FALSE(std::ifstream(m_hostDir.file("r.png")).good());
}

// The upload runs in three steps: ask the terminal for a folder (27, 4, 5), upload the local file
// there under fileName over FTP, then apply it (27, 4, 4) with only the file name.
TEST_F(ExportScreen, ReceivingCardFileOverFtp) {
    const std::string local = m_hostDir.write("card.rcfg", "receiving card settings");
    m_term.reply(27, 4, 5, FakeReply::ok(R"({"uri":"/cards"})"));
    m_term.reply(27, 4, 4, FakeReply::ok(R"({"applied":true})"));
    const auto param = [&](const std::string& path) {
        return json{{"sn", kSn}, {"filePath", path}, {"fileName", "r.bin"}}.dump();
    };
    EXPECT_EQ(one(SetRecvCardFile, param(local)), (Answer{0, R"({"applied":true})"}));
    EXPECT_EQ(m_ftp.readFile("cards/r.bin"), "receiving card settings");
    EXPECT_EQ(lastRequest(27).body, R"({"fileName":"r.bin"})");

    // A missing local file fails the upload and nothing is applied.
    m_term.clearRecords();
    // When the local file is missing, the upload fails with 2105, and only the folder query was
    // sent.
    EXPECT_EQ(one(SetRecvCardFile, param(m_hostDir.file("none.rcfg"))).code, 2105);
    EXPECT_TRUE(m_term.requests(27).size() == 1u);
    // An empty folder answers the folder reply itself.
    m_term.reply(27, 4, 5, FakeReply::ok(R"({"uri":""})"));
    EXPECT_EQ(one(SetRecvCardFile, param(local)), (Answer{0, R"({"uri":""})"}));
    // A failure of the folder query passes on; a reply that is no folder is 16.
    m_term.reply(27, 4, 5, FakeReply::error(65350 - 1, "odd"));
    EXPECT_EQ(one(SetRecvCardFile, param(local)).code, 65349);
    // A reply that is an array holds no folder, so it is a JSON error.
    m_term.reply(27, 4, 5, FakeReply::ok("[1]"));
    EXPECT_EQ(one(SetRecvCardFile, param(local)).code, ERR_JSON);
    EXPECT_EQ(one(SetRecvCardFile, "{").code, ERR_JSON);
}

TEST_F(ExportScreen, SpliceCodes) {
    const std::string sn = json{{"sn", kSn}}.dump();
    const std::string autoSet = json{{"sn", kSn}, {"data", {{"enable", false}}}}.dump();
    struct Row {
        uint16_t terminalCode;
        Answer get;
        Answer set;
    };
    // Each row gives a terminal code and the answers expected for get and set. Code 36 empties the
    // text for both. For set, code 38 becomes "visit hardware error" and code 3 gets empty text.
    // Codes 0 and 9 keep the terminal's text.
    const Row rows[] = {
        {0, {0, "terminal text"}, {0, "terminal text"}},
        {36, {36, ""}, {36, ""}},
        {38, {38, "terminal text"}, {38, "visit hardware error"}},
        {3, {3, "terminal text"}, {3, ""}},
        {9, {9, "terminal text"}, {9, "terminal text"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.terminalCode);
        m_term.reply(73, FakeReply::error(row.terminalCode, "terminal text"));
        EXPECT_EQ(one(getAutoSpliceInfo, sn), row.get);
        EXPECT_EQ(one(setAutoSpliceInfo, autoSet), row.set);
    }
    // A splice setting without "SpliceInfo" stores nothing.
    DataManager::getInstance().setStringWithSN(kSn, DorvanFieldName::screenMosaicInfo, "kept");
    // A request without "SpliceInfo" fails as a JSON error before the stored splice value is
    // touched.
    EXPECT_EQ(one(SetSpliceInfo, sn).code, ERR_JSON);
    EXPECT_EQ(DataManager::getInstance().getStringFromSN(kSn, DorvanFieldName::screenMosaicInfo), "kept");
}

TEST_F(ExportScreen, FileChecksOnTheSystemLink) {
    std::shared_ptr<FileManager> files = DorvanCore::getInstance().module<FileManager>();
    ASSERT_TRUE(files);
    const std::string param = json{{"sn", kSn}, {"data", {{"url", "/a/b.txt"}}}}.dump();
    // Logged in on the main link only: the system link refuses.
    CallbackProbe refused;
    // The terminal is logged in only on the main link, so the file checks are refused with
    // ERR_NOT_LOGINED.
    files->getFileMD5(param, refused.callback());
    ASSERT_TRUE(refused.waitFor());
    EXPECT_EQ(refused.first().code, ERR_NOT_LOGINED);

    ASSERT_TRUE(loginLink(kSn, en_SYSSET));
    struct Row {
        void (FileManager::*op)(const std::string&, CompletionCallback);
        uint8_t subCode;
        uint8_t method;
    };
    // All three operations use command 2 on the system link, told apart by sub-code and method.
    // Each forwards only the "data" object as the body.
    const Row rows[] = {{&FileManager::getFileMD5, 1, 5}, {&FileManager::isFileExisted, 2, 5}, {&FileManager::deleteFile, 0, 3}};
    m_term.reply(2, FakeReply::ok(R"({"md5":"x"})"));
    for (const Row& row : rows) {
        m_term.clearRecords();
        CallbackProbe probe;
        ((*files).*row.op)(param, probe.callback());
        ASSERT_TRUE(probe.waitFor());
        EXPECT_EQ(probe.first().code, 0);
        EXPECT_EQ(probe.first().text, R"({"md5":"x"})");
        const ReceivedRequest req = lastRequest(2);
        EXPECT_EQ(req.link, en_SYSSET);
        EXPECT_EQ(req.subCode, row.subCode);
        EXPECT_EQ(req.method, row.method);
        EXPECT_EQ(req.body, R"({"url":"/a/b.txt"})");
    }
    CallbackProbe noData;
    // A request without "data" is a JSON error.
    files->deleteFile(json{{"sn", kSn}}.dump(), noData.callback());
    ASSERT_TRUE(noData.waitFor());
    EXPECT_EQ(noData.first().code, ERR_JSON);
    CallbackProbe noUrl;
    m_term.clearRecords();
    // A "data" object without "url" is still sent, with an empty url.
    files->getFileMD5(json{{"sn", kSn}, {"data", json::object()}}.dump(), noUrl.callback());
    ASSERT_TRUE(noUrl.waitFor());
    EXPECT_EQ(lastRequest(2).body, R"({"url":""})");
    EXPECT_TRUE(logout(en_SYSSET));
}

TEST_F(ExportScreen, ScreenAttributesFromAGrid) {
    std::shared_ptr<ScreenConfiguration> screens = DorvanCore::getInstance().module<ScreenConfiguration>();
    ASSERT_TRUE(screens);
    m_term.reply(27, 1, 4, FakeReply::ok("{}"));
    CallbackProbe probe;
    // With xCount 2 and yCount 1, the body has two 64 by 32 scan entries at y 0 and y 32, with
    // connectIndex 0 and 1 on port 0.
    screens->setScreenAttributeSDK(json{{"sn", kSn}, {"width", 64}, {"height", 32}, {"xCount", 2}, {"yCount", 1},
                                        {"orders", {0}}, {"portNumber", 1}}
                                       .dump(),
                                   probe.callback());
    ASSERT_TRUE(probe.waitFor());
    EXPECT_EQ(probe.first().code, 0);
    EXPECT_EQ(lastRequest(27).body,
              R"({"screenAttributes":[{"id":0,"orders":[0],"portNumber":1,"scanInfos":[)"
              R"({"connectIndex":0,"height":32,"portIndex":0,"width":64,"x":0,"xInPort":0,"y":0,"yInPort":0},)"
              R"({"connectIndex":1,"height":32,"portIndex":0,"width":64,"x":0,"xInPort":0,"y":32,"yInPort":0}],)"
              R"("screenSource":0,"screenType":0,"xCount":2,"xOffset":0,"yCount":1,"yOffset":0}]})");
    CallbackProbe empty;
    m_term.clearRecords();
    // An empty "orders" list fails with ERR_COMMON, and nothing is sent on command 27.
    screens->setScreenAttributeSDK(json{{"sn", kSn}, {"width", 64}, {"height", 32}, {"xCount", 2}, {"yCount", 1},
                                        {"orders", json::array()}, {"portNumber", 1}}
                                       .dump(),
                                   empty.callback());
    ASSERT_TRUE(empty.waitFor());
    EXPECT_EQ(empty.first().code, ERR_COMMON);
    EXPECT_TRUE(m_term.requests(27).empty());
}

TEST_F(ExportScreen, OverlappingScreenshotsKeepTheirOwnAnswers) {
    m_ftp.putFile("shots/one.png", std::string(200000, '1'));
    m_ftp.putFile("shots/two.png", std::string(150000, '2'));
    // Each request is answered with the file its picture name asks for.
    m_term.onRequest([](const ReceivedRequest& req, FakeReply& reply) {
        if (req.command != 23) return false;
        const std::string name = json::parse(req.body)["pictureName"];
        reply = FakeReply::ok(json{{"path", "/shots/" + name}}.dump());
        return true;
    });
    auto download = [this](const char* name) {
        return json{{"sn", kSn}, {"downLoadDirectoryPath", m_hostDir.path()}, {"pictureName", name}}.dump();
    };
    {
        // Both downloads run at once in the background. Each must end with code 0 and get its own
        // file, 200000 and 150000 bytes.
        dorvan_test::BackgroundCall one(downLoadScreenshot, download("one.png"));
        dorvan_test::BackgroundCall two(downLoadScreenshot, download("two.png"));
        ASSERT_TRUE(one.waitReturned());
        ASSERT_TRUE(two.waitReturned());
        for (const dorvan_test::BackgroundCall* call : {&one, &two}) {
            ASSERT_FALSE(call->answers().empty());
            EXPECT_EQ(call->answers().back().code, 0);
        }
    }
    EXPECT_EQ(dorvan_test::TestRoot::read(m_hostDir.file("one.png")), std::string(200000, '1'));
    EXPECT_EQ(dorvan_test::TestRoot::read(m_hostDir.file("two.png")), std::string(150000, '2'));
}

TEST_F(ExportScreen, ReplyThreadFreeDuringATransfer) {
    dorvan_test::FtpServer::Options held;
    held.password = m_ftp.password();
    // The holding server stops sending after 100000 bytes until release() is called, keeping the
    // download open.
    held.holdAfterBytes = 100000;  // the download waits there for release()
    dorvan_test::FtpServer holding(held);
    ASSERT_TRUE(holding.running());
    holding.putFile("shots/big.png", std::string(400000, 'b'));
    DataManager::getInstance().setStringWithSN(kSn, DorvanFieldName::ftpPort, std::to_string(holding.port()));
    m_term.reply(23, FakeReply::ok(R"({"path":"/shots/big.png"})"));
    std::atomic<bool> done{false};
    std::thread shot([&] {
        // The screenshot runs with no callback. Whether it has finished is seen only through
        // "done".
        downLoadScreenshot(json{{"sn", kSn}, {"downLoadDirectoryPath", m_hostDir.path()}, {"pictureName", "big.png"}}
                               .dump()
                               .c_str(),
                           nullptr);
        done = true;
    });
    // Once the transfer runs, another reply still comes through at once.
    const std::string shotFile = m_hostDir.file("big.png");
    // A file size above zero shows the transfer has begun and is now held.
    ASSERT_TRUE(m_term.waitFor([&] {
        std::error_code ec;
        return std::filesystem::file_size(shotFile, ec) > 0 && !ec;
    }));
    // This answer must arrive while the download is still held, so replies are not held up by the
    // transfer.
    m_term.reply(53, FakeReply::ok(R"({"path":"/log"})"));
    EXPECT_EQ(one(getPlaylogPath, json{{"sn", kSn}}.dump()).code, 0);
    EXPECT_FALSE(done.load());
    holding.release();
    shot.join();
    EXPECT_EQ(dorvan_test::TestRoot::read(shotFile).size(), 400000u);
}

TEST_F(ExportScreen, TimeZonesPlayListLimitAndLogin) {
    // getTimeZone ignores its parameter, whether that is "not json" or empty. It answers a fixed
    // 3918-byte object with 83 zones.
    const auto zones = one(getTimeZone, "not json");
    EXPECT_EQ(zones.code, 0);
    EXPECT_EQ(zones.text.size(), 3918u);
    EXPECT_EQ(zones.text.rfind(R"tz({"Pacific/Midway":"中途岛 (UTC-11:00)","Pacific/Honolulu":)tz", 0), 0u);
    EXPECT_EQ(json::parse(zones.text).size(), 83u);
    EXPECT_EQ(json::parse(zones.text)["Asia/Shanghai"], "北京/中国 (UTC+08:00)");
    EXPECT_EQ(one(getTimeZone, "").text, zones.text);

    // deletePlayList waits at most 30 s (1.5 s scaled) for its one answer.
    m_term.reply(30, 1, 3, FakeReply::none());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(one(deletePlayList, json{{"sn", kSn}, {"taskInfo", {{"solutions", json::array()}}}}.dump()),
              (Answer{65535, "CALLBACK TIMEOUT"}));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);
    EXPECT_EQ(lastRequest(30).body, R"({"solutions":[]})");

    // Not logged in: 65350 from the requester, nothing sent.
    const std::string other = json{{"sn", "SN-OTHER"}}.dump();
    m_term.clearRecords();
    for (auto fn : {getCurrentTimeAndZone, getRotation, getProgramInfo, getPlaylogPath}) {
        EXPECT_EQ(one(fn, other).code, ERR_NOT_LOGINED);
    }
    EXPECT_EQ(one(downLoadScreenshot, json{{"sn", "SN-OTHER"}, {"pictureName", "a.png"}}.dump()).code, ERR_NOT_LOGINED);
    EXPECT_TRUE(m_term.requests().empty());
}

}  // namespace

}  // namespace exportscreen_test
