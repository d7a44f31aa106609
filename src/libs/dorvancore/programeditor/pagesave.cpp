// Page save: the request, the name pass over the page's cloud media and the
// store of the page into the program's play list.
#include "programeditor/programeditor.h"

#include <utility>

#include "datamanager/idatamanager.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "filehelper.h"
#include "jsonserializer/jsonmodel.h"
#include "modulecommon/terminalrequest.h"
#include "programeditor/pagemedianames.h"
#include "programeditor/pagesave.h"
#include "spdlogger.h"

namespace {

// The download type each save starts with. On success, storeSavedPage serialises m_downLownType as
// the answer text.
const char* const kLocal = "local";

// Releases the save slot unless the download thread took it over.
class SlotHold {
public:
    explicit SlotHold(PageSaveState& state) : m_state(state) {}
    ~SlotHold() {
        if (m_held) m_state.release();
    }
    // After handOver the destructor no longer releases, so whoever took over must call release
    // itself.
    void handOver() { m_held = false; }

private:
    PageSaveState& m_state;
    bool m_held = true;
};

}  // namespace

// This flag is static, so every editor in the process shares one stop flag. Each save start clears
// it.
std::atomic<bool> ProgramEditor::m_bIsStopDownloadMedia{false};

std::atomic<uint64_t>& pageSaveCancels() {
    // A function-local static is built on first use, so it is ready whatever order the statics of
    // other files start in.
    static std::atomic<uint64_t> count{0};
    return count;
}

// ERR_ALL_MEDIA_UPDATE_FINISH is the only code that leaves the answers open, so it may be sent
// many times before one final code. Anything after the final code is logged and dropped. The
// callback runs while m_mutex is held, so it must not call answer again.
void PageSaveAnswers::answer(uint16_t code, const std::string& text) {
    std::lock_guard<std::mutex> lk(m_mutex);
    if (m_ended) {
        DLOG_INFO("setPageParam late answer dropped: {}", code);
        return;
    }
    if (code != ERR_ALL_MEDIA_UPDATE_FINISH) m_ended = true;
    if (m_callback) m_callback(code, text.c_str());
}

bool PageSaveAnswers::ended() {
    std::lock_guard<std::mutex> lk(m_mutex);
    return m_ended;
}

bool PageSaveState::acquire() {
    std::unique_lock<std::mutex> lk(m_slotMutex);
    // The wait only ends when the slot is free or the editor is closing, and closing wins even
    // over a free slot. The predicate form also re-checks the condition after spurious wakeups.
    m_slotCv.wait(lk, [this] { return !m_running || m_closing; });
    if (m_closing) return false;
    m_running = true;
    return true;
}

void PageSaveState::release() {
    {
        std::lock_guard<std::mutex> lk(m_slotMutex);
        m_running = false;
    }
    // Notifying after the lock is dropped lets woken waiters take the mutex at once. All of them
    // re-check the predicate, and only one gets the slot.
    m_slotCv.notify_all();
}

void ProgramEditor::setPageParam(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback cb) {
            // Every field used below lives in the shared PageSaveState, which the held slot
            // protects. Each early return releases the slot through SlotHold.
            PageSaveState& st = *m_pageSave;
            if (!st.acquire()) {
                cb(ERR_COMMON, "the kit is closing");
                return;
            }
            SlotHold slot(st);
            DLOG_INFO("ProgramEditor::setPageParam data {}", param);
            ns::from_string(param, st.m_pageParam);
            DLOG_INFO("ProgramEditor::setPageParam from_string");
            // Recording the process-wide cancel count here means only cancels made after this
            // point stop this save's download.
            st.m_cancelsAtStart = pageSaveCancels().load();
            st.m_ownCancel.store(false);
            m_bIsStopDownloadMedia.store(false);
            st.m_downloadErrorCode = 0;
            st.m_downLownType.type = kLocal;

            st.m_pictureList = {};
            const std::string pictures = m_dataManager.getString(DorvanFieldName::QELTO_PICTURE_LIST);
            // The lists are loaded before namePass, which reads them to tag cloud media names.
            if (!pictures.empty()) ns::from_string(pictures, st.m_pictureList);
            const std::string videos = m_dataManager.getString(DorvanFieldName::QELTO_VIDEO_LIST);
            if (!videos.empty()) ns::from_string(videos, st.m_qeltoVideoList);

            auto answers = std::make_shared<PageSaveAnswers>(cb);
            const auto& windows = st.m_pageParam.pageInfo.widgetContainers;
            if (!windows.empty()) namePass();
            // Whether the media pass runs is decided by the first window's widgets alone. With no
            // widgets there, the page is stored at once.
            if (!windows.empty() && !windows.front().contents.widgets.empty()) {
                if (!mediaPass(answers)) return;
                // From here on the download side owns the slot and must release it. On a false
                // result, SlotHold releases it when the lambda returns.
                slot.handOver();
                return;
            }
            if (st.m_downloadErrorCode != 0) {
                DLOG_INFO("setPageParam error={}", ERR_SETPROGRAM_ERROR);
                answers->answer(ERR_SETPROGRAM_ERROR, descriptionWithError(ERR_SETPROGRAM_ERROR));
                return;
            }
            storeSavedPage(answers);
        },
        json, std::move(callback));
}

// Collects the original sources of pictures inside non-scrolling rich text, and renames every
// cloud media widget to its tagged local form. The tags come from the picture and video lists, so
// this must run after setPageParam loads them. deleteOtherFile runs only when at least one picture
// source was collected, so a page without such pictures deletes nothing.
void ProgramEditor::namePass() {
    PageSaveState& st = *m_pageSave;
    std::vector<std::string> inUse;
    for (auto& window : st.m_pageParam.pageInfo.widgetContainers) {
        for (auto& w : window.contents.widgets) {
            if (w.type == pagemedia::kArchText && w.richTextInfo.type != pagemedia::kScroll) {
                for (const auto& picture : w.richTextInfo.pictureList)
                    if (!picture.originalDataSource.empty()) inUse.push_back(picture.originalDataSource);
            } else if (pagemedia::isCloudMedia(w.type)) {
                // taggedName strips an existing first tag before adding one, so saving a page
                // again does not stack tags.
                w.name = pagemedia::taggedName(w.name, st.m_pictureList, st.m_qeltoVideoList);
            }
        }
    }
    if (!inUse.empty()) deleteOtherFile(inUse);
}

// Reads the stored play list again under m_mutex and writes the saved page into its first scene.
// The saved page takes the request's pageID, which must equal the first scene's page id, or the
// save ends with ERR_CALLBACK_NULL. Layout texts get the same calculateAccuracy step as
// setPageParams. On success, the answer text is the serialised download type, not the page.
void ProgramEditor::storeSavedPage(const std::shared_ptr<PageSaveAnswers>& answers) {
    PageSaveState& st = *m_pageSave;
    const ns::SetPageParam& saved = st.m_pageParam;
    DLOG_INFO("ProgramEditor::setPageParam 111");
    std::lock_guard<std::recursive_mutex> edit(m_mutex);
    ns::Playlist playlist;
    const std::string text = m_dataManager.getStringFromProgramID(saved.programID, DorvanFieldName::PLAYLIST);
    if (!text.empty()) ns::from_string(text, playlist);
    DLOG_INFO("ProgramEditor::setPageParam 222");
    DLOG_INFO("ProgramEditor::setPageParam 333");
    ns::WidgetInfo where;
    where.programID = saved.programID;
    where.pageID = saved.pageID;
    const bool found = analysisPageProgram(playlist, where, [&saved](ns::ScenePage& page) {
        page = saved.pageInfo;
        page.id = saved.pageID;
        for (auto& window : page.widgetContainers) {
            ns::Layouts& l = window.layout;
            l.x = calculateAccuracy(l.x);
            l.y = calculateAccuracy(l.y);
            l.width = calculateAccuracy(l.width);
            l.height = calculateAccuracy(l.height);
        }
    });
    DLOG_INFO("ProgramEditor::setPageParam 444 {}", found);
    if (!found) {
        answers->answer(ERR_CALLBACK_NULL, descriptionWithError(ERR_CALLBACK_NULL));
        return;
    }
    DLOG_INFO("ProgramEditor::setPageParam 555");
    std::string type;
    ns::to_string(st.m_downLownType, type);
    DLOG_INFO("ProgramEditor::setPageParam 666");
    answers->answer(DORVAN_SUCCESS, type);
    DLOG_INFO("setPageParam success={}", DORVAN_SUCCESS);
}
