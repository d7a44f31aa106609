// ProgramPublisher: the media upload request of a publication, one entry per
// media file of the program's first page, with names made unique.
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "datamanager/idatamanager.h"
#include "dorvanerror.h"
#include "filehelper.h"
#include "jsonserializer/cloudmediaupload.h"
#include "jsonserializer/cloudpublish.h"
#include "jsonserializer/editingrequests.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/programdocument.h"
#include "kelmfunc.h"
#include "qeltoprogram/programpublisher.h"
#include "qeltoprogram/publishpages.h"
#include "spdlogger.h"

namespace publishmedia {

const char* const kCloudFolderMark = "qelto_media";
const char* const kMovedContainerMark = "var";
// A moved application container keeps the media three folders down from
// the root's parent; the root's own folder name has nine characters.
constexpr size_t kRootFolderNameLength = 9;

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// One media file of the page. origin is the widgets' stored path: the
// widgets of the file are found by it even when src was rebuilt.
struct MediaEntry {
    ns::GetUploadMediaPalmoMediaList item;
    std::string origin;
};

// Paths of an application container that moved are rebuilt under the root.
std::string repairedSource(const std::string& origin, const std::string& root) {
    if (!contains(origin, kMovedContainerMark)) return origin;
    int parts = 0;
    for (size_t i = 0; i < origin.size(); ++i)
        if (origin[i] != '/' && (i == 0 || origin[i - 1] == '/')) ++parts;
    if (parts < 3) return origin;  // too short to hold a media folder and file
    const std::string tail = FileHelper::getIOSMediaName(origin);
    if (contains(origin, kCloudFolderMark)) return root + "/" + tail;
    const std::string parent = root.size() > kRootFolderNameLength ? root.substr(0, root.size() - kRootFolderNameLength) : "";
    return parent + tail;
}

// Gives a local entry a new name, and every widget of its file that name.
void renameEntry(ns::ScenePage& page, MediaEntry& entry, const std::string& name) {
    entry.item.name = name;
    publishpages::forEachWidget(page, [&](ns::Widget& w) {
        if (w.originalDataSource == entry.origin) w.name = name;
    });
}

// Local entries whose name an earlier local entry holds are renamed.
void renameLocalTwins(ns::ScenePage& page, std::vector<MediaEntry>& local) {
    for (size_t v = 0; v < local.size(); ++v)
        for (size_t i = v + 1; i < local.size(); ++i)
            if (local[i].item.name == local[v].item.name)
                renameEntry(page, local[i], FileHelper::modifyName(local[v].item.name));
}

// Local entries named like a cloud-folder entry are renamed, in rounds: a
// new name that meets another cloud-folder name moves on in the next.
void renameCloudTwins(ns::ScenePage& page, std::vector<MediaEntry>& local, const std::vector<MediaEntry>& cloud,
                      size_t rounds) {
    for (size_t round = 0; round < rounds; ++round)
        for (auto& entry : local)
            for (const auto& c : cloud)
                if (entry.item.name == c.item.name) renameEntry(page, entry, FileHelper::modifyName(entry.item.name));
}

}  // namespace publishmedia

std::string ProgramPublisher::getUploadMediaData(const ns::UploadProgram& upload) {
    using publishmedia::MediaEntry;
    try {
        int programId = stringToInt(upload.id);
        if (upload.type == "saveAndUpload") {
            ns::SetPageParam given;
            ns::from_string(upload.programInfo, given);
            programId = given.programID;
        }
        ns::Playlist playlist;
        publishpages::readPlaylist(m_store, programId, playlist);
        ns::ScenePage* page = nullptr;
        if (!publishpages::firstPage(playlist, page)) {
            DLOG_ERROR("getUploadMediaData: program {} has no scene", programId);
            return descriptionWithError(ERR_JSON);
        }
        const std::string root = m_store.getString(DorvanFieldName::SDKRootDir);
        std::vector<std::string> seen;
        std::vector<MediaEntry> local, cloud;
        publishpages::forEachWidget(*page, [&](const ns::Widget& w) {
            const std::string& origin = w.originalDataSource;
            if (std::find(seen.begin(), seen.end(), origin) != seen.end()) return;
            if (!publishpages::isLocalMedia(w.type)) return;
            MediaEntry entry;
            entry.origin = origin;
            entry.item.name = w.name;
            entry.item.type = "allSave";
            entry.item.src = publishmedia::repairedSource(origin, root);
            entry.item.uploadType = w.type == "VIDEO" ? "0" : "1";
            entry.item.size = static_cast<float>(FileHelper::getFileSize(origin));
            if (!FileHelper::fileExist(origin)) DLOG_WARN("getUploadMediaData: {} is missing", origin);
            (publishmedia::contains(origin, publishmedia::kCloudFolderMark) ? cloud : local).push_back(entry);
            seen.push_back(origin);
        });
        // The cloud-folder files keep their names; local ones give way.
        publishmedia::renameCloudTwins(*page, local, cloud, cloud.size());
        publishmedia::renameLocalTwins(*page, local);
        if (!cloud.empty()) publishmedia::renameCloudTwins(*page, local, cloud, 1);

        std::string stored;
        ns::to_string(playlist, stored);
        m_store.setStringWithProgramID(programId, DorvanFieldName::PLAYLIST, stored);

        ns::GetUploadMediaPalmo request;
        request.qeltoToken = m_store.clouldGetString(DorvanFieldName::CloudQeltoToken);
        request.node = upload.node;
        request.lang = upload.lang;
        request.mediaType = "1";
        for (const auto& e : cloud) request.mediaList.push_back(e.item);
        for (const auto& e : local) request.mediaList.push_back(e.item);
        std::string text;
        ns::to_string(request, text);
        return text;
    } catch (const std::exception& e) {
        DLOG_ERROR("getUploadMediaData: {}", e.what());
        return descriptionWithError(ERR_JSON);
    }
}
