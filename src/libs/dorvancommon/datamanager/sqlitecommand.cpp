/*
 * Runs a pooled statement for its effect; changes() reads the count from the connection.
 */
#include "sqlitecommand.h"

#include <sqlite3.h>

#include "sqlitedatabase.h"

int SqliteCommand::execute() {
    int rc;
    do {
        rc = sqlite3_step(m_stmt);
    } while (rc == SQLITE_ROW);
    sqlite3_reset(m_stmt);
    return rc;
}

int SqliteCommand::changes() const { return sqlite3_changes(m_db.handle()); }
