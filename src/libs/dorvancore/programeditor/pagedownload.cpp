// Page media download: the queued cloud media of a saved page are fetched one
// by one with their thumbnails, progress goes to the host, and the page is
// stored when all arrived. Also the cancel and the text-picture clean-up.
#include "programeditor/programeditor.h"

#include <filesystem>
#include <set>
#include <utility>

#include "datamanager/idatamanager.h"
#include "dorvancommon.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "filehelper.h"
#include "http/httphelper.h"
#include "jsonserializer/cloudprograms.h"
#include "jsonserializer/transferrecords.h"
#include "jsonserializer/jsonmodel.h"
#include "kelmfunc.h"
#include "kelmtime.h"
#include "modulecommon/terminalrequest.h"
#include "programeditor/pagemedianames.h"
#include "programeditor/pagesave.h"
#include "spdlogger.h"

namespace {

namespace fs = std::filesystem;

// This is the text sent with every failure answer, both for a failed transfer and for a cancel.
const char* const kDownloadError = "download file error";
// It marks progress records and the page-save download type as cloud-media transfers.
const char* const kQelto = "qelto";
// The analytics body is form-encoded: "data=" followed by the event JSON in base64.
const char* const kAnalyticsPath = "/sa?project=production&gzip=0";
const char* const kAnalyticsHeader = "Content-Type:application/x-www-form-urlencoded";

// The sleep intervals are a poll period for progress and pauses that let transfers and the
// progress thread settle before the next step.
constexpr int kProgressPollMs = 300;
constexpr int kAfterMediaMs = 1000;
constexpr int kFinalGapMs = 400;
constexpr int kAfterStopMs = 500;

// These values are used as the status of progress records. progressThread sends start once,
// running records follow, and downloadThread sends end last.
enum FtpProgressStatus : int32_t { kProgressStart = 0, kProgressRunning = 1, kProgressEnd = 2 };

// A receive error or a timeout is reported to the host as "couldn't connect". Every other code
// passes through unchanged.
uint16_t answeredCode(uint16_t transferCode) {
    if (transferCode == ERR_CURLE_RECV_ERROR || transferCode == ERR_CURLE_OPERATION_TIMEDOUT)
        return ERR_CURLE_COULDNT_CONNECT;
    return transferCode;
}

// These are the media kind names written into the analytics event. Any type other than the cloud
// video or gif counts as Picture.
std::string mediaKind(const std::string& type) {
    if (type == pagemedia::kCloudVideo) return "Vedio";
    if (type == pagemedia::kCloudGif) return "Gif";
    return "Picture";
}

// A folder strictly below the root, symbolic links resolved.
bool insideRoot(const std::string& folder, const std::string& root) {
    // An empty root or folder is refused outright.
    if (root.empty() || folder.empty()) return false;
    std::error_code ec;
    // weakly_canonical resolves the part of the path that exists, so a link pointing outside the
    // root is judged by its target.
    const fs::path r = fs::weakly_canonical(fs::u8path(root), ec);
    if (ec) return false;
    const fs::path f = fs::weakly_canonical(fs::u8path(folder), ec);
    if (ec) return false;
    // Example: root /r and folder /r/m give "m", which is accepted. /r gives "." and /x gives
    // "../x", which are both refused.
    const fs::path rel = f.lexically_relative(r);
    return !rel.empty() && rel != "." && *rel.begin() != "..";
}

}  // namespace

// This builds the JSON progress record that both download threads send. The type is always kQelto.
std::string ProgramEditor::getCallbackData(int64_t cur, int64_t total, int32_t state) {
    ns::ProgressWithStatus4Palmo record;
    record.m_curBytes = cur;
    record.m_totalBytes = total;
    record.status = state;
    record.type = kQelto;
    std::string text;
    ns::to_string(record, text);
    return text;
}

// Runs on a worker with its own copy of the queue. The shared answers object outlives the editor
// call that started it.
void ProgramEditor::downloadThread(std::vector<ns::DownloadQeltoMediaInfo> queue, int64_t total,
                                   std::shared_ptr<PageSaveAnswers> answers) {
    PageSaveState& st = *m_pageSave;
    // On every exit, the early return included, the destructor first marks the download as over,
    // which ends progressThread's loop, and then releases the page-save slot.
    struct Release {
        PageSaveState& st;
        PageSaveAnswers& answers;
        ~Release() {
            answers.m_downloadOver.store(true);
            st.release();
        }
    } release{st, *answers};

    DLOG_INFO("ProgramEditor::setPageParam media count{}", queue.size());
    // With an empty queue no progress or finish records are sent; the thread goes straight to
    // storing the page.
    if (!queue.empty()) {
        st.m_downLownType.type = kQelto;
        DLOG_INFO("ProgramEditor::setPageParam media totle size{}", total);
        // If the progress worker cannot start, only progress reports are lost; the downloads still
        // run.
        if (!modulecommon::startWorker([this, total, answers] { progressThread(total, answers); }))
            DLOG_WARN("setPageParam no progress reports: no worker");
        bool cancelled = false;
        for (const auto& entry : queue) {
            // Before each entry the thread stops on any of three things: a cancel counted since
            // this save began (cancelSetProgram increments the counter), this editor's own cancel,
            // or shutdown. A transfer that is already running is not checked here.
            if (pageSaveCancels().load() != st.m_cancelsAtStart || st.m_ownCancel || st.m_closing) {
                cancelled = true;
                break;
            }
            DLOG_INFO("setPageParam download meida current media={}", entry.path);
            DLOG_INFO("setPageParam download meida current media={}", entry.size);
            downloadEntry(entry, answers);
        }
        // A cancel after the last transfer still keeps the page from being stored.
        if (pageSaveCancels().load() != st.m_cancelsAtStart || st.m_ownCancel) cancelled = true;
        // This ends the progress thread's loop before the final records are sent.
        m_bIsStopDownloadMedia.store(true);
        // A cancel is answered only if no failure was answered already, so the host hears one
        // error.
        if (cancelled && st.m_downloadErrorCode == 0) {
            st.m_downloadErrorCode = ERR_CURLE_ABORTED_BY_CALLBACK;
            answers->answer(ERR_CURLE_ABORTED_BY_CALLBACK, kDownloadError);
        }
        // Example: with total 5000, the host receives (5000, 5000, running) and then, after the
        // gap, (5000, 5000, end).
        if (st.m_downloadErrorCode == 0) {
            answers->answer(ERR_ALL_MEDIA_UPDATE_FINISH, getCallbackData(total, total, kProgressRunning));
            sleepMS(kFinalGapMs);
            const std::string last = getCallbackData(total, total, kProgressEnd);
            answers->answer(ERR_ALL_MEDIA_UPDATE_FINISH, last);
            DLOG_INFO("setPageParam download meida progress={}", last);
        }
    }
    // After any failure or cancel the page is not stored.
    if (st.m_downloadErrorCode != 0) return;
    // No failure may leave this thread: a play list that does not parse
    // answers 16.
    const CompletionCallback guardedAnswer = [answers](uint16_t code, const char* text) {
        answers->answer(code, text ? text : "");
    };
    modulecommon::guarded(guardedAnswer, [&] { storeSavedPage(answers); });
}

void ProgramEditor::progressThread(int64_t total, std::shared_ptr<PageSaveAnswers> answers) {
    // The first record reports 0 of total with start status.
    const std::string first = getCallbackData(0, total, kProgressStart);
    answers->answer(ERR_ALL_MEDIA_UPDATE_FINISH, first);
    DLOG_INFO("setPageParam download meida progress={}", first);
    auto goesOn = [&answers] { return !m_bIsStopDownloadMedia.load() && !answers->m_downloadOver.load(); };
    int64_t last = 0;
    while (goesOn()) {
        sleepMS(kProgressPollMs);
        const int64_t cur = m_httpHelper->getDownloadProgress().m_curBytes;
        // Only forward progress strictly below total is reported, which leaves 100% to
        // downloadThread's final records. goesOn is checked again after the sleep so no running
        // record follows a stop.
        if (cur > last && cur < total && goesOn()) {
            const std::string record = getCallbackData(cur, total, kProgressRunning);
            answers->answer(ERR_ALL_MEDIA_UPDATE_FINISH, record);
            DLOG_INFO("setPageParam download meida progress={}", record);
            last = cur;
        }
    }
}

bool ProgramEditor::downloadEntry(const ns::DownloadQeltoMediaInfo& entry,
                                  const std::shared_ptr<PageSaveAnswers>& answers) {
    uint16_t code = 0;
    // The result is read right after the call, from what the callback stored.
    m_httpHelper->httpDownloadFile(entry.url, entry.path, [&code](uint16_t c, const char*) { code = c; });
    if (code != DORVAN_SUCCESS) {
        downloadFailed(code, entry, answers);
        return false;
    }
    sendAnalytics(entry);
    // Media named with an .ico suffix get no thumbnail download.
    if (pagemedia::suffix(FileHelper::getQeltoMediaName(entry.path)) != "ico") {
        uint16_t thumbnail = 0;
        m_httpHelper->httpDownloadFile(entry.thumbnailAddress, entry.thumbnailPath,
                                       [&thumbnail](uint16_t c, const char*) { thumbnail = c; });
        DLOG_DEBUG("threadThumbnailDownLoadFile code={}", thumbnail);
        // A failed thumbnail goes through downloadFailed like a failed media file. That sets the
        // error code, so the page will not be stored.
        if (thumbnail != DORVAN_SUCCESS) downloadFailed(thumbnail, entry, answers);
    }
    sleepMS(kAfterMediaMs);

    // Every widget with this media name that is still a cloud type is turned into a local one. For
    // a name ending in .jpg, dataSource becomes the file's digest plus ".jpg". The type check
    // leaves widgets that were already converted untouched.
    const std::string name = FileHelper::getQeltoMediaName(entry.path);
    const std::string digest = DorvanCommon(m_dataManager).getFileMD5(entry.path, true);
    for (auto& window : m_pageSave->m_pageParam.pageInfo.widgetContainers) {
        for (auto& w : window.contents.widgets) {
            if (w.name != name || !pagemedia::isCloudMedia(w.type)) continue;
            w.type = pagemedia::localType(w.type);
            w.originalDataSource = entry.path;
            w.dataSource = pagemedia::terminalName(digest, entry.path);
            w.thumbnailAddress = entry.thumbnailPath;
        }
    }
    return true;
}

void ProgramEditor::downloadFailed(uint16_t code, const ns::DownloadQeltoMediaInfo& entry,
                                   const std::shared_ptr<PageSaveAnswers>& answers) {
    // The progress thread is stopped first, and the pause lets it finish before the error code is
    // set and answered.
    m_bIsStopDownloadMedia.store(true);
    sleepMS(kAfterStopMs);
    m_pageSave->m_downloadErrorCode = code;
    const uint16_t answered = answeredCode(code);
    // Gone before the host hears of the failure.
    FileHelper::deleteFile(entry.path);
    answers->answer(answered, kDownloadError);
    DLOG_INFO("setPageParam download meida error={}", answered);
}

void ProgramEditor::sendAnalytics(const ns::DownloadQeltoMediaInfo& entry) {
    // No event is sent when no analytics host is configured.
    const std::string host = dorvan::Settings::get().analyticsHost;
    if (host.empty()) return;
    ns::DownloadQeltoMediaBuriedPoint event;
    const std::string testUser = m_dataManager.clouldGetString(DorvanFieldName::IsTestUser);
    // "1" maps to YES and "0" to NO; any other stored value leaves the field empty.
    event.properties.is_test_var = testUser == "1" ? "YES" : testUser == "0" ? "NO" : "";
    event.properties.mediaType_var = mediaKind(entry.mediaType_var);
    event.properties.node_var = m_dataManager.clouldGetString(DorvanFieldName::CloudNode);
    event.properties.username_var = m_dataManager.clouldGetString(DorvanFieldName::CloudUserName);
    // The size is the cloud-listed size that mediaPass stored in the entry, with "kb" appended.
    event.properties.palmo_meida_size_var = std::to_string(entry.size) + "kb";
    event.properties.app_name = "Palmo";
    event.properties.platform_type = "app";
    event.distinct_id = m_dataManager.clouldGetString(DorvanFieldName::Distinct_id);
    event.time = std::to_string(KelmTime::getCurrentMilliseconds());
    event.type = "track";
    event.event = "palmo_download_media";
    std::string text;
    ns::to_string(event, text);
    // Nothing waits for the reply.
    m_httpHelper->httpPost("https://" + host + kAnalyticsPath, {kAnalyticsHeader}, "data=" + stringBase64(text),
                           [](uint16_t, const char*) {});
}

void ProgramEditor::cancelSetProgram(const std::string&, CompletionCallback callback) {
    // Bumping the counter is what downloadThread compares against its start value. The stop flag
    // then ends progress reports, and after the pause the running HTTP transfer is terminated.
    ++pageSaveCancels();
    m_bIsStopDownloadMedia.store(true);
    sleepMS(kAfterStopMs);
    m_httpHelper->terminateHttp();
    DLOG_INFO("cancelSetProgram success={}", DORVAN_SUCCESS);
    // The callback may be empty; a cancel is then silent.
    if (callback) callback(DORVAN_SUCCESS, descriptionWithError(DORVAN_SUCCESS).c_str());
}

void ProgramEditor::cancelOwnPageSave() {
    // Unlike cancelSetProgram, this leaves the shared counter alone, so only this editor's save
    // stops.
    m_pageSave->m_ownCancel.store(true);
    m_httpHelper->terminateHttp();  // this editor's own transfers
    DLOG_INFO("cancelOwnPageSave");
}

void ProgramEditor::shutdownPageSave() {
    {
        // The flag is set under the slot mutex so a thread waiting on m_slotCv cannot miss it
        // between its check and its wait.
        std::lock_guard<std::mutex> lk(m_pageSave->m_slotMutex);
        m_pageSave->m_closing.store(true);
    }
    m_pageSave->m_slotCv.notify_all();
    m_bIsStopDownloadMedia.store(true);
    m_httpHelper->shutdown();
}

std::vector<std::string> ProgramEditor::referencedFiles() {
    // Whole stored texts: a path anywhere in a program keeps its file. The
    // page being saved counts in its new form (the in-use list), not its old.
    std::vector<std::string> texts;
    const ns::SetPageParam& saved = m_pageSave->m_pageParam;
    for (long long id : m_dataManager.getProgramIDs()) {
        std::string text = m_dataManager.getStringFromProgramID(id, DorvanFieldName::PLAYLIST);
        if (text.empty()) continue;
        // For the page being saved, the first scene item's page is blanked when its id matches.
        // This stops the page's old media from counting as referenced. Only the first scene item
        // is checked.
        if (id == saved.programID) {
            try {
                ns::Playlist playlist;
                ns::from_string(text, playlist);
                if (!playlist.sceneItems.empty() && playlist.sceneItems.front().page.id == saved.pageID) {
                    playlist.sceneItems.front().page = ns::ScenePage();
                    ns::to_string(playlist, text);
                }
            } catch (const std::exception&) {
                // Kept whole: what it references cannot be told apart.
            }
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

void ProgramEditor::deleteOtherFile(const std::vector<std::string>& paths) {
    DLOG_INFO("ProgramEditor::deleteOtherFile  pathFile size={}", paths.size());
    if (paths.empty()) return;
    const std::string& first = paths.front();
    const size_t slash = first.rfind('/');
    // The folder comes from the first path only. For example, "/r/qelto_media/picture/a.jpg" gives
    // "/r/qelto_media/picture", and a path with no slash is used whole. The other paths serve only
    // as files to keep.
    const std::string folder = slash == std::string::npos ? first : first.substr(0, slash);
    DLOG_INFO("ProgramEditor::deleteOtherFile  path={}", folder);
    // Nothing is deleted unless the folder lies strictly inside the SDK root directory.
    if (!insideRoot(folder, m_dataManager.getString(DorvanFieldName::SDKRootDir))) {
        DLOG_WARN("ProgramEditor::deleteOtherFile  folder outside the root directory left alone: {}", folder);
        return;
    }
    const std::vector<std::string> files = FileHelper::getAllFilePath(folder);
    DLOG_INFO("ProgramEditor::deleteOtherFile  files={}", files.size());
    const std::set<std::string> keep(paths.begin(), paths.end());
    // No save may add a reference between the check and the delete.
    std::lock_guard<std::recursive_mutex> edit(m_mutex);
    const std::vector<std::string> stored = referencedFiles();
    for (const auto& file : files) {
        DLOG_INFO("ProgramEditor::deleteOtherFile  files={}", file);
        if (keep.count(file)) continue;
        bool referenced = false;
        // This is a plain substring test: a file path that appears anywhere in any stored playlist
        // text keeps the file.
        for (const auto& text : stored) referenced = referenced || text.find(file) != std::string::npos;
        if (referenced) continue;
        std::error_code ec;
        // Only regular files are deleted, and a failed status check counts as not regular.
        if (fs::is_regular_file(fs::u8path(file), ec)) FileHelper::deleteFile(file);
    }
}
