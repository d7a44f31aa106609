/*
 * Exercises the ModuleAssist server-list helpers against the DataManager store: the language-keyed
 * service list merged with the user list, single-entry edits, bulk adds, and adds from many
 * threads at once. Each test first points the singleton store at a fresh temporary directory and
 * blanks both fields. The helpers then read and write the user field, whose text is the
 * {"serverInfo":[...]} object that stored() parses back for the checks.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "datamanager/datamanager.h"
#include "modulecommon/moduleassist.h"

using nlohmann::json;

namespace {

// The store is a process-wide singleton, so each test reinitialises it in its own temporary
// directory rather than sharing state between tests.
class ModuleAssistTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        ASSERT_TRUE(DataManager::getInstance().init(tmp.path().toStdString() + "/", "store.db"));
        // Both fields start as empty strings, which the helpers treat as "no list yet" rather than
        // as JSON.
        store().setString(kService, "");
        store().setString(kUser, "");
    }
    static IDataManager& store() { return DataManager::getInstance(); }
    // An empty user field comes back as a null json, so comparisons with a list fail cleanly
    // instead of throwing; any other text must parse or this throws.
    static json stored() {
        const std::string t = store().getString(kUser);
        return t.empty() ? json() : json::parse(t);
    }
    // The local flag defaults to true because every entry written into the user list reads back
    // with islocal true, whatever the request carried.
    static json server(const char* label, const char* node, bool local = true) {
        return {{"label", label}, {"node", node}, {"islocal", local}};
    }

    static constexpr DorvanFieldName kService = DorvanFieldName::TIMING_SERVERS_QELTO;
    static constexpr DorvanFieldName kUser = DorvanFieldName::TIMING_SERVERS_CUSTOM;
    QTemporaryDir tmp;
};

}  // namespace

TEST_F(ModuleAssistTest, MergedListByLanguage) {
    // With both fields blank, even a request that is not JSON yields an empty serverInfo array
    // rather than an exception.
    EXPECT_EQ(ModuleAssist::getServerListInfo(store(), "not json", kService, kUser), R"({"serverInfo":[]})");

    store().setString(kService, R"({"en":[{"label":"ntp","node":"1.1.1.1"}],"fr":[]})");
    store().setString(kUser, R"({"serverInfo":[{"label":"mine","node":"10.0.0.1","islocal":true}]})");
    const std::string en = ModuleAssist::getServerListInfo(store(), R"({"lang":"en"})", kService, kUser);
    // An empty language gives the same answer as "en".
    EXPECT_EQ(ModuleAssist::getServerListInfo(store(), R"({"lang":""})", kService, kUser), en);
    // Service entries come first and are marked islocal false; user entries follow unchanged.
    EXPECT_EQ(json::parse(en)["serverInfo"],
              json::array({server("ntp", "1.1.1.1", false), server("mine", "10.0.0.1")}));
    // "fr" has an empty service list, so only the user entry remains.
    EXPECT_EQ(json::parse(ModuleAssist::getServerListInfo(store(), R"({"lang":"fr"})", kService, kUser))["serverInfo"],
              json::array({server("mine", "10.0.0.1")}));
    // Once the fields hold lists, a request without a "lang" key throws instead of answering.
    EXPECT_THROW(ModuleAssist::getServerListInfo(store(), "{}", kService, kUser), json::exception);
}

TEST_F(ModuleAssistTest, Edits) {
    ModuleAssist::addServerInfo(store(), R"({"label":"a","node":"1","islocal":false})", kUser);
    // Adding an identical entry again keeps both copies; the islocal false of the first add is
    // stored as true.
    ModuleAssist::addServerInfo(store(), R"({"label":"a","node":"1"})", kUser);
    ModuleAssist::addServerInfo(store(), R"({"label":"b","node":"2"})", kUser);
    EXPECT_EQ(stored()["serverInfo"], json::array({server("a", "1"), server("a", "1"), server("b", "2")}));

    // Only one of the two duplicates is removed, and the match ignores islocal (false here, true
    // in the store).
    ModuleAssist::deleteServerInfo(store(), R"({"label":"a","node":"1","islocal":false})", kUser);
    EXPECT_EQ(stored()["serverInfo"], json::array({server("a", "1"), server("b", "2")}));

    // The matching entry is replaced in place, keeping its position, and the new entry's islocal
    // is again stored as true.
    ModuleAssist::updateServerInfo(store(), R"({"oldServer":{"label":"b","node":"2"},"newServer":{"label":"c","node":"3","islocal":false}})", kUser);
    EXPECT_EQ(stored()["serverInfo"], json::array({server("a", "1"), server("c", "3")}));
    const json before = stored();
    // An update whose old entry matches nothing leaves the stored list exactly as it was.
    ModuleAssist::updateServerInfo(store(), R"({"oldServer":{"label":"x"},"newServer":{}})", kUser);
    EXPECT_EQ(stored(), before);

    // Failures write nothing.
    EXPECT_THROW(ModuleAssist::updateServerInfo(store(), R"({"oldServer":{}})", kUser), json::exception);
    EXPECT_THROW(ModuleAssist::addServerInfo(store(), "{bad", kUser), json::exception);
    EXPECT_EQ(stored(), before);
}

TEST_F(ModuleAssistTest, EditsOfAnEmptyList) {
    // Deleting from or updating an empty list writes nothing, so the field stays an empty string
    // rather than becoming an empty list.
    ModuleAssist::deleteServerInfo(store(), R"({"label":"a","node":"1"})", kUser);
    ModuleAssist::updateServerInfo(store(), R"({"oldServer":{},"newServer":{"label":"n","node":"n"}})", kUser);
    EXPECT_EQ(store().getString(kUser), "");
    // An entry without a node is dropped; when nothing valid remains, and for an empty request,
    // nothing is written.
    ModuleAssist::addNetTimingInfoList(store(), R"({"serverInfo":[{"label":"a"}]})", kUser);
    ModuleAssist::addNetTimingInfoList(store(), "", kUser);
    EXPECT_EQ(store().getString(kUser), "");
    // Of three entries, "b" has an empty node and is dropped; "a" and "c" are kept in order with
    // islocal true.
    ModuleAssist::addNetTimingInfoList(
        store(),
        R"({"serverInfo":[{"label":"a","node":"1","islocal":false},{"label":"b","node":""},{"label":"c","node":"3"}]})",
        kUser);
    EXPECT_EQ(stored()["serverInfo"], json::array({server("a", "1"), server("c", "3")}));
}

// Eight threads each add ten distinct entries; the final count of 80 holds only if each
// read-modify-write of the field is not overlapped by another.
TEST_F(ModuleAssistTest, ConcurrentEditsAreNotLost) {
    constexpr int kThreads = 8, kEach = 10;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i) {
                const json s = {{"label", "t" + std::to_string(t)}, {"node", std::to_string(i)}};
                ModuleAssist::addServerInfo(store(), s.dump(), kUser);
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(stored()["serverInfo"].size(), static_cast<size_t>(kThreads * kEach));
}
