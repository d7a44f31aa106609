// Rows of the store's keyed tables as last read, so that repeated reads of
// one record (a login reads its terminal's serial number, address, ports and
// flags several times over) cost no statement and no store lock. The store
// drops a row whenever it writes it, a table whenever it writes it without a
// key, and everything on a failed statement, a rollback, a drop or a close.
// Only rows that exist are kept, so the cache never grows past the tables.
#pragma once

#include <cstddef>
#include <map>
#include <shared_mutex>
#include <string>
#include <unordered_map>

class KeyedRowCache {
public:
    // Lower-case column name -> value (a SQL null as the empty text).
    using Row = std::unordered_map<std::string, std::string>;

    // The column of the cached row; false when the row is not cached or
    // does not have the column. Names are matched without case, as SQLite does.
    bool find(const std::string& table, const std::string& key, const std::string& column,
              std::string& value) const;
    void store(const std::string& table, const std::string& key, Row row);
    void dropRow(const std::string& table, const std::string& key);
    void dropTable(const std::string& table);
    void clear();
    size_t rows() const;

    static std::string lower(const std::string& name);

private:
    mutable std::shared_mutex m_mutex;
    std::map<std::string, std::unordered_map<std::string, Row>> m_tables;
};
