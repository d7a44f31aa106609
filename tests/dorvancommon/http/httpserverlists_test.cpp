/*
 * Checks the built-in time and node server lists, and the shape tests isServerList and isNodeTable
 * that decide whether a fetched body may replace them. It also checks the three HttpHelper fetches
 * that store a body in DataManager. A server list maps locale keys to arrays of label/node
 * strings; a node table nests such arrays, with a key field, under product keys. Fetches finish in
 * the background, so their results are polled from the store.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "http/httphelper.h"
#include "http/httpserverlists.h"
#include "httptestfixture.h"

using namespace dorvan::http;

namespace {

// Reads straight from the DataManager singleton, which the fixture points at a fresh database for
// each test.
std::string stored(DorvanFieldName f) { return DataManager::getInstance().getString(f); }

// Waits until the field holds something other than `before`.
std::string waitChange(DorvanFieldName f, const std::string& before) {
    // Polls every 5 ms for up to 4000 rounds, about 20 s. On time-out it returns the value as it
    // stands, so the caller's check prints what was stored.
    for (int i = 0; i < 4000; ++i) {
        const std::string now = stored(f);
        if (now != before) return now;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return stored(f);
}

// Used as the body of both the time and the node server fetches, since both lists have the same
// shape.
const char* const kGoodTimeList = R"({"en":[{"label":"Here","node":"ntp.test"}]})";
// "oculo":{} shows that an empty product object is accepted inside a node table.
const char* const kGoodNodeTable =
    R"({"qelto":{"en":[{"label":"Here","node":"n.test","key":"cn","bind_host":"https://b.test"}]},"oculo":{}})";

}  // namespace

// The built-in time list has 6 locale keys and the node list 7. Labels are checked by locale and
// index, non-ASCII ones included, so a reordering or re-encoding shows.
TEST(ServerLists, BuiltInListsHaveTheirShapeAndLabels) {
    EXPECT_TRUE(isServerList(builtinTimeServerList()));
    EXPECT_TRUE(isServerList(builtinNodeServerList()));
    EXPECT_TRUE(isNodeTable(builtinNodeTable()));
    const auto time = nlohmann::json::parse(builtinTimeServerList());
    EXPECT_EQ(time.size(), 6u);
    EXPECT_EQ(time["en"][1]["label"], "American");
    EXPECT_EQ(time["fr"][1]["label"], "États-Unis");
    const auto nodes = nlohmann::json::parse(builtinNodeServerList());
    EXPECT_EQ(nodes.size(), 7u);
    EXPECT_EQ(nodes["kp"][5]["label"], "인디아");
    EXPECT_EQ(nodes["es"][4]["label"], "Japon");
    const auto table = nlohmann::json::parse(builtinNodeTable());
    EXPECT_EQ(table["qelto"]["en"][1]["label"], "America");
    EXPECT_EQ(table["qelto"]["zh-cn"][5]["key"], "in");
    EXPECT_EQ(table["oculo"]["zh-cn"][3]["label"], "测试");
    // Compact, raw UTF-8, in the given member order.
    EXPECT_EQ(std::string(builtinTimeServerList()).rfind(R"({"en":[{"label":"China","node":")", 0), 0u);
    EXPECT_NE(std::string(builtinNodeServerList()).find("\"中国\""), std::string::npos);
    EXPECT_EQ(std::string(builtinNodeTable()).find(' '), std::string::npos);
    EXPECT_NE(std::string(builtinNodeTable()).find("/qelto_api_host/nodes_icon/australia.png"), std::string::npos);
}

TEST(ServerLists, ShapeTests) {
    struct Case {
        std::string text;
        bool serverList;
        bool nodeTable;
    };
    // Each text is checked against both shapes, so a valid list is never a table and the reverse.
    // A "de" key, an empty array, an object where an array belongs, a non-string node or icon, or
    // a missing member each fail.
    const std::vector<Case> cases{
        {kGoodTimeList, true, false},
        {kGoodNodeTable, false, true},
        {"", false, false},
        {"<html>502 Bad Gateway</html>", false, false},
        {"[]", false, false},
        {"{}", false, false},
        {R"({"en":[]})", false, false},
        {R"({"en":{}})", false, false},
        {R"({"en":[{"label":"x"}]})", false, false},
        {R"({"en":[{"label":"x","node":1}]})", false, false},
        {R"({"de":[{"label":"x","node":"y"}]})", false, false},
        {R"({"qelto":{"en":[{"label":"x","node":"y"}]}})", false, false},
        {R"({"qelto":{"en":[{"label":"x","node":"y","key":"cn","icon":5}]}})", false, false},
        {R"({"qelto":[]})", false, false},
        // an extra member nested far deeper than any reader can take
        {R"({"en":[{"label":"x","node":"y","z":)" + std::string(100000, '[') + std::string(100000, ']') + "}]}", false,
         false},
        {R"({"qelto":{"en":[{"label":"x","node":"y","key":"cn","z":)" + std::string(100000, '[') +
             std::string(100000, ']') + "}]}}",
         false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isServerList(c.text), c.serverList) << c.text.substr(0, 80);
        EXPECT_EQ(isNodeTable(c.text), c.nodeTable) << c.text.substr(0, 80);
    }
}

using ListFetchTest = HttpTest;

TEST_F(ListFetchTest, GoodBodiesAreStoredAsTheyArrive) {
    cloud.reply("GET", "/qelto_api_host/timehost.json", 200, kGoodTimeList);
    // The node server list is served the time list body, which has the same shape.
    cloud.reply("GET", "/qelto_api_host/host.json", 200, kGoodTimeList);
    cloud.reply("GET", "/qelto_api_host/nodes_test.json", 200, kGoodNodeTable);
    HttpHelper helper;
    helper.httpTimeServerRequest(cloud.url("/qelto_api_host/timehost.json"));
    helper.httpNodeServerRequest(cloud.url("/qelto_api_host/host.json"));
    helper.httpQeltoNodeServerRequest(cloud.url("/qelto_api_host/nodes_test.json"));
    // The node table is seeded before its request runs.
    EXPECT_EQ(waitChange(DorvanFieldName::TIMING_SERVERS_QELTO, ""), kGoodTimeList);
    EXPECT_EQ(waitChange(DorvanFieldName::NODE_SERVERS_QELTO, ""), kGoodTimeList);
    EXPECT_EQ(waitChange(DorvanFieldName::NODE_LIST_QELTO, builtinNodeTable()), kGoodNodeTable);
}

// Each round seeds the time list with a good body and the node list as empty, then fetches a body
// that fails the shape test. Both lists then hold the built-in copies, while the node table keeps
// its seeded good value.
TEST_F(ListFetchTest, BadBodiesLeaveTheBuiltInLists) {
    const std::vector<std::pair<int, std::string>> bodies{{200, ""}, {200, "<html>oops</html>"}, {404, R"({"en":"x"})"}};
    for (size_t i = 0; i < bodies.size(); ++i) {
        const auto& b = bodies[i];
        // A fresh path for each round keeps that round's request count apart from earlier ones.
        const std::string path = "/t" + std::to_string(i);
        SCOPED_TRACE(b.second);
        DataManager::getInstance().setString(DorvanFieldName::TIMING_SERVERS_QELTO, kGoodTimeList);
        DataManager::getInstance().setString(DorvanFieldName::NODE_SERVERS_QELTO, "");
        DataManager::getInstance().setString(DorvanFieldName::NODE_LIST_QELTO, kGoodNodeTable);
        cloud.reply("GET", path, b.first, b.second);
        HttpHelper helper;
        helper.httpTimeServerRequest(cloud.url(path));
        helper.httpNodeServerRequest(cloud.url(path));
        helper.httpQeltoNodeServerRequest(cloud.url(path));
        EXPECT_EQ(waitChange(DorvanFieldName::TIMING_SERVERS_QELTO, kGoodTimeList), builtinTimeServerList());
        EXPECT_EQ(waitChange(DorvanFieldName::NODE_SERVERS_QELTO, ""), builtinNodeServerList());
        // All three fetches must have reached the server, and 100 ms must pass for the table reply
        // to be handled, before the table is checked as unchanged.
        ASSERT_TRUE(cloud.waitForRequests(path, 3));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(stored(DorvanFieldName::NODE_LIST_QELTO), kGoodNodeTable);
    }
}

// The node table is read straight after its call returns, with no wait, and already holds the
// built-in copy. The two lists are polled. The closing 300 ms pause lets the table's further tries
// end before it is checked again.
TEST_F(ListFetchTest, DeadPortGivesTheBuiltInListsAfterThreeTries) {
    const std::string dead = "https://127.0.0.1:" + std::to_string(LocalCloud::deadPort()) + "/x.json";
    HttpHelper helper;
    helper.httpQeltoNodeServerRequest(dead);
    EXPECT_EQ(stored(DorvanFieldName::NODE_LIST_QELTO), builtinNodeTable());
    helper.httpTimeServerRequest(dead);
    helper.httpNodeServerRequest(dead);
    EXPECT_EQ(waitChange(DorvanFieldName::TIMING_SERVERS_QELTO, ""), builtinTimeServerList());
    EXPECT_EQ(waitChange(DorvanFieldName::NODE_SERVERS_QELTO, ""), builtinNodeServerList());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(stored(DorvanFieldName::NODE_LIST_QELTO), builtinNodeTable());
}
