// Exported program transfer: send a made program to a terminal, and stop it.
#include <string>

#include "dorvancore/dorvan_program.h"
#include "dorvancore/exportdorvancore.h"
#include "dorvancore/exportwrap.h"
#include "dorvancore/moduleslot.h"
#include "dorvancore/progresswait.h"
#include "dorvanerror.h"
#include "programeditor/programeditor.h"
#include "spdlogger.h"

namespace {

constexpr int64_t kTransferFirstWaitMs = 3600LL * 1000;

}  // namespace

extern "C" {

void startTransferProgram(const char* json, DorvanCallback callback) {
    try {
        CompletionCallback host = hostCallback(callback);
        std::shared_ptr<ProgramEditor> editor = moduleOrAnswer<ProgramEditor>(host);
        if (!editor) return;
        if (!json) {
            if (host) host(ERR_JSON, "json text is null");
            return;
        }
        const std::string text = json;
        dorvan::ProgressPolicy policy;
        policy.name = "startTransferProgram";
        policy.firstWaitMs = kTransferFirstWaitMs;
        policy.laterWaitMs = 0;  // the transfer always ends with a final report
        policy.goesOn = [](uint16_t code, const std::string&) { return code == DORVAN_SUCCESS; };
        dorvan::runProgressWait(
            policy,
            [&](CompletionCallback inner) {
                editor->startTransferProgram(text, std::move(inner));
                editor.reset();
            },
            host);
    } catch (...) {
        DLOG_ERROR("exportFuncAPI startTransferProgram error");
    }
}

void stopProgramTransfer(const char* json, DorvanCallback callback) {
    dorvan::runWrapped<ProgramEditor>(&ProgramEditor::stopProgramTransfer, json, hostCallback(callback));
}

}  // extern "C"
