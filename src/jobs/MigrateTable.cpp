// MigrateTable, the copy the jobs call, hands the copy to the table copier and keeps its counts.

#include "jobs/MigrateTable.h"

#include "jobs/ProgressMeter.h"
#include "jobs/TableCopier.h"

namespace corvane::jobs {

void MigrateTable(Run& run, source::Query& ADOQuery, fb::Database& IBDatabase,
                  const std::string& TableName, fb::Transaction* transazione,
                  const std::string& sezione) {
    run.setLastCopy({});
    TableCopier copier(IBDatabase, [&run](std::string_view line) { run.appendMemoLine(line); });
    copier.setSection(sezione);
    ProgressMeter meter(run.desktop(), TableName);
    copier.setProgress([&meter](const CopyCounts& counts) {
        meter.update(counts.read, counts.inserted, counts.skipped);
    });
    try {
        run.setLastCopy(transazione ? copier.copy(ADOQuery, TableName, *transazione)
                                    : copier.copy(ADOQuery, TableName));
    } catch (...) {
        // Nothing of a failed copy remains in the archive: only how far it read.
        run.setLastCopy({copier.counts().read, 0, 0});
        throw;
    }
}

}  // namespace corvane::jobs
