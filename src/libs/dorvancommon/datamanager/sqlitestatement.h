// A prepared statement with parameters bound by position (from 1); the shared
// part of SqliteCommand and SqliteQuery. The statement comes from and goes
// back to the connection's cache.
#pragma once

#include <string>

struct sqlite3_stmt;
class SqliteDatabase;

class SqliteStatement {
public:
    // Prepares the text; throws SqliteError when it cannot be prepared
    // (closed connection, unknown table or column, syntax).
    SqliteStatement(SqliteDatabase& db, const std::string& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Each returns SQLite's result code.
    int bind(int index, const std::string& text);
    int bind(int index, long long number);

protected:
    SqliteDatabase& m_db;
    std::string m_sql;
    sqlite3_stmt* m_stmt = nullptr;
};
