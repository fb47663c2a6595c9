#pragma once
/// The shared archive fixture with a source beside it, for the tests of the copier and the
/// jobs: a SQLite file in the test's folder reached through the SQLite3 ODBC driver, or, once a
/// test asks for it, database corvane_test of the PostgreSQL cluster of the test servers.

#include <memory>
#include <string>

#include "platform/source/Connection.h"
#include "support/ArchiveFixture.h"

namespace corvane::test {

class SourceFixture : public ArchiveFixture {
protected:
    /// Makes the SQLite source file; a derived SetUp calls it first and stops when the test was
    /// skipped (IsSkipped()).
    void SetUp() override;

    /// Runs an SQL script on the SQLite source file with the sqlite3 program.
    void sqlite(const std::string& script) const;
    /// Runs an SQL script on the PostgreSQL cluster with psql.
    void postgres(const std::string& script) const;
    /// What connects to the source in use: the SQLite file, or the cluster once `postgresPort`
    /// is set.
    source::ConnectionValues sourceValues() const;
    /// A new connection to the source in use.
    std::unique_ptr<source::Connection> openSource() const;

    std::string sourceFile;
    std::string postgresPort;
};

}  // namespace corvane::test
