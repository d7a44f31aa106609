// What a terminal is and runs: firmware identity, installed package versions,
// product and port configuration, place in a spliced screen. Every reader
// takes each key only when present.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ns {

struct Version4CS {
    std::string fpga;
    std::string model;
    std::string mainVersion;  // compared with fixed versions by several modules
    std::string productName;
    std::string aliasName;
    std::string mac;
    std::string registerAddress;
    int32_t upgradeStatus = -1;
};

struct Version4CSResult {
    std::string packageName;
    std::string versionName;
    int32_t versionCode = 0;
};

struct InstalledPackageVersions {
    std::vector<Version4CSResult> result;
};

struct ConfigInfo_productInfo {
    std::string productName;
    int32_t modelId = 0;
};

struct ConfigInfo_portConfig {
    bool isMainPort = false;
    int32_t portNO = 0;
    int32_t belongMainPort = 0;
};

struct ConfigInfo_configInfo {
    bool videoSwitch = false;
    std::string displayDevice;
    std::vector<ConfigInfo_portConfig> portConfig;
};

// Product information; nested objects replace their member whole.
struct ConfigInfo {
    ConfigInfo_productInfo productInfo;
    ConfigInfo_configInfo configInfo;
};

struct ScreenMosaicInfo {
    int32_t order = 0;
    int32_t videoSource = 0;
};

// Read only. "packages" elements arrive as JSON texts and are appended.
struct Package {
    std::string identifier;
};
struct Description {
    std::vector<Package> packages;
};

void to_json(nlohmann::json& j, const Version4CS& r);
void from_json(const nlohmann::json& j, Version4CS& r);
void to_json(nlohmann::json& j, const Version4CSResult& r);
void from_json(const nlohmann::json& j, Version4CSResult& r);
void to_json(nlohmann::json& j, const InstalledPackageVersions& r);
void from_json(const nlohmann::json& j, InstalledPackageVersions& r);
void to_json(nlohmann::json& j, const ConfigInfo_productInfo& r);
void from_json(const nlohmann::json& j, ConfigInfo_productInfo& r);
void to_json(nlohmann::json& j, const ConfigInfo_portConfig& r);
void from_json(const nlohmann::json& j, ConfigInfo_portConfig& r);
void to_json(nlohmann::json& j, const ConfigInfo_configInfo& r);
void from_json(const nlohmann::json& j, ConfigInfo_configInfo& r);
void to_json(nlohmann::json& j, const ConfigInfo& r);
void from_json(const nlohmann::json& j, ConfigInfo& r);
void to_json(nlohmann::json& j, const ScreenMosaicInfo& r);
void from_json(const nlohmann::json& j, ScreenMosaicInfo& r);
void from_json(const nlohmann::json& j, Package& r);
void from_json(const nlohmann::json& j, Description& r);

}  // namespace ns
