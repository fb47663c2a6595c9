#pragma once
/// The update's way of sending a block (BlockSender.h), for Aggiorna=1: a row whose key the table
/// does not hold yet is inserted; one whose key it holds is updated when at least one of its values
/// differs, and left alone otherwise (UpsertBlock.h). Until a row turns out to be held already,
/// blocks go as plain inserts (BlockInsert.h), which cost a table of new rows no lookups; the
/// block that fails so is written again by key, and so is every block after it. A request that
/// fails is undone and its rows written one at a time, so that the error is the one of the row
/// that caused it, named. A key that the archive holds only but for trailing blanks stops the
/// update, naming the row.

#include <memory>

#include "jobs/BlockInsert.h"
#include "jobs/BlockSender.h"
#include "jobs/Destination.h"
#include "jobs/UpsertBlock.h"

namespace corvane::jobs {

/// A request prepared when first needed and again when a block of another size (the last one of
/// a copy) comes; none once the server has refused to prepare it.
template <typename Request>
class Prepared {
public:
    template <typename Make>
    Request* forRows(std::size_t rows, Make make);

private:
    std::unique_ptr<Request> request;
    bool refused = false;
};

class UpdateBlocks : public BlockSender {
public:
    UpdateBlocks(fb::Database& archive, fb::Transaction& transaction, const Destination& names,
                 KeyColumns key, std::size_t wantedRows, BlockInsert::Engine engine);

    std::size_t rowsPerBlock() const override { return rows; }
    void send(const RowBlock& block, CopyCounts& counts) override;

private:
    void add(const UpsertBlock::Written& written, const RowBlock& block, std::size_t first,
             CopyCounts& counts);

    fb::Database& archive;
    fb::Transaction& transaction;
    const Destination& names;
    const KeyColumns key;
    const std::size_t rows;
    bool holdsRows = false;
    Prepared<BlockInsert> bare;
    Prepared<UpsertBlock> byKey;
    std::unique_ptr<UpsertBlock> single;
};

}  // namespace corvane::jobs
