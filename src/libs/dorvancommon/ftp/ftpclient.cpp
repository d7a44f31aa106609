#include "ftp/ftpclient.h"

#include <curl/curl.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <utility>

#include "curlglobal.h"
#include "datamanager/idatamanager.h"
#include "dorvanerror.h"
#include "jsonserializer/jsonmodel.h"
#include "spdlogger.h"

namespace {

// Shared by every FtpClient of the process.
std::mutex g_ftpMutex;
std::atomic<bool> g_ftpAbort{false};
std::mutex g_ftpProgressMtx;
std::pair<int64_t, int64_t> g_ftpUploadProgress{0, 0};
int64_t g_ftpDownloadedBytes = 0;
std::string g_ftpRunningLocal;  // local file of the running transfer (guarded by g_ftpProgressMtx)

// Marks the start and end of a transfer: a stop of its local file reaches it
// from the start on, and no earlier stop carries over into it.
struct RunningTransfer {
    explicit RunningTransfer(const std::string& localPath) {
        std::lock_guard<std::mutex> lk(g_ftpProgressMtx);
        g_ftpAbort = false;
        g_ftpRunningLocal = localPath;
    }
    ~RunningTransfer() {
        std::lock_guard<std::mutex> lk(g_ftpProgressMtx);
        g_ftpRunningLocal.clear();
    }
    RunningTransfer(const RunningTransfer&) = delete;
    RunningTransfer& operator=(const RunningTransfer&) = delete;
};

CURL* h(void* p) { return static_cast<CURL*>(p); }

// Longest wait for socket activity before libcurl is driven again. A passive
// reply read in the same step as its EPSV leaves the data connect unstarted
// until libcurl runs again, which its own loop does only on a timer (200 ms,
// or up to a second when that timer went by unseen).
constexpr int kPollCapMs = 5;

// curl_easy_perform with a short poll: the handle runs on the given multi
// handle, whose connection cache keeps the connection for the next call.
CURLcode perform(CURLM* multi, CURL* c) {
    if (curl_multi_add_handle(multi, c) != CURLM_OK) return CURLE_FAILED_INIT;
    CURLcode rc = CURLE_RECV_ERROR;
    int running = 1;
    CURLMcode mc = curl_multi_perform(multi, &running);
    while (mc == CURLM_OK && running > 0) {
        mc = curl_multi_poll(multi, nullptr, 0, kPollCapMs, nullptr);
        if (mc == CURLM_OK) mc = curl_multi_perform(multi, &running);
    }
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left))
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == c) rc = msg->data.result;
    if (mc == CURLM_OUT_OF_MEMORY) rc = CURLE_OUT_OF_MEMORY;
    curl_multi_remove_handle(multi, c);
    return rc;
}

// For a handle used once: its connection ends with the call.
CURLcode performOnce(CURL* c) {
    CURLM* multi = curl_multi_init();
    if (!multi) return CURLE_OUT_OF_MEMORY;
    const CURLcode rc = perform(multi, c);
    curl_multi_cleanup(multi);
    return rc;
}

uint16_t transferCode(CURLcode rc) { return rc == CURLE_OK ? 0 : static_cast<uint16_t>(2020 + rc); }

// Percent-encodes a remote path for the URL, segment by segment. Blanks,
// "#", "?" and "%" in terminal file names then reach the server unchanged.
std::string encodePath(const std::string& path) {
    std::string out;
    size_t from = 0;
    for (size_t slash; (slash = path.find('/', from)) != std::string::npos; from = slash + 1)
        out += DorvanCommon::stringUnicode(path.substr(from, slash - from)) + "/";
    return out + DorvanCommon::stringUnicode(path.substr(from));
}

// A remote path may not smuggle further FTP commands.
bool remotePathOk(const std::string& path) { return path.find_first_of(std::string("\r\n\0", 3)) == std::string::npos; }

std::string transferUrl(const ns::FtpParam& p) {
    return "ftp://" + p.hostIp + ":" + std::to_string(p.port) + encodePath(p.remotePath);
}

int ftpProgressCallback(void*, curl_off_t, curl_off_t downloaded, curl_off_t uploadTotal, curl_off_t uploaded) {
    if (g_ftpAbort.load()) return 1;
    std::lock_guard<std::mutex> lk(g_ftpProgressMtx);
    g_ftpUploadProgress = {static_cast<int64_t>(uploaded), static_cast<int64_t>(uploadTotal)};
    g_ftpDownloadedBytes = static_cast<int64_t>(downloaded);
    return 0;
}

size_t writeFunc(void* data, size_t size, size_t count, void* file) {
    return std::fwrite(data, size, count, static_cast<FILE*>(file));
}

size_t readfunc(char* buf, size_t size, size_t count, void* file) {
    FILE* f = static_cast<FILE*>(file);
    const size_t n = std::fread(buf, 1, size * count, f);
    if (n == 0 && std::ferror(f)) return CURL_READFUNC_ABORT;
    return n;
}

size_t discardFunc(void*, size_t size, size_t count, void*) { return size * count; }

size_t getContentLengthFunc(char* line, size_t size, size_t count, void* target) {
    long len = 0;
    const std::string text(line, size * count);
    if (std::sscanf(text.c_str(), "Content-Length: %ld\n", &len) == 1) *static_cast<long*>(target) = len;
    return size * count;
}

size_t write_response(char* line, size_t size, size_t count, void* file) {
    return std::fwrite(line, size, count, static_cast<FILE*>(file));
}

// Options a transfer relies on, set afresh each time: a connection that just
// uploaded must not carry upload settings into a download.
void resetTransferOptions(CURL* c, long responseTimeoutSec) {
    curl_easy_setopt(c, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(c, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(c, CURLOPT_DIRLISTONLY, 0L);
    curl_easy_setopt(c, CURLOPT_APPEND, 0L);
    curl_easy_setopt(c, CURLOPT_FTPPORT, nullptr);
    curl_easy_setopt(c, CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR_NONE));
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(-1));
    curl_easy_setopt(c, CURLOPT_READFUNCTION, nullptr);
    curl_easy_setopt(c, CURLOPT_READDATA, nullptr);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, nullptr);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, nullptr);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, discardFunc);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, nullptr);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 1L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, nullptr);
    curl_easy_setopt(c, CURLOPT_FTP_RESPONSE_TIMEOUT, responseTimeoutSec);
    // A data connection that goes silent ends like a silent reply; otherwise
    // it would hold every FTP operation of the process for ever (a listing
    // cannot even be aborted).
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, responseTimeoutSec > 0 ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, responseTimeoutSec > 0 ? responseTimeoutSec : 0L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
}

}  // namespace

FtpClient::FtpClient(long responseTimeoutSec) : m_responseTimeoutSec(responseTimeoutSec) {}

FtpClient::FtpClient(IDataManager& store, long responseTimeoutSec)
    : m_common(store), m_responseTimeoutSec(responseTimeoutSec) {}

FtpClient::~FtpClient() {
    // An open connection would otherwise leak its socket.
    std::lock_guard<std::mutex> lk(g_ftpMutex);
    release();
}

void FtpClient::release() {
    // The multi handle holds the connection: it goes first, while the easy
    // handle it last ran is still alive.
    if (m_multi) curl_multi_cleanup(static_cast<CURLM*>(m_multi));
    m_multi = nullptr;
    if (m_handle) curl_easy_cleanup(h(m_handle));
    m_handle = nullptr;
}

std::string FtpClient::storedPassword(const std::string& sn) const {
    return m_common.store().getStringFromSN(sn, DorvanFieldName::passWordFtp);
}

int FtpClient::connect(const ns::FtpParam& param) {
    std::lock_guard<std::mutex> lk(g_ftpMutex);
    dorvan::curlGlobalInit();
    release();
    m_handle = curl_easy_init();
    m_multi = curl_multi_init();
    if (!m_handle || !m_multi) {
        release();
        m_lastError = "curl initialization failure!";
        return -1;
    }
    CURL* c = h(m_handle);
    resetTransferOptions(c, m_responseTimeoutSec);
    const std::string password = storedPassword(param.sn);
    curl_easy_setopt(c, CURLOPT_USERNAME, param.username.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.c_str());
    std::string url = "ftp://" + param.hostIp;
    if (param.port != 0) url += ":" + std::to_string(param.port);
    url += "/";
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    // Logging in and listing the login folder proves the credentials.
    const CURLcode rc = perform(static_cast<CURLM*>(m_multi), c);
    if (rc != CURLE_OK) {
        m_lastError = curl_easy_strerror(rc);
        DLOG_ERROR("FtpClient::connect failed: {} ({})", m_lastError, static_cast<int>(rc));
        return static_cast<int>(rc);
    }
    m_connHost = param.hostIp;
    m_connUser = param.username;
    m_connPort = static_cast<uint16_t>(param.port);
    return 0;
}

void FtpClient::closeFtp() {
    std::lock_guard<std::mutex> lk(g_ftpMutex);
    release();
}

void FtpClient::get(const ns::FtpParam& param, CompletionCallback cb) {
    const uint16_t code = remotePathOk(param.remotePath) ? FtpDownload(transferUrl(param), param.localPath)
                                                         : static_cast<uint16_t>(ERR_CURLE_URL_MALFORMAT);
    if (cb) cb(code, descriptionWithError(code).c_str());
}

void FtpClient::put(const ns::FtpParam& param, CompletionCallback cb) {
    const uint16_t code = remotePathOk(param.remotePath)
                              ? FtpUpload(transferUrl(param), param.localPath, m_responseTimeoutSec)
                              : static_cast<uint16_t>(ERR_CURLE_URL_MALFORMAT);
    if (!cb) return;
    if (code == 0) {
        std::string text;
        ns::to_string(param, text);
        cb(0, text.c_str());
    } else {
        cb(code, descriptionWithError(code).c_str());
    }
}

uint16_t FtpClient::FtpDownload(const std::string& remoteUrl, const std::string& localPath) {
    std::lock_guard<std::mutex> lk(g_ftpMutex);
    RunningTransfer running(localPath);
    {
        std::lock_guard<std::mutex> plk(g_ftpProgressMtx);
        g_ftpDownloadedBytes = 0;
    }
    FILE* file = std::fopen(localPath.c_str(), "wb");
    if (!file) {
        DLOG_ERROR("FtpClient::FtpDownload cannot open local file {}", localPath);
        return ERR_FTP_LOCAL_FILE_NOT_EXIST;
    }
    CURLcode rc = CURLE_BAD_FUNCTION_ARGUMENT;
    if (CURL* c = h(m_handle)) {
        resetTransferOptions(c, m_responseTimeoutSec);
        curl_easy_setopt(c, CURLOPT_URL, remoteUrl.c_str());
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, writeFunc);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, file);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, ftpProgressCallback);
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        rc = perform(static_cast<CURLM*>(m_multi), c);
    }
    // The last buffered block reaches the disk only here (a full disk shows now).
    if (std::fclose(file) != 0 && rc == CURLE_OK) rc = CURLE_WRITE_ERROR;
    if (rc != CURLE_OK) DLOG_ERROR("FtpClient::FtpDownload failed: {}", curl_easy_strerror(rc));
    return transferCode(rc);
}

uint16_t FtpClient::FtpUpload(const std::string& remoteUrl, const std::string& localPath, long responseTimeoutSec) {
    std::lock_guard<std::mutex> lk(g_ftpMutex);
    RunningTransfer running(localPath);
    {
        std::lock_guard<std::mutex> plk(g_ftpProgressMtx);
        g_ftpUploadProgress = {0, 0};
    }
    FILE* file = std::fopen(localPath.c_str(), "rb");
    // A folder opens for reading too, but has nothing to send.
    struct stat info {};
    if (file && (::fstat(::fileno(file), &info) != 0 || !S_ISREG(info.st_mode))) {
        std::fclose(file);
        file = nullptr;
    }
    if (!file) {
        DLOG_ERROR("FtpClient::FtpUpload cannot open local file {}", localPath);
        return ERR_FTP_LOCAL_FILE_NOT_EXIST;
    }
    CURL* c = h(m_handle);
    if (!c) {
        std::fclose(file);
        return ERR_CURLE_GOT_NOTHING;
    }
    long contentLength = 0;
    resetTransferOptions(c, responseTimeoutSec);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_URL, remoteUrl.c_str());
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, getContentLengthFunc);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &contentLength);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, discardFunc);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readfunc);
    curl_easy_setopt(c, CURLOPT_READDATA, file);
    curl_easy_setopt(c, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(c, CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR));
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, ftpProgressCallback);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_APPEND, 0L);
    const CURLcode rc = perform(static_cast<CURLM*>(m_multi), c);
    // The header target lives on this stack frame only.
    curl_easy_setopt(c, CURLOPT_HEADERDATA, nullptr);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, nullptr);
    std::fclose(file);
    if (rc != CURLE_OK) DLOG_ERROR("FtpClient::FtpUpload failed: {}", curl_easy_strerror(rc));
    return transferCode(rc);
}

std::vector<ns::FileInfo> FtpClient::getFileLists(const ns::FtpParam& param) {
    std::lock_guard<std::mutex> lk(g_ftpMutex);
    dorvan::curlGlobalInit();
    const std::string listPath = param.localPath + "/filelist.txt";
    const std::string responsePath = param.localPath + "/filelistresult.txt";
    FILE* list = std::fopen(listPath.c_str(), "wb");
    FILE* response = std::fopen(responsePath.c_str(), "wb");
    if (!list || !response) {
        if (list) std::fclose(list);
        if (response) std::fclose(response);
        return {};
    }
    if (CURL* c = remotePathOk(param.remotePath) ? curl_easy_init() : nullptr) {
        std::string url = "ftp://" + param.hostIp;
        if (param.port != 0) url += ":" + std::to_string(param.port);
        url += "/" + encodePath(param.remotePath) + "/";
        const std::string password = storedPassword(param.sn);
        resetTransferOptions(c, m_responseTimeoutSec);
        curl_easy_setopt(c, CURLOPT_URL, url.c_str());
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, writeFunc);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, list);
        curl_easy_setopt(c, CURLOPT_USERNAME, "admin");
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.c_str());
        curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, write_response);
        curl_easy_setopt(c, CURLOPT_HEADERDATA, response);
        const CURLcode rc = performOnce(c);
        if (rc != CURLE_OK) std::fprintf(stderr, "curl_easy_perform() failed: %s\n", curl_easy_strerror(rc));
        curl_easy_cleanup(c);
    }
    std::fclose(list);
    std::fclose(response);
    return m_common.getFTPFileNames(listPath);
}

void FtpClient::terminatePut() {
    DLOG_DEBUG("FtpClient::terminatePut");
    g_ftpAbort = true;
}

void FtpClient::terminateTransfer(const std::string& localPath) {
    std::lock_guard<std::mutex> lk(g_ftpProgressMtx);
    if (localPath.empty() || localPath != g_ftpRunningLocal) return;
    DLOG_DEBUG("FtpClient::terminateTransfer {}", localPath);
    g_ftpAbort = true;
}

ns::Progress FtpClient::getUploadProgress() {
    std::lock_guard<std::mutex> lk(g_ftpProgressMtx);
    ns::Progress p;
    p.m_curBytes = g_ftpUploadProgress.first;
    p.m_totalBytes = g_ftpUploadProgress.second;
    return p;
}

ns::Progress FtpClient::getDownloadProgress() {
    std::lock_guard<std::mutex> lk(g_ftpProgressMtx);
    ns::Progress p;
    p.m_curBytes = g_ftpDownloadedBytes;
    p.m_totalBytes = g_ftpDownloadedBytes;
    std::string text;
    ns::to_string(p, text);
    DLOG_DEBUG("FtpClient::getDownloadProgress {}", text);
    return p;
}
