// The account's screens through the public header: unbinding, renaming,
// status, the binding and bound lists, control plans.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "cloudconfigurator/cloudconfigurator.h"
#include "cloudhost.h"
#include "dorvancore/dorvancore.h"
#include "dorvanerror.h"

using namespace dorvan_test;

namespace {

class CloudScreens : public CloudHost {
protected:
    // A stored binding row as the screen binding leaves them.
    static void bindingRow(const std::string& sn, const std::string& key, const std::string& alias = "",
                           const std::string& version = "", const std::string& upgrade = "0") {
        // Every field is keyed by the sn itself. Width and height are fixed at 64 and 32, which is
        // why the binding list expects those numbers for a stored row, and an upgrade of "1" reads
        // back there as isUpgrade true.
        store().setStringWithBindingSN(sn, DorvanFieldName::sn, sn);
        store().setStringWithBindingSN(sn, DorvanFieldName::key, key);
        store().setStringWithBindingSN(sn, DorvanFieldName::aliasName, alias);
        store().setStringWithBindingSN(sn, DorvanFieldName::version, version);
        store().setStringWithBindingSN(sn, DorvanFieldName::width, "64");
        store().setStringWithBindingSN(sn, DorvanFieldName::height, "32");
        store().setStringWithBindingSN(sn, DorvanFieldName::IsUpgrade, upgrade);
    }
    static bool hasRow(const std::string& sn) {
        // A row counts as present while its sn field reads back non-empty, so a removed row and
        // one never written look the same.
        return !store().getStringFromSNBindingSN(sn, DorvanFieldName::sn).empty();
    }
    static std::string unbind(int type, const std::vector<std::string>& sn) {
        // The routine token reaches the cloud as the Authorization header "Bearer rt-S", while the
        // body sent to the cloud carries an empty routineToken, as the unbind test checks.
        return json{{"routineToken", "rt-S"}, {"type", type}, {"sn", sn}, {"lang", "en"}, {"node", "us"}}.dump();
    }
    // Counts the requests recorded at this path so far, across the whole test rather than one
    // call.
    size_t posts(const std::string& path) const { return m_cloud->requests(path).size(); }
};

}  // namespace

TEST_F(CloudScreens, UnbindingLocalRowsAndRoutineRequests) {
    // Both unbind endpoints are primed with the success status, so the checks below test only
    // whether a post is made, not how it is answered.
    m_cloud->reply("POST", "/fastcloud/palmo/deleteDevices", 200, R"({"statusCode":10000})");
    m_cloud->reply("POST", "/fastcloud/palmo/deleteSnFailList", 200, R"({"statusCode":10000})");
    bindingRow("L1", "1", "Hall");
    // Type 1 on a screen with a local row removes the row and answers Success without posting
    // deleteDevices.
    EXPECT_EQ(one(deleteScreen, unbind(1, {"L1"})), (Answer{0, "Success"}));
    EXPECT_FALSE(hasRow("L1"));
    EXPECT_EQ(posts("/fastcloud/palmo/deleteDevices"), 0u);

    // Type 4 answers Success before its posts are known to have arrived, so the test waits for two
    // deleteDevices requests and then checks that each carries the whole list, platform 3 and the
    // bearer token.
    EXPECT_EQ(one(deleteScreen, unbind(4, {"A", "B"})), (Answer{0, "Success"}));
    ASSERT_TRUE(m_cloud->waitForRequests("/fastcloud/palmo/deleteDevices", 2));
    for (const auto& r : m_cloud->requests("/fastcloud/palmo/deleteDevices")) {
        EXPECT_EQ(r.body, R"({"platform":3,"routineToken":"","snList":["A","B"]})");
        EXPECT_EQ(r.header("authorization"), "Bearer rt-S");
    }
    // Failed bindings known only here are forgotten here; nothing left to ask.
    bindingRow("F1", "1", "", "2.0");
    bindingRow("F2", "1", "", "2.0");
    EXPECT_EQ(one(deleteScreen, unbind(2, {"F1", "F2"})), (Answer{0, "Success"}));
    EXPECT_FALSE(hasRow("F1"));
    EXPECT_FALSE(hasRow("F2"));
    EXPECT_EQ(posts("/fastcloud/palmo/deleteSnFailList"), 0u);
    EXPECT_EQ(one(deleteScreen, unbind(2, {"F3"})), (Answer{0, "Success"}));
    EXPECT_EQ(posts("/fastcloud/palmo/deleteSnFailList"), 1u);
    // Nothing to do is a wrong request, answered at once.
    EXPECT_EQ(one(deleteScreen, unbind(3, {})), (Answer{2, ""}));
    EXPECT_EQ(one(deleteScreen, unbind(7, {"A"})), (Answer{2, ""}));
    EXPECT_EQ(one(deleteScreen, R"({"sn":["A"]})"), (Answer{2, ""}));
    // A token holding a newline is refused as a json error, code 16.
    EXPECT_EQ(one(deleteScreen, json{{"routineToken", "a\nb"}, {"type", 1}, {"sn", {"A"}}}.dump()), (Answer{16, "json error"}));
}

TEST_F(CloudScreens, RoutineStatusesOfUnbindingAndRenaming) {
    // Each case primes both endpoints with the same reply. Only 20013 differs between the calls:
    // unbind keeps it raw, while rename maps it to 505. The 80001 reply comes back as 14465, which
    // is 80001 less 65536.
    struct Case {
        std::string reply;
        Answer unbind;
        Answer rename;
    } cases[] = {
        {R"({"statusCode":10000})", {0, "Success"}, {0, "Success"}},
        {R"({"statusCode":20009})", {503, "the user didn't login"}, {503, "the user didn't login"}},
        {R"({"statusCode":20013})", {20013, "error"}, {505, "the name of the current player already exists"}},
        {R"({"statusCode":80000})", {504, "system abnormality"}, {504, "system abnormality"}},
        {R"({"statusCode":80001})", {14465, "error"}, {14465, "error"}},
        {R"({"statusCode":65536})", {1, "error"}, {1, "error"}},
        {"no json", {16, "json error"}, {16, "json error"}},
    };
    const std::string rename = json{{"routineToken", "rt-S"}, {"sn", "S1"}, {"screenName", "Lobby"}, {"lang", "en"}, {"node", "us"}}.dump();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        m_cloud->reply("POST", "/fastcloud/palmo/deleteDevices", 200, c.reply);
        m_cloud->reply("POST", "/fastcloud/player/updateSnName", 200, c.reply);
        EXPECT_EQ(one(deleteScreen, unbind(3, {"S1"})), c.unbind);
        EXPECT_EQ(one(updateScreenName, rename), c.rename);
    }
    // The rename body renames the fields: sn goes out as snCode and screenName as snName, again
    // with a blank routineToken.
    EXPECT_EQ(m_cloud->requests("/fastcloud/player/updateSnName").back().body,
              R"({"platform":3,"routineToken":"","snCode":"S1","snName":"Lobby"})");
    // With the cloud stopped, both calls fail with 65301 and a text naming the exported function.
    m_cloud->stop();
    EXPECT_EQ(one(deleteScreen, unbind(1, {"S1"})), (Answer{65301, "http deleteScreen error"}));
    EXPECT_EQ(one(updateScreenName, rename), (Answer{65301, "http updateScreenName error"}));
}

TEST_F(CloudScreens, StatusMergesStoreAndThreeReplies) {
    // The stored cloud token goes out as the token header of the heartbeat request. Rows X and Q
    // have key "0" and Y has key "1".
    setCloudField(DorvanFieldName::CloudQeltoToken, "tok-S");
    bindingRow("X", "0");
    bindingRow("Y", "1");
    bindingRow("Q", "0");
    m_cloud->reply("POST", "/Rest/Player/HeartbeatStatus", 200,
                   R"({"http_code":200,"status":[10000000],"data":{"online":["X"],"notOnline":["Q"]}})");
    m_cloud->reply("POST", "/fastcloud/palmo/exist", 200, R"({"statusCode":10000,"data":{"list":[{"sn":"Y"}]}})");
    m_cloud->reply("POST", "/fastcloud/palmo/listSnFail", 200, R"({"statusCode":10000,"data":{"list":[{"sn":"W"}]}})");
    // Z is asked for twice and W has no row, so the answer has to mix stored rows, three replies
    // and an unknown screen.
    const Answer got = one(checkScreenStatus, json{{"sn", {"X", "Y", "Z", "W", "Z"}}, {"routineToken", "rt-S"}, {"node", "us"}, {"lang", "en"}}.dump());
    ASSERT_EQ(got.code, 0) << got.text;
    std::vector<std::pair<std::string, int>> entries;
    const json gotBody = json::parse(got.text);
    for (const auto& e : gotBody.at("data")) entries.emplace_back(e["sn"], e["status"]);
    // There are seven entries. X and Y come from their rows: key "0" gives 1 and key "1" gives 2.
    // The heartbeat gives X online as 3 and Q offline as 4. Exist gives Y as 1, and the fail list
    // gives W as 2. Z appears once, as 0. Q has a row, but it is reported only through the
    // heartbeat because Q was not requested.
    ASSERT_EQ(entries.size(), 7u);
    // The store's entries first, the unknown one last, the replies between in any order.
    EXPECT_EQ(entries[0], std::make_pair(std::string("X"), 1));
    EXPECT_EQ(entries[1], std::make_pair(std::string("Y"), 2));
    EXPECT_EQ(entries[6], std::make_pair(std::string("Z"), 0));
    const std::multiset<std::pair<std::string, int>> middle(entries.begin() + 2, entries.begin() + 6);
    EXPECT_EQ(middle, (std::multiset<std::pair<std::string, int>>{{"X", 3}, {"Q", 4}, {"Y", 1}, {"W", 2}}));
    // Rows of screens the heartbeat reported, online or not, are removed. Y, reported only by
    // exist, keeps its row.
    EXPECT_FALSE(hasRow("X"));
    EXPECT_FALSE(hasRow("Q"));
    EXPECT_TRUE(hasRow("Y"));
    const auto hb = m_cloud->requests("/Rest/Player/HeartbeatStatus").at(0);
    // The heartbeat and exist requests carry the requested list as given, with the duplicate Z
    // included. Exist asks for page 1 of up to 1000.
    EXPECT_EQ(hb.body, R"({"platform":3,"snList":["X","Y","Z","W","Z"]})");
    EXPECT_EQ(hb.header("token"), "tok-S");
    EXPECT_EQ(m_cloud->requests("/fastcloud/palmo/exist").at(0).body,
              R"({"currentPage":"1","pageSize":"1000","snList":["X","Y","Z","W","Z"]})");
    EXPECT_EQ(m_cloud->requests("/fastcloud/palmo/listSnFail").at(0).header("authorization"), "Bearer rt-S");

    // Every source failing still ends with the merged answer.
    m_cloud->reply("POST", "/Rest/Player/HeartbeatStatus", 200, R"({"http_code":200,"status":[40000001],"data":{"online":["Y"]}})");
    m_cloud->reply("POST", "/fastcloud/palmo/exist", 200, "garbage");
    m_cloud->reply("POST", "/fastcloud/palmo/listSnFail", 200, R"({"statusCode":80000})");
    EXPECT_EQ(one(checkScreenStatus, json{{"sn", {"Y", "N"}}, {"node", "us"}, {"lang", "en"}}.dump()),
              (Answer{0, R"({"data":[{"sn":"Y","status":2},{"sn":"N","status":0}]})"}));
    EXPECT_TRUE(hasRow("Y"));
    // An empty list gives code 2, and a string in place of a list is a json error.
    EXPECT_EQ(one(checkScreenStatus, R"({"sn":[]})"), (Answer{2, ""}));
    EXPECT_EQ(one(checkScreenStatus, R"({"sn":"X"})"), (Answer{16, "json error"}));
}

TEST_F(CloudScreens, BindingListMergesRowsAndBothRoutineLists) {
    // R1 is stored with alias, version and upgrade flag set. R2 has key "0" and empty fields.
    bindingRow("R1", "1", "Hall", "2.1", "1");
    bindingRow("R2", "0", "", "", "0");
    m_cloud->reply("POST", "/fastcloud/palmo/listSn", 200,
                   R"({"statusCode":10000,"data":{"list":[{"sn":"C1","screenName":"c","version":"3","width":8,"height":4,"failType":2,"failMessage":"m"}]}})");
    m_cloud->reply("POST", "/fastcloud/palmo/listSnFail", 200, R"({"statusCode":10000,"data":{"list":[{"sn":"R1"}]}})");
    const Answer got = one(getBindingScreenList, json{{"routineToken", "rt-S"}, {"node", "us"}, {"lang", "en"}}.dump());
    ASSERT_EQ(got.code, 0) << got.text;
    const json list = json::parse(got.text)["list"];
    // Two stored rows plus one entry from each cloud list make four. R1 appears twice: once from
    // its row and once from the fail list.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], json::parse(R"({"sn":"R1","status":2,"screenName":"Hall","version":"2.1","width":64,"height":32,
        "isUpgrade":true,"errorStatus":-1,"errorMessage":""})"));
    // R2's key "0" yields status 1, and its upgrade "0" yields isUpgrade false.
    EXPECT_EQ(list[1]["status"], 1);
    EXPECT_EQ(list[1]["isUpgrade"], false);
    // The cloud entries may come in either order. C1 from listSn has status 1, and R1 from the
    // fail list has status 2.
    std::set<std::pair<std::string, int>> cloudEntries{{list[2]["sn"], list[2]["status"]}, {list[3]["sn"], list[3]["status"]}};
    EXPECT_EQ(cloudEntries, (std::set<std::pair<std::string, int>>{{"C1", 1}, {"R1", 2}}));
    // The failType and failMessage of the listSn reply are not carried over. Both cloud entries
    // show errorStatus -1, an empty message and isUpgrade false.
    for (size_t i : {2u, 3u}) {
        EXPECT_EQ(list[i]["errorStatus"], -1);
        EXPECT_EQ(list[i]["errorMessage"], "");
        EXPECT_EQ(list[i]["isUpgrade"], false);
    }
    // With no offset or limit given, the listSn request asks for page "2" of size "1000". With
    // offset 0 and limit 5, the fail list request asks for page "1" of size "5".
    EXPECT_EQ(m_cloud->requests("/fastcloud/palmo/listSn").at(0).body, R"({"currentPage":"2","pageSize":"1000"})");
    EXPECT_EQ(one(getBindingScreenList, json{{"offset", 0}, {"limit", 5}, {"node", "us"}, {"lang", "en"}}.dump()).code, 0);
    EXPECT_EQ(m_cloud->requests("/fastcloud/palmo/listSnFail").back().body, R"({"currentPage":"1","pageSize":"5"})");

    // When both cloud lists fail, the call still succeeds with only the two stored rows.
    m_cloud->reply("POST", "/fastcloud/palmo/listSn", 200, R"({"statusCode":80000})");
    m_cloud->reply("POST", "/fastcloud/palmo/listSnFail", 200, "[");
    const Answer failed = one(getBindingScreenList, json{{"node", "us"}, {"lang", "en"}}.dump());
    ASSERT_EQ(failed.code, 0);
    EXPECT_EQ(json::parse(failed.text)["list"].size(), 2u);
}

TEST_F(CloudScreens, BoundListReadsPlayersInBothListsAndClearsTheirRows) {
    // H1 matches the first player's hostIdentifier, and H9 matches no player.
    bindingRow("H1", "1");
    bindingRow("H9", "1");
    // Only two of the three players come back in the answer. The third player has no entry in
    // playerStatus.
    m_cloud->reply("GET", "/Rest/Vela/Player", 200, R"({"status":[10000001],"data":{"count":"5",
      "playerInfo":[
        {"playerName":"P1","player_id":"id1","HeartbeatStatus":{"isHeartbeatOverdue":2,"heartbeatTime":"t1"},
         "player_window":[{"playerWidth":"1920","playerHeight":"1080"}],
         "player_monitor_status":{"softwareVersion":"v1","hostIdentifier":"H1"}},
        {"playerName":"P2","player_id":"id2","HeartbeatStatus":{"isHeartbeatOverdue":1},
         "player_monitor_status":{"hostIdentifier":"H2"}},
        {"playerName":"P3","player_monitor_status":{"hostIdentifier":"H3"}}],
      "filterResult":{"playerStatus":[
        {"mediaDisk":{"disks":[{"diskSize":1000,"diskUsed":100}]},"schedule":{"schedule_name":"S"},
         "player_current_state":{"screen_state":"on"}},
        {}]}}})");
    const Answer got = one(getBindedScreenList, json{{"qeltoToken", "tok-B"}, {"node", "us"}, {"lang", "en"}}.dump());
    ASSERT_EQ(got.code, 0) << got.text;
    const json list = json::parse(got.text)["list"];
    ASSERT_EQ(list.size(), 2u);
    // An overdue value of 2 maps to status 3, and 1 maps to 4. Width and height are parsed from
    // the window's strings. A player with no window gets width -1, and one with no disks gets a
    // remainSpace of 0.
    EXPECT_EQ(list[0], json::parse(R"({"status":3,"height":1080,"width":1920,"screenName":"P1","version":"v1","sn":"H1",
        "remainSpace":800,"programName":"S","heartbeatTime":"t1","player_id":"id1","screen_state":"on"})"));
    EXPECT_EQ(list[1]["status"], 4);
    EXPECT_EQ(list[1]["width"], -1);
    EXPECT_EQ(list[1]["remainSpace"], 0);
    // The row of a listed host is cleared, while the unlisted H9 keeps its row.
    EXPECT_FALSE(hasRow("H1"));
    EXPECT_TRUE(hasRow("H9"));
    const auto sent = m_cloud->requests("/Rest/Vela/Player").at(0);
    // The platform goes in the query string, and the request's qeltoToken goes in the token
    // header.
    EXPECT_EQ(sent.target, "/Rest/Vela/Player?platform=3");
    EXPECT_EQ(sent.header("token"), "tok-B");

    // These calls send no qeltoToken. Statuses outside the mapped ones come back as their low 16
    // bits with "error", and an empty status list gives 65412.
    struct Case {
        std::string reply;
        Answer expected;
    } cases[] = {{R"({"status":[10000001],"data":{"playerInfo":[]}})", {0, R"({"list":[]})"}},
                 {R"({"status":[20000001]})", {501, ""}},
                 {R"({"status":[30000001]})", {506, "the user does not have permission to operate this API"}},
                 {R"({"status":[30000002]})", {507, "the user does not have permission to manipulate this workgroup data"}},
                 {R"({"status":[40000001]})", {502, ""}},
                 {R"({"status":[20000002]})", {static_cast<uint16_t>(20000002 & 0xFFFF), "error"}},
                 {R"({"status":[]})", {65412, "ERR_QELTO_RESPONSEDATA_RMPTY"}}};
    for (const Case& c : cases) {
        m_cloud->reply("GET", "/Rest/Vela/Player", 200, c.reply);
        EXPECT_EQ(one(getBindedScreenList, json{{"node", "us"}, {"lang", "en"}}.dump()), c.expected) << c.reply;
    }
    // A stopped cloud gives code 1 here, unlike the 65301 that unbind and rename return.
    m_cloud->stop();
    EXPECT_EQ(one(getBindedScreenList, json{{"node", "us"}, {"lang", "en"}}.dump()), (Answer{1, "http getBindedScreenList error"}));
}

TEST_F(CloudScreens, ControlPlanGoesOutAsItIsAndMapsTheStatus) {
    // The token, node and language come from stored cloud fields, since the plan itself carries
    // none of them.
    setCloudField(DorvanFieldName::CloudQeltoToken, "tok-P");
    setCloudField(DorvanFieldName::CloudNode, "us");
    setCloudField(DorvanFieldName::PlatformLang, "en");
    const std::string plan = R"({ "cmd" : "reboot", "ids":[1,2] })";
    // The first status decides the answer. 11312001 and the unknown 12345 pass the reply text
    // through with code 0. A leading 30000002 gives 507 whatever follows it. A reply with no
    // status gives 1.
    struct Case {
        std::string reply;
        Answer expected;
    } cases[] = {{R"({"status":[11312001]})", {0, R"({"status":[11312001]})"}},
                 {R"({"status":[12345]})", {0, R"({"status":[12345]})"}},
                 {R"({"status":[30000002,11312001]})", {507, "the user does not have permission to manipulate this workgroup data"}},
                 {R"({"status":[21312002]})", {507, "the user does not have permission to manipulate this workgroup data"}},
                 {R"({"status":[30000001]})", {506, "the user does not have permission to operate this API"}},
                 {R"({"status":[40000001]})", {502, ""}},
                 {R"({"http_code":200})", {1, ""}},
                 {"<html>", {16, "json error"}}};
    for (const Case& c : cases) {
        m_cloud->reply("POST", "/Rest/Vela/command", 200, c.reply);
        EXPECT_EQ(one(setQeltoControlPlan, plan), c.expected) << c.reply;
    }
    // The plan is posted byte for byte, spaces included, with the stored token in the token
    // header.
    const auto sent = m_cloud->requests("/Rest/Vela/command").at(0);
    EXPECT_EQ(sent.body, plan);
    EXPECT_EQ(sent.header("token"), "tok-P");

    // Reading a plan back (no exported function): one answer, nothing sent.
    auto module = DorvanCore::getInstance().module<CloudConfigurator>();
    ASSERT_TRUE(module);
    // Every recorded request is counted here so the read below can be shown to send nothing.
    const size_t before = m_cloud->requests().size();
    CallbackProbe read;
    // The probe collects each callback. getQeltoControlPlan answers exactly once, with code 1 and
    // empty text.
    module->getQeltoControlPlan(plan, read.callback());
    EXPECT_EQ(read.results(), (std::vector<Answer>{{1, ""}}));
    EXPECT_EQ(m_cloud->requests().size(), before);
}
