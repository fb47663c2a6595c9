/*
 * Prepares a table copier and an open source connection for each test, and collects the copier's
 * messages in the memo.
 */
#include "jobs/CopierFixture.h"

#include "support/ArchiveSql.h"

namespace corvane::test {

void CopierFixture::SetUp() {
    SourceFixture::SetUp();
    // A skip or fatal failure in the base setup ends just that function, so it has to be checked
    // here before the database is used.
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    copier = std::make_unique<jobs::TableCopier>(
        copierWithBlocksOf(jobs::TableCopier::defaultRowsPerBlock));
    sourceConnection.open(sourceValues());
}

jobs::TableCopier CopierFixture::copierWithBlocksOf(std::size_t rowsPerBlock) {
    // The callback holds `this`, so a copier must not outlive the fixture.
    return jobs::TableCopier(
        database(), [this](std::string_view line) { memo.emplace_back(line); }, rowsPerBlock);
}

jobs::CopyCounts CopierFixture::copy(source::Query& query, const std::string& table) {
    return copier->copy(query, table);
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
    sourceConnection.open(sourceValues());
}

}  // namespace corvane::test
