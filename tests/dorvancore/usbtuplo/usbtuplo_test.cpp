// USB playback authentication on the module, against the fake terminal.
#include <gtest/gtest.h>

#include <string>

#include "datamanager/datamanager.h"
#include "dorvanerror.h"
#include "terminalrig.h"
#include "usbtuplo/usbtuplo.h"

using dorvan_test::FakeReply;
using dorvan_test::TerminalRig;

namespace {

using UsbOp = void (USBTuplo::*)(const std::string&, CompletionCallback);

// Each row runs one operation against the fake terminal, then checks the request that reached it
// (or that none did) and the code and text the callback got.
TEST(USBTuplo, RoutesBodiesAnswersRefusalsAndBadParameters) {
    // The rig links only serial "SN-USB-1", so a row asking for "SN-USB-NONE" finds no link and
    // gets ERR_NOT_LOGINED.
    TerminalRig rig("SN-USB-1");
    ASSERT_TRUE(rig.linked());
    USBTuplo module(rig.requester(), DataManager::getInstance());

    struct Row {
        const char* name;
        UsbOp op;
        std::string params;
        FakeReply reply;
        uint8_t method;  // 0: nothing may be sent
        std::string body;
        // Zero means success; a terminal refusal passes its own code through, e.g.
        // FakeReply::error(7, ...) reaches the callback as 7.
        uint16_t code;
        std::string text;  // checked unless empty
    };
    // Set sends only "enable" from taskInfo, so orderId 9 and "x" are dropped. Get sends an empty
    // body with method 5 and hands the reply text back as it came. "enable" must be a boolean (1
    // is refused), and the key "SN" does not count as "sn".
    const Row rows[] = {
        {"read", &USBTuplo::getUSBAuthentic, R"({"sn":"SN-USB-1","taskInfo":{"enable":true}})",
         FakeReply::ok(R"({"enable":true,"orderId":3})"), 5, "", 0, R"({"enable":true,"orderId":3})"},
        {"set drops further keys", &USBTuplo::setUSBAuthentic,
         R"({"sn":"SN-USB-1","taskInfo":{"enable":false,"orderId":9,"x":[1]}})", FakeReply::ok("{}"), 4,
         R"({"enable":false})", 0, "{}"},
        {"terminal refuses the set", &USBTuplo::setUSBAuthentic, R"({"sn":"SN-USB-1","taskInfo":{"enable":true}})",
         FakeReply::error(7, "refused"), 4, R"({"enable":true})", 7, ""},
        {"not logged in", &USBTuplo::getUSBAuthentic, R"({"sn":"SN-USB-NONE"})", FakeReply::ok(), 0, "",
         ERR_NOT_LOGINED, "not logined"},
        {"enable as a number", &USBTuplo::setUSBAuthentic, R"({"sn":"SN-USB-1","taskInfo":{"enable":1}})",
         FakeReply::ok(), 0, "", ERR_JSON, ""},
        {"no taskInfo", &USBTuplo::setUSBAuthentic, R"({"sn":"SN-USB-1","enable":true})", FakeReply::ok(), 0, "",
         ERR_JSON, ""},
        {"no enable", &USBTuplo::setUSBAuthentic, R"({"sn":"SN-USB-1","taskInfo":{}})", FakeReply::ok(), 0, "",
         ERR_JSON, ""},
        {"no sn", &USBTuplo::getUSBAuthentic, R"({"SN":"SN-USB-1"})", FakeReply::ok(), 0, "", ERR_JSON, ""},
        {"not JSON", &USBTuplo::getUSBAuthentic, "{sn:", FakeReply::ok(), 0, "", ERR_JSON, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Rows that must send nothing have method 0, so their reply is registered under method 5
        // instead. Every row uses command 22, sub-code 13.
        rig.term.reply(22, 13, row.method ? row.method : 5, row.reply);
        // run hands the module a completion callback and returns what that callback received. The
        // member pointer picks get or set on the same module.
        const TerminalRig::Outcome out = rig.run([&](CompletionCallback cb) { (module.*row.op)(row.params, cb); });
        const TerminalRig::Sent sent{22, 13, row.method, row.body};
        // nullptr tells expectOutcome that no request may have reached the terminal. Otherwise the
        // request must match 22/13, the row's method and the row's body.
        TerminalRig::expectOutcome(out, row.code, row.text, row.method ? &sent : nullptr);
    }
}

}  // namespace
