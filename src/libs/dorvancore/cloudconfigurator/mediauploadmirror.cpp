#include "cloudconfigurator/mediauploadmirror.h"

#include <dlfcn.h>
#include <link.h>

#include <cstddef>

#include "dorvancore/dorvan_cloud.h"

// The exported items themselves.
int StartMediaCount = 0;
float successCount = 0;
int GetVelaMediaCount = 0;
int GetOrnMediaCount = 0;
int GetEndUploadCount = 0;
int fileCount = 0;
int fileCountKey = 0;
std::mutex m;

namespace {

// The same objects under internal names: references through these bind
// inside the library, whatever a host defines under the exported names.
extern std::mutex ownReplyLock __attribute__((alias("m")));
extern int ownStartMediaCount __attribute__((alias("StartMediaCount")));
extern float ownSuccessCount __attribute__((alias("successCount")));
extern int ownGetVelaMediaCount __attribute__((alias("GetVelaMediaCount")));
extern int ownGetOrnMediaCount __attribute__((alias("GetOrnMediaCount")));
extern int ownGetEndUploadCount __attribute__((alias("GetEndUploadCount")));
extern int ownFileCount __attribute__((alias("fileCount")));
extern int ownFileCountKey __attribute__((alias("fileCountKey")));

// Writers of the mirror take turns; the reply lock is held through pauses.
std::mutex g_mirrorMutex;

// Whether the object the exported name resolves to holds a T: a host that
// reads the counter directly gets its own copy of it (which must follow),
// a host global of another, smaller type must never be written.
bool holdsAtLeast(const void* at, std::size_t bytes) {
    Dl_info info{};
    void* entry = nullptr;
    if (dladdr1(at, &info, &entry, RTLD_DL_SYMENT) == 0 || entry == nullptr) return false;
    return info.dli_saddr == at && static_cast<const ElfW(Sym)*>(entry)->st_size >= bytes;
}

// Writes the library's own object and, when the process resolves the
// exported name elsewhere (the host's copy), that one too.
template <class T>
void mirror(T& exported, T& own, T value) {
    own = value;
    T* const seen = &exported;
    if (seen != &own && holdsAtLeast(seen, sizeof(T))) *seen = value;
}

}  // namespace

std::mutex& MediaUploadMirror::replyLock() { return ownReplyLock; }

void MediaUploadMirror::started() {
    std::lock_guard<std::mutex> lock(g_mirrorMutex);
    mirror(fileCountKey, ownFileCountKey, -1);
    mirror(successCount, ownSuccessCount, 0.0f);
}

void MediaUploadMirror::requested(int media) {
    std::lock_guard<std::mutex> lock(g_mirrorMutex);
    mirror(StartMediaCount, ownStartMediaCount, media);
}

void MediaUploadMirror::registered(int velaMedia, int ornMedia, int editions) {
    std::lock_guard<std::mutex> lock(g_mirrorMutex);
    mirror(GetVelaMediaCount, ownGetVelaMediaCount, velaMedia);
    mirror(GetOrnMediaCount, ownGetOrnMediaCount, ornMedia);
    mirror(GetEndUploadCount, ownGetEndUploadCount, editions);
}

void MediaUploadMirror::fileStarted(int index) {
    std::lock_guard<std::mutex> lock(g_mirrorMutex);
    mirror(fileCount, ownFileCount, index);
}

void MediaUploadMirror::accepted(int files) {
    std::lock_guard<std::mutex> lock(g_mirrorMutex);
    mirror(successCount, ownSuccessCount, static_cast<float>(files));
}
