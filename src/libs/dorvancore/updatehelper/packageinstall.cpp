// Installing a package on a terminal: the terminal's verification (recent
// firmware), the FTP upload with progress and lost-link watch, then the
// update command; and the stop of a running upload.
#include <mutex>
#include <thread>

#include "datamanager/idatamanager.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvancorecommon/idorvanrequester.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "filehelper.h"
#include "ftp/iftpclient.h"
#include "jsonserializer/apprecords.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/terminalversion.h"
#include "jsonserializer/transferrecords.h"
#include "jsonserializer/updatepackagerecords.h"
#include "jsonserializer/updatetaskrecords.h"
#include "kelmtime.h"
#include "modulecommon/reportstream.h"
#include "modulecommon/settingrequest.h"
#include "modulecommon/terminalcodes.h"
#include "modulecommon/terminalrequest.h"
#include "spdlogger.h"
#include "updatehelper/progresswatch.h"
#include "updatehelper/updatehelper.h"
#include "versioncompute.h"

using modulecommon::ReportStream;

namespace {

// A terminal whose stored productName equals this text is treated as the software player.
const char* const kInstallPlayer = "Tarvine";
// Upload folder on the player terminal. getUpdateDataStr uses the same folder for the task source.
const char* const kInstallPlayerCache = "/sdcard/kelm/dorvan_terminal/cache/";
// Task source folder for terminals other than the player, while their upload goes to the FTP root.
const char* const kInstallCache = "/cache/";
// Terminals whose firmware main version is below this value, compared by VersionCompute, install
// without verification.
const char* const kInstallMinVersion = "1.4.0";
const char* const kInstallQxMarker = "QX";
const char* const kInstallStopText = "stop update";
// Terminal command code sent with both the verify request and the update request.
constexpr uint16_t kInstallCommand = 12;
constexpr int64_t kInstallFirstReportMs = 500;
constexpr int64_t kInstallPollMs = 100;
constexpr int kInstallReportEvery = 20;
// The link check runs from the 62nd consecutive unchanged reading on. That is about 6 s at 100 ms,
// before scaling.
constexpr int kInstallStallPasses = 61;
constexpr int64_t kInstallEndPauseMs = 100;
constexpr int64_t kInstallLostPauseMs = 500;
constexpr int64_t kInstallStopPauseMs = 500;

void installPause(int64_t ms) { std::this_thread::sleep_for(dorvan::scaledMs(ms)); }

// The firmware facts read from a terminal's stored record that decide whether verification is
// needed.
struct Firmware {
    std::string mainVersion;
    std::string productName;
    // Older firmware, and the QX line, install without verification.
    bool verifies() const {
        // For example, mainVersion "1.3.9" gives false, while "1.4.0" with a productName lacking
        // "QX" gives true.
        return productName.find(kInstallQxMarker) == std::string::npos &&
               VersionCompute::versionCompare(mainVersion, kInstallMinVersion) >= 0;
    }
};

// Returns an empty Firmware when the terminal has no stored firmware record; otherwise it parses
// the record.
Firmware storedFirmware(IDataManager& store, const std::string& sn) {
    Firmware f;
    const std::string text = store.getStringFromSN(sn, DorvanFieldName::firmwareInfo);
    if (text.empty()) return f;
    ns::Version4CS version;
    ns::from_string(text, version);
    f.mainVersion = version.mainVersion;
    f.productName = version.productName;
    return f;
}

bool isPlayer(IDataManager& store, const std::string& sn) {
    return store.getStringFromSN(sn, DorvanFieldName::productName) == kInstallPlayer;
}

std::string uploadProgressText(ns::UpdatePackageUploadStatus status, int64_t sent, int64_t total) {
    ns::UpdatePackageUploadProgress p;
    p.status = status;
    p.bytesSent = sent;
    p.bytesTotal = total;
    std::string text;
    ns::to_string(p, text);
    return text;
}

// Returns 0 when the terminal or that link mode is missing from the map; otherwise it returns the
// link state as an int.
int linkState(const TerminalStateMap& states, const std::string& sn, EnTerminalTcpMode mode) {
    const auto it = states.find(sn);
    if (it == states.end()) return 0;
    const auto link = it->second.find(mode);
    return link == it->second.end() ? 0 : static_cast<int>(link->second);
}

}  // namespace

// One installation: parsed request, verification data, FTP parameters and the flags shared by the
// request thread, the upload worker, the progress watch and stop requests.
struct UpdateHelper::Install {
    Kind kind = Kind::App;
    // True for other applications' packages, which skip firmware checks and verification and use
    // the supervisor FTP account.
    bool otherApp = false;
    bool player = false;  // the software player: link 0 alone counts
    std::string data;
    ns::DorvanUpdateInfo info;
    ns::VerifyInfo verify;
    ns::FtpParam param;
    std::shared_ptr<ReportStream> stream;
    // Once true, no progress report is sent and a stop request skips this installation.
    std::atomic<bool> uploadEnded{false};   // the progress watch ends
    std::mutex reportMutex;  // no progress report after the upload's end is handled
    // Set by stopCurrentUpdateTask. It turns the end of the upload into a success answer with
    // "stop update".
    std::atomic<bool> stopRequested{false};
    // Set by watchUpload when a stalled upload's terminal has lost its links, so the aborted
    // transfer is answered as a send error.
    std::atomic<bool> linkLost{false};
    ProgressWatch watch;

    const char* packageType() const { return kind == Kind::OS ? "OS" : "APP"; }
};

// Allows one installation per kind, app or OS. A slot whose stream has already finished may be
// taken over.
bool UpdateHelper::claim(const std::shared_ptr<Install>& in) {
    std::lock_guard<std::mutex> lk(m_mutex);
    std::shared_ptr<Install>& slot = in->kind == Kind::OS ? m_osInstall : m_appInstall;
    if (slot && !slot->stream->finished()) return false;
    slot = in;
    return true;
}

// Clears the slot only if this installation still holds it, so a newer one is never released.
void UpdateHelper::release(const std::shared_ptr<Install>& in) {
    std::lock_guard<std::mutex> lk(m_mutex);
    std::shared_ptr<Install>& slot = in->kind == Kind::OS ? m_osInstall : m_appInstall;
    if (slot == in) slot.reset();
}

void UpdateHelper::updateApp(const std::string& json, CompletionCallback callback) {
    install(Kind::App, false, json, std::move(callback));
}

void UpdateHelper::updateOS(const std::string& json, CompletionCallback callback) {
    install(Kind::OS, false, json, std::move(callback));
}

void UpdateHelper::startUploadApk(const std::string& json, CompletionCallback callback) {
    DLOG_DEBUG("update3rdApp data : {}", json);
    install(Kind::App, true, json, std::move(callback));
}

// Parses the request, claims the slot for its kind, and either uploads straight away or verifies
// with the terminal first. For other applications the apk path and serial number come from a
// separate record.
void UpdateHelper::install(Kind kind, bool otherApp, const std::string& json, CompletionCallback callback) {
    DLOG_DEBUG("UpdateHelper::{} start, data = {}", kind == Kind::OS ? "updateOS" : "updateApp", json);
    auto in = std::make_shared<Install>();
    in->kind = kind;
    in->otherApp = otherApp;
    in->data = json;
    in->stream = ReportStream::make(std::move(callback));
    const CompletionCallback answer = ReportStream::finalCallback(in->stream);
    modulecommon::guarded(answer, [&] {
        if (otherApp) {
            ns::InstalllAppInfo app;
            ns::from_string(json, app);
            in->info.sn = app.sn;
            in->info.filePath = app.apkFile;
        } else {
            ns::from_string(json, in->info);
        }
        in->player = isPlayer(m_dataManager, in->info.sn);
        // Other applications skip the firmware record entirely; an empty Firmware is used.
        const Firmware firmware = otherApp ? Firmware{} : storedFirmware(m_dataManager, in->info.sn);
        if (!claim(in)) {
            DLOG_WARN("an installation of this kind is running; refused");
            in->stream->finish(ERR_SYSTEM_ERROR);
            return;
        }
        if (otherApp) {
            // The version of the application package last described.
            std::lock_guard<std::mutex> lk(m_mutex);
            // Other applications carry the verification info of the last app package that was
            // verified, if any.
            if (m_appVerifyInfo) in->verify = *m_appVerifyInfo;
        }
        // Other applications, the QX line and firmware below 1.4.0 go straight to the upload.
        if (otherApp || !firmware.verifies()) {
            DLOG_DEBUG("UpdateHelper::updateApp terainmal version = {}, don't need verify", firmware.productName);
            startUpload(in);
            return;
        }
        verifyThenUpload(in);
    });
    // Whatever ended the installation early also frees its kind.
    if (in->stream->finished()) release(in);
}

// Reads the package's description from its file, then asks the terminal to verify it and uploads
// only on a zero answer. Description codes 1 and 2 map to a missing path and an unpacking failure,
// and any other nonzero code to an empty description.
void UpdateHelper::verifyThenUpload(const std::shared_ptr<Install>& in) {
    int code = 0;
    in->verify = getPackageDescription(in->info.filePath, code);
    if (code != 0) {
        const uint16_t answer = code == 1 ? ERR_PATH_NOT_EXIST : code == 2 ? ERR_FILE_NUZIP_FAILED : ERR_DESCRIPTION_JSON_NULL;
        DLOG_WARN("UpdateHelper::getPackageDescription error code = {}", answer);
        in->stream->finish(answer);
        return;
    }
    if (in->kind == Kind::App) {
        std::lock_guard<std::mutex> lk(m_mutex);
        // Kept so that a later install of another application can reuse this version info.
        m_appVerifyInfo = std::make_shared<ns::VerifyInfo>(in->verify);
    }
    ns::UpdateVerifyData request;
    request.sn = in->info.sn;
    request.verifyInfo = in->verify;
    std::string text;
    ns::to_string(request, text);
    // The verify answer arrives in this callback, which must start the upload or release the slot
    // itself.
    updateVerify(text, [this, in](uint16_t code, const char* reply) {
        const CompletionCallback answer = ReportStream::finalCallback(in->stream);
        modulecommon::guarded(answer, [&] {
            DLOG_DEBUG("UpdateHelper::appVerifyCallback start, description = {}", reply ? reply : "");
            if (code != 0) {
                DLOG_WARN("UpdateHelper::appVerifyCallback error = {}", reply ? reply : "");
                in->stream->finish(code, reply ? reply : "");
                release(in);
                return;
            }
            startUpload(in);
        });
        if (in->stream->finished()) release(in);
    });
}

// Builds and sends the verify request. The player gets the verifyInfo of its own record type. A
// terminal present in the state map must have its main link logged in, and, unless it is the
// player, its system link too. Firmware that does not verify is refused with
// ERR_VERSION_NOT_SUPPORT_ROLLBACK.
void UpdateHelper::updateVerify(const std::string& json, CompletionCallback callback) {
    SettingRequest::sendBuilt(
        m_requester, json, TerminalCommand{kInstallCommand, 0, kMethodInstallVerify}, std::move(callback),
        [this](const std::string& text, std::string& sn, std::string& body, CompletionCallback& cb) {
            ns::UpdateVerifyData request;
            ns::from_string(text, request);
            const bool player = isPlayer(m_dataManager, request.sn);
            if (player) {
                ns::TarvineUpdateVerifyData tarvine;
                ns::from_string(text, tarvine);
                ns::to_string(tarvine.verifyInfo, body);
            } else {
                ns::to_string(request.verifyInfo, body);
            }
            const TerminalStateMap states = DorvanCoreCommon::getTerminalStates();
            // A terminal missing from the state map skips the login check altogether.
            if (states.count(request.sn)) {
                const bool main = linkState(states, request.sn, en_NORMAL) == en_LOGGED_IN;
                const bool system = linkState(states, request.sn, en_SYSSET) == en_LOGGED_IN;
                if (!main || (!player && !system)) {
                    DLOG_DEBUG("UpdateHelper::updateVerify terminal not login");
                    cb(ERR_NOT_LOGINED, descriptionWithError(ERR_NOT_LOGINED).c_str());
                    return false;
                }
            }
            if (!storedFirmware(m_dataManager, request.sn).verifies()) {
                cb(ERR_VERSION_NOT_SUPPORT_ROLLBACK, descriptionWithError(ERR_VERSION_NOT_SUPPORT_ROLLBACK).c_str());
                return false;
            }
            sn = request.sn;
            return true;
        });
}

// Fills in the FTP parameters and starts the upload worker and its watch. The player, for its own
// packages, uses the terminal account; everyone else uses the supervisor account.
void UpdateHelper::startUpload(const std::shared_ptr<Install>& in) {
    const std::string name = FileHelper::getFileNameFromPath(in->info.filePath);
    const bool playerAccount = in->player && !in->otherApp;
    in->param = playerAccount ? modulecommon::terminalFtpParam(m_dataManager, in->info.sn)
                              : modulecommon::terminalSupervisorFtpParam(m_dataManager, in->info.sn);
    // For example, "pkg.nuzip" goes to "/sdcard/kelm/dorvan_terminal/cache/pkg.nuzip" on the
    // player and to "/pkg.nuzip" elsewhere.
    in->param.remotePath = (playerAccount ? std::string(kInstallPlayerCache) : std::string("/")) + name;
    in->param.localPath = in->info.filePath;
    in->param.fileInfo.fileName = name;
    in->param.fileInfo.tag = in->kind == Kind::OS ? ns::FtpFileTagOS : ns::FtpFileTagApp;
    DLOG_DEBUG("UpdateHelper::transportPackage start, data = {}", in->data);
    in->watch.started();
    if (!modulecommon::startWorker([this, in] { uploadPackage(in); })) {
        in->watch.cancelStart();
        in->stream->finish(ERR_COMMON);
        release(in);
        return;
    }
    // If the watch cannot run, uploadEnded is set at once, so no progress is reported and a stop
    // skips this install.
    if (!in->watch.run([this, in] { watchUpload(in); })) in->uploadEnded = true;
}

void UpdateHelper::uploadPackage(const std::shared_ptr<Install>& in) {
    uint16_t code = 0;
    std::string text;
    {
        // The shared FTP session is held for connect, put and close. A stop or finish that arrives
        // while waiting for it is turned into an aborted code without connecting.
        std::lock_guard<std::mutex> session(modulecommon::ftpSessionMutex());
        if (in->stopRequested || in->stream->finished()) {
            code = ERR_CURLE_ABORTED_BY_CALLBACK;
        } else {
            m_ftpWrapper.connect(in->param);
            m_ftpWrapper.put(in->param, [&](uint16_t c, const char* t) {
                code = c;
                text = t ? t : "";
            });
            m_ftpWrapper.closeFtp();
        }
    }
    onUploadEnd(in, code, text);
}

// Waits 500 ms, then reports the start and polls the sent byte count every 100 ms. It reports on
// every 20th pass, beginning with the first. When bytes stop moving for long enough and the
// terminal's links are down, it aborts the transfer.
void UpdateHelper::watchUpload(const std::shared_ptr<Install>& in) {
    if (!in->watch.pause(dorvan::scaledMs(kInstallFirstReportMs))) return;
    DLOG_DEBUG("UpdateHelper::transportPackageAndUpdate start get progress");
    if (in->uploadEnded) return;
    const int64_t total = FileHelper::getFileSize(in->param.localPath);
    // An empty or unreadable package file ends the installation with ERR_UPDATEPACKAGE_TRANSPORT
    // before any upload progress is reported.
    if (total == 0) {
        DLOG_DEBUG("UpdateHelper::transportPackageAndUpdate update package total size = 0, callback ERR_UPDATEPACKAGE_TRANSPORT");
        in->stream->finish(ERR_UPDATEPACKAGE_TRANSPORT);
        release(in);
        return;
    }
    {
        std::lock_guard<std::mutex> lk(in->reportMutex);
        if (in->uploadEnded) return;
        in->stream->progress(ERR_UPDATEPACKAGE_UPLOADING, uploadProgressText(ns::UpdatePackageUploadStarting, 0, total));
    }
    int64_t last = 0;
    int stalls = 0;
    for (int i = 0; !in->uploadEnded; ++i) {
        const int64_t cur = m_ftpWrapper.getUploadProgress().m_curBytes;
        // All bytes sent: the watch ends and leaves the rest to onUploadEnd.
        if (cur == total) return;
        // A count that went backwards only becomes the new baseline. The stall count is left as it
        // was.
        if (last != 0 && cur < last) {
            last = cur;
            continue;
        }
        if (last != 0 && cur == last) {
            if (stalls >= kInstallStallPasses) {
                const TerminalStateMap states = DorvanCoreCommon::getTerminalStates();
                const std::string& sn = in->info.sn;
                // The software player needs only its main link.
                const bool alive = !states.count(sn) ||
                                   (linkState(states, sn, en_NORMAL) == en_LOGGED_IN &&
                                    (in->player || linkState(states, sn, en_SYSSET) == en_LOGGED_IN));
                if (!alive) {
                    DLOG_DEBUG("UpdateHelper::transportPackage connection lost, stop transport package, stop callback progress");
                    in->linkLost = true;
                    m_ftpWrapper.terminateTransfer(in->param.localPath);
                    return;
                }
            }
            ++stalls;
        } else if (cur != last) {
            last = cur;
            stalls = 0;
        }
        if (i % kInstallReportEvery == 0) {
            const std::string text = uploadProgressText(ns::UpdatePackageUploading, cur, total);
            // reportMutex and the uploadEnded check keep a report from slipping in after
            // onUploadEnd has marked the end.
            std::lock_guard<std::mutex> lk(in->reportMutex);
            if (in->uploadEnded) return;
            DLOG_DEBUG("UpdateHelper::transportPackage callback progress, porgress = {}", text);
            in->stream->progress(ERR_UPDATEPACKAGE_UPLOADING, text);
        }
        if (!in->watch.pause(dorvan::scaledMs(kInstallPollMs))) return;
    }
}

// Marks the upload ended under reportMutex and waits for the watch. It then sends the update task
// on success, or answers the stop, a lost link, or the failure code and text, and frees the kind.
void UpdateHelper::onUploadEnd(const std::shared_ptr<Install>& in, uint16_t code, const std::string& text) {
    DLOG_DEBUG("UpdateHelper::ftpUploadFileCallback code = {}, description = {}", code, text);
    {
        std::lock_guard<std::mutex> lk(in->reportMutex);
        in->uploadEnded = true;
    }
    in->watch.endAndWait();
    if (code == 0 && !in->stopRequested) {
        sendUpdateTask(in);
        return;
    }
    if (in->stopRequested) {
        DLOG_DEBUG("UpdateHelper::ftpUploadFileCallback transport package abort, callback SUCCESS");
        in->stream->finish(0, kInstallStopText);
    } else if (code == ERR_CURLE_SEND_ERROR || (code == ERR_CURLE_ABORTED_BY_CALLBACK && in->linkLost)) {
        DLOG_DEBUG("UpdateHelper::ftpUploadFileCallback network connection lost, callback ERR_FTP_SEND_ERROR");
        installPause(kInstallLostPauseMs);
        in->stream->finish(ERR_FTP_SEND_ERROR);
    } else {
        DLOG_WARN("UpdateHelper::ftpUploadFileCallback code = {}, description = {}", code, text);
        in->stream->finish(code, text);
    }
    release(in);
}

// Reports the finished upload and the start of the update status, then sends the update command to
// the terminal. The terminal's reply becomes the final answer through answer.
void UpdateHelper::sendUpdateTask(const std::shared_ptr<Install>& in) {
    const int64_t size = FileHelper::getFileSize(in->param.localPath);
    if (!in->otherApp) installPause(kInstallEndPauseMs);
    in->stream->progress(ERR_UPDATEPACKAGE_UPLOADING, uploadProgressText(ns::UpdatePackageUploadFinished, size, size));
    if (!in->otherApp) installPause(kInstallEndPauseMs);
    ns::UpdateStatus status;
    status.status = ns::UpdatePackageUploadStarting;
    status.version = in->verify.version;
    status.packageType = in->packageType();
    status.packageName = in->param.fileInfo.fileName;
    status.time = KelmTime::getCurrentSystemTime();
    std::string statusText;
    ns::to_string(status, statusText);
    in->stream->progress(ERR_UPDATEPACKAGE_UPLOAD_FINISHED, statusText);
    const CompletionCallback answer = ReportStream::finalCallback(in->stream);
    modulecommon::guarded(answer, [&] {
        const std::string command =
            getUpdateDataStr(in->verify, in->param, in->otherApp ? "APP" : "NUZIP", in->player);
        DLOG_DEBUG("UpdateHelper::transportPackageAndUpdate construct update data, str = {}", command);
        // Other applications' packages always go through the system-settings link.
        const EnTerminalTcpMode mode = in->player && !in->otherApp ? en_NORMAL : en_SYSSET;
        modulecommon::sendRequest(m_requester, kInstallCommand, 0, kMethodUpdate, command, in->info.sn, answer,
                                  mode);
    });
    // The slot is freed once the command is sent, before the terminal has answered.
    release(in);
}

// Builds the update command for one package. Size and md5 are taken from the local file again at
// this point. The source path points at the folder the upload used: the player cache for tarvine,
// "/cache/" otherwise.
std::string UpdateHelper::getUpdateDataStr(const ns::VerifyInfo& info, const ns::FtpParam& param,
                                           const std::string& packageType, bool tarvine) {
    ns::DorvanUpdateTask task;
    task.packageType = packageType;
    task.version = info.version;
    task.executionType = "IMMEDIATELY";
    task.size = FileHelper::getFileSize(param.localPath);
    task.md5 = FileHelper::getFileMD5Code(param.localPath);
    task.updateType = "UPDATE";
    task.startupAfterInstalled = true;
    task.startupAfterBoot = true;
    task.source = (tarvine ? std::string(kInstallPlayerCache) : std::string(kInstallCache)) + param.fileInfo.fileName;
    task.checkFeasibility = true;
    ns::DorvanUpdateData data;
    data.type = "UPDATE";
    data.isLocal = false;
    data.source = DorvanCoreCommon::m_source;
    data.tasks.push_back(std::move(task));
    std::string text;
    ns::to_string(data, text);
    DLOG_DEBUG("GetUpdateDataStr : {}", text);
    return text;
}

// Flags every running installation whose upload has not ended. After a pause, it aborts those
// uploads by their local paths and answers 0 at once, whether or not anything was running. The
// aborted uploads are then answered through onUploadEnd.
void UpdateHelper::stopCurrentUpdateTask(const std::string& json, CompletionCallback callback) {
    DLOG_DEBUG("UpdateHelper::stopCurrentUpdateTask start, data = {}", json);
    DorvanCoreCommon::request(
        [this](const std::string&, CompletionCallback cb) {
            std::shared_ptr<Install> running[2];
            {
                std::lock_guard<std::mutex> lk(m_mutex);
                running[0] = m_appInstall;
                running[1] = m_osInstall;
            }
            bool any = false;
            for (const auto& in : running) {
                if (!in || in->stream->finished() || in->uploadEnded) continue;
                in->stopRequested = true;
                any = true;
            }
            if (any) {
                installPause(kInstallStopPauseMs);
                // Only this module's own uploads: the FTP client is shared.
                for (const auto& in : running)
                    if (in && in->stopRequested) m_ftpWrapper.terminateTransfer(in->param.localPath);
            }
            DLOG_DEBUG("UpdateHelper::stopCurrentUpdateTask end");
            cb(0, descriptionWithError(0).c_str());
        },
        json, std::move(callback));
}
