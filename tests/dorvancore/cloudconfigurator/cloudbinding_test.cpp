// Screen binding through the public header: the newer protocol (serial
// number encrypted for the routine service), the older one through the
// binding service and the terminal, and batches.
#include <gtest/gtest.h>

#include <set>

#include "cloudhost.h"
#include "dorvanerror.h"

using dorvan_test::FakeReply;
using namespace dorvan_test;

namespace {

// This serial is stored as a terminal and logged in for the older-protocol cases.
const std::string kOld = "SN-OLD-1";

class CloudBinding : public CloudHost {
protected:
    // Stores a cloud token and default replies for the status query (nobody online), the token
    // service and the identifier service. Older-screen bindings therefore succeed unless a test
    // overrides one of these.
    void SetUp() override {
        CloudHost::SetUp();
        setCloudField(DorvanFieldName::CloudQeltoToken, "tok-Bd");
        m_cloud->reply("POST", "/Rest/Player/HeartbeatStatus", 200, R"({"http_code":200,"data":{"online":[],"notOnline":[]}})");
        m_cloud->reply("POST", "/Rest/Token", 200, R"({"status":[10000],"data":{"token":"bind-tok"}})");
        m_cloud->reply("POST", "/Rest/playerIdentifier", 200, R"({"data":{"identifierList":["P01","P02"]}})");
    }
    // The version picks the protocol in these tests. "", "2.3.0.0.1", "3.0" and "3.1" go to
    // upCloud, while "2.3.0.0.0", "2.2", "2.0" and "1.0" go through the binding service and the
    // terminal.
    static json screen(const std::string& sn, const std::string& version, const std::string& name = "Hall 1") {
        return {{"sn", sn}, {"version", version}, {"width", 64}, {"height", 32}, {"userName", "u"}, {"password", "p"}, {"screenName", name}};
    }
    // A negative type leaves "type" out. bindScreen then handles the list as a batch, sending
    // upCloud type 2 and making no status query.
    static std::string request(int type, const std::vector<json>& screens) {
        json j{{"routineToken", "rt-B"}, {"node", "us"}, {"lang", "en"}, {"screenList", screens}};
        if (type >= 0) j["type"] = type;
        return j.dump();
    }
    // Returns "" when the serial has no binding row, "1" after a failed single binding and "0"
    // after a failed chain in a batch.
    static std::string rowKey(const std::string& sn) { return store().getStringFromSNBindingSN(sn, DorvanFieldName::key); }
};

}  // namespace

TEST_F(CloudBinding, NewerScreenIsBoundWithItsSerialEncrypted) {
    m_cloud->reply("POST", "/fastcloud/palmo/upCloud", 200, R"({"statusCode":10000})");
    for (const char* version : {"", "2.3.0.0.1", "3.0"}) {
        SCOPED_TRACE(version);
        // With type 1, only the first listed screen is bound; SN-IGNORED gets no entry and no
        // model.
        EXPECT_EQ(one(bindScreen, request(1, {screen("SN-NEW", version), screen("SN-IGNORED", "9")})),
                  (Answer{0, R"({"data":[{"sn":"SN-NEW","status":0}]})"}));
        // The body must list one model whose sn decrypts to the serial under the binding key. The
        // authorization header carries the parameter's routineToken as a bearer token.
        const json body = json::parse(m_cloud->requests("/fastcloud/palmo/upCloud").back().body);
        EXPECT_EQ(body["type"], 1);
        EXPECT_EQ(body["platform"], 3);
        EXPECT_EQ(body["systemPlatform"], 1);
        ASSERT_EQ(body["palmoSnModels"].size(), 1u);
        EXPECT_EQ(decryptWithBindingKey(body["palmoSnModels"][0]["sn"]), "SN-NEW");
        EXPECT_EQ(body["palmoSnModels"][0]["screenName"], "Hall 1");
        EXPECT_EQ(m_cloud->requests("/fastcloud/palmo/upCloud").back().header("authorization"), "Bearer rt-B");
    }
    // upCloud status codes: 80000 answers 20000, 10001 answers ERR_QELTO_PLAYER_ONLINE and 10002
    // answers 10002 itself. An empty body answers ERR_QELTO_RESPONSEDATA_RMPTY, and "{" answers
    // 16.
    struct Case {
        std::string reply;
        Answer expected;
    } cases[] = {{R"({"statusCode":80000})", {20000, "error"}},
                 {R"({"statusCode":10001})", {65415, "ERR_QELTO_PLAYER_ONLINE"}},
                 {R"({"statusCode":10002})", {10002, "error"}},
                 {"", {65412, "ERR_QELTO_RESPONSEDATA_RMPTY"}},
                 {"{", {16, "json error"}}};
    for (const Case& c : cases) {
        m_cloud->reply("POST", "/fastcloud/palmo/upCloud", 200, c.reply);
        EXPECT_EQ(one(bindScreen, request(1, {screen("SN-NEW", "")})), c.expected) << c.reply;
    }
    // An empty single-binding list answers code 2. Newer screens never leave a binding row, failed
    // or not.
    EXPECT_EQ(one(bindScreen, request(1, {})), (Answer{2, ""}));
    EXPECT_TRUE(store().getAllDataFromBindingSNTable().empty());
}

// The older chain runs in order: status query, token, identifier list, then command 32 (sub-code
// 1, method 4) to the terminal.
TEST_F(CloudBinding, OlderScreenGoesThroughTheServiceAndTheTerminal) {
    storeTerminal(kOld);
    loginSettled(kOld);
    m_term.reply(32, 1, 4, FakeReply::ok("{}"));
    EXPECT_EQ(one(bindScreen, request(1, {screen(kOld, "2.3.0.0.0")})), (Answer{0, R"({"data":[{"sn":"SN-OLD-1","status":0}]})"}));
    // The status query sends the serial with the stored token. The token request sends the
    // screen's user name and password. The identifier request asks for one identifier, using the
    // token that came back as its header.
    EXPECT_EQ(m_cloud->requests("/Rest/Player/HeartbeatStatus").at(0).body, R"({"platform":3,"snList":["SN-OLD-1"]})");
    EXPECT_EQ(m_cloud->requests("/Rest/Player/HeartbeatStatus").at(0).header("token"), "tok-Bd");
    EXPECT_EQ(m_cloud->requests("/Rest/Token").at(0).body, R"({"password":"p","username":"u"})");
    EXPECT_EQ(m_cloud->requests("/Rest/playerIdentifier").at(0).body, R"({"number":1})");
    EXPECT_EQ(m_cloud->requests("/Rest/playerIdentifier").at(0).header("token"), "bind-tok");
    const auto sent = m_term.requests(32);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, 4);
    const json bind = json::parse(sent[0].body);
    EXPECT_EQ(bind["baseUrl"], m_cloud->url());
    EXPECT_EQ(bind["isNewQelto"], true);
    EXPECT_EQ(bind["data"]["token"], "bind-tok");
    // The identifier is the first listed one joined by "##" to the URL-encoded screen name, so
    // "Hall 1" becomes "Hall%201".
    EXPECT_EQ(bind["data"]["playerList"][0]["identifier"], "P01##Hall%201");
    EXPECT_EQ(bind["data"]["playerList"][0]["playerIdentifier"], kOld);
    EXPECT_EQ(bind["data"]["playerList"][0]["isUsed"], true);

    // Failed steps answer their code with the step's text and leave a failed row.
    struct Case {
        const char* path;
        std::string reply;
        Answer expected;
    } cases[] = {{"/Rest/Token", R"({"status":[20001],"data":{}})", {1, "bindScreen httpGetToken  status error"}},
                 {"/Rest/playerIdentifier", R"({"status":[20001]})", {1, "bindScreen httpGetPlayerIdentifier  status error"}},
                 {"/Rest/playerIdentifier", R"({"data":{"identifierList":[]}})", {1, "bindScreen httpGetPlayerIdentifier  status error"}},
                 {"/Rest/playerIdentifier", "x", {16, "json error"}}};
    // Each case restores both good replies and then breaks one. The row is deleted first, so a "1"
    // key comes from this run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        m_cloud->reply("POST", "/Rest/Token", 200, R"({"status":[10000],"data":{"token":"bind-tok"}})");
        m_cloud->reply("POST", "/Rest/playerIdentifier", 200, R"({"data":{"identifierList":["P01"]}})");
        m_cloud->reply("POST", c.path, 200, c.reply);
        store().deleteDataFromBindingSN(kOld);
        EXPECT_EQ(one(bindScreen, request(1, {screen(kOld, "2.2")})), c.expected);
        EXPECT_EQ(rowKey(kOld), "1");
    }
    m_cloud->reply("POST", "/Rest/playerIdentifier", 200, R"({"data":{"identifierList":["P01"]}})");
    // The terminal's refusal code 9 becomes the answer's code, and the failed row is left.
    m_term.reply(32, 1, 4, FakeReply::error(9, "no"));
    EXPECT_EQ(one(bindScreen, request(1, {screen(kOld, "2.2")})), (Answer{9, "bindScreen setBindPlayer error"}));
    EXPECT_EQ(rowKey(kOld), "1");
    // A later success clears the failed row.
    m_term.reply(32, 1, 4, FakeReply::ok("{}"));
    // This success deletes the row the earlier failure left.
    EXPECT_EQ(one(bindScreen, request(1, {screen(kOld, "2.2")})).code, 0);
    EXPECT_EQ(rowKey(kOld), "");

    // The status query stops the binding before anything is written.
    struct Stop {
        std::string reply;
        Answer expected;
    } stops[] = {{R"({"status":[40000001]})", {65414, "ERR_QELTO_TOKEN_OVER"}},
                 {R"({"status":[20000000]})", {1, ""}},
                 {R"({"http_code":401})", {401, "http error"}},
                 {R"({"http_code":200,"data":{"online":["SN-OLD-1"]}})", {65415, R"({"http_code":200,"data":{"online":["SN-OLD-1"]}})"}}};
    // The token request count is taken here so the check below shows that no stop reached the
    // token step.
    const size_t tokens = m_cloud->requests("/Rest/Token").size();
    for (const Stop& s : stops) {
        // A token-expired status, any other status, an HTTP error, or the serial listed as online
        // each ends the binding. The online case answers with the raw reply as text.
        m_cloud->reply("POST", "/Rest/Player/HeartbeatStatus", 200, s.reply);
        EXPECT_EQ(one(bindScreen, request(1, {screen(kOld, "2.2")})), s.expected) << s.reply;
    }
    EXPECT_EQ(m_cloud->requests("/Rest/Token").size(), tokens);
    // The row stays absent because the stops write none and the earlier success cleared it.
    EXPECT_EQ(rowKey(kOld), "");
}

TEST_F(CloudBinding, BatchGivesEveryScreenAnEntry) {
    storeTerminal(kOld);
    loginSettled(kOld);
    m_term.reply(32, 1, 4, FakeReply::ok("{}"));
    // In the batch, N1 appears in success and gets 0, N2 in fail gets 1, and N3, listed in
    // neither, gets 1, even though statusCode is 10001.
    m_cloud->reply("POST", "/fastcloud/palmo/upCloud", 200,
                   R"({"statusCode":10001,"data":{"success":[{"snCode":"N1"}],"fail":[{"snCode":"N2"}]}})");
    // Token refused for the second older screen: the batch checks it too.
    m_cloud->on("POST", "/Rest/Token", [](const CloudRequest& r) {
        return CloudReply{200, r.body.find("\"bad\"") != std::string::npos ? R"({"status":[3],"data":{}})" : R"({"status":[10000],"data":{"token":"bt"}})"};
    });
    json refused = screen("SN-OLD-2", "1.0");
    refused["userName"] = "bad";
    json offline = screen("SN-OFF", "1.0");  // not logged in: the terminal step fails
    // Omitting type makes this a batch mixing three newer and three older screens. SN-OFF was
    // never logged in, so its terminal step fails with 65350.
    const Answer got = one(bindScreen, request(-1, {screen("N1", "3.0"), screen(kOld, "2.0"), screen("N2", "3.1"), refused,
                                                    screen("N3", ""), offline}));
    ASSERT_EQ(got.code, 0) << got.text;
    std::set<std::pair<std::string, int>> entries;
    const json gotBody = json::parse(got.text);
    for (const auto& e : gotBody.at("data")) entries.emplace(e["sn"], e["status"]);
    EXPECT_EQ(entries, (std::set<std::pair<std::string, int>>{
                           {"N1", 0}, {"N2", 1}, {"N3", 1}, {kOld, 0}, {"SN-OLD-2", 1}, {"SN-OFF", 65350}}));
    const json body = json::parse(m_cloud->requests("/fastcloud/palmo/upCloud").at(0).body);
    // One upCloud request of type 2 carries the three newer screens, versions "3.0", "3.1" and "".
    EXPECT_EQ(body["type"], 2);
    EXPECT_EQ(body["palmoSnModels"].size(), 3u);
    // No status query in a batch; rows stay only for the chains that failed.
    EXPECT_TRUE(m_cloud->requests("/Rest/Player/HeartbeatStatus").empty());
    EXPECT_EQ(rowKey(kOld), "");
    EXPECT_EQ(rowKey("SN-OLD-2"), "0");
    EXPECT_EQ(rowKey("SN-OFF"), "0");
    EXPECT_EQ(rowKey("N1"), "");

    // The routine service failing: every newer screen refused.
    m_cloud->reply("POST", "/fastcloud/palmo/upCloud", 200, "{oops");
    // An upCloud reply that is not JSON still answers 0, with status 1 for each newer screen. An
    // empty batch answers an empty list instead of code 2.
    EXPECT_EQ(one(bindScreen, request(2, {screen("N1", "3.0"), screen("N2", "")})),
              (Answer{0, R"({"data":[{"sn":"N1","status":1},{"sn":"N2","status":1}]})"}));
    EXPECT_EQ(one(bindScreen, request(2, {})), (Answer{0, R"({"data":[]})"}));
}

// The binding service answers the token and the identifier request either
// with a "data" record or with the bare token text and identifier list.
TEST_F(CloudBinding, OlderBindingReadsBothReplyForms) {
    // The four cases cover every pairing of record and bare-text token with record and bare-array
    // identifier list. Each must bind the same way.
    storeTerminal(kOld);
    loginSettled(kOld);
    m_term.reply(32, 1, 4, FakeReply::ok("{}"));
    const char* const tokenRecord = R"({"status":[10000],"data":{"token":"bind-tok","timeout":7200}})";
    const char* const tokenText = R"({"status":[10000],"data":"bind-tok"})";
    const char* const listRecord = R"({"status":[10000],"data":{"identifierList":["P01","P02"]}})";
    const char* const listArray = R"({"status":[10000],"data":["P01","P02"]})";
    struct Case {
        const char* token;
        const char* identifier;
    } cases[] = {{tokenRecord, listRecord}, {tokenText, listRecord}, {tokenRecord, listArray}, {tokenText, listArray}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.token) + " " + c.identifier);
        m_cloud->reply("POST", "/Rest/Token", 200, c.token);
        m_cloud->reply("POST", "/Rest/playerIdentifier", 200, c.identifier);
        // Cleared records leave only this case's command 32 in the terminal's log.
        m_term.clearRecords();
        EXPECT_EQ(one(bindScreen, request(1, {screen(kOld, "2.2")})), (Answer{0, R"({"data":[{"sn":"SN-OLD-1","status":0}]})"}));
        EXPECT_EQ(m_cloud->requests("/Rest/playerIdentifier").back().header("token"), "bind-tok");
        const auto sent = m_term.requests(32);
        ASSERT_EQ(sent.size(), 1u);
        const json bind = json::parse(sent[0].body);
        EXPECT_EQ(bind["data"]["token"], "bind-tok");
        EXPECT_EQ(bind["data"]["playerList"][0]["identifier"], "P01##Hall%201");
        EXPECT_EQ(rowKey(kOld), "");
    }
}
