#include "jobs/CopierFixture.h"

#include "support/ArchiveSql.h"
#include "support/Script.h"

namespace corvane::test {

CopierFixture::CopierFixture()
    : sourceFile(temp.file("sorgente.db")),
      copier(archiveDatabase, [this](std::string_view line) { memo.emplace_back(line); }) {
    archiveDatabase.create(temp.file("archivio.fdb"), sysdbaOptions());
    sqlite("CREATE TABLE EMPTY_MARKER (X INTEGER);");
    sourceConnection.open({"SQLite3", "", sourceFile, "", "", ""});
}

void CopierFixture::sqlite(const std::string& script) const {
    runSqlite(sourceFile, script);
}

void CopierFixture::archive(const std::string& sql) {
    executeCommitted(archiveDatabase, sql);
}

void CopierFixture::forEachArchiveRow(const std::string& sql,
                                      const std::function<void(fb::Statement&)>& row) {
    forEachRow(archiveDatabase, sql, row);
}

std::vector<std::string> CopierFixture::archiveRows(const std::string& sql) {
    return rowsAsText(archiveDatabase, sql);
}

jobs::CopyCounts CopierFixture::copy(source::Query& query, const std::string& table) {
    return copier.copy(query, table);
}

jobs::CopyCounts CopierFixture::copy(const std::string& sql, const std::string& table) {
    source::Query query(sourceConnection);
    query.open(sql);
    return copy(query, table);
}

std::string CopierFixture::memoText(std::size_t first) const {
    return joinLines(memo, first);
}

void CopierFixture::usePostgres(const std::string& port) {
    postgresPort = port;
    sourceConnection.close();
    sourceConnection.open(
        {"PostgreSQL Unicode", "127.0.0.1", "corvane_test", "postgres", "", postgresPort});
}

void CopierFixture::postgres(const std::string& script) const {
    runPostgres(script);
}

}  // namespace corvane::test
