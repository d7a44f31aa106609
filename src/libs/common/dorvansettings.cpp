#include "dorvansettings.h"

#include <cstdlib>
#include <mutex>
#include <vector>

namespace dorvan {
namespace {

uint16_t envPort(const char* name, uint16_t fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    long n = std::strtol(v, &end, 10);
    if (*end != '\0' || n < 0 || n > 65535) return fallback;
    return static_cast<uint16_t>(n);
}

}  // namespace

Settings Settings::fromEnvironment() {
    Settings s;
    if (const char* v = std::getenv("DORVAN_TIME_SCALE")) {
        char* end = nullptr;
        double d = std::strtod(v, &end);
        if (end != v && *end == '\0' && d > 0 && d <= 1000) s.timeScale = d;
    }
    s.searchAddress = envText("DORVAN_SEARCH_ADDRESS", s.searchAddress);
    s.searchLocalPort = envPort("DORVAN_SEARCH_LOCAL_PORT", s.searchLocalPort);
    s.searchPort = envPort("DORVAN_SEARCH_PORT", s.searchPort);
    s.downloadBase = envText("DORVAN_DOWNLOAD_BASE", s.downloadBase);
    s.usageUrl = envText("DORVAN_USAGE_URL", s.usageUrl);
    s.usageToken = envText("DORVAN_USAGE_TOKEN", s.usageToken);
    s.internetCheckHost = envText("DORVAN_INTERNET_CHECK_HOST", s.internetCheckHost);
    s.uploadGateway = envText("DORVAN_UPLOAD_GATEWAY", s.uploadGateway);
    s.analyticsHost = envText("DORVAN_ANALYTICS_HOST", s.analyticsHost);
    s.feedbackAppId = envText("DORVAN_FEEDBACK_APP_ID", s.feedbackAppId);
    s.feedbackAppSecret = envText("DORVAN_FEEDBACK_APP_SECRET", s.feedbackAppSecret);
    s.logAppId = envText("DORVAN_LOG_APP_ID", s.logAppId);
    s.logAppSecret = envText("DORVAN_LOG_APP_SECRET", s.logAppSecret);
    s.upgradeDescriptionHost = envText("DORVAN_UPGRADE_DESCRIPTION_HOST", s.upgradeDescriptionHost);
    s.regionHosts = envText("DORVAN_REGION_HOSTS", s.regionHosts);
    s.ftpPasswordSuffix = envText("DORVAN_FTP_PASSWORD_SUFFIX", s.ftpPasswordSuffix);
    s.bindPublicKey = envText("DORVAN_BIND_PUBLIC_KEY", s.bindPublicKey);
    s.pingKnownHosts = envText("DORVAN_PING_KNOWN_HOSTS", s.pingKnownHosts);
    s.mediaUploadToken = envText("DORVAN_MEDIA_UPLOAD_TOKEN", s.mediaUploadToken);
    return s;
}

namespace {

std::mutex g_mtx;
Settings* g_settings = nullptr;
// Every set of settings ever handed out lives to process exit: a reader may
// still hold a reference to it while a test installs a new one, which is
// therefore a new object, never an overwrite of the one being read.
std::vector<Settings*>* g_retired = new std::vector<Settings*>();

}  // namespace

const Settings& Settings::get() {
    std::lock_guard<std::mutex> lk(g_mtx);
    if (!g_settings) g_settings = new Settings(fromEnvironment());  // lives to process exit
    return *g_settings;
}

void Settings::overrideForTest(const Settings& s) {
    auto* next = new Settings(s);
    std::lock_guard<std::mutex> lk(g_mtx);
    if (g_settings) g_retired->push_back(g_settings);
    g_settings = next;
}

std::chrono::milliseconds scaledMs(int64_t ms) {
    if (ms <= 0) return std::chrono::milliseconds(0);
    // Longer than anyone waits, short enough that "now + limit" cannot overflow
    // a clock: a huge limit is a long wait, not an at-once time-out.
    constexpr double kLongestMs = 2147483647.0;
    double v = static_cast<double>(ms) * Settings::get().timeScale;
    if (!(v < kLongestMs)) v = kLongestMs;
    int64_t r = static_cast<int64_t>(v);
    return std::chrono::milliseconds(r < 1 ? 1 : r);
}

std::string envText(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return (v && *v) ? std::string(v) : fallback;
}

}  // namespace dorvan
