// Resource reads: the request each one sends and the reply passed through.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "datamanager/datamanager.h"
#include "dorvanerror.h"
#include "exporthost.h"
#include "fakerequester.h"
#include "monitorconfigurator/monitorconfigurator.h"

using dorvan_test::CallbackProbe;
using dorvan_test::FakeRequester;
using dorvan_test::RequesterReply;

namespace {

using Op = void (MonitorConfigurator::*)(const std::string&, CompletionCallback);

// Every plain read sends command 33 with method 5, an empty body, the parameter's serial number
// and normal mode; only the subCode differs, and the reply's code and text are passed on as they
// came.
TEST(MonitorConfigurator, EachReadSendsItsSubCodeAndPassesTheReplyOn) {
    struct Row {
        const char* name;
        Op op;
        uint16_t subCode;
    };
    // The subCodes are 1 to 4, 6 and 7; subCode 8 belongs to the receiver-index read tested below.
    const Row rows[] = {
        {"cpu usage", &MonitorConfigurator::getCPUUsage, 1},
        {"cpu temperature", &MonitorConfigurator::getCPUTemp, 2},
        {"memory", &MonitorConfigurator::getAvailableMemory, 3},
        {"storage", &MonitorConfigurator::getAvailableStorageData, 4},
        {"sending card", &MonitorConfigurator::getSendCardMonitorInfo, 6},
        {"receiving cards", &MonitorConfigurator::getReceiverCountAndInfo, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeRequester requester;
        requester.script(RequesterReply::now(23, R"({"x":1})"));
        MonitorConfigurator monitor(requester, DataManager::getInstance());
        CallbackProbe probe;
        (monitor.*row.op)(R"({"sn":"S1","other":true})", probe.callback());
        ASSERT_EQ(requester.count(), 1u);
        const DorvanRequestData sent = requester.last();
        EXPECT_EQ(sent.command, 33);
        EXPECT_EQ(sent.subCode, row.subCode);
        EXPECT_EQ(sent.method, 5);
        EXPECT_EQ(sent.param, 0);
        EXPECT_EQ(sent.data, "");
        EXPECT_EQ(sent.sn, "S1");
        EXPECT_EQ(sent.mode, en_NORMAL);
        ASSERT_EQ(probe.count(), 1u);
        EXPECT_EQ(probe.first().code, 23);
        EXPECT_EQ(probe.first().text, R"({"x":1})");
    }
}

// The index read sends the parameter's "info" object as the body, serialised with its keys in
// sorted order, so connectedIndex comes before portIndex.
TEST(MonitorConfigurator, ReceiverIndexBody) {
    struct Row {
        std::string json;
        std::string body;
    };
    const Row rows[] = {
        {R"({"sn":"S1","info":{"receiveCardRegionInfo":[]}})", R"({"receiveCardRegionInfo":[]})"},
        {R"({"sn":"S1","info":{"receiveCardRegionInfo":[{"portIndex":2,"connectedIndex":1}]}})",
         R"({"receiveCardRegionInfo":[{"connectedIndex":1,"portIndex":2}]})"},
    };
    for (const Row& row : rows) {
        // No reply is scripted here; only the request sent is checked.
        FakeRequester requester;
        MonitorConfigurator monitor(requester, DataManager::getInstance());
        CallbackProbe probe;
        monitor.getMonitorInfoByReceiverIndex(row.json, probe.callback());
        ASSERT_EQ(requester.count(), 1u);
        EXPECT_EQ(requester.last().subCode, 8);
        EXPECT_EQ(requester.last().data, row.body);
    }
}

TEST(MonitorConfigurator, BadParametersSendNothing) {
    // The cases are text that is not JSON, no sn, an sn that is not a string, an sn without info,
    // and a region entry missing connectedIndex.
    const char* params[] = {"not json", R"({"other":1})", R"({"sn":5})", R"({"sn":"S1"})",
                            R"({"sn":"S1","info":{"receiveCardRegionInfo":[{"portIndex":2}]}})"};
    for (const char* json : params) {
        SCOPED_TRACE(json);
        FakeRequester requester;
        MonitorConfigurator monitor(requester, DataManager::getInstance());
        CallbackProbe probe;
        // Parameters with a valid "S1" serial are good enough for a plain read, so only the index
        // read is expected to reject them.
        if (std::string(json).find("\"sn\":\"S1\"") == std::string::npos) {
            monitor.getCPUUsage(json, probe.callback());
            EXPECT_EQ(probe.codes(), std::vector<uint16_t>{ERR_JSON});
        }
        CallbackProbe indexed;
        monitor.getMonitorInfoByReceiverIndex(json, indexed.callback());
        // Each rejection answers ERR_JSON exactly once and no request reaches the requester.
        EXPECT_EQ(indexed.codes(), std::vector<uint16_t>{ERR_JSON});
        EXPECT_EQ(requester.count(), 0u);
    }
}

}  // namespace
