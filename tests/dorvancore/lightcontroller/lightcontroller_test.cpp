// The brightness task-array reads no export reaches, over the recording
// requester: a non-zero task code answers with the whole reply.
#include <gtest/gtest.h>

#include <string>

#include "datamanager/datamanager.h"
#include "dorvanerror.h"
#include "exporthost.h"
#include "fakerequester.h"
#include "lightcontroller/lightcontroller.h"
#include "terminaltexts.h"

using dorvan_test::CallbackProbe;
using dorvan_test::FakeRequester;
using dorvan_test::RequesterReply;

namespace {

using dorvan_test::taskReply;

TEST(LightController, TaskArrayReads) {
    // In the answer, segmentConfig is dropped, each condition gains empty args, cron, startTime
    // and endTime, and the empty source becomes {"platform":1,"type":0}.
    const std::string policy =
        R"({"source":{},"enable":true,"conditions":[{"type":2,"enable":true}],"segmentConfig":{"args":[1]},"timeStamp":"x"})";
    const std::string policyAnswer =
        R"({"conditions":[{"args":[],"cron":[],"enable":true,"endTime":"","startTime":"","type":2}],"enable":true,)"
        R"("source":{"platform":1,"type":0},"timeStamp":"x"})";
    const std::string codeThree = taskReply("MANUAL_BRIGHTNESS", 3, R"({"ratio":1})");
    // -1 does not fit the uint16_t code, so the expected code is ERR_COMMON, while the text is
    // still the whole reply.
    const std::string codeMinusOne = taskReply("MANUAL_BRIGHTNESS", -1, R"({"ratio":1})");
    struct Row {
        const char* name;
        void (LightController::*op)(const std::string&, CompletionCallback);
        std::string reply;
        // uint16_t, so only codes from 0 to 65535 can be passed through as they stand.
        uint16_t code;
        std::string text;
    };
    const Row rows[] = {
        {"value", &LightController::getManualBrightnessFor0x99,
         taskReply("MANUAL_BRIGHTNESS", 0, R"({"ratio":40,"orderId":7})", false), 0, R"({"orderId":7,"ratio":40})"},
        {"value without ratio", &LightController::getManualBrightnessFor0x99,
         taskReply("MANUAL_BRIGHTNESS", 0, R"({"orderId":7})"), 0, R"({"orderId":7,"ratio":null})"},
        {"code 3", &LightController::getManualBrightnessFor0x99, codeThree, 3, codeThree},
        {"code -1", &LightController::getManualBrightnessFor0x99, codeMinusOne, ERR_COMMON, codeMinusOne},
        {"no task", &LightController::getManualBrightnessFor0x99, R"({"taskArray":[]})", ERR_CALLBACK_DATA,
         "callback data is error"},
        {"task without status", &LightController::getManualBrightnessFor0x99,
         R"({"taskArray":[{"type":"T","orderId":1,"action":5,"errorCode":0,"data":{}}]})", ERR_JSON,
         "[json.exception.out_of_range.403] key 'status' not found"},
        {"policy", &LightController::getPolicyBrightnessFor0x99, taskReply("POLICY_BRIGHTNESS", 0, policy), 0,
         policyAnswer},
        {"policy without source", &LightController::getPolicyBrightnessFor0x99,
         taskReply("POLICY_BRIGHTNESS", 0, R"({"enable":true})"), ERR_JSON,
         "[json.exception.out_of_range.403] key 'source' not found"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeRequester requester;
        LightController light(requester, DataManager::getInstance());
        CallbackProbe probe;
        // A fresh requester and controller per row keep scripted replies and recorded requests
        // from leaking between rows.
        requester.script(RequesterReply::later(0, row.reply));
        (light.*row.op)(R"({"sn":"S"})", probe.callback());
        ASSERT_TRUE(probe.waitFor(1));
        EXPECT_EQ(probe.first().code, row.code);
        EXPECT_EQ(probe.first().text, row.text);
        // Exactly one callback per read, even on error.
        EXPECT_EQ(probe.count(), 1u);
        EXPECT_EQ(requester.last().command, 153);
    }
}

TEST(LightController, NotLoggedInPassesTheRefusalOn) {
    for (auto op : {&LightController::getManualBrightnessFor0x99, &LightController::getPolicyBrightnessFor0x99}) {
        FakeRequester requester;
        // The refusal is scripted as now, and the count is checked without waiting, so the refusal
        // reaches the callback synchronously with its code and text unchanged.
        requester.script(RequesterReply::now(ERR_NOT_LOGINED, "not logined"));
        LightController light(requester, DataManager::getInstance());
        CallbackProbe probe;
        (light.*op)(R"({"sn":"S"})", probe.callback());
        ASSERT_EQ(probe.count(), 1u);
        EXPECT_EQ(probe.first().code, ERR_NOT_LOGINED);
        EXPECT_EQ(probe.first().text, "not logined");
    }
}

}  // namespace
