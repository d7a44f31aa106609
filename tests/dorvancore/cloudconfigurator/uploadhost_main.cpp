// A host program of its own, linked to the shared library: it defines globals
// named like the library's upload lock, success counter and start key (a
// smaller one), holds its own lock through the whole upload, and reads the
// other counters by name.
//   dorvan_upload_host <root> <uploadMedia request>
// Prints every report ("report <code> <text>") and then the counters it
// sees; exits 0 when the upload ended with 0, 1 when it ended otherwise and
// 2 when it had not ended after a minute.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

extern "C" {
int init(const char* rootPath, const char* credentials);
void uploadMedia(const char* json, void (*callback)(unsigned short code, const char* json));
extern int StartMediaCount;
extern int GetVelaMediaCount;
extern int GetOrnMediaCount;
extern int GetEndUploadCount;
extern int fileCount;
}

// The host's own, unrelated to the library's.
std::mutex m;
float successCount = -7.0f;
char fileCountKey = 'k';

namespace {

std::mutex g_doneMutex;
std::condition_variable g_doneCv;
bool g_done = false;
unsigned short g_lastCode = 0xFFFF;

void report(unsigned short code, const char* text) {
    std::printf("report %u %s\n", code, text ? text : "");
    std::fflush(stdout);
    g_lastCode = code;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 64;
    if (init(argv[1], "") != 0) return 65;
    std::lock_guard<std::mutex> own(m);
    std::thread([request = argv[2]] {
        uploadMedia(request, report);
        std::lock_guard<std::mutex> lock(g_doneMutex);
        g_done = true;
        g_doneCv.notify_all();
    }).detach();
    std::unique_lock<std::mutex> lock(g_doneMutex);
    if (!g_doneCv.wait_for(lock, std::chrono::minutes(1), [] { return g_done; })) {
        std::printf("upload did not end\n");
        std::fflush(stdout);
        std::_Exit(2);
    }
    std::printf("counters %d %d %d %d %d %d\n", StartMediaCount, GetVelaMediaCount, GetOrnMediaCount,
                GetEndUploadCount, fileCount, fileCountKey);
    std::fflush(stdout);
    // The library's threads may still run: leave without tearing it down.
    std::_Exit(g_lastCode == 0 ? 0 : 1);
}
