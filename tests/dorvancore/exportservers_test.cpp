// The time-server and node-server lists through the public header.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamanager/datamanager.h"
#include "dorvanerror.h"
#include "exporthost.h"
#include "fakerequester.h"
#include "http/httphelper.h"
#include "nodeserverlist/nodeserverlist.h"

using dorvan_test::CallbackProbe;
using dorvan_test::FakeRequester;

namespace exportservers_test {

using dorvan_test::Answer;

namespace {

using Exported = void (*)(const char*, DorvanCallback);

// One family of list functions and its two store fields.
struct Family {
    const char* name;
    // The five entry points of a family share one `(const char*, DorvanCallback)` shape, so a
    // single table row can drive the same edit script against both families.
    Exported get, add, del, change, addList;
    // `service` holds lists keyed by language, and `user` holds the user's own list. The get
    // answer puts the service entries of the asked language first and the user's entries after
    // them.
    DorvanFieldName service, user;
};

const Family kFamilies[] = {
    {"time servers", getNetTimingListInfo, addNetTimingInfo, deleteNetTimingInfo, updateNetTimingInfo,
     addNetTimingInfoList, DorvanFieldName::TIMING_SERVERS_QELTO, DorvanFieldName::TIMING_SERVERS_CUSTOM},
    {"node servers", getNodeServerList, addNodeServerList, deleteNodeServerList, changeNodeServerList,
     addNodeServerInfoList, DorvanFieldName::NODE_SERVERS_QELTO, DorvanFieldName::NODE_SERVERS_CUSTOM},
};

const Answer kSuccess{0, "Success"};

// Keys are written in alphabetical order (islocal, label, node), the order the get answer uses, so
// texts can be compared whole. For example, entry("A","alpha") gives
// {"islocal":true,"label":"A","node":"alpha"}.
std::string entry(const char* label, const char* node, bool local = true) {
    return std::string(R"({"islocal":)") + (local ? "true" : "false") + R"(,"label":")" + label +
           R"(","node":")" + node + R"("})";
}

// Commas go only between elements, so an empty vector gives {"serverInfo":[]}, the answer expected
// for empty lists.
std::string list(const std::vector<std::string>& entries) {
    std::string out = R"({"serverInfo":[)";
    for (size_t i = 0; i < entries.size(); ++i) out += (i ? "," : "") + entries[i];
    return out + "]}";
}

class ExportServers : public dorvan_test::ExportHost {};

}  // namespace

TEST_F(ExportServers, ListEdits) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        // Both fields are cleared so each family starts from empty lists, whatever the previous
        // family's iteration left in the store.
        store().setString(f.user, "");
        store().setString(f.service, "");
        EXPECT_EQ(one(f.get, R"({"lang":"de"})"), (Answer{0, list({})}));
        // Deleting from an empty list changes nothing and still succeeds.
        EXPECT_EQ(one(f.del, R"({"label":"A","node":"alpha"})"), kSuccess);
        EXPECT_EQ(store().getString(f.user), "");

        struct Step {
            const char* what;
            Exported fn;
            std::string param;
            // Each step's expected list is the whole user list after the step, read back with
            // "fr". No service list is stored yet, so only user entries appear.
            std::vector<std::string> after;  // the user's list
        } steps[] = {
            {"add forces islocal", f.add, entry("A", "alpha", false), {entry("A", "alpha")}},
            {"same entry twice", f.add, entry("A", "alpha"), {entry("A", "alpha"), entry("A", "alpha")}},
            {"delete removes the first only", f.del, R"({"label":"A","node":"alpha"})", {entry("A", "alpha")}},
            {"list add skips incomplete entries", f.addList,
             R"({"serverInfo":[{"label":"","node":"beta"},{"label":"B","node":"gamma"}]})",
             {entry("A", "alpha"), entry("B", "gamma")}},
            {"change without a match", f.change,
             R"({"oldServer":{"label":"X","node":"x"},"newServer":{"label":"Y","node":"y"}})",
             {entry("A", "alpha"), entry("B", "gamma")}},
            {"change the first match", f.change,
             R"({"oldServer":{"label":"B","node":"gamma"},"newServer":{"label":"C","node":"c","islocal":false}})",
             {entry("A", "alpha"), entry("C", "c")}},
        };
        // Steps run in order and each builds on the list the previous one left. For example, the
        // delete step removes one of the two identical A entries, and the change step then finds B
        // at index 1.
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            EXPECT_EQ(one(s.fn, s.param), kSuccess);
            EXPECT_EQ(one(f.get, R"({"lang":"fr"})"), (Answer{0, list(s.after)}));
        }

        // The service's entries of the language ("" is "en") come first.
        store().setString(f.service, R"({"en":[{"label":"S","node":"s"}]})");
        // Service entries come back with islocal false, while user entries added through add carry
        // true even when the parameter said false.
        const Answer withService{0, list({entry("S", "s", false), entry("A", "alpha"), entry("C", "c")})};
        EXPECT_EQ(one(f.get, R"({"lang":"en"})"), withService);
        EXPECT_EQ(one(f.get, R"({"lang":""})"), withService);

        // This snapshot lets the rejected calls below be shown to leave the user list as it was.
        const std::string before = store().getString(f.user);
        for (const char* bad : {"{", R"({"oldServer":{}})", "[1"}) {
            EXPECT_EQ(one(f.change, bad).code, ERR_JSON) << bad;
        }
        EXPECT_EQ(one(f.get, "{}").code, ERR_JSON);  // "lang" is needed once a service list is stored
        EXPECT_EQ(store().getString(f.user), before);
        // A null parameter text still produces an answer through the callback, and its code is
        // ERR_JSON.
        EXPECT_EQ(call(f.add, nullptr).at(0).code, ERR_JSON);
    }
}

// The module is built directly with a fake requester and the shared data manager. getqeltoNodeList
// must answer exactly once, with ERR_UNKNOWN_TYPE and empty text.
TEST(NodeServerListModule, QeltoNodeListAnswersInsteadOfNever) {
    FakeRequester requester;
    HttpHelper http;
    NodeServerList module(requester, DataManager::getInstance(), http);
    CallbackProbe probe;
    module.getqeltoNodeList("{}", probe.callback());
    // ASSERT rather than EXPECT, because probe.first() is read next and needs an answer to exist.
    ASSERT_EQ(probe.count(), 1u);
    EXPECT_EQ(probe.first().code, ERR_UNKNOWN_TYPE);
    EXPECT_EQ(probe.first().text, "");
}

}  // namespace exportservers_test
