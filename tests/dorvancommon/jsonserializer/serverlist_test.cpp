/*
 * These tests check the server-list records by calling ns::from_string and ns::to_string directly,
 * and they expect nlohmann exception types rather than message text. ServerInfo and the list
 * wrappers read keys only when present, and islocal defaults to true. ServerLang, the old/new
 * server pair and node entries throw out_of_range when a required key is missing. QeltoServerLists
 * keeps lists only under languages it accepts and adds them to what earlier reads left.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/serverlist.h"

using nlohmann::json;

TEST(ServerListRecords, ServerInfoReadsWhatIsPresent) {
    ns::ServerInfo s;
    // Only label is present, so node stays empty and islocal keeps its default true.
    ns::from_string(R"({"label":"x"})", s);
    EXPECT_EQ(s.label, "x");
    EXPECT_EQ(s.node, "");
    EXPECT_TRUE(s.islocal);
    std::string text;
    ns::to_string(ns::ServerInfo{"a", "b", false}, text);
    EXPECT_EQ(text, R"({"islocal":false,"label":"a","node":"b"})");
    // islocal accepts only a boolean, so the string "yes" throws.
    EXPECT_THROW(ns::from_string(R"({"islocal":"yes"})", s), json::type_error);
}

TEST(ServerListRecords, ContentAndRequests) {
    ns::ServerAddressContent c;
    ns::from_string("{}", c);
    EXPECT_TRUE(c.serverInfo.empty());
    // The number 5 is not an object, yet it still becomes an element.
    ns::from_string(R"({"serverInfo":[5,{"label":"l","node":"n","islocal":false}]})", c);
    ASSERT_EQ(c.serverInfo.size(), 2u);
    EXPECT_TRUE(c.serverInfo[0].islocal);  // a non-object element reads as a default server
    EXPECT_EQ(c.serverInfo[1].node, "n");
    std::string text;
    ns::to_string(ns::ServerAddressContent{}, text);
    EXPECT_EQ(text, R"({"serverInfo":[]})");

    ns::ServerLang lang;
    ns::from_string(R"({"lang":""})", lang);
    EXPECT_EQ(lang.lang, "");
    // lang may be an empty string but must be present.
    EXPECT_THROW(ns::from_string("{}", lang), json::out_of_range);

    ns::serverAddressInfo change;
    // An empty oldServer reads as a default server. Both oldServer and newServer must be present
    // (see 535).
    ns::from_string(R"({"oldServer":{},"newServer":{"label":"z"}})", change);
    EXPECT_TRUE(change.oldServer.islocal);
    EXPECT_EQ(change.newServer.label, "z");
    EXPECT_THROW(ns::from_string(R"({"oldServer":{}})", change), json::out_of_range);

    ns::serverAddress changes;
    // A non-object text leaves the list empty.
    ns::from_string("[1]", changes);
    EXPECT_TRUE(changes.serverInfo.empty());
    ns::from_string(R"({"serverInfo":[{"oldServer":{"node":"a"},"newServer":{"label":"b","islocal":false}}]})", changes);
    ASSERT_EQ(changes.serverInfo.size(), 1u);
    EXPECT_EQ(changes.serverInfo[0].oldServer.node, "a");
    EXPECT_TRUE(changes.serverInfo[0].oldServer.islocal);
    EXPECT_FALSE(changes.serverInfo[0].newServer.islocal);
    // to_string overwrites the text left by the earlier call.
    ns::to_string(changes, text);
    EXPECT_EQ(text, R"({"serverInfo":[{"newServer":{"islocal":false,"label":"b","node":""},)"
                    R"("oldServer":{"islocal":true,"label":"","node":"a"}}]})");
    ns::from_string("{}", changes);
    EXPECT_EQ(changes.serverInfo.size(), 1u);  // an absent list leaves the one read before
    // Inside the list, each pair still requires newServer. An object in place of the list throws
    // type_error.
    EXPECT_THROW(ns::from_string(R"({"serverInfo":[{"oldServer":{}}]})", changes), json::out_of_range);
    EXPECT_THROW(ns::from_string(R"({"serverInfo":{}})", changes), json::type_error);

    ns::NodeServerList nodes;
    ns::from_string(
        R"({"nodeServerListData":[{"sn":"s","nodeServerName":"a","nodeServerAddress":"b","nodeServerId":"c"}]})",
        nodes);
    ASSERT_EQ(nodes.nodeServerListData.size(), 1u);
    EXPECT_EQ(nodes.nodeServerListData[0].nodeServerId, "c");
    // An entry holding only sn throws out_of_range.
    EXPECT_THROW(ns::from_string(R"({"nodeServerListData":[{"sn":"s"}]})", nodes), json::out_of_range);
}

TEST(ServerListRecords, LanguageMapAddsKnownLanguages) {
    ns::QeltoServerLists lists;
    // The de list is dropped and only en is kept.
    ns::from_string(R"({"en":[{"label":"e","node":"1"}],"de":[{"label":"d"}]})", lists);
    ASSERT_EQ(lists.byLang.size(), 1u);
    EXPECT_EQ(lists.byLang["en"][0].node, "1");
    // The second read adds fr and zh-cn and keeps en from the first read, which gives three
    // entries.
    ns::from_string(R"({"fr":[],"zh-cn":[{"label":"z"}]})", lists);
    EXPECT_EQ(lists.byLang.size(), 3u);
    EXPECT_EQ(lists.byLang.count("en"), 1u);
    EXPECT_EQ(lists.byLang["zh-cn"][0].label, "z");
    // A string under jp throws type_error.
    EXPECT_THROW(ns::from_string(R"({"jp":"text"})", lists), json::type_error);
}
