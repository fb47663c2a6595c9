#include "jobs/JobsFixture.h"

#include "platform/firebird/Database.h"
#include "platform/firebird/Transaction.h"
#include "platform/source/Connection.h"
#include "platform/source/Query.h"
#include "settings/TZevIni22.h"
#include "support/ArchiveSql.h"
#include "support/Script.h"

namespace corvane::test {

void JobsFixture::SetUp() {
    form = std::make_unique<TSincroForm>(desktop, std::vector<std::string>{}, temp.file("corvane"));
    form->ZevIni22 = std::make_unique<TZevIni22>(temp.dir(), "ParametriCorvane.ini");
    form->DatabaseVessina = std::make_unique<fb::Database>();
    form->DatabaseVessina->create(temp.file("archivio.fdb"), test::sysdbaOptions());
    sourceFile = temp.file("sorgente.db");
    sqlite("CREATE TABLE EMPTY_MARKER (X INTEGER);");
    form->ADOConnection = std::make_unique<source::Connection>();
    form->ADOConnection->open({"SQLite3", "", sourceFile, "", "", ""});
}

void JobsFixture::sqlite(const std::string& script) const {
    runSqlite(sourceFile, script);
}

void JobsFixture::archive(const std::string& sql) {
    executeCommitted(*form->DatabaseVessina, sql);
}

void JobsFixture::forEachArchiveRow(const std::string& sql,
                                    const std::function<void(fb::Statement&)>& row) {
    forEachRow(*form->DatabaseVessina, sql, row);
}

std::vector<std::string> JobsFixture::archiveRows(const std::string& sql) {
    return rowsAsText(*form->DatabaseVessina, sql);
}

void JobsFixture::copy(const std::string& sql, const std::string& table) {
    source::Query query(*form->ADOConnection);
    query.open(sql);
    form->MigrateTable(query, *form->DatabaseVessina, table);
}

void JobsFixture::writeParameters(const std::string& text) const {
    temp.write("ParametriCorvane.ini", text);
}

std::string JobsFixture::memoText(std::size_t first) const {
    return joinLines(form->memoLines(), first);
}

void JobsFixture::usePostgres(const std::string& port) {
    postgresPort = port;
    form->ADOConnection = std::make_unique<source::Connection>();
    form->ADOConnection->open(
        {"PostgreSQL Unicode", "127.0.0.1", "corvane_test", "postgres", "", postgresPort});
}

void JobsFixture::postgres(const std::string& script) const {
    runPostgres(script);
}

}  // namespace corvane::test
