/*
 * Writes each block by the cheapest way that still works: a plain insert of the whole block, then
 * the whole block by key, then its rows one by one by key. send can fall from one way to the next
 * because a failed request leaves none of its rows behind. Once a plain insert has failed or could
 * not be prepared, `holdsRows` stays set and later blocks skip that step. The results by key pass
 * through add, which either counts them or stops the copy at a colliding key.
 */
#include "jobs/UpdateBlocks.h"

#include <utility>

#include "jobs/FailedRow.h"
#include "jobs/RowFault.h"
#include "platform/firebird/FirebirdError.h"
#include "platform/rtl/Error.h"

namespace corvane::jobs {

template <typename Request>
template <typename Make>
Request* Prepared<Request>::forRows(std::size_t rows, Make make) {
    // A refusal holds for every size: later calls return null at once instead of asking the server
    // again for each block.
    if (refused) {
        return nullptr;
    }
    if (!request || request->rows() != rows) {
        // The old request goes first, so a failed make leaves none behind that has the wrong
        // number of rows. Pointers returned earlier are invalid from here on.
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

namespace {

// True when the request ran; false when it failed and left nothing, unless a stop cancelled it
// or memory ran out (not the fault of one of its rows), which passes on.
template <typename Run>
bool ran(Run run) {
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

// The row's place in the query's result, from 1; `counts.read` already counts the block.
std::size_t position(const RowBlock& block, std::size_t row, const CopyCounts& counts) {
    // With 1000 rows read, a block of 64 and row 3 (the fourth), this gives 1000 - 64 + 3 + 1 =
    // 940. The subtraction relies on the block having been counted before send is called.
    return counts.read - block.size() + row + 1;
}

}  // namespace

// `archive`, `transaction` and `names` are kept as references and must outlive this object; the
// key is its own copy.
UpdateBlocks::UpdateBlocks(fb::Database& archive, fb::Transaction& transaction,
                           const Destination& names, KeyColumns key, std::size_t wantedRows,
                           BlockInsert::Engine engine)
    : archive(archive),
      transaction(transaction),
      names(names),
      key(std::move(key)),
      rows(BlockInsert::rowsPerBlock(wantedRows, names.bindings.size(),
                                     UpsertBlock::tableReferencesBeyondInsert, engine)) {}

void UpdateBlocks::send(const RowBlock& block, CopyCounts& counts) {
    // A block of one row gains nothing from a request for many, so it goes straight to the
    // single-row request, which also names a failing row.
    if (rows >= 2 && block.size() >= 2) {
        if (!holdsRows) {
            BlockInsert* insert = bare.forRows(block.size(), [&](std::size_t size) {
                return std::make_unique<BlockInsert>(archive, transaction, names.table,
                                                     names.columns, std::vector<KeyColumns>{},
                                                     names.bindings, size, BlockInsert::Form::BARE);
            });
            if (insert != nullptr && ran([&] { insert->insert(block); })) {
                counts.inserted += block.size();
                return;
            }
            // Any failure sets this, not only a duplicate key, because `ran` does not tell them
            // apart. Writing by key is right for new rows as well, so the only price is a lookup
            // per row.
            holdsRows = true;
        }
        UpsertBlock* upsert = byKey.forRows(block.size(), [&](std::size_t size) {
            return std::make_unique<UpsertBlock>(archive, transaction, names.table, names.columns,
                                                 key, names.bindings, size);
        });
        UpsertBlock::Written written;
        if (upsert != nullptr && ran([&] { written = upsert->write(block); })) {
            // Called outside `ran`, so that the Error for a collision ends the update instead of
            // sending the block again row by row.
            add(written, block, 0, counts);
            return;
        }
    }
    // One row at a time: the row at fault fails with its own message.
    if (!single) {
        // Prepared once, outside the try below: a failure here is no row's fault and passes on
        // without naming one.
        single = std::make_unique<UpsertBlock>(archive, transaction, names.table, names.columns,
                                               key, names.bindings, 1);
    }
    for (std::size_t row = 0; row < block.size(); ++row) {
        UpsertBlock::Written written;
        try {
            written = single->write(block, row);
        } catch (const fb::FirebirdError& error) {
            if (failureEndsTheJob()) {
                throw;
            }
            throw CopyError(failedRowSentence(archive, transaction, names.catalogueTable,
                                              names.catalogueColumns, names.bindings, block, row,
                                              position(block, row, counts), error.what()),
                            error);
        }
        add(written, block, row, counts);
    }
}

void UpdateBlocks::add(const UpsertBlock::Written& written, const RowBlock& block,
                       std::size_t first, CopyCounts& counts) {
    if (written.collided > 0) {
        // `collided` counts from 1 within the request, `first` from 0 within the block. A whole
        // block has first 0, so collided 3 means row 2; a single row sent from row 5 answers 1,
        // which gives row 5 again. The throw comes before the totals are touched.
        const std::size_t row = first + written.collided - 1;
        throw Error(rowSentence(archive, transaction, names.catalogueTable, names.catalogueColumns,
                                names.bindings, block, row, position(block, row, counts),
                                "its key is another row's but for trailing blanks, which the "
                                "archive compares as equal; trim the key in the Query (RTRIM) or "
                                "make it unique in the source"));
    }
    counts.inserted += written.added;
    counts.updated += written.updated;
}

}  // namespace corvane::jobs
