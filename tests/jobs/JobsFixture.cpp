/*
 * Builds a job run on the shared source fixture and routes copies through it. The base SetUp must
 * succeed first, because makeRun takes the folder, archive and source from it; tests may then
 * write parameters and make another run.
 */
#include "jobs/JobsFixture.h"

#include "jobs/MigrateTable.h"
#include "platform/firebird/Database.h"
#include "platform/source/Query.h"
#include "settings/TZevIni22.h"
#include "support/ArchiveSql.h"

namespace corvane::test {

void JobsFixture::SetUp() {
    SourceFixture::SetUp();
    // A skip or fatal failure in the base only leaves the base's function, so it's checked again
    // here.
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    makeRun();
}

void JobsFixture::makeRun() {
    run = std::make_unique<jobs::Run>(desktop);
    run->setSettings(std::make_unique<TZevIni22>(temp.dir(), "ParametriCorvane.ini"));
    run->setArchive(std::make_unique<fb::Database>());
    run->archive()->connect(archiveName(), testArchive->options());
    run->setSource(openSource());
}

void JobsFixture::copy(const std::string& sql, const std::string& table) {
    source::Query query(*run->sourceConnection());
    query.open(sql);
    jobs::MigrateTable(*run, query, *run->archive(), table);
}

void JobsFixture::writeParameters(const std::string& text) const {
    temp.write("ParametriCorvane.ini", text);
}

std::string JobsFixture::memoText(std::size_t first) const {
    return joinLines(run->memoLines(), first);
}

}  // namespace corvane::test
