// Many threads writing and reading the store at once, each through its own
// DataManager or the shared one: every value written is read back intact and
// nothing is lost or doubled.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>
#include <thread>

#include "datamanager/datamanager.h"
#include "datamanager/sqloperation.h"
#include "datamanager/sqltransaction.h"
#include "tempstore.h"

using dorvan_test::TempStore;

namespace {

using F = DorvanFieldName;
using ConcurrencyTest = TempStore;

constexpr int kThreads = 8;
constexpr int kRounds = 25;

const F kTerminalFields[kThreads] = {F::aliasName, F::version,  F::ip,  F::tcpPort,
                                     F::ftpPort,   F::username, F::key, F::platform};
const F kSettingFields[kThreads] = {F::TIMING_SERVERS_QELTO, F::TIMING_SERVERS_CUSTOM, F::NODE_SERVERS_QELTO,
                                    F::NODE_SERVERS_CUSTOM,  F::PROGRAMTEMPLATE,       F::FILEPATH,
                                    F::NODE_LIST_QELTO,      F::QELTO_PICTURE_LIST};
const F kLoginFields[kThreads] = {F::CloudUserName, F::CloudPhone,  F::CloudEmail,   F::CloudQeltoToken,
                                  F::CloudNode,     F::AuthUserName, F::PlatformLang, F::Distinct_id};

std::string valueOf(int thread, int round) {
    return "t" + std::to_string(thread) + "'r" + std::to_string(round) + std::string(round * 7, 'x');
}

TEST_F(ConcurrencyTest, ManyThreadsLoseNothing) {
    std::atomic<int> mismatches{0};
    std::atomic<int> arrived{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &mismatches, &arrived] {
            DataManager own;
            IDataManager& dm = (t % 2) ? static_cast<IDataManager&>(own) : DataManager::getInstance();
            for (int r = 0; r < kRounds; ++r) {
                // All threads start each round together.
                ++arrived;
                while (arrived.load() < kThreads * (r + 1)) {
                    std::this_thread::yield();
                }
                const std::string v = valueOf(t, r);
                // Every round all threads make the first write for a new record.
                const std::string sn = "SN" + std::to_string(r);
                const std::string mapSn = "M" + std::to_string(r);
                dm.setStringWithSN(sn, kTerminalFields[t], v);
                dm.setString(kSettingFields[t], v);
                dm.clouldSetString(kLoginFields[t], v);
                dm.setMD5WithMediaPath("/media/" + std::to_string(t) + "/" + std::to_string(r), v);
                dm.setStringWithProgramID(t * 1000 + r + 1, F::PLAYLIST, v);
                dm.setMapValueFromSN(mapSn, {{F::sn, mapSn}, {kTerminalFields[t], v}});
                const std::vector<std::string> readBack = {
                    dm.getStringFromSN(sn, kTerminalFields[t]), dm.getString(kSettingFields[t]),
                    dm.clouldGetString(kLoginFields[t]),
                    dm.getMD5FromMediaPath("/media/" + std::to_string(t) + "/" + std::to_string(r)),
                    dm.getStringFromProgramID(t * 1000 + r + 1, F::PLAYLIST),
                    dm.getStringFromSN(mapSn, kTerminalFields[t])};
                for (const auto& got : readBack) {
                    if (got != v) {
                        ++mismatches;
                    }
                }
            }
        });
    }
    for (auto& th : threads) {
        th.join();
    }
    EXPECT_EQ(mismatches.load(), 0);

    DataManager dm;
    EXPECT_EQ(dm.getAllDataFromSNTable().size(), 2u * kRounds);  // one row per serial number
    EXPECT_EQ(rawQuery("select count(*) from commonconfig"), (std::vector<std::vector<std::string>>{{"1"}}));
    EXPECT_EQ(rawQuery("select count(*) from RegistrationLoginForm"), (std::vector<std::vector<std::string>>{{"1"}}));
    EXPECT_EQ(rawQuery("select count(*) from mediainfo"),
              (std::vector<std::vector<std::string>>{{std::to_string(kThreads * kRounds)}}));
    for (int t = 0; t < kThreads; ++t) {
        const int last = kRounds - 1;
        EXPECT_EQ(dm.getString(kSettingFields[t]), valueOf(t, last));
        EXPECT_EQ(dm.clouldGetString(kLoginFields[t]), valueOf(t, last));
        for (int r = 0; r < kRounds; ++r) {
            EXPECT_EQ(dm.getStringFromSN("SN" + std::to_string(r), kTerminalFields[t]), valueOf(t, r));
            EXPECT_EQ(dm.getStringFromSN("M" + std::to_string(r), kTerminalFields[t]), valueOf(t, r));
            EXPECT_EQ(dm.getMD5FromMediaPath("/media/" + std::to_string(t) + "/" + std::to_string(r)), valueOf(t, r));
        }
    }
    EXPECT_EQ(dm.getMaxProgramID(), (kThreads - 1) * 1000 + kRounds);
}

// A record's write holds other writers back until it is complete, so their
// existence checks never see it half done.
TEST_F(ConcurrencyTest, OtherWritersWaitForARecordInProgress) {
    DataManager dm;
    std::atomic<bool> otherDone{false};
    std::thread other;
    {
        SqlTransaction tx(SqlOperation::getInstance());
        dm.setStringWithSN("S", F::ip, "mine");
        other = std::thread([&] {
            DataManager own;
            own.setStringWithSN("S", F::ip, "theirs");
            otherDone = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(otherDone.load());
        EXPECT_EQ(dm.getStringFromSN("S", F::ip), "mine");
    }
    other.join();
    EXPECT_TRUE(otherDone.load());
    EXPECT_EQ(dm.getStringFromSN("S", F::ip), "theirs");
    EXPECT_EQ(dm.getAllDataFromSNTable().size(), 1u);
}

// The link thread's record writes are handed over and committed together:
// while the store is busy they gather, then land in one commit; meanwhile
// every read sees them, and any later write or delete comes after them.
TEST_F(ConcurrencyTest, GroupedWritesShareOneCommitAndComeFirst) {
    constexpr int kRecords = 100;
    DataManager dm;
    auto sn = [](int i) { return "SN-G" + std::to_string(i); };
    for (int i = 0; i < kRecords; ++i)
        dm.setMapValueFromSN(sn(i), {{F::sn, sn(i)}, {F::ip, "10.0.0.1"}, {F::logined, "0"}});
    DataManager::drainGroupedWrites();
    const uint64_t before = DataManager::groupedCommits();
    {
        // The store is busy (a transaction of another thread) while the writes come.
        std::unique_lock<std::recursive_mutex> busy(SqlOperation::getInstance().mutex());
        std::vector<std::thread> writers;
        for (int t = 0; t < 4; ++t) {
            writers.emplace_back([&, t] {
                DataManager own;
                for (int i = t; i < kRecords; i += 4)
                    own.setMapValueFromSNGrouped(sn(i), {{F::CloudMemoryValue, std::to_string(i)}, {F::logined, "1"}});
            });
        }
        for (auto& w : writers) w.join();
        // Read from a thread that does not hold the store: handed over counts as written.
        std::atomic<int> seen{0};
        std::thread reader([&] {
            DataManager own;
            for (int i = 0; i < kRecords; ++i)
                if (own.getStringFromSN(sn(i), F::CloudMemoryValue) == std::to_string(i)) ++seen;
        });
        reader.join();
        EXPECT_EQ(seen.load(), kRecords);
    }
    auto landed = [&] {
        return rawQuery("select count(*) from terminalinfo where logined = '1'") ==
               (std::vector<std::vector<std::string>>{{std::to_string(kRecords)}});
    };
    for (int i = 0; i < 5000 && !landed(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(landed());
    EXPECT_EQ(DataManager::groupedCommits() - before, 1u);
    EXPECT_EQ(dm.getStringFromSN(sn(42), F::CloudMemoryValue), "42");

    // Order: a later plain write wins; a delete is not undone; a record that
    // is gone is not made again.
    dm.setMapValueFromSNGrouped(sn(0), {{F::username, "grouped"}});
    dm.setStringWithSN(sn(0), F::username, "plain");
    EXPECT_EQ(dm.getStringFromSN(sn(0), F::username), "plain");
    dm.setMapValueFromSNGrouped(sn(1), {{F::version, "grouped"}});
    EXPECT_TRUE(dm.deleteDataFromSN(sn(1)));
    dm.setMapValueFromSNGrouped(sn(1), {{F::version, "late"}});
    DataManager::drainGroupedWrites();
    EXPECT_EQ(dm.getStringFromSN(sn(1), F::version), "");
    EXPECT_EQ(dm.getAllDataFromSNTable().size(), static_cast<size_t>(kRecords - 1));
    EXPECT_EQ(rawQuery("select username from terminalinfo where sn = 'SN-G0'"),
              (std::vector<std::vector<std::string>>{{"plain"}}));
}

}  // namespace
