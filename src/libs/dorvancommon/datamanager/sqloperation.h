// The store's one SQLite connection and every statement the data manager
// needs. Callers name tables and columns (always the store's own constants,
// checked to be plain identifiers) and pass values as text; every value is
// bound as a parameter. Readers return their result by value, so concurrent
// readers never share a buffer. Every operation holds the layer's lock, and a
// SqlTransaction holds it across several operations.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "keyedrowcache.h"

class GroupedWrites;

class SqliteDatabase;

class SqlOperation {
public:
    using Rows = std::list<std::map<std::string, std::string>>;

    static SqlOperation& getInstance();
    ~SqlOperation();
    SqlOperation(const SqlOperation&) = delete;
    SqlOperation& operator=(const SqlOperation&) = delete;

    // Opens (creating when missing) the file in serialized mode; an open
    // connection is closed first. The password is not used: the file is plain.
    bool Open(const std::string& path, const std::string& password);
    int close();
    bool getOpenStatus();

    // Schema.
    bool creatTable(const std::string& table, const std::list<std::string>& columns);
    bool isTableExist(const std::string& table);
    // True when the column exists and some row holds a value in it.
    bool isFieldExist(const std::string& table, const std::string& column);
    // True when the table has the column, whatever its rows hold; reads no row.
    bool isColumnExist(const std::string& table, const std::string& column);
    std::list<std::string> getFieldList(const std::string& table);
    bool insertNewField(const std::string& table, const std::string& column);
    bool insertNewFieldList(const std::string& table, const std::list<std::string>& columns);
    static std::list<std::string> compareFieldList(const std::list<std::string>& present,
                                                   const std::list<std::string>& wanted);
    bool deleteTable(const std::string& table);

    // Keyed writes.
    bool Insert(const std::string& table, const std::list<std::string>& columns,
                const std::vector<std::string>& values);
    bool updateData(const std::string& table, const std::string& column, const std::string& value,
                    const std::string& key);
    bool updateDownloadCompleted(const std::string& table, const std::string& column, const std::string& value,
                                 const std::string& md5);
    bool firmwareUpgradeFailedDownloadingUpdateData(const std::string& table, const std::string& column,
                                                    const std::string& value, const std::string& md5);
    bool updateDataList(const std::string& table, const std::list<std::string>& columns,
                        const std::vector<std::string>& values, const std::string& key);
    void insertNewRow(const std::string& table, const std::string& column, const std::string& value,
                      const std::string& key);
    void InsertNewData(const std::string& table, const std::string& column, const std::string& value,
                       const std::string& key);
    bool isFieldValueExist(const std::string& table, const std::string& column, const std::string& key);
    bool deleteRowData(const std::string& table, const std::string& key);
    bool deleteRowMD5Data(const std::string& table, const std::string& md5);
    // Gives the rows the keys "1", "2", ... in insertion order, so that the key
    // "row count + 1" never names a row that exists.
    bool renumberRowKeys(const std::string& table);

    // Readers.
    std::string getLastRowData(const std::string& table, const std::string& column);
    // Served from the row cache when the row was read before and not written
    // since; a miss reads the row once for every column asked so far.
    std::string getFiledDataFromValue(const std::string& table, const std::string& column, const std::string& key);
    // The cached value alone, without the store's lock; false on a miss.
    bool cachedFieldValue(const std::string& table, const std::string& column, const std::string& key,
                          std::string& value) const;
    size_t cachedRows() const { return m_rows.rows(); }
    std::string getFiledDataFromMD5(const std::string& table, const std::string& column, const std::string& md5);
    std::string firmwareUpgradeFromValue(const std::string& table, const std::string& column, const int& position);
    std::string firmwareUpgradeFromValue(const std::string& table, const std::string& md5,
                                         const std::string& column);
    std::string firmwareUpgradeNameFromValue(const std::string& table, const std::string& name,
                                             const std::string& column);
    std::string firmwareUpgradeFromRows(const std::string& table);
    std::list<std::string> getValueFromField(const std::string& table, const std::string& column);
    Rows getAllDataFromTable(const std::string& table);

    // Record writes committed together (set up and used by the data manager);
    // lives as long as the connection and commits what is left at its end.
    GroupedWrites& groupedWrites() { return *m_grouped; }

    // For SqlTransaction: the layer's lock and the outermost BEGIN/COMMIT.
    std::recursive_mutex& mutex() { return m_mutex; }
    bool beginTransaction();
    void endTransaction();

private:
    SqlOperation();

    bool run(const std::string& sql, const std::vector<std::string>& values);
    // run, then drops what the statement may have changed from the row cache
    // (the row of the key, the whole table without one), under one lock.
    bool write(const std::string& sql, const std::vector<std::string>& values, const std::string& table,
               const std::string& key);
    // Value of the last row the query yields; with skipNull, nulls leave the
    // earlier value in place.
    std::string readLast(const std::string& sql, const std::vector<std::string>& values, bool skipNull);

    // Indexes those of the columns rows are addressed by (created when missing).
    void indexKeyColumns(const std::string& table, const std::list<std::string>& columns);
    // Reads the table's columns from the schema into m_schema (nothing when
    // the table does not exist); true when the table exists.
    bool loadColumns(const std::string& table);

    // The columns (lower case: SQLite compares them without case) of every
    // table this connection has met, by the table's name as it was found, so
    // that a store of a known column asks the schema nothing. Only what
    // exists is kept; a name not found here is asked of the schema, which
    // also sees what another connection added.
    std::map<std::string, std::set<std::string>> m_schema;

    std::unique_ptr<SqliteDatabase> m_db;
    std::recursive_mutex m_mutex;
    KeyedRowCache m_rows;
    // Per table, the (lower-case) columns keyed reads have asked for: what a
    // cached row keeps, so large documents of a record never enter memory.
    std::map<std::string, std::set<std::string>> m_hotColumns;
    std::unique_ptr<GroupedWrites> m_grouped;
    int m_txDepth = 0;
};
