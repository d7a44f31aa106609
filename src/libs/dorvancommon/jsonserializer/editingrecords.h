// Request options and replies of the program editor, a new page's window,
// a media-path substitution, a terminal storage of the transfer reply and a
// few small file records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/fileinfo.h"

namespace ns {

struct CreateProgramOnSuccessData {
    int64_t programID = 0;  // numbers only
};

struct CreateProgramOnSuccess {
    CreateProgramOnSuccessData onSuccess;
};

struct ResponseTemplateId {
    int32_t tplID = 0;
};

// "qelto" when page media were fetched from the cloud, else "local".
struct SetProgramDownLownType {
    std::string type;
};

struct IsAppUpdate {
    bool isResetMediaUrl = false;
};

// "filePath" required.
struct SignalFilePath {
    std::string filePath;
    bool useCacheType = true;
};

// A window of a new program's page, in fractions of the page.
struct WinInfo {
    float width = 0;
    float height = 0;
    float left = 0;
    float top = 0;
    int32_t zindex = 0;
    int32_t index = 0;
};

struct MediasPath {
    std::string oldPath;
    std::string newPath;
};

// One storage of a terminal; sizes in bytes.
struct DirectoryInfos {
    std::string type;
    int64_t availableSize = 0;
    int64_t criticalSize = 0;
    std::string directoryUrl;
    int64_t reserveSize = 0;
    int64_t totalSize = 0;
};

struct FileName {
    std::string fileName;
};

struct FileInfos {
    std::vector<FileInfo> fileInfos;
};

struct ScreenShot {
    int32_t width = 0;
    int32_t height = 0;
    std::string type;
};

void to_json(nlohmann::json& j, const CreateProgramOnSuccessData& r);
void from_json(const nlohmann::json& j, CreateProgramOnSuccessData& r);
void to_json(nlohmann::json& j, const CreateProgramOnSuccess& r);
void from_json(const nlohmann::json& j, CreateProgramOnSuccess& r);
void to_json(nlohmann::json& j, const ResponseTemplateId& r);
void from_json(const nlohmann::json& j, ResponseTemplateId& r);
void to_json(nlohmann::json& j, const SetProgramDownLownType& r);
void from_json(const nlohmann::json& j, SetProgramDownLownType& r);
void to_json(nlohmann::json& j, const IsAppUpdate& r);
void from_json(const nlohmann::json& j, IsAppUpdate& r);
void to_json(nlohmann::json& j, const SignalFilePath& r);
void from_json(const nlohmann::json& j, SignalFilePath& r);
void to_json(nlohmann::json& j, const WinInfo& r);
void from_json(const nlohmann::json& j, WinInfo& r);
void to_json(nlohmann::json& j, const MediasPath& r);
void from_json(const nlohmann::json& j, MediasPath& r);
void to_json(nlohmann::json& j, const DirectoryInfos& r);
void from_json(const nlohmann::json& j, DirectoryInfos& r);
void to_json(nlohmann::json& j, const FileName& r);
void from_json(const nlohmann::json& j, FileName& r);
void to_json(nlohmann::json& j, const FileInfos& r);
void from_json(const nlohmann::json& j, FileInfos& r);
void to_json(nlohmann::json& j, const ScreenShot& r);
void from_json(const nlohmann::json& j, ScreenShot& r);

}  // namespace ns
