#include "jobs/RiservaTabelle.h"

#include "archive/Credentials.h"
#include "archive/Transactions.h"
#include "platform/firebird/LockConflict.h"

namespace corvane::jobs {

std::optional<fb::Transaction> RiservaTabelle(Run& run, const std::string& lavoro,
                                              const std::vector<std::string>& tabelle) {
    try {
        return NuovaTransazioneRiservata(run.archive(), tabelle);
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
            elenco + ") and did not end within " + std::to_string(attesaServer()) +
            " seconds; this run did nothing, the next one does its work";
        run.AppendLog(rifiuto);
        run.appendMemoLine(rifiuto);
        return std::nullopt;
    }
}

}  // namespace corvane::jobs
