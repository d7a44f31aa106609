#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "rotatingfilesink.h"
#include "spdlogger.h"

namespace fs = std::filesystem;

namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("dorvan_log_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        if (auto l = SpdLogger::logger()) l->flush();
        fs::remove_all(m_dir);
    }
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path m_dir;
};

spdlog::details::log_msg message(const std::string& text) {
    return spdlog::details::log_msg("t", spdlog::level::info, text);
}

TEST_F(LogTest, SinkRotatesAtSizeAndKeepsTenFiles) {
    const std::string file = (m_dir / "dorvancore.log").string();
    std::vector<std::string> rotated;
    RotatingFileSink sink(file, 100, 10, [&](const std::string& name) { rotated.push_back(name); });
    sink.set_pattern("%v");
    // Each line is 61 bytes, so every line after the first rotates: 11 rotations.
    for (int i = 0; i < 12; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "line %02d %s", i, std::string(52, 'x').c_str());
        sink.log(message(line));
    }
    sink.flush();
    EXPECT_EQ(read(file).substr(0, 7), "line 11");
    for (int idx = 1; idx <= 10; ++idx) {
        fs::path p = RotatingFileSink::fileName(file, idx);
        ASSERT_TRUE(fs::exists(p)) << p;
        EXPECT_LE(fs::file_size(p), 100u);
        char want[8];
        std::snprintf(want, sizeof want, "line %02d", 11 - idx);
        EXPECT_EQ(read(p).substr(0, 7), want) << p;
    }
    EXPECT_FALSE(fs::exists(m_dir / "dorvancore.11.log"));
    EXPECT_EQ(RotatingFileSink::fileName(file, 1), (m_dir / "dorvancore.1.log").string());
    // Called each time a file moved into the oldest slot: rotations ten and eleven.
    ASSERT_EQ(rotated.size(), 2u);
    EXPECT_EQ(rotated[0], (m_dir / "dorvancore.10.log").string());
    EXPECT_EQ(rotated[1], rotated[0]);
}

TEST_F(LogTest, SinkWritesUpToTheLimitBeforeRotating) {
    const std::string file = (m_dir / "a.log").string();
    RotatingFileSink sink(file, 30, 2);
    sink.set_pattern("%v");
    sink.log(message("123456789"));  // 10 bytes with the line feed
    sink.log(message("123456789"));
    sink.log(message("123456789"));  // exactly 30: no rotation yet
    sink.flush();
    EXPECT_FALSE(fs::exists(m_dir / "a.1.log"));
    sink.log(message("x"));
    sink.flush();
    EXPECT_EQ(fs::file_size(m_dir / "a.1.log"), 30u);
    EXPECT_EQ(read(file), "x\n");
    // A line longer than the limit still gets written, into a fresh file.
    sink.log(message(std::string(40, 'y')));
    sink.flush();
    EXPECT_EQ(read(file), std::string(40, 'y') + "\n");
    EXPECT_EQ(read(m_dir / "a.1.log"), "x\n");
}

TEST_F(LogTest, SinkFailedRenameReopensLiveFileAndReports) {
    const std::string file = (m_dir / "b.log").string();
    // A non-empty directory in slot 1 can be neither removed nor replaced.
    fs::create_directories(m_dir / "b.1.log" / "keep");
    RotatingFileSink sink(file, 20, 1);
    sink.set_pattern("%v");
    sink.log(message("0123456789012345"));
    try {
        sink.log(message("next line"));
        FAIL() << "rotation should have failed";
    } catch (const spdlog::spdlog_ex& e) {
        EXPECT_NE(std::string(e.what()).find("rotating_file_sink: failed renaming " + file + " to " +
                                             (m_dir / "b.1.log").string()),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(fs::file_size(file), 0u);
    sink.log(message("after"));
    sink.flush();
    EXPECT_EQ(read(file), "after\n");
}

TEST_F(LogTest, LineFormatLevelsAndRedaction) {
    const fs::path file = m_dir / "log" / "dorvancore.log";
    ASSERT_TRUE(SpdLogger::init(file.string(), 5, 10, debug, {}, false));
    ASSERT_TRUE(SpdLogger::spdlogger_);
    EXPECT_EQ(SpdLogger::spdlogger_->name(), "spdlog");
    EXPECT_EQ(spdlog::get("spdlog"), SpdLogger::spdlogger_);
    DLOG_TRACE("hidden trace {}", 1);
    DLOG_DEBUG("hello {}", 42);
    DLOG_WARN("login param:{}", R"({"sn":"S1","password":"hunter2"})");
    DLOG_INFO("broken {} {}", 1);
    auto lambda = [] { DLOG_ERROR("from lambda"); };
    lambda();
    SpdLogger::spdlogger_->flush();

    std::string text = read(file);
    EXPECT_EQ(text.find("hidden trace"), std::string::npos);
    EXPECT_EQ(text.find("hunter2"), std::string::npos);
    const std::string ts = R"(^\[\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{6}\] )";
    const std::string src = R"(\[[^\]]*spdlogger_test\.cpp:)";
    const std::regex want[] = {
        std::regex(ts + "debug " + src + R"(TestBody:\d+\] hello 42$)"),
        std::regex(ts + "warning " + src + R"(TestBody:\d+\] login param:\{"sn":"S1","password":"\*\*\*"\}$)"),
        std::regex(ts + "info " + src + R"(TestBody:\d+\] log format error: .*$)"),
        std::regex(ts + "error " + src + R"(operator\(\):\d+\] from lambda$)"),
    };
    std::istringstream lines(text);
    std::string line;
    size_t n = 0;
    while (std::getline(lines, line)) {
        ASSERT_LT(n, std::size(want)) << line;
        EXPECT_TRUE(std::regex_match(line, want[n])) << line;
        ++n;
    }
    EXPECT_EQ(n, std::size(want));
}

TEST_F(LogTest, InitRotatesAtConfiguredSize) {
    const fs::path file = m_dir / "dorvancore.log";
    std::vector<std::string> rotated;
    ASSERT_TRUE(SpdLogger::init(file.string(), 1, 1, info, [&](const std::string& n) { rotated.push_back(n); },
                                false));
    const std::string chunk(1000, 'z');
    for (int i = 0; i < 1100; ++i) DLOG_INFO("{}", chunk);
    SpdLogger::spdlogger_->flush();
    ASSERT_TRUE(fs::exists(m_dir / "dorvancore.1.log"));
    EXPECT_LE(fs::file_size(m_dir / "dorvancore.1.log"), 1048576u);
    EXPECT_GT(fs::file_size(m_dir / "dorvancore.1.log"), 1040000u);
    EXPECT_LT(fs::file_size(file), 200000u);
    EXPECT_EQ(rotated, std::vector<std::string>{(m_dir / "dorvancore.1.log").string()});
}

TEST_F(LogTest, LevelAboveOffKeepsLibraryDefault) {
    const fs::path file = m_dir / "x.log";
    ASSERT_TRUE(SpdLogger::init(file.string(), 1, 1, static_cast<LogLevel>(9), {}, false));
    EXPECT_EQ(SpdLogger::spdlogger_->level(), spdlog::level::info);
}

TEST_F(LogTest, InitFailsWhenDirectoryCannotBeMade) {
    std::ofstream(m_dir / "plainfile") << "x";
    ::testing::internal::CaptureStdout();
    bool ok = SpdLogger::init((m_dir / "plainfile" / "log" / "dorvancore.log").string(), 5, 10, debug, {}, false);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(ok);
    EXPECT_EQ(out.rfind("Log initialization failed: ", 0), 0u) << out;
    EXPECT_EQ(out.back(), '\n');
    EXPECT_FALSE(SpdLogger::spdlogger_);
    DLOG_ERROR("nothing to write to");  // must be a no-op, not a crash
}

TEST_F(LogTest, SecondInitFailsAndKeepsFirstLogger) {
    const fs::path first = m_dir / "first.log";
    ASSERT_TRUE(SpdLogger::init(first.string(), 5, 10, debug, {}, false));
    auto logger = SpdLogger::spdlogger_;
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(SpdLogger::init((m_dir / "second.log").string(), 5, 10, debug, {}, false));
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("Log initialization failed: ", 0), 0u) << out;
    EXPECT_EQ(SpdLogger::spdlogger_, logger);
    DLOG_DEBUG("still here");
    logger->flush();
    EXPECT_NE(read(first).find("still here"), std::string::npos);
}

}  // namespace
