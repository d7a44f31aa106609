/*
 * Reads a program's stored play list, finds the page of its first scene and walks the widgets
 * inside that page's windows. readPlaylist fills a play list the caller owns, and firstPage points
 * into it, so that page pointer is valid only while the play list lives and its scene list is not
 * resized.
 */
#include "qeltoprogram/publishpages.h"

#include "datamanager/idatamanager.h"
#include "jsonserializer/jsonmodel.h"
#include "jsonserializer/programdocument.h"

namespace publishpages {

bool isLocalMedia(const std::string& type) { return type == "PICTURE" || type == "VIDEO" || type == "GIF"; }

bool isCloudMedia(const std::string& type) {
    return type == "Qelto_Picture" || type == "Qelto_Vedio" || type == "Qelto_Gif";
}

void readPlaylist(IDataManager& store, int programId, ns::Playlist& playlist) {
    ns::from_string(store.getStringFromProgramID(programId, DorvanFieldName::PLAYLIST), playlist);
}

bool firstPage(ns::Playlist& playlist, ns::ScenePage*& page) {
    if (playlist.sceneItems.empty()) return false;
    page = &playlist.sceneItems.front().page;
    return true;
}

void forEachWidget(const ns::ScenePage& page, const std::function<void(const ns::Widget&)>& visit) {
    for (const auto& window : page.widgetContainers)
        for (const auto& widget : window.contents.widgets) visit(widget);
}

// This overload hands out writable references into the page. A caller can rename widgets through
// it, then store the same play list again.
void forEachWidget(ns::ScenePage& page, const std::function<void(ns::Widget&)>& visit) {
    for (auto& window : page.widgetContainers)
        for (auto& widget : window.contents.widgets) visit(widget);
}

}  // namespace publishpages
