/*
 * Exercises the static helpers of DorvanCommon: parsing a saved FTP LIST reply, path and text
 * helpers, time conversion, file and folder helpers, file MD5 with a digest cache kept in the
 * DataManager store, and network checks and the FTP password, both driven by Settings. The fixture
 * gives each test its own temporary directory and writes input files under it. The digest tests
 * must initialise the DataManager singleton on a database inside that directory before asking
 * DorvanCommon for a digest. The network tests change the process-wide settings through
 * Settings::overrideForTest, so later tests see the overridden values.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>

#include "datamanager/datamanager.h"
#include "dorvancommon.h"
#include "dorvansettings.h"
#include "jsonserializer/transferrecords.h"

namespace fs = std::filesystem;

namespace {

class DorvanCommonTest : public ::testing::Test {
protected:
    // QTemporaryDir creates a fresh directory per test and removes it when the fixture is
    // destroyed, so files never leak between tests.
    QTemporaryDir tmp;
    std::string dir() const { return tmp.path().toStdString(); }
    // Creates any missing parent folders, overwrites an existing file and returns the full path.
    // Binary mode keeps "\r\n" exactly as given, which the listing test depends on.
    std::string write(const std::string& rel, const std::string& text) const {
        const fs::path p = fs::path(dir()) / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
};

}  // namespace

// Long-form LIST lines as terminals send them: padded one-digit days,
// two-digit days, years instead of times, folders, blanks inside names, a
// summary line, CRLF endings and a last line without a line break.
TEST_F(DorvanCommonTest, ListingParser) {
    // Only regular files and symlinks are expected back. The folder, ".." and "a/b" are dropped,
    // as are the blank name, the "total" line, the empty line and the garbage line. For a link,
    // the " -> target" part is cut from the name. Names containing spaces survive, and a year in
    // place of a time is accepted.
    const std::string listing =
        "total 24\r\n"
        "drwxr-xr-x    2 root     root         4096 Dec  4 10:00 logs\r\n"
        "-rw-r--r--    1 root     root           12 Dec  4 10:00 one.txt\r\n"
        "-rw-r--r--    1 root     root     12345678 Nov 14 09:30 two digit.mp4\r\n"
        "-rw-r--r--    1 root     root            0 Jan 31  2023 run log.txt\r\n"
        "lrwxrwxrwx    1 root     root            7 Feb  1 12:00 link.txt -> one.txt\r\n"
        "-rw-r--r--    1 root     root           99 Feb  1 12:00 ..\r\n"
        "-rw-r--r--    1 root     root           99 Feb  1 12:00 a/b\r\n"
        "-rw-r--r--    1 root     root           99 Feb  1 12:00 \r\n"
        "\r\n"
        "garbage line\r\n"
        "-rw-r--r--    1 root     root         5000 Mar 10 08:00 last.bin";
    const std::string path = write("filelist.txt", listing);
    // The parser takes the path of a file holding the raw listing, not the text itself.
    const auto files = DorvanCommon::getFTPFileNames(path);
    std::vector<std::pair<std::string, int64_t>> got;
    for (const ns::FileInfo& f : files) got.emplace_back(f.name, f.size);
    const std::vector<std::pair<std::string, int64_t>> want = {
        {"one.txt", 12}, {"two digit.mp4", 12345678}, {"run log.txt", 0}, {"link.txt", 7}, {"last.bin", 5000}};
    EXPECT_EQ(got, want);
    // A missing listing file gives an empty list rather than an error.
    EXPECT_TRUE(DorvanCommon::getFTPFileNames(dir() + "/absent.txt").empty());
}

// Every helper in the table takes a const std::string& and returns a std::string, so one
// function-pointer type covers them all.
TEST(DorvanCommonText, Tables) {
    struct Case {
        std::string (*fn)(const std::string&);
        std::string in, out;
    };
    // spliteString keeps what follows the last '/': empty for a trailing slash, the whole text
    // when there is no slash. The suffix helper returns the whole text when there is no dot.
    // throughNameGetMD5 drops the extension. stringUnicode escapes spaces, '/' and each UTF-8
    // byte, but leaves '~'. "abc" is the well-known MD5 test vector.
    const Case cases[] = {
        {DorvanCommon::spliteString, "/a/b/c.mp4", "c.mp4"},
        {DorvanCommon::spliteString, "/a/b/", ""},
        {DorvanCommon::spliteString, "plain", "plain"},
        {DorvanCommon::spliteStringGetSuffix, "clip.mp4", "mp4"},
        {DorvanCommon::spliteStringGetSuffix, "clip", "clip"},
        {DorvanCommon::throughNameGetMD5, "abc123.mp4", "abc123"},
        {DorvanCommon::throughNameGetMD5, ".mp4", ""},
        {DorvanCommon::stringUnicode, "a b/c~", "a%20b%2Fc~"},
        {DorvanCommon::stringUnicode, "\xC3\xA9", "%C3%A9"},
        {DorvanCommon::getStringMD5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
        // Beyond Latin-1 hashes as "?".
        {DorvanCommon::getStringMD5, "\xE4\xB8\xAD", "d1457b72c3fb323a2671125aef3eab5d"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.fn(c.in), c.out) << c.in;

    // The number after the "program" prefix is the ID. A missing or non-numeric tail gives 0.
    EXPECT_EQ(DorvanCommon::programNameToProgramID("program12"), 12);
    EXPECT_EQ(DorvanCommon::programNameToProgramID("program"), 0);
    EXPECT_EQ(DorvanCommon::programNameToProgramID("programx"), 0);
    EXPECT_EQ(DorvanCommon::intToString(-42), "-42");
}

// timeToUTCMill returns whole seconds as std::optional, with nullopt for impossible dates, times
// before 1970, unparsable text or an empty string.
TEST(DorvanCommonText, TimeToUtc) {
    struct Case {
        const char* text;
        std::optional<int64_t> secs;
    };
    // 4294967294 is 2^32 - 2, so results beyond the signed 32-bit range must come back intact.
    const Case cases[] = {
        {"1970-01-01 00:00:10", 10},
        {"2024-02-29 23:59:59", 1709251199},
        {"2106-02-07 06:28:14", 4294967294LL},
        {"2024-13-01 00:00:00", std::nullopt},
        {"2024-02-30 00:00:00", std::nullopt},
        {"1969-12-31 23:59:59", std::nullopt},
        {"not a time", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(DorvanCommon::timeToUTCMill(c.text), c.secs) << c.text;
    // Cross-checks the two clocks: the seconds value and the millisecond string divided by 1000
    // must agree within 2 s.
    EXPECT_NEAR(static_cast<double>(DorvanCommon::getCurrentTime2Int()),
                std::stod(DorvanCommon::getCurrentTime2MilliSecond()) / 1000.0, 2.0);
    // Only the length is compared: getCurrentTime has as many characters as the current seconds
    // count.
    EXPECT_EQ(DorvanCommon::getCurrentTime().size(), std::to_string(DorvanCommon::getCurrentTime2Int()).size());
}

TEST_F(DorvanCommonTest, FilesAndFolders) {
    write("d/x.log", "x");
    write("d/s/y.log", "y");
    write("d/.hidden", "h");
    write("d/keep.txt", "k");
    std::vector<std::string> out;
    // The search recurses into subfolders and also appends the matches to out. The expected order
    // puts "s/y.log" before "x.log", which is lexical order of the full paths.
    const auto found = DorvanCommon::searchFile(dir() + "/d", {"*.log"}, out);
    EXPECT_EQ(found, (std::vector<std::string>{dir() + "/d/s/y.log", dir() + "/d/x.log"}));
    EXPECT_EQ(out, found);

    // Only files directly in the folder are listed: the subfolder and the dot-file are absent. The
    // result is sorted here because the helper's order is not relied on.
    auto names = DorvanCommon::getFileNames(dir() + "/d");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"keep.txt", "x.log"}));

    EXPECT_TRUE(DorvanCommon::writeJsonFile(dir() + "/d/p.json", "{\"a\":1}"));
    // The size is 8, one byte more than the 7-character text, so writeJsonFile writes one extra
    // byte.
    EXPECT_EQ(DorvanCommon::getSignalFileSize(dir() + "/d/p.json"), 8);
    // A missing parent folder is not created; the write fails instead.
    EXPECT_FALSE(DorvanCommon::writeJsonFile(dir() + "/nope/p.json", "{}"));
    // Opened but not written (a full disk): not saved, so not true.
    EXPECT_FALSE(DorvanCommon::writeJsonFile("/dev/full", "{\"a\":1}"));
    EXPECT_EQ(DorvanCommon::getSignalFileSize(""), 0);

    // Only mediasPath entries are summed: 1 + 1 + 0 for the missing file = 2. programPath is
    // ignored.
    ns::SendProgramFilePaths set;
    EXPECT_EQ(DorvanCommon::getFileTotalSize(set), 0);
    set.programPath = dir() + "/d/p.json";  // not counted
    set.mediasPath = {{dir() + "/d/x.log", "a"}, {dir() + "/d/keep.txt", "b"}, {dir() + "/absent", "c"}};
    EXPECT_EQ(DorvanCommon::getFileTotalSize(set), 2);

    // clearFile removes only the plain files directly in the folder. The subfolder and the hidden
    // file stay.
    EXPECT_TRUE(DorvanCommon::clearFile(dir() + "/d"));
    EXPECT_TRUE(fs::exists(dir() + "/d/s/y.log"));
    EXPECT_TRUE(fs::exists(dir() + "/d/.hidden"));
    EXPECT_FALSE(fs::exists(dir() + "/d/x.log"));
    // clearAllFile removes the folder itself. Both clear helpers return false once the folder is
    // gone.
    EXPECT_TRUE(DorvanCommon::clearAllFile(dir() + "/d"));
    EXPECT_FALSE(fs::exists(dir() + "/d"));
    EXPECT_FALSE(DorvanCommon::clearAllFile(dir() + "/d"));
    EXPECT_FALSE(DorvanCommon::clearFile(dir() + "/d"));
    // Missing intermediate folders are created as well.
    EXPECT_TRUE(DorvanCommon::createDir(dir() + "/n/m"));
    EXPECT_TRUE(fs::is_directory(dir() + "/n/m"));
}

TEST_F(DorvanCommonTest, FileDigestUsesTheStoreCache) {
    fs::create_directories(dir() + "/db");
    // DorvanCommon built without arguments reads the same store the test inspects through
    // getInstance, so the singleton must be initialised first.
    DataManager::getInstance().init(dir() + "/db/", "t.db");
    DorvanCommon common;
    const std::string f = write("m.bin", "abc");
    // The second argument (storeIt) decides whether the computed digest is written to the store;
    // false leaves it unstored.
    EXPECT_EQ(common.getFileMD5(f, false), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(DataManager::getInstance().getMD5FromMediaPath(f), "");  // not stored
    // Storing records the digest together with the file's size and modify time. The next line
    // reuses those so that only the MD5 differs.
    EXPECT_EQ(common.getFileMD5(f, true), "900150983cd24fb0d6963f7d28e17f72");
    // While the file is as it was, the stored digest is used without reading it.
    DataManager::getInstance().setMediaDigest(f, {"cafe", DataManager::getInstance().getMediaDigest(f).size,
                                                  DataManager::getInstance().getMediaDigest(f).modifyTime});
    EXPECT_EQ(common.getFileMD5(f, false), "cafe");
    write("m.bin", "changed");
    EXPECT_EQ(common.getFileMD5(f, false), "8977dfac2f8e04cb96e66882235f5aba");  // the file changed
    EXPECT_EQ(DataManager::getInstance().getMD5FromMediaPath(f), "cafe");       // not stored without storeIt
    fs::remove(f);
    // Once the file is gone, a digest still in the store is not returned.
    EXPECT_EQ(common.getFileMD5(f, true), "");  // a digest of a file that is gone counts for nothing
    EXPECT_EQ(common.getFileMD5("", true), "");
    EXPECT_EQ(common.getFileMD5(dir() + "/absent", true), "");
}

// A stored digest counts only while the file keeps the size and time it had;
// otherwise it is computed again and, with storeIt, replaces the stored one.
TEST_F(DorvanCommonTest, FileDigestIsRevalidated) {
    fs::create_directories(dir() + "/db");
    DataManager::getInstance().init(dir() + "/db/", "t.db");
    IDataManager& store = DataManager::getInstance();
    // Here the store is passed in explicitly as an IDataManager.
    DorvanCommon common(store);
    // Expected digests of the file contents "abc", "xyz" and "abcd" that the cases write.
    const std::string abc = "900150983cd24fb0d6963f7d28e17f72";
    const std::string xyz = "d16fb36f0911f878998c136191af705e";
    const std::string abcd = "e2fc714c4727ee9395f324cd2e7f331f";
    struct Case {
        const char* what;
        // Changes the file or the record after abc was digested and stored.
        std::function<void(const std::string& f, const fs::file_time_type& t)> change;
        std::string expected;
    };
    const Case cases[] = {
        {"unchanged file, stored digest used",
         [&](const std::string& f, const fs::file_time_type&) {
             IDataManager::MediaDigest d = store.getMediaDigest(f);
             d.md5 = "feed";
             store.setMediaDigest(f, d);
         },
         "feed"},
        {"same size, later time",
         [&](const std::string& f, const fs::file_time_type& t) {
             // write() takes a path relative to the temporary directory, and every case file lies
             // directly in it, so the bare file name is enough.
             write(fs::path(f).filename().string(), "xyz");
             fs::last_write_time(f, t + std::chrono::seconds(5));
         },
         xyz},
        {"other size, same time",
         [&](const std::string& f, const fs::file_time_type& t) {
             write(fs::path(f).filename().string(), "abcd");
             fs::last_write_time(f, t);
         },
         abcd},
        {"empty stored digest",
         [&](const std::string& f, const fs::file_time_type&) {
             IDataManager::MediaDigest d = store.getMediaDigest(f);
             d.md5.clear();
             store.setMediaDigest(f, d);
         },
         abc},
        {"digest stored without size and time (older store)",
         [&](const std::string& f, const fs::file_time_type&) { store.setMD5WithMediaPath(f, "beef"); }, abc},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string f = write("r" + std::to_string(n++) + ".bin", "abc");
        // The time is set 60 s back. A rewrite then carries a clearly different time, and the
        // "same time" case can restore exactly t.
        const fs::file_time_type t = fs::last_write_time(f) - std::chrono::seconds(60);
        fs::last_write_time(f, t);
        // Seeds each case with a stored digest of "abc" that carries size and time.
        ASSERT_EQ(common.getFileMD5(f, true), abc);
        c.change(f, t);
        // Each case is checked twice, first without storing and then with storing. The stored
        // record must then hold the expected digest, the current size as text and a non-empty
        // time. A final read without storing must agree, showing the refreshed record is now
        // trusted.
        EXPECT_EQ(common.getFileMD5(f, false), c.expected);
        EXPECT_EQ(common.getFileMD5(f, true), c.expected);
        const IDataManager::MediaDigest kept = store.getMediaDigest(f);
        EXPECT_EQ(kept.md5, c.expected);
        EXPECT_EQ(kept.size, std::to_string(fs::file_size(f)));
        EXPECT_FALSE(kept.modifyTime.empty());
        EXPECT_EQ(common.getFileMD5(f, false), c.expected);
    }
}

// hasInternet probes Settings.internetCheckHost. getWebResponseTime returns 10000 when the host
// cannot be reached, here for an empty host, so anything below that means a reply came back.
TEST(DorvanCommonNetwork, ReachabilityUsesTheConfiguredHost) {
    dorvan::Settings s = dorvan::Settings::get();
    s.internetCheckHost = "localhost";
    dorvan::Settings::overrideForTest(s);
    EXPECT_TRUE(DorvanCommon::hasInternet());
    EXPECT_LT(DorvanCommon::getWebResponseTime("localhost"), 10000u);
    EXPECT_EQ(DorvanCommon::getWebResponseTime(""), 10000u);
    // With no host configured, hasInternet reports false.
    s.internetCheckHost.clear();
    dorvan::Settings::overrideForTest(s);
    EXPECT_FALSE(DorvanCommon::hasInternet());
}

TEST(DorvanCommonNetwork, DerivedFtpPassword) {
    dorvan::Settings s = dorvan::Settings::get();
    // The default suffix has 9 characters, so a 10-character serial gives 17: 8 characters taken
    // from the serial plus the suffix.
    EXPECT_EQ(s.ftpPasswordSuffix.size(), 9u);
    EXPECT_EQ(DorvanCommon::getFtpPassword("ABCDEFGHIJ").size(), 17u);
    s.ftpPasswordSuffix = "-suffix";
    dorvan::Settings::overrideForTest(s);
    // Only the last 8 characters of the serial are kept: "ABCDEFGHIJ" gives "CDEFGHIJ". A shorter
    // serial is left-padded with '0' to 8: "123" gives "00000123".
    EXPECT_EQ(DorvanCommon::getFtpPassword("ABCDEFGHIJ"), "CDEFGHIJ-suffix");
    EXPECT_EQ(DorvanCommon::getFtpPassword("123"), "00000123-suffix");
}
