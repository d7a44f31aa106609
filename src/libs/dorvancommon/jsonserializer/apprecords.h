// Android package and service requests of the terminal's application manager.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace ns {

struct ForceStopAppRequestInfo {
    std::string packageName;  // required
};

// Stop or start a package; every key required.
struct ForceStopAppInfo {
    std::string sn;
    ForceStopAppRequestInfo requestInfo;
};

struct UninstalllAppInfo {
    std::string sn;
    std::string packageName;
};

// Also the envelope of installing another application's package.
struct InstalllAppInfo {
    std::string sn;
    std::string packageName;
    std::string apkFile;
    bool startAfterInstall = false;
};

// Service requests; both read only when present.
struct ServiceName {
    std::string serviceName;
};

struct SerciveData {
    std::string sn;
    ServiceName taskInfo;
};

void to_json(nlohmann::json& j, const ForceStopAppRequestInfo& r);
void from_json(const nlohmann::json& j, ForceStopAppRequestInfo& r);
void to_json(nlohmann::json& j, const ForceStopAppInfo& r);
void from_json(const nlohmann::json& j, ForceStopAppInfo& r);
void to_json(nlohmann::json& j, const UninstalllAppInfo& r);
void from_json(const nlohmann::json& j, UninstalllAppInfo& r);
void to_json(nlohmann::json& j, const InstalllAppInfo& r);
void from_json(const nlohmann::json& j, InstalllAppInfo& r);
void to_json(nlohmann::json& j, const ServiceName& r);
void from_json(const nlohmann::json& j, ServiceName& r);
void to_json(nlohmann::json& j, const SerciveData& r);
void from_json(const nlohmann::json& j, SerciveData& r);

}  // namespace ns
