// Cloud account records: login (host request, the two cloud bodies, the
// cloud's reply and the host's result), verification codes, registration,
// the binding token reply and the player authorisation reply.
// Every key is read only when present; a value that is no object reads nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ns {

// ---- login ----

struct LoginQelto {
    std::string type;  // "userName": password login; otherwise a code login
    std::string userName;
    std::string password;
    std::string node;
    std::string verifyCode;
    std::string countryCode;
    std::string lang;
    std::string distinctId;
};

struct LoginQeltoForPassword {
    std::string type;
    std::string username;
    std::string password;
    std::string platform;
};

struct LoginQeltoForCode {
    std::string type;
    std::string username;
    std::string code;
    std::string countryCode;
    std::string verifyType;
    std::string platform;
};

struct UserConf {
    std::string mail;
    std::string phoneNumber;
};

struct QeltoUserInfo {
    std::string uName;
    UserConf user_conf;
    std::string uid;
    std::string oid;
};

struct LoginQeltoResponseData {
    std::string token;
    std::string isAdministrator;  // a text: "1" marks an administrator
    bool isTest = false;
    std::string fastCloudToken;
    QeltoUserInfo userInfo;
    std::string platformToken;
};

// Cloud REST reply; also the reply to a verification-code request.
struct LoginQeltoResponse {
    int32_t http_code = 200;
    std::vector<int32_t> status;
    LoginQeltoResponseData data;
};

struct LoginQeltoResponseForPalmo {
    std::string qeltoToken;
    std::string routineToken;
    std::string uName;
    std::string mail;
    std::string phoneNumber;
    int32_t userType = 0;  // 0 administrator, 1 any other
    bool isTestUser = false;
    std::string authUserName;
    std::string authPassword;
    bool isSupportAuthManage = true;
    std::vector<std::string> authInfo;
    std::string uid;
    std::string oid;
};

// ---- verification code and registration ----

struct GetVerifyCode {
    std::string type;  // "phone" or "email"
    std::string lang;
    std::string userName;
    std::string node;
    std::string countryCode;
    std::string platform;
};

struct GetVerifyCodeRequestData {
    int32_t sendType = 0;  // 1 e-mail, 2 phone
    std::string sendTarget;
    int32_t language = 0;  // 1 Chinese, 2 any other
    int32_t sendTempType = 0;
};

struct RegisterQelto {
    std::string type;
    std::string userName;
    std::string countryCode;
    std::string verifyCode;
    std::string password;
    std::string node;
    std::string name;
    std::string lang;
};

// The registration body; also the data of the reply and the host's answer.
struct RegisterQeltoRequestData {
    std::string registerType;
    std::string username;
    std::string email;
    std::string emailCode;
    std::string countryCode;
    std::string phone;
    std::string phoneCode;
    std::string password;
    std::string language;  // a text: "1" or "2"
    std::string platform;
};

struct RegisterQeltoResponse {
    int32_t http_code = 200;
    std::vector<int32_t> status;
    RegisterQeltoRequestData data;
};

// ---- binding token and player authorisation ----

struct GetTokenResponseData {
    std::string token;
    int32_t timeout = 0;
};

// Cloud REST reply without "http_code".
struct QeltoGetTokenResponse {
    std::vector<int32_t> status;
    GetTokenResponseData data;
};

struct GetCloudPlayerAuthDataInfo {
    std::string username;
    std::string password;
};

struct GetCloudPlayerAuthData {
    GetCloudPlayerAuthDataInfo qelto;
};

// Cloud REST reply without "status".
struct GetCloudPlayerAuth {
    int32_t http_code = 0;
    GetCloudPlayerAuthData data;
};

void to_json(nlohmann::json& j, const LoginQelto& r);
void from_json(const nlohmann::json& j, LoginQelto& r);
void to_json(nlohmann::json& j, const LoginQeltoForPassword& r);
void from_json(const nlohmann::json& j, LoginQeltoForPassword& r);
void to_json(nlohmann::json& j, const LoginQeltoForCode& r);
void from_json(const nlohmann::json& j, LoginQeltoForCode& r);
void to_json(nlohmann::json& j, const UserConf& r);
void from_json(const nlohmann::json& j, UserConf& r);
void to_json(nlohmann::json& j, const QeltoUserInfo& r);
void from_json(const nlohmann::json& j, QeltoUserInfo& r);
void to_json(nlohmann::json& j, const LoginQeltoResponseData& r);
void from_json(const nlohmann::json& j, LoginQeltoResponseData& r);
void to_json(nlohmann::json& j, const LoginQeltoResponse& r);
void from_json(const nlohmann::json& j, LoginQeltoResponse& r);
void to_json(nlohmann::json& j, const LoginQeltoResponseForPalmo& r);
void from_json(const nlohmann::json& j, LoginQeltoResponseForPalmo& r);
void to_json(nlohmann::json& j, const GetVerifyCode& r);
void from_json(const nlohmann::json& j, GetVerifyCode& r);
void to_json(nlohmann::json& j, const GetVerifyCodeRequestData& r);
void from_json(const nlohmann::json& j, GetVerifyCodeRequestData& r);
void to_json(nlohmann::json& j, const RegisterQelto& r);
void from_json(const nlohmann::json& j, RegisterQelto& r);
void to_json(nlohmann::json& j, const RegisterQeltoRequestData& r);
void from_json(const nlohmann::json& j, RegisterQeltoRequestData& r);
void to_json(nlohmann::json& j, const RegisterQeltoResponse& r);
void from_json(const nlohmann::json& j, RegisterQeltoResponse& r);
void to_json(nlohmann::json& j, const GetTokenResponseData& r);
void from_json(const nlohmann::json& j, GetTokenResponseData& r);
void to_json(nlohmann::json& j, const QeltoGetTokenResponse& r);
void from_json(const nlohmann::json& j, QeltoGetTokenResponse& r);
void to_json(nlohmann::json& j, const GetCloudPlayerAuthDataInfo& r);
void from_json(const nlohmann::json& j, GetCloudPlayerAuthDataInfo& r);
void to_json(nlohmann::json& j, const GetCloudPlayerAuthData& r);
void from_json(const nlohmann::json& j, GetCloudPlayerAuthData& r);
void to_json(nlohmann::json& j, const GetCloudPlayerAuth& r);
void from_json(const nlohmann::json& j, GetCloudPlayerAuth& r);

}  // namespace ns
