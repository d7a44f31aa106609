/*
 * Statements borrow a prepared statement from the connection's pool on construction and give it
 * back on destruction.
 */
#include "sqlitestatement.h"

#include <sqlite3.h>

#include "sqlitedatabase.h"

SqliteStatement::SqliteStatement(SqliteDatabase& db, const std::string& sql)
    : m_db(db), m_sql(sql), m_stmt(db.acquire(sql)) {}

SqliteStatement::~SqliteStatement() { m_db.release(m_sql, m_stmt); }

int SqliteStatement::bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the argument may go away after bind.
    return sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

int SqliteStatement::bind(int index, long long number) {
    return sqlite3_bind_int64(m_stmt, index, static_cast<sqlite3_int64>(number));
}
