#include "jobs/TableCopier.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "archive/Transactions.h"
#include "jobs/BindRow.h"
#include "jobs/Binding.h"
#include "jobs/BlockInsert.h"
#include "jobs/FailedRow.h"
#include "jobs/RowFault.h"
#include "jobs/SourceReader.h"
#include "jobs/UniqueKeys.h"
#include "platform/firebird/Database.h"
#include "platform/firebird/FirebirdError.h"
#include "platform/firebird/SqlIdentifier.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/rtl/TextCase.h"
#include "platform/source/Query.h"

namespace corvane::jobs {

namespace {

// Rows read ahead of the writer.
constexpr std::size_t rowsInFlight = 512;

/// The destination's names, as written into SQL and as the catalogue holds them (the server
/// upper-cases a name written undelimited).
struct Names {
    Names(const source::Query& query, const std::string& table)
        : table(fb::sqlIdentifier(table)),
          catalogueTable(fb::isOrdinaryName(table) ? rtl::asciiUpper(table) : table) {
        for (std::size_t i = 0; i < query.fieldCount(); ++i) {
            catalogueColumns.push_back(rtl::asciiUpper(query.field(i).name));
            columns.push_back(fb::sqlIdentifier(catalogueColumns.back()));
        }
    }

    std::string table;
    std::string catalogueTable;
    std::vector<std::string> columns;
    std::vector<std::string> catalogueColumns;
};

std::string insertText(const Names& names) {
    std::string columnList;
    std::string markers;
    for (std::size_t i = 0; i < names.columns.size(); ++i) {
        columnList += (i > 0 ? ", " : "") + names.columns[i];
        markers += i > 0 ? ", ?" : "?";
    }
    return "INSERT INTO " + names.table + " (" + columnList + ") VALUES (" + markers + ")";
}

// The rows of a block one at a time: a block that failed comes here, so that the row at fault
// fails on its own and is named (its position counts from the copy's first row).
void insertOneByOne(fb::Database& archive, fb::Transaction& transaction, const Names& names,
                    fb::Statement& insert, const RowBlock& rows,
                    const std::vector<Binding>& bindings, CopyCounts& counts) {
    const std::size_t first = counts.read - rows.size();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        bindRow(insert, 0, rows, row, bindings);
        try {
            insert.execute();
            ++counts.inserted;
        } catch (const fb::FirebirdError& error) {
            if (fb::isUniqueViolation(error)) {
                ++counts.skipped;
                continue;
            }
            // A statement cancelled by a stop, or refused for want of memory, is not the fault
            // of its row.
            if (failureEndsTheJob()) {
                throw;
            }
            throw CopyError(failedRowSentence(archive, transaction, names.catalogueTable,
                                              names.catalogueColumns, bindings, rows, row,
                                              first + row + 1, error.what()),
                            error);
        }
    }
}

BlockInsert::Engine engineOf(fb::Database& archive, fb::Transaction& transaction) {
    fb::Statement query(archive, transaction);
    query.prepare(
        "SELECT RDB$GET_CONTEXT('SYSTEM', 'NETWORK_PROTOCOL') AS PROTOCOL FROM RDB$DATABASE");
    query.execute();
    return query.fetch() && !query.isNull("PROTOCOL") ? BlockInsert::Engine::SERVER
                                                      : BlockInsert::Engine::EMBEDDED;
}

// Asking first is a saving, never a condition of the copy: a catalogue that cannot be read
// leaves every duplicate to the insert's own refusal.
std::vector<KeyColumns> keysOf(fb::Database& archive, fb::Transaction& transaction,
                               const Names& names) {
    try {
        return keysToAskBy(archive, transaction, names.catalogueTable, names.catalogueColumns);
    } catch (const fb::FirebirdError&) {
        return {};
    }
}

// The blocks of a copy, in the bare form until a duplicate turns up, then in the form that skips
// them. Each form is prepared when first needed, for the full blocks and again for a shorter one
// (the last block of a copy), which then also travels as one request.
class BlockWriter {
public:
    BlockWriter(fb::Database& archive, fb::Transaction& transaction, const Names& names,
                const std::vector<KeyColumns>& keys, const std::vector<Binding>& bindings,
                std::size_t rows)
        : archive(archive),
          transaction(transaction),
          names(names),
          keys(keys),
          bindings(bindings),
          rows(rows),
          refused(rows < 2) {}

    // False when the block's rows must go one by one: a single row, the server refuses blocks
    // for this table (a column type that a block's parameter cannot take, an array), or the
    // block failed and left nothing, so that one by one the row at fault fails with its own
    // message.
    bool write(const RowBlock& block, CopyCounts& counts) {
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

private:
    struct Forms {
        std::optional<BlockInsert> bare;
        std::optional<BlockInsert> skipping;
    };

    bool insert(std::optional<BlockInsert>& form, BlockInsert::Form kind, const RowBlock& block,
                CopyCounts& counts) {
        if (refused) {
            return false;
        }
        if (!form || form->rows() != block.size()) {
            form.reset();
            try {
                form.emplace(archive, transaction, names.table, names.columns, keys, bindings,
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
            // Nor is a request cancelled by a stop, or refused for want of memory, the fault of
            // one of its rows.
            if (failureEndsTheJob()) {
                throw;
            }
            return false;
        }
    }

    fb::Database& archive;
    fb::Transaction& transaction;
    const Names& names;
    const std::vector<KeyColumns>& keys;
    const std::vector<Binding>& bindings;
    const std::size_t rows;
    bool refused;
    bool duplicates = false;
    Forms full;
    Forms shorter;
};

}  // namespace

TableCopier::TableCopier(fb::Database& archive, std::function<void(std::string_view)> memo,
                         std::size_t rowsPerBlock)
    : archive(archive), memo(std::move(memo)), rowsPerBlock(rowsPerBlock) {}

CopyCounts TableCopier::copy(source::Query& query, const std::string& table) {
    lastCounts = {};
    try {
        fb::Transaction transaction = NuovaTransazione(&archive, opzioniPredefinite);
        copyRows(query, table, transaction);
        transaction.commit();
        return lastCounts;
    } catch (const std::exception& error) {
        // The copy's transaction is already rolled back here.
        memo(std::string("Errore import: ") + error.what());
        throw;
    }
}

CopyCounts TableCopier::copy(source::Query& query, const std::string& table,
                             fb::Transaction& transaction) {
    lastCounts = {};
    try {
        copyRows(query, table, transaction);
        return lastCounts;
    } catch (const std::exception& error) {
        memo(std::string("Errore import: ") + error.what());
        throw;
    }
}

void TableCopier::copyRows(source::Query& query, const std::string& table,
                           fb::Transaction& transaction) {
    const Names names(query, table);
    fb::Statement insert(archive, transaction);
    try {
        insert.prepare(insertText(names));
    } catch (const fb::FirebirdError& error) {
        throw CopyError(failedCopySentence(section, names.catalogueTable, error.what()), error);
    }

    // Looked up once: the fields' kinds do not change between rows.
    std::vector<Binding> bindings;
    bindings.reserve(query.fieldCount());
    for (std::size_t i = 0; i < query.fieldCount(); ++i) {
        bindings.push_back(bindingOf(query.field(i).type));
    }

    CopyCounts& counts = lastCounts;
    if (!query.eof()) {
        // A refused field stops the copy at the first row, before anything is written.
        for (std::size_t i = 0; i < bindings.size(); ++i) {
            if (bindings[i] == Binding::REFUSED) {
                throw refusedField(query.field(i));
            }
        }
        const std::vector<KeyColumns> keys = keysOf(archive, transaction, names);
        const std::size_t rows = BlockInsert::rowsPerBlock(
            rowsPerBlock, bindings.size(), keys.size(), engineOf(archive, transaction));
        BlockWriter blocks(archive, transaction, names, keys, bindings, rows);

        // Rows that go one by one still travel from the reader in blocks of a fair size. About
        // as many rows are in flight whatever the size of a block.
        const std::size_t travelling = rows < 2 ? TableCopier::defaultRowsPerBlock : rows;
        SourceReader reader(query, bindings, travelling,
                            std::clamp<std::size_t>(rowsInFlight / travelling, 4, 16));
        while (const RowBlock* block = reader.next()) {
            counts.read += block->size();
            if (!blocks.write(*block, counts)) {
                insertOneByOne(archive, transaction, names, insert, *block, bindings, counts);
            }
            if (progress) {
                progress(counts);
            }
        }
    }
}

}  // namespace corvane::jobs
