/*
 * Binds the screenshot, upload, rotation and display-info structs to JSON keys. ScreenshotInfo is
 * bound entirely with rec::opt, and every other record here uses rec::req. The upload payload goes
 * through the generic envelope, item and request macros. The rotation and display items are
 * written out key by key as plain records, so their lists fix exactly which item keys exist. They
 * are then wrapped by DORVAN_JSON_TASK_REQUEST or DORVAN_JSON_TASK_REPLY.
 */
#include "jsonserializer/screenshotrecords.h"

#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonrecord.h"

namespace ns {

// All seven keys are optional. A request carrying only sn reads with width and height 0,
// pictureType 0 and the texts left empty.
DORVAN_JSON_RECORD(ScreenshotInfo,
    rec::opt(g_jSn, &ScreenshotInfo::sn),
    rec::opt(g_jWidth, &ScreenshotInfo::width),
    rec::opt(g_jHeight, &ScreenshotInfo::height),
    rec::opt(g_jDownLoadDirectoryPath, &ScreenshotInfo::downLoadDirectoryPath),
    rec::opt(g_jPictureName, &ScreenshotInfo::pictureName),
    rec::opt(g_jPictureType, &ScreenshotInfo::pictureType),
    rec::opt(g_jType, &ScreenshotInfo::type))

DORVAN_JSON_RECORD(ScreenshotResult,
    rec::req(g_jPath, &ScreenshotResult::path))

using Oss = SetScreenShotUploadOssInfo;
// Oss only shortens the member pointers. All seven keys are required and bound as std::string,
// expire included. A peer sending expire as a JSON number would therefore fail nlohmann's string
// conversion.
DORVAN_JSON_RECORD(SetScreenShotUploadOssInfo,
    rec::req(g_jAccessid, &Oss::accessid),
    rec::req(g_jHost, &Oss::host),
    rec::req(g_jPolicy, &Oss::policy),
    rec::req(g_jSignature, &Oss::signature),
    rec::req(g_jExpire, &Oss::expire),
    rec::req(g_jCallback, &Oss::callback),
    rec::req(g_jDir, &Oss::dir))

DORVAN_JSON_RECORD(SetScreenShotData,
    rec::req(g_jUploadOssInfo, &SetScreenShotData::uploadOssInfo),
    rec::req(g_jSessionID, &SetScreenShotData::sessionID))

DORVAN_JSON_TASK_INFO_ENVELOPE(SetScreenShot)

DORVAN_JSON_TASK_ITEM(SetScreenShotTaskArray)

DORVAN_JSON_TASK_REQUEST(SetScreenShotRequest)

DORVAN_JSON_RECORD(ScreenRotationSettingsInfo,
    rec::req(g_jRotationValue, &ScreenRotationSettingsInfo::rotationValue))

DORVAN_JSON_TASK_INFO_ENVELOPE(ScreenRotationSettings)

DORVAN_JSON_RECORD(ScreenRotationSettingsTaskArray,
    rec::req(g_jType, &ScreenRotationSettingsTaskArray::type),
    rec::req(g_jAction, &ScreenRotationSettingsTaskArray::action),
    rec::req(g_jData, &ScreenRotationSettingsTaskArray::data))

DORVAN_JSON_TASK_REQUEST(ScreenRotationSettingsRequest)

DORVAN_JSON_RECORD(GetRotationData,
    rec::req(g_jRotationValue, &GetRotationData::rotationValue))

DORVAN_JSON_RECORD(GetRotationTaskArray,
    rec::req(g_jType, &GetRotationTaskArray::type),
    rec::req(g_jAction, &GetRotationTaskArray::action),
    rec::req(g_jStatus, &GetRotationTaskArray::status),
    rec::req(g_jErrorCode, &GetRotationTaskArray::errorCode),
    rec::req(g_jData, &GetRotationTaskArray::data))

DORVAN_JSON_TASK_REPLY(GetRotationResponse, rec::opt)

DORVAN_JSON_RECORD(GetDisplayInfoResponseData,
    rec::req(g_jWidth, &GetDisplayInfoResponseData::width),
    rec::req(g_jHeight, &GetDisplayInfoResponseData::height),
    rec::req(g_jRotation, &GetDisplayInfoResponseData::rotation))

DORVAN_JSON_RECORD(GetDisplayInfoResponseTaskArray,
    rec::req(g_jType, &GetDisplayInfoResponseTaskArray::type),
    rec::req(g_jAction, &GetDisplayInfoResponseTaskArray::action),
    rec::req(g_jStatus, &GetDisplayInfoResponseTaskArray::status),
    rec::req(g_jData, &GetDisplayInfoResponseTaskArray::data))

DORVAN_JSON_TASK_REPLY(GetDisplayInfoResponse, rec::opt)

}  // namespace ns
