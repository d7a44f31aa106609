// HTTP(S) transfer engine under the cloud client: one fresh libcurl easy
// handle per request, synchronous operations on the caller's thread and
// asynchronous ones on one detached worker each.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "completioncallback.h"

typedef void CURL;  // same typedef as <curl/curl.h>

namespace ns {
struct UploadInfoOSS;
struct FeedBackInfo;
struct GetOssUploadAuthInfoResponse;
}  // namespace ns

// Ordered header lines ("name:value"), handed to libcurl unchanged.
using HttpHeaderLines = std::vector<std::string>;

// One field of the generic form upload: a text, or (isFile) a local path.
struct uploadContent {
    std::string content;
    bool isFile = false;
};

// Code the engine gives a request it refuses to send: one that carries a
// token, password or signature to a plain "http://" address.
constexpr int kHttpRefusedPlainSecret = 1;  // CURLE_UNSUPPORTED_PROTOCOL

class httptTools {
public:
    httptTools();

    // Synchronous operations: libcurl result code, 0 on success.
    int HttpGet(const std::string& url, std::string& response, int timeoutSec);
    // Resumable download: 0, 2020 + libcurl code, 65328, 65374 or 65373.
    uint16_t HttpGet(const std::string& url, const std::string& localFile);
    bool HttpGet(const std::string& url, const HttpHeaderLines& headers, const std::string& ignored,
                 std::string& response);
    int HttpPost(const std::string& url, const HttpHeaderLines& headers, const std::string& body,
                 std::string& response);
    int HttpFeedBackPost(const std::string& url, const HttpHeaderLines& headers, const std::string& body,
                         std::string& response);
    int HttpPut(const std::string& url, const HttpHeaderLines& headers, const std::string& body,
                std::string& response);
    int HttpDelete(const std::string& url, const HttpHeaderLines& headers, const std::string& ignored,
                   std::string& response);
    int HttpFilePost(const std::string& url, const HttpHeaderLines& headers, const std::string& ignored,
                     const ns::UploadInfoOSS& info, std::string& response);
    int HttpLogFilePost(const std::string& url, const HttpHeaderLines& headers, const std::string& note,
                        const ns::UploadInfoOSS& info, std::string& response);
    bool httpUpload(const std::string& url, const HttpHeaderLines& headers,
                    const std::map<std::string, uploadContent>& fields, std::string& response);
    bool httpCheckNetwork();
    int64_t getDownloadFileLenth(const std::string& url);
    // Peer and host verification against "<root>/cacert.pem".
    static void setCacert(CURL* handle);

    // Asynchronous operations: one detached worker each; results only
    // through the callback, on that worker.
    void AsynHttpGet(const std::string& url, const std::string& ignored, CompletionCallback cb);
    void AsynHttpPost(const std::string& url, const HttpHeaderLines& headers, const std::string& body,
                      CompletionCallback cb);
    void AsynHttpPut(const std::string& url, const HttpHeaderLines& headers, const std::string& body,
                     CompletionCallback cb);
    void AsynHttpFeedBackPost(const std::string& url, const HttpHeaderLines& headers, const std::string& body,
                              CompletionCallback cb);
    void AsynHttpFilePost(const std::string& url, const HttpHeaderLines& headers, const ns::FeedBackInfo& info,
                          const ns::GetOssUploadAuthInfoResponse& auth, const std::string& namePart,
                          CompletionCallback cb);

    // Controls. Every download and form upload has its own stop flag; a stop
    // reaches only transfers of this object that are running at that moment.
    void stopUploadFile(bool flag);  // uploads allowed = flag; false also stops running uploads
    void stopHttpOperate();          // stops this object's running downloads and form uploads
    void stopTransfer(const std::string& localFile);  // stops only the transfer of that file
    // For good: running transfers and text requests of this object (and of its
    // workers) end at their next progress report, later ones fail at once.
    void close();
    void recoverHttpOperate();       // nothing to clear: a stop never outlives its transfers

    // (done, total) of this object's last download (counting the part that
    // was already on disk) and of its last form upload.
    std::pair<int64_t, int64_t> getDownloadProgress() const;
    std::pair<int64_t, int64_t> getUploadProgress() const;

    struct State;

private:
    explicit httptTools(std::shared_ptr<State> state);
    using BodySender = int (httptTools::*)(const std::string&, const HttpHeaderLines&, const std::string&,
                                           std::string&);
    // Async POST or PUT: one worker runs `send` and answers like a POST.
    void asynSendBody(BodySender send, const std::string& url, const HttpHeaderLines& headers,
                      const std::string& body, CompletionCallback cb);
    // Shared with the workers, so an object may go while they still run.
    std::shared_ptr<State> m_state;
};
