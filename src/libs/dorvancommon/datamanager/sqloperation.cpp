/*
 * Keeps one SQLite connection behind a recursive lock and builds every statement from fixed
 * templates, with table and column names checked as plain identifiers and all values bound as text
 * parameters. Writes go through write, which runs the statement and then drops the affected rows
 * from the keyed row cache; readers go through eachRow or readLast. m_schema remembers the
 * lower-case columns of the tables met, and a failed statement or a rollback empties it and the
 * row cache. beginTransaction and endTransaction nest by a depth counter and send SQL only at the
 * outermost level.
 */
#include "sqloperation.h"

#include <sqlite3.h>

#include <cctype>
#include <initializer_list>
#include <iterator>
#include <optional>

#include "dorvansettings.h"
#include "groupedwrites.h"
#include "spdlogger.h"
#include "sqlitecommand.h"
#include "sqlitedatabase.h"
#include "sqliteerror.h"
#include "sqlitequery.h"

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Longest value the row cache keeps.
constexpr size_t kCachedValueMax = 256;

// Table and column names go into the statement text, so they must be plain
// identifiers; anything else is refused before SQLite sees it.
bool isPlainName(const std::string& name) {
    // The first character must be a letter or underscore and every character a letter, digit or
    // underscore, so "9a", "a-b" and the empty name are refused while "_id" and "Sn2" pass; the
    // cast keeps bytes above 127 from reaching isalpha as negative values.
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) {
        return false;
    }
    for (char c : name) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) {
            return false;
        }
    }
    return true;
}

// True for an empty list; one refused name fails the whole set.
bool allPlain(std::initializer_list<std::string> names) {
    for (const auto& n : names) {
        if (!isPlainName(n)) {
            return false;
        }
    }
    return true;
}

// The columns rows are addressed by; each gets an index, so a keyed read or
// write finds its row without scanning the table.
bool isKeyColumn(const std::string& column) {
    // The match is exact and case-sensitive, so "SN" or "sN" gets no index here.
    return column == "sn" || column == "FirmwareMD5" || column == "PackageName";
}

bool allPlain(const std::list<std::string>& names) {
    for (const auto& n : names) {
        if (!isPlainName(n)) {
            return false;
        }
    }
    return true;
}

// SQLite compares column names without case (ASCII).
std::string sqlColumnKey(const std::string& name) {
    // Only ASCII letters change: "FirmwareMD5" becomes "firmwaremd5". This is the key form used in
    // m_schema, the hot-column sets and the cells of cached rows.
    std::string key(name);
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

// Replaces %1..%9 of a fixed template with the given pieces, unchecked.
std::string substitute(const char* tpl, std::initializer_list<std::string> pieces) {
    // The pointers refer to the list's elements, which live until this call returns.
    std::vector<const std::string*> list;
    for (const auto& n : pieces) {
        list.push_back(&n);
    }
    std::string out;
    for (const char* p = tpl; *p; ++p) {
        // Only a digit with a matching piece is replaced: with two pieces "%3" or "%0" is copied
        // as it stands, and a trailing % stays. Example: "%1_%2_key ON %1(%2)" with {"t","sn"}
        // gives "t_sn_key ON t(sn)".
        if (p[0] == '%' && p[1] >= '1' && p[1] <= '9' && static_cast<size_t>(p[1] - '1') < list.size()) {
            out += *list[static_cast<size_t>(p[1] - '1')];
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

// A fixed template filled with table and column names; the empty text (no
// statement) when a name is not a plain identifier.
std::string fill(const char* tpl, std::initializer_list<std::string> names) {
    // Every given name is checked; the empty result makes eachRow and run return false without
    // preparing anything.
    if (!allPlain(names)) {
        DLOG_DEBUG("refused name in statement: {}", tpl);
        return std::string();
    }
    return substitute(tpl, names);
}

// Each name gets the suffix and names are separated: {"a","b"} with "=?" and "," gives "a=?,b=?";
// an empty list gives the empty text.
std::string joined(const std::list<std::string>& names, const char* each, const char* sep) {
    std::string out;
    for (const auto& n : names) {
        if (!out.empty()) {
            out += sep;
        }
        out += n;
        out += each;
    }
    return out;
}

// Runs a query with its text parameters (and an integer one after them, when
// given) and hands each row to onRow until it returns false. False when the
// statement cannot be prepared: a missing table or column, a closed store.
template <typename OnRow>
bool eachRow(SqliteDatabase& db, const std::string& sql, const std::vector<std::string>& texts, OnRow onRow,
             std::optional<long long> number = std::nullopt) {
    // The empty text is what fill returns for a refused name.
    if (sql.empty()) {
        return false;
    }
    try {
        SqliteQuery query(db, sql);
        // Parameters are numbered from 1: the texts take 1..n in order and the number, when given,
        // takes n+1.
        int index = 0;
        for (const auto& t : texts) {
            query.bind(++index, t);
        }
        if (number) {
            query.bind(++index, *number);
        }
        for (const auto& row : query) {
            if (!onRow(row)) {
                break;
            }
        }
        return true;
    } catch (const SqliteError& e) {
        DLOG_DEBUG("query not prepared: {}: {}", sql, e.what());
        return false;
    }
}

}  // namespace

// Function-local static: built on the first call, initialised once even with concurrent callers,
// destroyed at program exit.
SqlOperation& SqlOperation::getInstance() {
    static SqlOperation instance;
    return instance;
}

// m_mutex is declared before m_grouped, so the mutex already exists when GroupedWrites receives
// it.
SqlOperation::SqlOperation()
    : m_db(std::make_unique<SqliteDatabase>()), m_grouped(std::make_unique<GroupedWrites>(m_mutex)) {}

// Grouped writes still waiting are committed while the connection is open.
SqlOperation::~SqlOperation() { m_grouped.reset(); }

bool SqlOperation::Open(const std::string& path, const std::string& /*password*/) {
    Lock lock(m_mutex);
    try {
        // A failed connect returns false and leaves the depth and caches as they were.
        m_db->connect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX);
    } catch (const SqliteError& e) {
        DLOG_ERROR("cannot open database: {}", e.what());
        return false;
    }
    // A new connection starts outside any transaction and knows nothing of the file, so the schema
    // and row caches are emptied.
    m_txDepth = 0;
    m_schema.clear();
    m_rows.clear();
    // Another process (an older kit, a tool) may hold the file briefly.
    sqlite3_busy_timeout(m_db->handle(), static_cast<int>(dorvan::scaledMs(5000).count()));
    // Write-ahead log with NORMAL sync: a commit waits on no disk sync, a
    // crash of the host loses nothing committed, a power loss at most the
    // last transactions. Where the file system cannot hold a log the file
    // keeps its rollback journal.
    const std::string mode = readLast("PRAGMA journal_mode=WAL", {}, false);
    if (mode != "wal") DLOG_WARN("database journal mode stays {}", mode);
    if (m_db->execute("PRAGMA synchronous=NORMAL") != SQLITE_OK) {
        DLOG_WARN("database sync mode not set: {}", m_db->errorMessage());
    }
    // Files written before carry no index on their key columns.
    std::list<std::string> tables;
    // Names are collected first and indexed afterwards, so no statement runs while this query is
    // still stepping.
    eachRow(*m_db, "SELECT name FROM sqlite_master WHERE type='table'", {}, [&](const SqliteQuery::Row& row) {
        tables.push_back(row.textOrEmpty(0));
        return true;
    });
    for (const auto& table : tables) {
        if (isPlainName(table)) {
            // getFieldList leaves out the first column, so a key column in that position would get
            // no index.
            indexKeyColumns(table, getFieldList(table));
        }
    }
    return true;
}

int SqlOperation::close() {
    Lock lock(m_mutex);
    m_txDepth = 0;
    m_schema.clear();
    m_rows.clear();
    // The depth and caches are reset before disconnecting; the return is whatever disconnect
    // reports.
    return m_db->disconnect();
}

bool SqlOperation::getOpenStatus() {
    Lock lock(m_mutex);
    return m_db->connected();
}

bool SqlOperation::beginTransaction() {
    Lock lock(m_mutex);
    if (!m_db->connected()) {
        return false;
    }
    // Only the outermost call sends BEGIN IMMEDIATE, which takes the write lock at once rather
    // than at the first write; a nested call only counts. A failed BEGIN leaves the depth
    // unchanged, so no matching end may follow, which SqlTransaction keeps through m_began.
    if (m_txDepth == 0 && m_db->execute("BEGIN IMMEDIATE") != SQLITE_OK) {
        DLOG_DEBUG("begin failed: {}", m_db->errorMessage());
        return false;
    }
    ++m_txDepth;
    return true;
}

void SqlOperation::endTransaction() {
    Lock lock(m_mutex);
    // An end at depth 0 does nothing, inner ends only decrement, and a closed connection drops the
    // count without SQL. Example: begin, begin, end, end sends BEGIN once and COMMIT on the last
    // end.
    if (m_txDepth <= 0 || --m_txDepth > 0 || !m_db->connected()) {
        return;
    }
    if (m_db->execute("COMMIT") != SQLITE_OK) {
        DLOG_ERROR("commit failed: {}", m_db->errorMessage());
        // The rollback undoes schema changes made inside, so both caches are emptied rather than
        // kept.
        m_db->execute("ROLLBACK");
        m_schema.clear();  // tables or columns made inside are gone again
        m_rows.clear();
    }
}

bool SqlOperation::run(const std::string& sql, const std::vector<std::string>& values) {
    // Checked before locking, so a refused statement takes no lock and leaves the caches alone.
    if (sql.empty()) {
        return false;
    }
    Lock lock(m_mutex);
    try {
        SqliteCommand cmd(*m_db, sql);
        // Values bind as text at positions 1..n in vector order, matching the ? marks left to
        // right.
        for (size_t i = 0; i < values.size(); ++i) {
            cmd.bind(static_cast<int>(i + 1), values[i]);
        }
        const int rc = cmd.execute();
        // Anything but SQLITE_DONE counts as failure, SQLITE_ROW from a statement that yields rows
        // included.
        if (rc != SQLITE_DONE) {
            DLOG_DEBUG("statement failed ({}): {}: {}", rc, sql, m_db->errorMessage());
            m_schema.clear();  // it may have met a schema that changed under it
            m_rows.clear();
            return false;
        }
        return true;
    } catch (const SqliteError& e) {
        DLOG_DEBUG("statement not prepared: {}: {}", sql, e.what());
        m_schema.clear();
        m_rows.clear();
        return false;
    }
}

bool SqlOperation::write(const std::string& sql, const std::vector<std::string>& values, const std::string& table,
                         const std::string& key) {
    Lock lock(m_mutex);
    const bool ok = run(sql, values);
    // The cache is dropped whether or not the statement succeeded: the whole table for an empty
    // key, otherwise only that key's row.
    if (key.empty()) {
        m_rows.dropTable(table);
    } else {
        m_rows.dropRow(table, key);
    }
    return ok;
}

std::string SqlOperation::readLast(const std::string& sql, const std::vector<std::string>& values, bool skipNull) {
    std::string result;
    Lock lock(m_mutex);
    eachRow(*m_db, sql, values, [&](const SqliteQuery::Row& row) {
        // Every cell of every row passes through result, so with several columns the last column
        // of the last row wins. Rows "a", NULL, "b" give "b"; rows "a", NULL give "a" with
        // skipNull and "" without it; no rows or a failed prepare give "".
        for (int c = 0; c < row.columnCount(); ++c) {
            auto v = row.text(c);
            if (v) {
                result = std::move(*v);
            } else if (!skipNull) {
                result.clear();
            }
        }
        return true;
    });
    return result;
}

// ---- schema ----

bool SqlOperation::creatTable(const std::string& table, const std::list<std::string>& columns) {
    if (!isPlainName(table) || !allPlain(columns)) {
        return false;
    }
    // ID is added as INTEGER PRIMARY KEY AUTOINCREMENT and each given column is VARCHAR(65535).
    // Without IF NOT EXISTS an existing table makes the write fail, which returns false and leaves
    // m_schema untouched.
    std::string sql = substitute("CREATE TABLE %1 ( ID INTEGER PRIMARY KEY AUTOINCREMENT", {table});
    for (const auto& c : columns) {
        sql += substitute(", %1 VARCHAR(%2)", {c, "65535"});
    }
    sql += ")";
    Lock lock(m_mutex);
    if (!write(sql, {}, table, std::string())) {
        return false;
    }
    // Recorded in lower case, "id" included, so later isColumnExist calls need no schema query.
    std::set<std::string>& known = m_schema[table];
    known.insert("id");
    for (const auto& c : columns) {
        known.insert(sqlColumnKey(c));
    }
    indexKeyColumns(table, columns);
    return true;
}

bool SqlOperation::isTableExist(const std::string& table) {
    bool found = false;
    Lock lock(m_mutex);
    // A table already in m_schema answers without a query, matched by the name exactly as given.
    if (m_schema.count(table)) {
        return true;
    }
    // sqlite_master also lists indexes and views by name, so such an object with this name counts
    // as well; the loop stops at the first cell equal to the name.
    eachRow(*m_db, "select * from sqlite_master where name=?", {table}, [&](const SqliteQuery::Row& row) {
        for (int c = 0; c < row.columnCount() && !found; ++c) {
            found = row.text(c) == table;
        }
        return !found;
    });
    if (found && isPlainName(table)) {
        loadColumns(table);
    }
    return found;
}

bool SqlOperation::loadColumns(const std::string& table) {
    std::set<std::string> columns;
    Lock lock(m_mutex);
    // Column 1 of table_info is the column name. A refused name or a missing table yields no rows,
    // which erases any earlier entry and returns false.
    eachRow(*m_db, fill("PRAGMA table_info(%1)", {table}), {}, [&](const SqliteQuery::Row& row) {
        columns.insert(sqlColumnKey(row.textOrEmpty(1)));
        return true;
    });
    if (columns.empty()) {
        m_schema.erase(table);
        return false;
    }
    m_schema[table] = std::move(columns);
    return true;
}

bool SqlOperation::isFieldExist(const std::string& table, const std::string& column) {
    bool found = false;
    Lock lock(m_mutex);
    // The column check comes first, so an unknown column never reaches the query.
    if (!isColumnExist(table, column)) {
        return false;
    }
    // Here %1 is the column and %2 the table, hence the order of the names; one row with a
    // non-null value is enough.
    eachRow(*m_db, fill("SELECT 1 FROM %2 WHERE %1 IS NOT NULL LIMIT 1", {column, table}), {},
            [&](const SqliteQuery::Row&) {
                found = true;
                return false;
            });
    return found;
}

bool SqlOperation::isColumnExist(const std::string& table, const std::string& column) {
    Lock lock(m_mutex);
    auto known = m_schema.find(table);
    if (known != m_schema.end() && known->second.count(sqlColumnKey(column))) {
        return true;
    }
    // Not met yet: the schema answers (and is remembered).
    if (!isPlainName(table)) {
        return false;
    }
    // An unknown table goes through isTableExist, which also loads its columns; a known table
    // lacking this column is reloaded, since another connection may have added it.
    if (known == m_schema.end() ? !isTableExist(table) : !loadColumns(table)) {
        return false;
    }
    // The iterator is fetched again, since the load may have added the table's entry.
    known = m_schema.find(table);
    return known != m_schema.end() && known->second.count(sqlColumnKey(column)) > 0;
}

void SqlOperation::indexKeyColumns(const std::string& table, const std::list<std::string>& columns) {
    for (const auto& c : columns) {
        if (isKeyColumn(c)) {
            // Index names follow table_column_key, so sn on t gives t_sn_key; a failure is ignored
            // here, though run still empties the caches.
            run(fill("CREATE INDEX IF NOT EXISTS %1_%2_key ON %1(%2)", {table, c}), {});
        }
    }
}

std::list<std::string> SqlOperation::getFieldList(const std::string& table) {
    std::list<std::string> names;
    bool first = true;
    Lock lock(m_mutex);
    eachRow(*m_db, fill("PRAGMA table_info(%1)", {table}), {}, [&](const SqliteQuery::Row& row) {
        if (!first) {  // the first is ID
            names.push_back(row.textOrEmpty(1));
        }
        first = false;
        return true;
    });
    return names;
}

bool SqlOperation::insertNewField(const std::string& table, const std::string& column) {
    Lock lock(m_mutex);
    // Added columns are varchar(1000). Adding a column that already exists fails, returns false
    // and, through run, empties the caches.
    if (!run(fill("ALTER TABLE %1 ADD %2 varchar(1000)", {table, column}), {})) {
        return false;
    }
    // Only a table already cached is updated; an uncached one is loaded from the schema when next
    // asked.
    if (auto known = m_schema.find(table); known != m_schema.end()) {
        known->second.insert(sqlColumnKey(column));
    }
    indexKeyColumns(table, {column});
    return true;
}

bool SqlOperation::insertNewFieldList(const std::string& table, const std::list<std::string>& columns) {
    Lock lock(m_mutex);
    // Each column is tried on its own and failures are not reported; the result is always true.
    for (const auto& c : columns) {
        insertNewField(table, c);
    }
    return true;
}

std::list<std::string> SqlOperation::compareFieldList(const std::list<std::string>& present,
                                                      const std::list<std::string>& wanted) {
    std::list<std::string> missing;
    // Comparison is exact and case-sensitive; the result keeps the order of wanted and lists a
    // repeated absent name each time. Example: present {a,b}, wanted {b,c,C} gives {c,C}.
    for (const auto& w : wanted) {
        bool found = false;
        for (const auto& p : present) {
            if (p == w) {
                found = true;
                break;
            }
        }
        if (!found) {
            missing.push_back(w);
        }
    }
    return missing;
}

bool SqlOperation::deleteTable(const std::string& table) {
    Lock lock(m_mutex);
    m_schema.clear();  // SQLite matches the name without case
    m_rows.clear();
    // Both caches are emptied before the drop runs and stay empty even if it fails.
    return run(fill("drop table %1", {table}), {});
}

// ---- keyed writes ----

bool SqlOperation::Insert(const std::string& table, const std::list<std::string>& columns,
                          const std::vector<std::string>& values) {
    // One value per column and plain names are required, so placeholders and bound values always
    // match in number.
    if (columns.empty() || values.empty() || columns.size() != values.size() || !isPlainName(table) ||
        !allPlain(columns)) {
        return false;
    }
    const std::list<std::string> marks(columns.size(), "?");
    // A row inserted under a key replaces nothing cached but that key's row.
    std::string key;
    size_t i = 0;
    for (const auto& c : columns) {
        // The key comes from a column named sn in any case. Example: columns {"sn","Name"}, values
        // {"7","x"} give INSERT INTO t(sn,Name) VALUES(?,?) and drop only row "7" from the cache;
        // without an sn column the whole table's cache goes.
        if (sqlColumnKey(c) == "sn") key = values[i];
        ++i;
    }
    return write(substitute("INSERT INTO %1(%2) VALUES(%3)", {table, joined(columns, "", ","), joined(marks, "", ",")}),
                 values, table, key);
}

bool SqlOperation::updateData(const std::string& table, const std::string& column, const std::string& value,
                              const std::string& key) {
    if (key.empty()) {
        // Without a key the row with ID 1 is the target; when there is no such row nothing changes
        // and the statement still succeeds.
        return write(fill("UPDATE %1 SET %2 = ? WHERE ID='1'", {table, column}), {value}, table, key);
    }
    return write(fill("UPDATE %1 SET %2 = ? WHERE sn=?", {table, column}), {value, key}, table, key);
}

bool SqlOperation::updateDownloadCompleted(const std::string& table, const std::string& column,
                                           const std::string& value, const std::string& md5) {
    // An empty md5 targets the row with ID 1, as updateData does.
    if (md5.empty()) {
        return write(fill("UPDATE %1 SET %2 = ? WHERE ID='1'", {table, column}), {value}, table, std::string());
    }
    return firmwareUpgradeFailedDownloadingUpdateData(table, column, value, md5);
}

bool SqlOperation::firmwareUpgradeFailedDownloadingUpdateData(const std::string& table, const std::string& column,
                                                              const std::string& value, const std::string& md5) {
    // The empty key given to write drops the table's whole cache after an update addressed by
    // FirmwareMD5.
    return write(fill("UPDATE %1 SET %2 = ? WHERE FirmwareMD5=?", {table, column}), {value, md5}, table,
                 std::string());
}

bool SqlOperation::updateDataList(const std::string& table, const std::list<std::string>& columns,
                                  const std::vector<std::string>& values, const std::string& key) {
    if (columns.empty() || values.empty() || columns.size() != values.size() || !isPlainName(table) ||
        !allPlain(columns)) {
        return false;
    }
    // The key is bound after the values: columns {a,b} give update t set a=?,b=? where sn=? with
    // the values at 1..2 and the key at 3.
    std::vector<std::string> bound(values);
    bound.push_back(key);
    return write(substitute("update %1 set %2 where sn=?", {table, joined(columns, "=?", ",")}), bound, table, key);
}

void SqlOperation::insertNewRow(const std::string& table, const std::string& column, const std::string& value,
                                const std::string& key) {
    // A keyless row gets only the one column; a keyed row also gets sn, so keyed reads find it
    // later.
    if (key.empty()) {
        Insert(table, {column}, {value});
    } else {
        Insert(table, {"sn", column}, {key, value});
    }
}

void SqlOperation::InsertNewData(const std::string& table, const std::string& column, const std::string& value,
                                 const std::string& key) {
    Lock lock(m_mutex);
    insertNewField(table, column);  // fails harmlessly when the column exists
    // An empty key always updates the row with ID 1 and never inserts; a known key updates its
    // row; an unknown key inserts a new one.
    if (key.empty() || isFieldValueExist(table, "sn", key)) {
        updateData(table, column, value, key);
    } else {
        insertNewRow(table, column, value, key);
    }
}

bool SqlOperation::isFieldValueExist(const std::string& table, const std::string& column, const std::string& key) {
    bool found = false;
    Lock lock(m_mutex);
    // The match is on sn alone; the column only fills the select list, but a refused or missing
    // column makes the query fail and the answer false.
    eachRow(*m_db, fill("select %1 from %2 where sn=?", {column, table}), {key}, [&](const SqliteQuery::Row&) {
        found = true;
        return false;
    });
    return found;
}

bool SqlOperation::deleteRowData(const std::string& table, const std::string& key) {
    if (key.empty()) {
        // An empty key removes every row and drops the table's whole cache.
        return write(fill("delete from %1 where 1 = 1", {table}), {}, table, key);
    }
    return write(fill("delete from %1 where sn=?", {table}), {key}, table, key);
}

bool SqlOperation::deleteRowMD5Data(const std::string& table, const std::string& md5) {
    if (md5.empty()) {
        return write(fill("delete from %1 where 1 = 1", {table}), {}, table, std::string());
    }
    return write(fill("delete from %1 where FirmwareMD5=?", {table}), {md5}, table, std::string());
}

bool SqlOperation::renumberRowKeys(const std::string& table) {
    // Each row's new sn is the count of rows whose ID is at most its own, its 1-based position by
    // ID. Example: IDs 3, 5, 9 get "1", "2", "3"; the whole cache is dropped, since every key may
    // change.
    return write(fill("UPDATE %1 SET sn = CAST((SELECT COUNT(*) FROM %1 AS r WHERE r.ID <= %1.ID) AS TEXT)", {table}),
                 {}, table, std::string());
}

// ---- readers ----

std::string SqlOperation::getLastRowData(const std::string& table, const std::string& column) {
    // Keeps the last non-null value over all rows; with no ORDER BY, "last" is the order SQLite
    // returns them in.
    return readLast(fill("select %1 from %2", {column, table}), {}, true);
}

bool SqlOperation::cachedFieldValue(const std::string& table, const std::string& column, const std::string& key,
                                    std::string& value) const {
    // Consults the cache only and never touches the database or m_mutex.
    return m_rows.find(table, key, column, value);
}

std::string SqlOperation::getFiledDataFromValue(const std::string& table, const std::string& column,
                                                const std::string& key) {
    std::string value;
    // First tried without the lock, so a hit does not wait for a thread holding the store.
    if (m_rows.find(table, key, column, value)) {
        return value;
    }
    Lock lock(m_mutex);
    if (m_rows.find(table, key, column, value)) {
        return value;  // read by another thread meanwhile
    }
    const std::string sql = fill("select * from %1 where sn=?", {table});
    // A refused table or column returns empty without touching the cache; the hot-column record
    // comes only after this check.
    if (sql.empty() || !isPlainName(column)) {
        return std::string();
    }
    // The column joins the table's hot set for good, so each miss reads every column asked so far.
    // Example: asking Name, then Model for key "7" after a write stores a row holding both.
    std::set<std::string>& hot = m_hotColumns[KeyedRowCache::lower(table)];
    hot.insert(sqlColumnKey(column));
    // As a single-column read gives it: the value of the last matching row.
    KeyedRowCache::Row row;
    bool found = false;
    // select * gives every column, but only hot ones are kept, keyed in lower case; several rows
    // with the key overwrite one another, leaving the last.
    eachRow(*m_db, sql, {key}, [&](const SqliteQuery::Row& r) {
        KeyedRowCache::Row cells;
        for (int c = 0; c < r.columnCount(); ++c) {
            std::string name = sqlColumnKey(r.name(c));
            if (hot.count(name)) cells[std::move(name)] = r.textOrEmpty(c);
        }
        row = std::move(cells);
        found = true;
        return true;
    });
    if (!found) {
        return std::string();  // unknown keys are not kept
    }
    auto cell = row.find(sqlColumnKey(column));
    // A column the table lacks returns empty and stores nothing, so the next ask reads again.
    if (cell == row.end()) {
        return std::string();  // no such column
    }
    value = cell->second;
    // Long texts (program pages, capability documents) stay on disk only.
    for (auto it = row.begin(); it != row.end();) {
        // The answer is taken before long values are removed, so the caller still gets them; a
        // later ask for such a column misses and reads the row again.
        it = it->second.size() > kCachedValueMax ? row.erase(it) : std::next(it);
    }
    m_rows.store(table, key, std::move(row));
    return value;
}

std::string SqlOperation::getFiledDataFromMD5(const std::string& table, const std::string& column,
                                              const std::string& md5) {
    return readLast(fill("select %1 from %2 where FirmwareMD5=?", {column, table}), {md5}, false);
}

std::string SqlOperation::firmwareUpgradeFromValue(const std::string& table, const std::string& column,
                                                   const int& position) {
    std::string result;
    // SQLite reads a negative offset as 0, which would answer with the first row.
    if (position < 0) {
        return result;
    }
    Lock lock(m_mutex);
    eachRow(
        *m_db, fill("select %1 from %2 order by SpecifiedModelSort,PackageVersion limit ?,'1'", {column, table}), {},
        [&](const SqliteQuery::Row& row) {
            result = row.textOrEmpty(0);
            return true;
        },
        position);
    return result;
}

std::string SqlOperation::firmwareUpgradeFromValue(const std::string& table, const std::string& md5,
                                                   const std::string& column) {
    return readLast(fill("select %1 from %2 WHERE FirmwareMD5 = ?;", {column, table}), {md5}, false);
}

std::string SqlOperation::firmwareUpgradeNameFromValue(const std::string& table, const std::string& name,
                                                       const std::string& column) {
    return readLast(fill("select %1 from %2 WHERE PackageName = ?;", {column, table}), {name}, false);
}

std::string SqlOperation::firmwareUpgradeFromRows(const std::string& table) {
    // The count comes back as text, "0" for an empty table and empty when the table is missing.
    return readLast(fill("select count (*) from %1", {table}), {}, false);
}

std::list<std::string> SqlOperation::getValueFromField(const std::string& table, const std::string& column) {
    std::list<std::string> values;
    Lock lock(m_mutex);
    eachRow(*m_db, fill("select %1 from %2", {column, table}), {}, [&](const SqliteQuery::Row& row) {
        // Null cells are skipped, so the list may be shorter than the row count.
        if (auto v = row.text(0)) {
            values.push_back(std::move(*v));
        }
        return true;
    });
    return values;
}

SqlOperation::Rows SqlOperation::getAllDataFromTable(const std::string& table) {
    Rows rows;
    Lock lock(m_mutex);
    // getFieldList drops column 0, so cell c of a row maps to byIndex[c-1]; a missing table gives
    // no names and an empty result.
    const std::list<std::string> names = getFieldList(table);
    if (names.empty()) {
        return rows;
    }
    const std::vector<std::string> byIndex(names.begin(), names.end());
    eachRow(*m_db, fill("select * from %1", {table}), {}, [&](const SqliteQuery::Row& row) {
        std::map<std::string, std::string> entry;
        // The bound on byIndex stops at the shorter of the row and the name list.
        for (int c = 1; c < row.columnCount() && static_cast<size_t>(c) <= byIndex.size(); ++c) {
            entry.emplace(byIndex[static_cast<size_t>(c - 1)], row.textOrEmpty(c));  // column 0 is ID
        }
        rows.push_back(std::move(entry));
        return true;
    });
    return rows;
}
