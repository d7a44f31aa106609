/*
 * Caches rows of keyed tables in memory, indexed by lower-cased table name, then row key, then
 * column. find and rows share the lock, while store and the drop calls take it alone. The drop
 * calls move the contents into a local declared before the lock, so that memory is freed after the
 * lock is released.
 */
#include "keyedrowcache.h"

#include <cctype>
#include <mutex>

std::string KeyedRowCache::lower(const std::string& name) {
    std::string out(name);
    // The cast to unsigned char keeps tolower defined for bytes above 127.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool KeyedRowCache::find(const std::string& table, const std::string& key, const std::string& column,
                         std::string& value) const {
    // Both names are lowered before the lock is taken, so the lock is held only for the lookups;
    // the key is matched exactly.
    const std::string t = lower(table);
    const std::string c = lower(column);
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    auto rows = m_tables.find(t);
    if (rows == m_tables.end()) return false;
    auto row = rows->second.find(key);
    if (row == rows->second.end()) return false;
    auto cell = row->second.find(c);
    if (cell == row->second.end()) return false;
    value = cell->second;
    return true;
}

void KeyedRowCache::store(const std::string& table, const std::string& key, Row row) {
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    // The whole row is replaced. Its column names must already be lower-case, because find lowers
    // the column it looks for.
    m_tables[lower(table)][key] = std::move(row);
}

void KeyedRowCache::dropRow(const std::string& table, const std::string& key) {
    Row dropped;  // freed outside the lock
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    auto rows = m_tables.find(lower(table));
    if (rows == m_tables.end()) return;
    auto row = rows->second.find(key);
    if (row == rows->second.end()) return;
    dropped = std::move(row->second);
    rows->second.erase(row);
}

void KeyedRowCache::dropTable(const std::string& table) {
    // As in dropRow, the moved table is destroyed after the lock.
    std::unordered_map<std::string, Row> dropped;
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    auto rows = m_tables.find(lower(table));
    if (rows == m_tables.end()) return;
    dropped = std::move(rows->second);
    m_tables.erase(rows);
}

void KeyedRowCache::clear() {
    std::map<std::string, std::unordered_map<std::string, Row>> dropped;
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    dropped.swap(m_tables);
}

size_t KeyedRowCache::rows() const {
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    size_t n = 0;
    // Counts rows across every cached table.
    for (const auto& t : m_tables) n += t.second.size();
    return n;
}
