#pragma once
/// The copy's way of sending a block (BlockSender.h): rows whose key the archive holds are
/// skipped. Blocks go in the bare form (BlockInsert.h) until a duplicate turns up, then in the
/// form that skips them; a block that fails, or one the server will not take as a block, goes
/// row by row through `insert` (the writer's prepared single-row insert), so that the row at
/// fault fails on its own and is named.

#include <optional>
#include <vector>

#include "jobs/BlockInsert.h"
#include "jobs/BlockSender.h"
#include "jobs/Destination.h"

namespace corvane::jobs {

class CopyBlocks : public BlockSender {
public:
    CopyBlocks(fb::Database& archive, fb::Transaction& transaction, const Destination& names,
               fb::Statement& insert, std::size_t wantedRows, BlockInsert::Engine engine);

    std::size_t rowsPerBlock() const override { return rows; }
    void send(const RowBlock& block, CopyCounts& counts) override;

private:
    struct Forms {
        std::optional<BlockInsert> bare;
        std::optional<BlockInsert> skipping;
    };

    bool inBlock(const RowBlock& block, CopyCounts& counts);
    bool insert(std::optional<BlockInsert>& form, BlockInsert::Form kind, const RowBlock& block,
                CopyCounts& counts);
    void oneByOne(const RowBlock& block, CopyCounts& counts);

    fb::Database& archive;
    fb::Transaction& transaction;
    const Destination& names;
    fb::Statement& single;
    std::vector<KeyColumns> keys;
    std::size_t rows;
    bool refused;
    bool duplicates = false;
    Forms full;
    Forms shorter;
};

}  // namespace corvane::jobs
