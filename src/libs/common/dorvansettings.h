// Deployment and test settings, read once from the environment. Each defaults
// to the kit's standard value; see README "Settings".
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace dorvan {

struct Settings {
    double timeScale = 1.0;                         // DORVAN_TIME_SCALE
    std::string searchAddress = "255.255.255.255";  // DORVAN_SEARCH_ADDRESS
    uint16_t searchLocalPort = 16600;               // DORVAN_SEARCH_LOCAL_PORT (0: any free port)
    uint16_t searchPort = 16601;                    // DORVAN_SEARCH_PORT
    std::string downloadBase;                       // DORVAN_DOWNLOAD_BASE (empty: no download)
    std::string usageUrl;                           // DORVAN_USAGE_URL (empty: no report)
    std::string usageToken = "Lc6Fv9Hs2Ka7Wq4Dm8Tn1Xr5Gj3Bp0Zu";  // DORVAN_USAGE_TOKEN
    std::string internetCheckHost = "www.example.com";  // DORVAN_INTERNET_CHECK_HOST (empty: no check)
    std::string uploadGateway;                      // DORVAN_UPLOAD_GATEWAY (empty: cloud counts as unreachable)
    std::string analyticsHost;                      // DORVAN_ANALYTICS_HOST (empty: no event sent)
    // DORVAN_WEATHER_HOST: host[:port] of the cloud weather service (its city
    // search and the weather item's "interface"; empty: no lookup).
    std::string weatherHost;
    // Upload-gateway credentials of feedback and of terminal logs (empty: nothing sent).
    std::string feedbackAppId;                      // DORVAN_FEEDBACK_APP_ID
    std::string feedbackAppSecret;                  // DORVAN_FEEDBACK_APP_SECRET
    std::string logAppId;                           // DORVAN_LOG_APP_ID
    std::string logAppSecret;                       // DORVAN_LOG_APP_SECRET
    std::string upgradeDescriptionHost;             // DORVAN_UPGRADE_DESCRIPTION_HOST (empty: no request)
    std::string mediaDownloadUrl;                   // DORVAN_MEDIA_DOWNLOAD_URL (empty: no download)
    // DORVAN_REGION_HOSTS: comma-separated host=region pairs of the regional
    // cloud-manager hosts (empty: no lookup, region "cn").
    std::string regionHosts;
    std::string ftpPasswordSuffix = "#Dv7s@Lk2";    // DORVAN_FTP_PASSWORD_SUFFIX
    // DORVAN_BIND_PUBLIC_KEY: Base64 body of the RSA public key (SubjectPublicKeyInfo)
    // the screen binding encrypts serial numbers with.
    std::string bindPublicKey =
        "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEArR1AF+qLwtbuIH16IWebckQ1IWllqH+mqLv6rxg1Rs115kro9nM+7L2/yRu2"
        "zaku6ZhY6cFkBR1n0LPC+bij2TLUm92OhTGWwBT25ZRhwey0l3VxaYvesU0k8ypUMr8Oe3G95dp4JUC0XSdUgDffZtz2HYarbqNvGjWa"
        "H4NYgLXE7SCEZHZ3B0YTR+twbfi4dWhpo1fDLk9pkOsXbdvPlcdr7MMLuMKcnb9ZBL2vBLNcqB7KYbU5QMTc7JLTMuBrKbKnYCzEJRLV"
        "SDy+kfmtBuQvqApMMdfYauHfEExkLUe+S0FthKqj2fzjzBNZtCl5ePxKYjr+QOue3I7HYrE5swIDAQAB";
    // DORVAN_MEDIA_UPLOAD_TOKEN: cloud token of a media upload request that
    // names none (never logged).
    std::string mediaUploadToken = "a1b0c9d8e7f6a5b4c3d2e1f0a9b8c7d6e5f4a3b2";
    // DORVAN_PING_KNOWN_HOSTS: comma-separated hosts a terminal's ping must
    // name to count as reaching the public network.
    std::string pingKnownHosts =
        "www.example.com,cn.qelto.example,us.qelto.example,au.qelto.example,eu.qelto.example,jp.qelto.example,"
        "in.qelto.example";

    // Reads the environment on first use; later calls return the same values.
    static const Settings& get();
    // The values the environment gives now, read afresh (get() keeps the first).
    static Settings fromEnvironment();
    // Tests replace the values in-process (before the code under test reads them).
    static void overrideForTest(const Settings& s);
};

// A time-out, interval or pause of `ms` milliseconds scaled by DORVAN_TIME_SCALE
// (never below 1 ms when ms > 0, never above about 24.8 days).
std::chrono::milliseconds scaledMs(int64_t ms);

// What a variable that is set but empty stands for: the built-in value, or
// the empty text where empty has a meaning of its own ("make no such request").
enum class EmptyMeans { Default, Empty };

// An environment text: the fallback when the variable is unset (or, for
// EmptyMeans::Default, set but empty).
std::string envText(const char* name, const std::string& fallback, EmptyMeans empty);

}  // namespace dorvan
