// The debug lines each exported progress loop writes: per report, before a
// forwarded and before the final report, and the publication's per-cycle
// lines; report texts in them stay masked.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dorvancore/progresswait.h"
#include "exporthost.h"

using namespace dorvan_test;

namespace {

// Through ExportHost the test reads the log written so far with logText().
class ProgressWaitLog : public ExportHost {};

struct LoopCase {
    const char* name;
    // A report with this code is forwarded and the loop waits for more; any other code ends the
    // loop.
    uint16_t progressCode;  // forwarded, the loop goes on
    std::vector<std::pair<uint16_t, std::string>> reports;
    std::vector<std::string> lines;  // in this order, after the "[file:function:line] " prefix
};

}  // namespace

TEST_F(ProgressWaitLog, EachLoopWritesItsOwnLines) {
    // Each loop has its own wording. The uploadProgram case also checks that the token inside a
    // report is written as "***" in every line.
    const LoopCase cases[] = {
        {"uploadMedia", 65362, {{65362, "p"}, {0, "sum"}},
         {"] exportFuncAPI_uploadMedia_callback_recdata\n", "] exportFuncAPI_uploadMedia_callback_recdata\n",
          "] exportFuncAPI_uploadMedia_callback_codeTmp_break:65362\n", "] exportFuncAPI_uploadMedia_codeTmp:0\n"}},
        {"uploadMedia", 65362, {{65362, "p"}, {2048, "late"}},
         {"] exportFuncAPI_uploadMedia_callback_codeTmp_break:65362\n",
          "] exportFuncAPI_uploadMedia_else_callback_codeTmp_break:2048\n"}},
        {"getQeltoSendStatus", 0, {{0, "r"}, {2027, "x"}},
         {"] exportFuncAPI getQeltoSendStatus callback recdata\n", "] exportFuncAPI_getQeltoSendStatus_codeTmp:0\n",
          "] exportFuncAPI_getQeltoSendStatus_codeTmp_break:2027\n"}},
        {"getQeltoSendStatus", 0, {{0, "r"}, {0, "r"}, {65429, "stop"}},
         {"] exportFuncAPI_getQeltoSendStatus_codeTmp:0\n", "] exportFuncAPI_getQeltoSendStatus_codeTmp:0\n",
          "] exportFuncAPI_getQeltoSendStatus_codeTmp_break:65429\n"}},
        {"uploadProgram", 65362, {{65362, R"({"status":2,"token":"TOK-secret"})"}, {0, "done"}},
         {R"(] exportFuncAPI uploadProgram callback recdata code=65362,data={"status":2,"token":"***"})" "\n",
          R"(] exportFuncAPI_uploadProgram_codeTmp:65362,data{"status":2,"token":"***"})" "\n",
          R"(] exportFuncAPI_uploadProgram_codeTmp0-2:65362,data{"status":2,"token":"***"})" "\n",
          R"(] exportFuncAPI_uploadProgram_codeTmp0:65362,data{"status":2,"token":"***"})" "\n",
          R"(] exportFuncAPI_uploadProgram2:65362,data{"status":2,"token":"***"})" "\n",
          "] exportFuncAPI_uploadProgram_codeTmp:0,datadone\n", "] exportFuncAPI_uploadProgram_codeTmp0-1:0,datadone\n",
          "] exportFuncAPI_uploadProgram_codeTmp0:0,datadone\n", "] exportFuncAPI_uploadProgram_codeTmp:0,datadone\n"}},
        {"uploadProgram", 65362, {{16, "json error"}},
         {"] exportFuncAPI_uploadProgram_codeTmp_break:16,datajson error\n"}},
        {"setPageParam", 65362, {{65362, "p"}, {0, "ok"}},
         {"] exportFuncAPI setPageParam callback recdata\n", "] exportFuncAPI setPageParam callback  codeTmp break:65362\n",
          "] exportFuncAPI setPageParam codeTmp:0\n"}},
        {"setPageParam", 65362, {{2062, "stopped"}}, {"] exportFuncAPI setPageParam callback  codeTmp break:2062\n"}},
        {"downloadTerminalLog", 0, {{0, "p"}, {5, "end"}},
         {"] exportFuncAPI downloadTerminalLog codeTmp:0\n", "] exportFuncAPI downloadTerminalLog callback  codeTmp break:5\n"}},
        {"updateApp", 65320, {{65320, "p"}, {0, "installed"}},
         {"] exportFuncAPI updateApp codeTmp:65320\n", "] exportFuncAPI updateApp callback  codeTmp break:0\n"}},
        {"uploadFeedbackInfo", 0, {{0, ""}, {3, "end"}}, {}},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The log keeps growing over the cases; only the part written by this case is searched.
        const size_t before = logText().size();
        dorvan::ProgressPolicy policy;
        policy.name = c.name;
        // An hour's wait, so no case ends on a timeout.
        policy.firstWaitMs = 3600LL * 1000;
        const uint16_t progress = c.progressCode;
        policy.goesOn = [progress](uint16_t code, const std::string&) { return code == progress; };
        std::vector<uint16_t> delivered;
        dorvan::runProgressWait(
            policy,
            [&](CompletionCallback inner) {
                // All of the case's reports are delivered at once, inside the start call.
                for (const auto& r : c.reports) inner(r.first, r.second.c_str());
            },
            [&](uint16_t code, const char*) { delivered.push_back(code); });
        // Every report, the final one included, reaches the caller.
        ASSERT_EQ(delivered.size(), c.reports.size());
        const std::string log = logText().substr(before);
        size_t at = 0;
        // Each search starts after the previous match, so the lines must appear in this order;
        // other lines may come between them.
        for (const std::string& line : c.lines) {
            const size_t found = log.find(line, at);
            ASSERT_NE(found, std::string::npos) << line << "\nin:\n" << log;
            at = found + line.size();
        }
        // uploadFeedbackInfo writes no lines at all, so its name must not appear.
        if (c.lines.empty()) {
            EXPECT_EQ(log.find(c.name), std::string::npos) << log;
        }
        // The raw token must not appear anywhere in this case's log.
        EXPECT_EQ(log.find("TOK-secret"), std::string::npos);
    }
    // A single-cycle loop: its final 0 gets the plain line.
    const size_t before = logText().size();
    dorvan::ProgressPolicy single;
    single.name = "deletePlayList";
    single.firstWaitMs = 30000;
    // With singleCycle a final 0 gets the plain "codeTmp:0" line, not a break line.
    single.singleCycle = true;
    dorvan::runProgressWait(single, [](CompletionCallback inner) { inner(0, "gone"); }, [](uint16_t, const char*) {});
    EXPECT_NE(logText().substr(before).find("] exportFuncAPI deletePlayList codeTmp:0\n"), std::string::npos);
}

// The plain loops tell the console (never the log file) each cycle's start
// with the code taken last; the uploads' loops do not.
TEST_F(ProgressWaitLog, PlainLoopsTellTheConsoleEachCycle) {
    for (const char* const name : {"updateApp", "uploadMedia"}) {
        SCOPED_TRACE(name);
        const size_t before = logText().size();
        dorvan::ProgressPolicy policy;
        policy.name = name;
        policy.firstWaitMs = 3600LL * 1000;
        // 65320 keeps the loop going; the 0 that follows ends it.
        policy.goesOn = [](uint16_t code, const std::string&) { return code == 65320; };
        testing::internal::CaptureStdout();
        dorvan::runProgressWait(
            policy,
            [](CompletionCallback inner) {
                inner(65320, "p");
                inner(0, "done");
            },
            [](uint16_t, const char*) {});
        const std::string console = testing::internal::GetCapturedStdout();
        const std::string prefix = std::string("exportFuncAPI ") + name + " callback 2 codeTmp";
        // The upload loop prints no cycle lines to the console.
        if (std::string(name) == "uploadMedia") {
            EXPECT_EQ(console.find("callback 2 codeTmp"), std::string::npos) << console;
            continue;
        }
        // The first cycle's line shows 65535, before any report has been taken; the next shows
        // 65320, the code taken last.
        const size_t first = console.find(prefix + "65535\n");
        ASSERT_NE(first, std::string::npos) << console;
        EXPECT_NE(console.find(prefix + "65320\n", first), std::string::npos) << console;
        // The cycle lines go to the console only, never into the log file.
        EXPECT_EQ(logText().substr(before).find("callback 2 codeTmp"), std::string::npos);
    }
}
