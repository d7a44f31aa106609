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

// The text settings, each with what its variable set but empty stands for
// (README "Settings", last column).
struct SettingsTextRow {
    const char* name;
    std::string Settings::*member;
    EmptyMeans empty;
};
const SettingsTextRow kSettingsTextRows[] = {
    {"DORVAN_SEARCH_ADDRESS", &Settings::searchAddress, EmptyMeans::Default},
    {"DORVAN_DOWNLOAD_BASE", &Settings::downloadBase, EmptyMeans::Empty},
    {"DORVAN_USAGE_URL", &Settings::usageUrl, EmptyMeans::Empty},
    {"DORVAN_USAGE_TOKEN", &Settings::usageToken, EmptyMeans::Default},
    {"DORVAN_UPLOAD_GATEWAY", &Settings::uploadGateway, EmptyMeans::Empty},
    {"DORVAN_INTERNET_CHECK_HOST", &Settings::internetCheckHost, EmptyMeans::Empty},
    {"DORVAN_ANALYTICS_HOST", &Settings::analyticsHost, EmptyMeans::Empty},
    {"DORVAN_WEATHER_HOST", &Settings::weatherHost, EmptyMeans::Empty},
    {"DORVAN_FEEDBACK_APP_ID", &Settings::feedbackAppId, EmptyMeans::Empty},
    {"DORVAN_FEEDBACK_APP_SECRET", &Settings::feedbackAppSecret, EmptyMeans::Empty},
    {"DORVAN_LOG_APP_ID", &Settings::logAppId, EmptyMeans::Empty},
    {"DORVAN_LOG_APP_SECRET", &Settings::logAppSecret, EmptyMeans::Empty},
    {"DORVAN_UPGRADE_DESCRIPTION_HOST", &Settings::upgradeDescriptionHost, EmptyMeans::Empty},
    {"DORVAN_MEDIA_DOWNLOAD_URL", &Settings::mediaDownloadUrl, EmptyMeans::Empty},
    {"DORVAN_REGION_HOSTS", &Settings::regionHosts, EmptyMeans::Empty},
    {"DORVAN_BIND_PUBLIC_KEY", &Settings::bindPublicKey, EmptyMeans::Default},
    {"DORVAN_MEDIA_UPLOAD_TOKEN", &Settings::mediaUploadToken, EmptyMeans::Default},
    {"DORVAN_FTP_PASSWORD_SUFFIX", &Settings::ftpPasswordSuffix, EmptyMeans::Default},
    {"DORVAN_PING_KNOWN_HOSTS", &Settings::pingKnownHosts, EmptyMeans::Default},
};

std::mutex g_mtx;
Settings* g_settings = nullptr;
// Every set of settings ever handed out lives to process exit: a reader may
// still hold a reference to it while a test installs a new one, which is
// therefore a new object, never an overwrite of the one being read.
std::vector<Settings*>* g_retired = new std::vector<Settings*>();

}  // namespace

Settings Settings::fromEnvironment() {
    Settings s;
    // Numbers: an empty, malformed or out-of-range value leaves the default.
    if (const char* v = std::getenv("DORVAN_TIME_SCALE")) {
        char* end = nullptr;
        double d = std::strtod(v, &end);
        if (end != v && *end == '\0' && d > 0 && d <= 1000) s.timeScale = d;
    }
    s.searchLocalPort = envPort("DORVAN_SEARCH_LOCAL_PORT", s.searchLocalPort);
    s.searchPort = envPort("DORVAN_SEARCH_PORT", s.searchPort);
    for (const SettingsTextRow& row : kSettingsTextRows) s.*row.member = envText(row.name, s.*row.member, row.empty);
    return s;
}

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

std::string envText(const char* name, const std::string& fallback, EmptyMeans empty) {
    const char* v = std::getenv(name);
    if (!v || (!*v && empty == EmptyMeans::Default)) return fallback;
    return std::string(v);
}

}  // namespace dorvan
