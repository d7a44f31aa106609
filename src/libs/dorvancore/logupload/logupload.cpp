/*
 * Fetches a terminal's log folders over FTP into a local folder and zips it, and separately
 * uploads a log file to object storage and stores a share link for it. The download path runs
 * downloadTerminalLog (check, list), then startDownload, which starts watchDownload and
 * downloadFiles on two threads, then compressLogFiles on a third. The upload path runs
 * uploadTerminalLog, startLogUpload (token and authorisation), logsFileUpload with its progress
 * monitor, getOssLinkUrl and onLinkReply. The latest Download and Upload are kept in m_download
 * and m_upload under m_mutex, so cancelFunction can set their flags. Every progress report and the
 * final answer go through the request's ReportStream.
 */
#include "logupload/logupload.h"

#include <atomic>
#include <mutex>
#include <thread>

#include <QDebug>

#include "datamanager/idatamanager.h"
#include "dorvancommon.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "filehelper.h"
#include "ftp/iftpclient.h"
#include "http/ihttphelper.h"
#include "jsonserializer/cloudprograms.h"
#include "jsonserializer/feedbackgateway.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/logtransferrecords.h"
#include "jsonserializer/taskarray.h"
#include "jsonserializer/transferrecords.h"
#include "jsonserializer/uploadinfooss.h"
#include "logupload/uploadgateway.h"
#include "modulecommon/reportstream.h"
#include "modulecommon/terminalrequest.h"
#include "spdlogger.h"

using modulecommon::ReportStream;

namespace {

// Listing files in filePath, deleted once the terminal folders are listed.
const char* const kLogListFile = "filelist.txt";
const char* const kLogListReplyFile = "filelistresult.txt";
// Stop types compared with stop.type in cancelFunction.
const char* const kLogCancelDownload = "downLoadTerminalLog";
const char* const kLogCancelUpload = "upLoadTeminalLog";
const char* const kLogAuthType = "palmolog";
const char* const kLogConnectFailed = "ftp connect failed";
// Lifetime of the requested share link: 86400 s is 24 hours.
constexpr int32_t kLogLinkSeconds = 86400;
// Characters of a terminal log folder's path dropped to name its local subfolder.
constexpr size_t kLogFolderPrefix = 29;

// watchDownload wakes once per tick, so 3 ticks give a progress check every 300 ms and 5 ticks
// give a link check every 500 ms.
constexpr int64_t kLogTickMs = 100;
constexpr int kLogProgressTicks = 3;  // 300 ms
constexpr int kLogWatchTicks = 5;     // 500 ms
// Pause before most final answers and before the upload monitor's polls.
constexpr int64_t kLogSettleMs = 300;
constexpr int64_t kLogFinishPauseMs = 100;
constexpr int64_t kLogUploadFirstReportMs = 600;

// Progress statuses of the download, zip and upload streams.
enum LogStreamStatus : int32_t {
    // Sent as the status inside the progress text; kLogUploaded also goes into the link answer.
    kLogStarting = 0,
    kLogFiles = 1,
    kLogFilesDone = 2,
    kLogZipping = 3,
    kLogZipWritten = 5,
    kLogUploading = 7,
    kLogUploaded = 8,
};

std::string logProgressText(int64_t current, int64_t total, int32_t status) {
    return modulecommon::progressWithStatusText(current, total, status);
}

void logPause(int64_t ms) { std::this_thread::sleep_for(dorvan::scaledMs(ms)); }

// The normal link of a terminal that has a state entry is logged in; one
// without an entry is not judged.
bool logLinkAlive(const std::string& sn) {
    // Reads a fresh copy of the state map on each call, so a change is seen on the next watcher
    // tick.
    const TerminalStateMap states = DorvanCoreCommon::getTerminalStates();
    const auto it = states.find(sn);
    if (it == states.end()) return true;
    const auto link = it->second.find(en_NORMAL);
    // A terminal whose entry has no normal link reads as state 0 and is judged like any other
    // state.
    const int state = link == it->second.end() ? 0 : static_cast<int>(link->second);
    DLOG_DEBUG("Tcard status{}", state);
    return state == static_cast<int>(en_LOGGED_IN);
}

// A share link as the log shows it: without its query, which signs it.
std::string linkWithoutQuery(const std::string& url) { return url.substr(0, url.find('?')); }

}  // namespace

struct LogsDownloadAndUpload::Download {
    ns::DownloadTerminalLogData record;
    std::shared_ptr<ReportStream> stream;
    // Sum of the listed file sizes; the denominator of the download progress.
    int64_t total = 0;
    std::atomic<bool> running{true};  // the monitor reports and watches while set
    // downloadFiles clears running while holding this, so a report already past its running check
    // ends before the clear.
    std::mutex reportMutex;           // no monitor report once running is cleared
    std::atomic<bool> cancelled{false};
    std::atomic<bool> linkLost{false};
    // Bytes of the files already handled; the watcher adds the bytes of the file in flight.
    std::atomic<int64_t> doneBytes{0};
    // cancelFunction ends the FTP transfer only while this is 1; at 4 the zip worker checks
    // cancelled after compressing.
    std::atomic<int> stage{0};  // 1 files, 4 zip
    // Read by the watcher and cancelFunction to name the transfer they terminate.
    modulecommon::GuardedText currentFile;  // local file being transferred

    // filePath "/tmp/x" and fileName "log1" give folder "/tmp/x/log1" and archive
    // "/tmp/x/log1.zip".
    std::string folder() const { return record.filePath + "/" + record.fileName; }
    std::string archive() const { return folder() + ".zip"; }
};

struct LogsDownloadAndUpload::Upload {
    ns::UploadTerminalLogData record;
    std::shared_ptr<ReportStream> stream;
    // Cleared when the form upload answers or is cancelled; the monitor loop stops on it.
    std::atomic<bool> running{true};  // the form upload runs
    std::mutex reportMutex;           // no monitor report once running is cleared
    std::atomic<bool> cancelled{false};
};

LogsDownloadAndUpload::LogsDownloadAndUpload(IDorvanRequester& requester, IDataManager& dataManager,
                                             IFtpClient& ftpClient, IHttpHelper& httpHelper)
    : IModule(requester, dataManager), m_ftpClient(ftpClient), m_httpHelper(httpHelper) {}

LogsDownloadAndUpload::~LogsDownloadAndUpload() = default;

const std::vector<std::string>& LogsDownloadAndUpload::logFolders() {
    // Each path starts with the same 29 characters that kLogFolderPrefix drops, so
    // ".../running_log" is stored under "running_log" and ".../logs/4Gchecklog" under
    // "logs/4Gchecklog".
    static const std::vector<std::string> folders{
        "/sdcard/kelm/dorvan_terminal/running_log", "/sdcard/kelm/dorvan_terminal/play_log",
        "/sdcard/kelm/dorvan_terminal/logs", "/sdcard/kelm/dorvan_terminal/logs/4Gchecklog",
        "/sdcard/kelm/dorvan_terminal/logs/updatelog"};
    return folders;
}

std::string LogsDownloadAndUpload::getSn(const ns::DownloadTerminalLogData& record) {
    ns::Sn sn;
    sn.sn = record.sn;
    std::string text;
    ns::to_string(sn, text);
    return text;
}

ns::FtpParam LogsDownloadAndUpload::getFtpParam(const std::string& sn, const std::string& localPath,
                                                const std::string& remotePath) {
    // Starts from the terminal's stored FTP parameters and overrides only the two paths.
    ns::FtpParam param = modulecommon::terminalFtpParam(m_dataManager, sn);
    param.localPath = localPath;
    param.remotePath = remotePath;
    return param;
}

// ---- download ----------------------------------------------------------------

void LogsDownloadAndUpload::downloadTerminalLog(const std::string& json, CompletionCallback cb) {
    DLOG_DEBUG("LogsDownloadAndUpload::downloadTerminalLog start");
    auto stream = ReportStream::make(std::move(cb));
    // Any answer inside the guarded body goes through the stream, so progress and the final code
    // share one channel.
    const CompletionCallback answer = ReportStream::finalCallback(stream);
    modulecommon::guarded(answer, [&] {
        auto d = std::make_shared<Download>();
        d->stream = stream;
        ns::from_string(json, d->record);
        const ns::DownloadTerminalLogData& r = d->record;
        // The folder name becomes a path below filePath and the zip's name.
        if (!FileHelper::isSafeFileName(r.fileName)) {
            DLOG_ERROR("downloadTerminalLog refused: fileName is no plain file name");
            stream->finish(ERR_PARAM_IS_EXCEPTION);
            return;
        }
        // The stored log facts are reset first, so a download that fails later leaves name and
        // link empty and time "0"; compressLogFiles writes name and size only after a zip
        // succeeds.
        m_dataManager.setStringWithSN(r.sn, DorvanFieldName::screenLogFileName, "");
        m_dataManager.setStringWithSN(r.sn, DorvanFieldName::screenLogUrl, "");
        m_dataManager.setStringWithSN(r.sn, DorvanFieldName::screenLogTime, "0");
        if (!FileHelper::mkPath(d->folder())) {
            stream->finish(ERR_CREATE_LOG_DIR);
            return;
        }
        if (!logLinkAlive(r.sn)) {
            DLOG_ERROR("transferProgram error Tcard network error");
            stream->finish(ERR_NOT_LOGINED);
            return;
        }
        {
            std::lock_guard<std::mutex> lk(m_mutex);
            // Published before the FTP work so cancelFunction can flag it; until stage becomes 1
            // the flag is only read by downloadFiles before each file.
            m_download = d;
        }
        std::vector<ns::DownloadFileInfo> files;
        {
            // The FTP client is shared, so listing holds the session mutex for the whole connect,
            // list and close sequence.
            std::lock_guard<std::mutex> session(modulecommon::ftpSessionMutex());
            DLOG_INFO("LogsDownloadAndUpload::getFileInfo connect FTP");
            const int rc = m_ftpClient.connect(getFtpParam(r.sn, r.filePath, ""));
            if (rc != 0) {
                // -1: no connection could even be started.
                const uint16_t code = rc < 0 ? static_cast<uint16_t>(ERR_CURLE_COULDNT_CONNECT) : static_cast<uint16_t>(rc);
                stream->finish(code, kLogConnectFailed);
                return;
            }
            for (const std::string& remote : logFolders()) {
                const std::vector<ns::FileInfo> listed = m_ftpClient.getFileLists(getFtpParam(r.sn, r.filePath, remote));
                // For remote ".../logs/updatelog" the files go to folder() + "/logs/updatelog".
                const std::string sub = d->folder() + "/" + remote.substr(kLogFolderPrefix);
                // An empty or unreadable remote folder gets no local subfolder.
                if (!listed.empty()) FileHelper::mkPath(sub);
                for (const ns::FileInfo& f : listed) {
                    // A name from the terminal must not lead out of the folder.
                    if (!FileHelper::isSafeFileName(f.name)) {
                        DLOG_WARN("terminal log file skipped: name is no plain file name");
                        continue;
                    }
                    ns::DownloadFileInfo info;
                    info.path = remote + "/" + f.name;
                    info.fileName = f.name;
                    info.size = f.size;
                    info.localPath = sub;
                    DLOG_DEBUG("LogsDownloadAndUpload::downloadTerminalLog all files info {} {}", info.path, info.size);
                    d->total += f.size;
                    files.push_back(std::move(info));
                }
            }
            DLOG_DEBUG("LogsDownloadAndUpload::downloadTerminalLog all logs size{}", d->total);
            // Closed before the session mutex is released; downloadFiles connects again in its own
            // session.
            m_ftpClient.closeFtp();
        }
        // Removes listing files left in filePath.
        FileHelper::deleteFile(r.filePath + "/" + kLogListFile);
        FileHelper::deleteFile(r.filePath + "/" + kLogListReplyFile);
        startDownload(d, files);
    });
}

void LogsDownloadAndUpload::startDownload(const std::shared_ptr<Download>& d,
                                          const std::vector<ns::DownloadFileInfo>& files) {
    DLOG_DEBUG("LogsDownloadAndUpload::downloadTerminalLog downloadFiles start");
    // The first report, status 0 with 0 of 0 bytes, goes out before either thread exists.
    d->stream->progress(0, logProgressText(0, 0, kLogStarting));
    const bool monitor = modulecommon::startWorker([this, d] { watchDownload(d); });
    // The monitor starts first; if it fails the transfer thread is not started, and if the
    // transfer thread fails, clearing running makes the monitor exit before the ERR_COMMON answer.
    if (!monitor || !modulecommon::startWorker([this, d, files] { downloadFiles(d, files); })) {
        d->running = false;
        d->stream->finish(ERR_COMMON);
    }
}

void LogsDownloadAndUpload::watchDownload(const std::shared_ptr<Download>& d) {
    int64_t last = 0;
    // Tick 15 is a multiple of both 3 and 5, so that wake runs both the progress report and the
    // link check.
    for (int tick = 1; d->running; ++tick) {
        logPause(kLogTickMs);
        if (!d->running) break;
        if (tick % kLogProgressTicks == 0) {
            const int64_t done = d->doneBytes + m_ftpClient.getDownloadProgress().m_curBytes;
            // Reports only growth, so a stalled transfer sends nothing.
            if (done > last) {
                const std::string text = logProgressText(done, d->total, kLogFiles);
                std::lock_guard<std::mutex> lk(d->reportMutex);
                // Rechecked under reportMutex because downloadFiles may have cleared running
                // between the loop check and here.
                if (!d->running) break;
                DLOG_INFO("LogsDownloadAndUpload::progressCallback{}", text);
                d->stream->progress(0, text);
                last = done;
            }
        }
        if (tick % kLogWatchTicks == 0 && !logLinkAlive(d->record.sn)) {
            DLOG_ERROR("LogsDownloadAndUpload::downloadFiles error Tcard network error");
            // linkLost tells downloadFiles to stay silent; clearing running and terminating the
            // current file make it leave its loop, and this thread gives the answer after the
            // settle pause.
            d->linkLost = true;
            d->running = false;
            m_ftpClient.terminateTransfer(d->currentFile.get());
            logPause(kLogSettleMs);
            d->stream->finish(ERR_NOT_LOGINED);
            return;
        }
    }
}

void LogsDownloadAndUpload::downloadFiles(const std::shared_ptr<Download>& d,
                                          const std::vector<ns::DownloadFileInfo>& files) {
    d->stage = 1;
    uint16_t failed = 0;
    std::string failedText;
    {
        std::lock_guard<std::mutex> session(modulecommon::ftpSessionMutex());
        m_ftpClient.connect(getFtpParam(d->record.sn, "", ""));
        for (const ns::DownloadFileInfo& f : files) {
            const std::string localFile = f.localPath + "/" + f.fileName;
            // Set before the cancel check so a terminate from the watcher or cancelFunction names
            // the file about to be fetched.
            d->currentFile.set(localFile);
            // A cancel or a lost link between two files ends the download too.
            if (d->cancelled || d->linkLost) {
                failed = ERR_CURLE_ABORTED_BY_CALLBACK;
                failedText = descriptionWithError(failed);
                break;
            }
            DLOG_DEBUG("LogsDownloadAndUpload::downloadTerminalLog all logs path{}", localFile);
            // The callback writes the code and text into failed and failedText, which the steps
            // after the call read.
            m_ftpClient.get(getFtpParam(d->record.sn, localFile, f.path), [&](uint16_t code, const char* text) {
                failed = code;
                failedText = text ? text : "";
            });
            // Counts the whole file once it is handled, so the watcher's sum goes on from here.
            d->doneBytes += f.size;
            // A file that finished even though cancel was set still ends the loop as aborted.
            if (failed == 0 && d->cancelled) {
                failed = ERR_CURLE_ABORTED_BY_CALLBACK;
                failedText = descriptionWithError(failed);
            }
            if (failed != 0) break;
        }
        // Cleared before closing so a later terminate names no file of this download.
        d->currentFile.set("");
        m_ftpClient.closeFtp();
    }
    {
        std::lock_guard<std::mutex> lk(d->reportMutex);
        // Clearing under reportMutex means no monitor report follows this point.
        d->running = false;
    }
    // The watcher that found the link lost gives the answer (65350), whichever
    // of the two threads ends first.
    if (d->linkLost) return;
    logPause(kLogSettleMs);
    if (failed != 0) {
        d->stream->finish(failed, failedText);
        return;
    }
    // 100 percent with status 2, then the zip stage starts.
    d->stream->progress(0, logProgressText(d->total, d->total, kLogFilesDone));
    DLOG_DEBUG("LogsDownloadAndUpload::downloadTerminalLog downloadFiles finish{}", static_cast<int>(kLogFilesDone));
    compressLogFiles(d);
}

void LogsDownloadAndUpload::compressLogFiles(const std::shared_ptr<Download>& d) {
    DLOG_DEBUG("LogsDownloadAndUpload::downloadTerminalLog compressLogFiles start");
    // The watcher may already have answered with a lost link.
    if (d->stream->finished()) return;  // the link was lost meanwhile
    d->stream->progress(0, logProgressText(0, 0, kLogZipping));
    const bool started = modulecommon::startWorker([this, d] {
        d->stage = 4;
        const std::string archive = d->archive();
        // A failed zip removes its partial archive and answers ERR_COMMON.
        if (!FileHelper::compressFile(d->folder(), archive)) {
            DLOG_ERROR("LogsDownloadAndUpload::compressLogFiles zip failed");
            FileHelper::deleteFile(archive);
            d->stream->finish(ERR_COMMON);
            return;
        }
        const int64_t size = FileHelper::getFileSize(archive);
        // The archive size serves as both current and total.
        d->stream->progress(0, logProgressText(size, size, kLogZipWritten));
        DLOG_DEBUG("LogsDownloadAndUpload::compressLogFiles is cancel compressLogFiles{}", d->cancelled.load());
        // A cancel during zipping deletes the finished archive instead of storing it.
        if (d->cancelled) {
            FileHelper::deleteFile(archive);
            d->stream->finish(ERR_CANCEL_TERMINAL_LOG_PROGRESS);
            DLOG_DEBUG("LogsDownloadAndUpload::downloadTerminalLog cancel compressLogFiles");
            return;
        }
        // Name and size are stored only for an archive that was kept; the link fields stay cleared
        // until an upload succeeds.
        m_dataManager.setStringWithSN(d->record.sn, DorvanFieldName::screenLogFileName, d->record.fileName);
        m_dataManager.setStringWithSN(d->record.sn, DorvanFieldName::screenLogFileSize, std::to_string(size));
        logPause(kLogFinishPauseMs);
        d->stream->finish(ERR_DOWNLOAD_TERMINAL_LOG_FINISHED);
    });
    // The zip worker never ran, so this is the only answer.
    if (!started) d->stream->finish(ERR_COMMON);
}

// ---- upload --------------------------------------------------------------------

void LogsDownloadAndUpload::uploadTerminalLog(const std::string& json, CompletionCallback cb) {
    DLOG_DEBUG("LogsDownloadAndUpload::uploadTerminalLog start");
    auto stream = ReportStream::make(std::move(cb));
    const CompletionCallback answer = ReportStream::finalCallback(stream);
    modulecommon::guarded(answer, [&] {
        auto u = std::make_shared<Upload>();
        u->stream = stream;
        ns::from_string(json, u->record);
        // The name becomes part of the object key.
        if (!FileHelper::isSafeFileName(u->record.fileName)) {
            DLOG_ERROR("uploadTerminalLog refused: fileName is no plain file name");
            stream->finish(ERR_PARAM_IS_EXCEPTION);
            return;
        }
        {
            std::lock_guard<std::mutex> lk(m_mutex);
            // Published before the gateway is contacted so a cancel can reach it at any later
            // stage.
            m_upload = u;
        }
        startLogUpload(u);
    });
}

void LogsDownloadAndUpload::startLogUpload(const std::shared_ptr<Upload>& u) {
    const dorvan::Settings& s = dorvan::Settings::get();
    const uploadgateway::Credentials credentials{s.logAppId, s.logAppSecret};
    // Without both credentials and a gateway address nothing is sent, and the answer is
    // ERR_GET_TOKEN.
    if (!credentials.usable() || uploadgateway::address(uploadgateway::kTokenPath).empty()) {
        DLOG_ERROR("terminal log upload: no upload gateway or log credentials set");
        u->stream->finish(ERR_GET_TOKEN);
        return;
    }
    ns::Type type;
    type.type = kLogAuthType;
    std::string authBody;
    ns::to_string(type, authBody);
    const CompletionCallback answer = ReportStream::finalCallback(u->stream);
    // open takes the token and authorisation requests in turn; the first lambda gets the result,
    // the second gets the failed stage.
    uploadgateway::open(
        m_httpHelper, credentials, u->record.sn, authBody,
        [this, u, answer](const uploadgateway::Opened& opened) {
            modulecommon::guarded(answer, [&] {
                // A cancel that came while the gateway was being asked ends here, before any byte
                // is uploaded.
                if (u->cancelled) {
                    logPause(kLogSettleMs);
                    u->stream->finish(ERR_CANCEL_TERMINAL_LOG_UPLOAD);
                    return;
                }
                if (!uploadgateway::isHttpsAddress(opened.auth.data.host)) {
                    DLOG_ERROR("terminal log upload: the authorisation names no https host");
                    u->stream->finish(ERR_GET_OSSINFO);
                    return;
                }
                logsFileUpload(u, opened);
            });
        },
        [u](uploadgateway::Stage stage, uint16_t code, const std::string& text) {
            // A JSON error keeps its own code and text; every other failure becomes ERR_GET_TOKEN
            // at the token stage and ERR_GET_OSSINFO at any other stage.
            if (code == ERR_JSON) {
                u->stream->finish(code, text);
                return;
            }
            u->stream->finish(stage == uploadgateway::Stage::Token ? ERR_GET_TOKEN : ERR_GET_OSSINFO);
        });
}

void LogsDownloadAndUpload::logsFileUpload(const std::shared_ptr<Upload>& u, const uploadgateway::Opened& opened) {
    const IHttpHelper::Headers headers{"Accept:application/json", "Content-Type:multipart/form-data",
                                       "charsets:utf-8", "Expect:"};
    const std::string key = uploadgateway::objectKey(opened.auth, u->record.fileName);
    ns::UploadInfoOSS form;
    form.OSSAccessKeyId = opened.auth.data.accessid;
    form.policy = opened.auth.data.policy;
    form.signature = opened.auth.data.signature;
    form.callback = opened.auth.data.callback;
    form.key = key;
    form.file = u->record.filePath;

    // Waits 600 ms, then every 300 ms reports upload progress only when the byte count grew, a
    // total is known and no cancel was made.
    const bool monitor = modulecommon::startWorker([this, u] {
        logPause(kLogUploadFirstReportMs);
        int64_t last = 0;
        while (u->running) {
            logPause(kLogSettleMs);
            const ns::Progress p = m_httpHelper.getUploadProgress();
            if (p.m_curBytes <= last) continue;
            last = p.m_curBytes;
            if (p.m_totalBytes == 0 || !u->running || u->cancelled) continue;
            const std::string text = logProgressText(p.m_curBytes, p.m_totalBytes, kLogUploading);
            // Same pattern as the download watcher: the completion callback clears running under
            // this mutex, so no report follows it.
            std::lock_guard<std::mutex> lk(u->reportMutex);
            if (!u->running) break;
            DLOG_INFO("LogsDownloadAndUpload::logsFileUpload {}", text);
            u->stream->progress(0, text);
        }
    });
    // Without a monitor the upload is not started and the answer is ERR_COMMON.
    if (!monitor) {
        u->running = false;
        u->stream->finish(ERR_COMMON);
        return;
    }
    // Copied because opened is only borrowed for this call, while the completion needs the token
    // later for the link request.
    const std::string token = opened.token;
    // The form's fields (policy, signature) stay out of the client's log note.
    m_httpHelper.httpLogsFileUpload(opened.auth.data.host, headers, key, form,
                                    [this, u, token, key](uint16_t code, const char* text) {
        {
            // Stops the monitor before any final report is sent.
            std::lock_guard<std::mutex> lk(u->reportMutex);
            u->running = false;
        }
        // A cancel takes precedence over the transfer's own code, which may be the abort that
        // cancelFunction caused.
        if (u->cancelled) {
            logPause(kLogSettleMs);
            u->stream->finish(ERR_CANCEL_TERMINAL_LOG_UPLOAD);
            return;
        }
        if (code != 0) {
            DLOG_ERROR("LogsDownloadAndUpload::logsFileUpload {}", code);
            u->stream->finish(code, text ? text : "");
            return;
        }
        // Size of the local file, reported as both current and total with status 8.
        const int64_t size = FileHelper::getFileSize(u->record.filePath);
        u->stream->progress(0, logProgressText(size, size, kLogUploaded));
        u->stream->progress(0, logProgressText(size, size, kLogUploaded));
        getOssLinkUrl(u, token, key);
    });
}

void LogsDownloadAndUpload::getOssLinkUrl(const std::shared_ptr<Upload>& u, const std::string& token,
                                          const std::string& objectKey) {
    const dorvan::Settings& s = dorvan::Settings::get();
    // The link request is authorised by terminal sn, app id and the token from open.
    const IHttpHelper::Headers headers{"sn:" + u->record.sn, "appid:" + s.logAppId, "token:" + token};
    ns::GetOssLinkInfoData link;
    link.ossKey = objectKey;
    link.expireTime = kLogLinkSeconds;
    std::string body;
    ns::to_string(link, body);
    // The reply is handled inside guarded so a failure while parsing or storing still answers
    // through the stream.
    m_httpHelper.httpGetOssLinkUrl(uploadgateway::address(uploadgateway::kLinkPath), headers, body,
                                   [this, u](uint16_t code, const char* text) {
                                       const CompletionCallback answer = ReportStream::finalCallback(u->stream);
                                       modulecommon::guarded(answer, [&] { onLinkReply(u, code, text ? text : ""); });
                                   });
}

void LogsDownloadAndUpload::onLinkReply(const std::shared_ptr<Upload>& u, uint16_t code, const std::string& text) {
    logPause(kLogSettleMs);
    if (code != 0) {
        u->stream->finish(code, text);
        return;
    }
    ns::FeedBackResult reply;
    ns::from_string(text, reply);
    // A refused link is no link: nothing is stored.
    if (reply.status != 0 || reply.data.empty()) {
        DLOG_ERROR("LogsDownloadAndUpload::getOssLinkUrl no link, status={}", reply.status);
        u->stream->finish(ERR_GET_OSSLINK);
        return;
    }
    DLOG_INFO("LogsDownloadAndUpload::getOssLinkUrldownloadTerminalLogData.sn={}, ScreenLogUr={}", u->record.sn,
              linkWithoutQuery(reply.data));
    // Link and current time are stored together, so getScreenLogInfo shows a non-zero time only
    // for a stored link.
    m_dataManager.setStringWithSN(u->record.sn, DorvanFieldName::screenLogUrl, reply.data);
    m_dataManager.setStringWithSN(u->record.sn, DorvanFieldName::screenLogTime,
                                  DorvanCommon::getCurrentTime2MilliSecond());
    // The last progress carries the full link with status 8; the finished code follows after a
    // short pause.
    ns::LogLinkData answer;
    answer.url = reply.data;
    answer.status = kLogUploaded;
    std::string answerText;
    ns::to_string(answer, answerText);
    u->stream->progress(0, answerText);
    logPause(kLogFinishPauseMs);
    u->stream->finish(ERR_UPLOAD_TERMINAL_LOGS_FINISHED);
}

// ---- cancel, checks, stored facts ---------------------------------------------------

void LogsDownloadAndUpload::cancelFunction(const std::string& json, CompletionCallback cb) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback answer) {
            DLOG_DEBUG("LogsDownloadAndUpload::downloadTerminalLog cancelFunction start");
            ns::StopFunctionData stop;
            ns::from_string(text, stop);
            if (stop.type == kLogCancelDownload) {
                std::shared_ptr<Download> d;
                {
                    std::lock_guard<std::mutex> lk(m_mutex);
                    d = m_download;
                }
                // A finished download is left alone, so a late cancel does not flag it.
                if (d && !d->stream->finished()) {
                    d->cancelled = true;
                    // Only this download's own transfer: the FTP client is shared.
                    if (d->stage == 1) m_ftpClient.terminateTransfer(d->currentFile.get());
                }
            } else if (stop.type == kLogCancelUpload) {
                std::shared_ptr<Upload> u;
                {
                    std::lock_guard<std::mutex> lk(m_mutex);
                    u = m_upload;
                }
                // Only a running upload is cancelled; clearing running stops its monitor, and the
                // transfer of filePath is terminated so its callback answers with the cancel code.
                if (u && !u->stream->finished() && u->running) {
                    u->cancelled = true;
                    u->running = false;
                    m_httpHelper.terminateTransfer(u->record.filePath);
                }
            }
            DLOG_DEBUG("LogsDownloadAndUpload::downloadTerminalLog cancelFunction end1");
            answer(0, descriptionWithError(0).c_str());
            DLOG_DEBUG("LogsDownloadAndUpload::downloadTerminalLog cancelFunction end2");
        },
        json, std::move(cb));
}

void LogsDownloadAndUpload::checkNetwork(const std::string& text, CompletionCallback cb) {
    DorvanCoreCommon::request(
        [this](const std::string& request, CompletionCallback answer) {
            // "1" tests general internet reach; any other text tests the HTTP helper's network
            // check.
            if (request == "1") {
                const bool reachable = DorvanCommon::hasInternet();
                qDebug() << "LogsDownloadAndUpload::checkNetwork2:" << (reachable ? "true" : "false");
                reachable ? answer(0, "success") : answer(1111, "error");
                return;
            }
            const bool reachable = m_httpHelper.checkNetWork();
            qDebug() << "LogsDownloadAndUpload::checkNetwork else:" << (reachable ? "true" : "false");
            reachable ? answer(0, "http success") : answer(ERR_CALLBACK_NO_NETWORK, "http error");
        },
        text, std::move(cb));
}

void LogsDownloadAndUpload::getScreenLogInfo(const std::string& json, CompletionCallback cb) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback answer) {
            std::string sn;
            ns::from_string(text, sn);
            // Accepts only a fully numeric base-10 value: "123" gives 123, while "12a" or "abc"
            // give 0.
            auto number = [this, &sn](DorvanFieldName field) -> int64_t {
                const std::string value = m_dataManager.getStringFromSN(sn, field);
                try {
                    size_t used = 0;
                    const long long n = std::stoll(value, &used, 10);
                    return used == value.size() ? n : 0;
                } catch (...) {
                    return 0;
                }
            };
            ns::ScreenLogInfo info;
            info.screenLogFileName = m_dataManager.getStringFromSN(sn, DorvanFieldName::screenLogFileName);
            info.screenLogUrl = m_dataManager.getStringFromSN(sn, DorvanFieldName::screenLogUrl);
            // "0" after a download starts, the millisecond time once onLinkReply stored a link.
            info.screenLogTime = number(DorvanFieldName::screenLogTime);
            info.screenLogFileSize = number(DorvanFieldName::screenLogFileSize);
            std::string out;
            ns::to_string(info, out);
            answer(0, out.c_str());
        },
        json, std::move(cb));
}
