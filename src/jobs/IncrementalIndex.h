#pragma once
/// The index an Incrementale column wants: descending, with the column first, so that the
/// server reads the column's largest value from the index's first entry instead of reading the
/// whole table before every incremental run. create-tables makes it; --check names it when it is
/// missing. Table and column are given as the parameter file writes them and go through
/// fb::SqlIdentifier.h. The server's errors are FirebirdError.

#include <string>

namespace corvane::fb {
class Database;
}

namespace corvane::jobs {

/// The name create-tables gives the index: IXD_<table>_<column>, cut to the 31 bytes a Firebird
/// name holds.
std::string incrementalIndexName(const std::string& table, const std::string& column);

/// CREATE DESCENDING INDEX <name> ON <table> (<column>).
std::string incrementalIndexDdl(const std::string& table, const std::string& column);

/// The name of an active descending index of `table` whose first column is `column`; empty when
/// the table has none.
std::string incrementalIndex(fb::Database& archive, const std::string& table,
                             const std::string& column);

}  // namespace corvane::jobs
