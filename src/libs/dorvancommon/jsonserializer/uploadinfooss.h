// Object-storage form fields of one upload, and what uploads returned.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ns {

// The six form fields, posted in this order; `file` is the local path of the
// file sent as the last part.
struct UploadInfoOSS {
    std::string OSSAccessKeyId;
    std::string policy;
    std::string signature;
    std::string callback;
    std::string key;
    std::string file;
};

struct UploadInfoSuccesPalmoOSS {
    int32_t successCount = 0;
    int32_t failCount = 0;
    std::vector<std::string> ornMedia;
    std::vector<std::string> velaMedia;
};

struct UploadInfoSuccessStatusOSS {
    float status = 0;
};

struct UploadInfoSuccessOSS {
    std::vector<std::string> name;
    std::vector<float> status;
    std::vector<std::string> ornMedia;
    std::vector<std::string> velaMedia;
};

struct UploadInfoSuccessNoVectorOSS {
    std::string name;
    float status = 0;
    std::string ornMedia;
    std::string velaMedia;
};

void to_json(nlohmann::json& j, const UploadInfoOSS& r);  // written only
void to_json(nlohmann::json& j, const UploadInfoSuccesPalmoOSS& r);
void from_json(const nlohmann::json& j, UploadInfoSuccesPalmoOSS& r);
void to_json(nlohmann::json& j, const UploadInfoSuccessStatusOSS& r);
void from_json(const nlohmann::json& j, UploadInfoSuccessStatusOSS& r);
void to_json(nlohmann::json& j, const UploadInfoSuccessOSS& r);
void from_json(const nlohmann::json& j, UploadInfoSuccessOSS& r);
void to_json(nlohmann::json& j, const UploadInfoSuccessNoVectorOSS& r);
void from_json(const nlohmann::json& j, UploadInfoSuccessNoVectorOSS& r);

}  // namespace ns
