/*
 * Each public method builds the header lines its request needs, hands the request to the m_tools
 * engine, and usually wraps the caller's callback with makeReplyTranslator, so the caller gets the
 * engine's (code, text) under one HttpReplyRule. Most requests use the engine's asynchronous
 * calls. httpDownloadFile, the four-argument httpGet and httpDelete answer on the calling thread
 * before they return, and the log upload runs on a detached thread. The stop, recover, shutdown
 * and progress calls act on the same engine member. The three start-up list refreshes write into
 * the process-wide DataManager and then call an optional done callback.
 */
#include "httphelper.h"

#include <thread>

#include "datamanager/datamanager.h"
#include "dorvanerror.h"
#include "http/httpcodes.h"
#include "http/httpreplytranslator.h"
#include "http/httpserverlists.h"
#include "jsonserializer/feedbackgateway.h"
#include "jsonserializer/transferrecords.h"
#include "jsonserializer/uploadinfooss.h"
#include "logredact.h"
#include "spdlogger.h"

using namespace dorvan::http;

namespace {

// The whole header line, name and value, as every Headers entry in this file is written.
const char* const kJsonContent = "Content-Type:application/json";

// The start-up lists live in the process-wide store, whichever client
// fetched them.
std::string stored(DorvanFieldName field) { return DataManager::getInstance().getString(field); }
// Both helpers go to the DataManager singleton on each call, and nothing is cached here, so a list
// stored by a handler is visible to the next reader at once.
void store(DorvanFieldName field, const std::string& value) { DataManager::getInstance().setString(field, value); }

// Runs a list's reply handling, then tells the caller that the list is settled.
CompletionCallback thenDone(CompletionCallback handle, CompletionCallback done) {
    // With no done callback the handler is returned as it is, and no wrapping lambda is built.
    if (!done) return handle;
    return [handle = std::move(handle), done = std::move(done)](uint16_t code, const char* text) {
        // The handler runs first, so the list is already in the store when done is told; both get
        // the same code and text.
        handle(code, text);
        done(code, text);
    };
}

}  // namespace

// No Qt parent, so the owner of the helper alone decides its lifetime.
HttpHelper::HttpHelper() : QObject(nullptr) {}

HttpHelper::~HttpHelper() = default;

std::string HttpHelper::vaildUrl(const std::string& url) {
    return url.compare(0, 4, "http") == 0 ? url : "https://" + url;
}

// ---- player binding -----------------------------------------------------

void HttpHelper::bindingPost(const std::string& baseUrl, const char* path, const std::string* token,
                             const std::string& body, CompletionCallback cb) {
    // The JSON content type always goes first; a token line follows only when a token pointer is
    // given.
    Headers lines{kJsonContent};
    if (token) lines.push_back("token:" + *token);
    // Every binding call uses the cloud rule, so any failing transfer reaches the caller as
    // kHostNotFound with "request error", whatever the engine's code was.
    m_tools.AsynHttpPost(vaildUrl(baseUrl) + path, lines, body,
                         makeReplyTranslator(HttpReplyRule::Cloud, std::move(cb)));
}

void HttpHelper::httpGetPlayerList(const std::string& baseUrl, const std::string& body, CompletionCallback cb) {
    // The binding calls differ only in the path under /Rest and in whether a token line is sent;
    // this one sends none.
    bindingPost(baseUrl, "/Rest/Players", nullptr, body, std::move(cb));
}

void HttpHelper::httpIsCommonCloud(const std::string& baseUrl, const std::string& body, CompletionCallback cb) {
    bindingPost(baseUrl, "/Rest/bindUrl", nullptr, body, std::move(cb));
}

void HttpHelper::httpGetPlayerIdentifier(const std::string& baseUrl, const std::string& token,
                                         const std::string& body, CompletionCallback cb) {
    bindingPost(baseUrl, "/Rest/playerIdentifier", &token, body, std::move(cb));
}

void HttpHelper::httpIsExistPlayerName(const std::string& baseUrl, const std::string& token,
                                       const std::string& body, CompletionCallback cb) {
    bindingPost(baseUrl, "/Rest/playerExist", &token, body, std::move(cb));
}

void HttpHelper::httpBindPlayer(const std::string& baseUrl, const std::string& token, const std::string& body,
                                CompletionCallback cb) {
    bindingPost(baseUrl, "/Rest/playerBinding", &token, body, std::move(cb));
}

void HttpHelper::httpGetToken(const std::string& baseUrl, const std::string& body, CompletionCallback cb) {
    bindingPost(baseUrl, "/Rest/Token", nullptr, body, std::move(cb));
}

void HttpHelper::httpUpLoadUserInfo(const std::string& url, const std::string& body, CompletionCallback cb) {
    // Unlike the binding calls, url is the whole address, with no path appended and no token line.
    m_tools.AsynHttpPost(vaildUrl(url), {kJsonContent}, body, makeReplyTranslator(HttpReplyRule::Cloud, std::move(cb)));
}

// ---- upload gateway -------------------------------------------------------

IHttpHelper::Headers HttpHelper::tokenHeaders(const ns::GetTokenHeader& header) {
    // Values are copied in as given, so an empty sn still yields the line "sn:".
    return {"sn:" + header.sn, "appid:" + header.appid};
}

IHttpHelper::Headers HttpHelper::gatewayHeaders(const ns::GetOssUploadAuthInfo& auth) {
    // The sn and appid lines of tokenHeaders, followed by a token line.
    return {"sn:" + auth.sn, "appid:" + auth.appid, "token:" + auth.token};
}

void HttpHelper::httpFeedBackGetToken(const std::string& url, const ns::GetTokenHeader& header,
                                      const std::string& body, CompletionCallback cb) {
    // Gateway rule: ERR_COMMON becomes kFeedBackError with "request error", other failures keep
    // the engine's code and text, and a success with no text also becomes kFeedBackError.
    m_tools.AsynHttpFeedBackPost(url, tokenHeaders(header), body,
                                 makeReplyTranslator(HttpReplyRule::Gateway, std::move(cb)));
}

void HttpHelper::httpGetOssUploadAuthInfo(const std::string& url, const ns::GetOssUploadAuthInfo& auth,
                                          const std::string& body, CompletionCallback cb) {
    // The url is used as given, without vaildUrl, as in every gateway call.
    m_tools.AsynHttpFeedBackPost(url, gatewayHeaders(auth), body,
                                 makeReplyTranslator(HttpReplyRule::Gateway, std::move(cb)));
}

void HttpHelper::httpFeedBackInfoUpload(const std::string& url, const ns::FeedBackInfo&,
                                        const ns::GetOssUploadAuthInfo& auth, const std::string& body,
                                        CompletionCallback cb) {
    // Sent with the same header lines and rule as httpGetOssUploadAuthInfo.
    m_tools.AsynHttpFeedBackPost(url, gatewayHeaders(auth), body,
                                 makeReplyTranslator(HttpReplyRule::Gateway, std::move(cb)));
}

void HttpHelper::httpUploadFile(const std::string& url, const ns::FeedBackInfo& info,
                                const ns::GetOssUploadAuthInfoResponse& auth, const std::string& namePart,
                                CompletionCallback cb) {
    const Headers lines{"Accept:application/json", "Content-Type:multipart/form-data", "charsets:utf-8"};
    // Attachment rule: failures pass through with the engine's own code and text, and a success
    // that carries no text becomes kFeedBackError.
    m_tools.AsynHttpFilePost(url, lines, info, auth, namePart,
                             makeReplyTranslator(HttpReplyRule::Attachment, std::move(cb)));
}

void HttpHelper::httpLogsFileUpload(const std::string& url, const Headers& headers, const std::string& note,
                                    const ns::UploadInfoOSS& info, CompletionCallback cb) {
    // The copy shares this object's stop and progress state.
    std::thread([tools = m_tools, url, headers, note, info, cb = std::move(cb)]() mutable {
        std::string reply;
        // A blocking post, run on the detached thread so that httpLogsFileUpload returns at once.
        // No reply translation is applied, and the int result is narrowed to the callback's
        // uint16_t.
        const int code = tools.HttpLogFilePost(url, headers, note, info, reply);
        // reply lives on the worker thread, so the text pointer the callback gets is valid only
        // until the callback returns.
        if (cb) cb(static_cast<uint16_t>(code), reply.c_str());
    }).detach();
}

void HttpHelper::httpGetOssLinkUrl(const std::string& url, const Headers& headers, const std::string& body,
                                   CompletionCallback cb) {
    // The caller supplies every header line. The cloud rule applies, so any failing transfer
    // becomes kHostNotFound.
    m_tools.AsynHttpPost(url, headers, body, makeReplyTranslator(HttpReplyRule::Cloud, std::move(cb)));
}

// ---- transfers and controls ------------------------------------------------

void HttpHelper::httpDownloadFile(const std::string& url, const std::string& localFile, CompletionCallback cb) {
    // Runs on the calling thread. The callback, if any, gets the engine's code with empty text
    // once the transfer call has returned.
    const uint16_t code = m_tools.HttpGet(url, localFile);
    if (cb) cb(code, "");
}

void HttpHelper::stopUploadFile(bool allow) { m_tools.stopUploadFile(allow); }

void HttpHelper::terminateHttp() {
    DLOG_INFO("************HttpHelper::terminatePut stop http download file");
    // Acts on the engine state that the copies in httpLogsFileUpload share, so it reaches those
    // uploads too.
    m_tools.stopHttpOperate();
}

void HttpHelper::shutdown() { m_tools.close(); }

void HttpHelper::terminateTransfer(const std::string& localFile) {
    DLOG_INFO("HttpHelper::terminateTransfer stop the transfer of {}", localFile);
    m_tools.stopTransfer(localFile);
}

void HttpHelper::recoverTerminateHttp() { m_tools.recoverHttpOperate(); }

ns::Progress HttpHelper::getDownloadProgress() {
    // The engine reports a (current, total) pair, copied field by field into ns::Progress.
    const auto p = m_tools.getDownloadProgress();
    ns::Progress r;
    r.m_curBytes = p.first;
    r.m_totalBytes = p.second;
    return r;
}

ns::Progress HttpHelper::getUploadProgress() {
    const auto p = m_tools.getUploadProgress();
    ns::Progress r;
    r.m_curBytes = p.first;
    r.m_totalBytes = p.second;
    return r;
}

bool HttpHelper::checkNetWork() { return m_tools.httpCheckNetwork(); }

// ---- generic, account, screen and media operations ---------------------------

void HttpHelper::httpGet(const std::string& url, CompletionCallback cb) {
    // Get rule: a success with no text still counts as success (code 0, empty text), and any
    // failure keeps its code with "get failed".
    m_tools.AsynHttpGet(url, "", makeReplyTranslator(HttpReplyRule::Get, std::move(cb)));
}

void HttpHelper::statusAnswer(bool ok, const std::string& reply, const CompletionCallback& cb) {
    // A bool result carries no engine code, so every failure reaches the caller as ERR_COMMON. The
    // reply text is passed on in both cases.
    if (cb) cb(ok ? 0 : ERR_COMMON, reply.c_str());
}

void HttpHelper::httpGet(const std::string& url, const Headers& headers, const std::string& body,
                         CompletionCallback cb) {
    std::string reply;
    // reply is filled before statusAnswer runs, so the callback is called on the calling thread
    // before httpGet returns.
    const bool ok = m_tools.HttpGet(url, headers, body, reply);
    statusAnswer(ok, reply, cb);
}

void HttpHelper::httpGetQeltoUserInfo(const std::string& url, const Headers& headers, const std::string& body,
                                      CompletionCallback cb) {
    // Same request and same answer as the four-argument httpGet.
    httpGet(url, headers, body, std::move(cb));
}

void HttpHelper::httpDelete(const std::string& url, const Headers& headers, const std::string& body,
                            CompletionCallback cb) {
    std::string reply;
    const int code = m_tools.HttpDelete(url, headers, body, reply);
    // The engine's int code only decides success, which needs exactly 0; its value is not passed
    // on.
    statusAnswer(code == 0, reply, cb);
}

void HttpHelper::httpLoginQelto(const std::string& url, const Headers& headers, const std::string& body,
                                CompletionCallback cb) {
    // Login rule: a connect failure keeps kNetworkConnectFailed with "network error", and other
    // failure codes are raised by kTransferCodeBase, so 7 becomes 2027.
    m_tools.AsynHttpPost(url, headers, body, makeReplyTranslator(HttpReplyRule::Login, std::move(cb)));
}

void HttpHelper::httpGetVerifyCode(const std::string& url, const Headers& headers, const std::string& body,
                                   CompletionCallback cb) {
    m_tools.AsynHttpPost(url, headers, body, makeReplyTranslator(HttpReplyRule::Cloud, std::move(cb)));
}

void HttpHelper::httpRegisterQelto(const std::string& url, const Headers& headers, const std::string& body,
                                   CompletionCallback cb) {
    m_tools.AsynHttpPost(url, headers, body, makeReplyTranslator(HttpReplyRule::Cloud, std::move(cb)));
}

void HttpHelper::httpPost(const std::string& url, const Headers& headers, const std::string& body,
                          CompletionCallback cb) {
    // Post rule: failures keep the engine's code, and a connect failure gets its error description
    // instead of "request error".
    m_tools.AsynHttpPost(url, headers, body, makeReplyTranslator(HttpReplyRule::Post, std::move(cb)));
}

void HttpHelper::httpUpdateScreenName(const std::string& url, const Headers& headers, const std::string& body,
                                      CompletionCallback cb) {
    m_tools.AsynHttpPost(url, headers, body, makeReplyTranslator(HttpReplyRule::Cloud, std::move(cb)));
}

void HttpHelper::httpIsExistName(const std::string& url, const Headers& headers, const std::string& body,
                                 CompletionCallback cb) {
    m_tools.AsynHttpPost(url, headers, body, makeReplyTranslator(HttpReplyRule::Cloud, std::move(cb)));
}

void HttpHelper::httpUploadMedias(const std::string& url, const Headers& headers, const std::string& body,
                                  CompletionCallback cb) {
    m_tools.AsynHttpPost(url, headers, body, makeReplyTranslator(HttpReplyRule::Cloud, std::move(cb)));
}

void HttpHelper::httpPut(const std::string& url, const Headers& headers, const std::string& body,
                         CompletionCallback cb) {
    // A PUT under the cloud rule, answered like the cloud POSTs above.
    m_tools.AsynHttpPut(url, headers, body, makeReplyTranslator(HttpReplyRule::Cloud, std::move(cb)));
}

// ---- start-up server lists ---------------------------------------------------

void HttpHelper::httpTimeServerRequest(const std::string& url, CompletionCallback done) {
    DLOG_DEBUG("httpTimeServerRequest --srart -- url = ,{}", url);
    // No translator here: the handler sees the engine's raw code and text.
    m_tools.AsynHttpGet(url, "", thenDone([](uint16_t code, const char* text) {
        // Only a reply with the server-list shape is stored. Anything else falls through to the
        // built-in list, including a success that fails isServerList.
        if (code == 0 && isServerList(text)) {
            store(DorvanFieldName::TIMING_SERVERS_QELTO, text);
            return;
        }
        if (code == 0) DLOG_WARN("httpTimeServerRequest reply is no server list; built-in list kept");
        else DLOG_DEBUG("httpTimeServerRequest request error ,{}", code);
        // Overwrites any list an earlier refresh stored, so every failed refresh leaves the
        // built-in list in place.
        store(DorvanFieldName::TIMING_SERVERS_QELTO, builtinTimeServerList());
    }, std::move(done)));
}

void HttpHelper::httpNodeServerRequest(const std::string& url, CompletionCallback done) {
    DLOG_DEBUG("httpNodeServerRequest --srart -- url = ,{}", url);
    m_tools.AsynHttpGet(url, "", thenDone([](uint16_t code, const char* text) {
        if (code == 0 && isServerList(text)) {
            store(DorvanFieldName::NODE_SERVERS_QELTO, text);
            return;
        }
        if (code == 0) DLOG_WARN("httpNodeServerRequest reply is no server list; built-in list kept");
        else DLOG_DEBUG("httpNodeServerRequest request error ,{}", code);
        // Same pattern as the time list, applied to the node server field.
        store(DorvanFieldName::NODE_SERVERS_QELTO, builtinNodeServerList());
    }, std::move(done)));
}

void HttpHelper::httpQeltoNodeServerRequest(const std::string& url, CompletionCallback done) {
    DLOG_DEBUG("httpQeltoNodeServerRequest --srart -- url = ,{}", url);
    // Seeded before the request, so readers find a table while the request is in flight or when it
    // never answers.
    if (stored(DorvanFieldName::NODE_LIST_QELTO).empty()) {
        DLOG_INFO("HttpHelper::httpQeltoNodeServerRequest db Qelto list is empty");
        store(DorvanFieldName::NODE_LIST_QELTO, builtinNodeTable());
    }
    m_tools.AsynHttpGet(url, "", thenDone([](uint16_t code, const char* text) {
        if (code == 0 && isNodeTable(text)) {
            DLOG_DEBUG("httpQeltoNodeServerRequest reply {}", text);
            store(DorvanFieldName::NODE_LIST_QELTO, text);
            return;
        }
        if (code == 0) DLOG_WARN("httpQeltoNodeServerRequest reply is no node table; stored table kept");
        else DLOG_DEBUG("httpQeltoNodeServerRequest request error ,{}", code);
        // Unlike the two lists above, a failure keeps a table stored earlier. The built-in one is
        // written only when the field is empty at that moment.
        if (stored(DorvanFieldName::NODE_LIST_QELTO).empty()) store(DorvanFieldName::NODE_LIST_QELTO, builtinNodeTable());
    }, std::move(done)));
}
