// The naming rules of a page's cloud media: a local copy is named after the
// media with the cloud's digest as a tag, cat.jpg -> cat[(_digest)].jpg.
#pragma once

#include <cstdint>
#include <string>

namespace ns {
struct GetQeltoMediaListResponse4QeltoData;
}

namespace pagemedia {

// The four folders of downloaded cloud media below the kit's root, each
// ending in "/".
struct MediaFolders {
    explicit MediaFolders(const std::string& root);
    void create() const;

    std::string picture;
    std::string video;
    std::string pictureThumbnail;
    std::string videoThumbnail;
};

extern const char* const kArchText;
extern const char* const kScroll;
extern const char* const kCloudPicture;
extern const char* const kCloudGif;
extern const char* const kCloudVideo;

bool isCloudMedia(const std::string& type);
// "PICTURE", "GIF" or "VIDEO" for a cloud media type.
std::string localType(const std::string& cloudType);

// A media file name without its suffix, and its suffix ("" without a ".").
std::string stem(const std::string& fileName);
std::string suffix(const std::string& fileName);
// The terminal name of a local media: digest "." suffix (the digest alone
// for a name without suffix).
std::string terminalName(const std::string& digest, const std::string& path);

// The name without its first tag: a[(_x)]b.jpg -> ab.jpg.
std::string withoutTag(const std::string& name);
// The tagged local name; the digest is the last picture-list match of the
// tag-free name, else the last video-list match, else empty. A name without
// "." keeps its whole text as base and gets no suffix.
std::string taggedName(const std::string& name, const ns::GetQeltoMediaListResponse4QeltoData& pictures,
                       const ns::GetQeltoMediaListResponse4QeltoData& videos);
// The digest the cloud lists for a local name (or its tag-free form): the
// first match, or the last one; "" when none.
std::string expectedDigest(const std::string& name, const ns::GetQeltoMediaListResponse4QeltoData& list,
                           bool lastWins);
// Sum of the sizes listed under exactly this name; `size` gets the last.
int64_t listedSize(const std::string& name, const ns::GetQeltoMediaListResponse4QeltoData& list, int64_t& size);

}  // namespace pagemedia
