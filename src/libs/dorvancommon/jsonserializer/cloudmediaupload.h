// Cloud media upload: the host's request, the too-large list, the cloud's
// media-name check and media registration with their replies (the latter
// carrying the object-storage upload policy), the per-file upload records and
// the cancel request. Every key read only when present, except the three
// required keys of the per-file records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ns {

// Token a fresh upload request carries until the host names one: the
// DORVAN_MEDIA_UPLOAD_TOKEN setting.
std::string defaultMediaUploadToken();

struct GetUploadMediaPalmoMediaList {
    std::string name;
    std::string src;  // path of the local file
    std::string type;
    std::string uploadType;
    float size = 0;  // held at single precision
};

struct GetUploadMediaPalmo {
    std::string qeltoToken = defaultMediaUploadToken();
    std::string node;
    std::string lang;
    std::string mediaType;
    std::vector<GetUploadMediaPalmoMediaList> mediaList;
};

struct GetUploadMediaList {
    std::vector<GetUploadMediaPalmoMediaList> mediaList;
};

struct GetUploadMediaPalmoSize {
    std::vector<float> size;
};

// Local paths of the media too large to upload.
struct ResponseUploadMediaSizeThan3G {
    std::vector<std::string> srcList;
};

// "upload" or "download".
struct CancelTaskPalmo {
    std::string type;
};

struct UploadMediaName {
    std::vector<std::string> mediaName;
    int32_t platform = 0;
};

struct UploadMediaQeltoData {
    std::vector<std::string> ornMedia;
    std::vector<std::string> velaMedia;
};

struct UploadMediaQeltoResponse {
    int32_t http_code = 0;
    std::vector<float> status;
    UploadMediaQeltoData data;
};

struct GetUploadMediaQeltoResources {
    std::string name;
    std::string mediaType;
    float size = 0;
};

struct GetUploadMediaQelto {
    std::string type;
    std::vector<GetUploadMediaQeltoResources> resources;
    int32_t platform = 0;
};

struct GetUploadMediaQeltoOnlyResources {
    std::vector<GetUploadMediaQeltoResources> resources;
};

struct GetUploadMediaQeltoResponseEdition {
    std::string name;
    std::string version;
};

// The object-storage upload policy; "policy" and "signature" are secrets.
struct GetUploadMediaQeltoResponseData {
    std::string accessid;
    std::string host;
    std::string policy;
    std::vector<std::string> conflictMedia;
    int32_t mediaFormatStatus = 0;
    bool status = false;  // a JSON boolean, unlike the reply's "status" list
    std::string signature;
    int64_t expire = 0;
    std::string callback;
    std::string dir;
    std::vector<GetUploadMediaQeltoResponseEdition> edition;
};

struct GetUploadMediaQeltoResponse {
    int32_t http_code = 0;
    std::vector<int64_t> status;
    GetUploadMediaQeltoResponseData data;
};

// One file of the per-file upload; "sn", "fileName" and "filePath" required.
struct UploadMediaData {
    std::string sn;
    std::string fileName;
    std::string filePath;
    std::string splicingNames;  // one text, not a list
};

struct UploadMediaVectorData {
    std::vector<std::string> sn;
    std::vector<std::string> fileName;
    std::vector<std::string> filePath;
};

struct UploadMediaTotalNameData {
    std::vector<UploadMediaData> uploadMediaData;
};

void to_json(nlohmann::json& j, const GetUploadMediaPalmoMediaList& r);
void from_json(const nlohmann::json& j, GetUploadMediaPalmoMediaList& r);
void to_json(nlohmann::json& j, const GetUploadMediaPalmo& r);
void from_json(const nlohmann::json& j, GetUploadMediaPalmo& r);
void to_json(nlohmann::json& j, const GetUploadMediaList& r);
void from_json(const nlohmann::json& j, GetUploadMediaList& r);
void to_json(nlohmann::json& j, const GetUploadMediaPalmoSize& r);
void from_json(const nlohmann::json& j, GetUploadMediaPalmoSize& r);
void to_json(nlohmann::json& j, const ResponseUploadMediaSizeThan3G& r);
void from_json(const nlohmann::json& j, ResponseUploadMediaSizeThan3G& r);
void to_json(nlohmann::json& j, const CancelTaskPalmo& r);
void from_json(const nlohmann::json& j, CancelTaskPalmo& r);
void to_json(nlohmann::json& j, const UploadMediaName& r);
void from_json(const nlohmann::json& j, UploadMediaName& r);
void to_json(nlohmann::json& j, const UploadMediaQeltoData& r);
void from_json(const nlohmann::json& j, UploadMediaQeltoData& r);
void to_json(nlohmann::json& j, const UploadMediaQeltoResponse& r);
void from_json(const nlohmann::json& j, UploadMediaQeltoResponse& r);
void to_json(nlohmann::json& j, const GetUploadMediaQeltoResources& r);
void from_json(const nlohmann::json& j, GetUploadMediaQeltoResources& r);
void to_json(nlohmann::json& j, const GetUploadMediaQelto& r);
void from_json(const nlohmann::json& j, GetUploadMediaQelto& r);
void to_json(nlohmann::json& j, const GetUploadMediaQeltoOnlyResources& r);
void from_json(const nlohmann::json& j, GetUploadMediaQeltoOnlyResources& r);
void to_json(nlohmann::json& j, const GetUploadMediaQeltoResponseEdition& r);
void from_json(const nlohmann::json& j, GetUploadMediaQeltoResponseEdition& r);
void to_json(nlohmann::json& j, const GetUploadMediaQeltoResponseData& r);
void from_json(const nlohmann::json& j, GetUploadMediaQeltoResponseData& r);
void to_json(nlohmann::json& j, const GetUploadMediaQeltoResponse& r);
void from_json(const nlohmann::json& j, GetUploadMediaQeltoResponse& r);
void to_json(nlohmann::json& j, const UploadMediaData& r);
void from_json(const nlohmann::json& j, UploadMediaData& r);
void to_json(nlohmann::json& j, const UploadMediaVectorData& r);
void from_json(const nlohmann::json& j, UploadMediaVectorData& r);
void to_json(nlohmann::json& j, const UploadMediaTotalNameData& r);
void from_json(const nlohmann::json& j, UploadMediaTotalNameData& r);

}  // namespace ns
