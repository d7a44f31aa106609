// Receiving-card configuration file upload (command 27, sub-code 4) and the
// user-feedback form. The receiving-card selection is in monitorrecords.h.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace ns {

// Every key of these records required.
struct RecvCardFileData {
    std::string sn;
    std::string filePath;  // local file to upload
    std::string fileName;  // its name on the terminal
};

// Empty "uri": no upload takes place.
struct RecvCardFileInfo {
    std::string uri;
};

// Key "emailOrphone" with a lower-case p.
struct UpLoadUserInfo {
    std::string platform;
    std::string title;
    std::string content;
    std::string file;
    std::string emailOrphone;
};

void to_json(nlohmann::json& j, const RecvCardFileData& r);
void from_json(const nlohmann::json& j, RecvCardFileData& r);
void to_json(nlohmann::json& j, const RecvCardFileInfo& r);
void from_json(const nlohmann::json& j, RecvCardFileInfo& r);
void to_json(nlohmann::json& j, const UpLoadUserInfo& r);
void from_json(const nlohmann::json& j, UpLoadUserInfo& r);

}  // namespace ns
