#pragma once
/// The fixture of every test that needs a temporary archive: a folder named after the test and
/// in it a fresh Firebird database of the kind the test runs on, removed when the test ends.
/// A TEST_F runs on the embedded engine; a TEST_P instantiated with `archiveKinds` runs on the
/// embedded engine and through the server on loopback. A server test without a configured
/// server is skipped, or fails when CORVANE_REQUIRE_SERVERS is 1.
///
/// The archive is made when the fixture is constructed, so that a derived constructor can lay
/// out its tables; the skip happens in SetUp, which a derived SetUp calls first.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/firebird/Database.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "support/ArchiveKind.h"
#include "support/TempDir.h"

namespace corvane::test {

class ArchiveFixture : public ::testing::TestWithParam<ArchiveKind> {
protected:
    ArchiveFixture();
    void SetUp() override;

    /// The kind of the test's archive: its parameter for a TEST_P, the embedded engine otherwise.
    static ArchiveKind kind();

    fb::Database& database() { return testArchive->database(); }
    /// The name the archive was created with: its path on the embedded engine.
    const std::string& archiveName() const { return testArchive->name(); }

    /// Runs one statement on the archive in a transaction of its own, committed.
    void archive(const std::string& sql);
    /// Runs each statement so, in order (the tables of a job, say).
    void archive(const std::vector<std::string>& statements);
    /// Runs a query on the archive and calls `row` on the statement for every row.
    void forEachArchiveRow(const std::string& sql, const std::function<void(fb::Statement&)>& row);
    /// The archive rows of a query, each as its fields' texts joined by '|'.
    std::vector<std::string> archiveRows(const std::string& sql);
    /// The number of rows of `table` seen by a new read-committed transaction.
    int count(const std::string& table);
    /// The first column of the first row of `sql`, as text, read in `transaction`.
    std::string scalar(fb::Transaction& transaction, const std::string& sql);

    TempDir temp;
    std::unique_ptr<TestArchive> testArchive;
};

}  // namespace corvane::test
