/*
 * Defines the JSON conversions for the card-file upload request, its URI reply and the feedback
 * form, every key listed with rec::req, so each one must be present when read.
 */
#include "jsonserializer/recvcardrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

DORVAN_JSON_RECORD(RecvCardFileData,
    rec::req(g_jSn, &RecvCardFileData::sn),
    rec::req(g_jFilePath, &RecvCardFileData::filePath),
    rec::req(g_jFileName, &RecvCardFileData::fileName))

DORVAN_JSON_RECORD(RecvCardFileInfo,
    rec::req(g_jUri, &RecvCardFileInfo::uri))

DORVAN_JSON_RECORD(UpLoadUserInfo,
    rec::req(g_jPlatform, &UpLoadUserInfo::platform),
    rec::req(g_jTitle, &UpLoadUserInfo::title),
    rec::req(g_jContent, &UpLoadUserInfo::content),
    rec::req(g_jFile, &UpLoadUserInfo::file),
    rec::req(g_jEmailOrphone, &UpLoadUserInfo::emailOrphone))

}  // namespace ns
