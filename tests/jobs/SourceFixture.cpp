/*
 * Adds a source database to the archive fixture; an empty postgresPort selects the SQLite file,
 * any other value the local PostgreSQL cluster.
 */
#include "jobs/SourceFixture.h"

#include "support/Script.h"

namespace corvane::test {

void SourceFixture::SetUp() {
    ArchiveFixture::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so it must be
    // checked here.
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    sourceFile = temp.file("sorgente.db");
    // SQLite creates its file on the first write.
    sqlite("CREATE TABLE EMPTY_MARKER (X INTEGER);");
}

void SourceFixture::sqlite(const std::string& script) const {
    runSqlite(sourceFile, script);
}

void SourceFixture::postgres(const std::string& script) const {
    runPostgres(script);
}

source::ConnectionValues SourceFixture::sourceValues() const {
    if (postgresPort.empty()) {
        return {"SQLite3", "", sourceFile, "", "", ""};
    }
    return {"PostgreSQL Unicode", "127.0.0.1", "corvane_test", "postgres", "", postgresPort};
}

std::unique_ptr<source::Connection> SourceFixture::openSource() const {
    auto connection = std::make_unique<source::Connection>();
    connection->open(sourceValues());
    return connection;
}

}  // namespace corvane::test
