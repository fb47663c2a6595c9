/*
 * Turns a section's query into one that can be run from where the archive stands. The text is
 * marked first, then the archive is asked for the column's largest value and for a unique key, and
 * the two answers decide the value bound to the markers. The comparison found in the text travels
 * along in the result but does not affect that value.
 */
#include "jobs/IncrementalQuery.h"

#include "archive/Transactions.h"
#include "jobs/UniqueKeys.h"
#include "platform/firebird/SqlIdentifier.h"
#include "platform/firebird/Transaction.h"
#include "platform/rtl/Error.h"
#include "platform/rtl/TextCase.h"
#include "platform/source/MarkedParameter.h"

namespace corvane::jobs {

std::string missingUltimo(const std::string& sezione, const std::string& column) {
    return "the Query of section [" + sezione + "] has no :" + ultimoName +
           ", where Incrementale=" + column + " gives it the archive's largest " + column +
           " (WHERE " + column + " > :" + ultimoName + "); it was not run";
}

// On an empty table the value found is bound as it is, key or not, since there are no ties to read
// again. Markers are positional, so the same value is repeated for each: two :ULTIMO give two
// parameters.
IncrementalQuery incrementalQuery(fb::Database& archive, const std::string& sezione,
                                  const std::string& query, const std::string& table,
                                  const std::string& column, fb::Transaction* transaction) {
    const source::MarkedParameter marked = source::markParameter(query, ultimoName);
    // Tested before the archive is touched, so a refused query costs no read.
    if (marked.occurrences == 0) {
        throw Error(missingUltimo(sezione, column));
    }
    IncrementalQuery result{marked.sql, {}, {}, comparisonOf(marked), false};
    // The largest value and the key are read in one transaction, whichever of the two below it is.
    const auto read = [&](fb::Transaction& reading) {
        result.ultimo = highWater(archive, reading, table, column);
        result.keyed = hasUniqueKey(archive, reading, fb::catalogueName(table));
    };
    try {
        if (transaction != nullptr) {
            read(*transaction);
        } else {
            fb::Transaction reading = NuovaTransazioneLettura(&archive);
            read(reading);
        }
    } catch (const Error& error) {
        // Rethrown with the section's name in front, since the error below knows only of table and
        // column.
        throw Error("section [" + sezione + "]: " + error.what());
    }
    // With a key the rows at the largest value are read again and recognised; without one they
    // would be added twice, so the query gets the largest value itself.
    result.parameters.assign(marked.occurrences, result.keyed && !result.ultimo.empty
                                                     ? justBelow(result.ultimo.value)
                                                     : result.ultimo.value);
    return result;
}

}  // namespace corvane::jobs
