// What one editor's page save shares between the save's steps, its media
// download thread and its progress thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

#include "completioncallback.h"
#include "jsonserializer/cloudmedia.h"
#include "jsonserializer/editingrecords.h"
#include "jsonserializer/editingrequests.h"

// The host callback of one save. Calls never overlap, and nothing reaches
// the host after the first code other than 65362: the exported wait has
// stopped listening by then.
struct PageSaveAnswers {
    explicit PageSaveAnswers(CompletionCallback cb) : m_callback(std::move(cb)) {}

    void answer(uint16_t code, const std::string& text);
    bool ended();

    // Set when the download thread is done; ends the progress thread.
    std::atomic<bool> m_downloadOver{false};

private:
    std::mutex m_mutex;
    CompletionCallback m_callback;
    bool m_ended = false;
};

struct PageSaveState {
    ns::SetPageParam m_pageParam;
    ns::SetProgramDownLownType m_downLownType;
    int32_t m_downloadErrorCode = 0;
    ns::GetQeltoMediaListResponse4QeltoData m_qeltoVideoList;
    ns::GetQeltoMediaListResponse4QeltoData m_pictureList;
    // Cancels seen when this save started: a later one stops its download.
    uint64_t m_cancelsAtStart = 0;
    // This editor's own cancel, cleared when a save starts.
    std::atomic<bool> m_ownCancel{false};

    // The save slot: one save (with its download) at a time.
    std::mutex m_slotMutex;
    std::condition_variable m_slotCv;
    bool m_running = false;
    std::atomic<bool> m_closing{false};

    // Waits for the slot; false when the editor is closing.
    bool acquire();
    void release();
};

// Counts cancelSetProgram calls of the process.
std::atomic<uint64_t>& pageSaveCancels();
