#pragma once
/// The source query of a transfer with Incrementale=COLUMN: the query as written, each :ULTIMO in
/// it turned into a '?' marker (MarkedParameter.h), and for each marker the archive table's
/// largest COLUMN (HighWater.h), bound as a value, never written into the text. A query without
/// :ULTIMO would read every row every night: it is refused, as are a column the table lacks and
/// one that cannot mark a position, each with an Error that names the section. The archive is
/// read in the given transaction (the section's own, which holds the table, so that the value
/// is the one another run left), or without one in a read-only transaction of its own.

#include <string>
#include <vector>

#include "jobs/HighWater.h"
#include "jobs/IncrementalBoundary.h"
#include "platform/firebird/Handles.h"
#include "platform/source/QueryParameter.h"

namespace corvane::jobs {

/// The parameter's name in a query, without its colon.
inline constexpr const char* ultimoName = "ULTIMO";

struct IncrementalQuery {
    std::string sql;
    /// The value each marker takes: the largest value, or just below it when the table has a
    /// unique key that recognises the rows read again (IncrementalBoundary.h).
    std::vector<source::QueryParameter> parameters;
    HighWater ultimo;
    Comparison comparison = Comparison::OTHER;
    bool keyed = false;
};

/// The Error that refuses the query of section `sezione` when it has no :ULTIMO.
std::string missingUltimo(const std::string& sezione, const std::string& column);

IncrementalQuery incrementalQuery(fb::Database& archive, const std::string& sezione,
                                  const std::string& query, const std::string& table,
                                  const std::string& column,
                                  fb::Transaction* transaction = nullptr);

}  // namespace corvane::jobs
