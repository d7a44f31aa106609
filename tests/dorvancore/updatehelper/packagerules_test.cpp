// The upgrade list's package rules: download state and progress from the
// package files and the failed-download rows, model names, version texts.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "datamanager/datamanager.h"
#include "tempstore.h"
#include "updatehelper/packagerules.h"
#include "updatehelper/updatehelper.h"

using dorvan_test::TempStore;
using namespace packagerules;

namespace {

const std::string kPackageMd5 = "0cc175b9c0f1b6a831c399e269772661";  // MD5 of "a"

// Writes package files into TempStore's directory and seeds failed-download rows in the
// DataManager singleton that getPackageDownloadState reads.
class PackageRules : public TempStore {
protected:
    std::string write(const std::string& name, const std::string& content) {
        const std::string path = dir() + name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    // Writes row 1, keyed to kPackageMd5, with the given DownloadCompleted state.
    void failedRow(const std::string& state) {
        IDataManager& store = DataManager::getInstance();
        store.firmwareUpgradeFailedDownloadingSetString(1, DorvanFieldName::FirmwareMD5, kPackageMd5);
        store.firmwareUpgradeFailedDownloadingSetString(1, DorvanFieldName::DownloadCompleted, state);
    }
};

TEST_F(PackageRules, DownloadStateAndProgress) {
    struct Case {
        const char* label;
        std::string finalContent;  // "" : no final file
        size_t tempBytes;          // 0 : no temporary file
        const char* failedState;   // nullptr : no failed-download row
        std::string md5;
        int current;
        int state;
        std::string text;
    };
    // A final file whose content matches the digest gives 2 whatever the row says. With only a
    // 250-byte part of 1000, a row of 3 or 1 is returned with text 0.250000. A row of 2, or no
    // row, keeps current (7), shown as "2".
    const Case cases[] = {
        {"final file matches, whatever the row", "a", 0, "3", kPackageMd5, 0, 2, "1"},
        {"nothing there", "", 0, nullptr, kPackageMd5, 7, 0, "0"},
        {"part-way, interrupted", "", 250, "3", kPackageMd5, 0, 3, "0.250000"},
        {"part-way, downloading", "", 250, "1", kPackageMd5, 0, 1, "0.250000"},
        {"part-way, row says done: current kept", "", 250, "2", kPackageMd5, 7, 7, "2"},
        {"part-way, no row: current kept", "", 250, nullptr, kPackageMd5, 7, 7, "2"},
        {"other final content", "b", 0, nullptr, kPackageMd5, 3, 0, "0"},
        // An empty digest never counts as downloaded.
        {"empty digest, no files", "", 0, nullptr, "", 5, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string finalPath = dir() + "p.nuzip";
        const std::string tempPath = dir() + "p.temp";
        std::remove(finalPath.c_str());
        std::remove(tempPath.c_str());
        // Each case starts with no files and no row for the digest.
        DataManager::getInstance().deleteDataFromMD5(kPackageMd5);
        if (!c.finalContent.empty()) write("p.nuzip", c.finalContent);
        if (c.tempBytes) write("p.temp", std::string(c.tempBytes, 'x'));
        if (c.failedState) failedRow(c.failedState);
        IDataManager& store = DataManager::getInstance();
        const int state = getPackageDownloadState(store, finalPath, tempPath, c.md5, int64_t(1000), c.current);
        EXPECT_EQ(state, c.state);
        // The float-size overload must give the same state as the int64 one.
        EXPECT_EQ(getPackageDownloadState(store, finalPath, tempPath, c.md5, 1000.0f, c.current), c.state);
        EXPECT_EQ(getPackageDownloadProgressText(state, tempPath, "1000"), c.text);
    }
}

TEST_F(PackageRules, ProgressNumbersAndZeroSize) {
    const std::string temp = write("q.temp", std::string(250, 'x'));
    // For interrupted or downloading, the share is temp bytes over size, 250/1000 = 0.25.
    // Downloaded gives 1.0 and not downloaded 0.0, while an unknown state such as 6 returns the
    // value passed in, 9.
    EXPECT_DOUBLE_EQ(getPackageDownloadProgress(kInterrupted, temp, 1000.0f, 9), 0.25);
    EXPECT_DOUBLE_EQ(getPackageDownloadProgress(kDownloaded, temp, 1000.0f, 9), 1.0);
    EXPECT_DOUBLE_EQ(getPackageDownloadProgress(kNotDownloaded, temp, 1000.0f, 9), 0.0);
    EXPECT_DOUBLE_EQ(getPackageDownloadProgress(6, temp, 1000.0f, 9), 9.0);
    // Size 0: no share of nothing.
    EXPECT_DOUBLE_EQ(getPackageDownloadProgress(kDownloading, temp, 0.0f, 9), 0.0);
    EXPECT_EQ(getPackageDownloadProgressText(kDownloading, temp, "0"), "0.000000");
    // A size text that does not parse counts as 0 and gives the same 0.000000 as size 0.
    EXPECT_EQ(getPackageDownloadProgressText(kDownloading, temp, "size"), "0.000000");
}

TEST(PackageTexts, ModelNamesVersionsAndCompanions) {
    // Expected names, including RK8 gaining another K while RWW81, T3 and the empty name stay
    // unchanged.
    const std::pair<std::string, std::string> models[] = {
        {"R5M", "RK5M"}, {"R8", "RK8"}, {"RK8", "RKK8"}, {"RW410", "RWK410"},
        {"RWW81", "RWW81"}, {"T3", "T3"}, {"", ""},
    };
    for (const auto& m : models) EXPECT_EQ(getUpgradeModelName(m.first), m.second) << m.first;

    // V1 and the empty string show the output for texts too short to split into version parts.
    const std::pair<std::string, std::string> versions[] = {
        {"V020300CN0601", "2.3.0.0601"}, {"V020310CN0601", "2.3.10.0601"}, {"V021000CN0601", "2.1.0.0601"},
        {"V1", "1...V1"}, {"", "..."},
    };
    for (const auto& v : versions) EXPECT_EQ(getPackageVersionText(v.first), v.second) << v.first;

    struct Companion {
        std::string list, model, companion, lone, out;
    };
    // The companion goes just before the model, only when the model is listed and the companion is
    // not. A space-separated list keeps spaces, and a list of one model is joined with the lone
    // argument.
    const Companion companions[] = {
        {"R4,R8", "R8", "R5M", ",", "R4,R5M,R8"},
        {"R4,R5M,R8", "R8", "R5M", ",", "R4,R5M,R8"},
        {"R4", "R8", "R5M", ",", "R4"},
        {"A/RK8", "RK8", "RK5M", "/", "A/RK5M/RK8"},
        {"A RK8", "RK8", "RK5M", "/", "A RK5M RK8"},
        {"R8,R4", "R8", "R5M", ",", "R5M,R8,R4"},
        {"RK8", "RK8", "RK5M", "/", "RK5M/RK8"},
    };
    for (const auto& c : companions)
        EXPECT_EQ(insertCompanionModel(c.list, c.model, c.companion, c.lone), c.out) << c.list;

    EXPECT_EQ(leadingInt("1024"), 1024);
    EXPECT_EQ(leadingInt("12ab"), 12);
    EXPECT_EQ(leadingInt("x"), 0);
    // Numbers past the int range clamp to 2147483647.
    EXPECT_EQ(leadingInt("99999999999"), 2147483647);
}

TEST(UpdateHelperText, ReplaceAllDistinctGoesOnAfterEachReplacement) {
    struct Case {
        std::string text, from, to, want;
    };
    const Case cases[] = {
        {"a.nuzip.nuzip", ".nuzip", ".temp", "a.temp.temp"},
        {"aaa", "a", "aa", "aaaaaa"},  // a replacement holding from is not replaced again
        {"abab", "ab", "", ""},
        {"aaaa", "aa", "b", "bb"},
        {"xyz", "q", "r", "xyz"},
        {"xyz", "", "r", "xyz"},  // nothing to search for: unchanged, and no endless loop
        {"", "a", "b", ""},
        {std::string("a\0a", 3), "a", "b", std::string("b\0b", 3)},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        std::string& back = UpdateHelper::replace_all_distinct(text, c.from, c.to);
        EXPECT_EQ(text, c.want) << c.text << " / " << c.from;
        // The returned reference is the same string, edited in place.
        EXPECT_EQ(&back, &text);
    }
}

}  // namespace
