#pragma once
/// A controller wired for the transfer jobs: a recording desktop, a fresh embedded Firebird
/// archive and a SQLite source file reached through the SQLite3 ODBC driver, all in a temporary
/// folder that also holds the parameter file.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/TSincroForm.h"
#include "platform/firebird/Statement.h"
#include "support/RecordingDesktop.h"
#include "support/TempDir.h"

namespace corvane::test {

class JobsFixture : public ::testing::Test {
protected:
    void SetUp() override;

    /// Runs an SQL script on the SQLite source file with the sqlite3 program.
    void sqlite(const std::string& script) const;
    /// Runs one statement on the archive in a transaction of its own, committed.
    void archive(const std::string& sql);
    /// Runs a query on the archive and calls `row` on the statement for every row.
    void forEachArchiveRow(const std::string& sql, const std::function<void(fb::Statement&)>& row);
    /// The archive rows of a query, each as its fields' texts joined by '|'.
    std::vector<std::string> archiveRows(const std::string& sql);
    /// Opens `sql` on the source and copies it into `table`.
    void copy(const std::string& sql, const std::string& table);
    /// Writes the parameter file beside the "executable".
    void writeParameters(const std::string& text) const;
    /// The memo's lines from line `first` on, joined by '\n'.
    std::string memoText(std::size_t first = 0) const;

    /// Points the source connection at the PostgreSQL cluster listening on `port`.
    void usePostgres(const std::string& port);
    /// Runs an SQL script on that cluster with psql.
    void postgres(const std::string& script) const;

    TempDir temp{"jobs"};
    test::RecordingDesktop desktop;
    std::unique_ptr<TSincroForm> form;
    std::string sourceFile;
    std::string postgresPort;
};

}  // namespace corvane::test
