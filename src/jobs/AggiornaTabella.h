#pragma once
/// AggiornaTabella, the updating twin of MigrateTable for a transfer with Aggiorna=1: every row
/// of the open source query goes into table `TableName` by key (TableUpdater.h), through an
/// updater that reports to the run's memo; the run's lastCopy() then gives its counts. The copy
/// commits its own transaction, or, given the caller's, leaves its rows pending there.

#include <string>

#include "jobs/Run.h"
#include "platform/source/Query.h"

namespace corvane::jobs {

void AggiornaTabella(Run& run, source::Query& ADOQuery, fb::Database& IBDatabase,
                     const std::string& TableName, fb::Transaction* transazione = nullptr,
                     const std::string& sezione = {});

}  // namespace corvane::jobs
