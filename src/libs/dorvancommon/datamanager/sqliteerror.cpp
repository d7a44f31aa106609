/*
 * Builds SqliteError, keeping SQLite's result code beside the message.
 */
#include "sqliteerror.h"

SqliteError::SqliteError(int code, const std::string& message) : std::runtime_error(message), m_code(code) {}
