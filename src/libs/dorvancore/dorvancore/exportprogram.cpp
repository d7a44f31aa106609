// Exported play-list entry points.
#include <string>

#include "databasemigration/databasemigration.h"
#include "dorvancore/dorvan_program.h"
#include "dorvancore/exportwrap.h"
#include "dorvancore/progresswait.h"
#include "dorvancore/moduleslot.h"
#include "dorvanerror.h"
#include "listmanager/listmanager.h"
#include "programeditor/programeditor.h"
#include "spdlogger.h"

namespace {

using dorvan::runWrapped;

// Thirty seconds (30000 ms), used only as deletePlayList's first wait; that call is the only one
// in this file that builds its own ProgressPolicy.
constexpr int64_t kDeletePlayListWaitMs = 30000;

}  // namespace

extern "C" {

// Like most entries in this file, this one forwards the host's JSON to the ListManager member
// through runWrapped. The host callback is adapted by hostCallback first, and the JSON is not read
// here.
void getProgramInfo(const char* json, DorvanCallback callback) {
    runWrapped<ListManager>(&ListManager::getProgramInfo, json, hostCallback(callback));
}

void startPlay(const char* json, DorvanCallback callback) {
    runWrapped<ListManager>(&ListManager::startPlay, json, hostCallback(callback));
}

void pausePlay(const char* json, DorvanCallback callback) {
    runWrapped<ListManager>(&ListManager::pausePlay, json, hostCallback(callback));
}

void resumePlay(const char* json, DorvanCallback callback) {
    runWrapped<ListManager>(&ListManager::resumePlay, json, hostCallback(callback));
}

// Unlike the other play-list calls, this one goes through runProgressRow. It takes the raw host
// callback rather than a hostCallback adapter, plus a policy named after the call.
void deletePlayList(const char* json, DorvanCallback callback) {
    dorvan::ProgressPolicy policy;
    policy.name = "deletePlayList";
    policy.firstWaitMs = kDeletePlayListWaitMs;
    // singleCycle is set only here in this file; firstWaitMs carries the 30-second value from
    // kDeletePlayListWaitMs.
    policy.singleCycle = true;
    dorvan::runProgressRow<ListManager>(policy, &ListManager::deletePlayList, json, callback);
}

// From here on, the entries forward to ProgramEditor members. All of them except setPageParam use
// runWrapped with a hostCallback adapter.
void createProgram(const char* json, DorvanCallback callback) {
    runWrapped<ProgramEditor>(&ProgramEditor::createProgram, json, hostCallback(callback));
}

void getProgram(const char* json, DorvanCallback callback) {
    runWrapped<ProgramEditor>(&ProgramEditor::getProgram, json, hostCallback(callback));
}

void deleteProgram(const char* json, DorvanCallback callback) {
    runWrapped<ProgramEditor>(&ProgramEditor::deleteProgram, json, hostCallback(callback));
}

void updateProgramName(const char* json, DorvanCallback callback) {
    runWrapped<ProgramEditor>(&ProgramEditor::updateProgramName, json, hostCallback(callback));
}

// Takes its progress policy ready-made from pageSavePolicy() instead of building one. Like
// deletePlayList, it passes the host callback unwrapped.
void setPageParam(const char* json, DorvanCallback callback) {
    dorvan::runProgressRow<ProgramEditor>(dorvan::pageSavePolicy(), &ProgramEditor::setPageParam, json, callback);
}

void cancelSetProgram(const char* json, DorvanCallback callback) {
    runWrapped<ProgramEditor>(&ProgramEditor::cancelSetProgram, json, hostCallback(callback));
}

void makeProgram(const char* json, DorvanCallback callback) {
    runWrapped<ProgramEditor>(&ProgramEditor::makeProgram, json, hostCallback(callback));
}

void getFileMD5(const char* json, DorvanCallback callback) {
    runWrapped<ProgramEditor>(&ProgramEditor::getFileMD5, json, hostCallback(callback));
}

void setSystemTplInfo(const char* json, DorvanCallback callback) {
    runWrapped<ProgramEditor>(&ProgramEditor::setSystemTplInfo, json, hostCallback(callback));
}

void addTpl(const char* json, DorvanCallback callback) {
    runWrapped<ProgramEditor>(&ProgramEditor::addTpl, json, hostCallback(callback));
}

void editTpl(const char* json, DorvanCallback callback) {
    runWrapped<ProgramEditor>(&ProgramEditor::editTpl, json, hostCallback(callback));
}

void deleteTpl(const char* json, DorvanCallback callback) {
    runWrapped<ProgramEditor>(&ProgramEditor::deleteTpl, json, hostCallback(callback));
}

void getCustomerTpl(const char* json, DorvanCallback callback) {
    runWrapped<ProgramEditor>(&ProgramEditor::getCustomerTpl, json, hostCallback(callback));
}

// The only entry here that reaches DatabaseMigration; it takes the same runWrapped path as the
// ListManager and ProgramEditor calls.
void dataBaseMigration(const char* json, DorvanCallback callback) {
    runWrapped<DatabaseMigration>(&DatabaseMigration::dataBaseMigration, json, hostCallback(callback));
}

}  // extern "C"
