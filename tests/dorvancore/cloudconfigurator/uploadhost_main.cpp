// Host programs of their own, linked to the shared library at build time,
// that run one media upload:
//   dorvan_upload_host <root> <uploadMedia request>
//     takes the library's file-reply lock "m" and counters by name (the
//     linker gives it its own copies), holds m until a file reply waits for
//     it, checks that the upload has not ended meanwhile, then lets go.
//   dorvan_upload_host_small <root> <uploadMedia request>
//     defines a one-byte "m" and "fileCountKey" and a float "successCount" of
//     its own: the upload must leave the small ones alone.
// Prints every report ("report <code> <text>") and then the counters it
// sees; exits 0 when the upload ended with 0, 1 when it ended otherwise, 2
// when it had not ended after a minute and 3 when no reply waited for m.
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#ifdef DORVAN_UPLOAD_HOST_SMALL_GLOBALS
extern "C" {
int init(const char* rootPath, const char* credentials);
void uploadMedia(const char* json, void (*callback)(unsigned short code, const char* json));
extern int StartMediaCount;
extern int GetVelaMediaCount;
extern int GetOrnMediaCount;
extern int GetEndUploadCount;
extern int fileCount;
}
// The host's own, too small to be the library's.
char m = 'm';
char fileCountKey = 'k';
float successCount = -7.0f;
#else
#include "dorvancore.h"
#endif

namespace {

std::mutex g_doneMutex;
std::condition_variable g_doneCv;
bool g_done = false;
std::atomic<unsigned short> g_lastCode{0xFFFF};

void report(unsigned short code, const char* text) {
    std::printf("report %u %s\n", code, text ? text : "");
    std::fflush(stdout);
    g_lastCode = code;
}

void startUpload(const char* request) {
    std::thread([request] {
        uploadMedia(request, report);
        std::lock_guard<std::mutex> lock(g_doneMutex);
        g_done = true;
        g_doneCv.notify_all();
    }).detach();
}

#ifndef DORVAN_UPLOAD_HOST_SMALL_GLOBALS
bool uploadEnded() {
    std::lock_guard<std::mutex> lock(g_doneMutex);
    return g_done;
}

// glibc marks a held mutex 2 once a thread has gone to sleep waiting for it:
// while this program holds m, only the library's reply handling waits on it.
bool someoneWaitsFor(std::mutex& lock) {
    return reinterpret_cast<const volatile pthread_mutex_t*>(lock.native_handle())->__data.__lock == 2;
}

// Holds m from before the upload until a file reply waits for it.
bool holdTheReplies(const char* request) {
    std::unique_lock<std::mutex> held(m);
    startUpload(request);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!someoneWaitsFor(m)) {
        if (uploadEnded() || std::chrono::steady_clock::now() > limit) {
            std::printf("no reply waited for m\n");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Held back: the upload cannot end while its replies wait. (The counters
    // are read once it ended, as the header asks.)
    std::printf("held %d\n", uploadEnded() ? 1 : 0);
    std::fflush(stdout);
    return true;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 64;
    if (init(argv[1], "") != 0) return 65;
#ifdef DORVAN_UPLOAD_HOST_SMALL_GLOBALS
    startUpload(argv[2]);
#else
    if (!holdTheReplies(argv[2])) std::_Exit(3);
#endif
    std::unique_lock<std::mutex> lock(g_doneMutex);
    if (!g_doneCv.wait_for(lock, std::chrono::minutes(1), [] { return g_done; })) {
        std::printf("upload did not end\n");
        std::fflush(stdout);
        std::_Exit(2);
    }
#ifdef DORVAN_UPLOAD_HOST_SMALL_GLOBALS
    std::printf("counters %d %d %d %d %d %g %d %d\n", StartMediaCount, GetVelaMediaCount, GetOrnMediaCount,
                GetEndUploadCount, fileCount, static_cast<double>(successCount), fileCountKey, m);
#else
    std::printf("counters %d %d %d %d %d %g %d\n", StartMediaCount, GetVelaMediaCount, GetOrnMediaCount,
                GetEndUploadCount, fileCount, static_cast<double>(successCount), fileCountKey);
#endif
    std::fflush(stdout);
    // The library's threads may still run: leave without tearing it down.
    std::_Exit(g_lastCode == 0 ? 0 : 1);
}
