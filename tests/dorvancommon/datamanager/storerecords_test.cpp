// Settings, cloud login state, terminal and bound-terminal records, program
// documents and media digests.
#include <gtest/gtest.h>

#include <functional>

#include "datamanager/datamanager.h"
#include "tempstore.h"

using dorvan_test::TempStore;

namespace {

using F = DorvanFieldName;
using RecordsTest = TempStore;

// Settings share one row in commonconfig; each setString changes only its own column of that row.
TEST_F(RecordsTest, SettingsKeepOneRow) {
    DataManager dm;
    EXPECT_EQ(dm.getString(F::SDKRootDir), "");
    dm.setString(F::SDKRootDir, "/a");
    EXPECT_EQ(dm.getString(F::SDKRootDir), "/a");
    dm.setString(F::PROGRAMTEMPLATE, "[]");
    dm.setString(F::SDKRootDir, "/b");
    EXPECT_EQ(dm.getString(F::SDKRootDir), "/b");
    EXPECT_EQ(dm.getString(F::PROGRAMTEMPLATE), "[]");
    // A field that was never set reads as empty.
    EXPECT_EQ(dm.getString(F::HOST_PLATFORM), "");
    // Three writes, still one row.
    EXPECT_EQ(rawQuery("select count(*) from commonconfig"), (std::vector<std::vector<std::string>>{{"1"}}));
}

TEST_F(RecordsTest, CloudLoginFormLifeCycle) {
    DataManager dm;
    EXPECT_FALSE(dm.deleteRegistrationLoginForm());  // nothing to drop: harmless
    EXPECT_EQ(dm.clouldGetString(F::CloudQeltoToken), "");
    // The values carry a quote and JSON text, which must come back unchanged.
    const std::vector<std::pair<F, std::string>> form = {{F::CloudUserName, "alice"},
                                                        {F::CloudQeltoToken, "tok'en"},
                                                        {F::UserPermision, "{\"a\":1}"},
                                                        {F::PlatformLang, "en"}};
    for (const auto& [field, value] : form) {
        dm.clouldSetString(field, value);
    }
    for (const auto& [field, value] : form) {
        EXPECT_EQ(dm.clouldGetString(field), value);
    }
    // Overwriting one field keeps the single row.
    dm.clouldSetString(F::CloudUserName, "bob");
    EXPECT_EQ(dm.clouldGetString(F::CloudUserName), "bob");
    EXPECT_EQ(rawQuery("select count(*) from RegistrationLoginForm"), (std::vector<std::vector<std::string>>{{"1"}}));

    // After the form is dropped, every field reads empty.
    EXPECT_TRUE(dm.deleteRegistrationLoginForm());
    for (const auto& [field, value] : form) {
        EXPECT_EQ(dm.clouldGetString(field), "");
    }
    dm.clouldSetString(F::CloudNode, "eu");
    EXPECT_EQ(dm.clouldGetString(F::CloudNode), "eu");
    EXPECT_EQ(dm.clouldGetString(F::CloudUserName), "");
    // The next write makes a fresh row with ID 1 that holds only CloudNode.
    EXPECT_EQ(rawQuery("select ID, CloudNode from RegistrationLoginForm"),
              (std::vector<std::vector<std::string>>{{"1", "eu"}}));
}

TEST_F(RecordsTest, KeyedWritesOfBothTerminalTables) {
    DataManager dm;
    struct Tables {
        std::string name;
        std::function<void(const std::string&, F, const std::string&)> set;
        std::function<std::string(const std::string&, F)> get;
        std::function<IDataManager::Rows()> all;
        std::function<bool(const std::string&)> del;
    };
    // The same sequence runs on terminalinfo and bindingterminalinfo through these function sets.
    const std::vector<Tables> tables = {
        {"terminalinfo", [&](auto& s, F f, auto& v) { dm.setStringWithSN(s, f, v); },
         [&](auto& s, F f) { return dm.getStringFromSN(s, f); }, [&] { return dm.getAllDataFromSNTable(); },
         [&](auto& s) { return dm.deleteDataFromSN(s); }},
        {"bindingterminalinfo", [&](auto& s, F f, auto& v) { dm.setStringWithBindingSN(s, f, v); },
         [&](auto& s, F f) { return dm.getStringFromSNBindingSN(s, f); },
         [&] { return dm.getAllDataFromBindingSNTable(); }, [&](auto& s) { return dm.deleteDataFromBindingSN(s); }},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.name);
        EXPECT_TRUE(t.all().empty());
        t.set("A", F::aliasName, "first");   // new table
        t.set("A", F::version, "1.0");       // new column, same row
        t.set("A", F::aliasName, "renamed");  // existing row
        t.set("B", F::version, "2.0");       // second row
        EXPECT_EQ(t.get("A", F::aliasName), "renamed");
        EXPECT_EQ(t.get("A", F::version), "1.0");
        // B was only given a version, so its aliasName reads empty.
        EXPECT_EQ(t.get("B", F::aliasName), "");
        EXPECT_EQ(t.get("C", F::version), "");
        auto rows = t.all();
        ASSERT_EQ(rows.size(), 2u);
        // Row maps hold sn and the written columns but no ID.
        EXPECT_EQ(rows.front(),
                  (std::map<std::string, std::string>{{"sn", "A"}, {"aliasName", "renamed"}, {"version", "1.0"}}));
        // Deleting an unknown serial number still reports success.
        EXPECT_TRUE(t.del("none"));
        EXPECT_TRUE(t.del("A"));
        EXPECT_EQ(t.all().size(), 1u);
        // An empty serial number removes every remaining row.
        EXPECT_TRUE(t.del(""));
        EXPECT_TRUE(t.all().empty());
    }
}

// Failure paths write only to a record that exists.
TEST_F(RecordsTest, UpdateOnlyWritesNeverAddARecord) {
    DataManager dm;
    dm.updateBoolWithSN("GHOST", F::logined, false);  // no table yet
    // An empty create text shows the update made no table.
    EXPECT_EQ(createText("terminalinfo"), "");
    dm.setStringWithSN("S", F::ip, "10.0.0.1");
    dm.updateBoolWithSN("GHOST", F::logined, false);
    // An empty serial number adds no record either; the count stays at one.
    dm.updateBoolWithSN("", F::logined, false);
    EXPECT_EQ(dm.getAllDataFromSNTable().size(), 1u);
    dm.updateBoolWithSN("S", F::logined, true);  // adds the column on the existing record
    EXPECT_TRUE(dm.getBoolFromSN("S", F::logined));
    dm.updateBoolWithSN("S", F::logined, false);
    // false is stored as "0", just as true is stored as "1".
    EXPECT_EQ(dm.getStringFromSN("S", F::logined), "0");
    EXPECT_EQ(dm.getAllDataFromSNTable().size(), 1u);
}

TEST_F(RecordsTest, ABatchCommitsOnceAndNests) {
    DataManager dm;
    dm.setStringWithSN("S", F::ip, "old");
    // Batches nest; only the outer one commits, once, when its function returns.
    dm.batch([&] {
        dm.setStringWithSN("S", F::ip, "new");
        dm.batch([&] { dm.setIntWithSN("S", F::tcpPort, 7); });
        // Not yet on disk for another connection: one commit at the end.
        EXPECT_EQ(rawQuery("select ip from terminalinfo where sn='S'"),
                  (std::vector<std::vector<std::string>>{{"old"}}));
        // Inside the batch dm already reads its own write, while the other connection above still
        // sees "old".
        EXPECT_EQ(dm.getStringFromSN("S", F::ip), "new");
    });
    EXPECT_EQ(rawQuery("select ip, tcpPort from terminalinfo where sn='S'"),
              (std::vector<std::vector<std::string>>{{"new", "7"}}));
}

// Keyed statements find their row through the key column's index, not by
// scanning every row.
TEST_F(RecordsTest, KeyedAccessUsesTheKeyIndex) {
    DataManager dm;
    dm.setStringWithSN("SN0", F::ip, "10.0.0.1");
    // The recursive query adds SN1..SN5000 directly, which with SN0 makes 5001 rows.
    rawExec(
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 5000) "
        "INSERT INTO terminalinfo(sn, ip) SELECT 'SN' || x, '10.1.0.1' FROM n;");
    dm.setStringWithSN("SN4321", F::ip, "10.9.9.9");
    dm.setMapValueFromSN("SN17", {{F::sn, "SN17"}, {F::ip, "10.7.7.7"}});
    EXPECT_EQ(dm.getStringFromSN("SN4321", F::ip), "10.9.9.9");
    EXPECT_EQ(dm.getStringFromSN("SN17", F::ip), "10.7.7.7");
    // SN18 was untouched by the store calls and keeps the bulk value.
    EXPECT_EQ(dm.getStringFromSN("SN18", F::ip), "10.1.0.1");
    EXPECT_EQ(dm.getAllDataFromSNTable().size(), 5001u);

    // The statement texts the store runs for a keyed check, update, list update and read.
    for (const char* statement :
         {"select sn from terminalinfo where sn=?", "UPDATE terminalinfo SET ip = ? WHERE sn=?",
          "update terminalinfo set sn=?,ip=? where sn=?", "select ip from terminalinfo where sn=?"}) {
        SCOPED_TRACE(statement);
        std::string plan;
        // The last column of each plan row is its detail text; the rows are joined with
        // semicolons.
        for (const auto& row : rawQuery(std::string("EXPLAIN QUERY PLAN ") + statement)) plan += row.back() + ";";
        // Each statement must use the terminalinfo_sn_key index with an equality on sn and must
        // not scan the table.
        EXPECT_NE(plan.find("INDEX terminalinfo_sn_key (sn=?)"), std::string::npos) << plan;
        EXPECT_EQ(plan.find("SCAN"), std::string::npos) << plan;
    }
}

TEST_F(RecordsTest, FlagsAndIntegers) {
    DataManager dm;
    dm.setBoolWithSN("S", F::privacy, true);
    dm.setBoolWithSN("S", F::logined, false);
    dm.setIntWithSN("S", F::tcpPort, -42);
    // Flags are kept as "1" and "0" and integers as decimal text.
    EXPECT_EQ(dm.getStringFromSN("S", F::privacy), "1");
    EXPECT_EQ(dm.getStringFromSN("S", F::logined), "0");
    EXPECT_EQ(dm.getStringFromSN("S", F::tcpPort), "-42");
    EXPECT_TRUE(dm.getBoolFromSN("S", F::privacy));
    EXPECT_EQ(dm.getIntFromSN("S", F::tcpPort), -42);

    // Only the exact text "1" reads as true; "true", "01", "" and " 1" are all false.
    const std::vector<std::pair<std::string, bool>> flags = {{"1", true}, {"true", false}, {"01", false}, {"", false},
                                                             {" 1", false}};
    for (const auto& [text, value] : flags) {
        dm.setStringWithBindingSN("B", F::key, text);
        EXPECT_EQ(dm.getBoolFromBindingSN("B", F::key), value) << text;
    }
    // Surrounding spaces and a plus sign are accepted; trailing letters, empty text and values
    // beyond the 64-bit range give 0; 4294967297 is 2^32 + 1 and reads as 1, its low 32 bits.
    const std::vector<std::pair<std::string, int>> ints = {
        {"17", 17}, {" 42 ", 42}, {"+5", 5}, {"abc", 0}, {"12ab", 0}, {"", 0}, {"99999999999999999999", 0},
        {"4294967297", 1}};
    for (const auto& [text, value] : ints) {
        dm.setStringWithSN("S", F::ftpPort, text);
        EXPECT_EQ(dm.getIntFromSN("S", F::ftpPort), value) << text;
    }
    dm.setIntWithBindingSN("B", F::width, 1920);
    dm.setBoolWithBindingSN("B", F::IsUpgrade, true);
    EXPECT_EQ(dm.getIntFromSNBindingSN("B", F::width), 1920);
    EXPECT_TRUE(dm.getBoolFromBindingSN("B", F::IsUpgrade));
}

TEST_F(RecordsTest, BindingMayWriteTheKeyAsAValueFirst) {
    DataManager dm;
    // Writing sn as a value for its own key yields one row with one sn column.
    dm.setStringWithBindingSN("SN9", F::sn, "SN9");
    dm.setStringWithBindingSN("SN9", F::IsUpgrade, "0");
    auto rows = dm.getAllDataFromBindingSNTable();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front(), (std::map<std::string, std::string>{{"sn", "SN9"}, {"IsUpgrade", "0"}}));
}

TEST_F(RecordsTest, MultiColumnWrite) {
    DataManager dm;
    const std::map<F, std::string> search = {{F::sn, "S1"}, {F::ip, "10.0.0.1"}, {F::tcpPort, "16603"}};
    // With no table yet, the first map write creates it along with the row.
    dm.setMapValueFromSN("S1", search);  // creates the table
    dm.setStringWithSN("S1", F::password, "pw");
    // The second map write changes only the columns it lists and adds aliasName; tcpPort and
    // password keep their values.
    dm.setMapValueFromSN("S1", {{F::sn, "S1"}, {F::ip, "10.0.0.9"}, {F::aliasName, "lobby"}});  // adds aliasName
    EXPECT_EQ(dm.getStringFromSN("S1", F::ip), "10.0.0.9");
    EXPECT_EQ(dm.getStringFromSN("S1", F::tcpPort), "16603");
    EXPECT_EQ(dm.getStringFromSN("S1", F::password), "pw");
    EXPECT_EQ(dm.getStringFromSN("S1", F::aliasName), "lobby");
    EXPECT_EQ(dm.getAllDataFromSNTable().size(), 1u);

    // Without field sn a new serial number gets a row that keyed reads cannot find.
    dm.setMapValueFromSN("S2", {{F::ip, "10.0.0.2"}});
    // The row written without sn has a null key, so the keyed read finds nothing, yet it still
    // counts as a row.
    EXPECT_EQ(dm.getStringFromSN("S2", F::ip), "");
    EXPECT_EQ(dm.getAllDataFromSNTable().size(), 2u);
}

TEST_F(RecordsTest, ValuesWithQuotesAndSqlComeBackUnchanged) {
    DataManager dm;
    const std::vector<std::string> values = {
        "O'Brien", "it''s", "'; DROP TABLE terminalinfo; --", "\" OR \"\"=\"", "x' OR '1'='1", "%1 ? :a @b $c",
        "line\nbreak", "\xE2\x80\x98left\xE2\x80\x99", "", "Robert'); DELETE FROM programinfo; --"};
    int n = 0;
    for (const auto& v : values) {
        SCOPED_TRACE(v);
        // The "k" prefix keeps even the empty value's key non-empty and every key distinct.
        const std::string key = "k" + v;
        dm.setStringWithSN(key, F::aliasName, v);
        dm.setString(F::FILEPATH, v);
        dm.clouldSetString(F::CloudPassWord, v);
        dm.setMD5WithMediaPath(v, v);
        dm.setStringWithProgramID(++n, F::PLAN, v);
        dm.firmwareUpgradeSetString(n, F::PackageName, v);
        EXPECT_EQ(dm.getStringFromSN(key, F::aliasName), v);
        EXPECT_EQ(dm.getString(F::FILEPATH), v);
        EXPECT_EQ(dm.clouldGetString(F::CloudPassWord), v);
        EXPECT_EQ(dm.getMD5FromMediaPath(v), v);
        EXPECT_EQ(dm.getStringFromProgramID(n, F::PLAN), v);
        // The lookup by package name is only checked for non-empty names.
        if (!v.empty()) {
            EXPECT_EQ(dm.firmwareUpgradeNameGetString(v, F::PackageName), v);
        }
    }
    // One terminal row per value makes ten rows, and n ends at 10 for the program numbers.
    EXPECT_EQ(dm.getAllDataFromSNTable().size(), values.size());
    EXPECT_EQ(dm.getMaxProgramID(), n);
}

TEST_F(RecordsTest, PageDocumentsStoreApostrophesAsLeftQuotes) {
    DataManager dm;
    const std::string lq = "\xE2\x80\x98";
    // The raw read below shows each apostrophe of PLAYLIST stored as the three bytes of a left
    // single quote, while PLAN is stored as written.
    dm.setStringWithProgramID(5, F::PLAYLIST, "{\"text\":\"Joe's 'cafe'\"}");
    dm.setStringWithProgramID(5, F::PLAN, "{\"name\":\"it's\"}");
    EXPECT_EQ(rawQuery("select PLAYLIST, PLAN from programinfo where sn='5'"),
              (std::vector<std::vector<std::string>>{
                  {"{\"text\":\"Joe" + lq + "s " + lq + "cafe" + lq + "\"}", "{\"name\":\"it's\"}"}}));
    // On reading, PLAYLIST's left quotes turn back into apostrophes, so both documents come back
    // as written.
    EXPECT_EQ(dm.getStringFromProgramID(5, F::PLAYLIST), "{\"text\":\"Joe's 'cafe'\"}");
    EXPECT_EQ(dm.getStringFromProgramID(5, F::PLAN), "{\"name\":\"it's\"}");
    dm.setStringWithProgramID(5, F::PLAYLIST, "a" + lq + "b");  // turned into an apostrophe on reading
    EXPECT_EQ(dm.getStringFromProgramID(5, F::PLAYLIST), "a'b");
}

TEST_F(RecordsTest, ProgramNumbers) {
    DataManager dm;
    // With no program rows the highest number is 0.
    EXPECT_EQ(dm.getMaxProgramID(), 0);
    for (long long id : {1LL, 2LL, 7LL}) {
        dm.setStringWithProgramID(id, F::width, "1920");
    }
    dm.setStringWithProgramID(2, F::height, "1080");
    EXPECT_EQ(dm.getMaxProgramID(), 7);
    EXPECT_EQ(dm.getStringFromProgramID(2, F::height), "1080");
    // Writing a second field for program 2 reuses its row, so three numbers give three rows.
    EXPECT_EQ(rawQuery("select count(*) from programinfo"), (std::vector<std::vector<std::string>>{{"3"}}));
    dm.deleteDataFromProgramID(7);
    // Deleting program 7 makes 2 the highest again.
    EXPECT_EQ(dm.getMaxProgramID(), 2);
    EXPECT_EQ(dm.getStringFromProgramID(7, F::width), "");
    dm.setStringWithProgramID(-4, F::width, "1");
    EXPECT_EQ(dm.getStringFromProgramID(-4, F::width), "1");
    rawExec("INSERT INTO programinfo(sn) VALUES('abc')");
    // The negative number and the non-numeric sn 'abc' do not raise the highest number.
    EXPECT_EQ(dm.getMaxProgramID(), 2);
    // 9000000000 is past the 32-bit range and must still come back whole.
    dm.setStringWithProgramID(9000000000LL, F::width, "1");
    EXPECT_EQ(dm.getMaxProgramID(), 9000000000LL);
    // The listing's walk: numbers from 1 up only, ascending, no gaps filled.
    EXPECT_EQ(dm.getProgramIDs(), (std::vector<long long>{1, 2, 9000000000LL}));
}

TEST_F(RecordsTest, MediaDigests) {
    DataManager dm;
    EXPECT_EQ(dm.getMD5FromMediaPath("/m/a.jpg"), "");
    dm.setMD5WithMediaPath("/m/a.jpg", "aaa");
    dm.setMD5WithMediaPath("/m/b.jpg", "bbb");
    // Setting an existing path again replaces its digest without adding a row.
    dm.setMD5WithMediaPath("/m/a.jpg", "ccc");
    EXPECT_EQ(dm.getMD5FromMediaPath("/m/a.jpg"), "ccc");
    EXPECT_EQ(rawQuery("select count(*) from mediainfo"), (std::vector<std::vector<std::string>>{{"2"}}));
    EXPECT_TRUE(dm.deleteDataFromMediaPath("/m/a.jpg"));
    EXPECT_EQ(dm.getMD5FromMediaPath("/m/a.jpg"), "");
    EXPECT_EQ(dm.getMD5FromMediaPath("/m/b.jpg"), "bbb");
    // An empty path removes every remaining digest.
    EXPECT_TRUE(dm.deleteDataFromMediaPath(""));
    EXPECT_EQ(dm.getMD5FromMediaPath("/m/b.jpg"), "");
}

// A table written before sizes and times were kept gains the two columns on
// the first stamped write; a digest set alone drops the stamp of the old one.
TEST_F(RecordsTest, MediaDigestStamps) {
    DataManager dm;
    // The raw table has only sn and MEDIA_MD5, like one written before sizes and times were kept.
    rawExec("CREATE TABLE mediainfo ( ID INTEGER PRIMARY KEY AUTOINCREMENT, sn VARCHAR(65535), "
            "MEDIA_MD5 VARCHAR(65535));"
            "INSERT INTO mediainfo(sn, MEDIA_MD5) VALUES('/m/old.jpg', 'o1')");
    IDataManager::MediaDigest old = dm.getMediaDigest("/m/old.jpg");
    EXPECT_EQ(old.md5, "o1");
    // Columns that do not exist yet read as empty strings.
    EXPECT_EQ(old.size, "");
    EXPECT_EQ(old.modifyTime, "");
    EXPECT_EQ(dm.getMediaDigest("/m/none.jpg").md5, "");

    // A MediaDigest is given as md5, size, then modifyTime.
    dm.setMediaDigest("/m/a.jpg", {"d1", "12", "1700000000000"});
    IDataManager::MediaDigest a = dm.getMediaDigest("/m/a.jpg");
    EXPECT_EQ(a.md5, "d1");
    EXPECT_EQ(a.size, "12");
    EXPECT_EQ(a.modifyTime, "1700000000000");
    EXPECT_EQ(dm.getMD5FromMediaPath("/m/a.jpg"), "d1");
    EXPECT_EQ(dm.getMediaDigest("/m/old.jpg").md5, "o1");

    // Setting only the digest clears the size and time stored for the old one.
    dm.setMD5WithMediaPath("/m/a.jpg", "d2");
    a = dm.getMediaDigest("/m/a.jpg");
    EXPECT_EQ(a.md5, "d2");
    EXPECT_EQ(a.size, "");
    EXPECT_EQ(a.modifyTime, "");
    // The stamped writes added columns, not rows: the old row and /m/a.jpg make two.
    EXPECT_EQ(rawQuery("select count(*) from mediainfo"), (std::vector<std::vector<std::string>>{{"2"}}));
}

}  // namespace
