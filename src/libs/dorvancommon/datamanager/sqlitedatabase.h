// One SQLite connection: open with flags, one-shot execution, close.
#pragma once

#include <string>

struct sqlite3;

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

private:
    sqlite3* m_handle = nullptr;
};
