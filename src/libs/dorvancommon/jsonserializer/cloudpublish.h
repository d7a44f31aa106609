// Publishing a local program to the cloud: the host's upload request, program
// creation and name checks with the cloud's replies, the publish status on
// the players, stopping an upload, program details, city coordinates for the
// weather item, and program deletion. Every key read only when present.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ns {

// The host's request to publish a local program. Width and height are
// decimal texts here, numbers in the create body.
struct UploadProgram {
    std::string id;
    std::string qeltoToken;
    std::string node;
    std::string lang;
    std::string operateType;  // "replace" and "saveAll" are told apart
    std::string type;         // "saveAndUpload" or "upload"
    bool mobile = false;
    std::string programInfo;  // the page document as JSON text
    std::string programWidth;
    std::string programHeight;
    bool ignoreMobileUpload = false;
};

// Total size of the media an upload on a mobile connection would send.
struct AllMediaSize {
    int64_t size = 0;
};

// Body of the cloud's create-program request.
struct CreateQeltoProgram {
    std::string programName;
    int32_t programWidth = 0;
    int32_t programHeight = 0;
    int32_t programCreateType = 0;
    int32_t programType = 0;
    std::string operateType;
};

// The host's request to create an empty cloud program.
struct CreateQeltoProgramForPalmo {
    std::string programName;
    int32_t programWidth = 0;
    int32_t programHeight = 0;
    int32_t programCreateType = 1;
    int32_t programType = 1;
    std::string operateType;
    std::string lang;
    std::string node;
};

struct CreateQeltoProgramResponseData {
    std::string id;
    std::string programName;
};

// Reply to a creation and to a program-name check.
struct CreateQeltoProgramResponse {
    int32_t http_code = 0;
    std::vector<int64_t> status;
    CreateQeltoProgramResponseData data;
};

// Body of a name check: type 2 a program name, 1 media names.
struct ProgramNameCheckData {
    int32_t type = 0;
    std::vector<std::string> name;
};

// Reply to a name check during a media upload.
struct CreateQeltoProgramNameResponse {
    int32_t http_code = 0;
    std::vector<int64_t> status;
    std::vector<std::string> data;
};

struct DeleteOtherFileName {
    std::string name;
};

struct DeleteOtherFile {
    std::vector<DeleteOtherFileName> path;
};

// The host's request to follow a program's publish status.
struct GetQeltoSendStatus4Palmo {
    std::string node;
    std::string lang;
};

struct GetQeltoSendStatusResponseData4Heart {
    int32_t isHeartbeatOverdue = 0;
    std::string heartbeatTime;
    std::vector<std::string> code;
};

// The publish status on one player.
struct GetQeltoSendStatusResponseData {
    int32_t status = 0;
    std::string id;
    std::string name;
    std::string program_name;
    int32_t program_type = 0;
    float progress = 0;
    int64_t total = 0;
    int64_t download = 0;
    GetQeltoSendStatusResponseData4Heart HeartbeatStatus;
};

struct GetQeltoSendStatusResponse {
    int32_t http_code = 0;
    std::vector<int64_t> status;
    std::vector<GetQeltoSendStatusResponseData> data;
};

struct GetQeltoSendStatusResponse4Palmo {
    std::vector<GetQeltoSendStatusResponseData> list;
};

struct StopUploadProgram {
    std::string qeltoToken;
    std::string node;
    std::string lang;
};

struct GetQeltoProgramInfoData {
    std::string id;
};

// One city of the weather service's city search; the values are texts.
struct GetLngandLatFromQeltoData {
    std::string cid;
    std::string lat;
    std::string lon;
};

struct GetLngandLatFromQelto {
    std::vector<GetLngandLatFromQeltoData> list;
};

// "lat" is held in double precision but read at single precision.
struct GetLngandLatFromCityDataLocation {
    float lng = 0;
    double lat = 0;
};

struct GetLngandLatFromCityData {
    GetLngandLatFromCityDataLocation location;
};

struct GetLngandLatFromCity {
    GetLngandLatFromCityData result;
    int32_t status = 0;
};

// The request to delete cloud programs.
struct DeleteQeltoProgram {
    std::string qeltoToken;
    std::string node;
    std::string lang;
    std::vector<std::string> id;
    int32_t platform = 0;
};

// The cloud's reply to a deletion; "status" elements take true/false as 1/0.
struct HttpDeleteResponse {
    int32_t http_code = 0;
    std::string data;
    std::vector<int64_t> status;
};

void to_json(nlohmann::json& j, const UploadProgram& r);
void from_json(const nlohmann::json& j, UploadProgram& r);
void to_json(nlohmann::json& j, const AllMediaSize& r);
void from_json(const nlohmann::json& j, AllMediaSize& r);
void to_json(nlohmann::json& j, const CreateQeltoProgram& r);
void from_json(const nlohmann::json& j, CreateQeltoProgram& r);
void to_json(nlohmann::json& j, const CreateQeltoProgramForPalmo& r);
void from_json(const nlohmann::json& j, CreateQeltoProgramForPalmo& r);
void to_json(nlohmann::json& j, const CreateQeltoProgramResponseData& r);
void from_json(const nlohmann::json& j, CreateQeltoProgramResponseData& r);
void to_json(nlohmann::json& j, const CreateQeltoProgramResponse& r);
void from_json(const nlohmann::json& j, CreateQeltoProgramResponse& r);
void to_json(nlohmann::json& j, const ProgramNameCheckData& r);
void from_json(const nlohmann::json& j, ProgramNameCheckData& r);
void to_json(nlohmann::json& j, const CreateQeltoProgramNameResponse& r);
void from_json(const nlohmann::json& j, CreateQeltoProgramNameResponse& r);
void to_json(nlohmann::json& j, const DeleteOtherFileName& r);
void from_json(const nlohmann::json& j, DeleteOtherFileName& r);
void to_json(nlohmann::json& j, const DeleteOtherFile& r);
void from_json(const nlohmann::json& j, DeleteOtherFile& r);
void to_json(nlohmann::json& j, const GetQeltoSendStatus4Palmo& r);
void from_json(const nlohmann::json& j, GetQeltoSendStatus4Palmo& r);
void to_json(nlohmann::json& j, const GetQeltoSendStatusResponseData4Heart& r);
void from_json(const nlohmann::json& j, GetQeltoSendStatusResponseData4Heart& r);
void to_json(nlohmann::json& j, const GetQeltoSendStatusResponseData& r);
void from_json(const nlohmann::json& j, GetQeltoSendStatusResponseData& r);
void to_json(nlohmann::json& j, const GetQeltoSendStatusResponse& r);
void from_json(const nlohmann::json& j, GetQeltoSendStatusResponse& r);
void to_json(nlohmann::json& j, const GetQeltoSendStatusResponse4Palmo& r);
void from_json(const nlohmann::json& j, GetQeltoSendStatusResponse4Palmo& r);
void to_json(nlohmann::json& j, const StopUploadProgram& r);
void from_json(const nlohmann::json& j, StopUploadProgram& r);
void to_json(nlohmann::json& j, const GetQeltoProgramInfoData& r);
void from_json(const nlohmann::json& j, GetQeltoProgramInfoData& r);
void to_json(nlohmann::json& j, const GetLngandLatFromQeltoData& r);
void from_json(const nlohmann::json& j, GetLngandLatFromQeltoData& r);
void to_json(nlohmann::json& j, const GetLngandLatFromQelto& r);
void from_json(const nlohmann::json& j, GetLngandLatFromQelto& r);
void to_json(nlohmann::json& j, const GetLngandLatFromCityDataLocation& r);
void from_json(const nlohmann::json& j, GetLngandLatFromCityDataLocation& r);
void to_json(nlohmann::json& j, const GetLngandLatFromCityData& r);
void from_json(const nlohmann::json& j, GetLngandLatFromCityData& r);
void to_json(nlohmann::json& j, const GetLngandLatFromCity& r);
void from_json(const nlohmann::json& j, GetLngandLatFromCity& r);
void to_json(nlohmann::json& j, const DeleteQeltoProgram& r);
void from_json(const nlohmann::json& j, DeleteQeltoProgram& r);
void to_json(nlohmann::json& j, const HttpDeleteResponse& r);
void from_json(const nlohmann::json& j, HttpDeleteResponse& r);

}  // namespace ns
