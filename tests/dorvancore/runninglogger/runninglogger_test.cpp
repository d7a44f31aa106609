// The running-log path on the module, against the fake terminal.
#include <gtest/gtest.h>

#include <string>

#include "datamanager/datamanager.h"
#include "dorvanerror.h"
#include "runninglogger/runninglogger.h"
#include "terminalrig.h"

using dorvan_test::FakeReply;
using dorvan_test::TerminalRig;

namespace {

TEST(RunningLogger, RoutesAnswersRefusalsAndBadParameters) {
    TerminalRig rig("SN-RUNLOG-1");
    ASSERT_TRUE(rig.linked());
    RunningLogger module(rig.requester(), DataManager::getInstance());

    // Each row gives params, the scripted reply, whether a request must go out, and the expected
    // code and text; the unlinked serial, a misspelt or non-text sn and an empty text must all
    // fail before sending.
    const TerminalRig::Case rows[] = {
        {"path", R"({"sn":"SN-RUNLOG-1","type":2})", FakeReply::ok(R"({"path":"/sdcard/logs/run"})"), true, 0,
         R"({"path":"/sdcard/logs/run"})"},
        {"terminal refuses", R"({"sn":"SN-RUNLOG-1"})", FakeReply::error(40, "no log"), true, 40, "no log"},
        {"not logged in", R"({"sn":"SN-RUNLOG-NONE"})", FakeReply::ok(), false, ERR_NOT_LOGINED, "not logined"},
        {"no sn", R"({"Sn":"SN-RUNLOG-1"})", FakeReply::ok(), false, ERR_JSON, ""},
        {"sn not a text", R"({"sn":["SN-RUNLOG-1"]})", FakeReply::ok(), false, ERR_JSON, ""},
        {"not JSON", "", FakeReply::ok(), false, ERR_JSON, ""},
    };
    for (const TerminalRig::Case& row : rows) {
        SCOPED_TRACE(row.name);
        rig.term.reply(89, 2, 5, row.reply);
        const TerminalRig::Outcome out =
            rig.run([&](CompletionCallback cb) { module.getRunningLogPath(row.params, cb); });
        // One expected request serves all sending rows: the "type":2 in the first row's params
        // does not change it, and the data stays empty.
        const TerminalRig::Sent sent{89, 2, 5, ""};
        // Rows that must send nothing pass no expected request.
        TerminalRig::expectOutcome(out, row.code, row.text, row.sends ? &sent : nullptr);
    }
}

}  // namespace
