/*
 * Exercises FileHelper against real files in a per-test temporary folder: digests and sizes,
 * folder making for Qt-style and raw byte paths, reading, writing, renaming and deleting, sorted
 * listings, pure name and path string helpers, and zip packing and unpacking. Archives are built
 * here with QuaZip directly, so entry names and Unix mode bits can be set to anything, including
 * names that climb out of the destination and symbolic-link entries. The unzip tests check both
 * the returned flag and what is left on disk: a refused archive must leave no file, not even its
 * harmless entries, and must not follow a link it planted.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <utility>

#include "filehelper.h"

namespace {

// Binary mode keeps newline translation from altering the bytes; the temporary stream is flushed
// and closed at the end of the statement, before the path is returned for chaining.
std::string writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Builds an archive with QuaZip itself, entry names taken as given.
bool makeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    // Gives up on the first entry that cannot be opened; the archive's directory is only written
    // by close, so the error code is read after it.
    QuaZip zip(QString::fromStdString(path));
    if (!zip.open(QuaZip::mdCreate)) return false;
    for (const auto& e : entries) {
        QuaZipFile f(&zip);
        if (!f.open(QIODevice::WriteOnly, QuaZipNewInfo(QString::fromStdString(e.first)))) return false;
        f.write(e.second.data(), static_cast<qint64>(e.second.size()));
        f.close();
    }
    zip.close();
    return zip.getZipError() == 0;
}

// QTemporaryDir creates a fresh folder per test and removes it with the fixture, so no test sees
// another's files.
class FileHelperTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    std::string dir() const { return tmp.path().toStdString(); }
};

}  // namespace

TEST_F(FileHelperTest, Md5AndSizes) {
    const std::string empty = writeText(dir() + "/empty.bin", "");
    const std::string abc = writeText(dir() + "/abc.txt", "abc");
    // Lowercase hex digests expected for the empty file and for the three bytes "abc".
    EXPECT_EQ(FileHelper::getFileMD5Code(empty), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(FileHelper::getFileMD5Code(abc), "900150983cd24fb0d6963f7d28e17f72");
    // Both the std::string and QString overloads report a missing file as an empty digest.
    EXPECT_EQ(FileHelper::getFileMD5Code(dir() + "/missing"), "");
    EXPECT_TRUE(FileHelper::getFileMD5Code(QString::fromStdString(dir() + "/missing")).isEmpty());
    EXPECT_EQ(FileHelper::getFileSize(abc), 3);
    EXPECT_EQ(FileHelper::getFileSizeReturnDiff(abc), 3);
    // A missing file has size 0, the same as an empty one.
    EXPECT_EQ(FileHelper::getFileSize(dir() + "/missing"), 0);
    // fileExist is true for a folder too, while dirExist is false for a plain file.
    EXPECT_TRUE(FileHelper::fileExist(dir()));
    EXPECT_FALSE(FileHelper::dirExist(abc));
    EXPECT_TRUE(FileHelper::mkPath(dir() + "/x/y/z"));
    EXPECT_TRUE(FileHelper::dirExist(dir() + "/x/y/z"));
    // Making a folder that already exists still reports success.
    EXPECT_TRUE(FileHelper::mkPath(dir() + "/x/y/z"));
}

// One folder maker serves the text paths (named as Qt names them) and the
// byte paths of the start-up folders.
TEST_F(FileHelperTest, FolderMaking) {
    writeText(dir() + "/file", "x");
    EXPECT_FALSE(FileHelper::mkPath(dir() + "/file/sub"));  // a file in the way
    EXPECT_FALSE(FileHelper::mkPath(dir() + "/file"));
    // An empty text path means the current folder, which already exists; the byte-path variant
    // below refuses an empty path instead.
    EXPECT_TRUE(FileHelper::mkPath(""));  // the current folder
    // A trailing separator is accepted and the folder is made without it.
    EXPECT_TRUE(FileHelper::mkPath(dir() + "/a/b/"));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(dir() + "/a/b")).isDir());
    const std::string bytes = dir() + "/n\xFFm";  // not UTF-8: made under exactly these bytes
    EXPECT_TRUE(FileHelper::mkNativePath(bytes + "/inner"));
    EXPECT_TRUE(std::filesystem::is_directory(bytes + "/inner"));
    EXPECT_FALSE(FileHelper::mkNativePath(dir() + "/file/sub"));
    EXPECT_FALSE(FileHelper::mkNativePath(""));
}

TEST_F(FileHelperTest, DeleteRenameReadWrite) {
    const std::string a = writeText(dir() + "/a.txt", "one");
    EXPECT_EQ(FileHelper::readFile(a), "one");
    EXPECT_EQ(FileHelper::readFile(dir() + "/nope"), "");
    // The QString content is stored as UTF-8, so reading back gives the two-byte sequence for é.
    EXPECT_TRUE(FileHelper::writeFile(QString::fromStdString(dir() + "/w.txt"), QString::fromUtf8("h\xC3\xA9")));
    EXPECT_EQ(FileHelper::readFile(dir() + "/w.txt"), "h\xC3\xA9");
    // On Linux /dev/full opens but fails every write, so writeFile must report the failed write
    // and not only a successful open.
    EXPECT_FALSE(FileHelper::writeFile(QStringLiteral("/dev/full"), QStringLiteral("full disk")));
    // fileRename returns nothing; its effect is checked through the two paths.
    FileHelper::fileRename(a, dir() + "/b.txt");
    EXPECT_FALSE(FileHelper::fileExist(a));
    EXPECT_TRUE(FileHelper::fileExist(dir() + "/b.txt"));
    EXPECT_TRUE(FileHelper::deleteFile(dir() + "/b.txt"));
    EXPECT_TRUE(FileHelper::deleteFile(dir() + "/b.txt"));  // missing counts as deleted

    const std::string d = dir() + "/d/";
    FileHelper::mkPath(d);
    writeText(d + "1.txt", "1");
    writeText(d + ".hidden", "h");
    // deleteDir removes the plain files, hidden ones included, but leaves the folder itself, which
    // the emptiness check needs to exist.
    EXPECT_TRUE(FileHelper::deleteDir(d));
    EXPECT_TRUE(QDir(QString::fromStdString(d)).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    FileHelper::mkPath(d + "sub");
    EXPECT_FALSE(FileHelper::deleteDir(d));  // a sub-folder is not a file
}

TEST_F(FileHelperTest, Listings) {
    const std::string d = dir() + "/m";
    FileHelper::mkPath(d + "/Sub");
    writeText(d + "/b.mp4", "");
    writeText(d + "/A.b.mp4", "");
    writeText(d + "/.hidden.mp4", "");
    // Hidden entries are left out and folders are listed with files; the order ignores case, which
    // puts Sub last although capital S sorts before b in byte order.
    EXPECT_EQ(FileHelper::getAllFileFolder(d), (std::vector<std::string>{"A.b.mp4", "b.mp4", "Sub"}));
    // The trailing separator on the argument does not double in the joined paths.
    EXPECT_EQ(FileHelper::getAllFilePath(d + "/"),
              (std::vector<std::string>{d + "/A.b.mp4", d + "/b.mp4", d + "/Sub"}));
    EXPECT_EQ(FileHelper::getAllBeforeDotFileFolder(d), (std::vector<std::string>{"b", "b", "Sub"}));
    // Only the suffix counts: the folder Sub has none and is left out, giving b.mp4, A.b.mp4 and
    // .hidden.mp4.
    EXPECT_EQ(FileHelper::findFileBySuffixName(d, "mp4").size(), 3u);  // hidden one included
    // A missing folder lists as empty rather than failing.
    EXPECT_TRUE(FileHelper::getAllFileFolder(d + "/none").empty());
}

TEST(FileHelperNames, Table) {
    // Every helper under test takes and returns a std::string, so one function-pointer table
    // covers them all.
    struct Case {
        std::string (*fn)(const std::string&);
        std::string in, out;
    };
    // Rows pin edge cases: with no dot the suffix is the whole name and the media name is empty; a
    // path ending in a separator has no file name; a bare name's parent path is the name plus a
    // separator; modifyName adds (1) before the last suffix, counts a numeric counter up (9 gives
    // 10), fills empty parentheses and leaves non-numeric ones alone; spliteChildLogName keeps
    // what follows the first 29 characters and gives empty for shorter text.
    const Case cases[] = {
        {FileHelper::getMediaSuffixName, "clip", "clip"},
        {FileHelper::getMediaSuffixName, "a.b.mp4", "mp4"},
        {FileHelper::getMediaName, "clip", ""},
        {FileHelper::getMediaName, "a.b.mp4", "a.b"},
        {FileHelper::getQeltoMediaName, "/x/y/", ""},
        {FileHelper::getQeltoMediaName, "/x/y/z.png", "z.png"},
        {FileHelper::getFileParentPath, "name", "name/"},
        {FileHelper::getFileParentPath, "/a/b.txt", "/a/"},
        {FileHelper::getFileNameFromPath, "/a/b.txt", "b.txt"},
        {FileHelper::getFileNameFromPath, "/a/", ""},
        {FileHelper::getFileNameFromPath, "plain", "plain"},
        // Public but unused: they give nothing, whatever the path.
        {FileHelper::getDirParentPath, "/a/b/c/", ""},
        {FileHelper::getDirParentPath, "/a/b.txt", ""},
        {FileHelper::getDirParentPath, "name", ""},
        {FileHelper::getDirPath, "/a/b/c/", ""},
        {FileHelper::getDirPath, "/a/b.txt", ""},
        {FileHelper::getDirPath, "", ""},
        {FileHelper::getIOSMediaName, "/a/b/c/d.mp4", "b/c/d.mp4"},
        {FileHelper::modifyName, "clip.mp4", "clip(1).mp4"},
        {FileHelper::modifyName, "photo.jpeg", "photo(1).jpeg"},
        {FileHelper::modifyName, "clip(1).mp4", "clip(2).mp4"},
        {FileHelper::modifyName, "clip(9).mp4", "clip(10).mp4"},
        {FileHelper::modifyName, "clip().mp4", "clip(1).mp4"},
        {FileHelper::modifyName, "clip(a).mp4", "clip(a)(1).mp4"},
        {FileHelper::modifyName, "a.b.mp4", "a.b(1).mp4"},
        {FileHelper::modifyName, "video.ts", "video(1).ts"},
        {FileHelper::spliteChildLogName, "short", ""},
        {FileHelper::spliteChildLogName, std::string(29, 'x') + "tail.log", "tail.log"},
    };
    // The input is streamed after the check so a failure names its row.
    for (const Case& c : cases) EXPECT_EQ(c.fn(c.in), c.out) << c.in;

    // Every occurrence of the old suffix text is replaced, the folder name /pkg included; a path
    // without it comes back unchanged.
    EXPECT_EQ(FileHelper::getNewPathRenameSuffix("/pkg/app.pkg", "pkg", "zip"), "/zip/app.zip");
    EXPECT_EQ(FileHelper::getNewPathRenameSuffix("/a/b.txt", "pkg", "zip"), "/a/b.txt");
    // The expected results are true only when some character is not a digit: empty and all-digit
    // text give false.
    EXPECT_FALSE(FileHelper::isDigitStr(QString()));
    EXPECT_FALSE(FileHelper::isDigitStr(QStringLiteral("123")));
    EXPECT_TRUE(FileHelper::isDigitStr(QStringLiteral("12a")));
    // The number is read from the digits after the name's text; no digits, or a non-digit, give 0.
    EXPECT_EQ(FileHelper::getIDfromName("program42"), 42);
    EXPECT_EQ(FileHelper::getIDfromName("program"), 0);
    EXPECT_EQ(FileHelper::getIDfromName("programx"), 0);
    // An empty part is contained in any text, and matching is case-sensitive.
    EXPECT_TRUE(FileHelper::isContainsStr("abc", ""));
    EXPECT_FALSE(FileHelper::isContainsStr("abc", "B"));
}

TEST(FileHelperNames, HostileNamesAreRefused) {
    // The NUL case is built with an explicit length of 3, since a C string would stop at the zero
    // byte and test "a" instead.
    const std::string bad[] = {"", ".", "..", "../x", "a/b", "/etc/passwd", "a\\b", std::string("a\0b", 3)};
    for (const std::string& n : bad) EXPECT_FALSE(FileHelper::isSafeFileName(n)) << n;
    // Spaces, a double dot inside a name and a leading dot are allowed; of the names tried, only
    // the empty name, exact dot names, separators of either kind and NUL are refused.
    for (const char* n : {"run log.txt", "a..b", ".hidden", "x"}) EXPECT_TRUE(FileHelper::isSafeFileName(n)) << n;

    struct Case {
        std::string rel, out;
    };
    // A leading slash is read as relative to the base, .. is resolved by name, and any result
    // outside the base gives an empty string. The ../dirx/a row resolves to /base/dirx/a, which
    // begins with the text /base/dir, so containment must be judged by whole path parts, not by a
    // text prefix.
    const Case cases[] = {
        {"a.txt", "/base/dir/a.txt"},       {"/sd/logs/a.txt", "/base/dir/sd/logs/a.txt"},
        {"x/../a.txt", "/base/dir/a.txt"},  {"../a.txt", ""},
        {"x/../../a.txt", ""},              {"/../../etc/passwd", ""},
        {"", ""},                           {"..", ""},
        {".", ""},                          {"../dirx/a", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FileHelper::confinedPath("/base/dir", c.rel), c.out) << c.rel;
    // A trailing separator on the base does not double in the result.
    EXPECT_EQ(FileHelper::confinedPath("/base/dir/", "a"), "/base/dir/a");
}

TEST_F(FileHelperTest, ZipRoundTrip) {
    const std::string src = dir() + "/src";
    FileHelper::mkPath(src + "/inner");
    writeText(src + "/top.txt", "top");
    writeText(src + "/inner/deep.bin", std::string("\0\1\2", 3));
    const std::string zip = dir() + "/out.zip";
    // Entry names are taken relative to src, so the inner file is stored as inner/deep.bin.
    ASSERT_TRUE(FileHelper::compressFile(src, zip));

    EXPECT_EQ(FileHelper::readZipFile(zip, "top.txt"), "top");
    // The three bytes include a zero byte, so the read must keep binary content whole.
    EXPECT_EQ(FileHelper::readZipFile(zip, "inner/deep.bin"), std::string("\0\1\2", 3));
    // A missing entry and a missing archive both give the literal text error rather than an empty
    // string.
    EXPECT_EQ(FileHelper::readZipFile(zip, "absent"), "error");
    EXPECT_EQ(FileHelper::readZipFile(dir() + "/missing.zip", "top.txt"), "error");

    std::string first, error;
    // On failure error carries the reason, streamed here; on success first must be filled.
    ASSERT_TRUE(FileHelper::unzipFile(zip, dir() + "/dest", first, error)) << error;
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(FileHelper::readFile(dir() + "/dest/top.txt"), "top");
    EXPECT_EQ(FileHelper::getFileSize(dir() + "/dest/inner/deep.bin"), 3);
}

TEST_F(FileHelperTest, ZipWithOtherSuffixIsReadInPlace) {
    // A package named *.pkg: no rename, no copy beside it.
    const std::string pkg = dir() + "/app.pkg";
    ASSERT_TRUE(makeZip(pkg, {{"config.json", "{\"v\":1}"}}));
    // Comparing the listing before and after, minus the extraction folder, shows that no renamed
    // copy or temporary file was left beside the package.
    const auto before = FileHelper::getAllFileFolder(dir());
    EXPECT_EQ(FileHelper::readZipFile(pkg, "config.json"), "{\"v\":1}");
    std::string first, error;
    EXPECT_TRUE(FileHelper::unzipFile(pkg, dir() + "/out", first, error));
    EXPECT_TRUE(FileHelper::fileExist(pkg));
    EXPECT_FALSE(FileHelper::fileExist(dir() + "/app.zip"));
    auto after = FileHelper::getAllFileFolder(dir());
    after.erase(std::remove(after.begin(), after.end(), "out"), after.end());
    EXPECT_EQ(before, after);

    // Not an archive: "error" / false, file untouched.
    writeText(dir() + "/junk.pkg", "not a zip");
    EXPECT_EQ(FileHelper::readZipFile(dir() + "/junk.pkg", "x"), "error");
    EXPECT_FALSE(FileHelper::unzipFile(dir() + "/junk.pkg", dir() + "/out2", first, error));
    // A failed unzip leaves the input file's bytes as they were.
    EXPECT_EQ(FileHelper::readFile(dir() + "/junk.pkg"), "not a zip");
    EXPECT_FALSE(FileHelper::unzipFile(dir() + "/absent.zip", dir() + "/out3", first, error));
}

TEST_F(FileHelperTest, ZipEntriesOutsideDestinationAreRefused) {
    // Each name resolves outside dest/inner: one level up, two levels up through a, or an absolute
    // path.
    for (const char* hostile : {"../evil.txt", "a/../../evil.txt", "/abs/evil.txt"}) {
        const std::string zip = dir() + "/hostile.zip";
        // The previous pass's archive is removed so each pass builds a fresh one.
        QFile::remove(QString::fromStdString(zip));
        // ok.txt comes first and must still not be written: the whole archive is refused, not only
        // the entry that leaves the destination.
        ASSERT_TRUE(makeZip(zip, {{"ok.txt", "ok"}, {hostile, "boom"}}));
        std::string first, error;
        EXPECT_FALSE(FileHelper::unzipFile(zip, dir() + "/dest/inner", first, error)) << hostile;
        EXPECT_FALSE(FileHelper::fileExist(dir() + "/dest/evil.txt"));
        EXPECT_FALSE(FileHelper::fileExist(dir() + "/evil.txt"));
        EXPECT_FALSE(FileHelper::fileExist("/abs/evil.txt"));
        EXPECT_FALSE(FileHelper::fileExist(dir() + "/dest/inner/ok.txt"));
    }
}

namespace {

// Archive entries with Unix modes: a link entry's content is its target.
struct ZipEntry {
    std::string name;
    std::string content;
    bool link = false;
};

bool makeZipWithModes(const std::string& path, const std::vector<ZipEntry>& entries) {
    QuaZip zip(QString::fromStdString(path));
    if (!zip.open(QuaZip::mdCreate)) return false;
    for (const ZipEntry& e : entries) {
        QuaZipNewInfo info(QString::fromStdString(e.name));
        // Zip keeps Unix mode bits in the high 16 bits of the external attribute; 0120777 marks a
        // symbolic link and 0100644 a regular file with rw-r--r-- permissions.
        info.externalAttr = (e.link ? 0120777u : 0100644u) << 16;
        QuaZipFile f(&zip);
        if (!f.open(QIODevice::WriteOnly, info)) return false;
        f.write(e.content.data(), static_cast<qint64>(e.content.size()));
        f.close();
    }
    zip.close();
    return zip.getZipError() == 0;
}

}  // namespace

TEST_F(FileHelperTest, ZipLinksCannotLeadOutOfDestination) {
    const std::string outside = dir() + "/outside";
    FileHelper::mkPath(outside);
    writeText(outside + "/victim.txt", "keep");
    const std::vector<std::vector<ZipEntry>> archives = {
        // a link to a folder outside, then a file "inside" that link
        {{"lnk", outside, true}, {"lnk/planted.txt", "boom"}},
        // a relative link upward, then a file written through it
        {{"up", "../outside/victim.txt", true}, {"up", "overwritten"}},
        // a link alone, pointing outside
        {{"alone", "/etc/passwd", true}},
    };
    for (size_t i = 0; i < archives.size(); ++i) {
        const std::string zip = dir() + "/links" + std::to_string(i) + ".zip";
        ASSERT_TRUE(makeZipWithModes(zip, archives[i]));
        const std::string dest = dir() + "/dest" + std::to_string(i);
        std::string first, error;
        // Each archive must fail with a reason, and its first entry must not remain as a link in
        // the destination.
        EXPECT_FALSE(FileHelper::unzipFile(zip, dest, first, error)) << i;
        EXPECT_FALSE(error.empty()) << i;
        EXPECT_FALSE(QFileInfo(QString::fromStdString(dest + "/" + archives[i][0].name)).isSymLink()) << i;
    }
    // Neither the planted file nor an overwrite of victim.txt may reach the outside folder.
    EXPECT_FALSE(FileHelper::fileExist(outside + "/planted.txt"));
    EXPECT_EQ(FileHelper::readFile(outside + "/victim.txt"), "keep");

    // Plain files with Unix modes still extract.
    const std::string zip = dir() + "/plain.zip";
    // Regular-file mode bits alone must not trigger the link refusal.
    ASSERT_TRUE(makeZipWithModes(zip, {{"a/b.txt", "b"}}));
    std::string first, error;
    EXPECT_TRUE(FileHelper::unzipFile(zip, dir() + "/plain", first, error)) << error;
    EXPECT_EQ(FileHelper::readFile(dir() + "/plain/a/b.txt"), "b");
}
