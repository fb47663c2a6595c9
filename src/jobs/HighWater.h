#pragma once
/// How far an archive table goes in one of its columns: the column's largest value, as the value
/// of a source query's parameter (QueryParameter.h) of the column's own kind: a whole number, an
/// exact decimal, a double, a date, a timestamp (to the server's ten-thousandth of a second) or a
/// text. An empty table (or one whose column holds only NULL) goes nowhere yet: the value is the
/// lowest of the kind (the most negative number, 0001-01-01, the empty text), so that a query
/// that reads past it reads everything. A column of another type (TIME, BOOLEAN, a blob) cannot
/// mark a position and is refused, as is a column the table lacks: both with an Error that names
/// them. Names are given as written in the parameter file; the catalogue and the table are read
/// in `transaction`; the server's errors are FirebirdError.

#include <string>

#include "platform/firebird/Handles.h"
#include "platform/source/QueryParameter.h"

namespace corvane::jobs {

struct HighWater {
    source::QueryParameter value;
    /// True when the table held no value of the column.
    bool empty = false;
};

/// The kind of parameter the column gives (its value the lowest of that kind); the table is not
/// read.
source::QueryParameter highWaterKind(fb::Database& database, fb::Transaction& transaction,
                                     const std::string& table, const std::string& column);

HighWater highWater(fb::Database& database, fb::Transaction& transaction, const std::string& table,
                    const std::string& column);

}  // namespace corvane::jobs
