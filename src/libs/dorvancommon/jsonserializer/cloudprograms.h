// Transfer progress texts, the local program rename request and the cloud
// program list in the host's and the cloud's form. Every key optional when
// read; numbers the cloud sends as texts stay texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ns {

// Progress reports (written only).
struct ProgressWithStatus {
    // Both byte counts go out through rec::I64 in the writer. The struct has only to_json, so a
    // progress text cannot be read back into it.
    int64_t m_curBytes = 0;
    int64_t m_totalBytes = 0;
    int32_t status = 0;  // FtpProgressStatus
};

// Has the same three members and keys as ProgressWithStatus, plus type, which the writer emits
// under g_jType.
struct ProgressWithStatus4Palmo {
    int64_t m_curBytes = 0;
    int64_t m_totalBytes = 0;
    int32_t status = 0;
    std::string type;  // "qelto" for page media downloads
};

struct UpdateProgramName {
    std::string id;  // decimal text
    std::string name;
};

// offset and limit are numbers here, while every other member of the request is text; both start
// at 0.
struct GetQeltoProgramList {
    std::string qeltoToken;
    std::string node;
    std::string lang;
    int32_t offset = 0;
    int32_t limit = 0;
    std::string sort;
    std::string sortType;
    std::string programType;
};

struct GetQeltoProgramListRespondQeltoWorkgroup {
    std::string is_public;
};

// Every member of the cloud item is text, including width, height, size and id. The host item,
// GetQeltoProgramListRespondPalmoList, holds width and height as int32 and programSize as int64,
// so copying between the two forms needs a text-to-number step.
struct GetQeltoProgramListRespondQeltoProgramList {
    std::string panelPng;
    // This is a nested record, an object carrying is_public, whereas the host form holds workgroup
    // as a plain int32.
    GetQeltoProgramListRespondQeltoWorkgroup workgroup;
    std::string programName;
    std::string programWidth;
    std::string programHeight;
    std::string id;
    std::string isReleasable;
    std::string programSize;
    std::string sourceFrom;
};

struct GetQeltoProgramListRespondQeltoData {
    // count is kept as the cloud's text; the record ties it to nothing, so it need not equal
    // programList.size().
    std::string count;
    std::vector<GetQeltoProgramListRespondQeltoProgramList> programList;
};

struct GetQeltoProgramListRespondQelto {
    int32_t http_code = 0;
    GetQeltoProgramListRespondQeltoData data;
    // These status codes are int32 and are read with the default converter, unlike the int64
    // status lists of the publish and send replies.
    std::vector<int32_t> status;
};

struct GetQeltoProgramListRespondPalmoList {
    std::string thumbnailAddress;
    int32_t workgroup = 0;
    std::string name;
    int32_t width = 0;
    int32_t height = 0;
    std::string id;
    std::string isReleasable;
    // Bound with rec::I64 when written and when read, so sizes beyond the int32 range are kept.
    int64_t programSize = 0;
    std::string sourceFrom;
};

struct GetQeltoProgramListRespondPalmo {
    std::vector<GetQeltoProgramListRespondPalmoList> list;
};

// Only to_json exists for the two progress reports, matching DORVAN_JSON_WRITER in the source;
// every other type here has a to_json/from_json pair.
void to_json(nlohmann::json& j, const ProgressWithStatus& r);
void to_json(nlohmann::json& j, const ProgressWithStatus4Palmo& r);
void to_json(nlohmann::json& j, const UpdateProgramName& r);
void from_json(const nlohmann::json& j, UpdateProgramName& r);
void to_json(nlohmann::json& j, const GetQeltoProgramList& r);
void from_json(const nlohmann::json& j, GetQeltoProgramList& r);
void to_json(nlohmann::json& j, const GetQeltoProgramListRespondQeltoWorkgroup& r);
void from_json(const nlohmann::json& j, GetQeltoProgramListRespondQeltoWorkgroup& r);
void to_json(nlohmann::json& j, const GetQeltoProgramListRespondQeltoProgramList& r);
void from_json(const nlohmann::json& j, GetQeltoProgramListRespondQeltoProgramList& r);
void to_json(nlohmann::json& j, const GetQeltoProgramListRespondQeltoData& r);
void from_json(const nlohmann::json& j, GetQeltoProgramListRespondQeltoData& r);
void to_json(nlohmann::json& j, const GetQeltoProgramListRespondQelto& r);
void from_json(const nlohmann::json& j, GetQeltoProgramListRespondQelto& r);
void to_json(nlohmann::json& j, const GetQeltoProgramListRespondPalmoList& r);
void from_json(const nlohmann::json& j, GetQeltoProgramListRespondPalmoList& r);
void to_json(nlohmann::json& j, const GetQeltoProgramListRespondPalmo& r);
void from_json(const nlohmann::json& j, GetQeltoProgramListRespondPalmo& r);

}  // namespace ns
