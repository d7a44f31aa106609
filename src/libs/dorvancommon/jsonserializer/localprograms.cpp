/*
 * Binds the local-program records to JSON with one DORVAN_JSON_RECORD per type, each listing its
 * keys through rec::req or rec::opt. Program ids go through rec::I64Strict, either alone or as the
 * ProgramIds list. A LocalProgram's time uses rec::I64 and is marked never, so it is read but not
 * written.
 */
#include "jsonserializer/localprograms.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

namespace {
using ProgramIds = rec::List<rec::I64Strict>;
}  // namespace

// All five keys are rec::req, winInfo included, so a body that lacks any one of them does not read
// as a CreateProgram.
DORVAN_JSON_RECORD(CreateProgram,
    rec::req(g_jName, &CreateProgram::name),
    rec::req(g_jWidth, &CreateProgram::width),
    rec::req(g_jHeight, &CreateProgram::height),
    rec::req(g_jTplID, &CreateProgram::tplID),
    rec::req(g_jWinInfo, &CreateProgram::winInfo))

DORVAN_JSON_RECORD(MakeProgram,
    rec::opt(g_jMediasPath, &MakeProgram::mediasPath),
    rec::opt<rec::I64Strict>(g_jProgramID, &MakeProgram::programID),
    rec::opt(g_jOutPutPath, &MakeProgram::outPutPath))

DORVAN_JSON_RECORD(LocalProgram,
    rec::opt(g_jName, &LocalProgram::name),
    rec::opt<rec::I64Strict>(g_jProgramID, &LocalProgram::programID),
    rec::opt(g_jHeight, &LocalProgram::height),
    rec::opt(g_jWidth, &LocalProgram::width),
    rec::opt(g_jPage, &LocalProgram::page),
    rec::opt<rec::I64>(g_jTime, &LocalProgram::time).never())

DORVAN_JSON_RECORD(ProgramList,
    rec::opt(g_jProgramList, &ProgramList::programList))

DORVAN_JSON_RECORD(ProgramID,
    rec::opt<ProgramIds>(g_jProgramID, &ProgramID::programID))

DORVAN_JSON_RECORD(DeleteProgramData,
    rec::opt<ProgramIds>(g_jProgramID, &DeleteProgramData::programID),
    rec::opt(g_jPath, &DeleteProgramData::path))

}  // namespace ns
