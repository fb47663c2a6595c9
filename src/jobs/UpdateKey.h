#pragma once
/// The key by which an updating transfer (Aggiorna=1) finds the archive row of a source row:
/// the table's primary key, or else its first unique constraint or unique index (by name) on
/// plain columns, whose columns the query all gives; as the positions of those columns among
/// the query's. A table without such a key is refused with an Error that says why, since
/// without it a rerun could only add every row again. Names are given as the catalogue holds
/// them; the catalogue is read in `transaction`; the server's errors are FirebirdError.

#include <string>
#include <vector>

#include "jobs/UniqueKeys.h"
#include "platform/firebird/Handles.h"

namespace corvane::jobs {

KeyColumns updateKey(fb::Database& database, fb::Transaction& transaction, const std::string& table,
                     const std::vector<std::string>& columns);

}  // namespace corvane::jobs
