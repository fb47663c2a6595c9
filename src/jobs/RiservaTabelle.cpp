/*
 * Reserves archive tables for a run through a transaction that holds them, waiting when another
 * run has them. Both entry points go through reserve, which tries once without waiting and once
 * more for up to attesaServer seconds, and gives nothing when the lock conflict outlasts that.
 * They then differ: RiservaTabelle reports a refusal and returns nothing, while
 * reserveSectionTable throws.
 */
#include "jobs/RiservaTabelle.h"

#include <chrono>
#include <utility>

#include "archive/Transactions.h"
#include "platform/firebird/FirebirdError.h"
#include "platform/rtl/Error.h"

namespace corvane::jobs {

namespace {

// Joins the names for the messages: tables A and B read "A, B", and an empty list gives the empty
// text.
std::string listed(const std::vector<std::string>& tabelle) {
    std::string elenco;
    for (const std::string& tabella : tabelle) {
        elenco += (elenco.empty() ? "" : ", ") + tabella;
    }
    return elenco;
}

// The reservation, tried first without waiting so that a wait is said before it begins; the
// waiting line is given the seconds it may last. Nothing is returned when the wait ran out.
std::optional<fb::Transaction> reserve(Run& run, const std::vector<std::string>& tabelle,
                                       const std::string& waiting) {
    const int attesa = run.connectorOptions().attesaServer;
    try {
        return NuovaTransazioneRiservata(run.archive(), tabelle, 0);
    } catch (const fb::FirebirdError& error) {
        // Only a lock conflict is taken to mean that the tables are held; another error goes on to
        // the caller, with no waiting line written.
        if (!fb::isLockConflict(error)) {
            throw;
        }
    }
    run.appendMemoLine(waiting + " (at most " + std::to_string(attesa) + " seconds)");
    const auto start = std::chrono::steady_clock::now();
    try {
        fb::Transaction held = NuovaTransazioneRiservata(run.archive(), tabelle, attesa);
        // Whole seconds, cut off and not rounded: a wait of 1.9 s is shown as 1.
        const auto waited = std::chrono::duration_cast<std::chrono::seconds>(
            std::chrono::steady_clock::now() - start);
        run.appendMemoLine("The other run has ended (waited " + std::to_string(waited.count()) +
                           " s): this one goes on with what it left");
        return held;
    } catch (const fb::FirebirdError& error) {
        if (!fb::isLockConflict(error)) {
            throw;
        }
        return std::nullopt;
    }
}

}  // namespace

std::optional<fb::Transaction> RiservaTabelle(Run& run, const std::string& lavoro,
                                              const std::vector<std::string>& tabelle,
                                              RefusalLog log) {
    const std::string elenco = listed(tabelle);
    auto held = reserve(run, tabelle,
                        lavoro + ": another run of this job holds " + elenco +
                            " on the archive; this run waits for it to end");
    if (!held) {
        const std::string rifiuto =
            lavoro + " errore: another run of this job is at work on the archive (it holds " +
            elenco + ") and did not end within " +
            std::to_string(run.connectorOptions().attesaServer) +
            " seconds; this run did nothing, the next one does its work";
        refuse(run, rifiuto, log);
    }
    // Empty after a refusal, which has been reported by then; otherwise the caller owns the
    // transaction that holds the tables.
    return held;
}

fb::Transaction reserveSectionTable(Run& run, const std::string& section,
                                    const std::string& table) {
    auto held = reserve(run, {table},
                        "Section [" + section + "]: another run holds " + table +
                            " on the archive; this run waits for it to end");
    if (!held) {
        throw Error("section [" + section + "]: another run is at work on " + table +
                    " on the archive and did not end within " +
                    std::to_string(run.connectorOptions().attesaServer) +
                    " seconds; this run did nothing from this section on, the next one does "
                    "its work");
    }
    // The empty case has thrown above, so held has a value here and its transaction can be moved
    // out to the caller.
    return std::move(*held);
}

}  // namespace corvane::jobs
