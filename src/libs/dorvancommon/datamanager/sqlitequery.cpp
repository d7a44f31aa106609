/*
 * begin resets the statement and steps once, and each increment steps again. A Row therefore
 * always views the statement's current row and goes stale on the next step.
 */
#include "sqlitequery.h"

#include <sqlite3.h>

int SqliteQuery::Row::columnCount() const { return sqlite3_data_count(m_stmt); }

std::string SqliteQuery::Row::name(int i) const {
    const char* n = sqlite3_column_name(m_stmt, i);
    return n ? n : "";
}

std::optional<std::string> SqliteQuery::Row::text(int i) const {
    if (sqlite3_column_type(m_stmt, i) == SQLITE_NULL) {
        return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
    // The size is read after the text, so it counts the text's bytes, embedded zeros included.
    const int size = sqlite3_column_bytes(m_stmt, i);
    return bytes ? std::string(bytes, static_cast<size_t>(size)) : std::string();
}

SqliteQuery::iterator& SqliteQuery::iterator::operator++() {
    if (!m_query) {
        return *this;
    }
    m_query->m_status = sqlite3_step(m_query->m_stmt);
    if (m_query->m_status == SQLITE_ROW) {
        m_row = Row(m_query->m_stmt);
    } else {
        // A null query equals end(), so any result other than SQLITE_ROW ends the loop; m_status
        // keeps that result.
        m_query = nullptr;
    }
    return *this;
}

SqliteQuery::iterator SqliteQuery::begin() {
    sqlite3_reset(m_stmt);
    return iterator(this);
}

int SqliteQuery::columnCount() const { return sqlite3_column_count(m_stmt); }
