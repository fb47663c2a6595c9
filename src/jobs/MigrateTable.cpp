// MigrateTable, the copy the jobs call, hands the copy to the table copier and keeps its counts.

#include "jobs/MigrateTable.h"

#include "jobs/TableCopier.h"

namespace corvane::jobs {

void MigrateTable(Run& run, source::Query& ADOQuery, fb::Database& IBDatabase,
                  const std::string& TableName, fb::Transaction* transazione) {
    run.setLastCopy({});
    TableCopier copier(IBDatabase, [&run](std::string_view line) { run.appendMemoLine(line); });
    run.setLastCopy(transazione ? copier.copy(ADOQuery, TableName, *transazione)
                                : copier.copy(ADOQuery, TableName));
}

}  // namespace corvane::jobs
