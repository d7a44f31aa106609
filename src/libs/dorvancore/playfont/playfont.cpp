/*
 * Installs fonts on a terminal by chaining steps: updateFont parses and checks the request, the
 * terminal is asked for its font folder, onFolderReply totals the local file sizes, upload runs
 * the FTP transfer on a worker, and the font detail is then sent as an update command. One shared
 * Install object carries each install through these steps and is read by its progress reporter.
 * m_running and m_pendingReporter, both under m_mutex, let uploadFontsProcess attach a reporter to
 * the running install or hold it for the next one. Listing, the folder query and delete are single
 * terminal requests.
 */
#include "playfont.h"

#include <chrono>
#include <condition_variable>
#include <utility>

#include "datamanager/idatamanager.h"
#include "dorvancommon.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvancorecommon/idorvanrequester.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "filehelper.h"
#include "ftp/iftpclient.h"
#include "jsonserializer/fontrecords.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/transferrecords.h"
#include "modulecommon/settingrequest.h"
#include "modulecommon/terminalcodes.h"
#include "modulecommon/terminalrequest.h"
#include "spdlogger.h"

namespace {

constexpr uint16_t kCmdFont = 51;
constexpr uint16_t kSubFolder = 0;
constexpr uint16_t kSubFontList = 1;
constexpr uint16_t kSubFonts = 2;
// Interval between progress reports, passed through dorvan::scaledMs before use.
constexpr int64_t kReportEveryMs = 500;

constexpr TerminalCommand kFontsDelete{kCmdFont, kSubFonts, kMethodDelete};
constexpr TerminalCommand kFontsUpdate{kCmdFont, kSubFonts, kMethodUpdate};

// Does nothing for an empty callback, and catches anything the callback throws, so a failing
// caller never escapes a worker thread.
void answerCaller(const CompletionCallback& callback, uint16_t code, const std::string& text) {
    if (!callback) return;
    try {
        callback(code, text.c_str());
    } catch (...) {
        DLOG_ERROR("PlayFont: the caller's callback failed");
    }
}

// Used for errors raised here, whose text is the code's standard description.
void answerCaller(const CompletionCallback& callback, uint16_t code) { answerCaller(callback, code, descriptionWithError(code)); }

}  // namespace

// One font install: its parameters, files and byte counts, owned by the
// install so that overlapping installs and their reporters never mix.
struct PlayFont::Install {
    std::string sn;
    std::string localFontPath;
    ns::UpdateFontDetail detail;
    CompletionCallback callback;
    std::string folder;  // the terminal's font folder
    std::vector<std::string> files;
    // Atomic because the reporter thread reads it while the upload thread writes it.
    std::atomic<int64_t> totalBytes{0};
    // Counts only files that were fully put; the file in flight is added from the FTP client's own
    // progress.
    std::atomic<int64_t> sentBytes{0};

    std::mutex mutex;
    std::condition_variable cv;
    // Guarded by mutex; the reporter loops until it turns true.
    bool ended = false;  // the upload is over (or never ran)

    // Sets the flag under the lock and then notifies, so a waiting reporter wakes at once instead
    // of sleeping out its interval.
    void end() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ended = true;
        }
        cv.notify_all();
    }
};

PlayFont::PlayFont(IDorvanRequester& requester, IDataManager& dataManager, IFtpClient& ftp)
    : IModule(requester, dataManager), m_ftp(ftp) {}

ns::FtpParam PlayFont::getFtpParam(const std::string& sn) { return modulecommon::terminalFtpParam(m_dataManager, sn); }

void PlayFont::getFontInfo(const std::string& json, CompletionCallback callback, uint16_t subCode) {
    SettingRequest::query(m_requester, json, TerminalCommand{kCmdFont, subCode, kMethodGet}, std::move(callback));
}

void PlayFont::getPlayFontUploadPath(const std::string& json, CompletionCallback callback) {
    getFontInfo(json, std::move(callback), kSubFolder);
}

void PlayFont::getTerminalFont(const std::string& json, CompletionCallback callback) {
    getFontInfo(json, std::move(callback), kSubFontList);
}

void PlayFont::deleteFont(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendField(m_requester, json, kFontsDelete, std::move(callback), &ns::TerminalFont::taskInfo);
}

// Only a name equal to the one just before it is dropped, and the comparison carries across fonts:
// fonts [{a,b},{b,c}] give a,b,c, but [a,b,a] stays a,b,a.
std::vector<std::string> PlayFont::uploadOrder(const ns::UpdateFontDetail& detail) {
    std::vector<std::string> files;
    std::string previous;
    for (const ns::UpdateFontInfo& font : detail.fonts) {
        for (const std::string& name : font.file) {
            if (name == previous) continue;
            previous = name;
            files.push_back(name);
        }
    }
    return files;
}

void PlayFont::updateFont(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& text, CompletionCallback cb) {
            // Shared so that the reply callback, the upload worker and the reporter all keep the
            // install alive.
            auto install = std::make_shared<Install>();
            ns::UpdateFont request;
            ns::from_string(text, request);
            install->sn = request.sn;
            install->localFontPath = request.localFontPath;
            install->detail = std::move(request.taskInfo);
            install->files = uploadOrder(install->detail);
            // Every name is joined to both folders: it must stay a plain name.
            for (const std::string& name : install->files) {
                if (!FileHelper::isSafeFileName(name)) {
                    DLOG_ERROR("PlayFont::updateFont: font file name is not a plain name");
                    answerCaller(cb, ERR_PARAM_IS_EXCEPTION);
                    return;
                }
            }
            // The callback moves into the install only after the names pass, so the early error
            // above answers through cb.
            install->callback = std::move(cb);
            std::string snText;
            ns::to_string(install->sn, snText);
            // The folder query is built from the sn alone; its reply continues the install.
            getFontInfo(
                snText,
                [this, install](uint16_t code, const char* reply) { onFolderReply(install, code, reply); },
                kSubFolder);
        },
        json, std::move(callback));
}

void PlayFont::onFolderReply(const std::shared_ptr<Install>& install, uint16_t code, const char* text) {
    // A null reply text is treated as empty.
    const std::string reply = text ? text : "";
    if (code != 0) {
        install->end();
        answerCaller(install->callback, code, reply);
        return;
    }
    ns::FontPath folder;
    try {
        ns::from_string(reply, folder);
    } catch (const std::exception& e) {
        install->end();
        answerCaller(install->callback, ERR_JSON, e.what());
        return;
    }
    // A reply that parses but names no folder cannot be uploaded to.
    if (folder.fontPath.empty()) {
        install->end();
        answerCaller(install->callback, ERR_PATH_NOT_EXIST);
        return;
    }
    install->folder = folder.fontPath;
    // The total sums each entry of files, joined to the local folder with "/", and is fixed before
    // the upload starts.
    int64_t total = 0;
    for (const std::string& name : install->files)
        total += DorvanCommon::getSignalFileSize(install->localFontPath + "/" + name);
    install->totalBytes = total;
    upload(install);
}

void PlayFont::upload(const std::shared_ptr<Install>& install) {
    // On the worker, publishing the install and taking any pending reporter happen under one lock,
    // so an uploadFontsProcess call either finds this install or has its callback taken here.
    const bool started = modulecommon::startWorker([this, install] {
        CompletionCallback reporter;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_running = install;
            reporter = std::move(m_pendingReporter);
            m_pendingReporter = nullptr;
        }
        if (reporter) startReporter(install, std::move(reporter));
        const uint16_t error = uploadFontsFile(*install);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Cleared only if no later install has replaced it in the meantime.
            if (m_running == install) m_running.reset();
        }
        // Ended before answering, so the reporter stops whether the upload failed or not.
        install->end();
        if (error != 0) {
            answerCaller(install->callback, error);
            return;
        }
        std::string body;
        ns::to_string(install->detail, body);
        // On success the caller's answer is the terminal's reply to the font-detail update.
        SettingRequest::send(m_requester, install->sn, kFontsUpdate, std::move(body), install->callback);
    });
    // If no worker could start, the install is ended and answered with a system error.
    if (!started) {
        install->end();
        answerCaller(install->callback, ERR_SYSTEM_ERROR);
    }
}

uint16_t PlayFont::uploadFontsFile(Install& install) {
    // The shared FTP session lock is held for the whole transfer, connect to close.
    std::lock_guard<std::mutex> session(modulecommon::ftpSessionMutex());
    ns::FtpParam folder = getFtpParam(install.sn);
    folder.remotePath = install.folder;
    m_ftp.connect(folder);  // a failed connection shows in the first put
    ns::FtpParam param = getFtpParam(install.sn);
    uint16_t error = 0;
    for (const std::string& name : install.files) {
        param.localPath = install.localFontPath + "/" + name;
        param.remotePath = install.folder + "/" + name;
        uint16_t code = 0;
        // The code stays 0 unless the put's callback sets it.
        m_ftp.put(param, [&code](uint16_t c, const char*) { code = c; });
        if (code != 0) {
            DLOG_ERROR("PlayFont::uploadFontsFile put failed: {}", code);
            error = code;
            // The first failing file stops the loop; later files are not tried.
            break;
        }
        install.sentBytes += DorvanCommon::getSignalFileSize(param.localPath);
    }
    // The session is closed on both success and failure.
    m_ftp.closeFtp();
    return error;
}

void PlayFont::uploadFontsProcess(CompletionCallback callback) {
    // An empty callback is ignored rather than stored.
    if (!callback) return;
    std::shared_ptr<Install> running;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        running = m_running;
        if (!running) {
            // With nothing running, the callback waits for the next upload, replacing any callback
            // already waiting.
            m_pendingReporter = std::move(callback);
            return;
        }
    }
    startReporter(running, std::move(callback));
}

// Reports immediately, then after each interval until the install ends; if it has already ended,
// nothing is reported.
void PlayFont::startReporter(const std::shared_ptr<Install>& install, CompletionCallback callback) {
    modulecommon::startWorker([this, install, callback = std::move(callback)] {
        const auto every = dorvan::scaledMs(kReportEveryMs);
        std::unique_lock<std::mutex> lock(install->mutex);
        while (!install->ended) {
            lock.unlock();
            ns::Progress progress;
            // Progress is read without the install's lock; completed files plus the client's count
            // for the current file.
            progress.m_curBytes = install->sentBytes + m_ftp.getUploadProgress().m_curBytes;
            progress.m_totalBytes = install->totalBytes;
            // The sum can pass the total, for example 800 sent plus 300 from the client against
            // 1000, so it is clamped to 1000.
            if (progress.m_curBytes > progress.m_totalBytes) progress.m_curBytes = progress.m_totalBytes;
            std::string text;
            ns::to_string(progress, text);
            answerCaller(callback, 0, text);
            lock.lock();
            install->cv.wait_for(lock, every, [&] { return install->ended; });
        }
    });
}
