// Player binding through the public header: the terminal's record (command
// 32) and the binding service's queries.
#include <gtest/gtest.h>

#include "cloudhost.h"
#include "dorvanerror.h"

using dorvan::test::FakeReply;
using namespace dorvan_test;

namespace {

const std::string kSn = "SN-CLOUD-1";

class CloudPlayers : public CloudHost {};

}  // namespace

TEST_F(CloudPlayers, TerminalBindingReadGoesToTheMainLink) {
    EXPECT_EQ(one(getBindPlayer, json{{"sn", kSn}}.dump()), (Answer{65350, "not logined"}));
    EXPECT_EQ(one(getBindPlayer, R"({"id":1})"), (Answer{16, "json error"}));
    EXPECT_EQ(one(getBindPlayer, "nope"), (Answer{16, "json error"}));
    storeTerminal(kSn);
    loginSettled(kSn);
    m_term.reply(32, 1, 5, FakeReply::ok(R"({"baseUrl":"b","isNewQelto":true})"));
    EXPECT_EQ(one(getBindPlayer, json{{"sn", kSn}, {"extra", 1}}.dump()), (Answer{0, R"({"baseUrl":"b","isNewQelto":true})"}));
    m_term.reply(32, 1, 5, FakeReply::error(7, "busy"));
    EXPECT_EQ(one(getBindPlayer, json{{"sn", kSn}}.dump()).code, 7);
    const auto sent = m_term.requests(32);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].subCode, 1);
    EXPECT_EQ(sent[0].method, 5);
    EXPECT_EQ(sent[0].param, 0);
    EXPECT_EQ(sent[0].body, "");
    EXPECT_EQ(sent[0].link, en_NORMAL);
}

TEST_F(CloudPlayers, BindingServiceQueriesSendTheirBodies) {
    m_cloud->reply("POST", "/Rest/bindUrl", 200, R"({"common":true})");
    m_cloud->reply("POST", "/Rest/Token", 200, R"({"status":[10000],"data":"T"})");
    const std::string given = R"({ "baseUrl" : ")" + m_cloud->url() + R"(", "x": [1] })";
    EXPECT_EQ(one(isCommonCloud, given), (Answer{0, R"({"common":true})"}));
    EXPECT_EQ(m_cloud->requests("/Rest/bindUrl").at(0).body, given);
    EXPECT_EQ(m_cloud->requests("/Rest/bindUrl").at(0).header("content-type"), "application/json");

    // A bare host gets "https://" in front; the body has its keys sorted.
    EXPECT_EQ(one(getToken, json{{"baseUrl", m_cloud->host()}, {"data", {{"username", "u"}}}}.dump()),
              (Answer{0, R"({"status":[10000],"data":"T"})"}));
    EXPECT_EQ(m_cloud->requests("/Rest/Token").at(0).body, R"({"password":"","username":"u"})");
    EXPECT_FALSE(m_cloud->requests("/Rest/Token").at(0).hasHeader("token"));

    EXPECT_EQ(one(getToken, json{{"baseUrl", m_cloud->url()}}.dump()), (Answer{16, "json error"}));
    EXPECT_EQ(one(isCommonCloud, "{]"), (Answer{16, "json error"}));
    // Nowhere to go, or credentials over plain http: the transfer fails.
    EXPECT_EQ(one(isCommonCloud, "{}"), (Answer{65301, "request error"}));
    EXPECT_EQ(one(getToken, json{{"baseUrl", "http://127.0.0.1:1"}, {"data", {{"password", "p"}}}}.dump()),
              (Answer{65301, "request error"}));
    EXPECT_EQ(m_cloud->requests("/Rest/Token").size(), 1u);
}
