// Reading a terminal's FTP credentials on the module, against the fake
// terminal: the task sent, the answer, refusals, parameters that send
// nothing, and the password kept out of the log.
#include <gtest/gtest.h>

#include <string>

#include "datamanager/datamanager.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "ftp/ftpclient.h"
#include "screenmanager/screenmanager.h"
#include "spdlogger.h"
#include "terminalrig.h"
#include "testroot.h"

using dorvan_test::FakeReply;
using dorvan_test::TerminalRig;

namespace {

const char* const kFtpConfigQuery =
    R"({"source":{"platform":1,"type":0},"taskArray":[{"action":5,"orderId":-1,"type":"FTP_CONFIG"}]})";

// Two FTP_CONFIG tasks come back; the second, with password "other", must never show in an answer,
// so only the first task, with the given errorCode and data, is read.
std::string ftpConfigReply(int errorCode, const std::string& data) {
    return R"({"currentTime":"t","taskArray":[{"type":"FTP_CONFIG","action":5,"status":0,"errorCode":)" +
           std::to_string(errorCode) + R"(,"data":)" + data +
           R"(},{"type":"FTP_CONFIG","action":5,"status":0,"errorCode":0,"data":{"password":"other"}}]})";
}

TEST(ScreenManagerFtpPassword, TableOfRepliesRefusalsAndParameters) {
    dorvan_test::TestRoot root;
    // Debug level writes the replies into the test root's log, so the end of the test can check
    // that the password was kept out of it.
    ASSERT_TRUE(SpdLogger::init(root.file("ftppassword.log"), 5, 1, LogLevel::debug, {}, false));
    DorvanCoreCommon::setSource(0, 1);
    TerminalRig rig("SN-FTPPW-1");
    ASSERT_TRUE(rig.linked());
    FtpClient ftp;
    ScreenManager module(rig.requester(), DataManager::getInstance(), ftp);

    // A task's errorCode becomes the answer code and its data is cut down to the password field,
    // empty when absent: errorCode 4 with "extra" gives 4 and {"password":""}. An empty task list
    // gives ERR_CALLBACK_DATA, while a task without data or a reply that is an array gives
    // ERR_JSON.
    const TerminalRig::Case rows[] = {
        {"password", R"({"sn":"SN-FTPPW-1","more":1})", FakeReply::ok(ftpConfigReply(0, R"({"password":"Pw-7731"})")),
         true, 0, R"({"password":"Pw-7731"})"},
        {"failed task keeps its data", R"({"sn":"SN-FTPPW-1"})",
         FakeReply::ok(ftpConfigReply(4, R"({"password":"","extra":true})")), true, 4, R"({"password":""})"},
        {"data without password", R"({"sn":"SN-FTPPW-1"})", FakeReply::ok(ftpConfigReply(0, "{}")), true, 0,
         R"({"password":""})"},
        {"empty task list", R"({"sn":"SN-FTPPW-1"})", FakeReply::ok(R"({"taskArray":[]})"), true, ERR_CALLBACK_DATA,
         "callback data is error"},
        {"task without data", R"({"sn":"SN-FTPPW-1"})",
         FakeReply::ok(R"({"taskArray":[{"type":"FTP_CONFIG","action":5,"status":0,"errorCode":0}]})"), true, ERR_JSON,
         ""},
        {"no task-array reply", R"({"sn":"SN-FTPPW-1"})", FakeReply::ok("[1,2]"), true, ERR_JSON, ""},
        {"terminal refuses", R"({"sn":"SN-FTPPW-1"})", FakeReply::error(12, "no ftp"), true, 12, "no ftp"},
        {"not logged in", R"({"sn":"SN-FTPPW-NONE"})", FakeReply::ok(), false, ERR_NOT_LOGINED, "not logined"},
        {"no sn", R"({"serial":"SN-FTPPW-1"})", FakeReply::ok(), false, ERR_JSON, ""},
        {"sn not a text", R"({"sn":7})", FakeReply::ok(), false, ERR_JSON, ""},
        {"not JSON", "sn=SN-FTPPW-1", FakeReply::ok(), false, ERR_JSON, ""},
    };
    for (const TerminalRig::Case& row : rows) {
        SCOPED_TRACE(row.name);
        // The reply is scripted by the command alone, 153, the same command as the expected
        // request.
        rig.term.reply(153, row.reply);
        const TerminalRig::Outcome out = rig.run([&](CompletionCallback cb) { module.getFTPPassword(row.params, cb); });
        // The query is the same for every sending row: extra params such as "more":1 are not sent.
        const TerminalRig::Sent sent{153, 0, 0, kFtpConfigQuery};
        TerminalRig::expectOutcome(out, row.code, row.text, row.sends ? &sent : nullptr);
    }
    // Flushed first so the file holds every line before it is read.
    SpdLogger::logger()->flush();
    const std::string log = dorvan_test::TestRoot::read(root.file("ftppassword.log"));
    EXPECT_NE(log.find("FTP_CONFIG"), std::string::npos);  // the replies were logged
    // Pw-7731 came back in a reply, yet it must appear nowhere in the log.
    EXPECT_EQ(log.find("Pw-7731"), std::string::npos);
}

}  // namespace
