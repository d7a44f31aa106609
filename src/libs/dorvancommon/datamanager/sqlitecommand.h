// A statement that is run once for its effect (INSERT, UPDATE, DDL, ...).
#pragma once

#include "sqlitestatement.h"

class SqliteCommand : public SqliteStatement {
public:
    using SqliteStatement::SqliteStatement;

    // Runs the statement to completion (rows it yields are skipped); SQLite's
    // result code, SQLITE_DONE on success.
    int execute();
    // Rows changed by the last execute.
    int changes() const;
};
