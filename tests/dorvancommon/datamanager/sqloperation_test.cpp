// The SQL layer against a real file: statement shapes, value binding and the
// reader rules the store builds on.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "datamanager/sqloperation.h"
#include "tempstore.h"

using dorvan_test::TempStore;

namespace {

// Tests reach the database file through TempStore helpers such as createText, dbPath, dir and
// rawQuery.
class SqlOperationTest : public TempStore {
protected:
    // op refers to the one SqlOperation that getInstance hands out, so a test that closes it must
    // reopen dbPath() before it ends, as the close and cache tests below do.
    SqlOperation& op = SqlOperation::getInstance();
};

TEST_F(SqlOperationTest, CreateTableUsesTheFixedTextAndRefusesExistingTable) {
    ASSERT_TRUE(op.creatTable("commonconfig", {"SDKRootDir"}));
    EXPECT_EQ(createText("commonconfig"),
              "CREATE TABLE commonconfig ( ID INTEGER PRIMARY KEY AUTOINCREMENT, SDKRootDir VARCHAR(65535))");
    // A second creatTable on an existing name fails instead of changing the table, even with a
    // different field list.
    EXPECT_FALSE(op.creatTable("commonconfig", {"other"}));
    EXPECT_TRUE(op.isTableExist("commonconfig"));
    // The name must match exactly; "CommonConfig" differs only in case and is reported missing.
    EXPECT_FALSE(op.isTableExist("CommonConfig"));
    // getFieldList leaves out the ID key column, so only the declared field comes back.
    EXPECT_EQ(op.getFieldList("commonconfig"), (std::list<std::string>{"SDKRootDir"}));
}

TEST_F(SqlOperationTest, NamesThatAreNotPlainIdentifiersAreRefused) {
    ASSERT_TRUE(op.creatTable("t", {"a"}));
    ASSERT_TRUE(op.Insert("t", {"a"}, {"v"}));
    // The list covers a statement separator, a comment marker, a space, the empty name, a leading
    // digit, a quote and a closing parenthesis.
    const std::vector<std::string> badNames = {"t; drop table t", "t--", "a b", "", "1a", "a'", "t)"};
    for (const auto& bad : badNames) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(op.creatTable(bad, {"a"}));
        EXPECT_FALSE(op.creatTable("u", {bad}));
        EXPECT_FALSE(op.insertNewField("t", bad));
        EXPECT_FALSE(op.deleteTable(bad));
        EXPECT_FALSE(op.Insert("t", {bad}, {"x"}));
        EXPECT_FALSE(op.updateData("t", bad, "x", "k"));
        // Readers show a refused name by returning an empty string or an empty list, not false.
        EXPECT_EQ(op.getLastRowData(bad, "a"), "");
        EXPECT_TRUE(op.getAllDataFromTable(bad).empty());
    }
    // After every refusal t still exists with its one row, and u was never made by the
    // creatTable("u", {bad}) calls.
    EXPECT_TRUE(op.isTableExist("t"));
    EXPECT_FALSE(op.isTableExist("u"));
    EXPECT_EQ(op.getLastRowData("t", "a"), "v");
}

TEST_F(SqlOperationTest, InsertAndUpdateListRefuseMismatchedLists) {
    ASSERT_TRUE(op.creatTable("t", {"sn", "a", "b"}));
    struct Case {
        std::list<std::string> columns;
        std::vector<std::string> values;
    };
    // The four cases are: no columns, no values, two columns with one value, and one column with
    // two values.
    const std::vector<Case> cases = {{{}, {"1"}}, {{"a"}, {}}, {{"a", "b"}, {"1"}}, {{"a"}, {"1", "2"}}};
    for (const auto& c : cases) {
        EXPECT_FALSE(op.Insert("t", c.columns, c.values));
        EXPECT_FALSE(op.updateDataList("t", c.columns, c.values, "k"));
    }
    // firmwareUpgradeFromRows gives the row count as text, so "0" shows that no refused Insert
    // wrote a row.
    EXPECT_EQ(op.firmwareUpgradeFromRows("t"), "0");
    ASSERT_TRUE(op.Insert("t", {"sn", "a"}, {"k", "1"}));
    // The row is found through its sn value "k"; a and b are set pairwise, and b was null before.
    ASSERT_TRUE(op.updateDataList("t", {"a", "b"}, {"x", "y"}, "k"));
    EXPECT_EQ(op.getFiledDataFromValue("t", "a", "k"), "x");
    EXPECT_EQ(op.getFiledDataFromValue("t", "b", "k"), "y");
}

TEST_F(SqlOperationTest, ValuesAreBoundAndComeBackExactly) {
    ASSERT_TRUE(op.creatTable("t", {"sn", "a"}));
    const std::vector<std::string> values = {"O'Brien", "'; DROP TABLE t; --", "\" OR 1=1 --", "%1 %2 ?",
                                             "x' OR '1'='1", "\xE2\x80\x98quoted\xE2\x80\x99", std::string("nul\0in", 6)};
    for (const auto& v : values) {
        SCOPED_TRACE(v);
        // insertNewRow takes table, column, value and key, and the same text goes in as both value
        // and sn key, so the keyed read below must return it byte for byte.
        op.insertNewRow("t", "a", v, v);
        EXPECT_TRUE(op.isFieldValueExist("t", "a", v));
        EXPECT_EQ(op.getFiledDataFromValue("t", "a", v), v);
    }
    EXPECT_TRUE(op.isTableExist("t"));
    // One row per value, so the count is 7.
    EXPECT_EQ(op.firmwareUpgradeFromRows("t"), std::to_string(values.size()));
    EXPECT_FALSE(op.isFieldValueExist("t", "a", "x"));
}

TEST_F(SqlOperationTest, UpdateAndDeleteWithEmptyKey) {
    ASSERT_TRUE(op.creatTable("t", {"sn", "a"}));
    EXPECT_TRUE(op.updateData("t", "a", "v", ""));  // no row with ID 1 yet: true, nothing changes
    EXPECT_EQ(op.firmwareUpgradeFromRows("t"), "0");
    op.insertNewRow("t", "a", "first", "k1");
    op.insertNewRow("t", "a", "second", "k2");
    // With an empty key the update hits the row with ID 1, which is k1, and leaves k2 alone.
    EXPECT_TRUE(op.updateData("t", "a", "one", ""));
    EXPECT_EQ(op.getFiledDataFromValue("t", "a", "k1"), "one");
    EXPECT_EQ(op.getFiledDataFromValue("t", "a", "k2"), "second");
    EXPECT_TRUE(op.deleteRowData("t", "k1"));
    // Deleting a key that matches no row still reports success.
    EXPECT_TRUE(op.deleteRowData("t", "missing"));
    EXPECT_EQ(op.firmwareUpgradeFromRows("t"), "1");
    // The empty key removes the remaining k2 row, whose ID is 2, so here an empty key is not
    // limited to ID 1 as it is for updateData.
    EXPECT_TRUE(op.deleteRowData("t", ""));
    EXPECT_EQ(op.firmwareUpgradeFromRows("t"), "0");
}

TEST_F(SqlOperationTest, ReaderRulesForNullsAndMissingColumns) {
    ASSERT_TRUE(op.creatTable("t", {"sn", "a"}));
    EXPECT_FALSE(op.isFieldExist("t", "a"));  // no rows
    ASSERT_TRUE(op.Insert("t", {"sn"}, {"k1"}));
    EXPECT_FALSE(op.isFieldExist("t", "a"));  // only nulls
    // An unknown column and an unknown table both give false instead of an error.
    EXPECT_FALSE(op.isFieldExist("t", "nope"));
    EXPECT_FALSE(op.isFieldExist("nope", "a"));
    ASSERT_TRUE(op.Insert("t", {"sn", "a"}, {"k2", "value"}));
    ASSERT_TRUE(op.Insert("t", {"sn"}, {"k3"}));
    EXPECT_TRUE(op.isFieldExist("t", "a"));
    EXPECT_EQ(op.getLastRowData("t", "a"), "value");  // last non-null
    // k3 left a null, and a null reads as an empty string.
    EXPECT_EQ(op.getFiledDataFromValue("t", "a", "k3"), "");
    // getValueFromField skips nulls: three rows give the single value.
    EXPECT_EQ(op.getValueFromField("t", "a"), (std::list<std::string>{"value"}));
    // A missing table gives "" and not "0", which keeps it apart from an empty table.
    EXPECT_EQ(op.firmwareUpgradeFromRows("nope"), "");
    EXPECT_TRUE(op.getFieldList("nope").empty());
    EXPECT_TRUE(op.getAllDataFromTable("nope").empty());

    auto rows = op.getAllDataFromTable("t");
    ASSERT_EQ(rows.size(), 3u);
    // Rows come back in insertion order, nulls as empty strings, and the maps hold no ID entry.
    EXPECT_EQ(rows.front(), (std::map<std::string, std::string>{{"sn", "k1"}, {"a", ""}}));
    EXPECT_EQ(rows.back().count("ID"), 0u);
}

TEST_F(SqlOperationTest, NewFieldsAndFieldListComparison) {
    ASSERT_TRUE(op.creatTable("t", {"sn"}));
    EXPECT_TRUE(op.insertNewField("t", "b"));
    // Adding a column that is already there fails.
    EXPECT_FALSE(op.insertNewField("t", "b"));
    // The list form still succeeds when b is already present, adding only c.
    EXPECT_TRUE(op.insertNewFieldList("t", {"b", "c"}));
    EXPECT_EQ(op.getFieldList("t"), (std::list<std::string>{"sn", "b", "c"}));
    // The result is every entry of the second list that is absent from the first, in order and
    // with duplicates kept: c, c, d.
    EXPECT_EQ(SqlOperation::compareFieldList({"a", "b"}, {"c", "a", "c", "d"}),
              (std::list<std::string>{"c", "c", "d"}));
}

TEST_F(SqlOperationTest, PositionalReadOrdersAsText) {
    ASSERT_TRUE(op.creatTable("f", {"sn", "SpecifiedModelSort", "PackageVersion", "FirmwareMD5"}));
    ASSERT_TRUE(op.Insert("f", {"sn", "SpecifiedModelSort", "PackageVersion", "FirmwareMD5"}, {"1", "9", "1", "m9"}));
    ASSERT_TRUE(op.Insert("f", {"sn", "SpecifiedModelSort", "PackageVersion", "FirmwareMD5"}, {"2", "10", "9", "m10b"}));
    ASSERT_TRUE(op.Insert("f", {"sn", "SpecifiedModelSort", "PackageVersion", "FirmwareMD5"}, {"3", "10", "10", "m10a"}));
    // The expected order matches ascending text comparison of SpecifiedModelSort and then
    // PackageVersion: "10" sorts before "9", so (10,10) is position 0, (10,9) is position 1 and
    // (9,1) is position 2; numeric order would put m9 first. Positions past the end or below zero
    // read "".
    const std::vector<std::pair<int, std::string>> cases = {{0, "m10a"}, {1, "m10b"}, {2, "m9"}, {3, ""}, {-1, ""}};
    for (const auto& [pos, md5] : cases) {
        EXPECT_EQ(op.firmwareUpgradeFromValue("f", "FirmwareMD5", pos), md5) << pos;
    }
    // This overload finds the row holding m9 and returns that row's PackageVersion.
    EXPECT_EQ(op.firmwareUpgradeFromValue("f", "m9", "PackageVersion"), "1");
    EXPECT_EQ(op.firmwareUpgradeFromValue("t_missing", "FirmwareMD5", 0), "");
    EXPECT_TRUE(op.deleteRowMD5Data("f", "m9"));
    EXPECT_EQ(op.firmwareUpgradeFromRows("f"), "2");
    // renumberRowKeys rewrites sn as 1..n in row order: the rows left with sn 2 and 3 become 1 and
    // 2.
    EXPECT_TRUE(op.renumberRowKeys("f"));
    EXPECT_EQ(op.getValueFromField("f", "sn"), (std::list<std::string>{"1", "2"}));
}

TEST_F(SqlOperationTest, ClosedConnectionFailsAndReopens) {
    ASSERT_TRUE(op.creatTable("t", {"a"}));
    EXPECT_EQ(op.close(), 0);
    // Closing twice is harmless and returns 0 again.
    EXPECT_EQ(op.close(), 0);
    EXPECT_FALSE(op.getOpenStatus());
    EXPECT_FALSE(op.isTableExist("t"));
    EXPECT_FALSE(op.creatTable("u", {"a"}));
    // While closed, readers give "" instead of a count.
    EXPECT_EQ(op.firmwareUpgradeFromRows("t"), "");
    ASSERT_TRUE(op.Open(dbPath(), ""));
    EXPECT_TRUE(op.isTableExist("t"));
    // Open fails when the parent directory does not exist.
    EXPECT_FALSE(op.Open(dir() + "missing/dir/x.db", ""));
}

// Keyed reads come from a row kept in memory; every way of writing the row
// must show in the next read, from any thread.
TEST_F(SqlOperationTest, KeyedReadsSeeEveryWriteOfTheirRow) {
    ASSERT_TRUE(op.creatTable("t", {"sn", "a", "b"}));
    ASSERT_TRUE(op.Insert("t", {"sn", "a", "b"}, {"k", "1", "2"}));
    ASSERT_TRUE(op.Insert("t", {"sn", "a"}, {"other", "9"}));
    std::string v;
    // The first keyed read pulls row k into memory, which cachedFieldValue then confirms.
    EXPECT_EQ(op.getFiledDataFromValue("t", "a", "k"), "1");
    EXPECT_TRUE(op.cachedFieldValue("t", "a", "k", v));
    EXPECT_EQ(v, "1");
    EXPECT_EQ(op.getFiledDataFromValue("t", "b", "k"), "2");
    EXPECT_EQ(op.getFiledDataFromValue("t", "a", "other"), "9");
    // Rows are cached per key: k and other make two.
    EXPECT_EQ(op.cachedRows(), 2u);

    struct Case {
        const char* what;
        std::function<void()> write;
        std::string a;  // what a read of (k, a) then gives
    };
    // Each case starts from the row state the previous one left, so their order is part of the
    // test: the added column keeps a at "l", and the keyless update hits ID 1, which is row k.
    const std::vector<Case> cases = {
        {"update", [&] { op.updateData("t", "a", "u", "k"); }, "u"},
        {"update list", [&] { op.updateDataList("t", {"a", "b"}, {"l", "m"}, "k"); }, "l"},
        {"new column", [&] { op.InsertNewData("t", "c", "n", "k"); }, "l"},
        {"keyless update", [&] { op.updateData("t", "a", "first", ""); }, "first"},
        {"delete", [&] { op.deleteRowData("t", "k"); }, ""},
        {"insert", [&] { op.Insert("t", {"a", "sn"}, {"again", "k"}); }, "again"},
        {"insert row", [&] { op.insertNewRow("t", "a", "later", "k"); }, "later"},
        {"failed statement", [&] { op.updateData("t", "missing", "x", "k"); }, "later"},
        {"drop", [&] { op.deleteTable("t"); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        op.getFiledDataFromValue("t", "a", "k");  // the row is in memory before the write
        c.write();
        EXPECT_EQ(op.getFiledDataFromValue("t", "a", "k"), c.a);
    }
    // The drop removed the column added by InsertNewData along with the table.
    EXPECT_EQ(op.getFiledDataFromValue("t", "c", "k"), "");
    // Unknown keys and long texts stay on disk only.
    ASSERT_TRUE(op.creatTable("u", {"sn", "doc"}));
    // The 4096-character value is the long text that is served from disk only.
    const std::string doc(4096, 'd');
    ASSERT_TRUE(op.Insert("u", {"sn", "doc"}, {"k", doc}));
    const size_t before = op.cachedRows();
    // A key with no row adds no cache entry.
    EXPECT_EQ(op.getFiledDataFromValue("u", "doc", "nobody"), "");
    EXPECT_EQ(op.cachedRows(), before);
    EXPECT_EQ(op.getFiledDataFromValue("u", "doc", "k"), doc);
    EXPECT_FALSE(op.cachedFieldValue("u", "doc", "k", v));
    EXPECT_EQ(op.getFiledDataFromValue("u", "doc", "k"), doc);
    EXPECT_EQ(op.close(), 0);
    // Closing empties the row cache; reopening lets later tests find op open.
    EXPECT_EQ(op.cachedRows(), 0u);
    ASSERT_TRUE(op.Open(dbPath(), ""));
}

// Readers racing a writer never see a value older than one whose write has
// returned: a read that fills the row cannot keep what a write replaced.
TEST_F(SqlOperationTest, ConcurrentReadersNeverSeeAReplacedValue) {
    ASSERT_TRUE(op.creatTable("t", {"sn", "n"}));
    ASSERT_TRUE(op.Insert("t", {"sn", "n"}, {"k", "0"}));
    constexpr int kWrites = 300;
    std::atomic<int> written{0};
    std::atomic<bool> stale{false};
    std::vector<std::thread> readers;
    for (int r = 0; r < 4; ++r) {
        readers.emplace_back([&] {
            while (written < kWrites) {
                // floor is taken before the read starts, so the value returned may be newer but
                // never older than a write already reported done.
                const int floor = written;
                // stoi throws on empty text, so the row must also never read as empty while the
                // writes run.
                const int seen = std::stoi(op.getFiledDataFromValue("t", "n", "k"));
                if (seen < floor) stale = true;
            }
        });
    }
    for (int i = 1; i <= kWrites; ++i) {
        // Odd writes go through updateData and even ones through updateDataList, so both paths
        // race the readers.
        if (i % 2) {
            op.updateData("t", "n", std::to_string(i), "k");
        } else {
            op.updateDataList("t", {"n"}, {std::to_string(i)}, "k");
        }
        written = i;
    }
    for (auto& t : readers) t.join();
    EXPECT_FALSE(stale.load());
    // The last write was number 300.
    EXPECT_EQ(op.getFiledDataFromValue("t", "n", "k"), std::to_string(kWrites));
}

}  // namespace
