// Program editor: the widgets of one window of the first scene's page.
#include "programeditor/programeditor.h"

#include "programeditor/editorcommon.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "jsonserializer/editingrequests.h"
#include "jsonserializer/jsonmodel.h"
#include "spdlogger.h"

namespace {

using editorcommon::answer;

// Parses the request and runs f on its window's widgets; false when the
// window is not found. f sees the parsed request through its captures.
template <class Request, class F>
bool onWindow(ProgramEditor& editor, const std::string& param, Request& request, F f) {
    // Fills request in place before the lookup, so f's captures see the parsed fields; the play
    // list is read by the request's programID and the window found by its page and window ids.
    ns::from_string(param, request);
    ns::Playlist playlist = editor.readPlayList(request.programID);
    return editor.analysisWidgetProgram(playlist, {request.programID, request.pageID, request.widgetContainerID}, f);
}

}  // namespace

// Edits one window's widgets and stores the play list back: f works on a copy, and only once it
// returns is the copy put into the window and the play list written under locator.programID.
bool ProgramEditor::analysisWidgetProgram(ns::Playlist& playlist, ns::WidgetInfo locator,
                                          const std::function<void(std::vector<ns::Widget>&)>& f) {
    // A play list with id -1 or with no scene items is refused before any lookup.
    if (playlist.id == -1 || playlist.sceneItems.empty()) return false;
    // Only the first scene item's page is searched, so a matching page in a later scene item is
    // never reached.
    ns::ScenePage& page = playlist.sceneItems.front().page;
    if (page.id != locator.pageID) return false;
    auto& windows = page.widgetContainers;
    // The first window with the wanted id is the one edited.
    const auto window = std::find_if(windows.begin(), windows.end(), [&](const ns::WidgetContainers& w) {
        return w.id == locator.widgetContainerID;
    });
    if (window == windows.end()) return false;
    std::vector<ns::Widget> widgets = window->contents.widgets;
    f(widgets);  // a throw leaves the stored play list as it was
    window->contents.widgets = std::move(widgets);
    // The write happens even when f changed nothing, so reads through this path also store the
    // play list.
    setPlayListData(playlist, locator.programID);
    return true;
}

void ProgramEditor::addWidget(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback cb) {
            DLOG_DEBUG("ProgramEditor::addWidget start addWidget");
            // The edit mutex is held across the read, change and write of the play list, so two of
            // these edits on one program cannot interleave.
            std::lock_guard<std::recursive_mutex> edit(m_mutex);
            ns::AddWidget request;
            ns::AddWidgetBackInfo reply;
            const bool found = onWindow(*this, param, request, [&](std::vector<ns::Widget>& widgets) {
                // New ids continue past the largest existing one: with ids 3 and 7 and two items,
                // the new widgets get 8 and 9 and the reply lists [8, 9]; an empty window starts
                // at 1.
                int64_t last = 0;
                for (const auto& w : widgets) last = std::max<int64_t>(last, w.id);
                // Ids past the 32-bit range would wrap onto existing ones.
                if (last + static_cast<int64_t>(request.taskInfo.size()) > std::numeric_limits<int32_t>::max())
                    throw std::out_of_range("widget id out of range");
                // An empty taskInfo adds nothing, yet the play list is still stored and success is
                // answered with an empty id list.
                for (auto& item : request.taskInfo) {
                    ns::Widget added = std::move(item.widget);
                    added.id = static_cast<int32_t>(++last);
                    added.type = std::move(item.widgetMediaType);
                    reply.widgetID.push_back(added.id);
                    widgets.push_back(std::move(added));
                }
            });
            // A missing window answers ERR_CALLBACK_NULL and leaves the play list as it was read.
            if (!found) return answer(cb, ERR_CALLBACK_NULL);
            std::string text;
            ns::to_string(reply, text);
            cb(DORVAN_SUCCESS, text.c_str());
        },
        json, std::move(callback));
}

void ProgramEditor::setWidgetParam(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback cb) {
            DLOG_DEBUG("ProgramEditor::setWidgetParam start setWidgetParam");
            std::lock_guard<std::recursive_mutex> edit(m_mutex);
            ns::SetWidgetParamInfo request;
            const bool found = onWindow(*this, param, request, [&](std::vector<ns::Widget>& widgets) {
                // Every widget with that id is replaced; when none has it, the list is stored
                // unchanged and success is still answered.
                for (auto& w : widgets)
                    if (w.id == request.widgetID) {
                        w = request.widget;
                        w.id = request.widgetID;  // whatever id the request's widget carried
                    }
            });
            answer(cb, found ? DORVAN_SUCCESS : ERR_CALLBACK_NULL);
        },
        json, std::move(callback));
}

void ProgramEditor::getWidgetParam(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback cb) {
            DLOG_DEBUG("ProgramEditor::getWidgetParam start getWidgetParam");
            std::lock_guard<std::recursive_mutex> edit(m_mutex);
            ns::GetWidgetParamInfo request;
            std::string text;
            const bool found = onWindow(*this, param, request, [&](std::vector<ns::Widget>& widgets) {
                for (const auto& w : widgets)
                    if (w.id == request.widgetID) ns::to_string(w, text);  // the last match wins
            });
            // When no widget has the id, text stays empty and success is still answered.
            if (!found) return answer(cb, ERR_CALLBACK_NULL);
            cb(DORVAN_SUCCESS, text.c_str());
        },
        json, std::move(callback));
}

void ProgramEditor::deleteWidget(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback cb) {
            DLOG_DEBUG("ProgramEditor::deleteWidget start deleteWidget");
            std::lock_guard<std::recursive_mutex> edit(m_mutex);
            ns::DeleteWidgetParamInfo request;
            const bool found = onWindow(*this, param, request, [&](std::vector<ns::Widget>& widgets) {
                const auto& gone = request.widgetID;
                // Ids in the request that no widget has are ignored, and every widget sharing a
                // listed id is removed.
                widgets.erase(std::remove_if(widgets.begin(), widgets.end(),
                                             [&](const ns::Widget& w) {
                                                 return std::find(gone.begin(), gone.end(), w.id) != gone.end();
                                             }),
                              widgets.end());
            });
            answer(cb, found ? DORVAN_SUCCESS : ERR_CALLBACK_NULL);
        },
        json, std::move(callback));
}
