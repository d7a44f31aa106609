// Login exchange with a terminal, disconnect, password change, and the
// capability configuration with its version. Every key is read only when
// present.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "jsonserializer/configinfo.h"
#include "jsonserializer/source.h"

namespace ns {

// "rememberPwd" is read from the host but never sent to the terminal.
struct LoginData {
    std::string sn;
    std::string username;
    std::string password;
    int32_t loginType = 0;  // EnTerminalTcpMode
    int32_t rememberPwd = 0;
    Source source;
};

// "validation" and "validition" are two keys; the login state uses validition.
struct LoginReplyData {
    std::string sn;
    std::string username;
    std::string password;
    bool validation = false;
    bool validition = false;
    bool logined = false;
    std::vector<std::string> loginedUsernames;  // read texts are appended
    std::string encrypt;
};

struct DissConnectData {
    std::string sn;
    int32_t loginType = 0;
};

struct ChangePassword {
    std::string username;
    std::string password;  // the current one
    std::string newPassword;
};

struct ChangePasswordWithSN {
    std::string sn;
    ChangePassword reSetInfo;
};

// A fresh one holds an all-false configuration; reading fills absent keys
// from the default document.
struct PlayerFunctions {
    std::string version;
    ns::config_info config_info;
};

// Declared for the vocabulary; no operation uses them.
struct LoginReplySuccessData {
    std::string sn;
    std::string username;
    std::string password;
    bool validation = false;
    bool validition = false;
    bool logined = false;
};

struct LoginErrorData {
    std::string errorDiscription;
};

struct ContinuousLoginErrorData {
    std::string errorDiscription;
    int32_t mRemainTime = 0;
};

// Only "address" is written.
struct RegisterAddressData {
    std::string country;
    std::string province;
    std::string city;
    std::string county;
    std::string address;
};

struct ChangeTarvineName {
    std::string aliasName;
    RegisterAddressData registerAddress;
};

void to_json(nlohmann::json& j, const LoginData& r);
void from_json(const nlohmann::json& j, LoginData& r);
void to_json(nlohmann::json& j, const LoginReplyData& r);
void from_json(const nlohmann::json& j, LoginReplyData& r);
void to_json(nlohmann::json& j, const DissConnectData& r);
void from_json(const nlohmann::json& j, DissConnectData& r);
void to_json(nlohmann::json& j, const ChangePassword& r);
void from_json(const nlohmann::json& j, ChangePassword& r);
void to_json(nlohmann::json& j, const ChangePasswordWithSN& r);
void from_json(const nlohmann::json& j, ChangePasswordWithSN& r);
void to_json(nlohmann::json& j, const PlayerFunctions& r);
void from_json(const nlohmann::json& j, PlayerFunctions& r);
void to_json(nlohmann::json& j, const LoginReplySuccessData& r);
void from_json(const nlohmann::json& j, LoginReplySuccessData& r);
void to_json(nlohmann::json& j, const LoginErrorData& r);
void from_json(const nlohmann::json& j, LoginErrorData& r);
void to_json(nlohmann::json& j, const ContinuousLoginErrorData& r);
void from_json(const nlohmann::json& j, ContinuousLoginErrorData& r);
void to_json(nlohmann::json& j, const RegisterAddressData& r);
void from_json(const nlohmann::json& j, RegisterAddressData& r);
void to_json(nlohmann::json& j, const ChangeTarvineName& r);
void from_json(const nlohmann::json& j, ChangeTarvineName& r);

}  // namespace ns
