#include "jobs/JobsFixture.h"

#include <vector>

#include "platform/firebird/Database.h"
#include "platform/source/Query.h"
#include "settings/TZevIni22.h"
#include "support/ArchiveSql.h"

namespace corvane::test {

void JobsFixture::SetUp() {
    SourceFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    newForm();
}

void JobsFixture::newForm() {
    form = std::make_unique<TSincroForm>(desktop, std::vector<std::string>{}, temp.file("corvane"));
    form->ZevIni22 = std::make_unique<TZevIni22>(temp.dir(), "ParametriCorvane.ini");
    form->DatabaseVessina = std::make_unique<fb::Database>();
    form->DatabaseVessina->connect(archiveName(), testArchive->options());
    form->ADOConnection = openSource();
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

}  // namespace corvane::test
