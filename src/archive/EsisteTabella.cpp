#include "platform/firebird/Statement.h"

#include "archive/Transactions.h"

namespace corvane {

bool EsisteTabella(fb::Database& database, const std::string& nomeTabella) {
    // Nothing uses the check's transaction afterwards: it rolls back when the call returns.
    fb::Transaction transaction = NuovaTransazioneLettura(&database);
    fb::Statement statement(database, transaction);
    // The cast keeps a name longer than the catalogue's column from failing the comparison.
    statement.prepare(
        "SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = CAST(:NOME AS VARCHAR(255))");
    statement.setText("NOME", nomeTabella);
    statement.execute();
    return statement.fetch();
}

}  // namespace corvane
