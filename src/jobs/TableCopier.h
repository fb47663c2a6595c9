#pragma once
/// The generic copier: every row of an open source query into one archive table, in one
/// transaction of its own, skipping rows the table refuses as duplicates. The insert is generated
/// from the query's columns (names delimited where needed) and bound by position.
/// A failed copy commits nothing: it writes "Errore import: " and the error's message to the
/// memo and passes the error on. The archive database must outlive the copier.
///
///     jobs::TableCopier copier(archive, [&](std::string_view line) { memo.push_back(line); });
///     jobs::CopyCounts counts = copier.copy(query, "ARTICOLI");

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace corvane {
namespace fb {
class Database;
}
namespace source {
class Query;
}
}  // namespace corvane

namespace corvane::jobs {

/// What one copy did.
struct CopyCounts {
    /// Rows read from the source.
    std::size_t read = 0;
    /// Rows the archive took.
    std::size_t inserted = 0;
    /// Rows skipped because the archive already held their key.
    std::size_t skipped = 0;
    bool operator==(const CopyCounts&) const = default;
};

class TableCopier {
public:
    /// `memo` receives the line that reports a failed copy.
    TableCopier(fb::Database& archive, std::function<void(std::string_view)> memo);

    /// Copies the rows of `query` from its current row to its end into `table`, then commits.
    CopyCounts copy(source::Query& query, const std::string& table);

private:
    CopyCounts copyRows(source::Query& query, const std::string& table);

    fb::Database& archive;
    std::function<void(std::string_view)> memo;
};

}  // namespace corvane::jobs
