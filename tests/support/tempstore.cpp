/*
 * Sets up and tears down the per-test store and gives raw SQLite access to its file. SetUp makes a
 * unique directory with mkdtemp, preferring /dev/shm, and opens DataManager there. TearDown closes
 * DataManager before removing the directory. rawQuery and rawExec open a connection of their own
 * on each call and close it before returning.
 */
#include "tempstore.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>

#include "datamanager/datamanager.h"

namespace dorvan_test {

void TempStore::SetUp() {
    // A memory-backed directory where there is one: commits sync the file,
    // which on a plain disk makes the many-writer tests slow.
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string tpl = (base / "dorvanstore-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so tpl then holds the created path. A null result
    // fails the test.
    ASSERT_NE(mkdtemp(tpl.data()), nullptr);
    m_dir = tpl + "/";
    ASSERT_TRUE(DataManager::getInstance().init(m_dir, "dorvancore.db"));
}

void TempStore::TearDown() {
    DataManager::getInstance().close();
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

std::vector<std::vector<std::string>> TempStore::rawQuery(const std::string& sql) const {
    std::vector<std::vector<std::string>> rows;
    sqlite3* db = nullptr;
    // EXPECT rather than ASSERT, so on failure the function keeps going. A failed prepare leaves
    // stmt null and the loop never steps.
    EXPECT_EQ(sqlite3_open_v2(dbPath().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            const auto* t = sqlite3_column_text(stmt, i);
            row.push_back(t ? reinterpret_cast<const char*>(t) : "<null>");
        }
        rows.push_back(row);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

void TempStore::rawExec(const std::string& sql) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(dbPath().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
    char* err = nullptr;
    // The failing SQL and SQLite's message go into the failure text.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << sql << ": " << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

std::string TempStore::createText(const std::string& table) const {
    // The table name is pasted into the SQL text. No matching row gives the empty string.
    auto rows = rawQuery("select sql from sqlite_master where type='table' and name='" + table + "'");
    return rows.empty() ? std::string() : rows[0][0];
}

}  // namespace dorvan_test
