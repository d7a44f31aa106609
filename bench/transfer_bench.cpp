// Program transfer throughput: about 200 MB of media in several files through
// the exported startTransferProgram to the real FTP server and the fake
// terminal, beside libcurl's own upload of the same files to the same server
// (one easy handle, one connection, no kit code). Digests are cached first;
// the server's media folder is emptied outside the timing.
#include <benchmark/benchmark.h>

#include <curl/curl.h>
#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "datamanager/datamanager.h"
#include "dorvancommon.h"
#include "dorvancore.h"
#include "dorvanerror.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvansettings.h"
#include "faketerminal.h"
#include "ftpserver.h"
#include "testroot.h"

using dorvan_test::FakeReply;
using json = nlohmann::json;

namespace {

constexpr int kFiles = 5;
// 5 files of 40 MiB give 209,715,200 bytes per iteration, the figure totalBytes returns.
constexpr int64_t kFileBytes = 40LL * 1024 * 1024;
const std::string kSn = "SN-BENCH-1";

// The kit on a temporary root, logged in to a fake terminal whose FTP port
// is the real FTP server's.
struct Kit {
    dorvan_test::TestRoot root;
    dorvan_test::FakeTerminal term;
    dorvan_test::FtpServer server;
    // loginTerminal does not return while the link lives, so it runs here; the destructor uses
    // joinable to tell whether start got this far.
    std::thread loginThread;

    dorvan_test::TestRoot& rootDir() { return root; }
    dorvan_test::FakeTerminal& terminal() { return term; }
    dorvan_test::FtpServer& ftp() { return server; }

    bool start() {
        dorvan::Settings s = dorvan::Settings::get();
        s.searchAddress = "127.0.0.1";
        s.searchLocalPort = 0;
        dorvan::Settings::overrideForTest(s);
        if (init(root.path().c_str(), "") != 0 || !server.running()) return false;
        // Command 0 answers as logged in, and command 153 returns an FTP_CONFIG task carrying the
        // real FTP server's password.
        term.reply(0, FakeReply::ok(R"({"logined":true,"validition":true,"username":"admin"})"));
        term.reply(153, FakeReply::ok(json{{"taskArray",
                                            {{{"type", "FTP_CONFIG"}, {"action", 5}, {"status", 0}, {"errorCode", 0},
                                              {"data", {{"password", server.password()}}}}}}}
                                          .dump()));
        // Storing the terminal's address and ports under kSn lets the login find it without a
        // search.
        DataManager::getInstance().setMapValueFromSN(
            kSn, {{DorvanFieldName::sn, kSn},
                  {DorvanFieldName::ip, dorvan_test::FakeTerminal::address()},
                  {DorvanFieldName::tcpPort, std::to_string(term.port(en_NORMAL))},
                  {DorvanFieldName::syssetTcpPort, std::to_string(term.port(en_SYSSET))},
                  {DorvanFieldName::ftpPort, std::to_string(server.port())},
                  {DorvanFieldName::passWordFtp, server.password()}});
        const std::string login =
            json{{"sn", kSn}, {"username", "admin"}, {"password", "pw"}, {"loginType", 0}}.dump();
        // The login callback ignores its answers; start judges success through the two waitFor
        // checks below.
        loginThread = std::thread([login] { loginTerminal(login.c_str(), [](unsigned short, const char*) {}); });
        // start returns true only when both conditions are met within waitFor's limit: the main
        // link is logged in and the stored FTP password equals the server's.
        return term.waitFor([] { return DorvanCoreCommon::lookupTerminalState(kSn, en_NORMAL) == en_LOGGED_IN; }) &&
               term.waitFor([this] {
                   return DataManager::getInstance().getStringFromSN(kSn, DorvanFieldName::passWordFtp) ==
                          server.password();
               });
    }

    // Disconnecting ends the blocking loginTerminal call, so the join can return; if start failed
    // before launching the thread, nothing is torn down.
    ~Kit() {
        if (!loginThread.joinable()) return;
        disconnectFromTerminal(json{{"sn", kSn}, {"loginType", 0}}.dump().c_str(), nullptr);
        loginThread.join();
    }
};

struct Rig {
    Kit kit;
    std::vector<std::string> media;
    std::string programDir;
    bool ready = false;

    // Any start failure leaves ready false, and both benchmarks then skip instead of running.
    Rig() {
        if (!kit.start()) return;
        programDir = kit.rootDir().path() + "/out/program1";
        kit.rootDir().write("out/program1/planlist.json", "{}");
        // The fixed seed 7 makes the media bytes identical from run to run.
        std::mt19937_64 random(7);
        // Each file is forty 1 MiB blocks, and each block is refilled with new random bytes before
        // every write.
        std::string block(1 << 20, '\0');
        for (int i = 0; i < kFiles; ++i) {
            const std::string path = kit.rootDir().path() + "/media/m" + std::to_string(i) + ".mp4";
            // The empty write through the test root comes first; the ofstream then truncates and
            // fills the same path.
            kit.rootDir().write("media/m" + std::to_string(i) + ".mp4", "");
            std::ofstream out(path, std::ios::binary);
            for (int64_t done = 0; done < kFileBytes; done += static_cast<int64_t>(block.size())) {
                for (auto& c : block) c = static_cast<char>(random());
                out.write(block.data(), static_cast<std::streamsize>(block.size()));
            }
            media.push_back(path);
            DorvanCommon(DataManager::getInstance()).getFileMD5(path, true);  // digest cached
        }
        // This reply names the upload folders "media" and "prog"; BM_KitTransfer empties "media"
        // between iterations.
        kit.terminal().reply(30, 3, 9,
                             FakeReply::ok(json{{"uploadMediaUrl", "media"}, {"appliedInfos", {{"uploadUrl", "prog"}}}}
                                               .dump()));
        kit.terminal().reply(30, 3, 13, FakeReply::ok("{}"));
        ready = true;
    }

    int64_t totalBytes() const { return kFiles * kFileBytes; }

    // Only entries whose names do not start with '.' are unlinked; a folder that cannot be opened
    // is skipped without error.
    void emptyFolder(const std::string& rel) {
        const std::string dir = kit.ftp().root() + "/" + rel;
        if (DIR* d = ::opendir(dir.c_str())) {
            while (dirent* e = ::readdir(d))
                if (e->d_name[0] != '.') ::unlink((dir + "/" + e->d_name).c_str());
            ::closedir(d);
        }
    }
};

// The function-local static builds the rig once, on first use, and both benchmarks share its files
// and login.
Rig& rig() {
    static Rig r;
    return r;
}

// BM_CurlUpload sets this and BM_KitTransfer reads it; it stays 0, and no ratio is printed, unless
// the curl run finished first.
double g_curlBytesPerSecond = 0;

// Bytes per second of the timed parts only.
struct Clock {
    // spent adds up every start/stop pair, so the time spent emptying folders between pairs is
    // excluded.
    std::chrono::steady_clock::duration spent{};
    std::chrono::steady_clock::time_point from;
    void start() { from = std::chrono::steady_clock::now(); }
    void stop() { spent += std::chrono::steady_clock::now() - from; }
    // Example: 5 × 209,715,200 bytes over 10 s of spent time gives 104,857,600 B/s, reported as
    // 104.9 MB/s.
    double rate(int64_t bytes) const { return bytes / std::chrono::duration<double>(spent).count(); }
};

// The byte count fread returns goes to libcurl; at end of file it is 0, which ends that upload.
size_t readFile(char* buf, size_t size, size_t count, void* file) {
    return std::fread(buf, 1, size * count, static_cast<FILE*>(file));
}

void BM_CurlUpload(benchmark::State& state) {
    Rig& r = rig();
    if (!r.ready) {
        state.SkipWithError("rig failed to start");
        return;
    }
    // One easy handle is reused for every file, so the files go over one control connection.
    curl_global_init(CURL_GLOBAL_ALL);
    CURL* c = curl_easy_init();
    curl_easy_setopt(c, CURLOPT_USERNAME, r.kit.ftp().user().c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, r.kit.ftp().password().c_str());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readFile);
    curl_easy_setopt(c, CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR));
    curl_easy_setopt(c, CURLOPT_FTPPORT, "-");  // the kit's data-connection mode, for a like-for-like figure
    const std::string base = "ftp://127.0.0.1:" + std::to_string(r.kit.ftp().port()) + "/curl/";
    Clock clock;
    for (auto _ : state) {
        // Emptying runs with timing paused, and the Clock is started only after it, so deletions
        // count in neither figure.
        state.PauseTiming();
        r.emptyFolder("curl");
        state.ResumeTiming();
        clock.start();
        for (const std::string& path : r.media) {
            FILE* f = std::fopen(path.c_str(), "rb");
            // Each upload is named after the file's base name, the text after the last '/'.
            const std::string url = base + path.substr(path.rfind('/') + 1);
            curl_easy_setopt(c, CURLOPT_URL, url.c_str());
            curl_easy_setopt(c, CURLOPT_READDATA, f);
            const CURLcode rc = curl_easy_perform(c);
            std::fclose(f);
            if (rc != CURLE_OK) state.SkipWithError(curl_easy_strerror(rc));
        }
        clock.stop();
    }
    curl_easy_cleanup(c);
    state.SetBytesProcessed(state.iterations() * r.totalBytes());
    // The rate uses only the Clock's spent time, not the benchmark's total real time.
    g_curlBytesPerSecond = clock.rate(state.iterations() * r.totalBytes());
    state.counters["MB_per_s"] = g_curlBytesPerSecond / 1e6;
}

std::mutex g_mutex;
// g_final keeps the last nonzero code reported by host, under g_mutex.
uint16_t g_final = 0;

// Zero codes are ignored, so progress answers with code 0 cannot overwrite a final code.
void host(unsigned short code, const char*) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (code != 0) g_final = code;
}

void BM_KitTransfer(benchmark::State& state) {
    Rig& r = rig();
    if (!r.ready) {
        state.SkipWithError("rig failed to start");
        return;
    }
    json mediasPath = json::object();
    // Each full local path maps to its base name, the name the transfer gives that file.
    for (const std::string& m : r.media) mediasPath[m] = m.substr(m.rfind('/') + 1);
    const std::string param = json{{"sn", kSn},
                                   {"programName", "bench"},
                                   {"iconName", ""},
                                   {"sendProgramFilePaths", {{"programPath", r.programDir}, {"mediasPath", mediasPath}}}}
                                  .dump();
    Clock clock;
    for (auto _ : state) {
        state.PauseTiming();
        r.emptyFolder("media");
        state.ResumeTiming();
        clock.start();
        // The kit answers on the calling thread, so once this call returns g_final holds its last
        // nonzero code.
        startTransferProgram(param.c_str(), host);
        clock.stop();
        // Only ERR_ALL_MEDIA_UPDATE_FINISH as the last nonzero code counts as success.
        if (g_final != ERR_ALL_MEDIA_UPDATE_FINISH) state.SkipWithError("transfer failed");
    }
    state.SetBytesProcessed(state.iterations() * r.totalBytes());
    const double kit = clock.rate(state.iterations() * r.totalBytes());
    state.counters["MB_per_s"] = kit / 1e6;
    // The ratio is kit speed over curl speed; for example 90 MB/s against 100 MB/s gives 0.900.
    if (g_curlBytesPerSecond > 0) {
        state.counters["kit_vs_curl"] = kit / g_curlBytesPerSecond;
        std::printf("program transfer: kit %.1f MB/s, curl %.1f MB/s, ratio %.3f\n", kit / 1e6,
                    g_curlBytesPerSecond / 1e6, kit / g_curlBytesPerSecond);
    }
}

}  // namespace

// Both benchmarks run exactly 5 iterations; curl is registered first, so its rate exists by the
// time the kit benchmark compares against it.
BENCHMARK(BM_CurlUpload)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KitTransfer)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
