// Start-up scenarios. Every TEST runs in a process of its own, so each one
// starts with a fresh core, store and logger.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "datamanager/datamanager.h"
#include "dorvancore.h"
#include "dorvancore/dorvancore.h"
#include "dorvancore/moduleslot.h"
#include "dorvancorecommon/dorvancorecommon.h"
#include "dorvanerror.h"
#include "dorvansettings.h"
#include "login/serchterminal.h"
#include "spdlogger.h"
#include "testroot.h"

namespace dorvancore_test {

using nlohmann::json;
using namespace std::chrono_literals;

namespace {

// The global logger is flushed first, when it exists, so the file holds every line written so far.
std::string logText(const dorvan_test::TestRoot& root) {
    if (SpdLogger::spdlogger_) SpdLogger::spdlogger_->flush();
    return dorvan_test::TestRoot::read(root.file("log/dorvancore.log"));
}

size_t countOf(const std::string& text, const std::string& what) {
    size_t n = 0;
    // The search resumes one past each hit, so overlapping hits count: "aa" occurs twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Polls every 2 ms until done() holds or the limit, 5 s by default, passes, and returns false on
// timeout. It is used for work the start-up thread does after init returns.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

std::string stored(DorvanFieldName field) { return DataManager::getInstance().getString(field); }

// Answers of the slot helper for an empty slot.
void expectModuleMissingAnswer() {
    // Statics, because the callback is cast to the plain function pointer DorvanCallback, whose
    // lambda cannot capture. They are reset on each call.
    static uint16_t code;
    static std::string text;
    code = 0;
    text.clear();
    auto module = moduleOrAnswer<Login>(static_cast<DorvanCallback>([](uint16_t c, const char* t) {
        code = c;
        text = t;
    }));
    EXPECT_FALSE(module);
    EXPECT_EQ(code, ERR_SYSTEM_ERROR);
    EXPECT_EQ(text, "ERR_SYSTEM_ERROR");
}

}  // namespace

TEST(DorvanCoreStartup, FirstInitOnEmptyRootSetsUpEverything) {
    dorvan_test::TestRoot root;
    ASSERT_EQ(init(root.path().c_str(), "cred-Xy12"), 0);

    EXPECT_TRUE(std::filesystem::is_directory(root.file("log")));
    EXPECT_TRUE(std::filesystem::is_regular_file(root.file("log/dorvancore.log")));
    EXPECT_TRUE(std::filesystem::is_regular_file(root.file("db/dorvancore.db")));
    EXPECT_EQ(stored(DorvanFieldName::SDKRootDir), root.path());

    json templates = json::parse(stored(DorvanFieldName::PROGRAMTEMPLATE)).at("templates");
    ASSERT_EQ(templates.size(), 6u);
    // Third-width layouts are expected to be stored as 0.333333 and 0.666666.
    EXPECT_EQ(templates[3].at("data")[0].at("width").get<double>(), 0.333333);
    EXPECT_EQ(templates[4].at("data")[2].at("top").get<double>(), 0.666666);

    // HOST_PLATFORM is written after init returns, so the test waits for it.
    EXPECT_TRUE(waitFor([] { return !stored(DorvanFieldName::HOST_PLATFORM).empty(); }));
    EXPECT_EQ(stored(DorvanFieldName::HOST_PLATFORM), DorvanCore::defaultRegionSwitch());

    // Plain init records caller kind 0 and, by default, platform 1.
    EXPECT_EQ(DorvanCoreCommon::m_source.type, 0);
    EXPECT_EQ(DorvanCoreCommon::m_source.platform, 1);

    std::string log = logText(root);
    EXPECT_NE(log.find("dorvancore db & log init ok"), std::string::npos);
    EXPECT_NE(log.find("dorvancore  init ok"), std::string::npos);
    // The credentials appear in the log only as "(given)", never as their text.
    EXPECT_NE(log.find("credentials=(given)"), std::string::npos);
    EXPECT_EQ(log.find("cred-Xy12"), std::string::npos);
}

TEST(DorvanCoreStartup, EmptySlotAnswersInsteadOfCrashing) {
    // Before init every slot is empty.
    expectModuleMissingAnswer();
    uint16_t code = 0;
    std::string text;
    // A capturing CompletionCallback gets the same answer, with the text from
    // descriptionWithError.
    auto module = moduleOrAnswer<QeltoProgram>(CompletionCallback([&](uint16_t c, const char* t) {
        code = c;
        text = t;
    }));
    EXPECT_FALSE(module);
    EXPECT_EQ(code, ERR_SYSTEM_ERROR);
    EXPECT_EQ(text, descriptionWithError(ERR_SYSTEM_ERROR));
    // No callback at all: nothing to answer, nothing breaks.
    EXPECT_FALSE(moduleOrAnswer<QeltoProgram>(static_cast<DorvanCallback>(nullptr)));
    EXPECT_FALSE(moduleOrAnswer<QeltoProgram>(CompletionCallback()));
}

TEST(DorvanCoreStartup, InitsdkIsInit) {
    dorvan_test::TestRoot root;
    ASSERT_EQ(initsdk(root.path().c_str(), ""), 0);
    EXPECT_EQ(DorvanCoreCommon::m_source.type, 0);
    EXPECT_EQ(stored(DorvanFieldName::SDKRootDir), root.path());
    EXPECT_NE(logText(root).find("credentials=(none)"), std::string::npos);
}

// initDorvanCore differs from init by recording caller kind 1.
TEST(DorvanCoreStartup, InitDorvanCoreRecordsCallerKindOne) {
    dorvan_test::TestRoot root;
    ASSERT_EQ(initDorvanCore(root.path().c_str(), ""), 0);
    EXPECT_EQ(DorvanCoreCommon::m_source.type, 1);
    EXPECT_EQ(stored(DorvanFieldName::SDKRootDir), root.path());
}

TEST(DorvanCoreStartup, PlatformNumberIsReadOnce) {
    dorvan_test::TestRoot root;
    // g_platform is read at the first init only, so the later 9 is ignored.
    g_platform = 7;
    ASSERT_EQ(init(root.path().c_str(), ""), 0);
    EXPECT_EQ(DorvanCoreCommon::m_source.platform, 7);
    g_platform = 9;
    ASSERT_EQ(init(root.path().c_str(), ""), 0);
    EXPECT_EQ(DorvanCoreCommon::m_source.platform, 7);
}

TEST(DorvanCoreStartup, RepeatedInitRecreatesSearchOnlyOnIos) {
    dorvan_test::TestRoot root;
    ASSERT_EQ(init(root.path().c_str(), ""), 0);
    struct Case {
        const char* platform;
        bool recreates;
    };
    // Only the exact lower-case "ios" recreates the search module. "iOS" and the others keep the
    // same instance.
    const Case cases[] = {{"ios", true}, {"iOS", false}, {"", false}, {"android", false}, {"ios", true}};
    size_t recreated = 0;
    // Starts at 1 for the init before the loop.
    size_t startUps = 1;
    for (const auto& c : cases) {
        setPlatform(c.platform);
        auto before = DorvanCore::getInstance().module<SerchTerminal>();
        ASSERT_TRUE(before);
        EXPECT_EQ(init(root.path().c_str(), ""), 0) << c.platform;
        auto after = DorvanCore::getInstance().module<SerchTerminal>();
        ASSERT_TRUE(after);
        EXPECT_EQ(before != after, c.recreates) << c.platform;
        if (c.recreates) ++recreated;
        ++startUps;
        std::string log = logText(root);
        // Both markers are logged once per recreation and never on a plain repeat.
        EXPECT_EQ(countOf(log, "dorvancore  init ok0000"), recreated) << c.platform;
        EXPECT_EQ(countOf(log, "dorvancore  init ok3333"), recreated) << c.platform;
        // Every start-up, repeated or not, runs its own start-up thread.
        EXPECT_TRUE(waitFor([&] { return countOf(logText(root), "start-up downloads off") == startUps; }))
            << c.platform;
    }
    EXPECT_EQ(DorvanCore::getInstance().platform(), "ios");
    EXPECT_EQ(stored(DorvanFieldName::SDKRootDir), root.path());
}

TEST(DorvanCoreStartup, UnwritableRootGivesLogErrorThenFullStartUp) {
    dorvan_test::TestRoot root;
    // A file where the root should be: nothing can be created below it.
    std::string blocked = root.write("blocked", "x");
    EXPECT_EQ(init(blocked.c_str(), ""), ERR_LOG_INIT);
    EXPECT_FALSE(SpdLogger::spdlogger_);
    expectModuleMissingAnswer();

    std::filesystem::remove(blocked);
    std::filesystem::create_directory(blocked);
    // The failure is not kept: once a directory replaces the file, a full start-up succeeds.
    ASSERT_EQ(init(blocked.c_str(), ""), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(blocked + "/log/dorvancore.log"));
    EXPECT_TRUE(std::filesystem::is_regular_file(blocked + "/db/dorvancore.db"));
    EXPECT_EQ(stored(DorvanFieldName::SDKRootDir), blocked);
}

TEST(DorvanCoreStartup, DatabaseFailureGivesDbErrorThenRecovers) {
    dorvan_test::TestRoot root;
    // A file named db blocks the database after the log was already set up.
    std::string dbDir = root.write("db", "not a directory");
    EXPECT_EQ(init(root.path().c_str(), ""), ERR_DATABASE_INIT);
    EXPECT_TRUE(std::filesystem::is_regular_file(root.file("log/dorvancore.log")));
    expectModuleMissingAnswer();
    // A second try while the database still cannot open answers the same.
    EXPECT_EQ(init(root.path().c_str(), ""), ERR_DATABASE_INIT);

    std::filesystem::remove(dbDir);
    ASSERT_EQ(init(root.path().c_str(), ""), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(root.file("db/dorvancore.db")));
    EXPECT_EQ(stored(DorvanFieldName::SDKRootDir), root.path());
    EXPECT_EQ(json::parse(stored(DorvanFieldName::PROGRAMTEMPLATE)).at("templates").size(), 6u);
    // The success line is logged only by the one start-up that opened the database.
    EXPECT_EQ(countOf(logText(root), "dorvancore db & log init ok"), 1u);
}

TEST(DorvanCoreStartup, NoFailedDownloadsNothingWritten) {
    dorvan_test::TestRoot root;
    ASSERT_EQ(init(root.path().c_str(), ""), 0);
    // With no failed downloads, the row count is the empty string rather than "0".
    EXPECT_EQ(DataManager::getInstance().firmwareUpgradeFailedDownloadingGetRowsString(), "");
}

TEST(DorvanCoreStartup, EmptyRootIsRefused) {
    // A null or empty root is refused before any logger is made.
    EXPECT_EQ(init("", ""), ERR_LOG_INIT);
    EXPECT_EQ(init(nullptr, nullptr), ERR_LOG_INIT);
    EXPECT_FALSE(SpdLogger::spdlogger_);
}

TEST(DorvanCoreStartup, StoredTemplatesAreKeptAndAdapted) {
    dorvan_test::TestRoot root;
    // A list left by an earlier run: user templates stay, the thirds are repaired.
    const std::string list =
        R"({"templates":[{"tplID":1,"data":[]},{"tplID":2,"data":[]},{"tplID":3,"data":[]},)"
        R"({"tplID":4,"data":[{"width":0.3333,"height":1,"left":0,"top":0,"zindex":0,"index":0}]},)"
        R"({"tplID":9,"isSystemTpl":false,"data":[]}]})";
    // The store is seeded and closed before init, so init opens a database that already holds a
    // list.
    std::string dbDir = root.path() + "/db/";
    std::filesystem::create_directories(dbDir);
    ASSERT_TRUE(DataManager::getInstance().init(dbDir, "dorvancore.db"));
    DataManager::getInstance().setString(DorvanFieldName::PROGRAMTEMPLATE, list);
    DataManager::getInstance().close();

    ASSERT_EQ(init(root.path().c_str(), ""), 0);
    json templates = json::parse(stored(DorvanFieldName::PROGRAMTEMPLATE)).at("templates");
    // All 5 stored templates stay, with user template 9 last. Template 4's 0.3333 is rewritten to
    // 0.333333.
    ASSERT_EQ(templates.size(), 5u);
    EXPECT_EQ(templates[4].at("tplID").get<int>(), 9);
    EXPECT_EQ(templates[3].at("data")[0].at("width").get<double>(), 0.333333);
}

TEST(DorvanCoreStartup, ConcurrentInitsStartUpOnce) {
    dorvan_test::TestRoot root;
    std::vector<std::thread> hosts;
    std::vector<int> results(6, -1);
    // The flag releases all six threads at once so their init calls overlap. Each gets 0, but the
    // database and log are opened once.
    std::atomic<bool> go{false};
    for (size_t i = 0; i < results.size(); ++i) {
        hosts.emplace_back([&, i] {
            while (!go) std::this_thread::yield();
            results[i] = init(root.path().c_str(), "");
        });
    }
    go = true;
    for (auto& h : hosts) h.join();
    for (int r : results) EXPECT_EQ(r, 0);
    const std::string log = logText(root);
    size_t opened = 0;
    for (size_t at = log.find("db & log init ok"); at != std::string::npos; at = log.find("db & log init ok", at + 1))
        ++opened;
    EXPECT_EQ(opened, 1u);
    EXPECT_EQ(log.find("Log initialization failed"), std::string::npos);
}

TEST(DorvanCoreStartup, RootThatIsNotUtf8KeepsItsName) {
    dorvan_test::TestRoot outer;
    // Bytes that are not valid UTF-8 in the directory name.
    const std::string root = outer.path() + "/r\xff\xfeq";
    ASSERT_EQ(init(root.c_str(), ""), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(root + "/log/dorvancore.log"));
    EXPECT_TRUE(std::filesystem::is_regular_file(root + "/db/dorvancore.db"));
    size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(outer.path())) {
        (void)e;
        ++entries;
    }
    // A single entry shows the root was made under its byte name, with no second, re-encoded
    // directory.
    EXPECT_EQ(entries, 1u);
}

TEST(DorvanCoreStartup, ExitWhileStartUpWorkRunsIsClean) {
    // "threadsafe" runs the statement in a freshly started child. Exiting right after init must
    // still give code 0 while the start-up thread may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            dorvan_test::TestRoot root;
            if (init(root.path().c_str(), "") != 0) std::exit(3);
            // Exit at once: the start-up thread may still be running.
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// The store tidy-up at start-up, one process per stored form.
struct CleanUpCase {
    const char* name;
    const char* userName;
    const char* permission;
    const char* lang;
    // Whether init is expected to clear the stored cloud login form.
    bool deleted;
};

// Prints only the case name in gtest messages.
void PrintTo(const CleanUpCase& c, std::ostream* os) { *os << c.name; }

class DorvanCoreCleanUp : public ::testing::TestWithParam<CleanUpCase> {};

// The expectations hold a form as complete only with a user name, a non-empty permission mask and
// a language. Any one missing clears both user name and permission.
TEST_P(DorvanCoreCleanUp, StaleCloudLoginFormIsDropped) {
    const CleanUpCase& c = GetParam();
    dorvan_test::TestRoot root;
    std::string dbDir = root.path() + "/db/";
    std::filesystem::create_directories(dbDir);
    DataManager& store = DataManager::getInstance();
    ASSERT_TRUE(store.init(dbDir, "dorvancore.db"));
    store.clouldSetString(DorvanFieldName::CloudUserName, c.userName);
    store.clouldSetString(DorvanFieldName::UserPermision, c.permission);
    store.clouldSetString(DorvanFieldName::PlatformLang, c.lang);
    // Three interrupted firmware downloads.
    for (long long row = 1; row <= 3; ++row) {
        store.firmwareUpgradeFailedDownloadingSetString(row, DorvanFieldName::FirmwareMD5, "md5-" + std::to_string(row));
        store.firmwareUpgradeFailedDownloadingSetString(row, DorvanFieldName::DownloadCompleted, "1");
    }
    store.close();

    ASSERT_EQ(init(root.path().c_str(), ""), 0);
    if (c.deleted) {
        EXPECT_EQ(store.clouldGetString(DorvanFieldName::CloudUserName), "") << c.name;
        EXPECT_EQ(store.clouldGetString(DorvanFieldName::UserPermision), "") << c.name;
    } else {
        EXPECT_EQ(store.clouldGetString(DorvanFieldName::CloudUserName), c.userName) << c.name;
        EXPECT_EQ(store.clouldGetString(DorvanFieldName::PlatformLang), c.lang) << c.name;
    }
    EXPECT_EQ(store.firmwareUpgradeFailedDownloadingGetRowsString(), "3");
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(store.firmwareUpgradeFailedDownloadingGetString("md5-" + std::to_string(row),
                                                                  DorvanFieldName::DownloadCompleted),
                  "3")
            << row;
}

// Non-alphanumeric characters become '_' in the generated names, so "no user but permission"
// becomes no_user_but_permission.
INSTANTIATE_TEST_SUITE_P(
    Forms, DorvanCoreCleanUp,
    ::testing::Values(CleanUpCase{"complete", "alice", R"({"mask":[1]})", "en", false},
                      CleanUpCase{"no user but permission", "", R"({"mask":[1]})", "en", true},
                      CleanUpCase{"empty permission mask", "alice", R"({"mask":[]})", "en", true},
                      CleanUpCase{"no language", "alice", R"({"mask":[1]})", "", true}),
    [](const ::testing::TestParamInfo<CleanUpCase>& info) {
        std::string n = info.param.name;
        for (auto& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

}  // namespace dorvancore_test
