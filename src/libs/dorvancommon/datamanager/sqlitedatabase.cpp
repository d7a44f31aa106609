/*
 * Owns one SQLite connection and a pool of idle prepared statements keyed by their text. acquire
 * hands out an idle statement or prepares a new one. release resets a statement and parks it for
 * the next acquire of the same text. A statement in use is never in the pool. disconnect finalizes
 * the idle statements before closing, and connect closes any earlier connection first.
 */
#include "sqlitedatabase.h"

#include <sqlite3.h>

#include "sqliteerror.h"

SqliteDatabase::~SqliteDatabase() { disconnect(); }

void SqliteDatabase::connect(const std::string& path, int flags) {
    disconnect();
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
        sqlite3_close_v2(handle);  // a failed open may still hand out a handle
        throw SqliteError(rc, message);
    }
    m_handle = handle;
}

int SqliteDatabase::disconnect() {
    finalizeIdle();
    if (!m_handle) {
        return SQLITE_OK;
    }
    const int rc = sqlite3_close_v2(m_handle);
    m_handle = nullptr;
    return rc;
}

int SqliteDatabase::execute(const std::string& sql) {
    if (!m_handle) {
        return SQLITE_MISUSE;
    }
    return sqlite3_exec(m_handle, sql.c_str(), nullptr, nullptr, nullptr);
}

std::string SqliteDatabase::errorMessage() const {
    return m_handle ? sqlite3_errmsg(m_handle) : "no connection";
}

sqlite3_stmt* SqliteDatabase::acquire(const std::string& sql) {
    if (!m_handle) {
        throw SqliteError(SQLITE_MISUSE, "database is not open");
    }
    // The pool is a multimap and a taken statement leaves it, so two users of one text get
    // separate statements.
    auto it = m_idle.find(sql);
    if (it != m_idle.end()) {
        sqlite3_stmt* stmt = it->second;
        m_idle.erase(it);
        return stmt;
    }
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(m_handle, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr);
    // SQLite gives no statement, with SQLITE_OK, for text holding no SQL; that case is reported as
    // SQLITE_ERROR.
    if (rc != SQLITE_OK || !stmt) {
        std::string message = errorMessage();
        sqlite3_finalize(stmt);
        throw SqliteError(rc == SQLITE_OK ? SQLITE_ERROR : rc, message);
    }
    return stmt;
}

void SqliteDatabase::release(const std::string& sql, sqlite3_stmt* stmt) {
    if (!stmt) {
        return;
    }
    // Reset ends the statement's read, so nothing holds the log back.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    constexpr size_t kKept = 512;
    // A statement released after disconnect, or beyond the cap of 512, is finalized instead of
    // kept.
    if (!m_handle || m_idle.size() >= kKept) {
        sqlite3_finalize(stmt);
        return;
    }
    m_idle.emplace(sql, stmt);
}

void SqliteDatabase::finalizeIdle() {
    for (auto& [sql, stmt] : m_idle) {
        sqlite3_finalize(stmt);
    }
    m_idle.clear();
}
