// A two-window local program (a picture, a video and a text in the first
// window, a digital clock and a weather widget in the second) with the cloud
// replies its conversion asks for, and the cloud document it must become.
// Shared by the conversion tests and the publishing tests: serve the replies
// (from a recording HTTP client or the local cloud), publish or convert, and
// compare the document after numberedIdentifiers().
#pragma once

#include <string>

namespace ns {
struct Playlist;
struct Widget;
struct WidgetContainers;
}  // namespace ns

namespace dorvan_test {

// Content of the program's video file; its MD5 keys the video's media entry.
extern const char* const kTwoWindowVideoContent;

// The stored play list (the program editor's form) of the program; the
// widgets name their media files by these paths.
ns::Playlist twoWindowPlaylist(const std::string& picturePath, const std::string& videoPath);
std::string twoWindowPlaylistText(const std::string& picturePath, const std::string& videoPath);
// The host's publish request for the stored program `programId` (1920 x 1080,
// node "us", language "en", token "tok-P").
std::string twoWindowUploadRequest(long long programId, const std::string& type = "upload");

// The cloud's replies: the media lists of "/Rest/Vela/Medias" (pictures and
// videos) and the weather service's city search.
std::string twoWindowPictureListReply();
std::string twoWindowVideoListReply();
std::string twoWindowCityReply();

// The expected document for a cloud program id "4711" named "Spring", with
// the weather service at `weatherHost`, identifiers numbered.
std::string twoWindowGoldenDocument(const std::string& weatherHost);

// The document with each random identifier ("_Layer_" or "_Page_", seven
// letters or digits, "_") replaced by "#1", "#2", ... in order of first
// appearance; `distinct` counts the different identifiers seen.
std::string numberedIdentifiers(const std::string& document, size_t* distinct = nullptr);

}  // namespace dorvan_test
