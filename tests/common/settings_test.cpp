/*
 * Checks dorvan::Settings against its defaults and against the project README. Each DORVAN_
 * variable listed in the README's Settings table is tried three ways (unset, set but empty, set to
 * a sample), and the value read back through Settings::fromEnvironment is compared with what the
 * table promises. Malformed numbers must fall back to the default, and scaledMs must never scale a
 * non-zero duration down to zero. ScopedSettingsEnv puts each variable back when its scope ends,
 * so cases run one after another without leaking into later tests.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "dorvansettings.h"

namespace {

// Sets (or unsets) one environment variable for its own life.
class ScopedSettingsEnv {
public:
    // The current value is saved first because the destructor restores exactly the earlier state,
    // including the variable being absent.
    ScopedSettingsEnv(const char* name, std::optional<std::string> value) : m_name(name) {
        if (const char* old = ::getenv(name)) m_old = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    // Restores the saved value, or unsets the variable when it did not exist at construction.
    ~ScopedSettingsEnv() {
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }
    // Copies are deleted because two destructors would otherwise restore the same variable.
    ScopedSettingsEnv(const ScopedSettingsEnv&) = delete;
    ScopedSettingsEnv& operator=(const ScopedSettingsEnv&) = delete;

private:
    // Only the pointer is kept, so the name passed in must outlive the object; the tests pass
    // string literals or case fields that do.
    const char* m_name;
    std::optional<std::string> m_old;
};

// The README's settings table: variable -> its "set but empty" column.
std::map<std::string, std::string> readmeSettingsRows() {
    // DORVAN_SOURCE_DIR names the source tree, so the README is read from there and not from the
    // working directory.
    std::ifstream in(std::string(DORVAN_SOURCE_DIR) + "/README.md");
    std::map<std::string, std::string> rows;
    bool inSettings = false;
    for (std::string line; std::getline(in, line);) {
        // Every level-two heading resets the flag, so only rows between "## Settings" and the next
        // "## " heading count.
        if (line.rfind("## ", 0) == 0) inSettings = line == "## Settings";
        if (!inSettings || line.rfind("| `DORVAN_", 0) != 0) continue;
        // Rows start with "| `", so the name begins at index 3 and ends at the closing backtick.
        const size_t nameEnd = line.find('`', 3);
        // Searching from size()-2 skips the row's trailing bar. For "| `DORVAN_X` | d | default |"
        // this gives " default |", and the next three steps strip the bar and the spaces to leave
        // "default".
        const size_t lastBar = line.rfind('|', line.size() - 2);
        std::string empty = line.substr(lastBar + 1);
        empty = empty.substr(0, empty.rfind('|'));
        empty = empty.substr(empty.find_first_not_of(' '));
        empty = empty.substr(0, empty.find_last_not_of(' ') + 1);
        rows[line.substr(3, nameEnd - 3)] = empty;
    }
    return rows;
}

// One variable under test: its name, how to read the matching field as text, a sample value to
// set, and the text expected back.
struct SettingsEnvCase {
    const char* name;
    std::function<std::string(const dorvan::Settings&)> read;
    const char* sample;      // a value a deployment sets
    std::string sampleRead;  // what the kit then uses
};

}  // namespace

TEST(Settings, ScaledTimeNeverDropsToZero) {
    dorvan::Settings s;
    s.timeScale = 0.0001;
    dorvan::Settings::overrideForTest(s);
    // With timeScale 0.0001, 60000 ms scales to 6 ms. A 1 ms duration would scale to 0.0001 ms and
    // is held at 1, while 0 stays 0.
    EXPECT_EQ(dorvan::scaledMs(60000).count(), 6);
    EXPECT_EQ(dorvan::scaledMs(1).count(), 1);
    EXPECT_EQ(dorvan::scaledMs(0).count(), 0);
}

// Every row of the README table against the code: unset means the default,
// set but empty means what the table's last column says, a set value is used.
TEST(Settings, EveryReadmeRowAgreesWithTheCode) {
    using S = dorvan::Settings;
    // Numeric fields are compared through std::to_string, so a double's expected text comes from
    // std::to_string too: 0.5 gives "0.500000".
    const SettingsEnvCase cases[] = {
        {"DORVAN_TIME_SCALE", [](const S& s) { return std::to_string(s.timeScale); }, "0.5", std::to_string(0.5)},
        {"DORVAN_SEARCH_ADDRESS", [](const S& s) { return s.searchAddress; }, "10.0.0.255", "10.0.0.255"},
        {"DORVAN_SEARCH_LOCAL_PORT", [](const S& s) { return std::to_string(s.searchLocalPort); }, "0", "0"},
        {"DORVAN_SEARCH_PORT", [](const S& s) { return std::to_string(s.searchPort); }, "17601", "17601"},
        {"DORVAN_DOWNLOAD_BASE", [](const S& s) { return s.downloadBase; }, "http://127.0.0.1:9", "http://127.0.0.1:9"},
        {"DORVAN_USAGE_URL", [](const S& s) { return s.usageUrl; }, "https://127.0.0.1:9", "https://127.0.0.1:9"},
        {"DORVAN_USAGE_TOKEN", [](const S& s) { return s.usageToken; }, "token-1", "token-1"},
        {"DORVAN_UPLOAD_GATEWAY", [](const S& s) { return s.uploadGateway; }, "127.0.0.1:9", "127.0.0.1:9"},
        {"DORVAN_INTERNET_CHECK_HOST", [](const S& s) { return s.internetCheckHost; }, "localhost", "localhost"},
        {"DORVAN_ANALYTICS_HOST", [](const S& s) { return s.analyticsHost; }, "127.0.0.1:9", "127.0.0.1:9"},
        {"DORVAN_WEATHER_HOST", [](const S& s) { return s.weatherHost; }, "127.0.0.1:9", "127.0.0.1:9"},
        {"DORVAN_FTP_PASSWORD_SUFFIX", [](const S& s) { return s.ftpPasswordSuffix; }, "-sfx", "-sfx"},
        {"DORVAN_PING_KNOWN_HOSTS", [](const S& s) { return s.pingKnownHosts; }, "a.test,b.test", "a.test,b.test"},
        {"DORVAN_FEEDBACK_APP_ID", [](const S& s) { return s.feedbackAppId; }, "app-1", "app-1"},
        {"DORVAN_FEEDBACK_APP_SECRET", [](const S& s) { return s.feedbackAppSecret; }, "secret-1", "secret-1"},
        {"DORVAN_LOG_APP_ID", [](const S& s) { return s.logAppId; }, "app-2", "app-2"},
        {"DORVAN_LOG_APP_SECRET", [](const S& s) { return s.logAppSecret; }, "secret-2", "secret-2"},
        {"DORVAN_UPGRADE_DESCRIPTION_HOST", [](const S& s) { return s.upgradeDescriptionHost; }, "127.0.0.1:9",
         "127.0.0.1:9"},
        {"DORVAN_MEDIA_DOWNLOAD_URL", [](const S& s) { return s.mediaDownloadUrl; }, "https://127.0.0.1:9/m.mp4",
         "https://127.0.0.1:9/m.mp4"},
        {"DORVAN_REGION_HOSTS", [](const S& s) { return s.regionHosts; }, "a.test=cn", "a.test=cn"},
        {"DORVAN_BIND_PUBLIC_KEY", [](const S& s) { return s.bindPublicKey; }, "QUJD", "QUJD"},
        {"DORVAN_MEDIA_UPLOAD_TOKEN", [](const S& s) { return s.mediaUploadToken; }, "token-2", "token-2"},
    };
    const S defaults;
    auto readme = readmeSettingsRows();
    ASSERT_FALSE(readme.empty()) << "README settings table not found";
    for (const SettingsEnvCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto row = readme.find(c.name);
        ASSERT_NE(row, readme.end()) << "no README row";
        // The row is copied out and erased, so whatever remains after the loop is a README
        // variable that has no case here.
        const std::string emptyMeans = row->second;
        readme.erase(row);
        {
            ScopedSettingsEnv unset(c.name, std::nullopt);
            // Unset must read the same as a default-constructed Settings.
            EXPECT_EQ(c.read(S::fromEnvironment()), c.read(defaults));
        }
        {
            ScopedSettingsEnv empty(c.name, std::string());
            // The README's last column decides the outcome. "default" means an empty value is
            // ignored, any wording starting with "empty" means the field reads as empty, and any
            // other wording fails the test.
            if (emptyMeans == "default") {
                EXPECT_EQ(c.read(S::fromEnvironment()), c.read(defaults));
            } else if (emptyMeans.rfind("empty", 0) == 0) {
                EXPECT_EQ(c.read(S::fromEnvironment()), "");
            } else {
                ADD_FAILURE() << "README says set but empty means: " << emptyMeans;
            }
        }
        {
            ScopedSettingsEnv set(c.name, std::string(c.sample));
            EXPECT_EQ(c.read(S::fromEnvironment()), c.sampleRead);
        }
    }
    // A README row the kit does not read.
    for (const auto& [name, empty] : readme) ADD_FAILURE() << name << " has no case here";
}

TEST(Settings, MalformedNumbersMeanTheDefault) {
    const dorvan::Settings defaults;
    auto scale = [](const dorvan::Settings& s) { return std::to_string(s.timeScale); };
    auto port = [](const dorvan::Settings& s) { return std::to_string(s.searchPort); };
    auto localPort = [](const dorvan::Settings& s) { return std::to_string(s.searchLocalPort); };
    // sampleRead is left empty here because each case is compared with the defaults instead.
    // Non-numeric text, a zero, negative or very large scale, a port of 70000, trailing characters
    // and a negative local port all count as malformed.
    const SettingsEnvCase cases[] = {
        {"DORVAN_TIME_SCALE", scale, "fast", ""},      {"DORVAN_TIME_SCALE", scale, "0", ""},
        {"DORVAN_TIME_SCALE", scale, "-1", ""},        {"DORVAN_TIME_SCALE", scale, "5000", ""},
        {"DORVAN_SEARCH_PORT", port, "70000", ""},     {"DORVAN_SEARCH_PORT", port, "16601x", ""},
        {"DORVAN_SEARCH_LOCAL_PORT", localPort, "-5", ""},
    };
    for (const SettingsEnvCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.sample);
        ScopedSettingsEnv set(c.name, std::string(c.sample));
        EXPECT_EQ(c.read(dorvan::Settings::fromEnvironment()), c.read(defaults));
    }
}
