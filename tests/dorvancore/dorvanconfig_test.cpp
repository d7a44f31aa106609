/*
 * Tests DorvanConfigInfo's reading of conf.ini. Each ConfigFile test writes raw bytes into a
 * directory of its own, then calls getConfIni and checks version and uploadDumpFile. A value is
 * taken only from a JSON object holding a string version or a boolean flag. Anything else leaves
 * the defaults, an empty version and false. Also checks where configPath points and what the
 * singleton holds when no file exists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dorvanconfig/dorvanconfig.h"

namespace dorvanconfig_test {

namespace {

class ConfigFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep concurrent runs and tests out of each other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("dorvan-conf-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / "conf.ini").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void write(const std::string& bytes) {
        // Binary mode writes the bytes as given, including an embedded NUL.
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    std::filesystem::path dir_;
    std::string path_;
};

struct ConfCase {
    const char* name;
    std::string content;
    std::string version;
    bool dump;
};

TEST_F(ConfigFile, ReadsKnownKeysAndKeepsDefaultsOtherwise) {
    // "cut at NUL" has length 24, so the NUL and "garbage" reach the file, yet only the text
    // before the NUL is expected to be read.
    const ConfCase cases[] = {
        {"both keys", R"({"version":"2.3.1","uploadDumpFile":true,"other":5})", "2.3.1", true},
        {"version only", R"({"version":"7"})", "7", false},
        {"version as number", R"({"version":7,"uploadDumpFile":true})", "", true},
        {"flag as string", R"({"version":"1","uploadDumpFile":"true"})", "1", false},
        {"array", R"(["version","1"])", "", false},
        {"not json", "version=1\n", "", false},
        {"empty file", "", "", false},
        {"lines joined", "{\n\"version\":\n\"9\"\n}\n", "9", false},
        {"cut at NUL", std::string("{\"version\":\"a\"}\0garbage", 24), "a", false},
    };
    for (const auto& c : cases) {
        write(c.content);
        DorvanConfigInfo::Values v = DorvanConfigInfo::getConfIni(path_);
        EXPECT_EQ(v.version, c.version) << c.name;
        EXPECT_EQ(v.uploadDumpFile, c.dump) << c.name;
    }
}

TEST_F(ConfigFile, MissingFileKeepsDefaults) {
    std::string text;
    // readConfigInfo reports a missing file by returning false.
    EXPECT_FALSE(DorvanConfigInfo::readConfigInfo(path_, text));
    DorvanConfigInfo::Values v = DorvanConfigInfo::getConfIni(path_);
    EXPECT_EQ(v.version, "");
    EXPECT_FALSE(v.uploadDumpFile);
}

TEST_F(ConfigFile, BytesAreReadOneCharacterEach) {
    // "é" in UTF-8 is two bytes; each becomes a character of its own.
    write("{\"version\":\"v\xC3\xA9\"}");
    // Each byte is read as one Latin-1 character and stored as UTF-8: C3 becomes C3 83, and A9
    // becomes C2 A9.
    EXPECT_EQ(DorvanConfigInfo::getConfIni(path_).version, "v\xC3\x83\xC2\xA9");
}

TEST(ConfigPath, SitsBesideTheProgram) {
    std::string path = DorvanConfigInfo::configPath();
    std::string exeDir = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    // The path keeps the literal "/./" between the executable's directory and config.
    EXPECT_EQ(path, exeDir + "/./config/conf.ini");
    // The instance reads it once; no such file here, so the defaults hold.
    EXPECT_EQ(DorvanConfigInfo::getInstance().getSDKVersion(), "");
    EXPECT_FALSE(DorvanConfigInfo::getInstance().getUploadDumpFile());
}

}  // namespace

}  // namespace dorvanconfig_test
