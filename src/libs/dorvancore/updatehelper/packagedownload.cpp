// Upgrade-package download: resumable, into a temporary file beside the
// target, kept only when its digest matches; its state goes into the
// failed-download rows.
#include <cctype>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "datamanager/idatamanager.h"
#include "dorvancommon.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "filehelper.h"
#include "http/ihttphelper.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/onlineupgraderecords.h"
#include "jsonserializer/transferrecords.h"
#include "modulecommon/reportstream.h"
#include "modulecommon/terminalrequest.h"
#include "spdlogger.h"
#include "updatehelper/packagerules.h"
#include "updatehelper/progresswatch.h"
#include "updatehelper/updatehelper.h"

using modulecommon::ReportStream;

namespace {

// Values written to DownloadCompleted in the failed-download rows: started, finished with a
// matching digest, and failed.
const char* const kDownloadStarted = "1";
const char* const kDownloadMatched = "2";
const char* const kDownloadFailed = "3";
// Polling every 100 ms and reporting on every 20th pass gives a progress report about every 2 s,
// before scaling.
constexpr int64_t kDownloadPollMs = 100;
constexpr int kDownloadReportEvery = 20;
constexpr int64_t kDownloadEndPauseMs = 500;
constexpr int64_t kDownloadSuccessPauseMs = 200;
constexpr int64_t kDownloadStopPauseMs = 500;

// Every pause goes through dorvan::scaledMs, so the real length depends on the configured scale.
void downloadPause(int64_t ms) { std::this_thread::sleep_for(dorvan::scaledMs(ms)); }

// Accepts exactly 32 hexadecimal characters in either case. Anything else is refused before any
// row or file is touched.
bool isDigestText(const std::string& md5) {
    if (md5.size() != 32) return false;
    for (char c : md5)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string progressText(const ns::Progress& p) {
    std::string text;
    ns::to_string(p, text);
    return text;
}

// Puts the verified file in place of whatever was there; false when it cannot.
bool replaceWith(const std::string& temp, const std::string& target) {
    // A temporary path equal to the target needs no rename and counts as success.
    if (temp == target) return true;
    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    return !ec;
}

}  // namespace

// State shared by the requesting thread, the download worker, the progress watch and any stop
// requests. m_download points at the one currently running.
struct UpdateHelper::Download {
    ns::DownloadOnlineFileData request;
    std::string temp;
    std::shared_ptr<ReportStream> stream;
    // Set by runDownload once the transfer call returns; watchDownload's loop ends on it.
    std::atomic<bool> finished{false};
    std::mutex stopMutex;
    bool ended = false;               // guarded by stopMutex
    std::vector<CompletionCallback> stopCallbacks;  // the stops that wait for this download's end
    ProgressWatch watch;
};

// Validates the request and claims the module's single download slot. It updates the
// failed-download rows and skips the transfer when the target file already has the digest.
// Otherwise it starts runDownload on a worker and watchDownload on the progress watch, and the
// final answer comes from endDownload.
void UpdateHelper::downloadUpgradeFile(const std::string& json, CompletionCallback callback) {
    DLOG_DEBUG("downloadUpgradeFile download const string &data:{}", json);
    auto d = std::make_shared<Download>();
    d->stream = ReportStream::make(std::move(callback));
    const CompletionCallback answer = ReportStream::finalCallback(d->stream);
    bool claimed = false;
    modulecommon::guarded(answer, [&] {
        ns::from_string(json, d->request);
        const std::string& md5 = d->request.md5;
        if (!isDigestText(md5) || d->request.address.empty()) {
            DLOG_ERROR("downloadUpgradeFile refused: md5 is no digest or no address");
            d->stream->finish(ERR_PARAM_IS_EXCEPTION);
            return;
        }
        {
            // Only one download runs per module. A second request while one is set ends with
            // ERR_SYSTEM_ERROR and leaves the running one alone.
            std::lock_guard<std::mutex> lk(m_mutex);
            if (m_download) {
                d->stream->finish(ERR_SYSTEM_ERROR);
                return;
            }
            m_download = d;
            claimed = true;
        }
        // Every other package's unfinished row is marked interrupted.
        const int rows = packagerules::leadingInt(m_dataManager.firmwareUpgradeFailedDownloadingGetRowsString());
        const auto state = [&] {
            return packagerules::leadingInt(m_dataManager.firmwareUpgradeFailedDownloadingGetString(md5, DorvanFieldName::DownloadCompleted));
        };
        // Unless this package's row reads kDownloaded, every row is set to failed, this package's
        // own included. state() is read again after this, so the check below sees the value just
        // written.
        if (state() != packagerules::kDownloaded)
            for (int row = 1; row <= rows; ++row)
                m_dataManager.firmwareUpgradeFailedDownloadingSetString(row, DorvanFieldName::DownloadCompleted, kDownloadFailed);
        // A package whose row reads kInterrupted has its rows set to started. Otherwise a new row
        // is appended, created at count+1 and then addressed by the recounted row number.
        if (state() == packagerules::kInterrupted) {
            markPackageRows(md5, kDownloadStarted);
        } else {
            const int n = packagerules::leadingInt(m_dataManager.firmwareUpgradeFailedDownloadingGetRowsString());
            m_dataManager.firmwareUpgradeFailedDownloadingSetString(n + 1, DorvanFieldName::FirmwareMD5, md5);
            const int created = packagerules::leadingInt(m_dataManager.firmwareUpgradeFailedDownloadingGetRowsString());
            m_dataManager.firmwareUpgradeFailedDownloadingSetString(created, DorvanFieldName::DownloadCompleted, kDownloadStarted);
        }
        if (!DorvanCommon::hasInternet()) {
            DLOG_ERROR("lost net work connect");
            markPackageRows(md5, kDownloadFailed);
            d->stream->finish(ERR_NETWORK_CONNECT_FAILED);
            return;
        }
        // The transfer writes to a path derived from the target, with ".nuzip" renamed to ".temp".
        // The target is replaced only after the digest check in endDownload.
        d->temp = FileHelper::getNewPathRenameSuffix(d->request.address, ".nuzip", ".temp");
        // A target that already has the requested digest needs no transfer: its rows are marked
        // matched and the answer is 0.
        if (FileHelper::getFileMD5Code(d->request.address) == md5) {
            markPackageRows(md5, kDownloadMatched);
            d->stream->finish(0);
            return;
        }
        // The watch is started before the worker, and cancelStart undoes that when the worker
        // cannot start.
        d->watch.started();
        if (!modulecommon::startWorker([this, d] { runDownload(d); })) {
            d->watch.cancelStart();
            markPackageRows(md5, kDownloadFailed);
            d->stream->finish(ERR_COMMON);
            return;
        }
        // If the watch cannot run, the download still proceeds, only without progress reports.
        if (!d->watch.run([this, d] { watchDownload(d); })) DLOG_WARN("download progress not watched");
    });
    // An early end leaves the module idle.
    if (claimed && d->stream->finished()) {
        std::lock_guard<std::mutex> lk(m_mutex);
        if (m_download == d) m_download.reset();
    }
}

// Runs the blocking transfer into the temporary file, then marks the download finished. It ends
// the watch and waits for it, pauses, and hands the transfer code to endDownload.
void UpdateHelper::runDownload(const std::shared_ptr<Download>& d) {
    uint16_t code = 0;
    m_httpHelper.httpDownloadFile(d->request.url, d->temp, [&code](uint16_t c, const char*) { code = c; });
    DLOG_DEBUG("downloadUpgradeFile download httpDownloadFile code ={},response={}", code, "");
    d->finished = true;
    d->watch.endAndWait();
    downloadPause(kDownloadEndPauseMs);
    endDownload(d, code, "");
}

void UpdateHelper::watchDownload(const std::shared_ptr<Download>& d) {
    // pass starts at 1, so reports go out on passes 20, 40 and so on. The loop leaves early when
    // pause returns false.
    for (int pass = 1; !d->finished; ++pass) {
        const ns::Progress p = m_httpHelper.getDownloadProgress();
        // finished is checked again so that no report is sent once the transfer has returned.
        if (pass % kDownloadReportEvery == 0 && !d->finished)
            d->stream->progress(ERR_ONLINE_PACKAGE_DOWNLOADING, progressText(p));
        if (!d->watch.pause(dorvan::scaledMs(kDownloadPollMs))) return;
    }
}

// Verifies and places the file or records the failure, clears the module's slot, gives the final
// answer, and then answers every stop request that was waiting.
void UpdateHelper::endDownload(const std::shared_ptr<Download>& d, uint16_t code, const std::string&) {
    const std::string& md5 = d->request.md5;
    // The final answer is given once the module is idle again, so a host may
    // start the next download as soon as it has the answer.
    std::function<void()> answer;
    if (code == 0) {
        const std::string got = FileHelper::getFileMD5Code(d->temp);
        if (got != md5) {
            DLOG_ERROR("downloadUpgradeFile file verify failed, original md5 = {}, cur md5 = {}", md5, got);
            // A wrong file is not resumed from: the next attempt starts afresh.
            FileHelper::deleteFile(d->temp);
            markPackageRows(md5, kDownloadFailed);
            answer = [d] { d->stream->finish(ERR_FILE_VERIFY_FAILED, ""); };
        } else if (!replaceWith(d->temp, d->request.address)) {
            DLOG_ERROR("downloadUpgradeFile cannot put the verified file in place");
            markPackageRows(md5, kDownloadFailed);
            answer = [d] { d->stream->finish(ERR_PACKAGE_DOWNLOAD_FAILED); };
        } else {
            // A last progress report is sent before the success answer.
            d->stream->progress(ERR_ONLINE_PACKAGE_DOWNLOADING, progressText(m_httpHelper.getDownloadProgress()));
            downloadPause(kDownloadSuccessPauseMs);
            markPackageRows(md5, kDownloadMatched);
            answer = [d] { d->stream->finish(0); };
        }
    } else {
        markPackageRows(md5, kDownloadFailed);
        // Send and receive errors answer ERR_NETWORK_CONNECT_FAILED, and an aborted transfer, as
        // caused by a stop, answers ERR_PACKAGE_DOWNLOAD_STOP. Every other nonzero code answers
        // ERR_PACKAGE_DOWNLOAD_FAILED.
        const uint16_t failure = code == ERR_CURLE_SEND_ERROR || code == ERR_CURLE_RECV_ERROR ? ERR_NETWORK_CONNECT_FAILED
                                 : code == ERR_CURLE_ABORTED_BY_CALLBACK                  ? ERR_PACKAGE_DOWNLOAD_STOP
                                                                                          : ERR_PACKAGE_DOWNLOAD_FAILED;
        answer = [d, failure] { d->stream->finish(failure); };
    }
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        if (m_download == d) m_download.reset();
    }
    answer();
    // A stop that met this end is answered whatever the end was.
    std::vector<CompletionCallback> stops;
    {
        std::lock_guard<std::mutex> lk(d->stopMutex);
        // ended is set under the same lock stop requests use, so a stop either joins stopCallbacks
        // before this swap or sees ended and answers itself.
        d->ended = true;
        stops.swap(d->stopCallbacks);
    }
    for (const CompletionCallback& stop : stops) stop(0, descriptionWithError(0).c_str());
}

// With no running download, or one that has already ended, the stop answers 0 at once. Otherwise
// it queues its callback for endDownload, pauses, and aborts the transfer writing to this
// download's temporary path.
void UpdateHelper::stopDownloadUpgradeFile(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string&, CompletionCallback cb) {
            std::shared_ptr<Download> d;
            {
                std::lock_guard<std::mutex> lk(m_mutex);
                d = m_download;
            }
            if (!d) {
                cb(0, descriptionWithError(0).c_str());
                return;
            }
            bool endedAlready = false;
            {
                std::lock_guard<std::mutex> lk(d->stopMutex);
                endedAlready = d->ended;
                if (!endedAlready) d->stopCallbacks.push_back(cb);
            }
            if (endedAlready) {
                cb(0, descriptionWithError(0).c_str());
                return;
            }
            downloadPause(kDownloadStopPauseMs);
            // Only this download: the HTTP client is shared.
            m_httpHelper.terminateTransfer(d->temp);
            // The download may have ended meanwhile: its end answers the stop.
        },
        json, std::move(callback));
}
