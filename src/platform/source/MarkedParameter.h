#pragma once
/// A source query written with a named parameter (":ULTIMO") turned into the '?' form ODBC
/// binds. Only that name is a parameter: every other colon stays as written (a PostgreSQL
/// "::" cast, a T-SQL "SCHEMA::"), and so do string literals ('...', N'...'), delimited
/// identifiers ("..." and [...]), -- line comments and /* block comments */. The name matches
/// without regard to ASCII case and only whole: ":ULTIMO2" is not ":ULTIMO".

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::source {

struct MarkedParameter {
    /// The text with each occurrence of the parameter replaced by '?'.
    std::string sql;
    /// How many '?' took its place: each is bound to the same value.
    std::size_t occurrences = 0;
    /// Where each of those '?' stands in `sql`.
    std::vector<std::size_t> at;
};

MarkedParameter markParameter(std::string_view sql, std::string_view name);

}  // namespace corvane::source
