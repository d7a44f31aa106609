// Screenshots (fetched over FTP, or uploaded by the terminal), rotation and
// display information. The FTP password task lives in monitorrecords.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/source.h"
#include "jsonserializer/tasksetrecords.h"

namespace ns {

// Every key read only when present. "type" ("JPG"/"PNG") follows
// "pictureType" (0: PNG) when the request is made.
struct ScreenshotInfo {
    // Each field keeps its default when its key is absent, because every key here is optional.
    std::string sn;
    int32_t width = 0;
    int32_t height = 0;
    std::string downLoadDirectoryPath;
    std::string pictureName;
    int32_t pictureType = 0;
    std::string type;
};

// Reply of command 23: the picture's path on the terminal's FTP server.
struct ScreenshotResult {
    // The reply's only field, and its key is required.
    std::string path;
};

// An object-storage upload authorisation passed through; all texts.
struct SetScreenShotUploadOssInfo {
    // Passed through as received. None of the seven is interpreted by the serializer.
    std::string accessid;
    std::string host;
    std::string policy;
    std::string signature;
    std::string expire;
    std::string callback;
    std::string dir;
};

struct SetScreenShotData {
    // Written and read as an inner object beside sessionID, not flattened into this one.
    SetScreenShotUploadOssInfo uploadOssInfo;
    std::string sessionID;
};

using SetScreenShot = TaskInfoEnvelope<SetScreenShotData>;

// "orderId" written whatever the type.
using SetScreenShotTaskArray = TaskSetItem<SetScreenShotData, 0>;
using SetScreenShotRequest = TaskArrayRequest<SetScreenShotTaskArray>;

struct ScreenRotationSettingsInfo {
    // A plain integer. The record applies no range to it.
    int32_t rotationValue = 0;
};

using ScreenRotationSettings = TaskInfoEnvelope<ScreenRotationSettingsInfo>;

// No "orderId".
struct ScreenRotationSettingsTaskArray {
    // type, action and data are all required, and there is no orderId key.
    std::string type;
    int32_t action = 0;
    // Nested under g_jData as an object holding rotationValue.
    ScreenRotationSettingsInfo data;
};

using ScreenRotationSettingsRequest = TaskArrayRequest<ScreenRotationSettingsTaskArray>;

struct GetRotationData {
    int32_t rotationValue = 0;
};

// No "orderId"; "errorCode" is 16-bit.
struct GetRotationTaskArray {
    std::string type;
    int32_t action = 0;
    int32_t status = 0;
    // The only field of this item that is not 32 bits wide.
    int16_t errorCode = 0;
    // Required, like every key of this item.
    GetRotationData data;
};

using GetRotationResponse = TaskArrayReply<GetRotationTaskArray>;

struct GetDisplayInfoResponseData {
    int32_t width = 0;
    int32_t height = 0;
    // Required together with width and height.
    int32_t rotation = 0;
};

// No "errorCode".
struct GetDisplayInfoResponseTaskArray {
    // Four required keys. No errorCode is read or written for this item.
    std::string type;
    int32_t action = 0;
    int32_t status = 0;
    GetDisplayInfoResponseData data;
};

using GetDisplayInfoResponse = TaskArrayReply<GetDisplayInfoResponseTaskArray>;

// One pair for each struct and alias. GetRotationResponse and GetDisplayInfoResponse wrap the
// hand-written items through TaskArrayReply, so the item keys come from those records and the
// outer keys from the template.
void to_json(nlohmann::json& j, const ScreenshotInfo& r);
void from_json(const nlohmann::json& j, ScreenshotInfo& r);
void to_json(nlohmann::json& j, const ScreenshotResult& r);
void from_json(const nlohmann::json& j, ScreenshotResult& r);
void to_json(nlohmann::json& j, const SetScreenShotUploadOssInfo& r);
void from_json(const nlohmann::json& j, SetScreenShotUploadOssInfo& r);
void to_json(nlohmann::json& j, const SetScreenShotData& r);
void from_json(const nlohmann::json& j, SetScreenShotData& r);
void to_json(nlohmann::json& j, const SetScreenShot& r);
void from_json(const nlohmann::json& j, SetScreenShot& r);
void to_json(nlohmann::json& j, const SetScreenShotTaskArray& r);
void from_json(const nlohmann::json& j, SetScreenShotTaskArray& r);
void to_json(nlohmann::json& j, const SetScreenShotRequest& r);
void from_json(const nlohmann::json& j, SetScreenShotRequest& r);
void to_json(nlohmann::json& j, const ScreenRotationSettingsInfo& r);
void from_json(const nlohmann::json& j, ScreenRotationSettingsInfo& r);
void to_json(nlohmann::json& j, const ScreenRotationSettings& r);
void from_json(const nlohmann::json& j, ScreenRotationSettings& r);
void to_json(nlohmann::json& j, const ScreenRotationSettingsTaskArray& r);
void from_json(const nlohmann::json& j, ScreenRotationSettingsTaskArray& r);
void to_json(nlohmann::json& j, const ScreenRotationSettingsRequest& r);
void from_json(const nlohmann::json& j, ScreenRotationSettingsRequest& r);
void to_json(nlohmann::json& j, const GetRotationData& r);
void from_json(const nlohmann::json& j, GetRotationData& r);
void to_json(nlohmann::json& j, const GetRotationTaskArray& r);
void from_json(const nlohmann::json& j, GetRotationTaskArray& r);
void to_json(nlohmann::json& j, const GetRotationResponse& r);
void from_json(const nlohmann::json& j, GetRotationResponse& r);
void to_json(nlohmann::json& j, const GetDisplayInfoResponseData& r);
void from_json(const nlohmann::json& j, GetDisplayInfoResponseData& r);
void to_json(nlohmann::json& j, const GetDisplayInfoResponseTaskArray& r);
void from_json(const nlohmann::json& j, GetDisplayInfoResponseTaskArray& r);
void to_json(nlohmann::json& j, const GetDisplayInfoResponse& r);
void from_json(const nlohmann::json& j, GetDisplayInfoResponse& r);

}  // namespace ns
