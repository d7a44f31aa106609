// Program editor: creating, listing, renaming and deleting local programs,
// and the default documents a new program starts with.
#include "programeditor/programeditor.h"

#include "programeditor/editorcommon.h"
#include "programeditor/programdocuments.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <utility>

#include <nlohmann/json.hpp>

#include "datamanager/idatamanager.h"
#include "dorvancommon.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "filehelper.h"
#include "jsonserializer/cloudprograms.h"
#include "jsonserializer/editingrequests.h"
#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/localprograms.h"
#include "jsonserializer/programfiles.h"
#include "jsonserializer/programtemplate.h"
#include "kelmfunc.h"
#include "kelmtime.h"
#include "spdlogger.h"

namespace {

using editorcommon::answer;
using editorcommon::textOf;
using editorcommon::kAllWeek;

namespace fs = std::filesystem;

const char* const kPlaylistPolicy = "ORDER_MODE";  // PickPolicyEnumNames[0]

// The error_code overload makes a bad path or an access error count as absent instead of throwing,
// and u8path reads the text as UTF-8.
bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::u8path(path), ec);
}

// Gives the file part that resetMediaPaths appends to a rebuilt path and that listPrograms shows
// as a media widget's name.
std::string lastPart(const std::string& path) { return FileHelper::getQeltoMediaName(path); }

// Media paths of a program made under another root, moved under this one.
void resetMediaPaths(ns::Widget& w, const std::string& root) {
    // PICTURE and GIF share the picture folders. A path is rebuilt only when it is set, no longer
    // exists and contains "qelto_media". A path that still exists is kept, and so is a missing
    // path of any other widget type.
    const bool picture = w.type == "PICTURE" || w.type == "GIF";
    const bool video = w.type == "VIDEO";
    const std::string mark = "qelto_media";
    if (!w.thumbnailAddress.empty() && !exists(w.thumbnailAddress) && w.thumbnailAddress.find(mark) != std::string::npos) {
        if (picture) w.thumbnailAddress = root + "/qelto_media/picture_thumbnail/" + lastPart(w.thumbnailAddress);
        else if (video) w.thumbnailAddress = root + "/qelto_media/video_thumbnail/" + lastPart(w.thumbnailAddress);
    }
    if (!w.originalDataSource.empty() && !exists(w.originalDataSource) &&
        w.originalDataSource.find(mark) != std::string::npos) {
        if (picture) w.originalDataSource = root + "/qelto_media/picture/" + lastPart(w.originalDataSource);
        else if (video) w.originalDataSource = root + "/qelto_media/video/" + lastPart(w.originalDataSource);
    }
    // This runs on every call, even when no path changed. A PICTURE whose name ends in gif or GIF
    // becomes GIF, so from then on it takes the GIF branches above.
    if (w.type == "PICTURE") {
        const std::string suffix = FileHelper::getMediaSuffixName(w.name);
        if (suffix == "gif" || suffix == "GIF") w.type = "GIF";
    }
}

// Only the first scene's page is visited. Widgets of later scenes are never passed to f, and a
// playlist with no scenes is left alone.
template <class F>
void forFirstPageWidgets(ns::Playlist& playlist, F f) {
    if (playlist.sceneItems.empty()) return;
    for (auto& window : playlist.sceneItems.front().page.widgetContainers)
        for (auto& widget : window.contents.widgets) f(widget);
}

// Non-empty components of a path after normalising.
std::vector<std::string> parts(const std::string& text) {
    std::vector<std::string> out;
    for (const auto& c : fs::u8path(text).lexically_normal()) {
        const std::string part = c.u8string();
        if (!part.empty() && part != ".") out.push_back(part);
    }
    return out;
}

// A directory the host may have cleared: absolute, not "/", neither the
// kit's root directory nor above it.
bool clearableDirectory(const std::string& dir, const std::string& root) {
    // A relative path could resolve anywhere, so it is refused. "/" alone gives one component and
    // is refused by the next check.
    if (dir.empty() || !fs::u8path(dir).is_absolute()) return false;
    const auto d = parts(dir);
    if (d.size() <= 1) return false;
    const auto r = parts(root);
    // With root "/data/sdk": "/data/sdk/x" has 4 parts against 3 and passes. "/other" differs in
    // its second part and passes. "/data" and "/data/sdk/x/.." equal a leading run of the root's
    // parts and are refused. The size test runs first, so std::equal never reads past the root's
    // parts.
    return root.empty() || d.size() > r.size() || !std::equal(d.begin(), d.end(), r.begin());
}

}  // namespace

// Newest modification time first. The comparison is strict, which makes it a valid ordering for
// std::stable_sort.
bool compTime(const ns::LocalProgram& a, const ns::LocalProgram& b) { return a.time > b.time; }

namespace {

// Whole part and two decimals from one text rounded to six decimals, so
// 0.29 gives 29 and 00, not 28 and 99.
std::pair<std::string, std::string> roundedPercent(double fraction) {
    // std::to_string prints six decimals. The second half is cut from that text, not rounded
    // again. Only inf or nan print without a dot.
    const std::string s = std::to_string(fraction * 100);
    const size_t dot = s.rfind('.');
    if (dot == std::string::npos) return {s, "00"};
    return {s.substr(0, dot), s.substr(dot + 1, 2)};
}

}  // namespace

// std::stod throws on text that is not a number. For example, "0.5" gives "50.000000", then
// "50.00%".
std::string ProgramEditor::calculateAccuracy(const std::string& fraction) {
    const auto p = roundedPercent(std::stod(fraction));
    return p.first + "." + p.second + "%";
}

// For example, 0.29f widens to 0.28999999165534973, prints as "0.290000" and reads back as 0.29.
// Times 100 that gives "29.000000", so the result is "29%".
std::string ProgramEditor::wholePercent(double fraction) {
    // Fractions are kept at single precision (0.29 is 0.2899999...); six
    // decimals of the fraction first, as for a new program's windows.
    return roundedPercent(std::stod(std::to_string(fraction))).first + "%";
}

void ProgramEditor::setPlaysolutionJson(long long id) {
    // The three generated documents must be stored before setPlanJson, which digests the stored
    // texts.
    m_dataManager.setStringWithProgramID(id, DorvanFieldName::PLAYSOLUTION, textOf(ProgramDocuments::playSolution(id)));
}

void ProgramEditor::setPlaysolutionrelationJson(long long id) {
    m_dataManager.setStringWithProgramID(id, DorvanFieldName::PLAYSOLUTIONRELATION,
                                         textOf(ProgramDocuments::relation(id)));
}

void ProgramEditor::setScheduleJson(long long id) {
    m_dataManager.setStringWithProgramID(id, DorvanFieldName::SCHEDULECONSTRAINT, textOf(ProgramDocuments::schedule(id)));
}

void ProgramEditor::setPlaylistJson(long long id, const ns::CreateProgram& request) {
    // The playlist starts with id 1 and no scenes. addPageInfo reads it back and appends the first
    // scene.
    ns::Playlist doc;
    doc.id = 1;
    doc.name = request.name;
    doc.pickPolicy = kPlaylistPolicy;
    m_dataManager.setStringWithProgramID(id, DorvanFieldName::PLAYLIST, textOf(doc));
}

void ProgramEditor::setPlanJson(long long id) {
    // Digests of the texts as stored, so they match byte for byte.
    auto digest = [&](DorvanFieldName field) {
        return DorvanCommon::getStringMD5(m_dataManager.getStringFromProgramID(id, field));
    };
    const ns::PlanFileInfo doc = ProgramDocuments::plan(id, digest(DorvanFieldName::PLAYSOLUTIONRELATION),
                                                        digest(DorvanFieldName::PLAYSOLUTION),
                                                        digest(DorvanFieldName::SCHEDULECONSTRAINT));
    m_dataManager.setStringWithProgramID(id, DorvanFieldName::PLAN, textOf(doc));
}

// The order matters. setPlanJson digests the three texts written just before it, so moving it
// earlier would record digests of missing or old texts.
void ProgramEditor::writeCreateProgramDataToDB(long long id, const ns::CreateProgram& request) {
    setPlaysolutionJson(id);
    setPlaysolutionrelationJson(id);
    setScheduleJson(id);
    setPlaylistJson(id, request);
    setPlanJson(id);
    // Width and height are stored as decimal text. listPrograms reads them back with stringToInt.
    m_dataManager.setStringWithProgramID(id, DorvanFieldName::width, std::to_string(request.width));
    m_dataManager.setStringWithProgramID(id, DorvanFieldName::height, std::to_string(request.height));
}

// Every playlist write made through here also stamps MODIFY_TIME in milliseconds. listPrograms
// sorts by that stamp.
void ProgramEditor::setPlayListData(const ns::Playlist& playlist, long long id) {
    m_dataManager.setStringWithProgramID(id, DorvanFieldName::PLAYLIST, textOf(playlist));
    m_dataManager.setStringWithProgramID(id, DorvanFieldName::MODIFY_TIME,
                                         std::to_string(KelmTime::getCurrentMilliseconds()));
}

// A non-zero tplID takes its regions from the template. Otherwise a stored PROGRAMTEMPLATE is
// required, and one window is built from winInfo. False means nothing may be stored.
bool ProgramEditor::firstPageWindows(const ns::CreateProgram& request, std::vector<ns::WidgetContainers>& windows) {
    std::vector<ns::TemplateData> rects;
    if (request.tplID != 0) {
        if (!templateRegions(request.tplID, rects)) return false;
    } else {
        if (m_dataManager.getString(DorvanFieldName::PROGRAMTEMPLATE).empty()) return false;
        const ns::WinInfo& w = request.winInfo;
        rects.push_back({w.width, w.height, w.left, w.top, w.zindex, w.index});
    }
    // Each region value goes through six-decimal text into a two-decimal percentage, so 0.25
    // becomes "25.00%".
    windows = regionWindows(rects, [](double v) { return calculateAccuracy(std::to_string(v)); });
    return true;
}

// This appends to the stored playlist rather than replacing it. The new scene plays all week
// between the global start and end constraints, and its background colour is fully transparent.
void ProgramEditor::addPageInfo(long long id, std::vector<ns::WidgetContainers> windows) {
    ns::Playlist playlist;
    ns::from_string(m_dataManager.getStringFromProgramID(id, DorvanFieldName::PLAYLIST), playlist);
    ns::SceneItems scene;
    scene.id = 1;
    scene.name = "scene1";
    scene.type = "PAGE";
    scene.backgroundColor = "#00000000";
    scene.constraints = {{g_strConstraintStart, {kAllWeek}, g_strConstraintEnd}};
    scene.page.id = 1;
    scene.page.name = "page1";
    scene.page.widgetContainers = std::move(windows);
    playlist.sceneItems.push_back(std::move(scene));
    // Stored through setPlayListData, so a new program gets its first MODIFY_TIME here.
    setPlayListData(playlist, id);
}

// Each pass rewrites every readable playlist, including ones that are not listed. Media widget
// names are normalised, and with resetMediaUrl the media paths are moved under SDKRootDir. Only
// programs with at least one scene are returned.
ns::ProgramList ProgramEditor::listPrograms(bool resetMediaUrl) {
    ns::ProgramList list;
    for (long long id : m_dataManager.getProgramIDs()) {
        const std::string text = m_dataManager.getStringFromProgramID(id, DorvanFieldName::PLAYLIST);
        if (text.empty()) continue;
        ns::Playlist playlist;
        try {
            ns::from_string(text, playlist);
        } catch (const nlohmann::json::exception& e) {
            // One damaged program must not hide the others.
            DLOG_ERROR("ProgramEditor::getProgram program {} skipped: {}", id, e.what());
            continue;
        }
        forFirstPageWidgets(playlist, [](ns::Widget& w) {
            if (!ProgramDocuments::isMedia(w.type)) return;
            // Filled only while empty, so the first name survives later listings that overwrite
            // name.
            if (w.functionStorage.empty()) w.functionStorage = w.name;
            w.name = lastPart(w.originalDataSource);
        });
        // Written directly rather than through setPlayListData, so listing never changes
        // MODIFY_TIME or the sort order.
        m_dataManager.setStringWithProgramID(id, DorvanFieldName::PLAYLIST, textOf(playlist));
        if (resetMediaUrl) {
            DLOG_INFO("ProgramEditor::getProgram app update={}", resetMediaUrl);
            const std::string root = m_dataManager.getString(DorvanFieldName::SDKRootDir);
            forFirstPageWidgets(playlist, [&root](ns::Widget& w) { resetMediaPaths(w, root); });
            m_dataManager.setStringWithProgramID(id, DorvanFieldName::PLAYLIST, textOf(playlist));
        }
        // A program without scenes is not listed, even though its playlist was rewritten above.
        if (playlist.sceneItems.empty()) continue;
        ns::LocalProgram program;
        program.name = playlist.name;
        program.programID = id;
        program.height = stringToInt(m_dataManager.getStringFromProgramID(id, DorvanFieldName::height));
        program.width = stringToInt(m_dataManager.getStringFromProgramID(id, DorvanFieldName::width));
        program.time = stringToLongLong(m_dataManager.getStringFromProgramID(id, DorvanFieldName::MODIFY_TIME));
        // Pages of all scenes are returned, not only the first one that was normalised. The
        // playlist is not used after this move.
        for (auto& scene : playlist.sceneItems) program.page.push_back(std::move(scene.page));
        list.programList.push_back(std::move(program));
    }
    // Stable, so programs with equal times keep the order getProgramIDs gave.
    std::stable_sort(list.programList.begin(), list.programList.end(), compTime);
    return list;
}

void ProgramEditor::getProgram(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback cb) {
            ns::IsAppUpdate request;
            ns::from_string(param, request);
            DLOG_DEBUG("EditProgram::getProgram start getProgram");
            // The lock is taken after parsing, so malformed input is rejected without waiting for
            // it.
            std::lock_guard<std::recursive_mutex> lk(m_mutex);
            const std::string text = textOf(listPrograms(request.isResetMediaUrl));
            DLOG_DEBUG("EditProgram::getProgram end getProgram data={}", text);
            // The pointer is valid only while cb runs.
            cb(DORVAN_SUCCESS, text.c_str());
        },
        json, std::move(callback));
}

void ProgramEditor::createProgram(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback cb) {
            DLOG_DEBUG("EditProgram::createProgram start createProgram");
            DLOG_INFO("ProgramEditor::createProgram data {}", param);
            ns::CreateProgram request;
            ns::from_string(param, request);
            // Held to the end: two creations must not both take the next id.
            std::lock_guard<std::recursive_mutex> lk(m_mutex);
            // Only programs that listPrograms returns are compared, so an empty, unreadable or
            // scene-less playlist does not block a name. This call also rewrites stored playlists.
            for (const auto& p : listPrograms(false).programList) {
                if (p.name == request.name) return answer(cb, ERR_PROGRAM_NAME_REPEAT);
            }
            // A result of -1 is failure. Otherwise the new id is one above the largest.
            const long long maxId = m_dataManager.getMaxProgramID();
            if (maxId == -1) return answer(cb, ERR_CREATE_PROGRAM);
            // The first page's windows are checked before anything is stored,
            // so a bad template leaves no program row behind.
            std::vector<ns::WidgetContainers> windows;
            if (!firstPageWindows(request, windows)) return answer(cb, ERR_CALLBACK_NULL);
            const long long id = maxId + 1;
            writeCreateProgramDataToDB(id, request);
            addPageInfo(id, std::move(windows));
            ns::CreateProgramOnSuccess reply;
            reply.onSuccess.programID = id;
            // The reply carries the id chosen above.
            cb(DORVAN_SUCCESS, textOf(reply).c_str());
        },
        json, std::move(callback));
}

void ProgramEditor::deleteProgram(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback cb) {
            // The lock is held through both the row deletions and the directory clearing.
            std::lock_guard<std::recursive_mutex> edit(m_mutex);
            ns::DeleteProgramData request;
            ns::from_string(param, request);
            const std::string outputDir = m_dataManager.getString(DorvanFieldName::FILEPATH);
            for (long long id : request.programID) {
                // Ids are removed in the order given, with no check that they exist.
                m_dataManager.deleteDataFromProgramID(id);
                // Without an output directory the files would be looked for at "/".
                if (!outputDir.empty())
                    DorvanCommon::clearFile(outputDir + g_strPathSeparator + g_strProgramDir + std::to_string(id));
            }
            const std::string root = m_dataManager.getString(DorvanFieldName::SDKRootDir);
            for (const auto& dir : request.path) {
                // Refused paths are logged and skipped. The reply is still success.
                if (!clearableDirectory(dir, root)) {
                    DLOG_WARN("ProgramEditor::deleteProgram path skipped: {}", dir);
                    continue;
                }
                DorvanCommon::clearAllFile(dir);
            }
            answer(cb, DORVAN_SUCCESS);
        },
        json, std::move(callback));
}

void ProgramEditor::updateProgramName(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback cb) {
            std::lock_guard<std::recursive_mutex> edit(m_mutex);
            ns::UpdateProgramName request;
            ns::from_string(param, request);
            // The program being renamed is compared too, so renaming to its current name answers
            // ERR_PROGRAM_NAME_REPEAT. A playlist that fails to parse throws out of this lambda,
            // where listPrograms would skip it.
            for (long long id : m_dataManager.getProgramIDs()) {
                const std::string text = m_dataManager.getStringFromProgramID(id, DorvanFieldName::PLAYLIST);
                DLOG_DEBUG("ProgramEditor::updateProgramName getPlayList {}", text);
                if (text.empty()) continue;
                ns::Playlist playlist;
                ns::from_string(text, playlist);
                if (playlist.name == request.name) return answer(cb, ERR_PROGRAM_NAME_REPEAT);
            }
            // The id arrives as text.
            const long long id = stringToInt(request.id);
            ns::Playlist playlist;
            ns::from_string(m_dataManager.getStringFromProgramID(id, DorvanFieldName::PLAYLIST), playlist);
            playlist.name = request.name;
            m_dataManager.setStringWithProgramID(id, DorvanFieldName::PLAYLIST, textOf(playlist));
            // The stored text is read back so the reply reflects what was saved. MODIFY_TIME is
            // stamped even when the names then differ.
            const std::string back = m_dataManager.getStringFromProgramID(id, DorvanFieldName::PLAYLIST);
            DLOG_DEBUG("ProgramEditor::updateProgramName getChangePlayList {}", back);
            m_dataManager.setStringWithProgramID(id, DorvanFieldName::MODIFY_TIME,
                                                 std::to_string(KelmTime::getCurrentMilliseconds()));
            ns::Playlist changed;
            ns::from_string(back, changed);
            answer(cb, changed.name == request.name ? DORVAN_SUCCESS : ERR_LOCAL_RENAME);
        },
        json, std::move(callback));
}

// widgetID[0] is the widget to move next to, and widgetID[1] is the one that moves. Every window
// with the given id in every scene is handled. The playlist is saved and MODIFY_TIME stamped even
// when nothing moved.
void ProgramEditor::moveMedia(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback cb) {
            std::lock_guard<std::recursive_mutex> edit(m_mutex);
            ns::MoveWidgetParamInfo request;
            ns::from_string(param, request);
            ns::Playlist playlist = readPlayList(request.programID);
            // readPlayList reports a missing program with id -1.
            if (playlist.id == -1) return answer(cb, ERR_CALLBACK_NULL);
            // Fewer than two ids, or one that names no widget: the window stays as it is.
            if (request.widgetID.size() >= 2) {
                for (auto& scene : playlist.sceneItems) {
                    for (auto& window : scene.page.widgetContainers) {
                        if (window.id != request.widgetContainerID) continue;
                        moveWidget(window.contents.widgets, request.widgetID[0], request.widgetID[1]);
                    }
                }
            }
            setPlayListData(playlist, request.programID);
            answer(cb, DORVAN_SUCCESS);
        },
        json, std::move(callback));
}

// The mover goes to the target's old index. With ids A,B,C,D and target B, mover D, it lands
// before the target: A,D,B,C. With target C, mover A, it lands after: B,C,A,D. When an id repeats,
// the last match sets the index, and every copy of the mover is removed before one is inserted.
void ProgramEditor::moveWidget(std::vector<ns::Widget>& widgets, int32_t targetId, int32_t moverId) {
    size_t target = widgets.size();
    size_t mover = widgets.size();
    for (size_t i = 0; i < widgets.size(); ++i) {
        if (widgets[i].id == targetId) target = i;
        if (widgets[i].id == moverId) mover = i;
    }
    if (target == widgets.size() || mover == widgets.size()) return;
    ns::Widget moved = widgets[mover];
    widgets.erase(std::remove_if(widgets.begin(), widgets.end(), [moverId](const ns::Widget& w) { return w.id == moverId; }),
                  widgets.end());
    // The index is clamped because the erase shrank the vector.
    widgets.insert(widgets.begin() + static_cast<std::ptrdiff_t>(std::min(target, widgets.size())), std::move(moved));
}

void ProgramEditor::getFileMD5(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback cb) {
            ns::SignalFilePath request;
            ns::from_string(param, request);
            DLOG_DEBUG("getFileMD5 {}", param);
            // No lock is taken. useCacheType is passed straight through.
            const std::string digest = DorvanCommon(m_dataManager).getFileMD5(request.filePath, request.useCacheType);
            DLOG_DEBUG("getFileMD5 digest {}", digest);
            cb(DORVAN_SUCCESS, digest.c_str());
        },
        json, std::move(callback));
}
