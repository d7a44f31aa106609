// Account requests of the cloud login module through the public header:
// user settings and logout.
#include <gtest/gtest.h>

#include "cloudhost.h"
#include "dorvanerror.h"

using namespace dorvan_test;

namespace {

// Cloud account cases run on the CloudHost fixture, which holds the stored cloud fields, the fake
// cloud server and the call helpers.
class CloudAccount : public CloudHost {
protected:
    // The request parameter stays the same throughout; only the cloud's reply changes between
    // cases.
    const std::string kUserInfo = json{{"node", "us"}, {"lang", "en"}}.dump();
    // Writes the three stored fields of a logged-in user. It is called again before each case
    // because the expired-token case clears them.
    void loggedIn() {
        setCloudField(DorvanFieldName::CloudUserName, "alice");
        setCloudField(DorvanFieldName::CloudQeltoToken, "tok-A");
        setCloudField(DorvanFieldName::CloudRoutineToken, "rt-A");
    }
};

}  // namespace

TEST_F(CloudAccount, UserSettingsAnswerPerCloudStatus) {
    const json user = json::array({{{"uName", "Alice"}, {"mail", "a@x"}, {"phoneNumber", "555"}}});
    // fieldsWritten means the stored user name becomes the reply's uName "Alice". loginKept means
    // the stored token survives the answer.
    struct Case {
        std::string reply;
        Answer expected;
        bool fieldsWritten;
        bool loginKept;
    } cases[] = {
        {json{{"status", {10000001}}, {"data", user}}.dump(),
         {0, R"({"email":"a@x","phone":"555","qeltoToken":"tok-A","routineToken":"rt-A","username":"Alice"})"}, true, true},
        {json{{"http_code", 401}, {"status", {10000001}}, {"data", user}}.dump(), {401, "http error"}, true, true},
        {R"({"status":[20000001]})", {501, "获取失败"}, false, true},
        {R"({"status":[]})", {65412, "ERR_QELTO_RESPONSEDATA_RMPTY"}, false, true},
        {R"({"http_code":200})", {65412, "ERR_QELTO_RESPONSEDATA_RMPTY"}, false, true},
        {R"({"status":[10000001],"data":[]})", {65412, "ERR_QELTO_RESPONSEDATA_RMPTY"}, false, true},
        {R"({"status":[20106002]})", {65390, "error"}, false, true},
        {R"({"status":[65536]})", {1, "error"}, false, true},
        {R"({"status":[40000001]})", {502, "token过期"}, false, false},
    };
    // Example: status 10000001 with one user record answers 0 and writes "Alice". The same reply
    // with http_code 401 answers 401 but still writes the fields. Status 40000001 clears both name
    // and token.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        loggedIn();
        m_cloud->reply("GET", "/Rest/UserSetting", 200, c.reply);
        EXPECT_EQ(one(getQeltoUserInfo, kUserInfo), c.expected);
        // The expected name is "" once the login is lost, "Alice" when the reply was written, and
        // otherwise the "alice" set by loggedIn.
        EXPECT_EQ(cloudField(DorvanFieldName::CloudUserName), !c.loginKept ? "" : c.fieldsWritten ? "Alice" : "alice");
        EXPECT_EQ(cloudField(DorvanFieldName::CloudQeltoToken), c.loginKept ? "tok-A" : "");
    }
    // The request carries platform=3 in its query and the stored token as a "token" header.
    const auto sent = m_cloud->requests("/Rest/UserSetting");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().target, "/Rest/UserSetting?platform=3");
    EXPECT_EQ(sent.back().header("token"), "tok-A");

    // Nobody logged in: the expired-token answer says so and sends nothing else.
    EXPECT_EQ(one(getQeltoUserInfo, kUserInfo), (Answer{503, "未登录"}));
}

// A reply that is not JSON, a parameter that is not JSON and an empty body on HTTP 500 all answer
// code 16.
TEST_F(CloudAccount, UserSettingsRefusalsBeforeAndAfterTheRequest) {
    loggedIn();
    m_cloud->reply("GET", "/Rest/UserSetting", 200, "not json");
    EXPECT_EQ(one(getQeltoUserInfo, kUserInfo).code, 16);
    EXPECT_EQ(one(getQeltoUserInfo, "{").code, 16);
    m_cloud->reply("GET", "/Rest/UserSetting", 500, "");
    EXPECT_EQ(one(getQeltoUserInfo, kUserInfo).code, 16);  // an empty body is no JSON
    const size_t sent = m_cloud->requests("/Rest/UserSetting").size();

    // A stored token holding a line break is refused with "json error" before anything is sent.
    setCloudField(DorvanFieldName::CloudQeltoToken, "tok\r\nX-Injected: 1");
    EXPECT_EQ(one(getQeltoUserInfo, kUserInfo), (Answer{16, "json error"}));
    // With the internet marked down, the answer is 2027 and nothing goes out; the unchanged
    // request count checks both refusals.
    setInternet(false);
    EXPECT_EQ(one(getQeltoUserInfo, kUserInfo), (Answer{2027, "network connect failed"}));
    EXPECT_EQ(m_cloud->requests("/Rest/UserSetting").size(), sent);

    setInternet(true);
    setCloudField(DorvanFieldName::CloudQeltoToken, "tok-A");
    // With the server stopped, the request cannot complete and the answer is code 1 with empty
    // text.
    m_cloud->stop();
    EXPECT_EQ(one(getQeltoUserInfo, kUserInfo), (Answer{1, ""}));
}

// The first logout, with null data, answers success and clears both tokens. A second call, now
// with data and with the tokens already gone, answers 500.
TEST_F(CloudAccount, LogoutForgetsTheLoginOnceAndIgnoresItsData) {
    loggedIn();
    std::vector<Answer> got = call(logoutQelto, nullptr);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (Answer{0, R"({"code":0,"data":"Success"})"}));
    EXPECT_EQ(cloudField(DorvanFieldName::CloudQeltoToken), "");
    EXPECT_EQ(cloudField(DorvanFieldName::CloudRoutineToken), "");
    got = call(logoutQelto, "anything");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (Answer{500, R"({"code":500,"data":"Exit parameter abnormal"})"}));
    logoutQelto(nullptr, nullptr);  // no callback: nothing to deliver, nothing breaks
}
