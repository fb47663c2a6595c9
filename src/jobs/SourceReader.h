#pragma once
/// Reads an open source query on a thread of its own, ahead of the writer, so that reading and
/// writing overlap. Rows travel in RowBlocks taken from a fixed pool: the reader fills a free
/// block while the writer writes the one it holds, and waits when every block is full, so memory
/// stays the same however many rows the query gives. The texts read ahead are bounded too: a
/// block takes no more rows once its texts reach its share of `bytesAhead`, so long values
/// travel a few to a block (one, when each is larger than that share) and the pool holds about
/// `bytesAhead` bytes of them, plus at most one value per block, whatever their length. Only the
/// reading thread touches the query between construction and destruction; the caller may use it
/// again once the reader is gone. An error of the reading (the driver's, or a value that cannot be
/// converted) reaches the writer in source order: after the rows read before it. A reader that
/// waits for a free block sleeps until half the pool is free, then fills it all: the writer hands
/// blocks back without waking it each time.
///
///     SourceReader reader(query, bindings, 64);
///     while (const RowBlock* block = reader.next()) {
///         write(*block);
///     }

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "jobs/Binding.h"
#include "jobs/RowBlock.h"

namespace corvane::source {
class Query;
}

namespace corvane::jobs {

class SourceReader {
public:
    static constexpr std::size_t defaultBytesAhead = 32 * 1024 * 1024;

    /// Starts reading `query` from its current row in blocks of `rowsPerBlock` rows, at most
    /// `depth` blocks (two or more) in flight, with about `bytesAhead` bytes of texts among them.
    SourceReader(source::Query& query, std::vector<Binding> bindings, std::size_t rowsPerBlock,
                 std::size_t depth = 4, std::size_t bytesAhead = defaultBytesAhead);
    /// Stops the reading at the next block and waits for the thread.
    ~SourceReader();
    SourceReader(const SourceReader&) = delete;
    SourceReader& operator=(const SourceReader&) = delete;

    /// The next block in source order, waiting for it if need be; null after the last one. The
    /// block stays the caller's until the next call. Rethrows the reading's error once the rows
    /// read before it have been handed over.
    const RowBlock* next();

private:
    void read(std::stop_token stop);

    source::Query& query;
    const std::vector<Binding> bindings;
    std::vector<std::unique_ptr<RowBlock>> pool;

    std::mutex mutex;
    std::condition_variable_any changed;
    std::vector<RowBlock*> free;    // blocks the reader may fill
    std::vector<RowBlock*> filled;  // blocks for the writer, in source order
    std::size_t refill = 1;         // free blocks that wake a waiting reader
    RowBlock* handed = nullptr;     // the block the writer holds
    std::exception_ptr pendingError;
    bool ended = false;

    std::jthread thread;  // last: it stops and joins before the members above go
};

}  // namespace corvane::jobs
