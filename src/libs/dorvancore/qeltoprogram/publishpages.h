// The page a publication works on and the media widgets on it, shared by the
// publishing checks, the media request and the flow.
#pragma once

#include <functional>
#include <string>

class IDataManager;

namespace ns {
struct Playlist;
struct ScenePage;
struct Widget;
}  // namespace ns

namespace publishpages {

// "PICTURE", "VIDEO", "GIF": media files on this device.
bool isLocalMedia(const std::string& type);
// "Qelto_Picture", "Qelto_Vedio", "Qelto_Gif": media already in the cloud.
bool isCloudMedia(const std::string& type);

// The stored play list of a local program; throws the JSON library's error
// when none is stored or it does not parse.
void readPlaylist(IDataManager& store, int programId, ns::Playlist& playlist);
// The page of the first scene; false when the play list has no scene.
bool firstPage(ns::Playlist& playlist, ns::ScenePage*& page);

// Every widget of the page's windows, in order (the page's own widgets and
// the widget groups are not part of a publication).
void forEachWidget(const ns::ScenePage& page, const std::function<void(const ns::Widget&)>& visit);
void forEachWidget(ns::ScenePage& page, const std::function<void(ns::Widget&)>& visit);

}  // namespace publishpages
