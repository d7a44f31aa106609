// Terminal logs through the public header: fetched from the real FTP server,
// zipped, uploaded to the local HTTPS cloud's object storage and the share
// link stored; cancel, lost link, refused replies and the checks.
// Each TEST runs in its own process: one core each.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "datamanager/idatamanager.h"
#include "dorvancore.h"
#include "dorvancore/dorvancore.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "exporthost.h"
#include "filehelper.h"
#include "ftpserver.h"
#include "localcloud.h"
#include "jsonserializer/logtransferrecords.h"
#include "logupload/computebase64code.h"
#include "logupload/logupload.h"

using dorvan_test::Answer;
using json = nlohmann::json;

namespace {

// Serial number, log-app credentials and the gateway's canned token, policy, signature and access
// id; the secret, token, policy and signature are checked later to be absent from the log.
const std::string kSn = "SN-LOGS-1";
const std::string kLogAppId = "logapp-000001";
const std::string kLogSecret = "S3cretS3cretS3cr";
const std::string kToken = "tok-LOG-7f3a";
const std::string kPolicy = "POLICY-b64-9d";
const std::string kSignature = "SIG-5e1c";
const std::string kAccessId = "AKID-33";
// Remote directory on the FTP server under which loggedInWithLogs places the terminal's log
// folders.
const std::string kRemoteLogs = "sdcard/kelm/dorvan_terminal/";

// Progress answer shape: bytes done, bytes total and a status number; progress(0, 0, 0) is the
// first answer of a download.
json progress(int64_t cur, int64_t total, int status) {
    return json{{"m_curBytes", cur}, {"m_totalBytes", total}, {"status", status}};
}

int statusOf(const Answer& a) {
    // Parsing with exceptions off yields a discarded value on bad text, so plain-text answers such
    // as "not logined" map to -1.
    const json j = json::parse(a.text, nullptr, false);
    return j.is_object() && j.contains("status") ? j["status"].get<int>() : -1;
}

// Fixture on ExportHost with a real FTP server and a local HTTPS cloud; calls run either to
// completion through call/one or in the background through start.
class LogTransfer : public dorvan_test::ExportHost {
protected:
    // holdAfterBytes is virtual and is called here rather than in a constructor, so
    // HeldLogTransfer's override takes effect.
    void SetUp() override {
        ExportHost::SetUp();
        dorvan_test::FtpServer::Options options;
        options.holdAfterBytes = holdAfterBytes();
        m_ftp = std::make_unique<dorvan_test::FtpServer>(options);
        ASSERT_TRUE(m_ftp->running());
        dorvan::Settings s = dorvan::Settings::get();
        s.uploadGateway = m_cloud.host();
        s.logAppId = kLogAppId;
        s.logAppSecret = kLogSecret;
        // The upload gateway is the local cloud, and the internet check targets localhost.
        s.internetCheckHost = "localhost";
        dorvan::Settings::overrideForTest(s);
    }
    // Held FTP transfers and stalled cloud replies are let go before m_running is reset, so a call
    // still blocked on them can finish.
    void TearDown() override {
        if (m_ftp) m_ftp->release();
        m_cloud.releaseStalls();
        m_running.reset();
        ExportHost::TearDown();
    }

    // Four files, 16 + 3000 + 7 + 3 = 3026 bytes in all, the total that a full download reports.
    void loggedInWithLogs() {
        ASSERT_NO_FATAL_FAILURE(loginSettled(kSn));
        storeFtp(kSn, *m_ftp);
        m_ftp->putFile(kRemoteLogs + "running_log/run-1.log", "running log one\n");
        m_ftp->putFile(kRemoteLogs + "play_log/play-1.log", std::string(3000, 'p'));
        m_ftp->putFile(kRemoteLogs + "logs/sys.log", "system\n");
        m_ftp->putFile(kRemoteLogs + "logs/4Gchecklog/4g.log", "4g\n");
    }

    // filePath is the test root, so the folder and the zip are created under m_root with the given
    // name.
    std::string downloadParam(const std::string& name = "collected") const {
        return json{{"sn", kSn}, {"fileName", name}, {"filePath", m_root.path()}}.dump();
    }

    // The gateway's four answers; the form goes to the cloud's "/oss".
    void scriptGateway(const std::string& linkReply) {
        // Token, upload authorisation, form upload and share link are answered in that order; only
        // the link reply differs between tests.
        m_cloud.reply("POST", "/app/getToken", 200,
                      json{{"logid", "L1"}, {"status", 0}, {"data", {{"token", kToken}, {"expire", 60}}}}.dump());
        m_cloud.reply("POST", "/app/getOssUploadAuthInfo", 200,
                      json{{"logid", "L2"},
                           {"status", 0},
                           {"data",
                            {{"accessid", kAccessId},
                             {"host", m_cloud.url("/oss")},
                             {"policy", kPolicy},
                             {"signature", kSignature},
                             {"callback", "cb64"},
                             {"dir", "palmolog/2026"}}}}
                          .dump());
        m_cloud.reply("POST", "/oss", 200, R"({"Status":"OK"})");
        m_cloud.reply("POST", "/app/getOssLinkInfo", 200, linkReply);
    }

    // Starts a call on a thread of its own; its answers are readable while it runs.
    void start(Exported fn, const std::string& param) {
        // Replaces any earlier background call; its answers go to m_answers.
        m_running = std::make_unique<dorvan_test::BackgroundCall>(fn, param, m_answers);
    }
    bool waitForStatus(int status) {
        // True once any answer carries the status, within 20 seconds.
        return m_answers.waitForAnswer([status](const Answer& a) { return statusOf(a) == status; },
                                       std::chrono::seconds(20));
    }
    std::vector<Answer> finish() {
        // Waits for the call to return before reading, so the list holds every answer it gave.
        m_running->waitReturned();
        m_running.reset();
        return m_answers.results();
    }

    // > 0: every FTP transfer is held after that many bytes until released.
    virtual int64_t holdAfterBytes() const { return 0; }

    std::unique_ptr<dorvan_test::FtpServer> m_ftp;
    dorvan_test::LocalCloud m_cloud{m_root.path()};
    dorvan_test::CallbackProbe m_answers;
    std::unique_ptr<dorvan_test::BackgroundCall> m_running;
};

// The output is pinned for fixed inputs: a JSON object whose time field is the given seconds as a
// string.
TEST(LogSign, SignIsTheDigestOfIdSecondsAndSecret) {
    EXPECT_EQ(ComputeBase64Code::signBody(kLogAppId, kLogSecret, 1700000000),
              R"({"sign":"8c0bbc1205f386b31b6f18945fca9e27","time":"1700000000"})");
    EXPECT_EQ(ComputeBase64Code::encryptionPassword(""), "d47674ac2c7e54972b55dccb0338e717");
}

// The serial number is written as JSON, so the quote inside it is escaped.
TEST(LogSn, SerialNumberRecordOfADownloadRequest) {
    ns::DownloadTerminalLogData record;
    record.sn = "SN-\"7";
    record.fileName = "collected";
    record.filePath = "/tmp/x";
    EXPECT_EQ(LogsDownloadAndUpload::getSn(record), R"({"sn":"SN-\"7"})");
}

TEST_F(LogTransfer, LogsAreFetchedZippedUploadedAndTheirLinkStored) {
    ASSERT_NO_FATAL_FAILURE(loggedInWithLogs());
    // The download runs to completion and answers at least five times.
    const std::vector<Answer> fetched = call(downloadTerminalLog, downloadParam().c_str());
    ASSERT_GE(fetched.size(), 5u);
    // 16 + 3000 + 7 + 3 = 3026: the byte count of the four files.
    const int64_t total = 16 + 3000 + 7 + 3;
    EXPECT_EQ(fetched.front(), (Answer{0, progress(0, 0, 0).dump()}));
    const Answer& last = fetched.back();
    EXPECT_EQ(last, (Answer{ERR_DOWNLOAD_TERMINAL_LOG_FINISHED, "download termianl log finished"}));
    const std::string zip = m_root.file("collected.zip");
    const int64_t zipSize = FileHelper::getFileSize(zip);
    ASSERT_GT(zipSize, 0);
    // The three answers before the last: status 2 with 3026 of 3026 bytes, status 3 with zeros,
    // and status 5 with the zip size twice.
    const std::vector<Answer> tail(fetched.end() - 4, fetched.end() - 1);
    EXPECT_EQ(tail, (std::vector<Answer>{{0, progress(total, total, 2).dump()},
                                        {0, progress(0, 0, 3).dump()},
                                        {0, progress(zipSize, zipSize, 5).dump()}}));
    // Every answer between the first and those three has status 1.
    for (size_t i = 1; i + 4 < fetched.size(); ++i) EXPECT_EQ(statusOf(fetched[i]), 1) << fetched[i].text;
    EXPECT_EQ(dorvan_test::TestRoot::read(m_root.file("collected/running_log/run-1.log")), "running log one\n");
    EXPECT_EQ(dorvan_test::TestRoot::read(m_root.file("collected/play_log/play-1.log")), std::string(3000, 'p'));
    EXPECT_EQ(dorvan_test::TestRoot::read(m_root.file("collected/logs/sys.log")), "system\n");
    EXPECT_EQ(dorvan_test::TestRoot::read(m_root.file("collected/logs/4Gchecklog/4g.log")), "4g\n");
    // No filelist.txt is left in the root, and the zip holds sys.log under its folder path.
    EXPECT_FALSE(FileHelper::fileExist(m_root.file("filelist.txt")));
    EXPECT_EQ(FileHelper::readZipFile(zip, "logs/sys.log"), "system\n");

    const std::string link = "https://files.example/palmolog/2026/collected.zip?Expires=9&Signature=Zq81";
    scriptGateway(json{{"logid", "L3"}, {"status", 0}, {"data", link}}.dump());
    const std::vector<Answer> sent = call(
        uploadTerminalLog, json{{"sn", kSn}, {"fileName", "collected.zip"}, {"filePath", zip}}.dump().c_str());
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(sent.back(), (Answer{ERR_UPLOAD_TERMINAL_LOGS_FINISHED, "upload terminal logs finished"}));
    // Before the final code: status 8 with the zip size, then status 8 with the link.
    EXPECT_EQ(sent[sent.size() - 2], (Answer{0, json{{"status", 8}, {"url", link}}.dump()}));
    EXPECT_EQ(sent[sent.size() - 3], (Answer{0, progress(zipSize, zipSize, 8).dump()}));

    const auto tokens = m_cloud.requests("/app/getToken");
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].header("sn"), kSn);
    EXPECT_EQ(tokens[0].header("appid"), kLogAppId);
    const json sign = json::parse(tokens[0].body);
    ASSERT_TRUE(sign["time"].is_string());
    // The sign is recomputed from app id, the time the request sent, and the secret, so the check
    // holds whatever second the request was made in.
    EXPECT_EQ(sign["sign"], ComputeBase64Code::encryptionPassword(kLogAppId + sign["time"].get<std::string>() + kLogSecret));
    const auto auths = m_cloud.requests("/app/getOssUploadAuthInfo");
    ASSERT_EQ(auths.size(), 1u);
    EXPECT_EQ(auths[0].body, R"({"type":"palmolog"})");
    EXPECT_EQ(auths[0].header("token"), kToken);
    const auto forms = m_cloud.requests("/oss");
    ASSERT_EQ(forms.size(), 1u);
    std::vector<std::string> names;
    for (const auto& p : forms[0].parts) names.push_back(p.name);
    // The form parts must come in this order, with the file last.
    EXPECT_EQ(names, (std::vector<std::string>{"OSSAccessKeyId", "policy", "signature", "callback", "key", "file"}));
    // The object key is the authorised dir, a slash and the file name.
    EXPECT_EQ(forms[0].parts[4].content, "palmolog/2026/collected.zip");
    EXPECT_EQ(forms[0].parts[5].content, dorvan_test::TestRoot::read(zip));
    const auto links = m_cloud.requests("/app/getOssLinkInfo");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].body, R"({"expireTime":86400,"ossKey":"palmolog/2026/collected.zip"})");

    // The link, name without .zip, size and a time in milliseconds are stored for the serial
    // number.
    const Answer info = one(getScreenLogInfo, json{{"sn", kSn}}.dump());
    ASSERT_EQ(info.code, 0);
    const json stored = json::parse(info.text);
    EXPECT_EQ(stored["screenLogUrl"], link);
    EXPECT_EQ(stored["screenLogFileName"], "collected");
    EXPECT_EQ(stored["screenLogFileSize"], zipSize);
    EXPECT_GT(stored["screenLogTime"].get<int64_t>(), 1700000000000LL);

    // Secrets, the token and the link's signing query reach no log line.
    const std::string log = logText();
    // Beside the gateway values, the signing query of the link and the FTP test credential must be
    // absent from the log.
    for (const std::string& secret : {kLogSecret, kToken, kPolicy, kSignature, std::string("Signature=Zq81"),
                                      std::string("Ftp-test-Pw1")})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST_F(LogTransfer, DownloadRefusalsAnswerOnceAndTouchNothing) {
    ASSERT_NO_FATAL_FAILURE(loggedInWithLogs());
    // A stored URL that every refused call must leave as it is.
    store().setStringWithSN(kSn, DorvanFieldName::screenLogUrl, "https://kept");
    struct Case {
        std::string param;
        uint16_t code;
    };
    // Bad JSON and a missing filePath give ERR_JSON; a name with .. or a slash gives a parameter
    // error and creates no folder outside the root.
    const std::vector<Case> cases{
        {"{not json", ERR_JSON},
        {json{{"sn", kSn}, {"fileName", "collected"}}.dump(), ERR_JSON},
        {downloadParam("../escape"), ERR_PARAM_IS_EXCEPTION},
        {downloadParam("a/b"), ERR_PARAM_IS_EXCEPTION},
    };
    for (const Case& c : cases) {
        const std::vector<Answer> answers = call(downloadTerminalLog, c.param.c_str());
        ASSERT_EQ(answers.size(), 1u) << c.param;
        EXPECT_EQ(answers[0].code, c.code) << c.param;
    }
    EXPECT_EQ(store().getStringFromSN(kSn, DorvanFieldName::screenLogUrl), "https://kept");
    EXPECT_FALSE(FileHelper::dirExist(m_root.file("escape")));

    // No FTP server where the record points: the fixed text, no 65535.
    store().setStringWithSN(kSn, DorvanFieldName::ftpPort, std::to_string(dorvan_test::LocalCloud::deadPort()));
    const std::vector<Answer> refused = call(downloadTerminalLog, downloadParam().c_str());
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].text, "ftp connect failed");
    // The connect failure is reported with its own text rather than a timeout code.
    EXPECT_NE(refused[0].code, ERR_CALLBACK_TIMEOUT);
}

// The play log is held after 1000 bytes: its transfer is surely in flight.
// Full-length limits: the held transfer must outlast a slow machine's way to
// the cancel or the logout (scaled, its silence limit is about a second).
class HeldLogTransfer : public LogTransfer {
protected:
    // Runs on top of LogTransfer's setup and sets the time scale back to 1.0, so the limits are at
    // full length.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LogTransfer::SetUp());
        dorvan::Settings s = dorvan::Settings::get();
        s.timeScale = 1.0;
        dorvan::Settings::overrideForTest(s);
    }
    // The 3000-byte play log passes 1000 bytes, so its transfer is always held in flight.
    int64_t holdAfterBytes() const override { return 1000; }
};

TEST_F(HeldLogTransfer, CancelDuringTheFilesEndsWith2062AndNoZip) {
    ASSERT_NO_FATAL_FAILURE(loggedInWithLogs());
    // Nothing running: answered all the same.
    EXPECT_EQ(one(cancelFunction, json{{"sn", kSn}, {"type", "downLoadTerminalLog"}}.dump()), (Answer{0, "Success"}));

    start(downloadTerminalLog, downloadParam());
    // Status 1 shows the file transfer has started before the cancel is sent.
    ASSERT_TRUE(waitForStatus(1));
    EXPECT_EQ(one(cancelFunction, json{{"sn", kSn}, {"type", "downLoadTerminalLog"}}.dump()), (Answer{0, "Success"}));
    const std::vector<Answer> answers = finish();
    ASSERT_FALSE(answers.empty());
    // The run ends with the abort code; every answer before it has code 0, no zip is left and no
    // file name is stored.
    EXPECT_EQ(answers.back(), (Answer{ERR_CURLE_ABORTED_BY_CALLBACK, "FTP_ABORTED_BY_CALLBACK"}));
    for (size_t i = 0; i + 1 < answers.size(); ++i) EXPECT_EQ(answers[i].code, 0);
    EXPECT_FALSE(FileHelper::fileExist(m_root.file("collected.zip")));
    EXPECT_EQ(store().getStringFromSN(kSn, DorvanFieldName::screenLogFileName), "");
}

// A cancel that comes while the archive step runs: the step is held inside
// its report of the zip starting (before the zip is made) or of the zip
// written (before the cancel is looked at), the cancel is answered, then the
// step goes on. Through the module, whose reports come on the step's own
// thread.
TEST_F(LogTransfer, CancelDuringTheArchiveEndsWith65380AndLeavesNoArchive) {
    ASSERT_NO_FATAL_FAILURE(loggedInWithLogs());
    auto module = DorvanCore::getInstance().module<LogsDownloadAndUpload>();
    ASSERT_TRUE(module);
    // Two rounds: held at status 3, before the zip is made, and held at status 5, after it is
    // written.
    for (const int heldAt : {3, 5}) {
        SCOPED_TRACE(heldAt);
        const std::string name = "held" + std::to_string(heldAt);
        // A size set before each round must still read 77 after the cancel.
        store().setStringWithSN(kSn, DorvanFieldName::screenLogFileSize, "77");
        struct Gate {
            std::promise<void> reached, release;
            std::atomic<bool> taken{false};
        };
        auto gate = std::make_shared<Gate>();
        std::shared_future<void> release = gate->release.get_future().share();
        dorvan_test::CallbackProbe answers;
        // Blocks only the first answer with the chosen status; the exchange keeps later ones from
        // blocking or setting reached twice.
        answers.setHook([gate, release, heldAt](const Answer& a) {
            if (statusOf(a) != heldAt || gate->taken.exchange(true)) return;
            gate->reached.set_value();
            release.wait();
        });
        // Whatever happens below, the held step goes on before the test ends.
        struct Opener {
            std::shared_ptr<Gate> gate;
            ~Opener() {
                try {
                    gate->release.set_value();
                } catch (const std::future_error&) {
                }
            }
        } opener{gate};
        // Called on the module directly, so the hook runs on the module's own thread while this
        // thread goes on.
        module->downloadTerminalLog(downloadParam(name), answers.callback());
        ASSERT_EQ(gate->reached.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
        EXPECT_EQ(one(cancelFunction, json{{"sn", kSn}, {"type", "downLoadTerminalLog"}}.dump()), (Answer{0, "Success"}));
        gate->release.set_value();
        // The cancel code is waited for, since it arrives after the held step resumes.
        ASSERT_TRUE(answers.waitForCode(ERR_CANCEL_TERMINAL_LOG_PROGRESS, std::chrono::seconds(30)));
        const std::vector<Answer> got = answers.results();
        ASSERT_GE(got.size(), 3u);
        EXPECT_EQ(got.back(), (Answer{ERR_CANCEL_TERMINAL_LOG_PROGRESS, "cancel termianllog progress"}));
        // Status 5 comes just before the cancel code in both rounds, so the zip is written and
        // then removed.
        EXPECT_EQ(statusOf(got[got.size() - 2]), 5);  // the zip was written first
        EXPECT_EQ(statusOf(got[got.size() - 3]), 3);
        EXPECT_FALSE(FileHelper::fileExist(m_root.file(name + ".zip")));
        // The downloaded files stay in their folder; only the zip is gone and no file name is
        // stored.
        EXPECT_EQ(dorvan_test::TestRoot::read(m_root.file(name + "/logs/sys.log")), "system\n");
        EXPECT_EQ(store().getStringFromSN(kSn, DorvanFieldName::screenLogFileName), "");
        EXPECT_EQ(store().getStringFromSN(kSn, DorvanFieldName::screenLogFileSize), "77");
    }
}

TEST_F(HeldLogTransfer, LostLinkEndsTheDownloadWith65350) {
    ASSERT_NO_FATAL_FAILURE(loggedInWithLogs());
    start(downloadTerminalLog, downloadParam());
    ASSERT_TRUE(waitForStatus(1));
    // The logout happens while the play log transfer is held.
    ASSERT_TRUE(logout(en_NORMAL));
    const std::vector<Answer> answers = finish();
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back(), (Answer{ERR_NOT_LOGINED, "not logined"}));
    EXPECT_FALSE(FileHelper::fileExist(m_root.file("collected.zip")));

    // Logged out: refused at once.
    const std::vector<Answer> again = call(downloadTerminalLog, downloadParam("second").c_str());
    // After logout, a new download is refused with a single answer.
    EXPECT_EQ(again, (std::vector<Answer>{{ERR_NOT_LOGINED, "not logined"}}));
}

TEST_F(LogTransfer, UploadFailuresEndWithOneAnswerAndStoreNothing) {
    ASSERT_NO_FATAL_FAILURE(loginSettled(kSn));
    // A small zip written under out/, and a stored URL that no failure may overwrite.
    const std::string zip = m_root.write("out/a.zip", "zip bytes");
    const std::string param = json{{"sn", kSn}, {"fileName", "a.zip"}, {"filePath", zip}}.dump();
    store().setStringWithSN(kSn, DorvanFieldName::screenLogUrl, "https://kept");

    // A refused share link.
    scriptGateway(json{{"logid", "L3"}, {"status", 1}}.dump());
    std::vector<Answer> answers = call(uploadTerminalLog, param.c_str());
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back().code, ERR_GET_OSSLINK);
    EXPECT_EQ(store().getStringFromSN(kSn, DorvanFieldName::screenLogUrl), "https://kept");

    // An authorisation that names a plain-http storage host: no form goes out.
    m_cloud.reply("POST", "/app/getOssUploadAuthInfo", 200,
                  json{{"status", 0}, {"data", {{"host", "http://127.0.0.1:9/oss"}, {"dir", "d"}}}}.dump());
    const size_t formsBefore = m_cloud.requests("/oss").size();
    answers = call(uploadTerminalLog, param.c_str());
    EXPECT_EQ(answers, (std::vector<Answer>{{ERR_GET_OSSINFO, "get ossinfo error"}}));
    EXPECT_EQ(m_cloud.requests("/oss").size(), formsBefore);

    // A token reply that is not JSON.
    m_cloud.reply("POST", "/app/getToken", 200, "<html>");
    answers = call(uploadTerminalLog, param.c_str());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].code, ERR_JSON);

    // Unsafe object name, and no credentials: nothing sent at all.
    const size_t before = m_cloud.requests().size();
    answers = call(uploadTerminalLog, json{{"sn", kSn}, {"fileName", "../a.zip"}, {"filePath", zip}}.dump().c_str());
    EXPECT_EQ(answers, (std::vector<Answer>{{ERR_PARAM_IS_EXCEPTION, "PARAM_IS_EXCEPTION"}}));
    dorvan::Settings s = dorvan::Settings::get();
    s.logAppSecret.clear();
    dorvan::Settings::overrideForTest(s);
    answers = call(uploadTerminalLog, param.c_str());
    // Without the app secret, the failure is reported as a token error before any request is made.
    EXPECT_EQ(answers, (std::vector<Answer>{{ERR_GET_TOKEN, "get token error"}}));
    EXPECT_EQ(m_cloud.requests().size(), before);
    EXPECT_EQ(store().getStringFromSN(kSn, DorvanFieldName::screenLogUrl), "https://kept");
}

TEST_F(LogTransfer, CancelDuringTheUploadAnswers65384) {
    ASSERT_NO_FATAL_FAILURE(loginSettled(kSn));
    // 200000 bytes, and the form reply is stalled, so the upload is in flight when the cancel
    // comes.
    const std::string zip = m_root.write("out/a.zip", std::string(200000, 'z'));
    scriptGateway(json{{"status", 0}, {"data", "https://x/a"}}.dump());
    m_cloud.stall("POST", "/oss");
    start(uploadTerminalLog, json{{"sn", kSn}, {"fileName", "a.zip"}, {"filePath", zip}}.dump());
    ASSERT_TRUE(m_cloud.waitForRequests("/oss", 1));
    EXPECT_EQ(one(cancelFunction, json{{"sn", kSn}, {"type", "upLoadTeminalLog"}}.dump()), (Answer{0, "Success"}));
    const std::vector<Answer> answers = finish();
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back(), (Answer{ERR_CANCEL_TERMINAL_LOG_UPLOAD, "cancel terminal log upload"}));
    // A cancelled upload never asks for the share link.
    EXPECT_TRUE(m_cloud.requests("/app/getOssLinkInfo").empty());
}

TEST_F(LogTransfer, ChecksAndStoredFacts) {
    // An unknown serial number answers code 0 with empty and zero values.
    EXPECT_EQ(one(getScreenLogInfo, json{{"sn", "SN-NONE"}}.dump()),
              (Answer{0, R"({"screenLogFileName":"","screenLogFileSize":0,"screenLogTime":0,"screenLogUrl":""})"}));
    EXPECT_EQ(one(checkNetwork, "1"), (Answer{0, "success"}));
    m_cloud.reply("GET", "/app/getToken", 404, "");
    // A 404 from the gateway still counts as an HTTP success.
    EXPECT_EQ(one(checkNetwork, "2"), (Answer{0, "http success"}));
    dorvan::Settings s = dorvan::Settings::get();
    s.internetCheckHost.clear();
    s.uploadGateway.clear();
    dorvan::Settings::overrideForTest(s);
    // With both hosts cleared, "1" answers 1111 and "1 " answers ERR_CALLBACK_NO_NETWORK, so the
    // two inputs take different paths.
    EXPECT_EQ(one(checkNetwork, "1"), (Answer{1111, "error"}));
    EXPECT_EQ(one(checkNetwork, "1 "), (Answer{ERR_CALLBACK_NO_NETWORK, "http error"}));
}

}  // namespace
