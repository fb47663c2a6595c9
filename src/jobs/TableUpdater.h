#pragma once
/// The copier's sibling for a transfer that keeps the archive up to date (Aggiorna=1): every row
/// of an open source query goes into one archive table by key, in one transaction of its own.
/// A row whose key (UpdateKey.h) the table does not hold yet is inserted; one whose key it holds
/// is updated when at least one of its values differs from the held row's, and left alone
/// otherwise, so an unchanged row gets no new record version. Rows travel many to a request
/// (UpsertBlock.h) while the source is read on a thread of its own (SourceReader.h). Until a row
/// of the copy turns out to be held already, blocks go as plain inserts (BlockInsert.h), which
/// cost a table of new rows no lookups; the block that fails so is written again by key, and so
/// is every block after it. A request that fails is undone and its rows written one at a time,
/// so that the error is the one of the row that caused it.
/// A failed copy commits nothing: it writes "Errore import: " and the error's message to the
/// memo and passes the error on. A table without a key to update by is such a failure. The
/// archive database must outlive the object.
///
///     jobs::TableUpdater updater(archive, [&](std::string_view line) { memo.push_back(line); });
///     jobs::CopyCounts counts = updater.update(query, "CLIENTI");  // inserted, updated, unchanged

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "jobs/TableCopier.h"

namespace corvane::jobs {

class TableUpdater {
public:
    /// `memo` receives the line that reports a failed copy.
    TableUpdater(fb::Database& archive, std::function<void(std::string_view)> memo,
                 std::size_t rowsPerBlock = TableCopier::defaultRowsPerBlock);

    /// Writes the rows of `query` from its current row to its end into `table`, then commits.
    CopyCounts update(source::Query& query, const std::string& table);
    /// The same in `transaction`, which the caller ends: the rows stay pending in it, also when
    /// the update fails.
    CopyCounts update(source::Query& query, const std::string& table, fb::Transaction& transaction);

    /// The section of the parameter file that configured the update, for its failure to name.
    void setSection(std::string name) { section = std::move(name); }
    /// Called with the counts so far after each block of rows (ProgressMeter.h).
    void setProgress(std::function<void(const CopyCounts&)> report) {
        progress = std::move(report);
    }
    /// The counts of the last update, also of one that failed (`read` says how far it came).
    const CopyCounts& counts() const { return lastCounts; }

private:
    void updateRows(source::Query& query, const std::string& table, fb::Transaction& transaction);

    fb::Database& archive;
    std::function<void(std::string_view)> memo;
    std::size_t rowsPerBlock;
    std::string section;
    std::function<void(const CopyCounts&)> progress;
    CopyCounts lastCounts;
};

}  // namespace corvane::jobs
