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
