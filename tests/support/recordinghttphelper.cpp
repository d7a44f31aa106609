/*
 * Every operation builds a RecordedHttpCall holding a verb or operation name, the URL, header
 * lines and a body text. record appends the call to m_calls and asks the current handler for a
 * reply. answerNow calls the callback on the caller's thread. answerLater either parks the reply
 * in m_held until release or starts a thread that calls the callback. One mutex guards the
 * handler, the calls, the held list and the threads; release and answerNow call callbacks outside
 * it.
 */
#include "recordinghttphelper.h"

#include "jsonserializer/transferrecords.h"

namespace dorvan_test {

RecordingHttpHelper::RecordingHttpHelper() = default;

// Held calls are answered first. The thread list is then taken under the lock and joined outside
// it, so an answering callback that needs m_mutex can still finish.
RecordingHttpHelper::~RecordingHttpHelper() {
    release();
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        threads.swap(m_threads);
    }
    for (std::thread& t : threads) t.join();
}

void RecordingHttpHelper::setHandler(Handler handler) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handler = std::move(handler);
}

// Returns a copy, so the caller can read it while answering threads keep recording.
std::vector<RecordedHttpCall> RecordingHttpHelper::calls() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

// Filters a fresh snapshot by substring; an empty part matches every call. Entries are moved out
// of the temporary copy that calls() returns.
std::vector<RecordedHttpCall> RecordingHttpHelper::calls(const std::string& part) const {
    std::vector<RecordedHttpCall> out;
    for (RecordedHttpCall& c : calls())
        if (c.url.find(part) != std::string::npos) out.push_back(std::move(c));
    return out;
}

// Swaps the held list out under the lock and answers outside it, in the order the calls were held.
// Calls held while this runs wait for the next release. Held entries with an empty callback are
// dropped without a call.
void RecordingHttpHelper::release() {
    std::vector<Held> held;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        held.swap(m_held);
    }
    for (Held& h : held)
        if (h.cb) h.cb(h.reply.code, h.reply.text.c_str());
}

// The call is stored before the handler runs. The handler is copied so that it runs without the
// lock. With no handler the reply is the default one: code 0, empty text, not held.
RecordedHttpReply RecordingHttpHelper::record(RecordedHttpCall call) {
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(call);
        handler = m_handler;
    }
    return handler ? handler(call) : RecordedHttpReply{};
}

// Used by the synchronous operations: the callback has run before this returns, and the reply's
// hold flag is ignored.
void RecordingHttpHelper::answerNow(RecordedHttpCall call, const CompletionCallback& cb) {
    const RecordedHttpReply reply = record(std::move(call));
    if (cb) cb(reply.code, reply.text.c_str());
}

// A held reply waits for release(). Otherwise one new thread per call runs the callback; it is
// kept in m_threads for the destructor to join. The reply is copied into the thread, so the text
// pointer passed to cb stays valid during the call.
void RecordingHttpHelper::answerLater(RecordedHttpCall call, CompletionCallback cb) {
    const RecordedHttpReply reply = record(std::move(call));
    std::lock_guard<std::mutex> lock(m_mutex);
    if (reply.hold) {
        m_held.push_back({reply, std::move(cb)});
        return;
    }
    m_threads.emplace_back([reply, cb = std::move(cb)] {
        if (cb) cb(reply.code, reply.text.c_str());
    });
}

// These operations record their own name in the method field, so tests can tell them apart by
// name.
void RecordingHttpHelper::httpGetPlayerList(const std::string& baseUrl, const std::string& body, CompletionCallback cb) {
    answerLater({"httpGetPlayerList", baseUrl, {}, body}, std::move(cb));
}
void RecordingHttpHelper::httpIsCommonCloud(const std::string& baseUrl, const std::string& body, CompletionCallback cb) {
    answerLater({"httpIsCommonCloud", baseUrl, {}, body}, std::move(cb));
}
void RecordingHttpHelper::httpGetPlayerIdentifier(const std::string& baseUrl, const std::string& token,
                                                  const std::string& body, CompletionCallback cb) {
    // The token is recorded as one header line, "token:" followed by the value with no space.
    answerLater({"httpGetPlayerIdentifier", baseUrl, {"token:" + token}, body}, std::move(cb));
}
void RecordingHttpHelper::httpIsExistPlayerName(const std::string& baseUrl, const std::string& token,
                                                const std::string& body, CompletionCallback cb) {
    answerLater({"httpIsExistPlayerName", baseUrl, {"token:" + token}, body}, std::move(cb));
}
void RecordingHttpHelper::httpBindPlayer(const std::string& baseUrl, const std::string& token,
                                         const std::string& body, CompletionCallback cb) {
    answerLater({"httpBindPlayer", baseUrl, {"token:" + token}, body}, std::move(cb));
}
void RecordingHttpHelper::httpGetToken(const std::string& baseUrl, const std::string& body, CompletionCallback cb) {
    answerLater({"httpGetToken", baseUrl, {}, body}, std::move(cb));
}
// The ns header, auth and info arguments are not recorded; only the URL and the body are.
void RecordingHttpHelper::httpFeedBackGetToken(const std::string& url, const ns::GetTokenHeader&,
                                               const std::string& body, CompletionCallback cb) {
    answerLater({"httpFeedBackGetToken", url, {}, body}, std::move(cb));
}
void RecordingHttpHelper::httpGetOssUploadAuthInfo(const std::string& url, const ns::GetOssUploadAuthInfo&,
                                                   const std::string& body, CompletionCallback cb) {
    answerLater({"httpGetOssUploadAuthInfo", url, {}, body}, std::move(cb));
}
void RecordingHttpHelper::httpFeedBackInfoUpload(const std::string& url, const ns::FeedBackInfo&,
                                                 const ns::GetOssUploadAuthInfo&, const std::string& body,
                                                 CompletionCallback cb) {
    answerLater({"httpFeedBackInfoUpload", url, {}, body}, std::move(cb));
}
void RecordingHttpHelper::httpUploadFile(const std::string& url, const ns::FeedBackInfo&,
                                         const ns::GetOssUploadAuthInfoResponse&, const std::string& namePart,
                                         CompletionCallback cb) {
    // namePart is recorded in the body field.
    answerLater({"httpUploadFile", url, {}, namePart}, std::move(cb));
}
void RecordingHttpHelper::httpDownloadFile(const std::string& url, const std::string& localFile,
                                           CompletionCallback cb) {
    // Answered on the caller's thread. The local file path is recorded as the body, and no file is
    // written.
    answerNow({"httpDownloadFile", url, {}, localFile}, cb);
}
// stopUploadFile, terminateHttp and recoverTerminateHttp record nothing, and the progress getters
// return a default-constructed ns::Progress.
void RecordingHttpHelper::stopUploadFile(bool) {}
void RecordingHttpHelper::httpGet(const std::string& url, CompletionCallback cb) {
    answerLater({"GET", url, {}, ""}, std::move(cb));
}
void RecordingHttpHelper::terminateHttp() {}
void RecordingHttpHelper::recoverTerminateHttp() {}
ns::Progress RecordingHttpHelper::getDownloadProgress() { return {}; }
ns::Progress RecordingHttpHelper::getUploadProgress() { return {}; }
void RecordingHttpHelper::httpLogsFileUpload(const std::string& url, const Headers& headers, const std::string& note,
                                             const ns::UploadInfoOSS&, CompletionCallback cb) {
    answerLater({"httpLogsFileUpload", url, headers, note}, std::move(cb));
}
void RecordingHttpHelper::httpGetOssLinkUrl(const std::string& url, const Headers& headers, const std::string& body,
                                            CompletionCallback cb) {
    answerLater({"httpGetOssLinkUrl", url, headers, body}, std::move(cb));
}
bool RecordingHttpHelper::checkNetWork() { return true; }
void RecordingHttpHelper::httpGet(const std::string& url, const Headers& headers, const std::string& body,
                                  CompletionCallback cb) {
    // Unlike the one-argument httpGet, this overload answers before it returns.
    answerNow({"GET", url, headers, body}, cb);
}
// Login, verify code and register are recorded as plain POST with no operation name, so tests find
// them by URL through calls(part).
void RecordingHttpHelper::httpLoginQelto(const std::string& url, const Headers& headers, const std::string& body,
                                         CompletionCallback cb) {
    answerLater({"POST", url, headers, body}, std::move(cb));
}
void RecordingHttpHelper::httpGetVerifyCode(const std::string& url, const Headers& headers, const std::string& body,
                                            CompletionCallback cb) {
    answerLater({"POST", url, headers, body}, std::move(cb));
}
void RecordingHttpHelper::httpRegisterQelto(const std::string& url, const Headers& headers, const std::string& body,
                                            CompletionCallback cb) {
    answerLater({"POST", url, headers, body}, std::move(cb));
}
void RecordingHttpHelper::httpPost(const std::string& url, const Headers& headers, const std::string& body,
                                   CompletionCallback cb) {
    answerLater({"POST", url, headers, body}, std::move(cb));
}
void RecordingHttpHelper::httpGetQeltoUserInfo(const std::string& url, const Headers& headers,
                                               const std::string& body, CompletionCallback cb) {
    // Recorded as GET and answered synchronously.
    answerNow({"GET", url, headers, body}, cb);
}
void RecordingHttpHelper::httpUpdateScreenName(const std::string& url, const Headers& headers,
                                               const std::string& body, CompletionCallback cb) {
    answerLater({"POST", url, headers, body}, std::move(cb));
}
void RecordingHttpHelper::httpIsExistName(const std::string& url, const Headers& headers, const std::string& body,
                                          CompletionCallback cb) {
    answerLater({"POST", url, headers, body}, std::move(cb));
}
void RecordingHttpHelper::httpUploadMedias(const std::string& url, const Headers& headers, const std::string& body,
                                           CompletionCallback cb) {
    answerLater({"POST", url, headers, body}, std::move(cb));
}
void RecordingHttpHelper::httpDelete(const std::string& url, const Headers& headers, const std::string& body,
                                     CompletionCallback cb) {
    // DELETE answers synchronously, while PUT below answers later.
    answerNow({"DELETE", url, headers, body}, cb);
}
void RecordingHttpHelper::httpPut(const std::string& url, const Headers& headers, const std::string& body,
                                  CompletionCallback cb) {
    answerLater({"PUT", url, headers, body}, std::move(cb));
}

}  // namespace dorvan_test
