// The description queries against a scripted requester: a reply that does
// not parse is answered once, on the thread that delivered it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "datamanager/datamanager.h"
#include "dorvanerror.h"
#include "exporthost.h"
#include "fakerequester.h"
#include "login/login.h"
#include "tempstore.h"

using dorvan_test::CallbackProbe;
using dorvan_test::FakeRequester;
using dorvan_test::RequesterReply;
using dorvan_test::TempStore;

namespace loginqueries_test {

namespace {

// SetUp gives this serial number a stored record with version "1.5.0" and product "T9". The test
// later checks that a refused reply leaves that version untouched.
const std::string kSn = "SN-QUERY-1";

class LoginQueries : public TempStore {
protected:
    void SetUp() override {
        TempStore::SetUp();
        // The pause runs at once. Replies scripted with later() are delivered from another thread.
        login = std::make_shared<Login>(requester, DataManager::getInstance(),
                                        [](std::chrono::milliseconds, std::function<void()> t) { t(); });
        DataManager::getInstance().setMapValueFromSN(
            kSn, {{DorvanFieldName::sn, kSn}, {DorvanFieldName::version, "1.5.0"}, {DorvanFieldName::productName, "T9"}});
    }

    FakeRequester requester;
    std::shared_ptr<Login> login;
};

}  // namespace

// Both queries share one signature, so each is called through a member pointer against the same
// reply. In that reply, "WIFI" is the string "yes" and mainVersion is a number, and both queries
// must answer it with ERR_JSON.
TEST_F(LoginQueries, UnreadableReplyAnsweredOnceOnTheDeliveringThread) {
    using Query = void (Login::*)(const std::string&, CompletionCallback);
    for (Query q : {Query(&Login::getconfiguration), Query(&Login::getFirmwareInfos)}) {
        requester.script(RequesterReply::later(0, R"({"config_info":{"WIFI":"yes"},"mainVersion":5})"));
        CallbackProbe probe;
        ((*login).*q)(R"({"sn":")" + kSn + R"("})", probe.callback());
        ASSERT_TRUE(probe.waitFor(1));
        // The short sleep gives a second answer time to appear; the count must still be one.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(probe.count(), 1u);
        EXPECT_EQ(probe.first().code, ERR_JSON);
        // The answer comes on the thread that delivered the reply, not the calling thread.
        EXPECT_NE(probe.first().thread, std::this_thread::get_id());
    }
    // Neither refused reply writes configInfo or overwrites the stored version.
    EXPECT_EQ(DataManager::getInstance().getStringFromSN(kSn, DorvanFieldName::configInfo), "");
    EXPECT_EQ(DataManager::getInstance().getStringFromSN(kSn, DorvanFieldName::version), "1.5.0");
}

}  // namespace loginqueries_test
