#pragma once
/// Setting up and reading back a Firebird database in tests, each call in a transaction of its
/// own that ends before the call returns.

#include <functional>
#include <string>
#include <utility>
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

/// The rows of the query `sql`, each as its fields' texts joined by '|', a NULL written as
/// `nullText`.
std::vector<std::string> rowsAsText(fb::Database& database, const std::string& sql,
                                    const std::string& nullText = "");

/// A database file on the embedded engine reached for one call at a time: each call attaches,
/// works in transactions of its own and detaches, so that a program run as another process can
/// open the file between calls. The file goes with the test's folder.
class ArchiveFile {
public:
    explicit ArchiveFile(std::string path) : file(std::move(path)) {}

    /// Creates the database and runs `statements` in it, each committed.
    void create(const std::vector<std::string>& statements = {}) const;
    /// Runs `statements` in the existing database, each committed.
    void run(const std::vector<std::string>& statements) const;
    /// The rows of the query `sql`, as rowsAsText gives them.
    std::vector<std::string> rows(const std::string& sql, const std::string& nullText = "") const;

private:
    std::string file;
};

/// The lines from line `first` on, joined by '\n'.
std::string joinLines(const std::vector<std::string>& lines, std::size_t first = 0);

}  // namespace corvane::test
