// A cloud HTTP client for module tests: records every request and answers it
// from the test's handler. The synchronous operations (GET with header
// lines, DELETE) answer on the calling thread before they return; the
// asynchronous ones answer later on a thread of their own, or are held until
// release() when the handler says so.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "http/ihttphelper.h"

namespace dorvan_test {

// One request as the helper saw it, stored in arrival order.
struct RecordedHttpCall {
    std::string method;  // "GET", "POST", "PUT", "DELETE" or the operation's name
    std::string url;
    // Header lines as the caller passed them. The token operations store a single "token:" line
    // here.
    IHttpHelper::Headers headers;
    // The request body; for a download it holds the local file path, for an upload the name part,
    // and for a log upload the note.
    std::string body;
};

// The handler's answer. Its code and text go to the completion callback.
struct RecordedHttpReply {
    // 0 is also what a call gets when no handler is set.
    uint16_t code = 0;
    std::string text;
    bool hold = false;  // asynchronous calls only: answered at release()
};

// Implements every IHttpHelper operation without a network. All recorded calls stay in memory for
// the helper's lifetime.
class RecordingHttpHelper : public IHttpHelper {
public:
    using Handler = std::function<RecordedHttpReply(const RecordedHttpCall&)>;

    RecordingHttpHelper();
    ~RecordingHttpHelper() override;  // answers held calls and joins the answering threads

    // Later calls use the new handler. A call already inside record keeps the handler it copied.
    void setHandler(Handler handler);
    // A snapshot of all calls so far, in recording order.
    std::vector<RecordedHttpCall> calls() const;
    // Calls whose URL contains `part`.
    std::vector<RecordedHttpCall> calls(const std::string& part) const;
    // Answers every held call now.
    void release();

    // httpDownloadFile, the header-taking httpGet, httpGetQeltoUserInfo and httpDelete answer
    // synchronously; every other request operation answers through answerLater.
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
    void recoverTerminateHttp() override;
    ns::Progress getDownloadProgress() override;
    ns::Progress getUploadProgress() override;
    void httpLogsFileUpload(const std::string& url, const Headers& headers, const std::string& note,
                            const ns::UploadInfoOSS& info, CompletionCallback cb) override;
    void httpGetOssLinkUrl(const std::string& url, const Headers& headers, const std::string& body,
                           CompletionCallback cb) override;
    // Always returns true.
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

private:
    // A reply waiting for release(), with the callback that receives it.
    struct Held {
        RecordedHttpReply reply;
        CompletionCallback cb;
    };
    // Stores the call and returns the handler's reply, or a default reply when no handler is set.
    RecordedHttpReply record(RecordedHttpCall call);
    void answerNow(RecordedHttpCall call, const CompletionCallback& cb);
    void answerLater(RecordedHttpCall call, CompletionCallback cb);

    // Guards the four fields below; it is mutable so that calls() can lock it in a const method.
    mutable std::mutex m_mutex;
    Handler m_handler;
    std::vector<RecordedHttpCall> m_calls;
    // Filled by answerLater for held replies and emptied by release().
    std::vector<Held> m_held;
    // One thread per asynchronous reply that is not held. They are joined only in the destructor,
    // so they accumulate during a test.
    std::vector<std::thread> m_threads;
};

}  // namespace dorvan_test
