#include "jobs/AggiornaTabella.h"

#include "jobs/TableUpdater.h"

namespace corvane::jobs {

void AggiornaTabella(Run& run, source::Query& ADOQuery, fb::Database& IBDatabase,
                     const std::string& TableName) {
    run.setLastCopy({});
    TableUpdater updater(IBDatabase, [&run](std::string_view line) { run.appendMemoLine(line); });
    run.setLastCopy(updater.update(ADOQuery, TableName));
}

}  // namespace corvane::jobs
