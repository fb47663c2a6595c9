#pragma once
/// MigrateTable, the copy the jobs call, and AggiornaTabella, the update of a transfer with
/// Aggiorna=1: every row of the open source query goes into table `TableName` of `IBDatabase`
/// through the one writer (TableCopier.h), which reports to the run's memo and shows its
/// progress on the run's Desktop. The run's lastCopy() then gives its counts, also of a failed
/// copy (how far it read; nothing of it is in the archive). Each commits its own transaction,
/// or, given the caller's transaction, leaves its rows pending there for the caller to end.
/// `sezione` names the parameter file's section that configured the copy, for a failure before
/// the first row to name.

#include <string>

#include "jobs/Run.h"
#include "platform/source/Query.h"

namespace corvane::jobs {

void MigrateTable(Run& run, source::Query& ADOQuery, fb::Database& IBDatabase,
                  const std::string& TableName, fb::Transaction* transazione = nullptr,
                  const std::string& sezione = {});

void AggiornaTabella(Run& run, source::Query& ADOQuery, fb::Database& IBDatabase,
                     const std::string& TableName, fb::Transaction* transazione = nullptr,
                     const std::string& sezione = {});

}  // namespace corvane::jobs
