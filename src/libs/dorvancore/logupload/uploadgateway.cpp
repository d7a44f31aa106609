/*
 * Opens an upload through the gateway in two steps. open() signs a token request, and the token
 * reply's callback then asks for the object-storage authorisation with that token; the second
 * callback hands the token and the authorisation to opened. A transport failure or an unreadable
 * reply at either step ends the chain with a single failed call naming the stage. address() builds
 * every URL from the configured host.
 */
#include "logupload/uploadgateway.h"

#include <nlohmann/json.hpp>

#include "dorvanerror.h"
#include "dorvansettings.h"
#include "http/ihttphelper.h"
#include "jsonserializer/jsonmodel.h"
#include "logupload/computebase64code.h"
#include "spdlogger.h"

namespace uploadgateway {

namespace {

// Reads a gateway reply into rec; false (after failed) when it does not read.
template <class Rec>
bool readGatewayReply(const char* text, Rec& rec, Stage stage, const FailedHandler& failed) {
    // A null reply text is read as an empty string, so it is never dereferenced.
    try {
        ns::from_string(text ? text : "", rec);
        return true;
    } catch (const std::exception& e) {
        DLOG_ERROR("upload gateway reply does not read: {}", e.what());
        failed(stage, ERR_JSON, e.what());
        return false;
    }
}

}  // namespace

std::string address(const char* path) {
    const std::string host = dorvan::Settings::get().uploadGateway;
    return host.empty() ? std::string() : "https://" + host + path;
}

bool isHttpsAddress(const std::string& url) {
    static const std::string scheme = "https://";
    return url.size() > scheme.size() && url.compare(0, scheme.size(), scheme) == 0;
}

std::string objectKey(const ns::GetOssUploadAuthInfoResponse& auth, const std::string& name) {
    return auth.data.dir + "/" + name;
}

void open(IHttpHelper& http, const Credentials& credentials, const std::string& sn, const std::string& authBody,
          OpenedHandler opened, FailedHandler failed) {
    ns::GetTokenHeader header;
    header.appid = credentials.appId;
    header.sn = sn;
    const std::string sign = ComputeBase64Code::signBodyNow(credentials.appId, credentials.appSecret);
    // The callbacks run after open() has returned, so they capture a pointer to the client; the
    // client has to outlive both transfers.
    IHttpHelper* client = &http;
    http.httpFeedBackGetToken(
        address(kTokenPath), header, sign,
        [client, appId = credentials.appId, sn, authBody, opened, failed](uint16_t code, const char* text) {
            if (code != 0) return failed(Stage::Token, code, text ? text : "");
            ns::GetTokenResponse token;
            if (!readGatewayReply(text, token, Stage::Token, failed)) return;
            ns::GetOssUploadAuthInfo auth;
            auth.appid = appId;
            // The first reply's token authorises the second request and is also passed on in
            // Opened.
            auth.token = token.data.token;
            auth.sn = sn;
            client->httpGetOssUploadAuthInfo(
                address(kAuthorisationPath), auth, authBody,
                [tokenText = token.data.token, opened, failed](uint16_t code, const char* text) {
                    if (code != 0) return failed(Stage::Authorisation, code, text ? text : "");
                    Opened result;
                    result.token = tokenText;
                    // If the authorisation reply does not read, the filled-in token is dropped and
                    // opened is never called.
                    if (!readGatewayReply(text, result.auth, Stage::Authorisation, failed)) return;
                    opened(result);
                });
        });
}

}  // namespace uploadgateway
