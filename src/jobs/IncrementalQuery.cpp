#include "jobs/IncrementalQuery.h"

#include "archive/Transactions.h"
#include "platform/firebird/Transaction.h"
#include "platform/rtl/Error.h"
#include "platform/source/MarkedParameter.h"

namespace corvane::jobs {

std::string missingUltimo(const std::string& sezione, const std::string& column) {
    return "the Query of section [" + sezione + "] has no :" + ultimoName +
           ", where Incrementale=" + column + " gives it the archive's largest " + column +
           " (WHERE " + column + " > :" + ultimoName + "); it was not run";
}

IncrementalQuery incrementalQuery(fb::Database& archive, const std::string& sezione,
                                  const std::string& query, const std::string& table,
                                  const std::string& column) {
    const source::MarkedParameter marked = source::markParameter(query, ultimoName);
    if (marked.occurrences == 0) {
        throw Error(missingUltimo(sezione, column));
    }
    IncrementalQuery result{marked.sql, {}, {}};
    {
        fb::Transaction transaction = NuovaTransazioneLettura(&archive);
        try {
            result.ultimo = highWater(archive, transaction, table, column);
        } catch (const Error& error) {
            throw Error("section [" + sezione + "]: " + error.what());
        }
    }
    result.parameters.assign(marked.occurrences, result.ultimo.value);
    return result;
}

}  // namespace corvane::jobs
