// MigrateTable and AggiornaTabella, the copy and the update the jobs call, hand the rows to the
// one writer and keep its counts.

#include "jobs/MigrateTable.h"

#include "jobs/ProgressMeter.h"
#include "jobs/TableCopier.h"

namespace corvane::jobs {

namespace {

enum class Way { COPY, UPDATE };

void write(Run& run, source::Query& query, fb::Database& archive, const std::string& table,
           fb::Transaction* transaction, const std::string& section, Way way) {
    run.setLastCopy({});
    TableCopier copier(archive, [&run](std::string_view line) { run.appendMemoLine(line); });
    copier.setSection(section);
    ProgressMeter meter(run.desktop(), table);
    copier.setProgress([&meter, way](const CopyCounts& counts) {
        if (way == Way::UPDATE) {
            meter.update(counts.read, counts.inserted + counts.updated, counts.unchanged);
        } else {
            meter.update(counts.read, counts.inserted, counts.skipped);
        }
    });
    try {
        if (way == Way::UPDATE) {
            run.setLastCopy(transaction ? copier.update(query, table, *transaction)
                                        : copier.update(query, table));
        } else {
            run.setLastCopy(transaction ? copier.copy(query, table, *transaction)
                                        : copier.copy(query, table));
        }
    } catch (...) {
        // Nothing of a failed copy remains in the archive: only how far it read.
        run.setLastCopy({copier.counts().read, 0, 0});
        throw;
    }
}

}  // namespace

void MigrateTable(Run& run, source::Query& ADOQuery, fb::Database& IBDatabase,
                  const std::string& TableName, fb::Transaction* transazione,
                  const std::string& sezione) {
    write(run, ADOQuery, IBDatabase, TableName, transazione, sezione, Way::COPY);
}

void AggiornaTabella(Run& run, source::Query& ADOQuery, fb::Database& IBDatabase,
                     const std::string& TableName, fb::Transaction* transazione,
                     const std::string& sezione) {
    write(run, ADOQuery, IBDatabase, TableName, transazione, sezione, Way::UPDATE);
}

}  // namespace corvane::jobs
