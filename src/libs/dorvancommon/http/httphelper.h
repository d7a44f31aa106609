// The kit's cloud HTTP client: every operation hands its request to the
// transfer engine and turns the engine's answer into the caller's callback.
// Keeps no login state, token or base URL of its own.
#pragma once

#include <string>

#include <QObject>

#include "http/httpttools.h"
#include "http/ihttphelper.h"

Q_DECLARE_INTERFACE(IHttpHelper, "dorvan.IHttpHelper")

class HttpHelper : public QObject, public IHttpHelper {
    Q_OBJECT
    Q_INTERFACES(IHttpHelper)

public:
    HttpHelper();
    ~HttpHelper() override;

    void httpGetPlayerList(const std::string& baseUrl, const std::string& body, CompletionCallback cb) override;
    void httpIsCommonCloud(const std::string& baseUrl, const std::string& body, CompletionCallback cb) override;
    void httpGetPlayerIdentifier(const std::string& baseUrl, const std::string& token, const std::string& body,
                                 CompletionCallback cb) override;
    void httpIsExistPlayerName(const std::string& baseUrl, const std::string& token, const std::string& body,
                               CompletionCallback cb) override;
    void httpBindPlayer(const std::string& baseUrl, const std::string& token, const std::string& body,
                        CompletionCallback cb) override;
    void httpGetToken(const std::string& baseUrl, const std::string& body, CompletionCallback cb) override;

    void httpFeedBackGetToken(const std::string& url, const ns::GetTokenHeader& header, const std::string& body,
                              CompletionCallback cb) override;
    void httpGetOssUploadAuthInfo(const std::string& url, const ns::GetOssUploadAuthInfo& auth,
                                  const std::string& body, CompletionCallback cb) override;
    void httpFeedBackInfoUpload(const std::string& url, const ns::FeedBackInfo& info,
                                const ns::GetOssUploadAuthInfo& auth, const std::string& body,
                                CompletionCallback cb) override;
    void httpUploadFile(const std::string& url, const ns::FeedBackInfo& info,
                        const ns::GetOssUploadAuthInfoResponse& auth, const std::string& namePart,
                        CompletionCallback cb) override;

    void httpDownloadFile(const std::string& url, const std::string& localFile, CompletionCallback cb) override;
    void stopUploadFile(bool allow) override;
    void httpGet(const std::string& url, CompletionCallback cb) override;
    void terminateHttp() override;
    // Exit path: ends this helper's transfers and requests for good.
    void shutdown();
    void recoverTerminateHttp() override;
    ns::Progress getDownloadProgress() override;
    ns::Progress getUploadProgress() override;
    void httpLogsFileUpload(const std::string& url, const Headers& headers, const std::string& note,
                            const ns::UploadInfoOSS& info, CompletionCallback cb) override;
    void httpGetOssLinkUrl(const std::string& url, const Headers& headers, const std::string& body,
                           CompletionCallback cb) override;
    bool checkNetWork() override;
    void httpGet(const std::string& url, const Headers& headers, const std::string& body,
                 CompletionCallback cb) override;
    void httpLoginQelto(const std::string& url, const Headers& headers, const std::string& body,
                        CompletionCallback cb) override;
    void httpGetVerifyCode(const std::string& url, const Headers& headers, const std::string& body,
                           CompletionCallback cb) override;
    void httpRegisterQelto(const std::string& url, const Headers& headers, const std::string& body,
                           CompletionCallback cb) override;
    void httpPost(const std::string& url, const Headers& headers, const std::string& body,
                  CompletionCallback cb) override;
    void httpGetQeltoUserInfo(const std::string& url, const Headers& headers, const std::string& body,
                              CompletionCallback cb) override;
    void httpUpdateScreenName(const std::string& url, const Headers& headers, const std::string& body,
                              CompletionCallback cb) override;
    void httpIsExistName(const std::string& url, const Headers& headers, const std::string& body,
                         CompletionCallback cb) override;
    void httpUploadMedias(const std::string& url, const Headers& headers, const std::string& body,
                          CompletionCallback cb) override;
    void httpDelete(const std::string& url, const Headers& headers, const std::string& body,
                    CompletionCallback cb) override;
    void httpPut(const std::string& url, const Headers& headers, const std::string& body,
                 CompletionCallback cb) override;
    void terminateTransfer(const std::string& localFile) override;

    // Start-up list refreshes: asynchronous; the list is stored only when the
    // reply has the list's shape, else the built-in list applies. `done`, when
    // given, is called with the transfer's code once the list is stored, and
    // released only after that.
    void httpTimeServerRequest(const std::string& url, CompletionCallback done = nullptr);
    void httpNodeServerRequest(const std::string& url, CompletionCallback done = nullptr);
    void httpQeltoNodeServerRequest(const std::string& url, CompletionCallback done = nullptr);

    // "https://" + url unless url already starts with "http".
    static std::string vaildUrl(const std::string& url);

    // POST of body to vaildUrl(url) as JSON; cloud rule.
    void httpUpLoadUserInfo(const std::string& url, const std::string& body, CompletionCallback cb);

    // Header lines of the gateway requests, in the order they are sent.
    static Headers tokenHeaders(const ns::GetTokenHeader& header);
    static Headers gatewayHeaders(const ns::GetOssUploadAuthInfo& auth);

private:
    void bindingPost(const std::string& baseUrl, const char* path, const std::string* token, const std::string& body,
                     CompletionCallback cb);
    void statusAnswer(bool ok, const std::string& reply, const CompletionCallback& cb);

    httptTools m_tools;
};
