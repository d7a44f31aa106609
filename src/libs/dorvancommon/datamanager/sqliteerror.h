// Failure of the SQLite wrapper: a file that cannot be opened or a statement
// that cannot be prepared. Carries SQLite's result code and message.
#pragma once

#include <stdexcept>
#include <string>

class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message);

    int code() const noexcept { return m_code; }

private:
    int m_code;
};
