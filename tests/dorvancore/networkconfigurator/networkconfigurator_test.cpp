// Module information, network check and the ping verdict: requests and the
// reply rules, including replies that cannot be read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamanager/datamanager.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "exporthost.h"
#include "fakerequester.h"
#include "networkconfigurator/networkconfigurator.h"

using dorvan_test::CallbackProbe;
using dorvan_test::FakeRequester;
using dorvan_test::RequesterReply;

namespace {

class NetworkConfiguratorTest : public ::testing::Test {
protected:
    // The source set here appears in every task body as {"platform":1,"type":0}.
    void SetUp() override { DorvanCoreCommon::setSource(0, 1); }
    FakeRequester m_requester;
    DataManager m_store;
    // The module under test knows two hosts, which the ping verdict compares the reply's url
    // against.
    NetworkConfigurator m_module{m_requester, m_store, {"known.test", "other.test"}};
};

TEST_F(NetworkConfiguratorTest, ModuleInfoReplies) {
    // A task item is cut off after "errorCode": so each row can append its own code before the
    // data object.
    const std::string item = R"({"type":"GET_MODULE_INFO","orderId":-1,"action":5,"status":0,"errorCode":)";
    const std::string data = R"("data":{"Imei":"861","model":"EC","version":"v","extra":1}})";
    struct Row {
        const char* name;
        RequesterReply reply;
        uint16_t code;
        std::string text;
    };
    // In the answered row the second task's errorCode 9 does not change the answer, and the reply
    // data is reduced to Imei, model and version, dropping "extra".
    const Row rows[] = {
        {"answered", RequesterReply::later(0, R"({"currentTime":"t","taskArray":[)" + item + "0," + data + "," + item + "9," + data + "]}"),
         0, R"({"Imei":"861","model":"EC","version":"v"})"},
        {"task error", RequesterReply::later(0, R"({"currentTime":"t","taskArray":[)" + item + "7," + data + "]}"), 7, ""},
        {"empty task list", RequesterReply::later(0, R"({"currentTime":"t","taskArray":[]})"), ERR_CALLBACK_DATA,
         "callback data is error"},
        {"no Imei", RequesterReply::later(0, R"({"currentTime":"t","taskArray":[)" + item + R"(0,"data":{"model":"m","version":"v"}}]})"),
         ERR_JSON, "[json.exception.out_of_range.403] key 'Imei' not found"},
        {"not JSON", RequesterReply::later(0, "garbage"), ERR_JSON,
         "[json.exception.parse_error.101] parse error at line 1, column 1: syntax error while parsing value - invalid literal; last read: 'g'"},
        {"refused", RequesterReply::now(ERR_NOT_LOGINED, "not logined"), ERR_NOT_LOGINED, "not logined"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeRequester requester;
        // Each row uses a fresh requester and module, so last() and the callback count belong to
        // that row alone.
        NetworkConfigurator module(requester, m_store, {});
        requester.script(row.reply);
        CallbackProbe probe;
        module.getModuleInfo(R"({"sn":"S"})", probe.callback());
        // Replies scripted with later() arrive asynchronously, so the probe waits for the callback
        // instead of checking at once.
        ASSERT_TRUE(probe.waitFor(1));
        // The body is the source plus one GET_MODULE_INFO task with action 5 and orderId -1, with
        // keys in sorted order.
        EXPECT_EQ(requester.last().data,
                  R"({"source":{"platform":1,"type":0},"taskArray":[{"action":5,"orderId":-1,"type":"GET_MODULE_INFO"}]})");
        // A further 20 ms wait must see no second callback, whichever path the reply took.
        EXPECT_FALSE(probe.waitFor(2, std::chrono::milliseconds(20)));  // exactly once
        EXPECT_EQ(probe.first().code, row.code);
        EXPECT_EQ(probe.first().text, row.text);
    }
}

TEST_F(NetworkConfiguratorTest, NetworkCheck) {
    m_requester.script(RequesterReply::later(0, R"({"taskArray":[{"type":"NETWORK_CHECK","action":4,"errorCode":0}]})"));
    CallbackProbe set;
    m_module.setNetworkCheck(R"({"sn":"S","data":[{"address":"10.0.0.1","enable":false,"type":2}]})", set.callback());
    ASSERT_TRUE(set.waitFor(1));
    EXPECT_EQ(set.first().code, 0);
    // The set request wraps the parameter's data array as networkConfigs under enable true with
    // action 4; each entry's own enable flag is sent as given.
    EXPECT_EQ(m_requester.last().data,
              R"({"source":{"platform":1,"type":0},"taskArray":[{"action":4,"data":{"enable":true,"networkConfigs":[)"
              R"({"address":"10.0.0.1","enable":false,"type":2}]},"orderId":-1,"type":"NETWORK_CHECK"}]})");

    const std::string head = R"({"currentTime":"t","taskArray":[{"type":"NETWORK_CHECK","orderId":1,"action":5,"errorCode":7,)";
    const std::pair<std::string, dorvan_test::Answer> reads[] = {
        {head + R"("status":0,"data":{"networkConfigs":[],"enable":true,"orderId":8589934592}}]})",
         {7, R"({"enable":true,"networkConfigs":[],"orderId":8589934592})"}},
        {head + R"("data":{"networkConfigs":[],"enable":true,"orderId":1}}]})",
         {ERR_JSON, "[json.exception.out_of_range.403] key 'status' not found"}},
        {R"({"currentTime":"t","taskArray":[]})", {ERR_CALLBACK_DATA, "callback data is error"}},
    };
    for (const auto& r : reads) {
        m_requester.script(RequesterReply::later(0, r.first));
        CallbackProbe get;
        m_module.getNetworkCheck(R"({"sn":"S"})", get.callback());
        ASSERT_TRUE(get.waitFor(1));
        EXPECT_FALSE(get.waitFor(2, std::chrono::milliseconds(20)));
        EXPECT_EQ(get.first().code, r.second.code) << r.first;
        EXPECT_EQ(get.first().text, r.second.text) << r.first;
    }
    CallbackProbe bad;
    const size_t before = m_requester.count();
    // A config entry missing "type" is rejected with ERR_JSON before anything is sent, so the
    // request count does not move.
    m_module.setNetworkCheck(R"({"sn":"S","data":[{"address":"a","enable":true}]})", bad.callback());
    EXPECT_EQ(bad.codes(), std::vector<uint16_t>{ERR_JSON});
    EXPECT_EQ(m_requester.count(), before);
}

TEST_F(NetworkConfiguratorTest, PingVerdict) {
    struct Row {
        RequesterReply reply;
        uint16_t code;
        std::string text;
    };
    // A url must equal a known host exactly: case and a trailing slash both count as different. A
    // false or missing state fails the ping even for a known url, a state that is not boolean is a
    // JSON error, and a nonzero terminal code or an immediate refusal is passed through.
    const Row rows[] = {
        {RequesterReply::later(0, R"({"state":true,"url":"known.test"})"), 0, "known.test"},
        {RequesterReply::later(0, R"({"state":true,"url":"other.test"})"), 0, "other.test"},
        {RequesterReply::later(0, R"({"state":true,"url":"Known.test"})"), ERR_NOT_PUBLIC_NETWORK, "Known.test"},
        {RequesterReply::later(0, R"({"state":true,"url":"known.test/"})"), ERR_NOT_PUBLIC_NETWORK, "known.test/"},
        {RequesterReply::later(0, R"({"state":true})"), ERR_NOT_PUBLIC_NETWORK, ""},
        {RequesterReply::later(0, R"({"state":false,"url":"known.test"})"), ERR_PING_FAILED, "ping failed"},
        {RequesterReply::later(0, R"({"url":"known.test"})"), ERR_PING_FAILED, "ping failed"},  // no verdict given
        {RequesterReply::later(0, R"({"state":"yes"})"), ERR_JSON, "[json.exception.type_error.302] type must be boolean, but is string"},
        {RequesterReply::later(0, "{"), ERR_JSON,
         "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error while parsing object key - unexpected end of input; expected string literal"},
        {RequesterReply::later(9, "terminal says no"), 9, "terminal says no"},
        {RequesterReply::now(ERR_NOT_LOGINED, "not logined"), ERR_NOT_LOGINED, "not logined"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reply.text);
        m_requester.script(row.reply);
        CallbackProbe probe;
        m_module.getNetworkPing(R"({"sn":"S"})", probe.callback());
        ASSERT_TRUE(probe.waitFor(1));
        // The ping is command 107, subCode 1, method 5, with an empty body.
        const DorvanRequestData sent = m_requester.last();
        EXPECT_EQ(sent.command, 107);
        EXPECT_EQ(sent.subCode, 1);
        EXPECT_EQ(sent.method, 5);
        EXPECT_EQ(sent.data, "");
        EXPECT_FALSE(probe.waitFor(2, std::chrono::milliseconds(20)));
        EXPECT_EQ(probe.first().code, row.code);
        EXPECT_EQ(probe.first().text, row.text);
    }
}

TEST(NetworkConfiguratorHosts, SettingIsACommaSeparatedList) {
    // The settings are saved so that every override below can be undone and later tests see the
    // real values.
    const dorvan::Settings saved = dorvan::Settings::get();
    // Items are trimmed of spaces and empty items are dropped; an empty setting gives an empty
    // list.
    const std::pair<const char*, std::vector<std::string>> rows[] = {
        {"a.test", {"a.test"}},
        {" a.test , b.test,,c.test ", {"a.test", "b.test", "c.test"}},
        {"", {}},
    };
    for (const auto& row : rows) {
        dorvan::Settings s = saved;
        s.pingKnownHosts = row.first;
        dorvan::Settings::overrideForTest(s);
        EXPECT_EQ(NetworkConfigurator::pingKnownHostsSetting(), row.second) << row.first;
    }
    // Restoring the saved settings brings back the built-in host list counted next.
    dorvan::Settings::overrideForTest(saved);
    // The built-in list: a search host and the cloud's six regions.
    EXPECT_EQ(NetworkConfigurator::pingKnownHostsSetting().size(), 7u);
}

}  // namespace
