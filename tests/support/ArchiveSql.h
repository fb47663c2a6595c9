#pragma once
/// Setting up and reading back a Firebird database in tests, each call in a transaction of its
/// own that ends before the call returns.

#include <functional>
#include <string>
#include <vector>

#include "platform/firebird/Database.h"
#include "platform/firebird/Statement.h"

namespace corvane::test {

/// The administrator's credentials the test databases are made with.
fb::AttachmentOptions sysdbaOptions();

/// Runs `sql` and commits it.
void executeCommitted(fb::Database& database, const std::string& sql);

/// Calls `row` for every row of the query `sql`.
void forEachRow(fb::Database& database, const std::string& sql,
                const std::function<void(fb::Statement&)>& row);

/// The rows of the query `sql`, each as its fields' texts joined by '|'.
std::vector<std::string> rowsAsText(fb::Database& database, const std::string& sql);

/// The lines from line `first` on, joined by '\n'.
std::string joinLines(const std::vector<std::string>& lines, std::size_t first = 0);

}  // namespace corvane::test
