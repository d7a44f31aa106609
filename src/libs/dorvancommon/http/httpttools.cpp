/*
 * Runs the HTTP client's requests over libcurl: text requests, resumable file downloads, multipart
 * form uploads, a reachability probe and a header-only length query, each on a fresh easy handle.
 * Every httptTools holds a State through a shared_ptr, so asynchronous workers that copy the
 * pointer keep seeing its stop and closed flags and its progress pairs. Downloads and
 * object-storage form uploads put a Transfer on the state's running list, and the stop methods
 * raise the flags of chosen Transfers, which libcurl sees at its next progress report. Text
 * requests watch only the closed flag, and each async method detaches one thread per call and
 * reports through the completion callback.
 */
#include "httpttools.h"

#include <curl/curl.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <list>
#include <mutex>
#include <system_error>
#include <thread>

#include "curlglobal.h"
#include "datamanager/datamanager.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "httpcodes.h"
#include "httpsecret.h"
#include "jsonserializer/feedbackgateway.h"
#include "jsonserializer/uploadinfooss.h"
#include "logredact.h"
#include "spdlogger.h"

namespace fs = std::filesystem;
using namespace dorvan::http;

namespace {
// Declared ahead so State can list running transfers before Transfer is defined.
struct Transfer;
}

// Per object: the upload switch, the progress of its last download and
// upload, and its running downloads and form uploads, each with a stop flag
// of its own, so a stop reaches exactly the transfers it names.
struct httptTools::State {
    std::atomic<bool> stop{true};  // uploads may run
    std::atomic<bool> closed{false};  // shut down: every transfer ends, none starts
    mutable std::mutex mtx;        // guards the pairs and the running list
    // Bytes done and bytes total of the last download, counted from the file's start with the
    // resume offset included; zeroed when a new download starts.
    std::pair<int64_t, int64_t> download{0, 0};
    // Bytes sent and bytes total of the last object-storage form upload; zeroed when a new one
    // starts.
    std::pair<int64_t, int64_t> upload{0, 0};
    // Raw pointers: each Transfer adds itself in its constructor and removes itself in its
    // destructor, both under mtx.
    std::list<Transfer*> running;
};

namespace {

using State = httptTools::State;

// Host of the upload gateway whose token address the reachability probe asks.
std::string gatewayHost() { return dorvan::Settings::get().uploadGateway; }

// The kit's root directory, as the start-up stored it.
std::string rootDir() { return DataManager::getInstance().getString(DorvanFieldName::SDKRootDir); }

// Looked up under the stored root on every call; an empty root gives "/cacert.pem".
std::string caBundlePath() { return rootDir() + "/cacert.pem"; }

// Seconds become milliseconds in 64 bits before dorvan::scaledMs scales them, so a large second
// count does not overflow the product.
long scaledMsLong(long seconds) { return static_cast<long>(dorvan::scaledMs(int64_t(seconds) * 1000).count()); }

// A zero or negative value leaves that libcurl option unset.
void setTimeouts(CURL* h, long totalSec, long connectSec) {
    if (totalSec > 0) curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, scaledMsLong(totalSec));
    if (connectSec > 0) curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, scaledMsLong(connectSec));
}

// libcurl measures the low-speed window in whole seconds.
void setLowSpeed(CURL* h, long bytesPerSec, long seconds) {
    // Example: if 60 seconds scale to 60000 ms the window is 60 s; a scaled 1500 ms rounds up to 2
    // s, and anything under 1 s still gives 1 s.
    const double scaled = static_cast<double>(scaledMsLong(seconds)) / 1000.0;
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, bytesPerSec);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, std::max(1L, static_cast<long>(std::ceil(scaled))));
}

// Options every request shares: no verbose trace (it prints credentials),
// no signals from worker threads, only HTTP(S) even when a URL comes from a
// cloud reply, and (unless told otherwise) the TLS checks against the root's
// CA bundle.
void setCommon(CURL* h, const std::string& url, bool verify = true) {
    // Verification is set before the URL; getDownloadFileLenth is the one caller here that passes
    // false.
    if (verify) httptTools::setCacert(h);
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // An address without a scheme would otherwise go out as plain http, past
    // the refusal of credentials over http.
    curl_easy_setopt(h, CURLOPT_DEFAULT_PROTOCOL, "https");
}

// Write callback of text replies: appends each block to the std::string given as WRITEDATA and
// returns the byte count, which libcurl takes as success.
size_t receive_data(void* data, size_t size, size_t count, void* text) {
    // A reply too large for memory ends the transfer (write error) instead of
    // throwing through libcurl.
    try {
        static_cast<std::string*>(text)->append(static_cast<const char*>(data), size * count);
    } catch (const std::exception&) {
        return 0;
    }
    return size * count;
}

// Reply sink of the reachability probe: accepts every byte and keeps none.
size_t discard_data(void*, size_t size, size_t count, void*) { return size * count; }

// Owns a libcurl header list built from the caller's lines; no lines leave list null, and it is
// freed at scope end, so it must live until curl_easy_perform returns.
struct HeaderList {
    curl_slist* list = nullptr;
    explicit HeaderList(const HttpHeaderLines& lines) {
        for (const auto& l : lines) list = curl_slist_append(list, l.c_str());
    }
    ~HeaderList() { curl_slist_free_all(list); }
    HeaderList(const HeaderList&) = delete;
    HeaderList& operator=(const HeaderList&) = delete;
};

// A fresh handle per request; libcurl's global set-up is done before the first.
struct Easy {
    // The comma operator runs the global set-up before curl_easy_init; h stays null when no handle
    // could be made, which every user checks.
    CURL* h = (dorvan::curlGlobalInit(), curl_easy_init());
    ~Easy() {
        if (h) curl_easy_cleanup(h);
    }
    Easy() = default;
    Easy(const Easy&) = delete;
    Easy& operator=(const Easy&) = delete;
};

// True, after logging, only when the URL is plain http and the headers or body carry a secret;
// otherwise the request may go ahead.
bool refusePlain(const std::string& url, const HttpHeaderLines& headers, const std::string& body) {
    if (!isPlainHttp(url) || !carriesSecret(headers, body)) return false;
    DLOG_ERROR("refused: credentials over plain http, url={}", url);
    return true;
}

// One transfer that reports progress (file download or form upload); it is
// on its object's running list while it exists.
struct Transfer {
    enum Kind { Download, Upload };
    State* st;
    Kind kind;
    std::string localFile;  // the file written or sent: what a targeted stop names
    // Raised by stopRunning, or at construction when the state is closed; progressCallback reads
    // it without the mutex.
    std::atomic<bool> cancelled{false};
    // download only
    CURL* h = nullptr;
    FILE* file = nullptr;
    // Bytes already on disk when the download began; added to libcurl's counts so progress covers
    // the whole file.
    int64_t offset = 0;
    // started flips on the first body block, and badStatus is fixed then from the response status
    // for the rest of the transfer.
    bool started = false;
    bool badStatus = false;
    // Everything after the colon of a Content-Range header, leading space and line end included;
    // alreadyComplete parses it.
    std::string contentRange;

    // Registers under the mutex: a transfer made after close starts cancelled, and its kind's
    // progress pair is zeroed so readers never see the previous transfer's numbers.
    Transfer(State& s, Kind k, const std::string& path) : st(&s), kind(k), localFile(sameFileKey(path)) {
        std::lock_guard<std::mutex> lk(s.mtx);
        cancelled = s.closed.load();
        (k == Download ? s.download : s.upload) = {0, 0};
        s.running.push_back(this);
    }
    // Leaving the list under the mutex means stopRunning never touches a destroyed Transfer.
    ~Transfer() {
        std::lock_guard<std::mutex> lk(st->mtx);
        st->running.remove(this);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // Lexical normalising only, so "dir/./a.bin" and "dir/a.bin" match in stopTransfer, but a
    // relative and an absolute path to the same file do not.
    static std::string sameFileKey(const std::string& path) { return fs::path(path).lexically_normal().string(); }
};

// Raises the stop flag of the running transfers of `st` that `pick` selects;
// each ends at its next progress report.
template <class Pick>
void stopRunning(State& st, Pick pick) {
    // The lock keeps each listed Transfer alive while its flag is raised.
    std::lock_guard<std::mutex> lk(st.mtx);
    for (Transfer* t : st.running)
        if (pick(*t)) t->cancelled = true;
}

// Progress callback of downloads and form uploads: a nonzero return aborts the transfer, otherwise
// the counts go into the state's pair for that kind.
int progressCallback(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
    // Waits 1 ms on every report, so each report delays the transfer by that much.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    auto* t = static_cast<Transfer*>(user);
    if (t->cancelled) return 1;  // libcurl ends the transfer with code 42
    std::lock_guard<std::mutex> lk(t->st->mtx);
    // Example: resuming at offset 1000 with libcurl reporting 200 of 800 gives download = {1200,
    // 1800}.
    if (t->kind == Transfer::Download)
        t->st->download = {dlNow + t->offset, dlTotal + t->offset};
    else
        t->st->upload = {ulNow, ulTotal};
    return 0;
}

// Progress reports are off by default in libcurl; turning them on is what lets a stop reach the
// transfer.
void setProgress(CURL* h, Transfer& t) {
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, progressCallback);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &t);
}

// Stays 0 when no response arrived, for instance after a failed connect.
long responseStatus(CURL* h) {
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

// Writes a download block to the file; an error status's body never becomes
// file content.
size_t my_write_func(void* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    if (!t->started) {
        t->started = true;
        // Any status outside 200 to 299 makes this and every later block return 0, which libcurl
        // reports as a write error, so the file gets none of that body.
        const long status = responseStatus(t->h);
        t->badStatus = status < 200 || status > 299;
    }
    if (t->badStatus) return 0;
    // fwrite counts items; times size gives bytes, and a short write makes libcurl stop with a
    // write error.
    return fwrite(data, size, count, t->file) * size;
}

// Header callback of downloads: keeps the value of a Content-Range header, its name matched
// case-insensitively, and accepts every line.
size_t header_func(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::string line(data, size * count);
    static const std::string name = "content-range:";
    // The line must be longer than the name, so a bare "content-range:" is skipped.
    if (line.size() > name.size()) {
        std::string head = line.substr(0, name.size());
        for (auto& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (head == name) t->contentRange = line.substr(name.size());
    }
    return size * count;
}

// "bytes */N" with N equal to what is on disk: the file is already whole.
bool alreadyComplete(const Transfer& t) {
    const auto star = t.contentRange.find("*/");
    if (star == std::string::npos || t.offset <= 0) return false;
    try {
        return std::stoll(t.contentRange.substr(star + 2)) == t.offset;
    } catch (...) {
        return false;
    }
}

// Parameters of one runText call; the pointers borrow the caller's objects, which must live until
// runText returns.
struct TextRequest {
    enum Method { Get, Post, Put, Delete };
    Method method;
    const HttpHeaderLines* headers;  // null: no header lines
    const std::string* body;         // null: no body (GET, DELETE)
    // Seconds; 0 leaves the limit unset, as setTimeouts does.
    long timeoutSec;
    long connectSec;
};

// Indexed by enum value, so the names must stay in the order of Method.
const char* methodName(TextRequest::Method m) {
    static const char* const names[] = {"GET", "POST", "PUT", "DELETE"};
    return names[m];
}

// The one path of every text request: refuse credentials over plain http,
// set the method, body, header lines and time-outs, collect the reply.
// Ends a text request of an object that was shut down.
int textProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // Reads only closed, so stopHttpOperate and stopTransfer leave text requests running and only
    // close ends them.
    return static_cast<const State*>(user)->closed ? 1 : 0;
}

// Returns a libcurl code, or kHttpRefusedPlainSecret on refusal; the reply is appended to response
// whatever its HTTP status, which is not checked here.
int runText(const State& st, const std::string& url, const TextRequest& r, std::string& response) {
    // Empty statics are used when the header or body pointer is null, so one code path serves
    // both.
    static const HttpHeaderLines none;
    static const std::string empty;
    const HttpHeaderLines& lines = r.headers ? *r.headers : none;
    const std::string& body = r.body ? *r.body : empty;
    // Bodies carry passwords and verification codes: only their size is logged.
    DLOG_DEBUG("{} {} body={} bytes", methodName(r.method), url, body.size());
    Easy e;
    // Handle failure is checked first, then the plain-http refusal, then closed, so a refused
    // request returns its own code even after close.
    if (!e.h) return CURLE_FAILED_INIT;
    if (refusePlain(url, lines, body)) return kHttpRefusedPlainSecret;
    if (st.closed) return CURLE_ABORTED_BY_CALLBACK;
    setCommon(e.h, url);
    curl_easy_setopt(e.h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e.h, CURLOPT_XFERINFOFUNCTION, textProgress);
    curl_easy_setopt(e.h, CURLOPT_XFERINFODATA, &st);
    // PUT and DELETE replace the method name, POST sets CURLOPT_POST, and GET needs nothing.
    if (r.method == TextRequest::Put || r.method == TextRequest::Delete)
        curl_easy_setopt(e.h, CURLOPT_CUSTOMREQUEST, methodName(r.method));
    if (r.method == TextRequest::Post) curl_easy_setopt(e.h, CURLOPT_POST, 1L);
    // A body is set only when a pointer was given; giving the size first sends bodies with zero
    // bytes inside whole, and POSTFIELDS keeps the pointer, so body must outlive the perform.
    if (r.body) {
        curl_easy_setopt(e.h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(e.h, CURLOPT_POSTFIELDS, body.c_str());
    }
    HeaderList hl(lines);
    if (hl.list) curl_easy_setopt(e.h, CURLOPT_HTTPHEADER, hl.list);
    setTimeouts(e.h, r.timeoutSec, r.connectSec);
    curl_easy_setopt(e.h, CURLOPT_WRITEFUNCTION, receive_data);
    curl_easy_setopt(e.h, CURLOPT_WRITEDATA, &response);
    return curl_easy_perform(e.h);
}

// Text after the last '/', or from that slash on with keepSlash; a path without '/' comes back
// whole. Example: "logs/a.txt" gives "/a.txt" with keepSlash and "a.txt" without.
std::string tailFrom(const std::string& path, bool keepSlash) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return path;
    return path.substr(keepSlash ? slash : slash + 1);
}

// Adds a named text part; curl_mime_data copies the bytes, so text may go away afterwards.
void addTextPart(curl_mime* form, const char* name, const std::string& text) {
    curl_mimepart* p = curl_mime_addpart(form);
    curl_mime_name(p, name);
    curl_mime_data(p, text.data(), text.size());
}

// Object-storage form: the five fields, then the file; a stopped or slow
// transfer ends through the progress report and the low-speed limit.
int runOssForm(State& st, const std::string& url, const HttpHeaderLines& headers, const ns::UploadInfoOSS& info,
               long timeoutSec, std::string& response) {
    Easy e;
    // Registered before the handle check, so even a start that fails zeroes the upload pair.
    Transfer t(st, Transfer::Upload, info.file);
    if (!e.h) return CURLE_FAILED_INIT;
    // A non-empty signature counts as a secret on its own, so a signed form never goes over plain
    // http.
    if (isPlainHttp(url) && (carriesSecret(headers, std::string()) || !info.signature.empty())) {
        DLOG_ERROR("refused: signed form over plain http, url={}", url);
        return kHttpRefusedPlainSecret;
    }
    setCommon(e.h, url);
    curl_easy_setopt(e.h, CURLOPT_POST, 1L);
    HeaderList hl(headers);
    if (hl.list) curl_easy_setopt(e.h, CURLOPT_HTTPHEADER, hl.list);

    curl_mime* form = curl_mime_init(e.h);
    addTextPart(form, "OSSAccessKeyId", info.OSSAccessKeyId);
    addTextPart(form, "policy", info.policy);
    addTextPart(form, "signature", info.signature);
    addTextPart(form, "callback", info.callback);
    addTextPart(form, "key", info.key);
    curl_mimepart* file = curl_mime_addpart(form);
    curl_mime_name(file, "file");
    curl_mime_filedata(file, info.file.c_str());
    // The part's file name keeps the leading slash, e.g. "/a.jpg" for "dir/a.jpg".
    curl_mime_filename(file, tailFrom(info.file, true).c_str());
    curl_easy_setopt(e.h, CURLOPT_MIMEPOST, form);

    // Total limit only; HttpLogFilePost passes 0, so only the 1 byte/s for 60 s rule or a stop
    // ends a stalled upload.
    setTimeouts(e.h, timeoutSec, 0);
    setLowSpeed(e.h, 1, 60);
    setProgress(e.h, t);
    curl_easy_setopt(e.h, CURLOPT_WRITEFUNCTION, receive_data);
    curl_easy_setopt(e.h, CURLOPT_WRITEDATA, &response);
    const int code = curl_easy_perform(e.h);
    // Freed only after perform, which reads the form throughout.
    curl_mime_free(form);
    return code;
}

// Returns 0 on success; kDirNotExist, kNoTransferHandle or kLocalFileOpenFailed before any
// transfer; otherwise kTransferCodeBase plus the libcurl code.
uint16_t downloadFile(State& st, const std::string& url, const std::string& localFile) {
    Easy e;
    const fs::path target(localFile);
    std::error_code ec;
    // A bare file name has no parent and skips folder creation.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // Fails when creation reported an error or the parent is still not a folder.
    if (ec || (target.has_parent_path() && !fs::is_directory(target.parent_path(), ec))) {
        DLOG_ERROR("cannot make the folder of {}", localFile);
        return kDirNotExist;
    }
    if (!e.h) return kNoTransferHandle;

    // Registered only after the folder and handle checks, so those early returns never touch the
    // running list.
    Transfer t(st, Transfer::Download, localFile);
    const bool existed = fs::exists(target, ec);
    int64_t offset = 0;
    // The resume offset is the size of an existing regular file; any filesystem error resets it to
    // 0.
    if (existed && fs::is_regular_file(target, ec)) offset = static_cast<int64_t>(fs::file_size(target, ec));
    if (ec) offset = 0;
    // Append mode: new bytes always go after what is already on disk, matching the resume offset
    // asked of the server.
    FILE* f = std::fopen(localFile.c_str(), "ab+");
    if (!f) {
        DLOG_ERROR("cannot open {}", localFile);
        return kLocalFileOpenFailed;
    }
    t.h = e.h;
    t.file = f;
    t.offset = offset;

    setCommon(e.h, url);
    // Ten hours in all, 5 s to connect, and fewer than 10 bytes/s for 60 s ends it.
    setTimeouts(e.h, 36000, 5);
    setLowSpeed(e.h, 10, 60);
    setProgress(e.h, t);
    curl_easy_setopt(e.h, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(offset > 0 ? offset : 0));
    curl_easy_setopt(e.h, CURLOPT_WRITEFUNCTION, my_write_func);
    curl_easy_setopt(e.h, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e.h, CURLOPT_HEADERFUNCTION, header_func);
    curl_easy_setopt(e.h, CURLOPT_HEADERDATA, &t);
    int code = curl_easy_perform(e.h);
    // Read here because the 416 and error-status checks below need it.
    const long status = responseStatus(e.h);
    // The last buffered block reaches the disk only here (a full disk shows now).
    const bool stored = std::fclose(f) == 0;

    // libcurl takes a 416 on a resumed request as done; it is, only when the
    // server's size is what is already on disk.
    const bool errorStatus = status != 0 && (status < 200 || status > 299);
    if (status == 416 && alreadyComplete(t)) {
        code = CURLE_OK;
    } else if (errorStatus && (code == CURLE_OK || code == CURLE_WRITE_ERROR || code == CURLE_RANGE_ERROR)) {
        DLOG_ERROR("download answered with HTTP status {}: {}", status, url);
        code = CURLE_HTTP_RETURNED_ERROR;
    }
    // A failed close only replaces success; an earlier error is kept.
    if (code == CURLE_OK && !stored) {
        DLOG_ERROR("cannot write {}", localFile);
        code = CURLE_WRITE_ERROR;
    }
    // A file that did not exist before and is still empty is removed; a file holding any bytes
    // stays for a later resume.
    if (code != CURLE_OK && !existed && fs::exists(target, ec) && fs::file_size(target, ec) == 0) fs::remove(target, ec);
    // Example: a time-out returns kTransferCodeBase + CURLE_OPERATION_TIMEDOUT, cut to 16 bits.
    return code == CURLE_OK ? 0 : static_cast<uint16_t>(kTransferCodeBase + code);
}

// Starts one detached worker; a worker that cannot start fails the call.
template <class F>
void detach(F&& work) {
    // The worker owns copies of its captures, and nothing waits for it.
    std::thread(std::forward<F>(work)).detach();
}

// The text goes out as a C string that is valid only during the call.
void answer(const CompletionCallback& cb, uint16_t code, const std::string& text) {
    if (cb) cb(code, text.c_str());
}

// Answer of the async POST and PUT.
void answerPost(const CompletionCallback& cb, int code, const std::string& reply) {
    // Success gives 0 with the reply and an unresolved host gives kNetworkConnectFailed; any other
    // code, the plain-http refusal included, is passed on as is with kRequestError.
    if (code == CURLE_OK) answer(cb, 0, reply);
    else if (code == CURLE_COULDNT_RESOLVE_HOST) answer(cb, kNetworkConnectFailed, descriptionWithError(kNetworkConnectFailed));
    else answer(cb, static_cast<uint16_t>(code), kRequestError);
}

// The feedback POST: 10 s in all, connect limit unset.
int feedBackPost(const State& st, const std::string& url, const HttpHeaderLines& headers, const std::string& body,
                 std::string& response) {
    return runText(st, url, {TextRequest::Post, &headers, &body, 10, 0}, response);
}

}  // namespace

// Each object made this way gets its own State; the second constructor lets an async worker share
// its caller's.
httptTools::httptTools() : httptTools(std::make_shared<State>()) {}

// Global set-up also runs here, so it is done before this object makes any handle.
httptTools::httptTools(std::shared_ptr<State> state) : m_state(std::move(state)) { dorvan::curlGlobalInit(); }

// Peer and host checks on, against the bundle under the root; libcurl copies string options, so ca
// may go out of scope.
void httptTools::setCacert(CURL* handle) {
    const std::string ca = caBundlePath();
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_CAINFO, ca.c_str());
}

int httptTools::HttpGet(const std::string& url, std::string& response, int timeoutSec) {
    // Answers -1 when no root directory is stored, before any request is made.
    if (rootDir().empty()) return -1;
    return runText(*m_state, url, {TextRequest::Get, nullptr, nullptr, timeoutSec, 5}, response);
}

uint16_t httptTools::HttpGet(const std::string& url, const std::string& localFile) {
    DLOG_DEBUG("download {} -> {}", url, localFile);
    return downloadFile(*m_state, url, localFile);
}

// The third argument is ignored; true only for CURLE_OK, whatever the HTTP status.
bool httptTools::HttpGet(const std::string& url, const HttpHeaderLines& headers, const std::string&,
                         std::string& response) {
    const int code = runText(*m_state, url, {TextRequest::Get, &headers, nullptr, 30, 10}, response);
    if (code != CURLE_OK) DLOG_ERROR("GET failed, url={} code={}", url, code);
    return code == CURLE_OK;
}

int httptTools::HttpPost(const std::string& url, const HttpHeaderLines& headers, const std::string& body,
                         std::string& response) {
    return runText(*m_state, url, {TextRequest::Post, &headers, &body, 30, 0}, response);
}

int httptTools::HttpFeedBackPost(const std::string& url, const HttpHeaderLines& headers, const std::string& body,
                                 std::string& response) {
    return feedBackPost(*m_state, url, headers, body, response);
}

int httptTools::HttpPut(const std::string& url, const HttpHeaderLines& headers, const std::string& body,
                        std::string& response) {
    return runText(*m_state, url, {TextRequest::Put, &headers, &body, 30, 0}, response);
}

// The body argument is ignored: DELETE goes without a body.
int httptTools::HttpDelete(const std::string& url, const HttpHeaderLines& headers, const std::string&,
                           std::string& response) {
    return runText(*m_state, url, {TextRequest::Delete, &headers, nullptr, 10, 0}, response);
}

// The third argument is ignored; the upload may run up to 3600 s.
int httptTools::HttpFilePost(const std::string& url, const HttpHeaderLines& headers, const std::string&,
                             const ns::UploadInfoOSS& info, std::string& response) {
    DLOG_DEBUG("form upload {} file={}", url, info.file);
    return runOssForm(*m_state, url, headers, info, 3600, response);
}

// note is only logged; the upload has no total time limit.
int httptTools::HttpLogFilePost(const std::string& url, const HttpHeaderLines& headers, const std::string& note,
                                const ns::UploadInfoOSS& info, std::string& response) {
    DLOG_DEBUG("form upload {} note={}", url, note);
    return runOssForm(*m_state, url, headers, info, 0, response);
}

// Multipart POST of text fields and at most one file; it is not on the running list, so no stop
// reaches it.
bool httptTools::httpUpload(const std::string& url, const HttpHeaderLines& headers,
                            const std::map<std::string, uploadContent>& fields, std::string& response) {
    Easy e;
    if (!e.h) {
        DLOG_ERROR("no transfer handle");
        return false;
    }
    bool secretField = false;
    // A field counts as a secret only when its value is non-empty and isSecretKey accepts its
    // name.
    for (const auto& f : fields) secretField = secretField || (!f.second.content.empty() && dorvan::isSecretKey(f.first));
    if (isPlainHttp(url) && (secretField || carriesSecret(headers, std::string()))) {
        DLOG_ERROR("refused: credentials over plain http, url={}", url);
        return false;
    }
    setCommon(e.h, url);
    curl_easy_setopt(e.h, CURLOPT_CONNECTTIMEOUT_MS, scaledMsLong(5));
    curl_easy_setopt(e.h, CURLOPT_POST, 1L);
    HeaderList hl(headers);
    if (hl.list) curl_easy_setopt(e.h, CURLOPT_HTTPHEADER, hl.list);

    curl_mime* form = curl_mime_init(e.h);
    const std::pair<const std::string, uploadContent>* filePart = nullptr;
    for (const auto& f : fields) {
        // With several file fields only the last in map order is kept, and text parts go in map
        // order.
        if (f.second.isFile) filePart = &f;
        else addTextPart(form, f.first.c_str(), f.second.content);
    }
    // A file field with an empty name is not added.
    if (filePart && !filePart->first.empty()) {
        curl_mimepart* p = curl_mime_addpart(form);
        curl_mime_name(p, filePart->first.c_str());
        curl_mime_filedata(p, filePart->second.content.c_str());
        // The part's file name drops the slash, e.g. "a.jpg".
        curl_mime_filename(p, tailFrom(filePart->second.content, false).c_str());
    }
    curl_easy_setopt(e.h, CURLOPT_MIMEPOST, form);
    setTimeouts(e.h, 30, 0);
    setLowSpeed(e.h, 1, 60);
    curl_easy_setopt(e.h, CURLOPT_WRITEFUNCTION, receive_data);
    curl_easy_setopt(e.h, CURLOPT_WRITEDATA, &response);
    const int code = curl_easy_perform(e.h);
    curl_mime_free(form);
    if (code != CURLE_OK) DLOG_ERROR("form upload failed, url={} code={}", url, code);
    return code == CURLE_OK;
}

// True only when a GET to the gateway's getToken address completes at the libcurl level; any HTTP
// status counts, since it is not checked.
bool httptTools::httpCheckNetwork() {
    const std::string host = gatewayHost();
    if (host.empty()) {
        DLOG_WARN("no upload gateway configured; reachability not checked");
        return false;
    }
    Easy e;
    if (!e.h) return false;
    setCommon(e.h, "https://" + host + "/app/getToken");
    setTimeouts(e.h, 30, 0);
    curl_easy_setopt(e.h, CURLOPT_WRITEFUNCTION, discard_data);
    // Waits a scaled second before asking.
    std::this_thread::sleep_for(dorvan::scaledMs(1000));
    return curl_easy_perform(e.h) == CURLE_OK;
}

// Header-only request without certificate checks; -1 on any failure, and libcurl's -1 when the
// server gives no length.
int64_t httptTools::getDownloadFileLenth(const std::string& url) {
    Easy e;
    if (!e.h) return -1;
    setCommon(e.h, url, false);
    curl_easy_setopt(e.h, CURLOPT_NOBODY, 1L);
    if (curl_easy_perform(e.h) != CURLE_OK) return -1;
    curl_off_t len = -1;
    if (curl_easy_getinfo(e.h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &len) != CURLE_OK) return -1;
    return static_cast<int64_t>(len);
}

// The second argument is ignored. Up to three GETs of 5 s each, a scaled 500 ms apart, stopping on
// success or after close; -1 (no root directory) is reported as ERR_CALLBACK_TIMEOUT.
void httptTools::AsynHttpGet(const std::string& url, const std::string&, CompletionCallback cb) {
    detach([st = m_state, url, cb = std::move(cb)] {
        // The engine shares the caller's state, so close still ends this worker's requests.
        httptTools engine(st);
        int code = 0;
        std::string reply;
        for (int attempt = 0; attempt < 3; ++attempt) {
            reply.clear();
            code = engine.HttpGet(url, reply, 5);
            if (code == CURLE_OK || st->closed) break;
            std::this_thread::sleep_for(dorvan::scaledMs(500));
        }
        if (code == CURLE_OK) answer(cb, 0, reply);
        else answer(cb, static_cast<uint16_t>(code == -1 ? ERR_CALLBACK_TIMEOUT : code), kRequestError);
    });
}

// send points at HttpPost or HttpPut and runs on an engine sharing the state; with uploads
// switched off (stop false) the worker answers kStopUpload without sending.
void httptTools::asynSendBody(BodySender send, const std::string& url, const HttpHeaderLines& headers,
                              const std::string& body, CompletionCallback cb) {
    // url, headers and body are copied into the worker, so the caller's may be gone when it runs.
    detach([st = m_state, send, url, headers, body, cb = std::move(cb)] {
        if (!st->stop) return answer(cb, kStopUpload, kStopUploadText);
        std::string reply;
        httptTools engine(st);
        answerPost(cb, (engine.*send)(url, headers, body, reply), reply);
    });
}

void httptTools::AsynHttpPost(const std::string& url, const HttpHeaderLines& headers, const std::string& body,
                              CompletionCallback cb) {
    asynSendBody(&httptTools::HttpPost, url, headers, body, std::move(cb));
}

void httptTools::AsynHttpPut(const std::string& url, const HttpHeaderLines& headers, const std::string& body,
                             CompletionCallback cb) {
    asynSendBody(&httptTools::HttpPut, url, headers, body, std::move(cb));
}

// Unlike answerPost, a failed connect joins an unresolved host under kNetworkConnectFailed, a
// time-out gives kGatewayTimeout, and every other failure becomes ERR_COMMON.
void httptTools::AsynHttpFeedBackPost(const std::string& url, const HttpHeaderLines& headers,
                                      const std::string& body, CompletionCallback cb) {
    detach([st = m_state, url, headers, body, cb = std::move(cb)] {
        if (!st->stop) return answer(cb, kStopUpload, kStopUploadText);
        std::string reply;
        const int code = feedBackPost(*st, url, headers, body, reply);
        if (code == CURLE_OK) answer(cb, 0, reply);
        else if (code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_CONNECT)
            answer(cb, kNetworkConnectFailed, descriptionWithError(kNetworkConnectFailed));
        else if (code == CURLE_OPERATION_TIMEDOUT) answer(cb, kGatewayTimeout, descriptionWithError(kGatewayTimeout));
        else answer(cb, ERR_COMMON, kRequestError);
    });
}

// Uploads each attachment in turn as an object-storage form built from the auth reply, answering
// kMediaUploadProgress after each success.
void httptTools::AsynHttpFilePost(const std::string& url, const HttpHeaderLines& headers,
                                  const ns::FeedBackInfo& info, const ns::GetOssUploadAuthInfoResponse& auth,
                                  const std::string& namePart, CompletionCallback cb) {
    detach([st = m_state, url, headers, info, auth, namePart, cb = std::move(cb)] {
        if (!st->stop) return answer(cb, kStopUpload, kStopUploadText);
        std::string error = "upload failed picture:";
        // Never cleared between forms, so each progress answer carries every reply so far,
        // appended.
        std::string replies;
        int code = 0;
        for (const auto& a : info.attacheds) {
            // Once uploads are switched off, the remaining attachments are skipped.
            if (!st->stop) continue;
            ns::UploadInfoOSS form;
            form.OSSAccessKeyId = auth.data.accessid;
            form.policy = auth.data.policy;
            form.signature = auth.data.signature;
            form.callback = auth.data.callback;
            // Example: dir "up", namePart "u1" and attachment "pics/a.jpg" give key "up/u1-a.jpg".
            form.key = auth.data.dir + "/" + namePart + "-" + tailFrom(a.dir, false);
            form.file = a.dir;
            DLOG_DEBUG("form upload {} file={}", url, a.dir);
            code = runOssForm(*st, url, headers, form, 3600, replies);
            // The first failure ends the loop and names its file in the error text.
            if (code != CURLE_OK) {
                error += a.dir;
                break;
            }
            answer(cb, kMediaUploadProgress, replies);
        }
        // Uploads switched off during the run win over any code; then time-out, unresolved host,
        // other failure, and last success with all replies.
        if (!st->stop) answer(cb, kStopUpload, kStopUploadText);
        else if (code == CURLE_OPERATION_TIMEDOUT) answer(cb, kGatewayTimeout, descriptionWithError(kGatewayTimeout));
        else if (code == CURLE_COULDNT_RESOLVE_HOST)
            answer(cb, kNetworkConnectFailed, descriptionWithError(kNetworkConnectFailed));
        else if (code != CURLE_OK) answer(cb, static_cast<uint16_t>(code), error);
        else answer(cb, 0, replies);
    });
}

// false switches uploads off: new async uploads answer kStopUpload and running form uploads are
// cancelled; true only lets new ones start.
void httptTools::stopUploadFile(bool flag) {
    m_state->stop = flag;
    if (!flag) stopRunning(*m_state, [](const Transfer& t) { return t.kind == Transfer::Upload; });
}

// Cancels every running download and form upload of this state; text requests and httpUpload go
// on, and later transfers start normally.
void httptTools::stopHttpOperate() {
    stopRunning(*m_state, [](const Transfer&) { return true; });
}

// Cancels downloads and uploads whose normalised file path equals this one.
void httptTools::stopTransfer(const std::string& localFile) {
    const std::string key = Transfer::sameFileKey(localFile);
    stopRunning(*m_state, [&key](const Transfer& t) { return t.localFile == key; });
}

void httptTools::close() {
    // closed is set before cancelling, so a Transfer made in between starts cancelled; text
    // requests end at their next progress report.
    m_state->closed = true;
    stopHttpOperate();
}

// Does nothing: cancelled transfers are not restarted and closed is never cleared.
void httptTools::recoverHttpOperate() {}

std::pair<int64_t, int64_t> httptTools::getDownloadProgress() const {
    // Read under the mutex so both numbers come from the same report.
    std::lock_guard<std::mutex> lk(m_state->mtx);
    return m_state->download;
}

std::pair<int64_t, int64_t> httptTools::getUploadProgress() const {
    std::lock_guard<std::mutex> lk(m_state->mtx);
    return m_state->upload;
}
