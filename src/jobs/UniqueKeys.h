#pragma once
/// The unique keys by which the copier can tell, before inserting a row, that the archive table
/// already holds it: the active unique indexes of the table (those of its primary-key and unique
/// constraints, and those made with CREATE UNIQUE INDEX) on plain columns that the insert all
/// fills, each given as the positions of its columns among the insert's columns.
/// Asking first gives the same answer as inserting only where such an insert can fail for
/// nothing but the duplicate, so there are no keys to ask by when the table has an active
/// BEFORE trigger (CHECK constraints are such triggers: one may change or refuse the row before
/// its key is checked), a foreign key, a domain with a CHECK, or a NOT NULL column without a
/// default that the insert leaves out.
/// Names are given as the catalogue holds them. The catalogue is read in `transaction`;
/// errors are FirebirdError.

#include <cstddef>
#include <string>
#include <vector>
#include "platform/firebird/Handles.h"

namespace corvane::jobs {

using KeyColumns = std::vector<std::size_t>;

/// True when the table has an active unique index (a primary key, a unique constraint or a
/// unique index): a row it holds already is refused, so a row read again is not added twice.
bool hasUniqueKey(fb::Database& database, fb::Transaction& transaction, const std::string& table);

std::vector<KeyColumns> keysToAskBy(fb::Database& database, fb::Transaction& transaction,
                                    const std::string& table,
                                    const std::vector<std::string>& columns);

}  // namespace corvane::jobs
