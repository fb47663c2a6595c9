#pragma once
/// The table copier on its own: a fresh Firebird archive of the kind the test is run with
/// (embedded, or through the server on loopback), a SQLite source file reached through the
/// SQLite3 ODBC driver (or the PostgreSQL cluster of the test servers), the memo lines the copier
/// writes, all in a temporary folder. No main form is involved. Tests are written with TEST_P
/// and instantiated with `archiveKinds`.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "jobs/TableCopier.h"
#include "platform/firebird/Database.h"
#include "platform/firebird/Statement.h"
#include "platform/source/Connection.h"
#include "platform/source/Query.h"
#include "support/ArchiveKind.h"
#include "support/TempDir.h"

namespace corvane::test {

class CopierFixture : public ::testing::TestWithParam<ArchiveKind> {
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
    /// Copies the open `query` into `table`.
    jobs::CopyCounts copy(source::Query& query, const std::string& table);
    /// Opens `sql` on the source and copies it into `table`.
    jobs::CopyCounts copy(const std::string& sql, const std::string& table);
    /// The memo's lines from line `first` on, joined by '\n'.
    std::string memoText(std::size_t first = 0) const;

    /// Points the source connection at the PostgreSQL cluster listening on `port`.
    void usePostgres(const std::string& port);
    /// Runs an SQL script on that cluster with psql.
    void postgres(const std::string& script) const;

    /// A copier on the same archive and memo that sends at most `rowsPerBlock` rows a request.
    jobs::TableCopier copierWithBlocksOf(std::size_t rowsPerBlock);

    TempDir temp{"copier"};
    std::unique_ptr<TestArchive> testArchive;
    source::Connection sourceConnection;
    std::string sourceFile;
    std::string postgresPort;
    std::vector<std::string> memo;
    std::unique_ptr<jobs::TableCopier> copier;
};

}  // namespace corvane::test
