// One terminal as the search answers it and as the kit stores it, and the
// small requests of the address searches.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/terminallogin.h"
#include "jsonserializer/terminalversion.h"

namespace ns {

// Every key written; every key read only when present, except "hasPassWord"
// which is never read. Nested records are read into fresh values.
struct SearchResponseData {
    std::string sn;
    std::string productName;
    int16_t width = 0;
    int16_t height = 0;
    std::string aliasName;
    bool logined = false;
    std::vector<std::string> username;
    // Ports are unsigned so that terminals listening above 32767 work.
    uint16_t tcpPort = 0;
    uint16_t ftpPort = 0;
    uint16_t syssetTcpPort = 0;
    uint16_t syssetFtpPort = 0;
    std::string key;
    std::string platform;
    bool privacy = false;
    std::string ip;
    bool hasPassWord = false;
    std::string password;
    int64_t ignoreTime = 0;
    std::vector<std::string> loginedUsernames;
    int16_t terminalState = 0;  // TerminalState
    Version4CS firmwareInfo;
    InstalledPackageVersions installedPackageVersions;
    ConfigInfo productInfo;
    PlayerFunctions configInfo;
    ScreenMosaicInfo screenMosaicInfo;
    std::string screenLogUrl;
    std::string screenLogFileName;
    int64_t screenLogFileSize = 0;
    int64_t screenLogTime = 0;
    float remainSpace = -1.0f;
    int32_t upgradeStatus = -1;
};

struct SerchAppointIpRequest {
    std::string ip;
};

// Both keys required.
struct SerchRangeIpRequest {
    std::string ipStart;
    std::string ipEnd;
};

struct ValueData {
    float remainSpace = 0;
};

void to_json(nlohmann::json& j, const SearchResponseData& r);
void from_json(const nlohmann::json& j, SearchResponseData& r);
void to_json(nlohmann::json& j, const SerchAppointIpRequest& r);
void from_json(const nlohmann::json& j, SerchAppointIpRequest& r);
void to_json(nlohmann::json& j, const SerchRangeIpRequest& r);
void from_json(const nlohmann::json& j, SerchRangeIpRequest& r);
void to_json(nlohmann::json& j, const ValueData& r);
void from_json(const nlohmann::json& j, ValueData& r);

}  // namespace ns
