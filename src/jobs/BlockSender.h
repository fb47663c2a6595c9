#pragma once
/// One way of sending the rows of a block to the archive, for the one writer of a destination
/// table (TableCopier.h): the copy's, which skips the rows whose key the archive holds
/// (CopyBlocks.h), and the update's, which writes them by key (UpdateBlocks.h). Everything
/// around the block (names, bindings, the reader, counts, progress, the failure's memo line) is
/// the writer's. A row that fails is named in the error (FailedRow.h); a request cancelled by a
/// stop, or refused for want of memory, passes on as it is (RowFault.h).

#include <cstddef>

#include "jobs/CopyCounts.h"
#include "jobs/RowBlock.h"

namespace corvane::jobs {

class BlockSender {
public:
    virtual ~BlockSender() = default;

    /// Rows that travel in one block from the reader.
    virtual std::size_t rowsPerBlock() const = 0;
    /// Writes the rows of `block`, which `counts.read` already counts, into the counts.
    virtual void send(const RowBlock& block, CopyCounts& counts) = 0;
};

}  // namespace corvane::jobs
