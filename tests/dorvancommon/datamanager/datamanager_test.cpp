// Opening the store, the field vocabulary and the tables as they land on disk.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "datamanager/datamanager.h"
#include "tempstore.h"

using dorvan_test::TempStore;

namespace {

using F = DorvanFieldName;

// Enum values 0..89 map to column names; 90 and -1 lie outside the vocabulary and give an empty
// name.
TEST(DorvanFieldNameTest, ColumnNamesOfTheVocabulary) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "TIMING_SERVERS_QELTO"}, {18, "sn"}, {35, "validition"}, {52, "MEDIA_MD5"}, {70, "UserPermision"},
        {75, "Distinct_id"}, {87, "OriginalProductName"}, {88, "MEDIA_SIZE"}, {89, "MEDIA_MODIFY_TIME"}, {90, ""}, {-1, ""}};
    for (const auto& [value, name] : cases) {
        EXPECT_EQ(DataManager::getField(static_cast<F>(value)), name) << value;
    }
    // Iterating the map in key order against a counter proves the keys run 0..89 without gaps, and
    // the set proves no two fields share a column name.
    ASSERT_EQ(DataManager::m_fieldNameMap.size(), 90u);
    std::set<std::string> names;
    int expected = 0;
    for (const auto& [field, name] : DataManager::m_fieldNameMap) {
        EXPECT_EQ(static_cast<int>(field), expected++);
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 90u);
    // Booleans are stored as "1" and "0".
    EXPECT_EQ(DataManager::bool2string(true), "1");
    EXPECT_EQ(DataManager::bool2string(false), "0");
}

TEST(DataManagerOpenTest, MissingDirectoryFails) {
    // init fails when the directory does not exist, and the store stays closed.
    EXPECT_FALSE(DataManager::getInstance().init("/nonexistent-dorvan-dir/db/", "dorvancore.db"));
    DataManager dm;
    dm.setString(F::SDKRootDir, "/a");  // logged and ignored while closed
    // With no open database every getter returns its empty value: an empty string, 0 or an empty
    // list.
    EXPECT_EQ(dm.getString(F::SDKRootDir), "");
    EXPECT_EQ(dm.getStringFromSN("sn1", F::ip), "");
    EXPECT_EQ(dm.firmwareUpgradeGetRowsString(), "");
    EXPECT_EQ(dm.getMaxProgramID(), 0);
    EXPECT_TRUE(dm.getAllDataFromSNTable().empty());
}

using StoreTest = TempStore;

// Each table is absent until its first write, which creates it with the ID column plus only the
// field being written.
TEST_F(StoreTest, EachTableIsCreatedOnFirstWriteWithItsExactText) {
    DataManager dm;
    // The CREATE text is fixed, so the expected text is built by putting the table name in place
    // of %s.
    const std::string id = "CREATE TABLE %s ( ID INTEGER PRIMARY KEY AUTOINCREMENT, ";
    struct Case {
        std::string table;
        std::function<void()> write;
        std::string columns;
    };
    const std::vector<Case> cases = {
        {"commonconfig", [&] { dm.setString(F::SDKRootDir, "/root"); }, "SDKRootDir VARCHAR(65535))"},
        {"terminalinfo", [&] { dm.setStringWithSN("S1", F::ip, "10.0.0.2"); },
         "sn VARCHAR(65535), ip VARCHAR(65535))"},
        {"programinfo", [&] { dm.setStringWithProgramID(1, F::PLAN, "{}"); },
         "sn VARCHAR(65535), PLAN VARCHAR(65535))"},
        {"mediainfo", [&] { dm.setMD5WithMediaPath("/m/a.jpg", "abc"); },
         "sn VARCHAR(65535), MEDIA_MD5 VARCHAR(65535))"},
        {"RegistrationLoginForm", [&] { dm.clouldSetString(F::CloudUserName, "u"); },
         "CloudUserName VARCHAR(65535))"},
        {"firmwareUpgradeForm", [&] { dm.firmwareUpgradeSetString(1, F::PackageName, "p.zip"); },
         "sn VARCHAR(65535), PackageName VARCHAR(65535))"},
        {"firmwareUpgradeDownloadedForm", [&] { dm.firmwareUpgradeDownloadedSetString(1, F::DownloadCompleted, "0"); },
         "sn VARCHAR(65535), DownloadCompleted VARCHAR(65535))"},
        {"firmwareUpgradeFailedDownloadingForm",
         [&] { dm.firmwareUpgradeFailedDownloadingSetString(1, F::FirmwareMD5, "m"); },
         "sn VARCHAR(65535), FirmwareMD5 VARCHAR(65535))"},
        {"bindingterminalinfo", [&] { dm.setStringWithBindingSN("S1", F::aliasName, "hall"); },
         "sn VARCHAR(65535), aliasName VARCHAR(65535))"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // An empty CREATE text means the table does not exist yet.
        EXPECT_EQ(createText(c.table), "");
        c.write();
        std::string expected = id;
        expected.replace(expected.find("%s"), 2, c.table);
        EXPECT_EQ(createText(c.table), expected + c.columns);
        // The first write inserts exactly one row, with ID 1.
        EXPECT_EQ(rawQuery("select ID from " + c.table), (std::vector<std::vector<std::string>>{{"1"}}));
    }
    // A later field becomes a column added to the same table.
    dm.setStringWithSN("S1", F::tcpPort, "5000");
    // tcpPort becomes a new column on the existing row, and the values already there are kept.
    EXPECT_EQ(rawQuery("select sn, ip, tcpPort from terminalinfo"),
              (std::vector<std::vector<std::string>>{{"S1", "10.0.0.2", "5000"}}));
    // After removal the next write builds the table again from scratch.
    EXPECT_TRUE(dm.removeTable("terminalinfo"));
    EXPECT_EQ(createText("terminalinfo"), "");
    dm.setStringWithSN("S2", F::ip, "x");
    EXPECT_EQ(dm.getStringFromSN("S2", F::ip), "x");
}

TEST_F(StoreTest, RemoveTableOnlyKnowsTheStoreTables) {
    DataManager dm;
    // removeTable returns false for a table that does not exist.
    EXPECT_FALSE(dm.removeTable("mediainfo"));  // not there yet
    dm.setMD5WithMediaPath("/a", "m");
    // Only the exact names of the store's own tables are accepted; a system table, a name with
    // extra SQL appended, a different case or an unknown name is refused and the data stays.
    for (const std::string name : {"sqlite_master", "mediainfo; drop table x", "MEDIAINFO", "other"}) {
        EXPECT_FALSE(dm.removeTable(name)) << name;
    }
    EXPECT_EQ(dm.getMD5FromMediaPath("/a"), "m");
    EXPECT_TRUE(dm.removeTable("mediainfo"));
    EXPECT_EQ(dm.getMD5FromMediaPath("/a"), "");
}

// A file as the existing kit leaves it: exact CREATE texts, columns added by
// ALTER TABLE, page documents with U+2018, a gap in the download keys.
TEST_F(StoreTest, OpensAFileWrittenByTheExistingKit) {
    // The singleton is closed first so that raw SQL can build the file that init then opens.
    DataManager::getInstance().close();
    // Columns added by ALTER TABLE are varchar(1000), unlike the VARCHAR(65535) the store writes
    // itself, and the store must read both kinds.
    rawExec(
        "CREATE TABLE commonconfig ( ID INTEGER PRIMARY KEY AUTOINCREMENT, SDKRootDir VARCHAR(65535));"
        "INSERT INTO commonconfig(SDKRootDir) VALUES('/old/root');"
        "ALTER TABLE commonconfig ADD NODE_LIST_QELTO varchar(1000);"
        "UPDATE commonconfig SET NODE_LIST_QELTO = '{\"qelto\":{}}' WHERE ID='1';"
        "CREATE TABLE terminalinfo ( ID INTEGER PRIMARY KEY AUTOINCREMENT, sn VARCHAR(65535), productName "
        "VARCHAR(65535), width VARCHAR(65535), height VARCHAR(65535), rotation VARCHAR(65535), aliasName "
        "VARCHAR(65535), loginedbyothers VARCHAR(65535), tcpPort VARCHAR(65535), ftpPort VARCHAR(65535), "
        "syssetFtpPort VARCHAR(65535), syssetTcpPort VARCHAR(65535), key VARCHAR(65535), platform VARCHAR(65535), "
        "privacy VARCHAR(65535), ip VARCHAR(65535), loginedUsernames VARCHAR(65535));"
        "INSERT INTO terminalinfo(sn,productName,tcpPort,privacy,ip,key) "
        "VALUES('SN01','T3','16603','1','192.168.1.9','k');"
        "ALTER TABLE terminalinfo ADD passWordFtp varchar(1000);"
        "UPDATE terminalinfo SET passWordFtp = 'ftp''pw' WHERE sn='SN01';"
        "CREATE TABLE programinfo ( ID INTEGER PRIMARY KEY AUTOINCREMENT, sn VARCHAR(65535), width VARCHAR(65535));"
        "INSERT INTO programinfo(sn,width) VALUES('3','1920');"
        "ALTER TABLE programinfo ADD PLAYLIST varchar(1000);"
        "UPDATE programinfo SET PLAYLIST = '{\"name\":\"Joe\xE2\x80\x98s\"}' WHERE sn='3';"
        "CREATE TABLE firmwareUpgradeFailedDownloadingForm ( ID INTEGER PRIMARY KEY AUTOINCREMENT, sn "
        "VARCHAR(65535), FirmwareMD5 VARCHAR(65535));"
        "INSERT INTO firmwareUpgradeFailedDownloadingForm(sn,FirmwareMD5) VALUES('1','a'),('3','c');"
        "ALTER TABLE firmwareUpgradeFailedDownloadingForm ADD DownloadCompleted varchar(1000);"
        "UPDATE firmwareUpgradeFailedDownloadingForm SET DownloadCompleted='1';");
    ASSERT_TRUE(DataManager::getInstance().init(dir(), "dorvancore.db"));

    // Opening gives the keyed tables their key indexes and the file its log.
    EXPECT_EQ(rawQuery("select name from sqlite_master where type='index' and sql is not null order by name"),
              (std::vector<std::vector<std::string>>{{"firmwareUpgradeFailedDownloadingForm_FirmwareMD5_key"},
                                                     {"firmwareUpgradeFailedDownloadingForm_sn_key"},
                                                     {"programinfo_sn_key"},
                                                     {"terminalinfo_sn_key"}}));
    // Opening switches the file to write-ahead logging.
    EXPECT_EQ(rawQuery("PRAGMA journal_mode"), (std::vector<std::vector<std::string>>{{"wal"}}));

    DataManager dm;
    EXPECT_EQ(dm.getString(F::SDKRootDir), "/old/root");
    EXPECT_EQ(dm.getString(F::NODE_LIST_QELTO), "{\"qelto\":{}}");
    EXPECT_EQ(dm.getIntFromSN("SN01", F::tcpPort), 16603);
    EXPECT_TRUE(dm.getBoolFromSN("SN01", F::privacy));
    EXPECT_EQ(dm.getStringFromSN("SN01", F::key), "k");
    // The doubled quote in the SQL literal stores a single quote.
    EXPECT_EQ(dm.getStringFromSN("SN01", F::passWordFtp), "ftp'pw");
    // The U+2018 in the stored document reads back as a plain apostrophe.
    EXPECT_EQ(dm.getStringFromProgramID(3, F::PLAYLIST), "{\"name\":\"Joe's\"}");
    // The highest program key present is 3, taken from the row whose sn is '3'.
    EXPECT_EQ(dm.getMaxProgramID(), 3);
    // The gap left by an earlier deletion is closed at opening.
    EXPECT_EQ(dm.firmwareUpgradeFailedDownloadingGetRowsString(), "2");
    EXPECT_EQ(rawQuery("select sn, FirmwareMD5 from firmwareUpgradeFailedDownloadingForm order by ID"),
              (std::vector<std::vector<std::string>>{{"1", "a"}, {"2", "c"}}));

    // The search's multi-column write keeps the login columns.
    dm.setMapValueFromSN("SN01", {{F::sn, "SN01"}, {F::ip, "192.168.1.10"}, {F::screenMosaicInfo, "m"}});
    dm.setString(F::HOST_PLATFORM, "p");
    EXPECT_EQ(dm.getStringFromSN("SN01", F::ip), "192.168.1.10");
    EXPECT_EQ(dm.getStringFromSN("SN01", F::passWordFtp), "ftp'pw");
    EXPECT_EQ(dm.getStringFromSN("SN01", F::screenMosaicInfo), "m");
    EXPECT_EQ(dm.getAllDataFromSNTable().size(), 1u);
    // setString updates the single commonconfig row instead of inserting another.
    EXPECT_EQ(rawQuery("select count(*) from commonconfig"), (std::vector<std::vector<std::string>>{{"1"}}));
    EXPECT_EQ(dm.getString(F::HOST_PLATFORM), "p");
}

TEST_F(StoreTest, DataSurvivesReopening) {
    DataManager::getInstance().setStringWithSN("S1", F::version, "1.2");
    // close returns 0 here, and afterwards reads give empty values until init runs again.
    EXPECT_EQ(DataManager::getInstance().close(), 0);
    EXPECT_EQ(DataManager().getStringFromSN("S1", F::version), "");
    ASSERT_TRUE(DataManager::getInstance().init(dir(), "dorvancore.db"));
    EXPECT_EQ(DataManager().getStringFromSN("S1", F::version), "1.2");
}

TEST_F(StoreTest, ObjectsShareTheDatabaseButNotTheirResults) {
    DataManager a;
    DataManager b;
    a.setString(F::FILEPATH, "/one");
    b.setString(F::mosaicSize, "two");
    // References from earlier calls must keep their values after later calls on either object,
    // including a second call on the same object.
    const std::string& fromA = a.getString(F::mosaicSize);
    const std::string& fromB = b.getString(F::FILEPATH);
    const std::string& againA = a.getString(F::FILEPATH);
    EXPECT_EQ(fromA, "two");
    EXPECT_EQ(fromB, "/one");
    EXPECT_EQ(againA, "/one");
}

TEST_F(StoreTest, FieldOutsideTheVocabularyDoesNothing) {
    DataManager dm;
    // 200 is outside the vocabulary: no table is created and nothing is read back.
    const auto bad = static_cast<F>(200);
    dm.setString(bad, "x");
    dm.setStringWithSN("S1", bad, "x");
    dm.firmwareUpgradeSetString(1, bad, "x");
    EXPECT_EQ(createText("commonconfig"), "");
    EXPECT_EQ(createText("terminalinfo"), "");
    EXPECT_EQ(createText("firmwareUpgradeForm"), "");
    EXPECT_EQ(dm.getString(bad), "");
}

}  // namespace
