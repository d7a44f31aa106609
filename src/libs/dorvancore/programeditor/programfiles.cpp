// Program editor: the files a terminal plays a program from, written from
// the program's stored documents into its program and picture-group folders.
#include "programeditor/programeditor.h"

#include "programeditor/editorcommon.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "datamanager/idatamanager.h"
#include "dorvancommon.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "jsonserializer/jsonkeys.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/localprograms.h"
#include "jsonserializer/programfiles.h"
#include "programeditor/programdocuments.h"
#include "programeditor/programsender.h"
#include "spdlogger.h"

namespace {

using editorcommon::textOf;

// Pairs a stored document field with the file name it is written under.
struct ProgramFile {
    DorvanFieldName field;
    std::string name;
};

// Written in this order: the play list is stored before the plan digests it.
std::vector<ProgramFile> programFiles(long long id) {
    // Names come from ProgramDocuments::fileName, e.g. a stem plus id 7 plus ".json". Only the
    // plan's name carries no id, so each folder holds one plan file.
    return {{DorvanFieldName::PLAYSOLUTION, ProgramDocuments::fileName(g_strPlaySolution, id)},
            {DorvanFieldName::PLAYLIST, ProgramDocuments::fileName(g_strPlayList, id)},
            {DorvanFieldName::PLAYSOLUTIONRELATION, ProgramDocuments::fileName(g_strPlaySolutionRelation, id)},
            {DorvanFieldName::SCHEDULECONSTRAINT, ProgramDocuments::fileName(g_strScheduleConstraint, id)},
            {DorvanFieldName::PLAN, std::string(g_strPlanList) + g_strJsonSuffix}};
}

// Counts only an exact "ARCH_TEXT" type whose rich text carries at least one picture.
bool isPictureText(const ns::Widget& w) { return w.type == "ARCH_TEXT" && !w.richTextInfo.pictureList.empty(); }

// The widgets a terminal plays from windows; free widgets and groups are not visited.
template <class List, class F>
void forEachWindowWidget(List& playlist, F f) {
    for (auto& scene : playlist.sceneItems)
        for (auto& window : scene.page.widgetContainers)
            for (auto& widget : window.contents.widgets) f(widget);
}

// A text widget's picture as a plan entry. std::stoi: leading digits; an id
// that is no number or beyond 32 bits fails the make (1).
ns::ResourceFileInfo pictureResource(const ns::RichTextInfoPictureList& picture) {
    // Presents the picture as a PICTURE widget, so ProgramDocuments::resource derives its size,
    // terminal name and digest the way it does for widgets.
    ns::Widget asWidget;
    asWidget.type = "PICTURE";
    asWidget.id = std::stoi(picture.id);
    asWidget.originalDataSource = picture.originalDataSource;
    asWidget.dataSource = picture.dataSource;
    return ProgramDocuments::resource(asWidget);
}

}  // namespace

std::string ProgramEditor::programFileContent(long long id, DorvanFieldName field,
                                              const std::vector<ns::MediasPath>& moves, bool pictureGroup) {
    // Three cases. The play list is rewritten. The plan is rebuilt from the stored play list.
    // Every other document is returned as stored.
    const std::string stored = m_dataManager.getStringFromProgramID(id, field);
    if (field == DorvanFieldName::PLAYLIST) {
        ns::Playlist playlist;
        ns::from_string(stored, playlist);
        // Used to take the MD5 of each moved file for its new remote name.
        DorvanCommon common(m_dataManager);
        forEachWindowWidget(playlist, [&](ns::Widget& w) {
            if (ProgramDocuments::isMedia(w.type)) {
                // Each move sees the path an earlier one set, so chains are followed.
                for (const auto& move : moves) {
                    // Skips moves that do not match the current source or map a path onto itself;
                    // e.g. A->B then B->C turn a widget on A into C, with dataSource named from
                    // C's digest.
                    if (move.oldPath != w.originalDataSource || move.newPath == move.oldPath) continue;
                    w.originalDataSource = move.newPath;
                    w.dataSource = ProgramSender::mediaRemoteName(common.getFileMD5(move.newPath, true), move.newPath);
                }
            }
            // Every window widget leaves with at least one constraint, a default-constructed one
            // when it had none.
            if (w.constraints.empty()) {
                if (pictureGroup) DLOG_INFO("ProgramEditor::createJsonFileChange constraint empty");
                else DLOG_INFO("ProgramEditor::createJsonFile constraint empty");
                w.constraints.emplace_back();
            }
            // Renames only this in-memory copy; the store write below is skipped in this form.
            if (pictureGroup && isPictureText(w)) w.type = "PICTURE_GROUP";
        });
        // The picture-group form lives only in its file.
        if (!pictureGroup) m_dataManager.setStringWithProgramID(id, DorvanFieldName::PLAYLIST, textOf(playlist));
        // The file gets the terminal form from ns::terminalPlaylist, while the store keeps the
        // editor form.
        return textOf(ns::terminalPlaylist(playlist));
    }
    if (field == DorvanFieldName::PLAN) {
        ns::PlanFileInfo plan;
        ns::from_string(stored, plan);
        // The plan's play-list digest below is of this stored editor text, not of the terminal
        // file's content.
        const std::string playlistText = m_dataManager.getStringFromProgramID(id, DorvanFieldName::PLAYLIST);
        ns::Playlist playlist;
        ns::from_string(playlistText, playlist);
        forEachWindowWidget(playlist, [&](const ns::Widget& w) {
            if (pictureGroup && isPictureText(w))
                for (const auto& picture : w.richTextInfo.pictureList) plan.resources.push_back(pictureResource(picture));
            // A picture text widget adds one resource per picture only in picture-group form; a
            // media widget always adds its own entry.
            if (ProgramDocuments::isMedia(w.type)) plan.resources.push_back(ProgramDocuments::resource(w));
        });
        plan.playlists.push_back({ProgramDocuments::fileName(g_strPlayList, id), DorvanCommon::getStringMD5(playlistText)});
        return textOf(plan);
    }
    // Play solution, relation and constraint documents go out unchanged.
    return stored;
}

bool ProgramEditor::createJsonFile(long long id, const std::string&, DorvanFieldName field, const std::string& path,
                                   const std::vector<ns::MediasPath>& moves) {
    // False only reflects the file write; the play list may already have been stored by
    // programFileContent.
    return DorvanCommon::writeJsonFile(path, programFileContent(id, field, moves, false));
}

bool ProgramEditor::createJsonFileChange(long long id, const std::string&, DorvanFieldName field,
                                         const std::string& path, const std::vector<ns::MediasPath>& moves) {
    return DorvanCommon::writeJsonFile(path, programFileContent(id, field, moves, true));
}

void ProgramEditor::makeProgram(const std::string& json, CompletionCallback callback) {
    DorvanCoreCommon::request(
        [this](const std::string& param, CompletionCallback cb) {
            // Cleared first, so only a stop arriving during this make leads to the aborted answer
            // at the end.
            ProgramSender::clearStopLatch();
            ns::MakeProgram request;
            ns::from_string(param, request);
            // A relative root would land wherever the host process happens to run.
            if (request.outPutPath.empty() || !std::filesystem::u8path(request.outPutPath).is_absolute()) {
                DLOG_ERROR("ProgramEditor::makeProgram output path is not absolute: {}", request.outPutPath);
                // Returns before the lock and before FILEPATH is stored, so a rejected path
                // changes nothing.
                return cb(ERR_DIR_NOT_EXIST, descriptionWithError(ERR_DIR_NOT_EXIST).c_str());
            }
            // The play list is rewritten below: no edit may slip in between.
            std::lock_guard<std::recursive_mutex> edit(m_mutex);
            // Stored before the folder is made, so a failed createDir still leaves the new path
            // recorded.
            m_dataManager.setString(DorvanFieldName::FILEPATH, request.outPutPath);
            const long long id = request.programID;
            const std::string dir = request.outPutPath + g_strPathSeparator + g_strProgramDir + std::to_string(id);
            if (!DorvanCommon::createDir(dir)) return cb(ERR_DIR_NOT_EXIST, descriptionWithError(ERR_DIR_NOT_EXIST).c_str());
            const std::vector<ProgramFile> files = programFiles(id);
            bool written = true;
            // Keeps writing after a failure so every file is tried; the write runs before the &&
            // test, and written ends false if any one failed.
            for (const auto& f : files)
                written = createJsonFile(id, std::string(), f.field, dir + g_strPathSeparator + f.name, request.mediasPath) &&
                          written;

            ns::Playlist stored;
            // Read after the first pass, so it already holds the applied moves.
            ns::from_string(m_dataManager.getStringFromProgramID(id, DorvanFieldName::PLAYLIST), stored);
            bool pictureGroup = false;
            // Any window widget counts here whatever its type, as soon as one of its pictures has
            // a non-empty local source.
            forEachWindowWidget(stored, [&pictureGroup](const ns::Widget& w) {
                for (const auto& picture : w.richTextInfo.pictureList)
                    if (!picture.originalDataSource.empty()) pictureGroup = true;
            });
            const std::string groupDir = dir + g_strPictureGroupSuffix;
            // The picture-group folder is made even without pictures, and a failure here answers
            // after the program folder was already written.
            if (!DorvanCommon::createDir(groupDir))
                return cb(ERR_DIR_NOT_EXIST, descriptionWithError(ERR_DIR_NOT_EXIST).c_str());
            // The moves were applied and stored by the first pass; applying them
            // again would move a widget a second time (A to B, then C to A).
            const std::vector<ns::MediasPath> none;
            for (const auto& f : files) {
                const std::string path = groupDir + g_strPathSeparator + f.name;
                // Results of this pass are not checked; without pictures the folder gets the same
                // plain files as the program folder.
                if (pictureGroup) createJsonFileChange(id, std::string(), f.field, path, none);
                else createJsonFile(id, std::string(), f.field, path, none);
            }

            // A first-pass write failure is answered ahead of a stop.
            if (!written) return cb(ERR_CREATE_JSONFILE_FAILED, descriptionWithError(ERR_CREATE_JSONFILE_FAILED).c_str());
            if (ProgramSender::stopLatched()) {
                DLOG_DEBUG("release programing...makeProgram API,stop");
                return cb(ERR_CURLE_ABORTED_BY_CALLBACK, descriptionWithError(ERR_CURLE_ABORTED_BY_CALLBACK).c_str());
            }
            cb(DORVAN_SUCCESS, descriptionWithError(DORVAN_SUCCESS).c_str());
        },
        json, std::move(callback));
}
