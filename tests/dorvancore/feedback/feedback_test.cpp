// Feedback through the public header against the local HTTPS cloud: token,
// authorisation, attachment forms, the feedback record; refusals and stop.
// Each TEST runs in its own process: one core each.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "dorvancore.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "exporthost.h"
#include "localcloud.h"
#include "logupload/computebase64code.h"

using dorvan_test::Answer;
using json = nlohmann::json;

namespace {

const std::string kSn = "SN-FB-1";
const std::string kAppId = "fbapp0001";
// Both the secret and the token scripted below are checked to be absent from the log text at the
// end of the first test.
const std::string kSecret = "FbSecretFbSecret";
const std::string kToken = "tok-FB-19";

// SetUp points the settings at the local cloud and scripts a success reply for each of the four
// endpoints, so every test starts on the success path. Tests then re-script single endpoints to
// produce refusals.
class FeedbackUpload : public dorvan_test::ExportHost {
protected:
    void SetUp() override {
        ExportHost::SetUp();
        // Settings are copied, changed and handed back through overrideForTest; the refusal test
        // later uses the same pattern to clear the secret mid-test.
        dorvan::Settings s = dorvan::Settings::get();
        s.uploadGateway = m_cloud.host();
        s.feedbackAppId = kAppId;
        s.feedbackAppSecret = kSecret;
        s.internetCheckHost = "localhost";
        dorvan::Settings::overrideForTest(s);
        m_cloud.reply("POST", "/app/getToken", 200,
                      json{{"logid", "1"}, {"status", 3}, {"data", {{"token", kToken}, {"expire", 1}}}}.dump());
        authorise(0);
        m_cloud.reply("POST", "/oss", 200, R"({"Status":"OK"})");
        m_cloud.reply("POST", "/app/feedback", 200, R"({"data":"fb-77","logid":"L9","status":0})");
    }
    void TearDown() override {
        // Stalls must be released before the join; otherwise a thread blocked on a stalled /oss
        // request would never return and TearDown would hang.
        m_cloud.releaseStalls();
        if (m_running.joinable()) m_running.join();
        ExportHost::TearDown();
    }
    void authorise(int status) {
        m_cloud.reply("POST", "/app/getOssUploadAuthInfo", 200,
                      json{{"status", status},
                           {"errmsg", "denied here"},
                           {"data",
                            {{"accessid", "AK"},
                             {"host", m_cloud.url("/oss")},
                             {"policy", "POL-X"},
                             {"signature", "SIG-X"},
                             {"callback", "cb"},
                             {"dir", "fb/2024"}}}}
                          .dump());
    }
    std::string param(const std::vector<std::string>& files) const {
        json a = json::array();
        for (const auto& f : files) a.push_back({{"dir", f}});
        return json{{"sn", kSn}, {"contact", "me@x"}, {"description", "it broke"}, {"attacheds", a}}.dump();
    }

    // Built from m_root, which belongs to ExportHost and is therefore already constructed when
    // this member initialises.
    dorvan_test::LocalCloud m_cloud{m_root.path()};
    // Only the stop test starts this thread; TearDown joins it if the test body did not.
    std::thread m_running;
};

TEST_F(FeedbackUpload, WithoutAttachmentsTheRecordGoesStraightOut) {
    // call collects every answer the export produces; with no attachments exactly one is expected.
    const std::vector<Answer> answers = call(uploadFeedbackInfo, param({}).c_str());
    EXPECT_EQ(answers, (std::vector<Answer>{{0, R"({"data":"fb-77","logid":"L9","status":8})"}}));
    const auto tokens = m_cloud.requests("/app/getToken");
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].header("appid"), kAppId);
    const json sign = json::parse(tokens[0].body);
    // The sign must equal encryptionPassword(appId + time + secret), with time read back from the
    // same request body. For example, time "100" hashes "fbapp0001100FbSecretFbSecret".
    EXPECT_EQ(sign["sign"], ComputeBase64Code::encryptionPassword(kAppId + sign["time"].get<std::string>() + kSecret));
    const auto auths = m_cloud.requests("/app/getOssUploadAuthInfo");
    ASSERT_EQ(auths.size(), 1u);
    // The authorisation request carries no body and authenticates only by the token header.
    EXPECT_EQ(auths[0].body, "");
    EXPECT_EQ(auths[0].header("token"), kToken);
    const auto records = m_cloud.requests("/app/feedback");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].body, R"({"attacheds":[],"contact":"me@x","description":"it broke"})");
    // With no attachments, no upload form is posted.
    EXPECT_TRUE(m_cloud.requests("/oss").empty());
    const std::string log = logText();
    for (const std::string& secret : {kSecret, kToken, std::string("POL-X"), std::string("SIG-X")})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST_F(FeedbackUpload, OneAttachmentIsStoredAndNamedInTheRecord) {
    const std::string file = m_root.write("a/log.txt", std::string(3000, 'l'));
    const std::vector<Answer> answers = call(uploadFeedbackInfo, param({file}).c_str());
    ASSERT_GE(answers.size(), 2u);
    // The first answer is a progress report (status 6) for 0 of 3000 bytes, before any byte is
    // sent.
    EXPECT_EQ(answers.front(), (Answer{0, R"({"m_curBytes":0,"m_totalBytes":3000,"status":6})"}));
    EXPECT_EQ(answers.back(), (Answer{0, R"({"data":"fb-77","logid":"L9","status":8})"}));
    for (const Answer& a : answers) EXPECT_NE(a.code, ERR_ALL_MEDIA_UPDATE_FINISH);
    const auto forms = m_cloud.requests("/oss");
    ASSERT_EQ(forms.size(), 1u);
    // The form has six parts: part 4 holds the object key and part 5 the file bytes.
    ASSERT_EQ(forms[0].parts.size(), 6u);
    const std::string key = forms[0].parts[4].content;
    EXPECT_EQ(key.rfind("fb/2024/", 0), 0u);
    // The key ends in "-" plus the file name: the last 8 characters of a key such as
    // "fb/2024/X-log.txt" are "-log.txt".
    EXPECT_EQ(key.substr(key.size() - 8), "-log.txt");
    EXPECT_EQ(forms[0].parts[5].content, std::string(3000, 'l'));
    const json body = json::parse(m_cloud.requests("/app/feedback")[0].body);
    // The attachment type "txt" comes from the file's extension.
    EXPECT_EQ(body["attacheds"], json::array({{{"dir", key}, {"type", "txt"}}}));
}

TEST_F(FeedbackUpload, RefusalsEndWithOneAnswer) {
    // A non-zero authorisation status ends the call with one answer carrying errmsg, and no record
    // is posted.
    authorise(5);
    EXPECT_EQ(call(uploadFeedbackInfo, param({}).c_str()), (std::vector<Answer>{{ERR_CURLE_HTTP_RETURNED_ERROR, "denied here"}}));
    EXPECT_TRUE(m_cloud.requests("/app/feedback").empty());
    authorise(0);
    // A record reply with non-zero status returns the same error code, with the whole reply body
    // as the text.
    m_cloud.reply("POST", "/app/feedback", 200, R"({"data":"","logid":"L9","status":1})");
    EXPECT_EQ(call(uploadFeedbackInfo, param({}).c_str()),
              (std::vector<Answer>{{ERR_CURLE_HTTP_RETURNED_ERROR, R"({"data":"","logid":"L9","status":1})"}}));
    // A parameter lacking contact, description and attacheds fails parsing with a single ERR_JSON
    // answer.
    const std::vector<Answer> bad = call(uploadFeedbackInfo, R"({"sn":"x"})");
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(bad[0].code, ERR_JSON);
    dorvan::Settings s = dorvan::Settings::get();
    s.feedbackAppSecret.clear();
    dorvan::Settings::overrideForTest(s);
    const size_t before = m_cloud.requests().size();
    EXPECT_EQ(call(uploadFeedbackInfo, param({}).c_str()),
              (std::vector<Answer>{{ERR_NETWORK_CONNECT_FAILED, "network connect failed"}}));
    EXPECT_EQ(m_cloud.requests().size(), before);
}

TEST_F(FeedbackUpload, StopEndsTheAttachmentUploadWith2062) {
    const std::string first = m_root.write("a/one.bin", std::string(200000, '1'));
    const std::string second = m_root.write("a/two.bin", std::string(10, '2'));
    // The stall holds the first form open, so the stop arrives while the first file is mid-upload.
    m_cloud.stall("POST", "/oss");
    std::vector<Answer> answers;
    m_running = std::thread([&] { answers = call(uploadFeedbackInfo, param({first, second}).c_str()); });
    ASSERT_TRUE(m_cloud.waitForRequests("/oss", 1));
    // uploadFeedBackFileState with "{}" acts as the stop request and answers "Success" at once.
    EXPECT_EQ(one(uploadFeedBackFileState, "{}"), (Answer{0, "Success"}));
    m_running.join();
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back(), (Answer{ERR_CURLE_ABORTED_BY_CALLBACK, "FTP_ABORTED_BY_CALLBACK"}));
    m_cloud.releaseStalls();
    // Only the first file's form reached the cloud; the 10-byte second file was never sent and no
    // record followed.
    EXPECT_EQ(m_cloud.requests("/oss").size(), 1u);
    EXPECT_TRUE(m_cloud.requests("/app/feedback").empty());
}

}  // namespace
