// The program editor's transfer operations; the work is ProgramSender's.
#include <utility>

#include "jsonserializer/programtransfer.h"
#include "programeditor/programeditor.h"
#include "programeditor/programsender.h"

// Each operation below forwards to the ProgramSender behind m_sender and moves the callback, so
// the sender holds the only copy of it; results and codes come back unchanged.
void ProgramEditor::startTransferProgram(const std::string& json, CompletionCallback cb) {
    m_sender->startTransferProgram(json, std::move(cb));
}

void ProgramEditor::stopProgramTransfer(const std::string& json, CompletionCallback cb) {
    m_sender->stopProgramTransfer(json, std::move(cb));
}

void ProgramEditor::fontManger(const ns::StartTransferProgram& program, CompletionCallback cb) {
    m_sender->fontManger(program, std::move(cb));
}

// Returns the start request text directly rather than through a callback, so the caller has it
// when the call returns.
std::string ProgramEditor::getStartTransferProgramData(const ns::StartTransferProgram& request) {
    return m_sender->getStartTransferProgramData(request);
}

void ProgramEditor::getTransferProgramUrl(const std::string& json, CompletionCallback cb) {
    m_sender->getTransferProgramUrl(json, std::move(cb));
}

std::string ProgramEditor::getEndTransferProgramData(const ns::StartTransferProgram& request,
                                                     const ns::TransferProgramInfo& start,
                                                     const ns::TransferProgramResponseData& answer, int programId) {
    return m_sender->getEndTransferProgramData(request, start, answer, programId);
}

void ProgramEditor::finishTransferProgram(const std::string& json, CompletionCallback cb) {
    m_sender->finishTransferProgram(json, std::move(cb));
}

// Returns the sender's verdict as is; on false the code stays on the sender, readable through its
// transferErrorCode.
bool ProgramEditor::upLoadJsonAndIcon(const ns::StartTransferProgram& request, const std::string& uploadUrl) {
    return m_sender->upLoadJsonAndIcon(request, uploadUrl);
}

// The third argument is passed through to the sender as given.
ns::FtpParam ProgramEditor::ftpConnect(const std::string& sn, const std::string& localPath, const std::string& unused,
                                       const ns::TransferProgramResponseData& answer, const std::string& directory) {
    return m_sender->ftpConnect(sn, localPath, unused, answer, directory);
}

// Calls the static sender function directly, without going through m_sender.
int64_t ProgramEditor::currentByteTotle(const std::vector<int64_t>& sizes) {
    return ProgramSender::currentByteTotle(sizes);
}
