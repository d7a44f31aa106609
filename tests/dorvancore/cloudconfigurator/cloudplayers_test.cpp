// Player binding through the public header: the terminal's record (command
// 32) and the binding service's queries.
#include <gtest/gtest.h>

#include "cloudhost.h"
#include "dorvanerror.h"

using dorvan_test::FakeReply;
using namespace dorvan_test;

namespace {

// The serial stored as the terminal and used as each player's playerIdentifier.
const std::string kSn = "SN-CLOUD-1";

class CloudPlayers : public CloudHost {};

}  // namespace

// The parameter is checked before the login gate. A missing sn or non-JSON text answers json error
// even before login, while a well-formed one is refused as not logged in.
TEST_F(CloudPlayers, TerminalBindingReadGoesToTheMainLink) {
    EXPECT_EQ(one(getBindPlayer, json{{"sn", kSn}}.dump()), (Answer{65350, "not logined"}));
    EXPECT_EQ(one(getBindPlayer, R"({"id":1})"), (Answer{16, "json error"}));
    EXPECT_EQ(one(getBindPlayer, "nope"), (Answer{16, "json error"}));
    // storeTerminal and loginSettled make kSn a logged-in terminal, after which command 32
    // requests show up on m_term.
    storeTerminal(kSn);
    loginSettled(kSn);
    // The read is command 32, subCode 1, method 5. Its reply body comes back as the answer
    // unchanged, and the extra member makes no difference.
    m_term.reply(32, 1, 5, FakeReply::ok(R"({"baseUrl":"b","isNewQelto":true})"));
    EXPECT_EQ(one(getBindPlayer, json{{"sn", kSn}, {"extra", 1}}.dump()), (Answer{0, R"({"baseUrl":"b","isNewQelto":true})"}));
    // A failed reply's own code becomes the answer's code.
    m_term.reply(32, 1, 5, FakeReply::error(7, "busy"));
    EXPECT_EQ(one(getBindPlayer, json{{"sn", kSn}}.dump()).code, 7);
    // Only the two calls after login reached the terminal, and neither sends sn in its body.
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
    // Spaces and an unknown member are kept: the parameter text reaches the cloud byte for byte.
    const std::string given = R"({ "baseUrl" : ")" + m_cloud->url() + R"(", "x": [1] })";
    EXPECT_EQ(one(isCommonCloud, given), (Answer{0, R"({"common":true})"}));
    EXPECT_EQ(m_cloud->requests("/Rest/bindUrl").at(0).body, given);
    EXPECT_EQ(m_cloud->requests("/Rest/bindUrl").at(0).header("content-type"), "application/json");

    // A bare host gets "https://" in front; the body has its keys sorted.
    EXPECT_EQ(one(getToken, json{{"baseUrl", m_cloud->host()}, {"data", {{"username", "u"}}}}.dump()),
              (Answer{0, R"({"status":[10000],"data":"T"})"}));
    // The missing password is sent as "", and no token header goes out.
    EXPECT_EQ(m_cloud->requests("/Rest/Token").at(0).body, R"({"password":"","username":"u"})");
    EXPECT_FALSE(m_cloud->requests("/Rest/Token").at(0).hasHeader("token"));

    // Without data the query is refused.
    EXPECT_EQ(one(getToken, json{{"baseUrl", m_cloud->url()}}.dump()), (Answer{16, "json error"}));
    EXPECT_EQ(one(isCommonCloud, "{]"), (Answer{16, "json error"}));
    // Nowhere to go, or credentials over plain http: the transfer fails.
    EXPECT_EQ(one(isCommonCloud, "{}"), (Answer{65301, "request error"}));
    EXPECT_EQ(one(getToken, json{{"baseUrl", "http://127.0.0.1:1"}, {"data", {{"password", "p"}}}}.dump()),
              (Answer{65301, "request error"}));
    // Only the first getToken call reached the fake cloud.
    EXPECT_EQ(m_cloud->requests("/Rest/Token").size(), 1u);
}

namespace {

// One binding-service query: a good parameter (its base address left to the
// test), what must reach the cloud, and the keys whose absence is refused.
struct PlayerQuery {
    const char* name;
    void (*fn)(const char*, DorvanCallback);
    const char* path;
    const char* baseKey;   // "baseUrl" or "host"
    bool bareHost;         // the base address given without a scheme
    json param;            // everything but the base address
    std::string body;      // exactly what the cloud receives
    const char* tokenAt;   // JSON pointer of the token header's source; "" = no header
    std::string token;     // the header's value
    std::vector<std::string> required;  // JSON pointers of required keys
};

// Five queries. Each body carries only the members listed for it, so "extra" and "token" are
// dropped.
std::vector<PlayerQuery> playerQueries() {
    // Wrapped as {window} below, it makes a one-element "window" array.
    const json window = {{"id", 1}, {"width", 64}, {"height", 32}};
    // newSetBindPlayer fills every member it was not given with "" and sorts the keys.
    // getCloudPlayerList takes a bare host under "host" and requires each of its three data
    // members.
    return {
        {"getPlayerIdentifer", getPlayerIdentifer, "/Rest/playerIdentifier", "baseUrl", false,
         {{"data", {{"number", 2}, {"token", "tk-1"}, {"extra", true}}}},
         R"({"number":2})", "/data/token", "tk-1", {"/baseUrl", "/data"}},
        // Optional members absent: number 0 and an empty token.
        {"getPlayerIdentifer", getPlayerIdentifer, "/Rest/playerIdentifier", "baseUrl", false,
         {{"data", json::object()}}, R"({"number":0})", "", "", {}},
        {"isExistPlayerName", isExistPlayerName, "/Rest/playerExist", "baseUrl", false,
         {{"data", {{"playerName", "Hall 1"}, {"token", "tk-2"}}}},
         R"({"playerName":"Hall 1"})", "/data/token", "tk-2", {"/baseUrl", "/data"}},
        // Read from "window", written as "windows"; every member written.
        {"newSetBindPlayer", newSetBindPlayer, "/Rest/playerBinding", "baseUrl", false,
         {{"token", "tk-3"}, {"data", {{"identifier", "P01"}, {"playerType", 2}, {"productName", "Q"}, {"window", {window}}}}},
         R"({"hostIp":"","hostName":"","identifier":"P01","platform":"","platformSystem":"","playerIdentifier":"",)"
         R"("playerType":2,"productName":"Q","softwareName":"","softwareVersion":"","windows":[{"height":32,"id":1,"width":64}]})",
         "/token", "tk-3", {"/baseUrl", "/token", "/data"}},
        {"getCloudPlayerList", getCloudPlayerList, "/Rest/Players", "host", true,
         {{"data", {{"username", "u"}, {"password", "p"}, {"playerType", 1}}}},
         R"({"password":"p","playerType":1,"username":"u"})", "", "",
         {"/host", "/data", "/data/username", "/data/password", "/data/playerType"}},
    };
}

}  // namespace

// Each query is served twice and its request checked, then it is refused in every way with nothing
// more sent.
TEST_F(CloudPlayers, BindingServicePlayerQueries) {
    const std::string reply = R"({"status":[10000],"data":{"identifierList":["P07"]}})";
    // An address nothing listens on, for the unreachable case.
    const std::string dead = "127.0.0.1:" + std::to_string(LocalCloud::deadPort());
    for (const PlayerQuery& q : playerQueries()) {
        SCOPED_TRACE(std::string(q.name) + " " + q.param.dump());
        json good = q.param;
        // bareHost entries get host:port; the others get the full URL.
        good[q.baseKey] = q.bareHost ? m_cloud->host() : m_cloud->url();
        const size_t before = m_cloud->requests(q.path).size();

        // The cloud's reply is answered unread, whatever it holds.
        for (const std::string& body : {reply, std::string("<html>busy</html>")}) {
            m_cloud->reply("POST", q.path, 200, body);
            EXPECT_EQ(one(q.fn, good.dump()), (Answer{0, body}));
        }
        const auto sent = m_cloud->requests(q.path);
        ASSERT_EQ(sent.size(), before + 2);
        EXPECT_EQ(sent.back().body, q.body);
        EXPECT_EQ(sent.back().header("content-type"), "application/json");
        // An empty header line is dropped by the transfer, so an empty token arrives as none.
        EXPECT_EQ(sent.back().hasHeader("token"), !q.token.empty());
        EXPECT_EQ(sent.back().header("token"), q.token);

        json unreachable = good;
        unreachable[q.baseKey] = q.bareHost ? dead : "https://" + dead;
        EXPECT_EQ(one(q.fn, unreachable.dump()), (Answer{65301, "request error"}));

        // Refusals before anything is sent.
        EXPECT_EQ(one(q.fn, "{]"), (Answer{16, "json error"}));
        // Each pointer is removed from its parent, so "/data/username" erases "username" inside
        // data and "/baseUrl" erases the top-level member.
        for (const std::string& key : q.required) {
            json lacking = good;
            lacking[json::json_pointer(key).parent_pointer()].erase(json::json_pointer(key).back());
            EXPECT_EQ(one(q.fn, lacking.dump()), (Answer{16, "json error"})) << key;
        }
        // Entries with a token source also refuse a token holding CR LF.
        if (*q.tokenAt) {
            json split = good;
            split[json::json_pointer(q.tokenAt)] = "tk\r\nX-Extra: 1";
            EXPECT_EQ(one(q.fn, split.dump()), (Answer{16, "json error"}));
        }
        // None of the unreachable or refused calls added a request on the fake cloud.
        EXPECT_EQ(m_cloud->requests(q.path).size(), before + 2);
    }
}

TEST_F(CloudPlayers, SetBindPlayerRefusesEmptyCredentialsAndWritesTheRecord) {
    storeTerminal(kSn);
    loginSettled(kSn);
    m_term.reply(32, 1, 4, FakeReply::ok(R"({"bound":true})"));
    // Three players: the first two share a name with a non-ASCII "ü", and the third has a plain
    // one.
    auto param = [](const std::string& sn, const std::string& user, const std::string& password) {
        const json player = {{"identifier", "P01"}, {"isUsed", true}, {"name", "Hall 1 \xC3\xBC"}, {"playerIdentifier", kSn}};
        json second = player;
        second["identifier"] = "P02";
        json third = player;
        third["identifier"] = "P03";
        third["name"] = "Lobby_2";
        return json{{"sn", sn},
                    {"playerInfo",
                     {{"baseUrl", "https://127.0.0.1:1"}, {"isNewQelto", true}, {"username", user}, {"password", password},
                      {"data", {{"token", "bt"}, {"playerList", {player, second, third}}}}}}};
    };

    // An empty username is reported before an empty password, so both empty gives the username
    // answer. An empty sn passes the module's checks and meets the login gate. A missing
    // playerInfo, or a missing isNewQelto inside it, is refused as json error.
    struct Refusal {
        json param;
        Answer expected;
    } refusals[] = {
        {param(kSn, "", "p"), {65377, "binding qelto,username is empty"}},
        {param(kSn, "u", ""), {65378, "binding qelto,password is empty"}},
        {param(kSn, "", ""), {65377, "binding qelto,username is empty"}},
        // Not refused by the module: the link's login gate answers.
        {param("", "u", "p"), {65350, "not logined"}},
        {json{{"sn", kSn}}, {16, "json error"}},
        {[&] {
             json j = param(kSn, "u", "p");
             j["playerInfo"].erase("isNewQelto");
             return j;
         }(),
         {16, "json error"}},
    };
    for (const Refusal& r : refusals) EXPECT_EQ(one(setBindPlayer, r.param.dump()), r.expected) << r.param.dump();
    EXPECT_EQ(one(setBindPlayer, "{]"), (Answer{16, "json error"}));
    // No refusal reached the terminal.
    EXPECT_TRUE(m_term.requests(32).empty());

    // The write sends playerInfo's members as the top level of the body with sorted keys, and
    // answers with the terminal's reply unchanged.
    EXPECT_EQ(one(setBindPlayer, param(kSn, "u", "p").dump()), (Answer{0, R"({"bound":true})"}));
    const auto sent = m_term.requests(32);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].subCode, 1);
    // Method 4 writes, where the read in TerminalBindingReadGoesToTheMainLink sent 5.
    EXPECT_EQ(sent[0].method, 4);
    EXPECT_EQ(sent[0].param, 0);
    EXPECT_EQ(sent[0].link, en_NORMAL);
    // Only the first player gains "##" and its name percent-encoded; no "sn".
    EXPECT_EQ(sent[0].body,
              R"({"baseUrl":"https://127.0.0.1:1","data":{"playerList":[)"
              R"({"identifier":"P01##Hall%201%20%C3%BC","isUsed":true,"name":"Hall 1 )" "\xC3\xBC" R"(","playerIdentifier":"SN-CLOUD-1"},)"
              R"({"identifier":"P02","isUsed":true,"name":"Hall 1 )" "\xC3\xBC" R"(","playerIdentifier":"SN-CLOUD-1"},)"
              R"({"identifier":"P03","isUsed":true,"name":"Lobby_2","playerIdentifier":"SN-CLOUD-1"}],"token":"bt"},)"
              R"("isNewQelto":true,"password":"p","username":"u"})");
}
