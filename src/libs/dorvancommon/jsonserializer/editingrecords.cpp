/*
 * Binds the editor's reply and option records to their keys. All of them use rec::opt except
 * SignalFilePath's filePath, which uses rec::req. g_jType is shared by three records, and g_jWidth
 * and g_jHeight are read as float in WinInfo but as int32_t in ScreenShot.
 */
#include "jsonserializer/editingrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// programID is read through rec::I64Strict, while DirectoryInfos reads its int64_t sizes through
// rec::I64. CreateProgramOnSuccess nests this record under the onSuccess key.
DORVAN_JSON_RECORD(CreateProgramOnSuccessData,
    rec::opt<rec::I64Strict>(g_jProgramID, &CreateProgramOnSuccessData::programID))

DORVAN_JSON_RECORD(CreateProgramOnSuccess,
    rec::opt(g_jOnSuccess, &CreateProgramOnSuccess::onSuccess))

DORVAN_JSON_RECORD(ResponseTemplateId,
    rec::opt(g_jTplID, &ResponseTemplateId::tplID))

DORVAN_JSON_RECORD(SetProgramDownLownType,
    rec::opt(g_jType, &SetProgramDownLownType::type))

DORVAN_JSON_RECORD(IsAppUpdate,
    rec::opt(g_jIsResetMediaUrl, &IsAppUpdate::isResetMediaUrl))

DORVAN_JSON_RECORD(SignalFilePath,
    rec::req(g_jFilePath, &SignalFilePath::filePath),
    rec::opt(g_jUseCacheType, &SignalFilePath::useCacheType))

DORVAN_JSON_RECORD(WinInfo,
    rec::opt(g_jWidth, &WinInfo::width),
    rec::opt(g_jHeight, &WinInfo::height),
    rec::opt(g_jLeft, &WinInfo::left),
    rec::opt(g_jTop, &WinInfo::top),
    rec::opt(g_jZindex, &WinInfo::zindex),
    rec::opt(g_jIndex, &WinInfo::index))

DORVAN_JSON_RECORD(MediasPath,
    rec::opt(g_jOldPath, &MediasPath::oldPath),
    rec::opt(g_jNewPath, &MediasPath::newPath))

DORVAN_JSON_RECORD(DirectoryInfos,
    rec::opt(g_jType, &DirectoryInfos::type),
    rec::opt<rec::I64>(g_jAvailableSize, &DirectoryInfos::availableSize),
    rec::opt<rec::I64>(g_jCriticalSize, &DirectoryInfos::criticalSize),
    rec::opt(g_jDirectoryUrl, &DirectoryInfos::directoryUrl),
    rec::opt<rec::I64>(g_jReserveSize, &DirectoryInfos::reserveSize),
    rec::opt<rec::I64>(g_jTotalSize, &DirectoryInfos::totalSize))

DORVAN_JSON_RECORD(FileName,
    rec::opt(g_jFileName, &FileName::fileName))

DORVAN_JSON_RECORD(FileInfos,
    rec::opt(g_jFileInfos, &FileInfos::fileInfos))

DORVAN_JSON_RECORD(ScreenShot,
    rec::opt(g_jWidth, &ScreenShot::width),
    rec::opt(g_jHeight, &ScreenShot::height),
    rec::opt(g_jType, &ScreenShot::type))

}  // namespace ns
