/*
 * Binds the log-transfer records to JSON with one DORVAN_JSON_RECORD per type. The host requests,
 * the link request and its reply, the download file entries and the playlog reply mark every key
 * with rec::req. ScreenLogInfo, Sn and RunningLogInfo read each key only when it is present. Sizes
 * and times go through rec::I64, and DownloadFileInfos reads its data list through
 * DownloadFileInfo.
 */
#include "jsonserializer/logtransferrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// The download and upload requests take the same three required keys, sn, fileName and filePath,
// so one body shape reads into either type. Which of the two it becomes depends only on the type
// the caller reads it into.
DORVAN_JSON_RECORD(DownloadTerminalLogData,
    rec::req(g_jSn, &DownloadTerminalLogData::sn),
    rec::req(g_jFileName, &DownloadTerminalLogData::fileName),
    rec::req(g_jFilePath, &DownloadTerminalLogData::filePath))

DORVAN_JSON_RECORD(UploadTerminalLogData,
    rec::req(g_jSn, &UploadTerminalLogData::sn),
    rec::req(g_jFileName, &UploadTerminalLogData::fileName),
    rec::req(g_jFilePath, &UploadTerminalLogData::filePath))

DORVAN_JSON_RECORD(StopFunctionData,
    rec::req(g_jSn, &StopFunctionData::sn),
    rec::req(g_jType, &StopFunctionData::type))

DORVAN_JSON_RECORD(GetOssLinkInfoData,
    rec::req(g_jOssKey, &GetOssLinkInfoData::ossKey),
    rec::req(g_jExpireTime, &GetOssLinkInfoData::expireTime))

DORVAN_JSON_RECORD(LogLinkData,
    rec::req(g_jUrl, &LogLinkData::url),
    rec::req(g_jStatus, &LogLinkData::status))

DORVAN_JSON_RECORD(ScreenLogInfo,
    rec::opt(g_jScreenLogUrl, &ScreenLogInfo::screenLogUrl),
    rec::opt(g_jScreenLogFileName, &ScreenLogInfo::screenLogFileName),
    rec::opt<rec::I64>(g_jScreenLogTime, &ScreenLogInfo::screenLogTime),
    rec::opt<rec::I64>(g_jScreenLogFileSize, &ScreenLogInfo::screenLogFileSize))

DORVAN_JSON_RECORD(DownloadFileInfo,
    rec::req(g_jFileName, &DownloadFileInfo::fileName),
    rec::req(g_jPath, &DownloadFileInfo::path),
    rec::req<rec::I64>(g_jSize, &DownloadFileInfo::size),
    rec::req(g_jLocalPath, &DownloadFileInfo::localPath))

DORVAN_JSON_RECORD(DownloadFileInfos,
    rec::req(g_jData, &DownloadFileInfos::data))

DORVAN_JSON_RECORD(Sn,
    rec::opt(g_jSn, &Sn::sn))

DORVAN_JSON_RECORD(RunningLogInfo,
    rec::opt(g_jGeneralUrl, &RunningLogInfo::generalUrl),
    rec::opt(g_jZipUrl, &RunningLogInfo::zipUrl))

DORVAN_JSON_RECORD(GetPlaylogPathResponse,
    rec::req(g_jLogList, &GetPlaylogPathResponse::logList),
    rec::req(g_jUrl, &GetPlaylogPathResponse::url))

}  // namespace ns
