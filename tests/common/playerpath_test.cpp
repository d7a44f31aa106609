/*
 * Checks two PlayerPath helpers in a scratch directory under the system temp directory, named with
 * the process id so that concurrent runs don't share it. createDir must accept a directory that
 * already exists without touching its contents, build nested and non-ASCII paths, and refuse to
 * create anything under a regular file. toLocal8Bit must return the text unchanged up to the first
 * NUL byte.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <QString>

#include "playerpath.h"

namespace fs = std::filesystem;

namespace {

TEST(PlayerPath, CreateDir) {
    fs::path root = fs::temp_directory_path() / ("dorvan_path_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "have");
    std::ofstream(root / "have" / "keep.txt") << "x";
    std::ofstream(root / "plain") << "x";

    // The directory already exists, so success here means createDir accepts it as is and leaves
    // keep.txt in place.
    EXPECT_TRUE(PlayerPath::createDir((root / "have").string()));
    EXPECT_TRUE(fs::exists(root / "have" / "keep.txt"));
    EXPECT_TRUE(PlayerPath::createDir((root / "a" / "b" / "c").string()));
    EXPECT_TRUE(fs::is_directory(root / "a" / "b" / "c"));
    EXPECT_TRUE(PlayerPath::createDir(QString::fromStdString((root / "ümlaut" / "log").string())));
    EXPECT_TRUE(fs::is_directory(root / "ümlaut" / "log"));
    // "plain" is a regular file, so no directory can be made beneath it and createDir reports
    // false.
    EXPECT_FALSE(PlayerPath::createDir((root / "plain" / "sub").string()));
    fs::remove_all(root);
}

TEST(PlayerPath, ToLocal8Bit) {
    EXPECT_EQ(PlayerPath::toLocal8Bit("/tmp/root/log/dorvancore.log"), "/tmp/root/log/dorvancore.log");
    // The std::string holds four bytes with a NUL at index 2, and the result stops at that NUL.
    EXPECT_EQ(PlayerPath::toLocal8Bit(std::string("/a\0b", 4)), "/a");
    EXPECT_EQ(PlayerPath::toLocal8Bit(""), "");
}

}  // namespace
