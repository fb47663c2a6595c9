#include "jobs/CopyBlocks.h"

#include "jobs/BindRow.h"
#include "jobs/FailedRow.h"
#include "jobs/RowFault.h"
#include "platform/firebird/FirebirdError.h"
#include "platform/firebird/Statement.h"

namespace corvane::jobs {

namespace {

// Asking first is a saving, never a condition of the copy: a catalogue that cannot be read
// leaves every duplicate to the insert's own refusal.
std::vector<KeyColumns> keysOf(fb::Database& archive, fb::Transaction& transaction,
                               const Destination& names) {
    try {
        return keysToAskBy(archive, transaction, names.catalogueTable, names.catalogueColumns);
    } catch (const fb::FirebirdError&) {
        return {};
    }
}

}  // namespace

CopyBlocks::CopyBlocks(fb::Database& archive, fb::Transaction& transaction,
                       const Destination& names, fb::Statement& insert, std::size_t wantedRows,
                       BlockInsert::Engine engine)
    : archive(archive),
      transaction(transaction),
      names(names),
      single(insert),
      keys(keysOf(archive, transaction, names)),
      rows(BlockInsert::rowsPerBlock(wantedRows, names.bindings.size(), keys.size(), engine)),
      refused(rows < 2) {}

void CopyBlocks::send(const RowBlock& block, CopyCounts& counts) {
    if (!inBlock(block, counts)) {
        oneByOne(block, counts);
    }
}

// False when the block's rows must go one by one: a single row, the server refuses blocks for
// this table (a column type that a block's parameter cannot take, an array), or the block failed
// and left nothing, so that one by one the row at fault fails with its own message.
bool CopyBlocks::inBlock(const RowBlock& block, CopyCounts& counts) {
    if (block.size() < 2) {
        return false;
    }
    Forms& forms = block.size() == rows ? full : shorter;
    if (!duplicates && insert(forms.bare, BlockInsert::Form::BARE, block, counts)) {
        return true;
    }
    if (insert(forms.skipping, BlockInsert::Form::SKIPPING_DUPLICATES, block, counts)) {
        // A bare block failed on a duplicate, or will.
        duplicates = duplicates || counts.skipped > 0;
        return true;
    }
    return false;
}

// Each form is prepared when first needed, for the full blocks and again for a shorter one (the
// last block of a copy), which then also travels as one request.
bool CopyBlocks::insert(std::optional<BlockInsert>& form, BlockInsert::Form kind,
                        const RowBlock& block, CopyCounts& counts) {
    if (refused) {
        return false;
    }
    if (!form || form->rows() != block.size()) {
        form.reset();
        try {
            form.emplace(archive, transaction, names.table, names.columns, keys, names.bindings,
                         block.size(), kind);
        } catch (const fb::FirebirdError&) {
            if (failureEndsTheJob()) {
                throw;
            }
            refused = true;
            return false;
        }
    }
    try {
        const std::size_t added = form->insert(block);
        counts.inserted += added;
        counts.skipped += block.size() - added;
        return true;
    } catch (const fb::FirebirdError&) {
        if (failureEndsTheJob()) {
            throw;
        }
        return false;
    }
}

void CopyBlocks::oneByOne(const RowBlock& block, CopyCounts& counts) {
    const std::size_t first = counts.read - block.size();
    for (std::size_t row = 0; row < block.size(); ++row) {
        bindRow(single, 0, block, row, names.bindings);
        try {
            single.execute();
            ++counts.inserted;
        } catch (const fb::FirebirdError& error) {
            if (fb::isUniqueViolation(error)) {
                ++counts.skipped;
                continue;
            }
            if (failureEndsTheJob()) {
                throw;
            }
            throw CopyError(failedRowSentence(archive, transaction, names.catalogueTable,
                                              names.catalogueColumns, names.bindings, block, row,
                                              first + row + 1, error.what()),
                            error);
        }
    }
}

}  // namespace corvane::jobs
