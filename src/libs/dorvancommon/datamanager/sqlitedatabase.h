// One SQLite connection: open with flags, one-shot execution, close.
#pragma once

#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

class SqliteDatabase {
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens the file (path in UTF-8) with SQLite open flags; closes an earlier
    // connection first. Throws SqliteError when the file cannot be opened.
    void connect(const std::string& path, int flags);
    // Closes the connection; SQLite's result code (0 also when none was open).
    int disconnect();
    bool connected() const { return m_handle != nullptr; }

    // Runs a statement text without parameters; SQLite's result code.
    int execute(const std::string& sql);

    std::string errorMessage() const;
    sqlite3* handle() const { return m_handle; }

    // A prepared statement for the text, reused when one is idle; throws
    // SqliteError when it cannot be prepared. Give it back with release.
    sqlite3_stmt* acquire(const std::string& sql);
    // Resets the statement and keeps it for the next use of its text.
    void release(const std::string& sql, sqlite3_stmt* stmt);

private:
    void finalizeIdle();

    sqlite3* m_handle = nullptr;
    // The store runs a few hundred distinct texts at most; preparing each
    // anew cost more than running it.
    std::unordered_multimap<std::string, sqlite3_stmt*> m_idle;
};
