// Terminal log download and upload: the host's requests and stop request,
// the gateway's link request and the host's answers, the files of one
// download, and the plain serial-number parameter several modules write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ns {

// Host requests; every key required.
struct DownloadTerminalLogData {
    std::string sn;
    std::string fileName;
    std::string filePath;
};

struct UploadTerminalLogData {
    std::string sn;
    std::string fileName;
    std::string filePath;
};

// "type": "downLoadTerminalLog" or "upLoadTeminalLog".
struct StopFunctionData {
    std::string sn;
    std::string type;
};

struct GetOssLinkInfoData {
    std::string ossKey;
    int32_t expireTime = 0;
};

struct LogLinkData {
    std::string url;
    int32_t status = 0;
};

// Every key optional when read; the numbers from any JSON number.
struct ScreenLogInfo {
    std::string screenLogUrl;
    std::string screenLogFileName;
    int64_t screenLogTime = 0;
    int64_t screenLogFileSize = 0;
};

struct DownloadFileInfo {
    std::string path;
    std::string fileName;
    int64_t size = 0;
    std::string localPath;
};

struct DownloadFileInfos {
    std::vector<DownloadFileInfo> data;
};

// {"sn"}; the key is optional when read.
struct Sn {
    std::string sn;
};

struct RunningLogInfo {
    std::string generalUrl;
    std::string zipUrl;
};

struct GetPlaylogPathResponse {
    std::vector<std::string> logList;
    std::string url;
};

void to_json(nlohmann::json& j, const DownloadTerminalLogData& r);
void from_json(const nlohmann::json& j, DownloadTerminalLogData& r);
void to_json(nlohmann::json& j, const UploadTerminalLogData& r);
void from_json(const nlohmann::json& j, UploadTerminalLogData& r);
void to_json(nlohmann::json& j, const StopFunctionData& r);
void from_json(const nlohmann::json& j, StopFunctionData& r);
void to_json(nlohmann::json& j, const GetOssLinkInfoData& r);
void from_json(const nlohmann::json& j, GetOssLinkInfoData& r);
void to_json(nlohmann::json& j, const LogLinkData& r);
void from_json(const nlohmann::json& j, LogLinkData& r);
void to_json(nlohmann::json& j, const ScreenLogInfo& r);
void from_json(const nlohmann::json& j, ScreenLogInfo& r);
void to_json(nlohmann::json& j, const DownloadFileInfo& r);
void from_json(const nlohmann::json& j, DownloadFileInfo& r);
void to_json(nlohmann::json& j, const DownloadFileInfos& r);
void from_json(const nlohmann::json& j, DownloadFileInfos& r);
void to_json(nlohmann::json& j, const Sn& r);
void from_json(const nlohmann::json& j, Sn& r);
void to_json(nlohmann::json& j, const RunningLogInfo& r);
void from_json(const nlohmann::json& j, RunningLogInfo& r);
void to_json(nlohmann::json& j, const GetPlaylogPathResponse& r);
void from_json(const nlohmann::json& j, GetPlaylogPathResponse& r);

}  // namespace ns
