// A statement whose result rows are iterated:
//   SqliteQuery q(db, "select a from t where b=?");
//   q.bind(1, value);
//   for (const auto& row : q) { auto a = row.text(0); }
// A failed step ends the iteration; status() then tells why.
#pragma once

#include <optional>
#include <string>

#include "sqlitestatement.h"

class SqliteQuery : public SqliteStatement {
public:
    using SqliteStatement::SqliteStatement;

    // The current row of a running iteration.
    class Row {
    public:
        explicit Row(sqlite3_stmt* stmt) : m_stmt(stmt) {}
        int columnCount() const;
        // Column i (from 0) as text; no value for a SQL null.
        std::optional<std::string> text(int i) const;
        // Column i as text, a SQL null as the empty text.
        std::string textOrEmpty(int i) const { return text(i).value_or(std::string()); }
        // Name of column i as the statement gives it.
        std::string name(int i) const;

    private:
        sqlite3_stmt* m_stmt;
    };

    class iterator {
    public:
        iterator() = default;
        explicit iterator(SqliteQuery* query) : m_query(query) { ++*this; }
        const Row& operator*() const { return m_row; }
        const Row* operator->() const { return &m_row; }
        iterator& operator++();
        bool operator==(const iterator& other) const { return m_query == other.m_query; }
        bool operator!=(const iterator& other) const { return m_query != other.m_query; }

    private:
        SqliteQuery* m_query = nullptr;
        Row m_row{nullptr};
    };

    // Starts (or restarts) the iteration from the first row.
    iterator begin();
    iterator end() { return iterator(); }

    int columnCount() const;
    // SQLite's code of the last step: SQLITE_DONE after a complete iteration.
    int status() const { return m_status; }

private:
    int m_status = 0;
};
