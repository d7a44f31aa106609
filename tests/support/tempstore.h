// A fresh store in a temporary directory for each test, opened through
// DataManager::getInstance() and closed and removed afterwards. rawQuery and
// rawExec read and write the same file over a second, plain connection, to
// check what lands on disk or to build a file as an older kit left it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dorvan_test {

class TempStore : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The directory (ending in "/") and the database path.
    std::string dir() const { return m_dir; }
    std::string dbPath() const { return m_dir + "dorvancore.db"; }

    // Rows of a statement as texts (NULL as "<null>").
    std::vector<std::vector<std::string>> rawQuery(const std::string& sql) const;
    void rawExec(const std::string& sql) const;
    // The CREATE text SQLite keeps for a table, "" when it does not exist.
    std::string createText(const std::string& table) const;

private:
    std::string m_dir;
};

}  // namespace dorvan_test
