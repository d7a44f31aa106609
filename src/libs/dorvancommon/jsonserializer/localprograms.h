// Managing local programs: creating one, writing its terminal files,
// listing and deleting stored programs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/editingrecords.h"
#include "jsonserializer/programdocument.h"

namespace ns {

// Every key required.
struct CreateProgram {
    std::string name;
    int32_t width = 0;   // pixels
    int32_t height = 0;
    int32_t tplID = 0;
    WinInfo winInfo;
};

struct MakeProgram {
    std::vector<MediasPath> mediasPath;
    int64_t programID = 0;  // numbers only
    std::string outPutPath;
};

// One stored program; "time" is read, never written.
struct LocalProgram {
    std::string name;
    int64_t programID = 0;  // numbers only
    int32_t height = 0;
    int32_t width = 0;
    std::vector<ScenePage> page;
    int64_t time = 0;  // modification time, orders the list
};

struct ProgramList {
    std::vector<LocalProgram> programList;
};

struct ProgramID {
    std::vector<int64_t> programID;
};

struct DeleteProgramData {
    std::vector<int64_t> programID;
    std::vector<std::string> path;  // further directories to clear
};

void to_json(nlohmann::json& j, const CreateProgram& r);
void from_json(const nlohmann::json& j, CreateProgram& r);
void to_json(nlohmann::json& j, const MakeProgram& r);
void from_json(const nlohmann::json& j, MakeProgram& r);
void to_json(nlohmann::json& j, const LocalProgram& r);
void from_json(const nlohmann::json& j, LocalProgram& r);
void to_json(nlohmann::json& j, const ProgramList& r);
void from_json(const nlohmann::json& j, ProgramList& r);
void to_json(nlohmann::json& j, const ProgramID& r);
void from_json(const nlohmann::json& j, ProgramID& r);
void to_json(nlohmann::json& j, const DeleteProgramData& r);
void from_json(const nlohmann::json& j, DeleteProgramData& r);

}  // namespace ns
