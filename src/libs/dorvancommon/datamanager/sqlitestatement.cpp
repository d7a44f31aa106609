#include "sqlitestatement.h"

#include <sqlite3.h>

#include "sqlitedatabase.h"
#include "sqliteerror.h"

SqliteStatement::SqliteStatement(SqliteDatabase& db, const std::string& sql) : m_db(db) {
    if (!db.handle()) {
        throw SqliteError(SQLITE_MISUSE, "database is not open");
    }
    const int rc = sqlite3_prepare_v2(db.handle(), sql.c_str(), static_cast<int>(sql.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK || !m_stmt) {
        std::string message = db.errorMessage();
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw SqliteError(rc == SQLITE_OK ? SQLITE_ERROR : rc, message);
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(m_stmt); }

int SqliteStatement::bind(int index, const std::string& text) {
    return sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

int SqliteStatement::bind(int index, long long number) {
    return sqlite3_bind_int64(m_stmt, index, static_cast<sqlite3_int64>(number));
}
