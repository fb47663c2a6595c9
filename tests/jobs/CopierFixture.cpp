#include "jobs/CopierFixture.h"

#include <algorithm>

#include "support/ArchiveSql.h"
#include "support/Script.h"

namespace corvane::test {

void CopierFixture::SetUp() {
    if (GetParam() == ArchiveKind::SERVER && !TestArchive::serverConfigured()) {
        if (environment("CORVANE_REQUIRE_SERVERS") == "1") {
            FAIL() << "CORVANE_FB_SERVER or CORVANE_FB_SERVER_DIR is not set";
        }
        GTEST_SKIP() << "no Firebird server (run scripts/test.sh)";
    }
    std::string label = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(label.begin(), label.end(), '/', '-');
    testArchive = std::make_unique<TestArchive>(GetParam(), temp.dir(), "copier-" + label);
    copier = std::make_unique<jobs::TableCopier>(
        copierWithBlocksOf(jobs::TableCopier::defaultRowsPerBlock));
    sourceFile = temp.file("sorgente.db");
    sqlite("CREATE TABLE EMPTY_MARKER (X INTEGER);");
    sourceConnection.open({"SQLite3", "", sourceFile, "", "", ""});
}

jobs::TableCopier CopierFixture::copierWithBlocksOf(std::size_t rowsPerBlock) {
    return jobs::TableCopier(
        testArchive->database(), [this](std::string_view line) { memo.emplace_back(line); },
        rowsPerBlock);
}

void CopierFixture::sqlite(const std::string& script) const {
    runSqlite(sourceFile, script);
}

void CopierFixture::archive(const std::string& sql) {
    executeCommitted(testArchive->database(), sql);
}

void CopierFixture::forEachArchiveRow(const std::string& sql,
                                      const std::function<void(fb::Statement&)>& row) {
    forEachRow(testArchive->database(), sql, row);
}

std::vector<std::string> CopierFixture::archiveRows(const std::string& sql) {
    return rowsAsText(testArchive->database(), sql);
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
    sourceConnection.open(
        {"PostgreSQL Unicode", "127.0.0.1", "corvane_test", "postgres", "", postgresPort});
}

void CopierFixture::postgres(const std::string& script) const {
    runPostgres(script);
}

}  // namespace corvane::test
