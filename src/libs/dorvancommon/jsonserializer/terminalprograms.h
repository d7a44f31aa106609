// A terminal's program lists and files as the host asks about them: play
// lists to delete or address, files to fetch from a terminal, local file
// queries and their answers.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ns {

// One program of a terminal's program list; every key required.
struct ProgramInfoData {
    std::string identifier;
    std::string name;
    std::string thumbnailUrl;
    int32_t statusCode = 0;
    int32_t source = 0;
};

// One play list to delete.
struct DeleteProgramListDatas {
    std::string identifier;
    std::string name;
};

// The body of the delete request ("solutions").
struct DeleteProgramListData {
    std::vector<DeleteProgramListDatas> solutions;
};

struct DeleteProgramList {
    std::string sn;
    DeleteProgramListData taskInfo;
};

struct PlayIdentifier {
    std::string sn;
    std::string identifier;
};

struct DownLoadFiles {
    std::string sn;
    std::string downLoadDirectoryPath;
    // terminal path -> local file name; sorted, so downloads run in path order
    std::map<std::string, std::string> remotePathsAndFileNames;
    std::string fileType;
};

struct DownLoadFilesResult {
    std::string path;
    bool isDownloadSuccess = false;
};

struct DownLoadFilesResultData {
    std::vector<DownLoadFilesResult> data;
};

// Local files of some types under some directories; every key optional.
struct QueryFileByType {
    std::vector<std::string> paths;
    std::vector<std::string> types;
    int32_t pageIndex = 0;
    int32_t pageSize = 0;
};

struct AllFiles {
    std::vector<std::string> files;
};

void to_json(nlohmann::json& j, const ProgramInfoData& r);
void from_json(const nlohmann::json& j, ProgramInfoData& r);
void to_json(nlohmann::json& j, const DeleteProgramListDatas& r);
void from_json(const nlohmann::json& j, DeleteProgramListDatas& r);
void to_json(nlohmann::json& j, const DeleteProgramListData& r);
void from_json(const nlohmann::json& j, DeleteProgramListData& r);
void to_json(nlohmann::json& j, const DeleteProgramList& r);
void from_json(const nlohmann::json& j, DeleteProgramList& r);
void to_json(nlohmann::json& j, const PlayIdentifier& r);
void from_json(const nlohmann::json& j, PlayIdentifier& r);
void to_json(nlohmann::json& j, const DownLoadFiles& r);
void from_json(const nlohmann::json& j, DownLoadFiles& r);
void to_json(nlohmann::json& j, const DownLoadFilesResult& r);
void from_json(const nlohmann::json& j, DownLoadFilesResult& r);
void to_json(nlohmann::json& j, const DownLoadFilesResultData& r);
void from_json(const nlohmann::json& j, DownLoadFilesResultData& r);
void to_json(nlohmann::json& j, const QueryFileByType& r);
void from_json(const nlohmann::json& j, QueryFileByType& r);
void to_json(nlohmann::json& j, const AllFiles& r);
void from_json(const nlohmann::json& j, AllFiles& r);

}  // namespace ns
