// The cloud login through the public header: both kinds, the chain of
// requests, what each path keeps, refusals, and secrets kept out of the log.
#include <gtest/gtest.h>

#include "cloudhost.h"
#include "commonhelper.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "kelmfunc.h"

using namespace dorvan_test;

namespace {

// Distinct markers searched for in the captured log, so a hit can only come from the secret
// itself; kCode also appears literally in the expected code-login body.
const char* const kPassword = "S3cret!pw-77";
const char* const kCode = "vc834211";

// A successful EasyLogon reply. Admin goes in as the string "1" or "0", and platformToken can be
// emptied to reach the refused case in WhatEachUserPath.
json loginReply(const std::string& admin, const std::string& platformToken = "pt-L-31") {
    return {{"status", {10106001}},
            {"data",
             {{"token", "tok-L-11"},
              {"isAdministrator", admin},
              {"isTest", true},
              {"fastCloudToken", "rt-L-21"},
              {"platformToken", platformToken},
              {"userInfo", {{"uName", "Alice"}, {"user_conf", {{"mail", "a@x"}, {"phoneNumber", "555"}}}, {"uid", "u1"}, {"oid", "o1"}}}}}};
}

class CloudLogin : public CloudHost {
protected:
    // Every node key points at the fake cloud in both tables, so any lang and node reach it. The
    // auth reply supplies the credentials the login fetches after EasyLogon.
    void SetUp() override {
        CloudHost::SetUp();
        const std::string h = m_cloud->host(), u = m_cloud->url();
        std::vector<NodeEntry> nodes;
        for (const char* key : {"us", "jp", "cn", "dev"}) nodes.push_back({key, h, u, u, u});
        storeNodes(nodes, nodes);
        // jp is the one listed test node with 0. In WhatEachUserPath it skips the per-user rights
        // query and reports isSupportAuthManage false, while dev, not listed at all, is queried
        // like cn.
        store().setString(DorvanFieldName::HOST_PLATFORM, R"({"cn":1,"jp":0,"eu":1,"au":1,"in":1,"us":1,"sit":0,"sit2":1})");
        m_cloud->reply("GET", "/Rest/cloudPlayerAuth", 200,
                       R"({"http_code":200,"data":{"qelto":{"username":"au-9","password":"auth-pw-9"}}})");
    }
    static std::string passwordLogin(const std::string& node = "us") {
        return json{{"type", "userName"}, {"userName", "alice"}, {"password", kPassword}, {"node", node},
                    {"lang", "en"}, {"distinctId", "d-1"}}
            .dump();
    }
    // Each call replaces the EasyLogon reply, so every case in a loop is served the reply it
    // registered last.
    void replyLogin(const json& reply) { m_cloud->reply("POST", "/Rest/EasyLogon", 200, reply.dump()); }
};

}  // namespace

TEST_F(CloudLogin, PasswordLoginKeepsTheStateAndLaterCallsSendTheToken) {
    replyLogin(loginReply("1"));
    // An administrator ("1") login: userType 0, the full 31-entry authInfo, and no /apis request.
    const Answer got = one(loginQelto, passwordLogin());
    ASSERT_EQ(got.code, 0) << got.text;
    const json a = json::parse(got.text);
    EXPECT_EQ(a["qeltoToken"], "tok-L-11");
    EXPECT_EQ(a["routineToken"], "rt-L-21");
    EXPECT_EQ(a["userType"], 0);
    EXPECT_EQ(a["authUserName"], "au-9");
    EXPECT_EQ(a["authPassword"], "auth-pw-9");
    EXPECT_EQ(a["isSupportAuthManage"], true);
    EXPECT_EQ(a["isTestUser"], true);
    EXPECT_EQ(a["authInfo"].size(), 31u);
    EXPECT_EQ(a["uid"], "u1");
    EXPECT_EQ(a["oid"], "o1");

    const auto sent = m_cloud->requests("/Rest/EasyLogon");
    ASSERT_EQ(sent.size(), 1u);
    // The body's keys come out sorted. Password logins send type "1", where the code logins in
    // RefusalsAndFailedReplies send "2".
    EXPECT_EQ(sent[0].body, std::string(R"({"password":")") + kPassword + R"(","platform":"palmo","type":"1","username":"alice"})");
    // distinctId travels as the original-id header; one holding CR LF is refused before sending in
    // RefusalsAndFailedReplies.
    EXPECT_EQ(sent[0].header("original-id"), "d-1");
    EXPECT_EQ(sent[0].header("content-type"), "application/json");
    const auto auth = m_cloud->requests("/Rest/cloudPlayerAuth");
    ASSERT_EQ(auth.size(), 1u);
    // The auth request follows EasyLogon and carries the token from its reply.
    EXPECT_EQ(auth[0].target, "/Rest/cloudPlayerAuth?platform=3");
    EXPECT_EQ(auth[0].header("token"), "tok-L-11");

    // The password is kept empty. Distinct_id is authUserName(oid_uid)(node), here "au-9" +
    // "(o1_u1)" + "(us)".
    const std::pair<DorvanFieldName, std::string> kept[] = {
        {DorvanFieldName::CloudUserName, "Alice"},   {DorvanFieldName::CloudPassWord, ""},
        {DorvanFieldName::CloudPhone, "555"},         {DorvanFieldName::CloudEmail, "a@x"},
        {DorvanFieldName::CloudQeltoToken, "tok-L-11"}, {DorvanFieldName::CloudRoutineToken, "rt-L-21"},
        {DorvanFieldName::CloudNode, "us"},           {DorvanFieldName::AuthUserName, "au-9"},
        {DorvanFieldName::AuthPassword, "auth-pw-9"}, {DorvanFieldName::UserType, "0"},
        {DorvanFieldName::PlatformToken, "pt-L-31"},  {DorvanFieldName::PlatformLang, "en"},
        {DorvanFieldName::PlatformUid, "u1"},         {DorvanFieldName::IsTestUser, "1"},
        {DorvanFieldName::Distinct_id, "au-9(o1_u1)(us)"}};
    for (const auto& k : kept) EXPECT_EQ(cloudField(k.first), k.second) << static_cast<int>(k.first);
    EXPECT_EQ(json::parse(cloudField(DorvanFieldName::UserPermision))["mask"].size(), 31u);
    EXPECT_FALSE(cloudField(DorvanFieldName::UserPermisionTime).empty());
    EXPECT_EQ(CommonHelper::getInstance().getNode(), "us");
    EXPECT_EQ(CommonHelper::getInstance().getLang(), "en");

    // A later media request sends the kept token although its parameter holds none.
    m_cloud->reply("GET", "/Rest/Vela/Medias", 200, R"({"status":[10000001],"data":{"count":"0","mediaList":[]}})");
    EXPECT_EQ(one(getQeltoMediaList, R"({"node":"us","lang":"en","type":"picture"})").code, 0);
    EXPECT_EQ(m_cloud->requests("/Rest/Vela/Medias").at(0).header("token"), "tok-L-11");

    // No secret of the login reaches the log.
    const std::string log = logText();
    for (const char* secret : {kPassword, "tok-L-11", "rt-L-21", "pt-L-31", "auth-pw-9"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST_F(CloudLogin, WhatEachUserPathKeeps) {
    // Two modules come back. The kept rights are the mask of FUNC-MDU-1001, two entries, not the
    // "X" module's one, so a per-user login shows 2 rights.
    m_cloud->reply("GET", "/apis", 200,
                   R"({"value":[{"functionModuleCode":"X","mask":["log"]},{"functionModuleCode":"FUNC-MDU-1001","mask":["media","program"]}]})");
    struct Case {
        const char* node;
        const char* admin;
        const char* platformToken;
        uint16_t code;
        size_t rights;  // answer's authInfo, and what is kept
        bool supportAuth;
        bool stateKept;  // tokens, names and permissions written
    } cases[] = {
        {"us", "1", "pt", 0, 31, true, true},
        {"jp", "0", "pt", 0, 31, false, true},  // no per-user rights: kept like an administrator
        {"dev", "0", "pt", 0, 2, true, true},   // unknown node: per-user rights
        {"cn", "0", "pt", 0, 2, true, true},
        {"cn", "0", "", 65433, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.node) + " admin=" + c.admin);
        // Clears what the previous case kept, so each case's checks see only its own writes.
        store().deleteRegistrationLoginForm();
        replyLogin(loginReply(c.admin, c.platformToken));
        const size_t asked = m_cloud->requests("/apis").size();
        const Answer got = one(loginQelto, passwordLogin(c.node));
        ASSERT_EQ(got.code, c.code) << got.text;
        // The platform token is kept even when it is empty and the login is refused.
        EXPECT_EQ(cloudField(DorvanFieldName::PlatformToken), c.platformToken);
        // Distinct_id is written on every path, the refused one included, while the token, node
        // and uid below stay empty there.
        EXPECT_EQ(cloudField(DorvanFieldName::Distinct_id), std::string("au-9(o1_u1)(") + c.node + ")");
        EXPECT_EQ(cloudField(DorvanFieldName::CloudQeltoToken), c.stateKept ? "tok-L-11" : "");
        EXPECT_EQ(cloudField(DorvanFieldName::CloudNode), c.stateKept ? c.node : "");
        EXPECT_EQ(cloudField(DorvanFieldName::PlatformUid), c.stateKept ? "u1" : "");
        if (c.code != 0) {
            EXPECT_EQ(got.text, "error");
            continue;
        }
        const json a = json::parse(got.text);
        EXPECT_EQ(a["authInfo"].size(), c.rights);
        EXPECT_EQ(a["isSupportAuthManage"], c.supportAuth);
        EXPECT_EQ(json::parse(cloudField(DorvanFieldName::UserPermision))["mask"].size(), c.rights);
        // Admin "1" keeps UserType "0"; anything else keeps "1".
        EXPECT_EQ(cloudField(DorvanFieldName::UserType), std::string(c.admin) == "1" ? "0" : "1");
        // In this table the rights query is made exactly when the rights are the two taken from
        // the /apis reply.
        const bool askedRights = c.rights == 2;
        EXPECT_EQ(m_cloud->requests("/apis").size(), asked + (askedRights ? 1 : 0));
        if (askedRights) {
            const auto q = m_cloud->requests("/apis").back();
            // The qelto value is the Base64 of the account resource path ending in the uid.
            // Authorization carries the reply's platform token, not a "token" header.
            EXPECT_EQ(q.target, "/apis?qelto=" + stringBase64("v1/account-management-service/accountresource/u1"));
            EXPECT_EQ(q.header("authorization"), "pt");
        }
    }
}

// Four parameters are refused before sending: a password login without password, a phone login
// without country code, a distinctId holding CR LF, and text that is not JSON. The rest are sent
// and show how a reply maps to the answer. An http_code of 500 in the body wins even over HTTP 200
// and a success status, and an empty status list answers like an empty body.
TEST_F(CloudLogin, RefusalsAndFailedReplies) {
    struct Case {
        std::string param;
        int status;
        std::string reply;
        Answer expected;
        bool sent;
    } cases[] = {
        {json{{"type", "userName"}, {"userName", "a"}, {"node", "us"}}.dump(), 200, "", {2, ""}, false},
        {json{{"type", "phone"}, {"userName", "a"}, {"verifyCode", kCode}, {"node", "us"}}.dump(), 200, "", {2, ""}, false},
        {json{{"type", "userName"}, {"userName", "a"}, {"password", "p"}, {"distinctId", "x\r\nEvil: 1"}}.dump(), 200, "",
         {16, "json error"}, false},
        {"{bad", 200, "", {16, ""}, false},
        {passwordLogin(), 200, R"({"status":[20106002]})", {65390, "error"}, true},
        {passwordLogin(), 200, R"({"status":[65536]})", {1, "error"}, true},
        {passwordLogin(), 200, R"({"http_code":500,"status":[10106001]})", {500, "http error"}, true},
        {passwordLogin(), 200, R"({"status":[]})", {65412, "ERR_QELTO_RESPONSEDATA_RMPTY"}, true},
        {passwordLogin(), 200, "", {65412, "ERR_QELTO_RESPONSEDATA_RMPTY"}, true},
        {passwordLogin(), 200, "<html>", {16, "json error"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param + " -> " + c.reply);
        store().deleteRegistrationLoginForm();
        m_cloud->reply("POST", "/Rest/EasyLogon", c.status, c.reply);
        const size_t before = m_cloud->requests("/Rest/EasyLogon").size();
        const Answer got = one(loginQelto, c.param);
        EXPECT_EQ(got.code, c.expected.code) << got.text;
        // An expected code 16 with empty text marks the cases whose text is not pinned; every
        // other case compares the text too.
        if (c.expected.code != 16 || !c.expected.text.empty()) {
            EXPECT_EQ(got.text, c.expected.text);
        }
        EXPECT_EQ(m_cloud->requests("/Rest/EasyLogon").size() - before, c.sent ? 1u : 0u);
        // No case, sent or not, leaves a token kept.
        EXPECT_EQ(cloudField(DorvanFieldName::CloudQeltoToken), "");
        EXPECT_EQ(cloudField(DorvanFieldName::PlatformToken), "");
    }
    // Code logins: the channel names the verify type; the country code is needed.
    replyLogin(loginReply("1"));
    // Email sends verifyType "1", phone sends "2" and an empty type sends an empty one. All three
    // send type "2" with code and countryCode.
    for (const auto& t : std::vector<std::pair<std::string, std::string>>{{"email", "1"}, {"phone", "2"}, {"", ""}}) {
        const json param{{"type", t.first}, {"userName", "bob"}, {"verifyCode", kCode}, {"countryCode", "86"}, {"node", "us"}, {"lang", "en"}};
        EXPECT_EQ(one(loginQelto, param.dump()).code, 0);
        EXPECT_EQ(m_cloud->requests("/Rest/EasyLogon").back().body,
                  std::string(R"({"code":"vc834211","countryCode":"86","platform":"palmo","type":"2","username":"bob","verifyType":")") +
                      t.second + "\"}");
    }
    EXPECT_EQ(logText().find(kCode), std::string::npos);

    // Without a reachable cloud nothing is sent.
    dorvan::Settings s = dorvan::Settings::get();
    s.uploadGateway.clear();
    dorvan::Settings::overrideForTest(s);
    const size_t before = m_cloud->requests("/Rest/EasyLogon").size();
    // The answer comes without any request being sent.
    EXPECT_EQ(one(loginQelto, passwordLogin()), (Answer{65376, "network connect failed"}));
    EXPECT_EQ(m_cloud->requests("/Rest/EasyLogon").size(), before);
}

TEST_F(CloudLogin, VerifyCodeAndRegistration) {
    m_cloud->reply("POST", "/Rest/Code", 200, R"({"status":[10102001]})");
    // A phone code goes to the country code followed by the number, "86" + "555" = "86555", with
    // sendType 2. Lang "cn" sends language 1.
    EXPECT_EQ(one(getVerifyCode, json{{"type", "phone"}, {"userName", "555"}, {"countryCode", "86"}, {"lang", "cn"}, {"node", "us"}}.dump()),
              (Answer{0, ""}));
    EXPECT_EQ(m_cloud->requests("/Rest/Code").back().body, R"({"language":1,"sendTarget":"86555","sendTempType":1,"sendType":2})");
    // An email code goes to the address as given, with sendType 1. Lang "zh-cn" sends language 2.
    EXPECT_EQ(one(getVerifyCode, json{{"type", "email"}, {"userName", "a@x"}, {"lang", "zh-cn"}, {"node", "us"}}.dump()).code, 0);
    EXPECT_EQ(m_cloud->requests("/Rest/Code").back().body, R"({"language":2,"sendTarget":"a@x","sendTempType":1,"sendType":1})");
    struct Case {
        std::string reply;
        Answer expected;
    } codeCases[] = {{R"({"status":[20102002]})", {65404, "error"}},
                     {R"({"http_code":403,"status":[10102001]})", {403, "http error"}},
                     {R"({"status":[]})", {65412, "ERR_QELTO_RESPONSEDATA_RMPTY"}},
                     {"oops", {16, "json error"}}};
    for (const Case& c : codeCases) {
        m_cloud->reply("POST", "/Rest/Code", 200, c.reply);
        EXPECT_EQ(one(getVerifyCode, json{{"type", "email"}, {"userName", "a@x"}, {"node", "us"}, {"lang", "en"}}.dump()), c.expected) << c.reply;
    }

    // Registration answers 0 with the reply's data despite HTTP 500 and http_code 500, where
    // getVerifyCode above answered an http_code of 403 with "http error".
    m_cloud->reply("POST", "/Rest/Register", 500, R"({"http_code":500,"status":[10101001],"data":{"username":"neo"}})");
    const Answer reg = one(registerQelto, json{{"type", "userName"}, {"userName", "n@x"}, {"verifyCode", "11"}, {"password", "pw"},
                                              {"name", "neo"}, {"node", "us"}, {"lang", "en"}}.dump());
    ASSERT_EQ(reg.code, 0) << reg.text;
    EXPECT_EQ(json::parse(reg.text)["username"], "neo");
    const json body = json::parse(m_cloud->requests("/Rest/Register").back().body);
    // A "userName" registration is sent as an email one: the name fills email, verifyCode fills
    // emailCode, phone stays empty and language is the string "2" for "en".
    EXPECT_EQ(body["registerType"], "email");
    EXPECT_EQ(body["email"], "n@x");
    EXPECT_EQ(body["emailCode"], "11");
    EXPECT_EQ(body["language"], "2");
    EXPECT_EQ(body["platform"], "palmo");
    EXPECT_EQ(body["phone"], "");
    // A phone registration without countryCode is refused with {2, ""}.
    EXPECT_EQ(one(registerQelto, json{{"type", "phone"}, {"userName", "555"}, {"verifyCode", "1"}, {"node", "us"}}.dump()), (Answer{2, ""}));
    m_cloud->reply("POST", "/Rest/Register", 200, R"({"status":[20101004]})");
    EXPECT_EQ(one(registerQelto, json{{"type", "phone"}, {"userName", "555"}, {"countryCode", "86"}, {"verifyCode", "1"}, {"node", "us"}}.dump()),
              (Answer{65392, "error"}));
    // The phone field holds the number alone, without the country code that sendTarget puts in
    // front.
    EXPECT_EQ(json::parse(m_cloud->requests("/Rest/Register").back().body)["phone"], "555");

    dorvan::Settings s = dorvan::Settings::get();
    s.uploadGateway.clear();
    dorvan::Settings::overrideForTest(s);
    // With no gateway both calls answer 222 even for "{}", so the network check comes before any
    // check of the parameter's fields.
    EXPECT_EQ(one(getVerifyCode, "{}"), (Answer{222, "CALLBACK ERR NO NETWORK"}));
    EXPECT_EQ(one(registerQelto, "{}"), (Answer{222, "CALLBACK ERR NO NETWORK"}));
}
