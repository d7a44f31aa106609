/*
 * Sends a stored program to a terminal. startTransferProgram checks the icon name, claims one
 * process-wide busy flag, adds the playlist's media to the files to send and runs the font step. A
 * start request then obtains upload locations, and a worker uploads the program files and icon,
 * then the media, while a second worker reports byte progress. An end request finally tells the
 * terminal to play. Each transfer's state lives in a Run held by shared_ptr across callbacks and
 * workers. The stop latch and the running and busy flags are file-wide atomics shared by every
 * ProgramSender, and per-file byte accounting sits in members under m_accountMutex.
 */
#include "programeditor/programsender.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "datamanager/idatamanager.h"
#include "dorvancommon.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvancorecommon/idorvanrequester.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "filehelper.h"
#include "ftp/iftpclient.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/logtransferrecords.h"
#include "jsonserializer/programdocument.h"
#include "jsonserializer/programtransfer.h"
#include "kelmtime.h"
#include "modulecommon/terminalcodes.h"
#include "modulecommon/terminalrequest.h"
#include "playfont/playfont.h"
#include "spdlogger.h"

namespace {

// Start and end requests share this command and sub-command, and differ only in kMethodStart and
// kMethodEnd.
constexpr uint16_t kCmdProgram = 30;
constexpr uint16_t kSubProgramTransfer = 3;
constexpr int64_t kReportIntervalMs = 500;
// 10485760 bytes is 10 MiB.
constexpr int64_t kUsbSpareBytes = 10485760;
constexpr int64_t kReplyWaitMs = 60000;  // a terminal that never answers must not hold the transfer slot  // a first storage this small is not worth trying past

// One set for the whole process: a stop reaches every editor's transfer.
std::atomic<bool> g_stopTransfer{false};
// Cleared by fail. uploadWorker and progressWorker read false as a failed transfer.
std::atomic<bool> g_transferRunning{true};
// The progress loop runs while this is set. fail and uploadWorker's stopProgress clear it.
std::atomic<bool> g_progressRunning{true};
// Claimed by compare_exchange in startTransferProgram and released by finish or by an early throw,
// so only one transfer runs per process.
std::atomic<bool> g_transferBusy{false};

int32_t programIdOf(const std::string& programPath) {
    return DorvanCommon::programNameToProgramID(FileHelper::getQeltoMediaName(programPath));
}

bool isMediaType(const std::string& type) { return type == "PICTURE" || type == "VIDEO" || type == "GIF"; }

// Widgets of every window of every scene; free widgets and groups play no part.
void addPlaylistMedia(const ns::Playlist& list, std::map<std::string, std::string>& media) {
    // emplace keeps the first name seen for a source path and any entry the request already had.
    for (const auto& scene : list.sceneItems)
        for (const auto& window : scene.page.widgetContainers)
            for (const auto& widget : window.contents.widgets)
                if (isMediaType(widget.type)) media.emplace(widget.originalDataSource, widget.name);
}

// Progress of the font upload arrives as {"m_curBytes",...} with code 0.
bool isProgressText(uint16_t code, const char* text) {
    if (code != 0 || !text) return false;
    // With exceptions off, bad text parses to a discarded value, which fails is_object instead of
    // throwing.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    return j.is_object() && j.contains("m_curBytes");
}

std::string progressText(int64_t done, int64_t total) {
    ns::Progress p;
    p.m_curBytes = done;
    p.m_totalBytes = total;
    std::string text;
    ns::to_string(p, text);
    return text;
}

bool loggedInOnMainLink(const std::string& sn) {
    const TerminalStateMap states = DorvanCoreCommon::getTerminalStates();
    const auto it = states.find(sn);
    // A known terminal counts as logged in only if its en_NORMAL link is en_LOGGED_IN. A missing
    // link entry counts as logged out.
    if (it == states.end()) return true;  // never seen by the login module
    const auto link = it->second.find(en_NORMAL);
    return link != it->second.end() && link->second == en_LOGGED_IN;
}

}  // namespace

// Shared by callbacks and workers through shared_ptr, so it outlives the request lambda. finished
// lets finish report once, and fontStepEnded lets only the first final font result go on.
struct ProgramSender::Run {
    ns::StartTransferProgram request;
    CompletionCallback cb;
    ns::TransferProgramInfo start;
    ns::TransferProgramResponseData answer;
    std::string mediaDir;
    int64_t total = 0;
    std::atomic<bool> fontStepEnded{false};
    std::atomic<bool> finished{false};
    // Per request (0 start, 1 end): taken by its reply or by its time-out.
    std::atomic<bool> decided[2] = {{false}, {false}};
    std::mutex replyMutex;
    std::condition_variable replyCv;
    std::mutex progressMutex;
    std::condition_variable progressDone;
    // Guarded by progressMutex. It starts true so stopProgress does not wait when no progress
    // worker was started.
    bool progressEnded = true;
};

ProgramSender::ProgramSender(IDorvanRequester& requester, IDataManager& store, IFtpClient& ftp, PlayFont& fonts)
    : m_requester(requester), m_store(store), m_ftp(ftp), m_fonts(fonts) {}

ProgramSender::~ProgramSender() = default;

// Nothing else in this file clears the latch, so after a stop every later transfer aborts until
// this is called.
void ProgramSender::clearStopLatch() { g_stopTransfer.store(false); }

bool ProgramSender::stopLatched() { return g_stopTransfer.load(); }

bool ProgramSender::plainFileName(const std::string& name) {
    // Any slash, backslash or "..", even inside a name such as "a..png", is refused. An empty name
    // passes.
    return name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

std::string ProgramSender::mediaRemoteName(const std::string& md5, const std::string& localPath) {
    const std::string file = FileHelper::getQeltoMediaName(localPath);
    const size_t dot = file.rfind('.');
    // The remote name is digest plus suffix. With digest abc and file part clip.mp4 it gives
    // abc.mp4. A file part without a dot is used whole as the suffix.
    return md5 + "." + (dot == std::string::npos ? file : file.substr(dot + 1));
}

// The default is uploadMediaUrl. Stores are tried past the first only when the first is too small,
// has more than 10 MiB free and others exist. For example, need 300 MB with stores of 200, 100 and
// 500 MB picks the third store's directoryUrl. Need is compared with <= for the first store but
// with > for later ones.
uint16_t ProgramSender::chooseMediaDirectory(const ns::TransferProgramResponseData& answer, int64_t need,
                                               std::string& directory) {
    directory = answer.uploadMediaUrl;
    const auto& stores = answer.directoryInfos;
    if (stores.empty()) return 0;
    const int64_t first = stores.front().availableSize;
    if (first == 0) return ERR_NO_SPACE_FOR_MEDIA;
    if (need <= first) return 0;
    if (stores.size() == 1) return ERR_NO_SPACE_FOR_MEDIA;
    if (first <= kUsbSpareBytes) return ERR_USB_NO_SPACE_FOR_MEDIA;
    for (size_t i = 1; i < stores.size(); ++i) {
        if (stores[i].availableSize > need) {
            directory = stores[i].directoryUrl;
            return 0;
        }
    }
    return ERR_USB_NO_SPACE_FOR_MEDIA;
}

int64_t ProgramSender::currentByteTotle(const std::vector<int64_t>& sizes) {
    int64_t sum = 0;
    for (int64_t s : sizes) sum += s;
    return sum;
}

std::string ProgramSender::mediaDigest(const std::string& path) {
    return DorvanCommon(m_store).getFileMD5(path, true);
}

// ---- requests

std::string ProgramSender::getStartTransferProgramData(const ns::StartTransferProgram& request) {
    // totalSize is computed after addPlaylistMedia, so it counts the playlist's media. Appending
    // the current time to the plan digest gives each send of the same plan its own identifier.
    ns::TransferProgramInfo info;
    info.sn = request.sn;
    ns::TransferProgram& body = info.transferProgram;
    body.deviceIdentifier = request.deviceIdentifier;
    body.totalSize = DorvanCommon::getFileTotalSize(request.sendProgramFilePaths);
    body.type = "DEFAULT";
    body.source = 0;
    body.local = false;
    body.solutions.name = request.programName;
    const std::string plan =
        m_store.getStringFromProgramID(programIdOf(request.sendProgramFilePaths.programPath), DorvanFieldName::PLAN);
    body.solutions.identifier = DorvanCommon::getStringMD5(plan) + DorvanCommon::getCurrentTime();
    std::string text;
    ns::to_string(info, text);
    return text;
}

std::string ProgramSender::getEndTransferProgramData(const ns::StartTransferProgram& request,
                                                       const ns::TransferProgramInfo& start,
                                                       const ns::TransferProgramResponseData& answer, int) {
    ns::EndTransferProgram end;
    end.sn = request.sn;
    end.endTransferProgramInfo.playImmediately = true;
    ns::ConfirmedInfos& c = end.endTransferProgramInfo.confirmedInfos;
    c.name = start.transferProgram.solutions.identifier;
    c.identifier = request.programName;
    // Both URLs point into the directory the start reply named, where upLoadJsonAndIcon put the
    // program files and the icon.
    c.planListUrl = answer.appliedInfos.uploadUrl + "/planlist.json";
    c.thumbnailUrl = answer.appliedInfos.uploadUrl + "/" + request.iconName;
    c.isSupportMd5Checkout = false;
    c.source = 0;
    std::string text;
    ns::to_string(end, text);
    return text;
}

void ProgramSender::getTransferProgramUrl(const std::string& json, CompletionCallback cb) {
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback done) {
            ns::TransferProgramInfo info;
            ns::from_string(param, info);
            std::string body;
            // Only the transferProgram body goes out. sn chooses the terminal.
            ns::to_string(info.transferProgram, body);
            modulecommon::sendRequest(m_requester, kCmdProgram, kSubProgramTransfer, kMethodStart, std::move(body), info.sn,
                                      std::move(done));
        },
        json, std::move(cb));
}

void ProgramSender::finishTransferProgram(const std::string& json, CompletionCallback cb) {
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback done) {
            ns::EndTransferProgram info;
            ns::from_string(param, info);
            std::string body;
            ns::to_string(info.endTransferProgramInfo, body);
            modulecommon::sendRequest(m_requester, kCmdProgram, kSubProgramTransfer, kMethodEnd, std::move(body), info.sn,
                                      std::move(done));
        },
        json, std::move(cb));
}

void ProgramSender::stopProgramTransfer(const std::string& json, CompletionCallback cb) {
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback done) {
            ns::StopProgramTransfer stop;
            ns::from_string(param, stop);
            // The latch first: an upload that starts after the abort must
            // still find it and not go out.
            g_stopTransfer.store(true);
            m_ftp.terminatePut();
            DLOG_INFO("ProgramSender::stopProgramTransfer sn {}", stop.sn);
            done(DORVAN_SUCCESS, descriptionWithError(DORVAN_SUCCESS).c_str());
        },
        json, std::move(cb));
}

// ---- fonts

void ProgramSender::fontManger(const ns::StartTransferProgram& program, CompletionCallback cb) {
    // No fonts means the step succeeds without asking the terminal.
    if (program.fonts.empty()) {
        cb(DORVAN_SUCCESS, descriptionWithError(DORVAN_SUCCESS).c_str());
        return;
    }
    ns::Sn query;
    query.sn = program.sn;
    std::string queryText;
    ns::to_string(query, queryText);
    ns::UpdateFont update;
    update.sn = program.sn;
    update.localFontPath = program.localFontPath;
    update.taskInfo.fonts = program.fonts;
    // update is moved into the callback, since the query answers later.
    m_fonts.getTerminalFont(queryText, [this, update = std::move(update), cb](uint16_t code, const char* text) {
        try {
            if (code != 0) {
                cb(code, text ? text : "");
                return;
            }
            ns::TerminalFontResponse fonts;
            try {
                ns::from_string(text ? text : "", fonts);
            } catch (const std::exception& e) {
                DLOG_ERROR("ProgramSender::fontManger font list unreadable: {}", e.what());
                cb(ERR_JSON, e.what());
                return;
            }
            // A terminal that lists no supported fonts gets no upload, and the step counts as
            // succeeded.
            if (fonts.supportFonts.empty()) {
                cb(DORVAN_SUCCESS, descriptionWithError(DORVAN_SUCCESS).c_str());
                return;
            }
            std::string updateText;
            ns::to_string(update, updateText);
            // Every callback, including progress texts, is forwarded. startTransferProgram's
            // handler filters the progress texts out.
            m_fonts.updateFont(updateText, [cb](uint16_t c, const char* t) {
                DLOG_INFO("ProgramSender::fontManger font update {} {}", c, t ? t : "");
                cb(c, t ? t : "");
            });
        } catch (const std::exception& e) {
            DLOG_ERROR("ProgramSender::fontManger {}", e.what());
            cb(ERR_COMMON, e.what());
        } catch (...) {
            cb(ERR_COMMON, "font step failed");
        }
    });
}

// ---- the transfer

void ProgramSender::finish(const std::shared_ptr<Run>& run, uint16_t code, const std::string& text) {
    // The exchange lets only the first caller report, whether that is a reply, a time-out or a
    // failure. Exceptions from the host callback are logged and swallowed.
    if (run->finished.exchange(true)) return;
    DLOG_INFO("ProgramSender::startTransferProgram ends {} {}", code, text);
    // Free before the host hears the end: its next transfer may follow at once.
    g_transferBusy.store(false);
    try {
        run->cb(code, text.c_str());
    } catch (...) {
        DLOG_ERROR("ProgramSender::startTransferProgram final report failed");
    }
}

void ProgramSender::awaitReply(const std::shared_ptr<Run>& run, int request) {
    modulecommon::startWorker([this, run, request] {
        std::unique_lock<std::mutex> lock(run->replyMutex);
        // The wait is scaled by dorvan::scaledMs. Whichever of this worker and takeReply flips
        // decided[request] first goes on, and the other does nothing.
        run->replyCv.wait_for(lock, dorvan::scaledMs(kReplyWaitMs), [&] { return run->decided[request].load(); });
        lock.unlock();
        if (!run->decided[request].exchange(true))
            finish(run, SocketTimeoutError, descriptionWithError(SocketTimeoutError));
    });
}

bool ProgramSender::takeReply(const std::shared_ptr<Run>& run, int request) {
    if (run->decided[request].exchange(true)) return false;  // the time-out came first
    std::lock_guard<std::mutex> lock(run->replyMutex);
    run->replyCv.notify_all();
    return true;
}

void ProgramSender::startTransferProgram(const std::string& json, CompletionCallback cb) {
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback done) {
            auto run = std::make_shared<Run>();
            ns::from_string(param, run->request);
            ns::StartTransferProgram& request = run->request;
            // Checked before the busy flag is claimed, because iconName is appended to remote
            // paths.
            if (!plainFileName(request.iconName)) {
                done(ERR_PARAM_IS_EXCEPTION, "iconName must be a plain file name");
                return;
            }
            bool idle = false;
            if (!g_transferBusy.compare_exchange_strong(idle, true)) {
                done(ERR_COMMON, "a program transfer is already running");
                return;
            }
            run->cb = std::move(done);
            try {
                // Sending counts as a modification, so the program moves to the top of
                // listPrograms.
                const int32_t id = programIdOf(request.sendProgramFilePaths.programPath);
                m_store.setStringWithProgramID(id, DorvanFieldName::MODIFY_TIME,
                                               std::to_string(KelmTime::getCurrentMilliseconds()));
                const std::string playlist = m_store.getStringFromProgramID(id, DorvanFieldName::PLAYLIST);
                if (!playlist.empty()) {
                    ns::Playlist list;
                    ns::from_string(playlist, list);
                    addPlaylistMedia(list, request.sendProgramFilePaths.mediasPath);
                }
            } catch (...) {
                g_transferBusy.store(false);
                throw;  // the wrapper answers it
            }
            if (!loggedInOnMainLink(request.sn)) {
                finish(run, ERR_CURLE_ABORTED_BY_CALLBACK, descriptionWithError(ERR_CURLE_ABORTED_BY_CALLBACK));
                return;
            }
            fontManger(request, [this, run](uint16_t code, const char* text) {
                // Only the first final result goes on, and its code is just logged, so a failed
                // font step still leads to the transfer.
                if (isProgressText(code, text)) return;
                if (run->fontStepEnded.exchange(true)) return;
                DLOG_INFO("ProgramSender font step ended {}", code);
                onFontStepEnded(run);
            });
        },
        json, std::move(cb));
}

void ProgramSender::onFontStepEnded(const std::shared_ptr<Run>& run) {
    try {
        const std::string startText = getStartTransferProgramData(run->request);
        ns::from_string(startText, run->start);
        run->total = run->start.transferProgram.totalSize;
        g_transferRunning.store(true);
        g_progressRunning.store(true);
        // Error code and byte accounting are reset for this run. They are members and are reused
        // by every transfer of this sender.
        m_transferErrorCode.store(0);
        {
            std::lock_guard<std::mutex> lock(m_accountMutex);
            m_sentFileCount = 0;
            m_sentFileSizes.clear();
            m_inFlight = false;
        }
        if (g_stopTransfer.load()) {
            finish(run, ERR_CURLE_ABORTED_BY_CALLBACK, descriptionWithError(ERR_CURLE_ABORTED_BY_CALLBACK));
            return;
        }
        // The time-out is armed before the request is sent. A reply that arrives first still wins
        // through takeReply.
        awaitReply(run, 0);
        getTransferProgramUrl(startText, [this, run](uint16_t code, const char* text) {
            if (takeReply(run, 0)) onStartReply(run, code, text ? text : "");
        });
    } catch (const std::exception& e) {
        finish(run, ERR_COMMON, e.what());
    } catch (...) {
        finish(run, ERR_COMMON, "program transfer failed");
    }
}

void ProgramSender::onStartReply(const std::shared_ptr<Run>& run, uint16_t code, const std::string& text) {
    try {
        if (code != 0) {
            finish(run, code, "getTransferProgramUrl error");
            return;
        }
        try {
            ns::from_string(text, run->answer);
        } catch (const std::exception& e) {
            finish(run, ERR_JSON, e.what());
            return;
        }
        std::string directory;
        // run->total is the totalSize sent in the start request, so the media directory is chosen
        // for the whole program.
        const uint16_t refusal = chooseMediaDirectory(run->answer, run->total, directory);
        if (refusal != 0) {
            finish(run, refusal, descriptionWithError(refusal));
            return;
        }
        run->mediaDir = directory;
        if (!modulecommon::startWorker([this, run] { uploadWorker(run); }))
            finish(run, ERR_SYSTEM_ERROR, descriptionWithError(ERR_SYSTEM_ERROR));
    } catch (const std::exception& e) {
        finish(run, ERR_COMMON, e.what());
    } catch (...) {
        finish(run, ERR_COMMON, "program transfer failed");
    }
}

// Records the code, ends both loops and wakes the progress worker from its wait. It is called from
// the media upload callback while m_accountMutex is held.
void ProgramSender::fail(int32_t code) {
    m_transferErrorCode.store(code);
    g_transferRunning.store(false);
    g_progressRunning.store(false);
    std::lock_guard<std::mutex> lock(m_wakeMutex);
    m_wake.notify_all();
}

// Runs while uploadWorker holds the FTP session mutex. An icon failure is only logged, but every
// program file must succeed. result starts as a failure, so a put that has not called back by the
// check counts as failed. On false, m_transferErrorCode holds the reason.
bool ProgramSender::upLoadJsonAndIcon(const ns::StartTransferProgram& request, const std::string& uploadUrl) {
    ns::FtpParam param = modulecommon::terminalFtpParam(m_store, request.sn);
    m_ftp.connect(param);
    if (g_stopTransfer.load()) {
        m_transferErrorCode.store(ERR_CURLE_ABORTED_BY_CALLBACK);
        m_ftp.closeFtp();
        return false;
    }
    if (!request.iconPath.empty()) {
        param.localPath = request.iconPath;
        param.remotePath = "/" + uploadUrl + "/" + request.iconName;
        m_ftp.put(param, [](uint16_t code, const char* text) {
            if (code != 0) DLOG_ERROR("ProgramSender icon upload failed {} {}", code, text ? text : "");
        });
    }
    const std::string& dir = request.sendProgramFilePaths.programPath;
    for (const std::string& name : DorvanCommon::getFileNames(dir)) {
        param.localPath = dir + "/" + name;
        param.remotePath = "/" + uploadUrl + "/" + name;
        if (g_stopTransfer.load()) {
            m_transferErrorCode.store(ERR_CURLE_ABORTED_BY_CALLBACK);
            m_ftp.closeFtp();
            return false;
        }
        uint16_t result = ERR_CURLE_COULDNT_CONNECT;
        m_ftp.put(param, [&](uint16_t code, const char* text) {
            result = code;
            DLOG_INFO("ProgramSender program file {} {} {}", name, code, code ? (text ? text : "") : "");
        });
        if (result != 0) {
            // The terminal must not be told to play a plan it does not have.
            m_transferErrorCode.store(result == ERR_CURLE_ABORTED_BY_CALLBACK ? ERR_CURLE_ABORTED_BY_CALLBACK
                                                                               : ERR_CURLE_COULDNT_CONNECT);
            m_ftp.closeFtp();
            return false;
        }
    }
    m_ftp.closeFtp();
    return true;
}

ns::FtpParam ProgramSender::ftpConnect(const std::string& sn, const std::string& localPath, const std::string&,
                                         const ns::TransferProgramResponseData&, const std::string& directory) {
    ns::FtpParam param = modulecommon::terminalFtpParam(m_store, sn);
    param.localPath = localPath;
    // Builds the same remote name as mediaPass: the media directory, digest and suffix.
    param.remotePath = "/" + directory + "/" + mediaRemoteName(mediaDigest(localPath), localPath);
    return param;
}

void ProgramSender::mediaPass(const std::shared_ptr<Run>& run) {
    const ns::StartTransferProgram& request = run->request;
    ns::FtpParam param = modulecommon::terminalFtpParam(m_store, request.sn);
    param.localPath = m_store.getString(DorvanFieldName::FILEPATH);
    // When the programPath is "/a/b/prog", the listing uses "/a/b". A path without "/" gives "".
    if (param.localPath.empty()) {
        // No program made in this store yet: keep the listing beside the program.
        const std::string& dir = request.sendProgramFilePaths.programPath;
        param.localPath = dir.substr(0, dir.find_last_of('/') == std::string::npos ? 0 : dir.find_last_of('/'));
    }
    param.remotePath = run->mediaDir;
    const std::vector<ns::FileInfo> present = m_ftp.getFileLists(param);
    m_ftp.connect(param);
    for (const auto& media : request.sendProgramFilePaths.mediasPath) {
        const std::string& path = media.first;
        const std::string md5 = mediaDigest(path);
        const std::string remoteName = mediaRemoteName(md5, path);
        const int64_t size = DorvanCommon::getSignalFileSize(path);
        // A file is skipped only when its digest is known and a remote file has the same name and
        // size.
        const bool there = !md5.empty() && std::any_of(present.begin(), present.end(), [&](const ns::FileInfo& f) {
            return f.name == remoteName && f.size == size;
        });
        if (there) continue;
        ns::FtpParam file = param;
        file.localPath = path;
        file.remotePath = "/" + run->mediaDir + "/" + remoteName;
        if (g_stopTransfer.load()) {
            fail(ERR_CURLE_ABORTED_BY_CALLBACK);
            break;
        }
        {
            // The client's counter still shows the previous upload's bytes. Taking a snapshot of
            // it lets bytesDone ignore those bytes until the counter moves.
            std::lock_guard<std::mutex> lock(m_accountMutex);
            m_currentFileSize = size;
            m_staleCounter = m_ftp.getUploadProgress().m_curBytes;
            m_counterFresh = false;
            m_inFlight = true;
        }
        m_ftp.put(file, [this](uint16_t code, const char* text) {
            std::lock_guard<std::mutex> lock(m_accountMutex);
            m_inFlight = false;
            if (code == 0) {
                m_sentFileSizes.push_back(m_currentFileSize);
                ++m_sentFileCount;
                return;
            }
            DLOG_ERROR("ProgramSender media upload failed {} {}", code, text ? text : "");
            // Connection failures and aborts are both reported as ERR_CURLE_ABORTED_BY_CALLBACK,
            // and every other code as ERR_CURLE_COULDNT_CONNECT.
            fail(code == ERR_CURLE_COULDNT_CONNECT || code == ERR_CURLE_ABORTED_BY_CALLBACK ? ERR_CURLE_ABORTED_BY_CALLBACK
                                                                                           : ERR_CURLE_COULDNT_CONNECT);
        });
        std::lock_guard<std::mutex> lock(m_accountMutex);
        m_inFlight = false;
    }
    m_ftp.closeFtp();
}

// Worked example: with finished sizes 100 and 200, a 50-byte file in flight and a stale counter of
// 200, a poll of 200 gives 300. A poll of 10 marks the counter fresh and gives 310, and a poll of
// 80 is clamped to 50, giving 350.
int64_t ProgramSender::bytesDone(int64_t counter) {
    std::lock_guard<std::mutex> lock(m_accountMutex);
    int64_t done = currentByteTotle(m_sentFileSizes);
    if (m_inFlight) {
        // Until the client restarts its counter for this file it still shows
        // the last upload's bytes; those are counted already (or not media).
        if (!m_counterFresh && counter != m_staleCounter) m_counterFresh = true;
        if (m_counterFresh) done += std::clamp<int64_t>(counter, 0, m_currentFileSize);
    }
    return done;
}

void ProgramSender::progressWorker(const std::shared_ptr<Run>& run) {
    const auto report = [&](int64_t done, int64_t total) {
        try {
            run->cb(DORVAN_SUCCESS, progressText(done, total).c_str());
        } catch (...) {
            DLOG_ERROR("ProgramSender progress report failed");
        }
    };
    const auto interval = dorvan::scaledMs(kReportIntervalMs);
    // With the default 500 ms interval the loop polls every 20 ms. A report still waits for the
    // full interval.
    const auto poll = std::clamp(interval, std::chrono::milliseconds(1), std::chrono::milliseconds(20));
    report(0, 0);  // the first report knows no total yet
    int64_t prev = 0;
    int64_t last = 0;
    auto nextReport = std::chrono::steady_clock::now();
    while (g_progressRunning.load()) {
        const int64_t counter = m_ftp.getUploadProgress().m_curBytes;
        // Login is checked only when the counter has not moved since the last poll, so a running
        // upload costs no state lookup.
        if (counter == prev && !loggedInOnMainLink(run->request.sn)) {
            DLOG_ERROR("ProgramSender terminal {} logged out during the media", run->request.sn);
            fail(ERR_CURLE_ABORTED_BY_CALLBACK);
            m_ftp.terminatePut();
            return;
        }
        prev = counter;
        const int64_t done = std::min(bytesDone(counter), run->total);
        const auto now = std::chrono::steady_clock::now();
        // A report is sent only when the byte count grew and the interval has passed.
        if (done > last && now >= nextReport) {
            report(done, run->total);
            last = done;
            nextReport = now + interval;
        }
        std::unique_lock<std::mutex> lock(m_wakeMutex);
        m_wake.wait_for(lock, poll, [] { return !g_progressRunning.load(); });
    }
    // The media pass has ended: its bytes are all in the finished list.
    if (g_transferRunning.load()) {
        const int64_t done = std::min(bytesDone(0), run->total);
        if (done > last) report(done, run->total);
    }
}

void ProgramSender::uploadWorker(const std::shared_ptr<Run>& run) {
    // This waits for the progress worker to end, so no progress report can follow the final report
    // from finish.
    const auto stopProgress = [&] {
        g_progressRunning.store(false);
        {
            std::lock_guard<std::mutex> lock(m_wakeMutex);
            m_wake.notify_all();
        }
        std::unique_lock<std::mutex> lock(run->progressMutex);
        run->progressDone.wait(lock, [&] { return run->progressEnded; });
    };
    try {
        // Held through the program-file and media passes, so other users of the module's FTP
        // session wait.
        std::unique_lock<std::mutex> session(modulecommon::ftpSessionMutex());
        if (!upLoadJsonAndIcon(run->request, run->answer.appliedInfos.uploadUrl)) {
            session.unlock();
            const int32_t code = m_transferErrorCode.load();
            finish(run, static_cast<uint16_t>(code), descriptionWithError(static_cast<uint16_t>(code)));
            return;
        }
        // Set before the worker starts, so stopProgress waits for it. If the start fails, the flag
        // is set back so the wait returns at once.
        run->progressEnded = false;
        const bool progress = modulecommon::startWorker([this, run] {
            progressWorker(run);
            std::lock_guard<std::mutex> lock(run->progressMutex);
            run->progressEnded = true;
            run->progressDone.notify_all();
        });
        if (!progress) {
            std::lock_guard<std::mutex> lock(run->progressMutex);
            run->progressEnded = true;
        }
        mediaPass(run);
        // Released before waiting for the progress worker, so other FTP users are not held back by
        // that wait.
        session.unlock();
        stopProgress();
        if (!g_transferRunning.load()) {
            const auto code = static_cast<uint16_t>(m_transferErrorCode.load());
            finish(run, code, descriptionWithError(code));
            return;
        }
        const std::string endText = getEndTransferProgramData(run->request, run->start, run->answer, 0);
        awaitReply(run, 1);
        finishTransferProgram(endText, [this, run](uint16_t code, const char* text) {
            if (!takeReply(run, 1)) return;
            const std::string reply = text ? text : "";
            if (code != 0) {
                finish(run, code, reply);
                return;
            }
            // An empty reply is accepted. A non-empty reply must be JSON.
            if (!reply.empty() && !nlohmann::json::accept(reply)) {
                finish(run, ERR_JSON, "the terminal's end reply is no JSON text");
                return;
            }
            // The final report of a successful transfer carries ERR_ALL_MEDIA_UPDATE_FINISH.
            finish(run, ERR_ALL_MEDIA_UPDATE_FINISH, descriptionWithError(ERR_ALL_MEDIA_UPDATE_FINISH));
        });
    } catch (const std::exception& e) {
        // If the throw came before the progress worker was set up, progressEnded is still true and
        // this returns at once.
        stopProgress();
        finish(run, ERR_COMMON, e.what());
    } catch (...) {
        stopProgress();
        finish(run, ERR_COMMON, "program transfer failed");
    }
}
