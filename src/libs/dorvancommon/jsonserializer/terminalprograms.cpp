/*
 * Connects the program-list and file records to their JSON keys. Most entries here use rec::req,
 * so a document must carry those keys to be read; only QueryFileByType uses rec::opt throughout.
 * The delete request nests three deep, with DeleteProgramList holding DeleteProgramListData, which
 * holds DeleteProgramListDatas, and each level is read through the functions of the one below.
 */
#include "jsonserializer/terminalprograms.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// Every key of ProgramInfoData is required, so a list element lacking even thumbnailUrl is not
// accepted. QueryFileByType is the exception: {} reads as an empty query with pageIndex 0 and
// pageSize 0, since absent keys leave the defaults.
DORVAN_JSON_RECORD(ProgramInfoData,
    rec::req(g_jIdentifier, &ProgramInfoData::identifier),
    rec::req(g_jName, &ProgramInfoData::name),
    rec::req(g_jThumbnailUrl, &ProgramInfoData::thumbnailUrl),
    rec::req(g_jStatusCode, &ProgramInfoData::statusCode),
    rec::req(g_jSource, &ProgramInfoData::source))

DORVAN_JSON_RECORD(DeleteProgramListDatas,
    rec::req(g_jIdentifier, &DeleteProgramListDatas::identifier),
    rec::req(g_jName, &DeleteProgramListDatas::name))

DORVAN_JSON_RECORD(DeleteProgramListData,
    rec::req(g_jDeleteProgramListDatas, &DeleteProgramListData::solutions))

DORVAN_JSON_RECORD(DeleteProgramList,
    rec::req(g_jSn, &DeleteProgramList::sn),
    rec::req(g_jDeleteProgramListData, &DeleteProgramList::taskInfo))

DORVAN_JSON_RECORD(PlayIdentifier,
    rec::req(g_jSn, &PlayIdentifier::sn),
    rec::req(g_jIdentifier, &PlayIdentifier::identifier))

DORVAN_JSON_RECORD(DownLoadFiles,
    rec::req(g_jSn, &DownLoadFiles::sn),
    rec::req(g_jDownLoadDirectoryPath, &DownLoadFiles::downLoadDirectoryPath),
    rec::req(g_jRemotePathsAndFileNames, &DownLoadFiles::remotePathsAndFileNames),
    rec::req(g_jFileType, &DownLoadFiles::fileType))

DORVAN_JSON_RECORD(DownLoadFilesResult,
    rec::req(g_jPath, &DownLoadFilesResult::path),
    rec::req(g_jIsDownloadSuccess, &DownLoadFilesResult::isDownloadSuccess))

DORVAN_JSON_RECORD(DownLoadFilesResultData,
    rec::req(g_jData, &DownLoadFilesResultData::data))

DORVAN_JSON_RECORD(QueryFileByType,
    rec::opt(g_jPaths, &QueryFileByType::paths),
    rec::opt(g_jTypes, &QueryFileByType::types),
    rec::opt(g_jPageIndex, &QueryFileByType::pageIndex),
    rec::opt(g_jPageSize, &QueryFileByType::pageSize))

DORVAN_JSON_RECORD(AllFiles,
    rec::req(g_jFiles, &AllFiles::files))

}  // namespace ns
