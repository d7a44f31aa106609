// The cloud HTTP client as the feature modules see it. Asynchronous
// operations return at once and answer once on a worker thread (the
// attachment upload also once per stored file); synchronous ones answer on
// the calling thread before they return.
#pragma once

#include <string>
#include <vector>

#include "completioncallback.h"

namespace ns {
struct GetTokenHeader;
struct GetOssUploadAuthInfo;
struct FeedBackInfo;
struct GetOssUploadAuthInfoResponse;
struct UploadInfoOSS;
struct Progress;
}  // namespace ns

class IHttpHelper {
public:
    using Headers = std::vector<std::string>;  // "name:value" lines, sent in order

    virtual ~IHttpHelper() = default;

    // Legacy player binding: POST to vaildUrl(baseUrl) + "/Rest/...".
    virtual void httpGetPlayerList(const std::string& baseUrl, const std::string& body, CompletionCallback cb) = 0;
    virtual void httpIsCommonCloud(const std::string& baseUrl, const std::string& body, CompletionCallback cb) = 0;
    virtual void httpGetPlayerIdentifier(const std::string& baseUrl, const std::string& token,
                                         const std::string& body, CompletionCallback cb) = 0;
    virtual void httpIsExistPlayerName(const std::string& baseUrl, const std::string& token,
                                       const std::string& body, CompletionCallback cb) = 0;
    virtual void httpBindPlayer(const std::string& baseUrl, const std::string& token, const std::string& body,
                                CompletionCallback cb) = 0;
    virtual void httpGetToken(const std::string& baseUrl, const std::string& body, CompletionCallback cb) = 0;

    // Upload gateway and object storage.
    virtual void httpFeedBackGetToken(const std::string& url, const ns::GetTokenHeader& header,
                                      const std::string& body, CompletionCallback cb) = 0;
    virtual void httpGetOssUploadAuthInfo(const std::string& url, const ns::GetOssUploadAuthInfo& auth,
                                          const std::string& body, CompletionCallback cb) = 0;
    virtual void httpFeedBackInfoUpload(const std::string& url, const ns::FeedBackInfo& info,
                                        const ns::GetOssUploadAuthInfo& auth, const std::string& body,
                                        CompletionCallback cb) = 0;
    virtual void httpUploadFile(const std::string& url, const ns::FeedBackInfo& info,
                                const ns::GetOssUploadAuthInfoResponse& auth, const std::string& namePart,
                                CompletionCallback cb) = 0;

    // Resumable download into a file; synchronous, answers (code, "").
    virtual void httpDownloadFile(const std::string& url, const std::string& localFile, CompletionCallback cb) = 0;
    // false: this object's uploads answer 2106 unsent and running ones stop;
    // true: uploads allowed again.
    virtual void stopUploadFile(bool allow) = 0;
    virtual void httpGet(const std::string& url, CompletionCallback cb) = 0;
    // Stops the downloads and form uploads this object is running (each
    // transfer has its own stop; see terminateTransfer for just one).
    virtual void terminateHttp() = 0;
    virtual void recoverTerminateHttp() = 0;
    virtual ns::Progress getDownloadProgress() = 0;
    virtual ns::Progress getUploadProgress() = 0;
    virtual void httpLogsFileUpload(const std::string& url, const Headers& headers, const std::string& note,
                                    const ns::UploadInfoOSS& info, CompletionCallback cb) = 0;
    virtual void httpGetOssLinkUrl(const std::string& url, const Headers& headers, const std::string& body,
                                   CompletionCallback cb) = 0;
    // Reachability of the upload gateway; blocks at least one second.
    virtual bool checkNetWork() = 0;
    virtual void httpGet(const std::string& url, const Headers& headers, const std::string& body,
                         CompletionCallback cb) = 0;
    virtual void httpLoginQelto(const std::string& url, const Headers& headers, const std::string& body,
                                CompletionCallback cb) = 0;
    virtual void httpGetVerifyCode(const std::string& url, const Headers& headers, const std::string& body,
                                   CompletionCallback cb) = 0;
    virtual void httpRegisterQelto(const std::string& url, const Headers& headers, const std::string& body,
                                   CompletionCallback cb) = 0;
    virtual void httpPost(const std::string& url, const Headers& headers, const std::string& body,
                          CompletionCallback cb) = 0;
    virtual void httpGetQeltoUserInfo(const std::string& url, const Headers& headers, const std::string& body,
                                      CompletionCallback cb) = 0;
    virtual void httpUpdateScreenName(const std::string& url, const Headers& headers, const std::string& body,
                                      CompletionCallback cb) = 0;
    virtual void httpIsExistName(const std::string& url, const Headers& headers, const std::string& body,
                                 CompletionCallback cb) = 0;
    virtual void httpUploadMedias(const std::string& url, const Headers& headers, const std::string& body,
                                  CompletionCallback cb) = 0;
    virtual void httpDelete(const std::string& url, const Headers& headers, const std::string& body,
                            CompletionCallback cb) = 0;
    virtual void httpPut(const std::string& url, const Headers& headers, const std::string& body,
                         CompletionCallback cb) = 0;

    // Stops only the running download or form upload of that local file, so
    // modules sharing one client do not cancel each other's transfers. A
    // client without per-transfer stops stops all it runs.
    virtual void terminateTransfer(const std::string& localFile) {
        (void)localFile;
        terminateHttp();
    }
};
