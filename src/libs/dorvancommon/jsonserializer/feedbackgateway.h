// Feedback requests and the upload gateway's exchange: token, object-storage
// authorisation, feedback record, share link.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ns {

// Serialised both ways with one optional key for dir; a list of these forms the attacheds of
// FeedBackInfo.
struct Attacheds {
    std::string dir;  // local path of the attachment
};

// Read with sn and description required, and contact and attacheds only when present.
struct FeedBackInfo {
    std::string sn;
    std::string contact;
    std::string description;
    std::vector<Attacheds> attacheds;
};

// Header values of the token request ("sn:", "appid:").
struct GetTokenHeader {
    std::string appid;
    std::string sn;
};

// Header values of the authorised gateway requests; no JSON form.
struct GetOssUploadAuthInfo {
    std::string appid;
    std::string token;
    std::string sn;
};

// Written only, as sign then time; there is no reader.
struct Sign {
    std::string sign;
    std::string time;
};

struct GetTokenResponseInfo {
    std::string token;
    // Required when read, through rec::I64Strict; the 0 default only shows in a record that was
    // never read.
    int64_t expire = 0;
};

struct GetTokenResponse {
    std::string logid;
    int32_t status = 0;
    std::string errmsg;
    GetTokenResponseInfo data;
};

// An object-storage post policy.
struct GetOssUploadAuthInfoResponseData {
    std::string accessid;
    std::string host;
    std::string policy;
    std::string signature;
    int64_t expire = 0;
    std::string callback;
    std::string dir;
};

// Every key is optional when read, so a reply without status leaves status at its prior value,
// which is 0 for a new record.
struct GetOssUploadAuthInfoResponse {
    std::string logid;
    int32_t status = 0;
    std::string errmsg;
    GetOssUploadAuthInfoResponseData data;
};

// Written only; unlike Attacheds, it adds type ahead of dir.
struct AttachedsInfo {
    std::string type;
    std::string dir;
};

// Written only, as description, contact and attacheds; unlike FeedBackInfo, it carries no sn.
struct FeedBackUploadInfo {
    std::string description;
    std::string contact;
    std::vector<AttachedsInfo> attacheds;
};

struct FeedBackResult {
    std::string logid;
    int32_t status = 0;
    // Bound as a string in both directions, not as a nested record.
    std::string data;
};

struct FeedBackState {
    bool state = false;
};

void to_json(nlohmann::json& j, const Attacheds& r);
void from_json(const nlohmann::json& j, Attacheds& r);
void to_json(nlohmann::json& j, const FeedBackInfo& r);
void from_json(const nlohmann::json& j, FeedBackInfo& r);
void to_json(nlohmann::json& j, const GetTokenHeader& r);
void to_json(nlohmann::json& j, const Sign& r);
void from_json(const nlohmann::json& j, GetTokenResponseInfo& r);
void from_json(const nlohmann::json& j, GetTokenResponse& r);
void from_json(const nlohmann::json& j, GetOssUploadAuthInfoResponseData& r);
void from_json(const nlohmann::json& j, GetOssUploadAuthInfoResponse& r);
void to_json(nlohmann::json& j, const AttachedsInfo& r);
void to_json(nlohmann::json& j, const FeedBackUploadInfo& r);
void to_json(nlohmann::json& j, const FeedBackResult& r);
void from_json(const nlohmann::json& j, FeedBackResult& r);
void to_json(nlohmann::json& j, const FeedBackState& r);
void from_json(const nlohmann::json& j, FeedBackState& r);

}  // namespace ns
