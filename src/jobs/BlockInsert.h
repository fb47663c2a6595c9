#pragma once
/// Many rows inserted in one request to the server: an EXECUTE BLOCK that takes the values of a
/// fixed number of rows as its input parameters, each declared with the type of its destination
/// column (the server converts a bound value once, as for a plain insert), and inserts every row
/// in a block of its own whose handler catches a duplicate, so that a row whose key is already
/// held is skipped by itself while the rows around it land. Where the table has keys to ask by
/// (UniqueKeys.h), a row is looked up first and inserted only when absent, so that a skipped row
/// costs a lookup rather than a failed insert; the request answers with the rows it added.
/// Without duplicates to expect, the bare form (no handlers, no lookups, no answer) costs the
/// server less: a duplicate then fails the whole request.
/// A request that fails leaves nothing of its rows: the server undoes it as a whole.
/// Database and transaction must outlive the object; errors are FirebirdError.

#include <cstddef>
#include <string>
#include <vector>

#include "jobs/Binding.h"
#include "jobs/RowBlock.h"
#include "jobs/UniqueKeys.h"
#include "platform/firebird/Statement.h"

namespace corvane::jobs {

class BlockInsert {
public:
    /// Where the requests run: in this process (the embedded engine) or on a server, each
    /// request then a round trip.
    enum class Engine { EMBEDDED, SERVER };

    /// The engine of `archive`, asked in `transaction`.
    static Engine engineOf(fb::Database& archive, fb::Transaction& transaction);

    /// The most parameters a request takes. The engine's work for each parameter of a request
    /// grows with their number: rows of six columns cost the embedded engine about a fifth less
    /// in requests of 192 parameters than one by one, and more than one by one in requests of
    /// 768. Through a server each request is also a round trip, which outweighs that up to
    /// about a thousand parameters; past them the preparation (a few hundredths of a second for
    /// 768 on a loopback server, nearly half a second for 6,400) outweighs the round trips saved.
    static constexpr std::size_t embeddedParameters = 192;
    static constexpr std::size_t serverParameters = 1024;

    /// Rows per request for `columnCount` columns and `keyCount` keys to ask by: `wanted`, fewer
    /// where the server's limits require (a request refers to at most 256 tables, and each row
    /// refers to one for its insert and one for each key), and few enough that the request's
    /// parameters stay within the ceiling of the `engine`.
    static std::size_t rowsPerBlock(std::size_t wanted, std::size_t columnCount,
                                    std::size_t keyCount, Engine engine);

    enum class Form { BARE, SKIPPING_DUPLICATES };

    /// Prepares the request for `rows` rows into `table` (its name as written into SQL) with
    /// `columns` (likewise, in the order of `bindings`).
    BlockInsert(fb::Database& database, fb::Transaction& transaction, const std::string& table,
                const std::vector<std::string>& columns, const std::vector<KeyColumns>& keys,
                std::vector<Binding> bindings, std::size_t rows, Form form);

    std::size_t rows() const { return rowCount; }

    /// Inserts the rows of `block`, which holds exactly rows() rows; returns how many were added
    /// (the others were already in the table).
    std::size_t insert(const RowBlock& block);

private:
    fb::Statement statement;
    std::vector<Binding> bindings;
    std::size_t rowCount;
    bool answers;
};

}  // namespace corvane::jobs
