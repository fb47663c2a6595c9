// MigrateTable, the method the jobs call, hands the copy to the table copier and keeps its counts.

#include "app/TSincroForm.h"
#include "jobs/TableCopier.h"

namespace corvane {

void TSincroForm::MigrateTable(source::Query& ADOQuery, fb::Database& IBDatabase,
                               const std::string& TableName) {
    copyCounts = {};
    jobs::TableCopier copier(IBDatabase, [this](std::string_view line) { appendMemoLine(line); });
    copyCounts = copier.copy(ADOQuery, TableName);
}

}  // namespace corvane
