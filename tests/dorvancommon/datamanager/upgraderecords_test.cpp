// The upgrade-package tables through the life cycle the upgrade module runs.
#include <gtest/gtest.h>

#include "datamanager/datamanager.h"
#include "tempstore.h"

using dorvan_test::TempStore;

namespace {

using F = DorvanFieldName;
using UpgradeTest = TempStore;

// One package entry as the tests write it; each field goes into the column of the same name, all
// as text.
struct Package {
    std::string sort, version, name, md5;
};

TEST_F(UpgradeTest, CloudListRefreshAndReads) {
    DataManager dm;
    // An empty table reports its row count as "", not "0", and positional reads also give "".
    EXPECT_EQ(dm.firmwareUpgradeGetRowsString(), "");
    EXPECT_EQ(dm.firmwareUpgradeGetString(0, F::PackageName), "");
    const std::vector<Package> list = {{"9", "V1", "nine.zip", "m9"}, {"10", "V2", "ten2.zip", "m10b"},
                                       {"10", "V10", "ten10.zip", "m10a"}};
    // Each round empties the table before rewriting it, so a second refresh replaces the list and
    // the count stays "3" instead of growing to 6.
    for (int round = 0; round < 2; ++round) {
        dm.deleteFirmwareUpgradeForm();
        // Keys start at 1 and are written column by column.
        long long row = 0;
        for (const auto& p : list) {
            ++row;
            dm.firmwareUpgradeSetString(row, F::SpecifiedModelSort, p.sort);
            dm.firmwareUpgradeSetString(row, F::PackageVersion, p.version);
            dm.firmwareUpgradeSetString(row, F::PackageName, p.name);
            dm.firmwareUpgradeSetString(row, F::FirmwareMD5, p.md5);
        }
        EXPECT_EQ(dm.firmwareUpgradeGetRowsString(), "3");
    }
    // "10" sorts before "9", and "V10" before "V2".
    const std::vector<std::pair<int, std::string>> byPosition = {{0, "ten10.zip"}, {1, "ten2.zip"}, {2, "nine.zip"},
                                                                 {3, ""}, {-1, ""}};
    // Positions are 0-based. Both past-the-end (3) and negative (-1) positions read as "".
    for (const auto& [pos, name] : byPosition) {
        EXPECT_EQ(dm.firmwareUpgradeGetString(pos, F::PackageName), name) << pos;
    }
    // Passing a std::string looks the row up by FirmwareMD5: "m10b" finds the second package, so
    // the result is "V2".
    EXPECT_EQ(dm.firmwareUpgradeGetString(std::string("m10b"), F::PackageVersion), "V2");
    EXPECT_EQ(dm.firmwareUpgradeGetString(std::string("none"), F::PackageVersion), "");
    EXPECT_EQ(dm.firmwareUpgradeNameGetString("nine.zip", F::FirmwareMD5), "m9");
    EXPECT_EQ(dm.firmwareUpgradeGetString(0, F::DownloadAddress), "");  // never written

    // Deleting reports success and leaves the table as at the start, with a row count of "", not
    // "0".
    EXPECT_TRUE(dm.deleteFirmwareUpgradeForm());
    EXPECT_EQ(dm.firmwareUpgradeGetRowsString(), "");
    EXPECT_EQ(dm.firmwareUpgradeGetString(0, F::PackageName), "");
    EXPECT_EQ(dm.firmwareUpgradeNameGetString("nine.zip", F::FirmwareMD5), "");
}

// A row is reachable by position only once both ordering columns are set.
TEST_F(UpgradeTest, PositionalReadNeedsTheOrderColumns) {
    DataManager dm;
    dm.firmwareUpgradeSetString(1, F::PackageName, "a.zip");
    EXPECT_EQ(dm.firmwareUpgradeGetString(0, F::PackageName), "");  // no SpecifiedModelSort yet
    dm.firmwareUpgradeSetString(1, F::SpecifiedModelSort, "1");
    dm.firmwareUpgradeSetString(1, F::PackageVersion, "V1");
    EXPECT_EQ(dm.firmwareUpgradeGetString(0, F::PackageName), "a.zip");
}

// Appending to the downloaded table as the upgrade module does: state at
// "count + 1", the rest at "count"; afterwards updates go by MD5.
void recordKnownPackage(DataManager& dm, const Package& p) {
    // The lookup by MD5 returns the MD5 itself when the row exists, so a package already recorded
    // is skipped; this is what makes a repeated listing add nothing.
    if (!dm.firmwareUpgradeDownloadedGetString(p.md5).empty()) {
        return;
    }
    const std::string rows = dm.firmwareUpgradeDownloadedGetRowsString();
    // An empty row count stands for no rows.
    const long long count = rows.empty() ? 0 : std::stoll(rows);
    dm.firmwareUpgradeDownloadedSetString(count + 1, F::DownloadCompleted, "0");
    // The key is re-read from the count after the state write instead of reusing count + 1. First
    // package: count 0, state written at key 1, count "1", key 1.
    const long long key = std::stoll(dm.firmwareUpgradeDownloadedGetRowsString());
    dm.firmwareUpgradeDownloadedSetString(key, F::PackageVersion, p.version);
    dm.firmwareUpgradeDownloadedSetString(key, F::PackageName, p.name);
    dm.firmwareUpgradeDownloadedSetString(key, F::FirmwareMD5, p.md5);
    dm.firmwareUpgradeDownloadedSetString(key, F::SpecifiedModelSort, p.sort);
}

// Rows are read back in sort order: a.zip has sort "1" and b.zip has sort "2", so a.zip is at
// position 0.
TEST_F(UpgradeTest, DownloadedPackagesByMd5AndPosition) {
    DataManager dm;
    EXPECT_EQ(dm.firmwareUpgradeDownloadedGetRowsString(), "");
    EXPECT_EQ(dm.firmwareUpgradeDownloadedGetString("m1"), "");
    const std::vector<Package> packages = {{"2", "V1", "b.zip", "m1"}, {"1", "V1", "a.zip", "m2"}};
    for (const auto& p : packages) {
        recordKnownPackage(dm, p);
        recordKnownPackage(dm, p);  // a second listing adds nothing
    }
    EXPECT_EQ(dm.firmwareUpgradeDownloadedGetRowsString(), "2");
    EXPECT_EQ(dm.firmwareUpgradeDownloadedGetString("m1"), "m1");
    EXPECT_EQ(dm.firmwareUpgradeDownloadedGetString("m3"), "");

    // Updates by MD5 change only existing rows.
    dm.firmwareUpgradeDownloadedSetString(std::string("m1"), F::DownloadCompleted, "2");
    dm.firmwareUpgradeDownloadedSetString(std::string("m3"), F::DownloadCompleted, "2");  // no row: nothing added
    dm.firmwareUpgradeDownloadedSetString(std::string("m1"), F::UploadProgress, "1");    // empty column: nothing
    EXPECT_EQ(dm.firmwareUpgradeDownloadedGetRowsString(), "2");
    EXPECT_EQ(rawQuery("select count(*) from pragma_table_info('firmwareUpgradeDownloadedForm') "
                       "where name='UploadProgress'"),
              (std::vector<std::vector<std::string>>{{"0"}}));
    EXPECT_EQ(dm.firmwareUpgradeDownloadedGetString(0, F::PackageName), "a.zip");
    // Position 1 is b.zip (MD5 "m1"), whose state was set to "2" above.
    EXPECT_EQ(dm.firmwareUpgradeDownloadedGetString(1, F::DownloadCompleted), "2");
    EXPECT_EQ(dm.firmwareUpgradeDownloadedGetString(2, F::PackageName), "");
}

// Starting a download as the upgrade module does: every started download to
// "3" by key, then the package's own row to "1" (by MD5 when it is there,
// else appended at "count + 1").
void startDownload(DataManager& dm, const std::string& md5) {
    const std::string rows = dm.firmwareUpgradeFailedDownloadingGetRowsString();
    const long long count = rows.empty() ? 0 : std::stoll(rows);
    // Marks keys 1..count as interrupted ("3"). This reaches every row only while keys stay
    // contiguous from 1, which is why deletion must renumber them.
    for (long long key = 1; key <= count; ++key) {
        dm.firmwareUpgradeFailedDownloadingSetString(key, F::DownloadCompleted, "3");
    }
    // After the loop, any existing row for this MD5 reads "3", so this test alone tells "already
    // present" from "new".
    if (dm.firmwareUpgradeFailedDownloadingGetString(md5, F::DownloadCompleted) == "3") {
        dm.firmwareUpgradeFailedDownloadingSetString(md5, F::DownloadCompleted, "1");
    } else {
        // A new row is appended at count + 1, with the MD5 written before the state.
        dm.firmwareUpgradeFailedDownloadingSetString(count + 1, F::FirmwareMD5, md5);
        dm.firmwareUpgradeFailedDownloadingSetString(count + 1, F::DownloadCompleted, "1");
    }
}

TEST_F(UpgradeTest, StartedDownloadsSurviveDeletionAndReAdding) {
    DataManager dm;
    for (const std::string md5 : {"a", "b", "c"}) {
        startDownload(dm, md5);
        // After starting, "b" is left as "3" and the others as "2".
        dm.firmwareUpgradeFailedDownloadingSetString(md5, F::DownloadCompleted, md5 == "b" ? "3" : "2");
    }
    EXPECT_EQ(dm.firmwareUpgradeFailedDownloadingGetRowsString(), "3");
    EXPECT_EQ(dm.firmwareUpgradeFailedDownloadingGetString("c", F::DownloadCompleted), "2");

    // Deleting the first package used to leave keys 2 and 3, so the next
    // append at "count + 1" = 3 overwrote package c.
    EXPECT_TRUE(dm.deleteDataFromMD5("a"));
    // After deleting "a", count is 2: keys 1 and 2 (b, c) become "3" and "d" is appended at key 3
    // without touching c.
    startDownload(dm, "d");
    EXPECT_EQ(dm.firmwareUpgradeFailedDownloadingGetRowsString(), "3");
    for (const std::string md5 : {"b", "c", "d"}) {
        EXPECT_NE(dm.firmwareUpgradeFailedDownloadingGetString(md5, F::DownloadCompleted), "") << md5;
    }
    EXPECT_EQ(dm.firmwareUpgradeFailedDownloadingGetString("d", F::DownloadCompleted), "1");
    // sn is the key column. The surviving rows were renumbered to 1 and 2, so d took 3.
    EXPECT_EQ(rawQuery("select sn, FirmwareMD5 from firmwareUpgradeFailedDownloadingForm order by ID"),
              (std::vector<std::vector<std::string>>{{"1", "b"}, {"2", "c"}, {"3", "d"}}));

    // Re-adding a deleted package appends it again.
    startDownload(dm, "a");
    EXPECT_EQ(dm.firmwareUpgradeFailedDownloadingGetRowsString(), "4");
    EXPECT_EQ(dm.firmwareUpgradeFailedDownloadingGetString("a", F::DownloadCompleted), "1");
    EXPECT_EQ(dm.firmwareUpgradeFailedDownloadingGetString("d", F::DownloadCompleted), "3");

    // A download that failed before is restarted in place.
    startDownload(dm, "b");
    EXPECT_EQ(dm.firmwareUpgradeFailedDownloadingGetRowsString(), "4");
    EXPECT_EQ(dm.firmwareUpgradeFailedDownloadingGetString("b", F::DownloadCompleted), "1");

    // An unknown MD5 adds no row.
    dm.firmwareUpgradeFailedDownloadingSetString(std::string("zz"), F::DownloadCompleted, "2");
    EXPECT_EQ(dm.firmwareUpgradeFailedDownloadingGetRowsString(), "4");
    // An empty MD5 deletes every row, after which the count reads "0".
    EXPECT_TRUE(dm.deleteDataFromMD5(""));
    EXPECT_EQ(dm.firmwareUpgradeFailedDownloadingGetRowsString(), "0");
}

// After "b" is deleted, a close and a re-init on the same directory and database name stand in for
// a restart. The start-up pass then marks keys 1..count as "3".
TEST_F(UpgradeTest, StartUpMarksEveryStartedDownloadInterrupted) {
    DataManager dm;
    for (const std::string md5 : {"a", "b", "c", "d"}) {
        startDownload(dm, md5);
    }
    dm.deleteDataFromMD5("b");
    DataManager::getInstance().close();
    ASSERT_TRUE(DataManager::getInstance().init(dir(), "dorvancore.db"));
    // The count is 3, and keys 1..3 reach a, c and d only because deleting b renumbered the rest.
    const long long count = std::stoll(dm.firmwareUpgradeFailedDownloadingGetRowsString());
    for (long long key = 1; key <= count; ++key) {
        dm.firmwareUpgradeFailedDownloadingSetString(key, F::DownloadCompleted, "3");
    }
    for (const std::string md5 : {"a", "c", "d"}) {
        EXPECT_EQ(dm.firmwareUpgradeFailedDownloadingGetString(md5, F::DownloadCompleted), "3") << md5;
    }
}

}  // namespace
