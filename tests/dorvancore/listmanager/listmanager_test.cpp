// Play-list control on the module, against the fake terminal: the request
// each operation sends (the two without an exported function among them),
// the answer passed on unread, refusals and parameters that send nothing.
#include <gtest/gtest.h>

#include <string>

#include "datamanager/datamanager.h"
#include "dorvanerror.h"
#include "ftp/ftpclient.h"
#include "listmanager/listmanager.h"
#include "terminalrig.h"

using dorvan_test::FakeReply;
using dorvan_test::TerminalRig;

namespace {

using ListOp = void (ListManager::*)(const std::string&, CompletionCallback);

TEST(ListManager, RoutesBodiesAnswersRefusalsAndBadParameters) {
    // Only SN-LIST-1 is linked; rows using SN-LIST-NONE therefore hit the not-logged-in path.
    TerminalRig rig("SN-LIST-1");
    ASSERT_TRUE(rig.linked());
    FtpClient ftp;
    ListManager module(rig.requester(), DataManager::getInstance(), ftp);

    struct Row {
        const char* name;
        ListOp op;
        std::string params;
        FakeReply reply;
        uint8_t subCode;
        uint8_t method;  // 0: nothing may be sent
        std::string body;
        uint16_t code;
        std::string text;  // checked unless empty
    };
    // stopPlay sends only {"identifier":...}, dropping sn and name. playListTransferError sends
    // the bare serial number and ignores other keys. Terminal error codes and texts come back
    // unchanged.
    const Row rows[] = {
        {"stop", &ListManager::stopPlay, R"({"sn":"SN-LIST-1","identifier":"L7","name":"n"})",
         FakeReply::ok(R"({"state":"stopped"})"), 2, 11, R"({"identifier":"L7"})", 0, R"({"state":"stopped"})"},
        {"stop refused by the terminal", &ListManager::stopPlay, R"({"sn":"SN-LIST-1","identifier":"L8"})",
         FakeReply::error(30, "no such list"), 2, 11, R"({"identifier":"L8"})", 30, "no such list"},
        {"transfer error sends the bare serial number", &ListManager::playListTransferError,
         R"({"sn":"SN-LIST-1","x":{}})", FakeReply::ok("ok"), 3, 15, "SN-LIST-1", 0, "ok"},
        {"transfer error refused by the terminal", &ListManager::playListTransferError, R"({"sn":"SN-LIST-1"})",
         FakeReply::error(5, ""), 3, 15, "SN-LIST-1", 5, ""},
        {"stop, not logged in", &ListManager::stopPlay, R"({"sn":"SN-LIST-NONE","identifier":"L7"})", FakeReply::ok(),
         0, 0, "", ERR_NOT_LOGINED, "not logined"},
        {"transfer error, not logged in", &ListManager::playListTransferError, R"({"sn":"SN-LIST-NONE"})",
         FakeReply::ok(), 0, 0, "", ERR_NOT_LOGINED, "not logined"},
        {"stop without identifier", &ListManager::stopPlay, R"({"sn":"SN-LIST-1"})", FakeReply::ok(), 0, 0, "",
         ERR_JSON, ""},
        {"stop with a numeric identifier", &ListManager::stopPlay, R"({"sn":"SN-LIST-1","identifier":7})",
         FakeReply::ok(), 0, 0, "", ERR_JSON, ""},
        {"transfer error without sn", &ListManager::playListTransferError, R"({"identifier":"L7"})", FakeReply::ok(),
         0, 0, "", ERR_JSON, ""},
        {"transfer error, not JSON", &ListManager::playListTransferError, "SN-LIST-1", FakeReply::ok(), 0, 0, "",
         ERR_JSON, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every scripted reply uses main command 30 with the row's subCode and method.
        if (row.method) rig.term.reply(30, row.subCode, row.method, row.reply);
        const TerminalRig::Outcome out = rig.run([&](CompletionCallback cb) { (module.*row.op)(row.params, cb); });
        const TerminalRig::Sent sent{30, row.subCode, row.method, row.body};
        // A null pointer for the sent request means the outcome must show that nothing was sent.
        TerminalRig::expectOutcome(out, row.code, row.text, row.method ? &sent : nullptr);
    }
}

}  // namespace
