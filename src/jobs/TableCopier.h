#pragma once
/// The one writer of a destination table: every row of an open source query into one archive
/// table, in one transaction, in one of two ways of sending the rows (BlockSender.h): the copy
/// skips the rows the table refuses as duplicates (a primary-key or unique constraint, or a
/// unique index; CopyBlocks.h), the update (Aggiorna=1) writes them by key, updating a held row
/// only where a value differs (UpdateBlocks.h). The statements are generated from the query's
/// columns (names as fb::SqlIdentifier.h writes them) and bound by position.
/// Everything else is one for both ways: the source is read on a thread of its own while the
/// archive writes (SourceReader.h); counts and progress are kept after each block; a field type
/// the copier refuses stops it before the first row; a copy that fails before its first row (a
/// column or a table the archive lacks) is named by its section and table, and a row that fails
/// by its key or position, in front of the server's message (FailedRow.h).
/// A failed copy or update commits nothing: it writes "Errore import: " and the error's message
/// to the memo and passes the error on. Either can also run in its caller's transaction, which
/// it then neither commits nor rolls back, so that the rows and what the caller does next commit
/// together or not at all. The archive database must outlive the writer.
///
///     jobs::TableCopier copier(archive, [&](std::string_view line) { memo.push_back(line); });
///     jobs::CopyCounts counts = copier.copy(query, "ARTICOLI");
///     jobs::CopyCounts kept = copier.update(query, "CLIENTI");  // inserted, updated, unchanged

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "jobs/CopyCounts.h"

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

class TableCopier {
public:
    /// Rows sent in one request unless the table's width, its keys or the engine call for fewer
    /// (BlockInsert::rowsPerBlock): six columns through a server go 128 to a request, on the
    /// embedded engine 32.
    static constexpr std::size_t defaultRowsPerBlock = 128;

    /// `memo` receives the line that reports a failed copy.
    TableCopier(fb::Database& archive, std::function<void(std::string_view)> memo,
                std::size_t rowsPerBlock = defaultRowsPerBlock);

    /// The section of the parameter file that configured the copy, for its failure to name.
    void setSection(std::string name) { section = std::move(name); }
    /// Called with the counts so far after each block of rows, on the copying thread; it must
    /// cost little (ProgressMeter.h).
    void setProgress(std::function<void(const CopyCounts&)> report) {
        progress = std::move(report);
    }
    /// The counts of the last copy, also of one that failed (its rows are then not in the
    /// archive: `read` says how far it came).
    const CopyCounts& counts() const { return lastCounts; }

    /// Copies the rows of `query` from its current row to its end into `table`, then commits.
    CopyCounts copy(source::Query& query, const std::string& table);
    /// The same copy in `transaction`, a transaction of the archive that the caller ends: the
    /// rows stay pending in it, also when the copy fails.
    CopyCounts copy(source::Query& query, const std::string& table, fb::Transaction& transaction);

    /// Writes the rows of `query` into `table` by key, then commits. A table without a key to
    /// update by (UpdateKey.h) is refused, also when the query gives no row.
    CopyCounts update(source::Query& query, const std::string& table);
    /// The same update in the caller's `transaction`.
    CopyCounts update(source::Query& query, const std::string& table, fb::Transaction& transaction);

private:
    enum class Way { SKIP_DUPLICATES, BY_KEY };

    /// In the caller's transaction, or without one in one of the writer's own, committed.
    CopyCounts inTransaction(source::Query& query, const std::string& table,
                             fb::Transaction* callers, Way way);
    void write(source::Query& query, const std::string& table, fb::Transaction& transaction,
               Way way);

    fb::Database& archive;
    std::function<void(std::string_view)> memo;
    std::size_t rowsPerBlock;
    std::string section;
    std::function<void(const CopyCounts&)> progress;
    CopyCounts lastCounts;
};

}  // namespace corvane::jobs
