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
    dorvan::ProgressPolicy policy;
    policy.name = "startTransferProgram";
    policy.firstWaitMs = kTransferFirstWaitMs;
    policy.laterWaitMs = 0;  // the transfer always ends with a final report
    policy.goesOn = [](uint16_t code, const std::string&) { return code == DORVAN_SUCCESS; };
    dorvan::runProgressRow<ProgramEditor>(policy, &ProgramEditor::startTransferProgram, json, callback);
}

void stopProgramTransfer(const char* json, DorvanCallback callback) {
    dorvan::runWrapped<ProgramEditor>(&ProgramEditor::stopProgramTransfer, json, hostCallback(callback));
}

}  // extern "C"
