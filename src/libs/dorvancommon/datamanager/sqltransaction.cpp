/*
 * Locks the store's mutex first, then begins a nested transaction; the destructor ends it only
 * when that begin succeeded.
 */
#include "sqltransaction.h"

#include "sqloperation.h"

SqlTransaction::SqlTransaction(SqlOperation& op) : m_op(op), m_lock(op.mutex()), m_began(op.beginTransaction()) {}

SqlTransaction::~SqlTransaction() {
    if (m_began) {
        m_op.endTransaction();
    }
}
