#pragma once
/// What an incremental section (Incrementale=COLUMN) does at the edge of what the archive holds.
/// The query compares COLUMN with :ULTIMO, the archive's largest value. Rows that come later
/// with that same value would be lost to a query that reads past it ("> :ULTIMO"), and read
/// again by one that reads from it (">= :ULTIMO"). Where the destination has a unique key, the
/// rows read again are recognised (skipped, or updated by key), so the query is given a value
/// just below the largest (justBelow) and every tie is read again, whichever comparison it
/// makes. Where it has none, the largest value itself is given, and the memo and the check say
/// what the query's comparison then loses or doubles (unkeyedWarning). On the first night the
/// table is empty and the query is given the lowest value of the column's kind: what that
/// leaves out is said too (firstNightLine).

#include <optional>
#include <string>

#include "platform/source/MarkedParameter.h"
#include "platform/source/QueryParameter.h"

namespace corvane::jobs {

/// How the query compares the column with :ULTIMO, when every occurrence reads alike.
enum class Comparison {
    /// "COLUMN > :ULTIMO"
    ABOVE,
    /// "COLUMN >= :ULTIMO"
    FROM,
    /// Anything else (":ULTIMO < COLUMN", a function, occurrences that differ).
    OTHER,
};

Comparison comparisonOf(const source::MarkedParameter& query);

/// The value just below `value` in its kind's order: one less for a whole number, one unit of
/// the last digit for a decimal, the next double down, the day before, a ten-thousandth of a
/// second before (the archive's precision), and for a text the text without its last character
/// (trailing blanks aside), which every collation sorts before it. The lowest value of a kind
/// stays as it is.
source::QueryParameter justBelow(const source::QueryParameter& value);

/// What a table without a unique key loses or doubles at the largest value with `comparison`.
std::string unkeyedWarning(Comparison comparison, const std::string& column,
                           const std::string& table);

/// The memo's line for a night on an empty table, the query given `lowest`: "nessuno, si legge
/// tutto" when that is so, else which rows stay out and how to read them. `mayBeNull`: whether
/// the source may give the column NULL, which no comparison reads.
std::string firstNightLine(Comparison comparison, const std::string& column,
                           const std::string& table, const source::QueryParameter& lowest,
                           bool mayBeNull);

}  // namespace corvane::jobs
