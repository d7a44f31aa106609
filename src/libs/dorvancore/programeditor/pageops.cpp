// Program editor: the pages of a program's play list, and the page locator
// the page save and its media download share.
#include "programeditor/programeditor.h"

#include "programeditor/editorcommon.h"

#include <algorithm>
#include <utility>

#include "datamanager/idatamanager.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "jsonserializer/editingrequests.h"
#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/programtemplate.h"
#include "spdlogger.h"

namespace {

using editorcommon::answer;
using editorcommon::textOf;
using editorcommon::kAllWeek;

}  // namespace

// If no play list is stored, the list is returned default-built. Callers treat a list with id -1
// as "no play list".
ns::Playlist ProgramEditor::readPlayList(long long id) {
    ns::Playlist playlist;
    const std::string text = m_dataManager.getStringFromProgramID(id, DorvanFieldName::PLAYLIST);
    if (!text.empty()) ns::from_string(text, playlist);
    return playlist;
}

// Only a template whose tplID matches overwrites regions. With several templates of that id, the
// last one wins. An empty stored text or an empty region set both count as failure.
bool ProgramEditor::templateRegions(int32_t tplID, std::vector<ns::TemplateData>& regions) {
    const std::string stored = m_dataManager.getString(DorvanFieldName::PROGRAMTEMPLATE);
    if (stored.empty()) return false;
    ns::Templates list;
    ns::from_string(stored, list);
    for (const auto& t : list.templates)
        if (t.tplID == tplID) regions = t.data;  // the last one of that id
    return !regions.empty();
}

// Windows are numbered from 1 in region order. For example, the third region becomes id 3, named
// "widgetContainers3". The caller picks the text form of the four layout numbers by passing
// percent.
std::vector<ns::WidgetContainers> ProgramEditor::regionWindows(const std::vector<ns::TemplateData>& regions,
                                                               std::string (*percent)(double)) {
    std::vector<ns::WidgetContainers> windows;
    int32_t k = 1;
    for (const auto& r : regions) {
        ns::WidgetContainers window;
        window.id = k;
        window.name = "widgetContainers" + std::to_string(k++);
        window.layout.x = percent(r.left);
        window.layout.y = percent(r.top);
        window.layout.width = percent(r.width);
        window.layout.height = percent(r.height);
        window.zOrder = r.zindex;
        windows.push_back(std::move(window));
    }
    return windows;
}

// Only the first scene is looked at, and only if its page id equals locator.pageID. f edits a copy
// of that page, then the copy replaces the page and the whole play list is stored again. Even a
// read-only f therefore causes a store. Returns false without storing when the list is missing,
// has no scenes, or its first page has another id.
bool ProgramEditor::analysisPageProgram(ns::Playlist& playlist, ns::WidgetInfo locator,
                                        const std::function<void(ns::ScenePage&)>& f) {
    if (playlist.id == -1 || playlist.sceneItems.empty()) return false;
    ns::ScenePage page = playlist.sceneItems.front().page;
    if (page.id != locator.pageID) return false;
    f(page);
    // The scene's own settings stay; only the page is written back.
    playlist.sceneItems.front().page = std::move(page);
    setPlayListData(playlist, locator.programID);
    return true;
}

void ProgramEditor::addPage(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback cb) {
            DLOG_DEBUG("ProgramEditor::addPage start addPage");
            // The mutex is recursive, so editor calls made while it is held may lock it again.
            std::lock_guard<std::recursive_mutex> edit(m_mutex);
            ns::AddPage request;
            ns::from_string(param, request);
            // Both a missing play list and a template without regions answer ERR_CALLBACK_NULL, so
            // the host cannot tell the two apart.
            if (readPlayList(request.programID).id == -1) return answer(cb, ERR_CALLBACK_NULL);
            std::vector<ns::TemplateData> regions;
            if (!templateRegions(request.tplID, regions)) return answer(cb, ERR_CALLBACK_NULL);
            ns::AddPageBackInfo reply;
            // Every added page gets id 1. This is why deletePage removes only the first scene that
            // matches.
            reply.pageID = 1;
            reply.widgetContainers = regionWindows(regions, &ProgramEditor::wholePercent);
            // The stored windows are the same ones sent back in the reply, so the host and the
            // store agree on ids and names.
            addPageInfo(request.programID, reply.widgetContainers);
            cb(DORVAN_SUCCESS, textOf(reply).c_str());
        },
        json, std::move(callback));
}

void ProgramEditor::setPageParams(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback cb) {
            DLOG_DEBUG("ProgramEditor::setPageParams start setPageParams");
            std::lock_guard<std::recursive_mutex> edit(m_mutex);
            ns::SetPageParams request;
            ns::from_string(param, request);
            ns::Playlist playlist = readPlayList(request.programID);
            // Storing for a program without a play list would make up a
            // nameless program; an empty list would wipe every page.
            if (playlist.id == -1) return answer(cb, ERR_CALLBACK_NULL);
            if (request.sceneItems.empty()) return answer(cb, ERR_PARAM_IS_EXCEPTION);
            // The request replaces every scene, not just one page. Scenes that are left out are
            // dropped from the program.
            playlist.sceneItems = std::move(request.sceneItems);
            for (auto& scene : playlist.sceneItems) {
                // A scene sent without constraints gets a single all-week constraint from
                // g_strConstraintStart to g_strConstraintEnd, so every stored scene has a
                // schedule.
                if (scene.constraints.empty())
                    scene.constraints.push_back({g_strConstraintStart, {kAllWeek}, g_strConstraintEnd});
                for (auto& window : scene.page.widgetContainers) {
                    auto& l = window.layout;
                    // Each of the four layout texts goes through calculateAccuracy, the same step
                    // storeSavedPage applies to a saved page.
                    for (std::string* text : {&l.x, &l.y, &l.width, &l.height}) *text = calculateAccuracy(*text);
                }
            }
            setPlayListData(playlist, request.programID);
            answer(cb, DORVAN_SUCCESS);
        },
        json, std::move(callback));
}

void ProgramEditor::getPageParam(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback cb) {
            DLOG_DEBUG("ProgramEditor::getPageParam start getPageParam");
            std::lock_guard<std::recursive_mutex> edit(m_mutex);
            ns::GetPageParam request;
            ns::from_string(param, request);
            ns::Playlist playlist = readPlayList(request.programID);
            std::string text;
            // The third locator field is 0. The lambda only serialises the page, yet
            // analysisPageProgram still stores the play list again.
            const bool found = analysisPageProgram(playlist, {request.programID, request.pageID, 0},
                                                   [&text](ns::ScenePage& page) { text = textOf(page); });
            if (!found) return answer(cb, ERR_CALLBACK_NULL);
            cb(DORVAN_SUCCESS, text.c_str());
        },
        json, std::move(callback));
}

void ProgramEditor::deletePage(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback cb) {
            DLOG_DEBUG("ProgramEditor::deletePage start deletePage");
            std::lock_guard<std::recursive_mutex> edit(m_mutex);
            ns::GetPageParam request;
            ns::from_string(param, request);
            ns::Playlist playlist = readPlayList(request.programID);
            auto& scenes = playlist.sceneItems;
            // Only the first scene of that page id goes: added pages all
            // carry id 1, and one request deletes one page.
            const auto hit = std::find_if(scenes.begin(), scenes.end(),
                                          [&](const ns::SceneItems& s) { return s.page.id == request.pageID; });
            if (playlist.id == -1 || hit == scenes.end()) return answer(cb, ERR_CALLBACK_NULL);
            // Erasing may leave the list with no scenes. After that, getPageParam and
            // storeSavedPage answer ERR_CALLBACK_NULL for every page id.
            scenes.erase(hit);
            setPlayListData(playlist, request.programID);
            answer(cb, DORVAN_SUCCESS);
        },
        json, std::move(callback));
}
