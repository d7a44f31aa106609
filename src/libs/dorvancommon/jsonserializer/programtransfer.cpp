/*
 * Gives each message of a program transfer its JSON mapping: the host's start parameters, the
 * announcement sent to the terminal, the terminal's answer, byte progress, the end confirmation
 * and the stop request. Each record stands alone and shares no state. Nesting follows the structs,
 * so TransferProgramInfo carries a TransferProgram that carries one Solutions record, and
 * EndTransferProgram carries its info, which carries ConfirmedInfos.
 */
#include "jsonserializer/programtransfer.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// Two start flags come in as numbers through rec::BoolFromInt, while the other bools here (local,
// canTranster, isSupportMd5Checkout, playImmediately) are read plainly. totalSize uses rec::I64
// and the two byte counts use rec::I64Strict. The response's uploadUrl member is filled from the
// g_jUploaUrl key, and sendProgramFilePaths and fonts are read by their own records from the
// included headers.
DORVAN_JSON_RECORD(StartTransferProgram,
    rec::opt(g_jSn, &StartTransferProgram::sn),
    rec::opt(g_jIconPath, &StartTransferProgram::iconPath),
    rec::opt(g_jIconName, &StartTransferProgram::iconName),
    rec::opt(g_jSendProgramFilePaths, &StartTransferProgram::sendProgramFilePaths),
    rec::opt(g_jProgramName, &StartTransferProgram::programName),
    rec::opt(g_jDeviceIdentifier, &StartTransferProgram::deviceIdentifier),
    rec::opt<rec::BoolFromInt>(g_jStartPlayAfterTransferred, &StartTransferProgram::startPlayAfterTransferred),
    rec::opt<rec::BoolFromInt>(g_jInsertPlay, &StartTransferProgram::insertPlay),
    rec::opt(g_jLocalFontPath, &StartTransferProgram::localFontPath),
    rec::opt(g_jFonts, &StartTransferProgram::fonts))

DORVAN_JSON_RECORD(Solutions,
    rec::opt(g_jName, &Solutions::name),
    rec::opt(g_jIdentifier, &Solutions::identifier))

DORVAN_JSON_RECORD(TransferProgram,
    rec::opt(g_jDeviceIdentifier, &TransferProgram::deviceIdentifier),
    rec::opt<rec::I64>(g_jTotalSize, &TransferProgram::totalSize),
    rec::opt(g_jType, &TransferProgram::type),
    rec::opt(g_jSource, &TransferProgram::source),
    rec::opt(g_jLocal, &TransferProgram::local),
    rec::opt(g_jSolutions, &TransferProgram::solutions))

DORVAN_JSON_RECORD(TransferProgramInfo,
    rec::opt(g_jSn, &TransferProgramInfo::sn),
    rec::opt(g_jTransferProgram, &TransferProgramInfo::transferProgram))

DORVAN_JSON_RECORD(AppliedInfos,
    rec::opt(g_jName, &AppliedInfos::name),
    rec::opt(g_jIdentifier, &AppliedInfos::identifier),
    rec::opt(g_jUploaUrl, &AppliedInfos::uploadUrl),
    rec::opt(g_jStatusCode, &AppliedInfos::statusCode),
    rec::opt(g_jSource, &AppliedInfos::source))

DORVAN_JSON_RECORD(TransferProgramResponseData,
    rec::opt(g_jCanTranster, &TransferProgramResponseData::canTranster),
    rec::opt(g_jUploadMediaUrl, &TransferProgramResponseData::uploadMediaUrl),
    rec::opt(g_jAppliedInfos, &TransferProgramResponseData::appliedInfos),
    rec::opt(g_jDirectoryInfos, &TransferProgramResponseData::directoryInfos))

DORVAN_JSON_RECORD(TransferFileInfo,
    rec::opt<rec::I64Strict>(g_jBytesSent, &TransferFileInfo::bytesSent),
    rec::opt<rec::I64Strict>(g_jBytesTotal, &TransferFileInfo::bytesTotal))

DORVAN_JSON_RECORD(ConfirmedInfos,
    rec::opt(g_jIdentifier, &ConfirmedInfos::identifier),
    rec::opt(g_jName, &ConfirmedInfos::name),
    rec::opt(g_jPlanListUrl, &ConfirmedInfos::planListUrl),
    rec::opt(g_jThumbnailUrl, &ConfirmedInfos::thumbnailUrl),
    rec::opt(g_jIsSupportMd5Checkout, &ConfirmedInfos::isSupportMd5Checkout),
    rec::opt(g_jSource, &ConfirmedInfos::source))

DORVAN_JSON_RECORD(EndTransferProgramInfo,
    rec::opt(g_jPlayImmediately, &EndTransferProgramInfo::playImmediately),
    rec::opt(g_jConfirmedInfos, &EndTransferProgramInfo::confirmedInfos))

DORVAN_JSON_RECORD(EndTransferProgram,
    rec::opt(g_jSn, &EndTransferProgram::sn),
    rec::opt(g_jEndTransferProgramInfo, &EndTransferProgram::endTransferProgramInfo))

DORVAN_JSON_RECORD(StopProgramTransfer,
    rec::opt(g_jSn, &StopProgramTransfer::sn),
    rec::opt(g_jProgramName, &StopProgramTransfer::programName))

}  // namespace ns
