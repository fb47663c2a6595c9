/*
 * Brings an archive table up to date from a source query, row by row according to a key. Both
 * update calls run updateRows, which checks the destination's names, its key and the field types,
 * then passes each block from the SourceReader to one UpdateWriter. The writer tries the cheapest
 * request first and falls back to slower ones: plain inserts, then a block by key, then single
 * rows. Each fallback relies on the failed request having left nothing behind, and rows are
 * counted only once their request has succeeded. The transaction is ended by update or by its
 * caller, not by the writer.
 */
#include "jobs/TableUpdater.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "archive/Transactions.h"
#include "jobs/Binding.h"
#include "jobs/BlockInsert.h"
#include "jobs/FailedRow.h"
#include "jobs/RowFault.h"
#include "jobs/SourceReader.h"
#include "jobs/UpdateKey.h"
#include "jobs/UpsertBlock.h"
#include "platform/firebird/Database.h"
#include "platform/firebird/FirebirdError.h"
#include "platform/firebird/SqlIdentifier.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/rtl/Error.h"
#include "platform/rtl/TextCase.h"
#include "platform/source/Query.h"

namespace corvane::jobs {

namespace {

// Rows read ahead of the writer, as for the copier.
constexpr std::size_t rowsInFlight = 512;

// NETWORK_PROTOCOL is NULL for a connection that goes through no server, which is how the embedded
// engine is told apart. RDB$DATABASE holds exactly one row, so one fetch is enough.
BlockInsert::Engine engineOf(fb::Database& archive, fb::Transaction& transaction) {
    fb::Statement query(archive, transaction);
    query.prepare(
        "SELECT RDB$GET_CONTEXT('SYSTEM', 'NETWORK_PROTOCOL') AS PROTOCOL FROM RDB$DATABASE");
    query.execute();
    return query.fetch() && !query.isNull("PROTOCOL") ? BlockInsert::Engine::SERVER
                                                      : BlockInsert::Engine::EMBEDDED;
}

// A request prepared when first needed and again when a block of another size (the last one of
// a copy) comes; none once the server has refused to prepare it.
template <typename Request>
class Prepared {
public:
    // A null result tells the caller to take its next, slower way. With blocks of 128, 128 and 44
    // rows the request is made twice: once for 128 and again for 44.
    template <typename Make>
    Request* forRows(std::size_t rows, Make make) {
        if (refused) {
            return nullptr;
        }
        if (!request || request->rows() != rows) {
            // Dropped before the new one is made, so that a failed make leaves no request of the
            // wrong size behind.
            request.reset();
            try {
                request = make(rows);
            } catch (const fb::FirebirdError&) {
                if (failureEndsTheJob()) {
                    throw;
                }
                refused = true;
                return nullptr;
            }
        }
        return request.get();
    }

private:
    std::unique_ptr<Request> request;
    // Once set it stays set, for blocks of every size: a refused request is not tried again during
    // this update.
    bool refused = false;
};

// True when the request ran; false when it failed and left nothing, unless a stop cancelled it
// or memory ran out (not the fault of one of its rows), which passes on.
template <typename Run>
bool ran(Run run) {
    // After false the caller may send the same rows another way: Firebird takes back the changes
    // of a failed statement and leaves the transaction usable.
    try {
        run();
        return true;
    } catch (const fb::FirebirdError&) {
        if (failureEndsTheJob()) {
            throw;
        }
        return false;
    }
}

// The destination as written into SQL and as the catalogue holds it.
struct Destination {
    std::string table;
    std::vector<std::string> columns;
    std::string catalogueTable;
    std::vector<std::string> catalogueColumns;
};

// Writes the blocks of one update and remembers between them which requests still make sense. It
// keeps a reference to the Destination, which must therefore outlive it, but its own copies of the
// table, columns and bindings.
class UpdateWriter {
public:
    UpdateWriter(fb::Database& archive, fb::Transaction& transaction, const Destination& names,
                 KeyColumns key, std::vector<Binding> bindings, bool inBlocks)
        : archive(archive),
          transaction(transaction),
          names(names),
          table(names.table),
          columns(names.columns),
          key(std::move(key)),
          bindings(std::move(bindings)),
          inBlocks(inBlocks) {}

    // `counts.read` already counts the block's rows.
    void write(const RowBlock& block, CopyCounts& counts) {
        // A block of one row goes straight to the single-row request below, since a block request
        // would gain nothing.
        if (inBlocks && block.size() >= 2) {
            if (!holdsRows) {
                BlockInsert* insert = bare.forRows(block.size(), [&](std::size_t rows) {
                    return std::make_unique<BlockInsert>(archive, transaction, table, columns,
                                                         std::vector<KeyColumns>{}, bindings, rows,
                                                         BlockInsert::Form::BARE);
                });
                if (insert != nullptr && ran([&] { insert->insert(block); })) {
                    counts.inserted += block.size();
                    return;
                }
                // Set after any failure of the plain insert, also when its request could not be
                // prepared. That can only cost speed, because writing by key inserts new rows as
                // well.
                holdsRows = true;
            }
            UpsertBlock* upsert = byKey.forRows(block.size(), [&](std::size_t rows) {
                return std::make_unique<UpsertBlock>(archive, transaction, table, columns, key,
                                                     bindings, rows);
            });
            // Filled inside the lambda and read only when ran returns true, so a failed attempt
            // adds nothing to the counts.
            UpsertBlock::Written written;
            if (upsert != nullptr && ran([&] { written = upsert->write(block); })) {
                add(written, block, 0, counts);
                return;
            }
        }
        // One row at a time: the row at fault fails with its own message.
        if (!single) {
            // Made on first need and kept for later blocks. It stands outside the try below, so an
            // error while making it is not blamed on a row.
            single = std::make_unique<UpsertBlock>(archive, transaction, table, columns, key,
                                                   bindings, 1);
        }
        // Rows of the block before the failing one are already written and counted; they stay
        // pending until the transaction ends.
        for (std::size_t row = 0; row < block.size(); ++row) {
            UpsertBlock::Written written;
            try {
                written = single->write(block, row);
            } catch (const fb::FirebirdError& error) {
                if (failureEndsTheJob()) {
                    throw;
                }
                throw CopyError(failedRowSentence(archive, transaction, names.catalogueTable,
                                                  names.catalogueColumns, bindings, block, row,
                                                  position(block, row, counts), error.what()),
                                error);
            }
            add(written, block, row, counts);
        }
    }

private:
    // The row's place in the query's result, from 1.
    static std::size_t position(const RowBlock& block, std::size_t row, const CopyCounts& counts) {
        // With 256 rows read, a block of 128 and row index 4, the place is 256 - 128 + 4 + 1 =
        // 133. This holds only because the block is added to `read` before it is written.
        return counts.read - block.size() + row + 1;
    }

    // `first` is the block index at which the request began: 0 for a whole block, the row itself
    // for a single one. A collision throws before the counts are changed.
    void add(const UpsertBlock::Written& written, const RowBlock& block, std::size_t first,
             CopyCounts& counts) {
        if (written.collided > 0) {
            // `collided` counts from 1 within the request, with 0 for none: 3 in a whole block is
            // index 2, and 1 in a single-row request is `first` itself.
            const std::size_t row = first + written.collided - 1;
            throw Error(rowSentence(
                archive, transaction, names.catalogueTable, names.catalogueColumns, bindings, block,
                row, position(block, row, counts),
                "its key is another row's but for trailing blanks, which the archive compares "
                "as equal; trim the key in the Query (RTRIM) or make it unique in the source"));
        }
        counts.inserted += written.added;
        counts.updated += written.updated;
    }

    fb::Database& archive;
    fb::Transaction& transaction;
    const Destination& names;
    const std::string table;
    const std::vector<std::string> columns;
    const KeyColumns key;
    const std::vector<Binding> bindings;
    // False when a request may carry a single row only (a table too wide for more).
    const bool inBlocks;
    // Goes from false to true once and never back, so later blocks skip the plain insert.
    bool holdsRows = false;
    Prepared<BlockInsert> bare;
    Prepared<UpsertBlock> byKey;
    std::unique_ptr<UpsertBlock> single;
};

}  // namespace

TableUpdater::TableUpdater(fb::Database& archive, std::function<void(std::string_view)> memo,
                           std::size_t rowsPerBlock)
    : archive(archive), memo(std::move(memo)), rowsPerBlock(rowsPerBlock) {}

CopyCounts TableUpdater::update(source::Query& query, const std::string& table) {
    try {
        fb::Transaction transaction = NuovaTransazione(&archive, opzioniPredefinite);
        updateRows(query, table, transaction);
        // Inside the try, so a commit that fails is reported to the memo like any other error.
        transaction.commit();
        return lastCounts;
    } catch (const std::exception& error) {
        // The transaction is already rolled back here.
        memo(std::string("Errore import: ") + error.what());
        throw;
    }
}

CopyCounts TableUpdater::update(source::Query& query, const std::string& table,
                                fb::Transaction& transaction) {
    // Neither commits nor rolls back: after an error the caller must decide what becomes of the
    // rows already pending.
    try {
        updateRows(query, table, transaction);
        return lastCounts;
    } catch (const std::exception& error) {
        memo(std::string("Errore import: ") + error.what());
        throw;
    }
}

void TableUpdater::updateRows(source::Query& query, const std::string& table,
                              fb::Transaction& transaction) {
    lastCounts = {};
    // The table name is needed in two forms: as written into SQL, and as the catalogue holds it
    // for finding the key and naming failures. Only an ordinary name is upper-cased for the
    // catalogue; any other keeps its letter case.
    Destination names{fb::sqlIdentifier(table),
                      {},
                      fb::isOrdinaryName(table) ? rtl::asciiUpper(table) : table,
                      {}};
    std::vector<Binding> bindings;
    std::string columnList;
    std::string markers;
    // Columns, catalogue names and bindings share the index of the source field; the requests and
    // the failure sentences rely on that order.
    for (std::size_t i = 0; i < query.fieldCount(); ++i) {
        names.catalogueColumns.push_back(rtl::asciiUpper(query.field(i).name));
        names.columns.push_back(fb::sqlIdentifier(names.catalogueColumns.back()));
        bindings.push_back(bindingOf(query.field(i).type));
        columnList += (i > 0 ? ", " : "") + names.columns.back();
        markers += i > 0 ? ", ?" : "?";
    }
    // A table or a column that is not there is named with the section, as for the copy.
    {
        // Prepared only to have the server check the names, never executed; the block releases it
        // before the key is looked up.
        fb::Statement insert(archive, transaction);
        try {
            insert.prepare("INSERT INTO " + names.table + " (" + columnList + ") VALUES (" +
                           markers + ")");
        } catch (const fb::FirebirdError& error) {
            throw CopyError(failedCopySentence(section, names.catalogueTable, error.what()), error);
        }
    }
    // Looked up before the test for an empty query, so a table without a usable key fails even
    // when there is nothing to write.
    KeyColumns key = updateKey(archive, transaction, names.catalogueTable, names.catalogueColumns);

    CopyCounts& counts = lastCounts;
    if (query.eof()) {
        return;
    }
    // A refused field stops the copy at the first row, before anything is written.
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        if (bindings[i] == Binding::REFUSED) {
            throw refusedField(query.field(i));
        }
    }
    const std::size_t rows = BlockInsert::rowsPerBlock(rowsPerBlock, bindings.size(),
                                                       UpsertBlock::tableReferencesBeyondInsert,
                                                       engineOf(archive, transaction));
    // The bindings are copied rather than moved, because the reader below needs them too.
    UpdateWriter writer(archive, transaction, names, std::move(key), bindings, rows >= 2);
    // When rows must go singly they are still read 128 at a time, 4 blocks ahead; a request of 64
    // rows gives 8 blocks. Both make 512 rows.
    const std::size_t travelling = rows < 2 ? TableCopier::defaultRowsPerBlock : rows;
    SourceReader reader(query, bindings, travelling,
                        std::clamp<std::size_t>(rowsInFlight / travelling, 4, 16));
    while (const RowBlock* block = reader.next()) {
        counts.read += block->size();
        writer.write(*block, counts);
        // Worked out anew from the running totals, so it must follow the write that changes them.
        counts.unchanged = counts.read - counts.inserted - counts.updated;
        if (progress) {
            progress(counts);
        }
    }
}

}  // namespace corvane::jobs
