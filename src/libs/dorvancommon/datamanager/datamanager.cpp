/*
 * Maps the field vocabulary onto column names and reads and writes the nine tables through
 * SqlOperation's single connection. Write helpers check that the store is open and resolve the
 * field's column, then, inside one SqlTransaction, create the table or column as needed and update
 * or insert. Read helpers take the store's recursive mutex and ask only the schema before reading.
 * Grouped writes of terminal records wait in GroupedWrites until applyGroupedRows commits them;
 * writes, deletes and full reads of the terminal table drain them first, and keyed reads look at
 * them before the store.
 */
#include "datamanager.h"

#include <algorithm>
#include <list>
#include <vector>

#include "groupedwrites.h"
#include "kelmfunc.h"
#include "spdlogger.h"
#include "sqloperation.h"
#include "sqltransaction.h"

// Built from the same X-macro list as the enum, pairing each enumerator with its own spelling via
// #name, so DorvanFieldName::sn maps to "sn".
const std::map<DorvanFieldName, std::string> DataManager::m_fieldNameMap = {
#define DORVAN_FIELD_ENTRY(name) {DorvanFieldName::name, #name},
    DORVAN_FIELD_NAMES(DORVAN_FIELD_ENTRY)
#undef DORVAN_FIELD_ENTRY
};

namespace {

// Shorthand for the process-wide SqlOperation; every helper below goes through it.
SqlOperation& sql() { return SqlOperation::getInstance(); }

// Declared ahead because keyedRead uses it, while its definition comes after applyGroupedRows,
// which it registers.
GroupedWrites& grouped();

// Key column of every keyed table: a terminal's sn, a program id, a media path or an upgrade row
// number all go here. It must stay below m_fieldNameMap's definition, because namespace-scope
// objects in one file are initialized in order and getField would otherwise search an empty map.
const std::string g_snColumn = DataManager::getField(DorvanFieldName::sn);

// Page documents are stored with every apostrophe as U+2018; databases
// written before hold them that way.
const std::string g_apostrophe = "'";
// The three UTF-8 bytes of that character.
const std::string g_leftQuote = "\xE2\x80\x98";

// Every write and read helper asks this first, so a closed store logs once and does nothing.
bool isOpen() {
    if (!sql().getOpenStatus()) {
        DLOG_ERROR("database is not open");
        return false;
    }
    return true;
}

// The field's column, or the empty text (logged) when the store is closed or
// the field has no column: the operation then does nothing.
std::string openColumn(DorvanFieldName field) {
    // A closed store and an unknown field both come back as the empty text, which callers treat as
    // "skip".
    if (!isOpen()) {
        return std::string();
    }
    std::string column = DataManager::getField(field);
    if (column.empty()) {
        // The empty column is still returned; only the log differs from the closed case.
        DLOG_DEBUG("strFieldname is empty");
    }
    return column;
}

// The one row of a settings table: created with the column on first write,
// otherwise the row with ID 1.
void singleRowWrite(const char* table, DorvanFieldName field, const std::string& value) {
    const std::string column = openColumn(field);
    if (column.empty()) {
        return;
    }
    // Opened after the column check, so skipped calls open no transaction; it spans the existence
    // checks and the write, so no other writer can slip in between.
    SqlTransaction tx(sql());
    if (sql().isTableExist(table)) {
        // With the column in place, an update of row 1 is all either way;
        // asking the schema spares a scan of the column's values.
        if (sql().isColumnExist(table, column)) {
            sql().updateData(table, column, value, std::string());
        } else {
            sql().InsertNewData(table, column, value, std::string());
        }
    } else if (sql().creatTable(table, {column})) {
        sql().Insert(table, {column}, {value});
    } else {
        DLOG_ERROR("creat table is failed");
    }
}

// One column of the row whose sn is the key: updated when the row exists,
// otherwise inserted; the table and the column are created when missing.
void keyedWrite(const char* table, const std::string& key, DorvanFieldName field, const std::string& value) {
    const std::string column = openColumn(field);
    if (column.empty()) {
        return;
    }
    // The existence checks and the write share one transaction, as in singleRowWrite.
    SqlTransaction tx(sql());
    if (sql().isTableExist(table)) {
        if (sql().isColumnExist(table, column)) {
            // The row is found by its key in the sn column.
            if (sql().isFieldValueExist(table, column, key)) {
                sql().updateData(table, column, value, key);
            } else {
                sql().insertNewRow(table, column, value, key);
            }
        } else {
            sql().InsertNewData(table, column, value, key);
        }
        return;
    }
    // When the field is sn itself, the new table gets the key column once, and the row is inserted
    // with the key as its sn.
    const bool keyOnly = column == g_snColumn;  // a table cannot have sn twice
    // Otherwise the table starts with the key column and this one: for example, a first
    // setStringWithSN("A1", width, "1920") creates terminalinfo(sn, width) and inserts ("A1",
    // "1920").
    const bool created = keyOnly ? sql().creatTable(table, {g_snColumn}) : sql().creatTable(table, {g_snColumn, column});
    if (!created) {
        DLOG_ERROR("creat table is failed");
    } else if (keyOnly) {
        sql().Insert(table, {g_snColumn}, {key});
    } else {
        sql().Insert(table, {g_snColumn, column}, {key, value});
    }
}

// Runs a reader of one column when the table and the column exist; the
// empty text otherwise. A column without any value reads as the empty text
// anyway, so only the schema is asked, never the rows.
template <typename Read>
std::string readColumn(const char* table, DorvanFieldName field, Read read) {
    const std::string column = openColumn(field);
    if (column.empty()) {
        return std::string();
    }
    // A read needs no transaction: the store's lock keeps writers out.
    std::lock_guard<std::recursive_mutex> lock(sql().mutex());
    if (sql().isTableExist(table) && sql().isColumnExist(table, column)) {
        return read(column);
    }
    return std::string();
}

std::string singleRowRead(const char* table, DorvanFieldName field) {
    // The settings tables hold one row, so their last row is the row.
    return readColumn(table, field, [&](const std::string& column) { return sql().getLastRowData(table, column); });
}

std::string keyedRead(const char* table, const std::string& key, DorvanFieldName field) {
    // A write handed over and not yet committed answers first; a record read
    // before and not written since answers without the store's lock.
    const std::string column = DataManager::getField(field);
    std::string cached;
    // Pending grouped cells are newer than anything committed, so they are asked first; the
    // store's record cache comes second.
    if (grouped().find(table, key, column, cached) || sql().cachedFieldValue(table, column, key, cached)) {
        return cached;
    }
    return readColumn(table, field,
                      [&](const std::string& column) { return sql().getFiledDataFromValue(table, column, key); });
}

std::string positionalRead(const char* table, const int& position, DorvanFieldName field) {
    return readColumn(table, field, [&](const std::string& column) {
        // The position overload takes the column before the number.
        return sql().firmwareUpgradeFromValue(table, column, position);
    });
}

// Column of the last row whose FirmwareMD5 is the digest.
std::string md5Read(const char* table, const std::string& md5, DorvanFieldName field) {
    return readColumn(table, field,
                      [&](const std::string& column) { return sql().firmwareUpgradeFromValue(table, md5, column); });
}

// Sets the column of every row whose FirmwareMD5 is the digest; creates
// nothing, and writes nothing while no row holds a value in the column.
void md5Update(const char* table, const std::string& md5, DorvanFieldName field, const std::string& value) {
    const std::string column = openColumn(field);
    if (column.empty()) {
        return;
    }
    SqlTransaction tx(sql());
    // isFieldExist, not isColumnExist, is what makes a column with no values a no-op, as the
    // comment above states.
    if (sql().isTableExist(table) && sql().isFieldExist(table, column)) {
        sql().firmwareUpgradeFailedDownloadingUpdateData(table, column, value, md5);
    }
}

// Several columns of the row whose sn is the key, in one transaction: the
// row is updated when it exists, inserted otherwise; the table and missing
// columns are created.
void writeRow(const std::string& table, const std::string& sn, const std::list<std::string>& columns,
              const std::vector<std::string>& texts) {
    // Column additions and the row write commit together or not at all.
    SqlTransaction tx(sql());
    if (sql().isTableExist(table)) {
        // Known columns are answered without asking the schema.
        std::list<std::string> missing;
        for (const auto& column : columns) {
            if (!sql().isColumnExist(table, column)) {
                missing.push_back(column);
            }
        }
        if (!missing.empty()) {
            sql().insertNewFieldList(table, missing);
        }
        // columns and texts pair by position; the branch chosen depends only on whether the sn
        // already has a row.
        if (sql().isFieldValueExist(table, g_snColumn, sn)) {
            sql().updateDataList(table, columns, texts, sn);
        } else {
            sql().Insert(table, columns, texts);
        }
    } else if (sql().creatTable(table, columns)) {
        sql().Insert(table, columns, texts);
    } else {
        DLOG_ERROR("creat table is failed");
    }
}

// Each batch entry pairs a (table, sn) with its column-to-text cells.
void applyGroupedRows(const GroupedWrites::Batch& batch) {
    if (!isOpen()) {
        // With the store closed, the whole batch is logged and lost; close drains before closing
        // for this reason.
        DLOG_ERROR("grouped store writes of {} records dropped: the store is closed", batch.size());
        return;
    }
    // One transaction for the whole batch, so a group of records costs one commit.
    SqlTransaction tx(sql());
    for (const auto& [row, cells] : batch) {
        // An answer arriving after its terminal was deleted adds no record.
        if (!sql().isTableExist(row.first) || !sql().isFieldValueExist(row.first, g_snColumn, row.second)) {
            DLOG_INFO("grouped write of a record that is gone dropped");
            continue;
        }
        std::list<std::string> columns;
        std::vector<std::string> texts;
        for (const auto& [column, text] : cells) {
            columns.push_back(column);
            texts.push_back(text);
        }
        writeRow(row.first, row.second, columns, texts);
    }
}

// Every use of GroupedWrites goes through here, so the apply function is registered before the
// first write or drain.
GroupedWrites& grouped() {
    // A function-local static runs its initializer once even under concurrent first calls; the
    // comma expression registers the function and yields true.
    static const bool ready = (sql().groupedWrites().setApply(&applyGroupedRows), true);
    (void)ready;
    return sql().groupedWrites();
}

// The row count as text from firmwareUpgradeFromRows; the empty text when the store is closed or
// the table is missing.
std::string rowCount(const char* table) {
    if (!isOpen()) {
        return std::string();
    }
    std::lock_guard<std::recursive_mutex> lock(sql().mutex());
    if (!sql().isTableExist(table)) {
        return std::string();
    }
    return sql().firmwareUpgradeFromRows(table);
}

}  // namespace

// ---- opening, vocabulary ----

DataManager& DataManager::getInstance() {
    // Constructed on first call; the object holds no state of its own.
    static DataManager instance;
    return instance;
}

bool DataManager::init(const std::string& directory, const std::string& name) {
    // The file is plain SQLite; the connection takes no password.
    if (!sql().Open(directory + name, std::string())) {
        return false;
    }
    // Earlier runs may have left gaps in the started-download keys, which
    // the next "row count + 1" would hit.
    SqlTransaction tx(sql());
    if (sql().isTableExist(m_tbFirmwareUpgradeFailedDownloadingForm)) {
        sql().renumberRowKeys(m_tbFirmwareUpgradeFailedDownloadingForm);
    }
    return true;
}

int DataManager::close() {
    // Gathered writes are committed while the connection is still open; otherwise applyGroupedRows
    // would find it closed and drop them.
    grouped().drain();
    return sql().close();
}

bool DataManager::removeTable(const std::string& table) {
    // Only the nine names listed here can be dropped; any other text returns false without
    // touching the store.
    for (const char* known : {m_tbCommonConfig, m_tbTerminalInfo, m_tbProgramInfo, m_tbMediaInfo,
                              m_tbRegistrationLoginForm, m_tbFirmwareUpgradeForm, m_tbFirmwareUpgradeDownloadedForm,
                              m_tbFirmwareUpgradeFailedDownloadingForm, m_tbBindingTerminalInfo}) {
        if (table == known) {
            // Drained first, so no gathered write for this table is still waiting when it goes.
            grouped().drain();
            return sql().deleteTable(table);
        }
    }
    return false;
}

std::string DataManager::getField(DorvanFieldName field) {
    auto it = m_fieldNameMap.find(field);
    // An unknown value gives the empty text, which the write helpers treat as a no-op.
    return it == m_fieldNameMap.end() ? std::string() : it->second;
}

// Boolean readers compare with "1" only, so any other stored text reads as false.
std::string DataManager::bool2string(bool value) { return value ? "1" : "0"; }

// ---- settings and cloud login state ----

void DataManager::setString(DorvanFieldName field, const std::string& value) {
    // Settings live in commonconfig's single row.
    singleRowWrite(m_tbCommonConfig, field, value);
}

std::string DataManager::getString(DorvanFieldName field) { return singleRowRead(m_tbCommonConfig, field); }

// The table is dropped whole; the next clouldSetString creates it again with its first column.
bool DataManager::deleteRegistrationLoginForm() { return sql().deleteTable(m_tbRegistrationLoginForm); }

std::string DataManager::clouldGetString(DorvanFieldName field) {
    return singleRowRead(m_tbRegistrationLoginForm, field);
}

void DataManager::clouldSetString(DorvanFieldName field, const std::string& value) {
    singleRowWrite(m_tbRegistrationLoginForm, field, value);
}

// ---- terminal records ----

void DataManager::setBoolWithSN(const std::string& sn, DorvanFieldName field, bool value) {
    setStringWithSN(sn, field, bool2string(value));
}

void DataManager::setIntWithSN(const std::string& sn, DorvanFieldName field, int value) {
    setStringWithSN(sn, field, std::to_string(value));
}

void DataManager::setStringWithSN(const std::string& sn, DorvanFieldName field, const std::string& value) {
    // Drained first, so an older grouped value for the same cell cannot commit later and overwrite
    // this direct write.
    grouped().drain();
    keyedWrite(m_tbTerminalInfo, sn, field, value);
}

void DataManager::setMapValueFromSN(const std::string& sn, const std::map<DorvanFieldName, std::string>& values) {
    // writeRow itself does not check whether the store is open, so the check is made here.
    if (!isOpen()) {
        return;
    }
    grouped().drain();
    std::list<std::string> columns;
    std::vector<std::string> texts;
    // The map is ordered by field, and columns and texts are filled in step, keeping writeRow's
    // pairs aligned.
    for (const auto& [field, text] : values) {
        columns.push_back(getField(field));
        texts.push_back(text);
    }
    writeRow(m_tbTerminalInfo, sn, columns, texts);
}

void DataManager::setMapValueFromSNGrouped(const std::string& sn,
                                           const std::map<DorvanFieldName, std::string>& values) {
    std::map<std::string, std::string> cells;
    // Unknown fields are dropped, and the map keyed by column keeps one text per column.
    for (const auto& [field, text] : values) {
        const std::string column = getField(field);
        if (!column.empty()) cells[column] = text;
    }
    // Nothing is queued for an empty result; whether the store is open is only checked when the
    // batch is applied.
    if (!cells.empty()) grouped().write(m_tbTerminalInfo, sn, cells);
}

void DataManager::drainGroupedWrites() { grouped().drain(); }

uint64_t DataManager::groupedCommits() { return grouped().commits(); }

IDataManager::Rows DataManager::getAllDataFromSNTable() {
    // Drained first, so the rows returned include every gathered write.
    grouped().drain();
    return sql().getAllDataFromTable(m_tbTerminalInfo);
}

bool DataManager::getBoolFromSN(const std::string& sn, DorvanFieldName field) {
    return getStringFromSN(sn, field) == "1";
}

int DataManager::getIntFromSN(const std::string& sn, DorvanFieldName field) {
    // A number outside int's range does not survive the narrowing cast.
    return static_cast<int>(stringToLongLong(getStringFromSN(sn, field)));
}

std::string DataManager::getStringFromSN(const std::string& sn, DorvanFieldName field) {
    // No drain here: keyedRead consults pending grouped cells itself.
    return keyedRead(m_tbTerminalInfo, sn, field);
}

bool DataManager::deleteDataFromSN(const std::string& sn) {
    // Drained first, so no gathered cell for this sn is left waiting after its row is gone.
    grouped().drain();
    return sql().deleteRowData(m_tbTerminalInfo, sn);
}

// Unlike setBoolWithSN, this only touches an existing row: it creates no table or row and ignores
// an empty sn, but adds the column when it is missing.
void DataManager::updateBoolWithSN(const std::string& sn, DorvanFieldName field, bool value) {
    const std::string column = openColumn(field);
    if (column.empty() || sn.empty()) {
        return;
    }
    const char* table = m_tbTerminalInfo;
    grouped().drain();
    SqlTransaction tx(sql());
    if (!sql().isTableExist(table) || !sql().isFieldValueExist(table, g_snColumn, sn)) {
        return;
    }
    if (!sql().isColumnExist(table, column)) {
        sql().insertNewField(table, column);
    }
    sql().updateData(table, column, bool2string(value), sn);
}

void DataManager::batch(const std::function<void()>& work) {
    // Pending grouped writes are committed first, then work runs with one transaction open around
    // it.
    grouped().drain();
    SqlTransaction tx(sql());
    work();
}

// ---- cloud-bound terminals ----

void DataManager::setBoolWithBindingSN(const std::string& sn, DorvanFieldName field, bool value) {
    setStringWithBindingSN(sn, field, bool2string(value));
}

void DataManager::setIntWithBindingSN(const std::string& sn, DorvanFieldName field, int value) {
    setStringWithBindingSN(sn, field, std::to_string(value));
}

void DataManager::setStringWithBindingSN(const std::string& sn, DorvanFieldName field, const std::string& value) {
    // Grouped writes only target terminalinfo, so the binding table needs no drain.
    keyedWrite(m_tbBindingTerminalInfo, sn, field, value);
}

bool DataManager::getBoolFromBindingSN(const std::string& sn, DorvanFieldName field) {
    return getStringFromSNBindingSN(sn, field) == "1";
}

int DataManager::getIntFromSNBindingSN(const std::string& sn, DorvanFieldName field) {
    return static_cast<int>(stringToLongLong(getStringFromSNBindingSN(sn, field)));
}

std::string DataManager::getStringFromSNBindingSN(const std::string& sn, DorvanFieldName field) {
    return keyedRead(m_tbBindingTerminalInfo, sn, field);
}

bool DataManager::deleteDataFromBindingSN(const std::string& sn) {
    return sql().deleteRowData(m_tbBindingTerminalInfo, sn);
}

IDataManager::Rows DataManager::getAllDataFromBindingSNTable() {
    return sql().getAllDataFromTable(m_tbBindingTerminalInfo);
}

// ---- programs and media digests ----

void DataManager::setStringWithProgramID(long long id, DorvanFieldName field, const std::string& value) {
    if (field == DorvanFieldName::PLAYLIST) {
        // Apostrophes are stored as U+2018, so a playlist text like it's is stored with U+2018 in
        // its place.
        keyedWrite(m_tbProgramInfo, std::to_string(id), field, replaceSpecifyString(value, g_apostrophe, g_leftQuote));
    } else {
        keyedWrite(m_tbProgramInfo, std::to_string(id), field, value);
    }
}

std::string DataManager::getStringFromProgramID(long long id, DorvanFieldName field) {
    std::string text = keyedRead(m_tbProgramInfo, std::to_string(id), field);
    if (field == DorvanFieldName::PLAYLIST) {
        // The swap is undone on read, so a genuine U+2018 in a stored playlist also comes back as
        // an apostrophe.
        return replaceSpecifyString(std::move(text), g_leftQuote, g_apostrophe);
    }
    return text;
}

// The result of the delete is not passed on.
void DataManager::deleteDataFromProgramID(long long id) { sql().deleteRowData(m_tbProgramInfo, std::to_string(id)); }

long long DataManager::getMaxProgramID() {
    const std::vector<long long> ids = getProgramIDs();
    // The largest id, since the list is sorted ascending; 0 when there are none.
    return ids.empty() ? 0 : ids.back();
}

std::vector<long long> DataManager::getProgramIDs() {
    std::vector<long long> ids;
    for (const auto& key : sql().getValueFromField(m_tbProgramInfo, g_snColumn)) {
        const long long id = stringToLongLong(key);
        // Keys below 1 are skipped; after sorting and removing duplicates, keys "3", "1", "3" give
        // [1, 3].
        if (id >= 1) ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

void DataManager::setMD5WithMediaPath(const std::string& path, const std::string& md5) {
    // The outer transaction groups the digest write and the clearing of size and time.
    SqlTransaction tx(sql());
    keyedWrite(m_tbMediaInfo, path, DorvanFieldName::MEDIA_MD5, md5);
    // A size and time left from an earlier digest would vouch for this one.
    for (DorvanFieldName field : {DorvanFieldName::MEDIA_SIZE, DorvanFieldName::MEDIA_MODIFY_TIME}) {
        // The size and time are cleared only where their columns exist, so this never creates
        // them.
        if (sql().isColumnExist(m_tbMediaInfo, getField(field))) keyedWrite(m_tbMediaInfo, path, field, std::string());
    }
}

void DataManager::setMediaDigest(const std::string& path, const MediaDigest& digest) {
    // All three parts of the digest commit together.
    SqlTransaction tx(sql());
    keyedWrite(m_tbMediaInfo, path, DorvanFieldName::MEDIA_MD5, digest.md5);
    keyedWrite(m_tbMediaInfo, path, DorvanFieldName::MEDIA_SIZE, digest.size);
    keyedWrite(m_tbMediaInfo, path, DorvanFieldName::MEDIA_MODIFY_TIME, digest.modifyTime);
}

IDataManager::MediaDigest DataManager::getMediaDigest(const std::string& path) {
    // Held across the three reads so no writer changes the record between them; the mutex is
    // recursive, so the reads can take it again.
    std::lock_guard<std::recursive_mutex> lock(sql().mutex());
    MediaDigest digest;
    digest.md5 = keyedRead(m_tbMediaInfo, path, DorvanFieldName::MEDIA_MD5);
    digest.size = keyedRead(m_tbMediaInfo, path, DorvanFieldName::MEDIA_SIZE);
    digest.modifyTime = keyedRead(m_tbMediaInfo, path, DorvanFieldName::MEDIA_MODIFY_TIME);
    return digest;
}

std::string DataManager::getMD5FromMediaPath(const std::string& path) {
    return keyedRead(m_tbMediaInfo, path, DorvanFieldName::MEDIA_MD5);
}

bool DataManager::deleteDataFromMediaPath(const std::string& path) { return sql().deleteRowData(m_tbMediaInfo, path); }

// ---- upgrade packages ----

void DataManager::firmwareUpgradeSetString(long long row, DorvanFieldName field, const std::string& value) {
    // Upgrade rows are keyed by their number as text in the sn column.
    keyedWrite(m_tbFirmwareUpgradeForm, std::to_string(row), field, value);
}

bool DataManager::deleteFirmwareUpgradeForm() { return sql().deleteTable(m_tbFirmwareUpgradeForm); }

void DataManager::firmwareUpgradeFailedDownloadingSetString(long long row, DorvanFieldName field,
                                                            const std::string& value) {
    keyedWrite(m_tbFirmwareUpgradeFailedDownloadingForm, std::to_string(row), field, value);
}

void DataManager::firmwareUpgradeDownloadedSetString(long long row, DorvanFieldName field, const std::string& value) {
    keyedWrite(m_tbFirmwareUpgradeDownloadedForm, std::to_string(row), field, value);
}

void DataManager::firmwareUpgradeDownloadedSetString(const std::string& md5, DorvanFieldName field,
                                                     const std::string& value) {
    md5Update(m_tbFirmwareUpgradeDownloadedForm, md5, field, value);
}

// The number of downloaded-package rows as text.
std::string DataManager::firmwareUpgradeDownloadedGetRowsString() { return rowCount(m_tbFirmwareUpgradeDownloadedForm); }

std::string DataManager::firmwareUpgradeDownloadedGetString(const std::string& md5) {
    const char* table = m_tbFirmwareUpgradeDownloadedForm;
    // Only the FirmwareMD5 column's presence is checked before the lookup by digest.
    return readColumn(table, DorvanFieldName::FirmwareMD5,
                      [&](const std::string& column) { return sql().getFiledDataFromMD5(table, column, md5); });
}

std::string DataManager::firmwareUpgradeDownloadedGetString(const int& position, DorvanFieldName field) {
    return positionalRead(m_tbFirmwareUpgradeDownloadedForm, position, field);
}

std::string DataManager::firmwareUpgradeFailedDownloadingGetString(const std::string& md5, DorvanFieldName field) {
    return md5Read(m_tbFirmwareUpgradeFailedDownloadingForm, md5, field);
}

void DataManager::firmwareUpgradeFailedDownloadingSetString(const std::string& md5, DorvanFieldName field,
                                                            const std::string& value) {
    md5Update(m_tbFirmwareUpgradeFailedDownloadingForm, md5, field, value);
}

std::string DataManager::firmwareUpgradeFailedDownloadingGetRowsString() {
    return rowCount(m_tbFirmwareUpgradeFailedDownloadingForm);
}

std::string DataManager::firmwareUpgradeGetString(const int& position, DorvanFieldName field) {
    return positionalRead(m_tbFirmwareUpgradeForm, position, field);
}

std::string DataManager::firmwareUpgradeGetString(const std::string& md5, DorvanFieldName field) {
    return md5Read(m_tbFirmwareUpgradeForm, md5, field);
}

std::string DataManager::firmwareUpgradeNameGetString(const std::string& name, DorvanFieldName field) {
    const char* table = m_tbFirmwareUpgradeForm;
    // The package name is passed before the column, like the digest overloads.
    return readColumn(table, field, [&](const std::string& column) {
        return sql().firmwareUpgradeNameFromValue(table, name, column);
    });
}

std::string DataManager::firmwareUpgradeGetRowsString() { return rowCount(m_tbFirmwareUpgradeForm); }

bool DataManager::deleteDataFromMD5(const std::string& md5) {
    // Only the failed-downloading table is searched by digest here.
    const char* table = m_tbFirmwareUpgradeFailedDownloadingForm;
    SqlTransaction tx(sql());
    // The delete and the renumbering share one transaction, so no reader sees a gap in the keys.
    const bool deleted = sql().deleteRowMD5Data(table, md5);
    if (deleted) {
        // Keep the keys 1..count so the next append at "count + 1" adds a row
        // instead of overwriting the last one.
        sql().renumberRowKeys(table);
    }
    return deleted;
}
