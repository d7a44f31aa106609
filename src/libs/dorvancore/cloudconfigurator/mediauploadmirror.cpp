#include "cloudconfigurator/mediauploadmirror.h"

#include <dlfcn.h>
#include <link.h>

#include <cstddef>
#include <cstring>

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

// Size of the dynamic symbol `name` that the object holding `at` defines at
// that very address; 0 when there is none. Looked up by name: several
// symbols may share an address (a host's first .bss object starts where its
// "__bss_start" does), and only the one of this name tells the object's size.
std::size_t definedSize(const void* at, const char* name) {
    Dl_info info{};
    void* found = nullptr;
    if (dladdr1(at, &info, &found, RTLD_DL_LINKMAP) == 0 || found == nullptr) return 0;
    const auto* map = static_cast<const link_map*>(found);
    const ElfW(Sym)* symbols = nullptr;
    const char* names = nullptr;
    std::size_t namesSize = 0;
    std::size_t entrySize = sizeof(ElfW(Sym));
    for (const ElfW(Dyn)* d = map->l_ld; d && d->d_tag != DT_NULL; ++d) {
        if (d->d_tag == DT_SYMTAB) symbols = reinterpret_cast<const ElfW(Sym)*>(d->d_un.d_ptr);
        if (d->d_tag == DT_STRTAB) names = reinterpret_cast<const char*>(d->d_un.d_ptr);
        if (d->d_tag == DT_STRSZ) namesSize = d->d_un.d_val;
        if (d->d_tag == DT_SYMENT) entrySize = d->d_un.d_val;
    }
    // The linker puts the names right after the symbols; any other layout
    // finds nothing, and nothing is written.
    const auto* first = reinterpret_cast<const char*>(symbols);
    if (!symbols || !names || names <= first || entrySize != sizeof(ElfW(Sym))) return 0;
    const std::size_t count = static_cast<std::size_t>(names - first) / entrySize;
    const std::size_t nameLength = std::strlen(name);
    for (std::size_t i = 0; i < count; ++i) {
        const ElfW(Sym)& sym = symbols[i];
        if (sym.st_shndx == SHN_UNDEF || sym.st_name + nameLength >= namesSize) continue;
        if (map->l_addr + sym.st_value != reinterpret_cast<ElfW(Addr)>(at)) continue;
        if (std::strcmp(names + sym.st_name, name) == 0) return sym.st_size;
    }
    return 0;
}

// The host's object that the process resolves the exported name to, when it
// is not the library's own and can hold a T (a host's copy of it); null
// otherwise, so a smaller host object of that name is never touched. Fixed
// once the process is loaded.
template <class T>
T* hostObject(const char* name, T& exported, T& own) {
    T* const seen = &exported;
    return seen != &own && definedSize(seen, name) >= sizeof(T) ? seen : nullptr;
}

// One exported counter: the library's own object, and the host's copy, which
// is looked up on the first write only.
template <class T>
class Mirrored {
public:
    Mirrored(const char* name, T& exported, T& own) : m_name(name), m_exported(exported), m_own(own) {}

    // Callers hold g_mirrorMutex.
    void set(T value) {
        if (!m_resolved) {
            m_host = hostObject(m_name, m_exported, m_own);
            m_resolved = true;
        }
        m_own = value;
        if (m_host) *m_host = value;
    }

private:
    const char* m_name;
    T& m_exported;
    T& m_own;
    T* m_host = nullptr;
    bool m_resolved = false;
};

Mirrored<int> g_startMediaCount("StartMediaCount", StartMediaCount, ownStartMediaCount);
Mirrored<float> g_successCount("successCount", successCount, ownSuccessCount);
Mirrored<int> g_velaMediaCount("GetVelaMediaCount", GetVelaMediaCount, ownGetVelaMediaCount);
Mirrored<int> g_ornMediaCount("GetOrnMediaCount", GetOrnMediaCount, ownGetOrnMediaCount);
Mirrored<int> g_endUploadCount("GetEndUploadCount", GetEndUploadCount, ownGetEndUploadCount);
Mirrored<int> g_fileCount("fileCount", fileCount, ownFileCount);
Mirrored<int> g_fileCountKey("fileCountKey", fileCountKey, ownFileCountKey);

}  // namespace

std::mutex& MediaUploadMirror::replyLock() {
    // A host linked against the library locks its copy of m (the linker's
    // copy relocation), so that copy is the lock. Resolved once: lock and
    // unlock must meet the same object.
    static std::mutex* const lock = [] {
        std::mutex* const host = hostObject("m", m, ownReplyLock);
        return host ? host : &ownReplyLock;
    }();
    return *lock;
}

void MediaUploadMirror::started() {
    std::lock_guard<std::mutex> lock(g_mirrorMutex);
    g_fileCountKey.set(-1);
    g_successCount.set(0.0f);
}

void MediaUploadMirror::requested(int media) {
    std::lock_guard<std::mutex> lock(g_mirrorMutex);
    g_startMediaCount.set(media);
}

void MediaUploadMirror::registered(int velaMedia, int ornMedia, int editions) {
    std::lock_guard<std::mutex> lock(g_mirrorMutex);
    g_velaMediaCount.set(velaMedia);
    g_ornMediaCount.set(ornMedia);
    g_endUploadCount.set(editions);
}

void MediaUploadMirror::fileStarted(int index) {
    std::lock_guard<std::mutex> lock(g_mirrorMutex);
    g_fileCount.set(index);
}

void MediaUploadMirror::accepted(int files) {
    std::lock_guard<std::mutex> lock(g_mirrorMutex);
    g_successCount.set(static_cast<float>(files));
}
