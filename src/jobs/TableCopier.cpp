/*
 * Copies the rows of an open source query into one archive table. The public calls all lead to
 * inTransaction, which clears the counts, settles whose transaction is used and reports a failure
 * to the memo before passing it on. write then checks names, key and field types in that order, so
 * that a wrong configuration fails before a row is sent. After that a SourceReader supplies blocks
 * and one BlockSender, chosen by the way of writing, sends them and adds to the shared lastCounts.
 */
#include "jobs/TableCopier.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

#include "archive/Transactions.h"
#include "jobs/CopyBlocks.h"
#include "jobs/Destination.h"
#include "jobs/FailedRow.h"
#include "jobs/SourceReader.h"
#include "jobs/UpdateBlocks.h"
#include "jobs/UpdateKey.h"
#include "platform/firebird/Database.h"
#include "platform/firebird/FirebirdError.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/source/Query.h"

namespace corvane::jobs {

namespace {

// Rows read ahead of the writer.
constexpr std::size_t rowsInFlight = 512;

// Columns and markers are built in the same order, so parameter i belongs to source field i:
// columns A and B of table T give "INSERT INTO T (A, B) VALUES (?, ?)".
std::string insertText(const Destination& names) {
    std::string columnList;
    std::string markers;
    for (std::size_t i = 0; i < names.columns.size(); ++i) {
        columnList += (i > 0 ? ", " : "") + names.columns[i];
        markers += i > 0 ? ", ?" : "?";
    }
    return "INSERT INTO " + names.table + " (" + columnList + ") VALUES (" + markers + ")";
}

}  // namespace

TableCopier::TableCopier(fb::Database& archive, std::function<void(std::string_view)> memo,
                         std::size_t rowsPerBlock)
    : archive(archive), memo(std::move(memo)), rowsPerBlock(rowsPerBlock) {}

CopyCounts TableCopier::copy(source::Query& query, const std::string& table) {
    return inTransaction(query, table, nullptr, Way::SKIP_DUPLICATES);
}

CopyCounts TableCopier::copy(source::Query& query, const std::string& table,
                             fb::Transaction& transaction) {
    return inTransaction(query, table, &transaction, Way::SKIP_DUPLICATES);
}

CopyCounts TableCopier::update(source::Query& query, const std::string& table) {
    return inTransaction(query, table, nullptr, Way::BY_KEY);
}

CopyCounts TableCopier::update(source::Query& query, const std::string& table,
                               fb::Transaction& transaction) {
    return inTransaction(query, table, &transaction, Way::BY_KEY);
}

CopyCounts TableCopier::inTransaction(source::Query& query, const std::string& table,
                                      fb::Transaction* callers, Way way) {
    // Cleared before anything can fail, so that counts() after an error tells of this run and not
    // of the one before.
    lastCounts = {};
    try {
        if (callers != nullptr) {
            write(query, table, *callers, way);
            return lastCounts;
        }
        fb::Transaction own = NuovaTransazione(&archive, opzioniPredefinite);
        write(query, table, own, way);
        own.commit();
        return lastCounts;
    } catch (const std::exception& error) {
        // A transaction of the writer's own is already rolled back here.
        memo(std::string("Errore import: ") + error.what());
        throw;
    }
}

void TableCopier::write(source::Query& query, const std::string& table,
                        fb::Transaction& transaction, Way way) {
    const Destination names(query, table);
    fb::Statement insert(archive, transaction);
    try {
        // Prepared for an update too, which sends no rows through it: preparing makes the server
        // check the table and column names, even when the query turns out empty.
        insert.prepare(insertText(names));
    } catch (const fb::FirebirdError& error) {
        throw CopyError(failedCopySentence(section, names.catalogueTable, error.what()), error);
    }
    std::optional<KeyColumns> key;
    if (way == Way::BY_KEY) {
        key = updateKey(archive, transaction, names.catalogueTable, names.catalogueColumns);
    }
    // An empty query ends here with all counts at zero, and its field types are not looked at.
    if (query.eof()) {
        return;
    }
    // A refused field stops the copy at the first row, before anything is written.
    for (std::size_t i = 0; i < names.bindings.size(); ++i) {
        if (names.bindings[i] == Binding::REFUSED) {
            throw refusedField(query.field(i));
        }
    }
    const BlockInsert::Engine engine = BlockInsert::engineOf(archive, transaction);
    std::unique_ptr<BlockSender> sender;
    if (key) {
        sender = std::make_unique<UpdateBlocks>(archive, transaction, names, std::move(*key),
                                                rowsPerBlock, engine);
    } else {
        sender =
            std::make_unique<CopyBlocks>(archive, transaction, names, insert, rowsPerBlock, engine);
    }

    // Rows that go one by one still travel from the reader in blocks of a fair size. About as
    // many rows are in flight whatever the size of a block.
    const std::size_t rows = sender->rowsPerBlock();
    // A sender of 32 rows gets 512 / 32 = 16 blocks ahead, one of 128 gets 4. The clamp holds at
    // the ends: 8 rows would give 64 blocks and get 16.
    const std::size_t travelling = rows < 2 ? defaultRowsPerBlock : rows;
    SourceReader reader(query, names.bindings, travelling,
                        std::clamp<std::size_t>(rowsInFlight / travelling, 4, 16));
    CopyCounts& counts = lastCounts;
    while (const RowBlock* block = reader.next()) {
        // Counted before sending, so after a failure `read` includes the block that failed.
        counts.read += block->size();
        sender->send(*block, counts);
        if (way == Way::BY_KEY) {
            // What was neither inserted nor updated: 128 read, 100 inserted and 20 updated leave 8
            // unchanged.
            counts.unchanged = counts.read - counts.inserted - counts.updated;
        }
        if (progress) {
            progress(counts);
        }
    }
}

}  // namespace corvane::jobs
