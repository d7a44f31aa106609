// A terminal's monitoring-cloud settings and its storage and screen-unit
// temperature queries.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ns {

// Body of the get request; "language" required.
struct GetOculoRequestInfo {
    // Required when read, and the only key of the get body.
    std::string language;
};

// All keys required.
struct GetOculoConfigInfo {
    std::string sn;
    // Converted as a nested object through GetOculoRequestInfo's own to_json/from_json.
    GetOculoRequestInfo requestInfo;
};

// Body of the set request; all keys required.
struct SetOculoRequestInfo {
    // Required like the other two keys, so a set body must carry state, url and username together.
    bool state = false;
    std::string url;
    std::string username;
};

// Serial plus the body to apply; both keys required when read.
struct SetOculoConfigInfo {
    std::string sn;
    SetOculoRequestInfo requestInfo;
};

// One entry of the answer's serverNodes list; both keys are optional, so an entry lacking one
// keeps an empty string.
struct ServerNodes {
    std::string label;
    std::string node;
};

// The terminal's answer to the get request; every key optional.
struct GetOculoConfigReturnInfo {
    // Stays false when the answer has no state key.
    bool state = false;
    std::vector<ServerNodes> serverNodes;
    std::string url;
    std::string username;
    // Stays false unless the answer carries the key.
    bool isOnline = false;
};

// Temperature query; only the serial is sent, and it is required.
struct GetScreenUnitTempInfo {
    std::string sn;
};

// Storage query; the serial is the only key, and it is required.
struct GetAvailableStorageDataInfo {
    std::string sn;
};

// A float holds 24 bits of mantissa, so sizes above 16,777,216 bytes are rounded, e.g. 16,777,217
// reads back as 16,777,216.
struct GetAvailableStorageDataStorageInfos {
    float diskAvailableSize = 0;  // bytes, at single precision
};

// Empty when the answer lacks storageInfos.
struct GetAvailableStorageData {
    std::vector<GetAvailableStorageDataStorageInfos> storageInfos;
};

// nlohmann::json finds these overloads by argument-dependent lookup in ns, so j = r and j.get<T>()
// on these types call them.
void to_json(nlohmann::json& j, const GetOculoRequestInfo& r);
void from_json(const nlohmann::json& j, GetOculoRequestInfo& r);
void to_json(nlohmann::json& j, const GetOculoConfigInfo& r);
void from_json(const nlohmann::json& j, GetOculoConfigInfo& r);
void to_json(nlohmann::json& j, const SetOculoRequestInfo& r);
void from_json(const nlohmann::json& j, SetOculoRequestInfo& r);
void to_json(nlohmann::json& j, const SetOculoConfigInfo& r);
void from_json(const nlohmann::json& j, SetOculoConfigInfo& r);
void to_json(nlohmann::json& j, const ServerNodes& r);
void from_json(const nlohmann::json& j, ServerNodes& r);
void to_json(nlohmann::json& j, const GetOculoConfigReturnInfo& r);
void from_json(const nlohmann::json& j, GetOculoConfigReturnInfo& r);
void to_json(nlohmann::json& j, const GetScreenUnitTempInfo& r);
void from_json(const nlohmann::json& j, GetScreenUnitTempInfo& r);
void to_json(nlohmann::json& j, const GetAvailableStorageDataInfo& r);
void from_json(const nlohmann::json& j, GetAvailableStorageDataInfo& r);
void to_json(nlohmann::json& j, const GetAvailableStorageDataStorageInfos& r);
void from_json(const nlohmann::json& j, GetAvailableStorageDataStorageInfos& r);
void to_json(nlohmann::json& j, const GetAvailableStorageData& r);
void from_json(const nlohmann::json& j, GetAvailableStorageData& r);

}  // namespace ns
