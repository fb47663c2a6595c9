#pragma once
/// The destination of a copy or an update as its requests name it: the table and the query's
/// columns as written into SQL and as the catalogue holds them, with the form each value of a
/// column is bound in.

#include <string>
#include <vector>

#include "jobs/Binding.h"

namespace corvane::source {
class Query;
}

namespace corvane::jobs {

struct Destination {
    /// From the open query's fields, for `table` as the parameter file names it.
    Destination(const source::Query& query, const std::string& table);

    std::string table;
    std::string catalogueTable;
    std::vector<std::string> columns;
    std::vector<std::string> catalogueColumns;
    std::vector<Binding> bindings;
};

}  // namespace corvane::jobs
