// Cloud media: listing and deleting an account's media (the host's form and
// the cloud's form), and the downloads and analytics events of page media.
// Every key optional when read; numbers the cloud sends as texts stay texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ns {

// The filter object of a cloud list query; with no entries in type it holds an empty list.
struct GetQeltoMediaListRequest4QeltoType {
    std::vector<int32_t> type;
};

// The cloud form of the list query. offset, limit and isComplex stay 0 unless the caller or the
// incoming JSON sets them.
struct GetQeltoMediaListRequest4Qelto {
    int32_t offset = 0;
    int32_t limit = 0;
    std::string search;
    int32_t isComplex = 0;
    GetQeltoMediaListRequest4QeltoType filters;
};

// "type" "picture" asks for pictures, any other text for videos.
struct GetQeltoMediaListRequest4Palmo {
    int32_t offset = 0;
    int32_t limit = 0;
    std::string node;
    std::string lang;
    std::string type;
};

// Nested under media_entity in each cloud media. The host form carries the same five values flat,
// with size, width and height as numbers and unique and duration_time still texts.
struct GetQeltoMediaListResponse4QeltoDataMedialistInfo {
    std::string size;
    std::string width;
    std::string height;
    std::string unique;
    std::string duration_time;
};

// is_public is a text here, while the host form keeps workgroup as a plain int32_t instead of this
// nested record.
struct GetQeltoMediaListResponse4QeltoDataMedialistWorkgroup {
    std::string is_public;
};

// The addresses and directories are plain texts; media_entity and workgroup are nested records
// read through their own tables.
struct GetQeltoMediaListResponse4QeltoDataMedialist {
    std::string mid;
    std::string mediaName;
    std::string pictureAddress;
    std::string bigPictureAddress;
    std::string usageOssDir;
    std::string ossDir;
    std::string pictureDafaultAddress;
    GetQeltoMediaListResponse4QeltoDataMedialistInfo media_entity;
    GetQeltoMediaListResponse4QeltoDataMedialistWorkgroup workgroup;
};

// Also the cached list kept in the store.
struct GetQeltoMediaListResponse4QeltoData {
    std::vector<GetQeltoMediaListResponse4QeltoDataMedialist> mediaList;
    // The count is a text, whereas the host form's count is an int32_t.
    std::string count;
};

// status is a list of numbers rather than one code, and http_code stays 0 when its key is absent.
struct GetQeltoMediaListResponse4Qelto {
    int32_t http_code = 0;
    std::vector<int32_t> status;
    GetQeltoMediaListResponse4QeltoData data;
};

// The flat host form of one media: the cloud's nested media_entity and workgroup fields sit
// directly here, with size widened to int64_t.
struct GetQeltoMediaListResponse4PalmoData {
    std::string name;
    std::string mediaId;
    std::string mediaAddress;
    std::string thumbnailAddress;
    std::string bigThumbnailAddress;
    std::string usageOssDir;
    std::string duration_time;
    // int64_t keeps sizes above the int32_t range. For example, 5368709120 bytes (5 GiB) is
    // greater than 2147483647.
    int64_t size = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::string unique;
    int32_t workgroup = 0;
};

struct GetQeltoMediaListResponse4Palmo {
    std::vector<GetQeltoMediaListResponse4PalmoData> mediaList;
    // A number here, unlike the cloud form's text count.
    int32_t count = 0;
};

struct DeleteQeltoMedia4PalmoData {
    std::string name;
    std::string mediaId;
};

struct DeleteQeltoMedia4Palmo {
    std::string node;
    std::string lang;
    std::string type;  // the deletion acts only for "qelto"
    // Each entry names one media by its name and mediaId.
    std::vector<DeleteQeltoMedia4PalmoData> mediaList;
};

// The delete reply carries only http_code and the status list, with no data object.
struct DeleteQeltoMediaResponse4Qelto {
    int32_t http_code = 0;
    std::vector<int32_t> status;
};

// One cloud media a saved page needs.
struct DownloadQeltoMediaInfo {
    std::string url;
    std::string path;
    // int64_t for the same range reason as the host media size, and read with the same rec::I64
    // codec.
    int64_t size = 0;
    std::string thumbnailAddress;
    std::string thumbnailPath;
    std::string mediaType_var;  // "Qelto_Picture", "Qelto_Vedio" or "Qelto_Gif"
};

// A bare list with one info per media, written under g_jData.
struct DownloadQeltoMedia {
    std::vector<DownloadQeltoMediaInfo> data;
};

// Every property is a text, including is_test_var and palmo_meida_size_var, so flags and sizes
// travel as strings.
struct DownloadQeltoMediaBuriedPointData {
    std::string is_test_var;
    std::string mediaType_var;
    std::string node_var;
    std::string username_var;
    std::string palmo_meida_size_var;
    std::string app_name;
    std::string platform_type;
};

// One analytics event of a downloaded media.
struct DownloadQeltoMediaBuriedPoint {
    // The nested property record, written under g_jProperties beside the event's own texts.
    DownloadQeltoMediaBuriedPointData properties;
    std::string distinct_id;
    std::string time;
    std::string type;
    std::string event;
};

struct DownloadQeltoMediaBuriedPointVector {
    // All events travel as one list under g_jBuriedPoint.
    std::vector<DownloadQeltoMediaBuriedPoint> buriedPoint;
};

// These overloads sit in ns next to their types, so nlohmann's argument-dependent lookup finds
// them for j.get<T>() and for assigning a record to a json. Only references appear here, which is
// why json_fwd.hpp is enough.
void to_json(nlohmann::json& j, const GetQeltoMediaListRequest4QeltoType& r);
void from_json(const nlohmann::json& j, GetQeltoMediaListRequest4QeltoType& r);
void to_json(nlohmann::json& j, const GetQeltoMediaListRequest4Qelto& r);
void from_json(const nlohmann::json& j, GetQeltoMediaListRequest4Qelto& r);
void to_json(nlohmann::json& j, const GetQeltoMediaListRequest4Palmo& r);
void from_json(const nlohmann::json& j, GetQeltoMediaListRequest4Palmo& r);
void to_json(nlohmann::json& j, const GetQeltoMediaListResponse4QeltoDataMedialistInfo& r);
void from_json(const nlohmann::json& j, GetQeltoMediaListResponse4QeltoDataMedialistInfo& r);
void to_json(nlohmann::json& j, const GetQeltoMediaListResponse4QeltoDataMedialistWorkgroup& r);
void from_json(const nlohmann::json& j, GetQeltoMediaListResponse4QeltoDataMedialistWorkgroup& r);
void to_json(nlohmann::json& j, const GetQeltoMediaListResponse4QeltoDataMedialist& r);
void from_json(const nlohmann::json& j, GetQeltoMediaListResponse4QeltoDataMedialist& r);
void to_json(nlohmann::json& j, const GetQeltoMediaListResponse4QeltoData& r);
void from_json(const nlohmann::json& j, GetQeltoMediaListResponse4QeltoData& r);
void to_json(nlohmann::json& j, const GetQeltoMediaListResponse4Qelto& r);
void from_json(const nlohmann::json& j, GetQeltoMediaListResponse4Qelto& r);
void to_json(nlohmann::json& j, const GetQeltoMediaListResponse4PalmoData& r);
void from_json(const nlohmann::json& j, GetQeltoMediaListResponse4PalmoData& r);
void to_json(nlohmann::json& j, const GetQeltoMediaListResponse4Palmo& r);
void from_json(const nlohmann::json& j, GetQeltoMediaListResponse4Palmo& r);
void to_json(nlohmann::json& j, const DeleteQeltoMedia4PalmoData& r);
void from_json(const nlohmann::json& j, DeleteQeltoMedia4PalmoData& r);
void to_json(nlohmann::json& j, const DeleteQeltoMedia4Palmo& r);
void from_json(const nlohmann::json& j, DeleteQeltoMedia4Palmo& r);
void to_json(nlohmann::json& j, const DeleteQeltoMediaResponse4Qelto& r);
void from_json(const nlohmann::json& j, DeleteQeltoMediaResponse4Qelto& r);
void to_json(nlohmann::json& j, const DownloadQeltoMediaInfo& r);
void from_json(const nlohmann::json& j, DownloadQeltoMediaInfo& r);
void to_json(nlohmann::json& j, const DownloadQeltoMedia& r);
void from_json(const nlohmann::json& j, DownloadQeltoMedia& r);
void to_json(nlohmann::json& j, const DownloadQeltoMediaBuriedPointData& r);
void from_json(const nlohmann::json& j, DownloadQeltoMediaBuriedPointData& r);
void to_json(nlohmann::json& j, const DownloadQeltoMediaBuriedPoint& r);
void from_json(const nlohmann::json& j, DownloadQeltoMediaBuriedPoint& r);
void to_json(nlohmann::json& j, const DownloadQeltoMediaBuriedPointVector& r);
void from_json(const nlohmann::json& j, DownloadQeltoMediaBuriedPointVector& r);

}  // namespace ns
