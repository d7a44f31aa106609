/*
 * Exercises the logging stack at three levels. RotatingFileSink is tested alone for its size
 * limit, numbered backups and failed renames. LogLineFormatter is compared with the spdlog pattern
 * it replaces. SpdLogger::init with the DLOG_ macros is checked for line layout, level filtering,
 * password masking, console mirroring and flushing, and a line written just before exit. LogTest
 * gives each test a fresh directory named after the process id and the test, and flushes the
 * logger before deleting that directory.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include <spdlog/pattern_formatter.h>

#include "loglineformatter.h"
#include "rotatingfilesink.h"
#include "spdlogger.h"

namespace fs = std::filesystem;

namespace {

class LogTest : public ::testing::Test {
protected:
    // A per-test directory keeps files left by an earlier test from satisfying an existence check.
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("dorvan_log_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        // Flushing before removal writes any buffered lines while their file still exists;
        // logger() can be empty when init failed.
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

// A bare info message; with the "%v" pattern the sink writes only the text plus a line feed, so
// the byte counts below are exact.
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
        // "line NN " is 8 characters, and the 52 x's make 60 characters in all.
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
    // With ten backups kept, the oldest file is dropped rather than shifted into an eleventh slot.
    EXPECT_FALSE(fs::exists(m_dir / "dorvancore.11.log"));
    // fileName puts the index before the extension.
    EXPECT_EQ(RotatingFileSink::fileName(file, 1), (m_dir / "dorvancore.1.log").string());
    // Called each time a file moved into the oldest slot: rotations ten and eleven.
    ASSERT_EQ(rotated.size(), 2u);
    // Both calls name the same slot-10 path.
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
    // One more line would take the file past 30 bytes, so the 30-byte file is moved to a.1.log
    // before "x" is written.
    sink.log(message("x"));
    sink.flush();
    EXPECT_EQ(fs::file_size(m_dir / "a.1.log"), 30u);
    EXPECT_EQ(read(file), "x\n");
    // A line longer than the limit still gets written, into a fresh file.
    sink.log(message(std::string(40, 'y')));
    sink.flush();
    EXPECT_EQ(read(file), std::string(40, 'y') + "\n");
    // The rotation before the long line moved the "x" file into slot 1.
    EXPECT_EQ(read(m_dir / "a.1.log"), "x\n");
}

TEST_F(LogTest, SinkFailedRenameReopensLiveFileAndReports) {
    const std::string file = (m_dir / "b.log").string();
    // A non-empty directory in slot 1 can be neither removed nor replaced.
    fs::create_directories(m_dir / "b.1.log" / "keep");
    // Limit 20: the 17-byte first line fits and the second would not, which forces a rename into
    // the blocked slot.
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
    // After the failed rename the live file is reopened empty, so the first line is gone from it
    // and the failing line was not written.
    EXPECT_EQ(fs::file_size(file), 0u);
    sink.log(message("after"));
    sink.flush();
    EXPECT_EQ(read(file), "after\n");
}

TEST_F(LogTest, LineFormatLevelsAndRedaction) {
    const fs::path file = m_dir / "log" / "dorvancore.log";
    // The size argument is in megabytes (see InitRotatesAtConfiguredSize), then come the file
    // count, the level, the rotation callback and the console flag.
    ASSERT_TRUE(SpdLogger::init(file.string(), 5, 10, debug, {}, false));
    ASSERT_TRUE(SpdLogger::spdlogger_);
    EXPECT_EQ(SpdLogger::spdlogger_->name(), "spdlog");
    // init registers its logger with spdlog under the name "spdlog", so lookups by name return the
    // same object.
    EXPECT_EQ(spdlog::get("spdlog"), SpdLogger::spdlogger_);
    // Trace is below the debug level given to init, so this line must not appear.
    DLOG_TRACE("hidden trace {}", 1);
    DLOG_DEBUG("hello {}", 42);
    // The password value in the JSON must be written as *** while the other fields stay as they
    // are.
    DLOG_WARN("login param:{}", R"({"sn":"S1","password":"hunter2"})");
    // A missing format argument does not throw; the line becomes a "log format error:" message.
    DLOG_INFO("broken {} {}", 1);
    // From inside a lambda the function part of the source tag is operator().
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
        // Stops at the first extra line, so want is never indexed past its end.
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
    // About 1.1 MB of lines passes 1 MiB exactly once, so one rotation happens, the backup stays
    // just under 1 MiB, and the callback fires once with slot 1.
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
    // 9 lies past every level; init succeeds and leaves spdlog's default info level in place.
    ASSERT_TRUE(SpdLogger::init(file.string(), 1, 1, static_cast<LogLevel>(9), {}, false));
    EXPECT_EQ(SpdLogger::spdlogger_->level(), spdlog::level::info);
}

TEST_F(LogTest, InitFailsWhenDirectoryCannotBeMade) {
    // A regular file where the log directory should go makes directory creation fail.
    std::ofstream(m_dir / "plainfile") << "x";
    ::testing::internal::CaptureStdout();
    bool ok = SpdLogger::init((m_dir / "plainfile" / "log" / "dorvancore.log").string(), 5, 10, debug, {}, false);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(ok);
    // The failure message goes to standard output, starts with the fixed prefix and ends with a
    // line feed.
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
    // The second init leaves the first logger in place, and lines keep going to the first file.
    EXPECT_EQ(SpdLogger::spdlogger_, logger);
    DLOG_DEBUG("still here");
    logger->flush();
    EXPECT_NE(read(first).find("still here"), std::string::npos);
}

// The line formatter writes exactly what the pattern it replaces wrote, also
// when the time jumps back or across days and for any payload.
TEST(LogLine, SameTextAsThePatternItReplaces) {
    using namespace std::chrono;
    using spdlog::level::level_enum;
    // Local time, matching what LogLineFormatter is compared against.
    spdlog::pattern_formatter pattern("[%Y-%m-%d %H:%M:%S.%f] %l %v", spdlog::pattern_time_type::local);
    LogLineFormatter line;
    // A fixed instant, so both formatters see the same time values.
    const system_clock::time_point base{seconds(1765700000)};
    struct Row {
        system_clock::duration offset;
        level_enum level;
        const char* text;
    };
    // Offsets move within a second, across a second, back again, a day ahead and many days back,
    // so any text reused from the previous message must be rebuilt. The payloads carry braces,
    // pattern letters, an empty string and a line feed, all of which must be copied verbatim.
    const Row rows[] = {
        {microseconds(0), spdlog::level::trace, "plain"},
        {microseconds(1), spdlog::level::debug, ""},
        {microseconds(999999), spdlog::level::info, "{braces} %v and %Y"},
        {seconds(1), spdlog::level::warn, "next second"},
        {seconds(1) + microseconds(5), spdlog::level::err, "two\nlines"},
        {microseconds(500000), spdlog::level::critical, "back one second"},
        {hours(24) + microseconds(123456), spdlog::level::off, "next day"},
        {-hours(24 * 400), spdlog::level::info, "a year earlier"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        spdlog::details::log_msg msg("spdlog", row.level, row.text);
        msg.time = base + row.offset;
        spdlog::memory_buf_t want, got;
        pattern.format(msg, want);
        line.format(msg, got);
        EXPECT_EQ(std::string(got.data(), got.size()), std::string(want.data(), want.size()));
    }
}

// The console and the file get each line once, with the same text.
TEST_F(LogTest, ConsoleAndFileGetTheSameLines) {
    const fs::path file = m_dir / "both.log";
    // The last argument turns on the console copy.
    ASSERT_TRUE(SpdLogger::init(file.string(), 5, 1, debug, {}, true));
    ::testing::internal::CaptureStdout();
    DLOG_DEBUG("first {}", 1);
    DLOG_WARN("second {}", 2);
    DLOG_INFO("third {}", R"({"password":"hunter2"})");
    const std::string console = ::testing::internal::GetCapturedStdout();
    SpdLogger::spdlogger_->flush();
    const std::string text = read(file);
    // The console text captured between the first and the last DLOG_ call equals the file byte for
    // byte, so each line reaches both once.
    EXPECT_EQ(console, text);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    EXPECT_EQ(text.find("hunter2"), std::string::npos);
}

// Standard output is not flushed per line: a warning at once, a quieter line
// within the flush interval, without anyone flushing.
TEST_F(LogTest, ConsoleFlushesWarningsAtOnceAndTheRestOnATimer) {
    const fs::path out = m_dir / "stdout.txt";
    // Earlier buffered output is flushed first, so it does not land in the capture file.
    std::fflush(stdout);
    // The real standard output is kept so it can be restored after the test.
    const int saved = ::dup(1);
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ::dup2(fd, 1);
    ::close(fd);
    const bool ok = SpdLogger::init((m_dir / "t.log").string(), 5, 1, debug, {}, true);
    DLOG_WARN("loud {}", 1);
    // Read right after the warning with no flush in between, so the warning must already be on
    // disk.
    const bool loudAtOnce = read(out).find("loud 1") != std::string::npos;
    DLOG_DEBUG("quiet {}", 2);
    bool quietSeen = false;
    // Polls up to 300 times at 10 ms, about three seconds, waiting for the timed flush.
    for (int i = 0; i < 300 && !quietSeen; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        quietSeen = read(out).find("quiet 2") != std::string::npos;
    }
    std::fflush(stdout);
    ::dup2(saved, 1);
    ::close(saved);
    // The checks run only after standard output is restored, so failure messages reach the real
    // console.
    ASSERT_TRUE(ok);
    EXPECT_TRUE(loudAtOnce);
    EXPECT_TRUE(quietSeen);
}

// A process that ends through exit right after logging keeps the line, on
// the console and in the file.
TEST(LogExit, LineLoggedJustBeforeExitIsKept) {
    // In the threadsafe style the child runs the test body again, which is why the file name is
    // passed to it through the environment.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this body again: it finds the parent's file name here.
    const char* inherited = std::getenv("DORVAN_TEST_EXIT_LOG");
    const fs::path file = inherited ? fs::path(inherited)
                                    : fs::temp_directory_path() /
                                          ("dorvan_log_exit_" + std::to_string(::getpid()) + ".log");
    ::setenv("DORVAN_TEST_EXIT_LOG", file.c_str(), 1);
    // The child's standard error must contain the line: dup2 sends the console copy there, and
    // std::exit must still flush both it and the file.
    EXPECT_EXIT(
        {
            ::dup2(2, 1);  // the console copy goes where the parent reads it
            if (!SpdLogger::init(file.string(), 5, 1, debug, {}, true)) std::exit(3);
            DLOG_DEBUG("last words {}", 42);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "last words 42");
    // The parent then reads the file the child wrote.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("last words 42"), std::string::npos);
    ::unsetenv("DORVAN_TEST_EXIT_LOG");
    fs::remove(file);
}

}  // namespace
