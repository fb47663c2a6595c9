#pragma once
/// Many rows written in one request by key, each inserted when the table does not hold its key
/// yet, updated when it does and one of its other values differs, and left alone (no new record
/// version) when none does: an EXECUTE BLOCK that takes the values of a fixed number of rows as
/// its input parameters, each declared with the type of its destination column, so that a value
/// is compared as the column would hold it (a double against a NUMERIC(10,2) after rounding, a
/// text against a CHAR after padding; texts also by their length, so that a change of trailing
/// blanks is a change). For each row the block reads the held row by its key once,
/// compares in the request and writes only what changed; the request answers with the rows it
/// added and those it updated. A request that fails leaves nothing of its rows: the server undoes
/// it as a whole. Database and transaction must outlive the object; errors are FirebirdError.

#include <cstddef>
#include <string>
#include <vector>

#include "jobs/Binding.h"
#include "jobs/RowBlock.h"
#include "jobs/UniqueKeys.h"
#include "platform/firebird/Statement.h"

namespace corvane::jobs {

class UpsertBlock {
public:
    /// The tables a row's lookup, insert and update refer to beyond those of a plain insert, as
    /// BlockInsert::rowsPerBlock counts them: the server counts four for a row (85 rows exceed
    /// its limit of 256, 64 do not).
    static constexpr std::size_t tableReferencesBeyondInsert = 3;

    struct Written {
        std::size_t added = 0;
        std::size_t updated = 0;
        /// The first row (from 1, within the request) whose key the table holds only but for
        /// trailing blanks ('v1' for 'v1  ': the server compares them as equal), which was
        /// neither written nor counted; 0 when there was none.
        std::size_t collided = 0;
    };

    /// Prepares the request for `rows` rows into `table` (its name as written into SQL) with
    /// `columns` (likewise, in the order of `bindings`), matched by the columns at `key`.
    UpsertBlock(fb::Database& database, fb::Transaction& transaction, const std::string& table,
                const std::vector<std::string>& columns, const KeyColumns& key,
                std::vector<Binding> bindings, std::size_t rows);

    std::size_t rows() const { return rowCount; }

    /// Writes rows() rows of `block` from row `first` on.
    Written write(const RowBlock& block, std::size_t first = 0);

private:
    fb::Statement statement;
    std::vector<Binding> bindings;
    std::size_t rowCount;
};

}  // namespace corvane::jobs
