// Holds the store for one logical record: other threads wait until it ends,
// and the statements inside run in one transaction. Nests.
#pragma once

#include <mutex>

class SqlOperation;

class SqlTransaction {
public:
    explicit SqlTransaction(SqlOperation& op);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

private:
    SqlOperation& m_op;
    std::lock_guard<std::recursive_mutex> m_lock;
    bool m_began;
};
