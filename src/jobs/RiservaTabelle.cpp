#include "jobs/RiservaTabelle.h"

#include "archive/Transactions.h"
#include "platform/firebird/FirebirdError.h"

namespace corvane::jobs {

std::optional<fb::Transaction> RiservaTabelle(Run& run, const std::string& lavoro,
                                              const std::vector<std::string>& tabelle) {
    const int attesa = run.connectorOptions().attesaServer;
    try {
        return NuovaTransazioneRiservata(run.archive(), tabelle, attesa);
    } catch (const fb::FirebirdError& error) {
        if (!fb::isLockConflict(error)) {
            throw;
        }
        std::string elenco;
        for (const std::string& tabella : tabelle) {
            elenco += (elenco.empty() ? "" : ", ") + tabella;
        }
        const std::string rifiuto =
            lavoro + " errore: another run of this job is at work on the archive (it holds " +
            elenco + ") and did not end within " + std::to_string(attesa) +
            " seconds; this run did nothing, the next one does its work";
        run.AppendLog(rifiuto);
        run.appendMemoLine(rifiuto);
        return std::nullopt;
    }
}

}  // namespace corvane::jobs
