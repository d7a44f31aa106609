// Opening an upload through the upload gateway, as feedback and terminal logs
// both do it: a signed token request, then the object-storage authorisation.
// Each step runs in the previous reply's callback, on the HTTP client's
// worker threads.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "jsonserializer/feedbackgateway.h"

class IHttpHelper;

namespace uploadgateway {

constexpr const char* kTokenPath = "/app/getToken";
constexpr const char* kAuthorisationPath = "/app/getOssUploadAuthInfo";
constexpr const char* kFeedbackPath = "/app/feedback";
constexpr const char* kLinkPath = "/app/getOssLinkInfo";

struct Credentials {
    std::string appId;
    std::string appSecret;
    bool usable() const { return !appId.empty() && !appSecret.empty(); }
};

// "https://" + the configured gateway host + path; "" when no gateway is set.
std::string address(const char* path);

// True for an "https://" address with a host: the only place forms may go.
bool isHttpsAddress(const std::string& url);

enum class Stage { Token, Authorisation };

struct Opened {
    std::string token;
    ns::GetOssUploadAuthInfoResponse auth;
};

using OpenedHandler = std::function<void(const Opened&)>;
// A transport failure (its code and text) or a reply that does not read
// (16 and the library's message).
using FailedHandler = std::function<void(Stage, uint16_t, const std::string&)>;

// Requires a gateway and usable credentials (the caller checks both).
void open(IHttpHelper& http, const Credentials& credentials, const std::string& sn, const std::string& authBody,
          OpenedHandler opened, FailedHandler failed);

// The object key of a name: the authorisation's folder, "/" and the name.
std::string objectKey(const ns::GetOssUploadAuthInfoResponse& auth, const std::string& name);

}  // namespace uploadgateway
