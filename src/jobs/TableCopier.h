#pragma once
/// The generic copier: every row of an open source query into one archive table, in one
/// transaction of its own, skipping rows the table refuses as duplicates (a primary-key or
/// unique constraint, or a unique index). The insert is generated from the query's columns
/// (names delimited where needed) and bound by position.
/// Rows travel to the archive many to a request (BlockInsert.h), and the source is read on a
/// thread of its own while the archive writes (SourceReader.h); the outcome is the one of
/// inserting the rows one at a time: when a request fails, its rows are inserted again one by
/// one, so that the error is the one of the row that caused it.
/// A failed copy commits nothing: it writes "Errore import: " and the error's message to the
/// memo and passes the error on. A copy can also run in its caller's transaction, which it then
/// neither commits nor rolls back, so that the copy and what the caller does next commit
/// together or not at all. The archive database must outlive the copier.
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
class Transaction;
}  // namespace fb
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
    /// Of the rows whose key the archive held, those updated and those left alone because none
    /// of their values differed (an updating transfer, TableUpdater.h).
    std::size_t updated = 0;
    std::size_t unchanged = 0;
    bool operator==(const CopyCounts&) const = default;
};

class TableCopier {
public:
    /// Rows sent in one request unless the table's width, its keys or the engine call for fewer
    /// (BlockInsert::rowsPerBlock): six columns through a server go 128 to a request, on the
    /// embedded engine 32.
    static constexpr std::size_t defaultRowsPerBlock = 128;

    /// `memo` receives the line that reports a failed copy.
    TableCopier(fb::Database& archive, std::function<void(std::string_view)> memo,
                std::size_t rowsPerBlock = defaultRowsPerBlock);

    /// Copies the rows of `query` from its current row to its end into `table`, then commits.
    CopyCounts copy(source::Query& query, const std::string& table);
    /// The same copy in `transaction`, a transaction of the archive that the caller ends: the
    /// rows stay pending in it, also when the copy fails.
    CopyCounts copy(source::Query& query, const std::string& table, fb::Transaction& transaction);

private:
    CopyCounts copyRows(source::Query& query, const std::string& table,
                        fb::Transaction& transaction);

    fb::Database& archive;
    std::function<void(std::string_view)> memo;
    std::size_t rowsPerBlock;
};

}  // namespace corvane::jobs
