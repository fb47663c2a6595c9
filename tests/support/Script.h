#pragma once
/// Feeding a script to a command-line client (sqlite3, psql) on its standard input.

#include <string>

namespace corvane::test {

/// Runs `command` through the shell with `script` on its standard input; throws
/// std::runtime_error naming the command and the script when it does not end with status 0.
void runScript(const std::string& command, const std::string& script);

/// What `command`, run through the shell, writes to its standard output; throws
/// std::runtime_error naming the command when it does not end with status 0.
std::string readCommand(const std::string& command);

/// The script run by the sqlite3 client on the database file `file`, stopping at the first error.
void runSqlite(const std::string& file, const std::string& script);

/// The script run by psql on `database` of the cluster at CORVANE_PG_PORT, stopping at the first
/// error.
void runPostgres(const std::string& script, const std::string& database = "corvane_test");

/// What one SQL statement run by psql on `database` of that cluster returns, unaligned: each
/// row's fields joined by '|', each row ending with a line feed.
std::string readPostgres(const std::string& sql, const std::string& database = "corvane_test");

}  // namespace corvane::test
