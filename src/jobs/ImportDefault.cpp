// The job of a run without a switch: the parameter file's sections after the first are the
// transfers, each a source query copied into an archive table.

#include <chrono>
#include <exception>
#include <memory>
#include <string>

#include "jobs/AggiornaTabella.h"
#include "jobs/ImportDefault.h"
#include "jobs/IncrementalQuery.h"
#include "jobs/MigrateTable.h"
#include "jobs/TransferOptions.h"
#include "platform/rtl/Error.h"
#include "platform/rtl/IniFile.h"

namespace corvane::jobs {

namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

bool ImportDefault(Run& run) {
    const std::unique_ptr<rtl::IniFile> parametri = run.settings()->getFileParametriIni();
    const auto sezioni = parametri->readSections();
    if (sezioni.size() < 2) {
        // A file that lost its transfers would otherwise pass for a run with nothing new.
        run.summary().addNote("No transfer sections in " + parametri->path() +
                              " (every section after the first is one): nothing was copied.");
    }
    // The first section holds the connection settings, whatever its name.
    for (std::size_t i = 1; i < sezioni.size(); ++i) {
        const auto inizio = std::chrono::steady_clock::now();
        const rtl::IniFile::Value letta = parametri->readValue(sezioni[i], "Query", "");
        const std::string& query = letta.text;
        const std::string tabella = parametri->readString(sezioni[i], "TabellaDestinazione", "");
        const TransferOptions opzioni = readTransferOptions(*parametri, sezioni[i]);
        RunSummary::Transfer trasferimento{sezioni[i], tabella};
        trasferimento.updating = opzioni.aggiorna;
        const auto fallito = [&](std::string messaggio) {
            trasferimento.seconds = secondsSince(inizio);
            trasferimento.failure = std::move(messaggio);
            run.summary().addTransfer(trasferimento);
        };

        if (query.empty()) {
            run.appendMemoLine("TipoRiversamento non riconosciuto");
            fallito("the section has no Query");
            return false;
        }
        // A query cut at the limit may still be valid SQL that selects other rows: never run it.
        if (letta.cut) {
            const std::string messaggio =
                "the Query of section [" + sezioni[i] + "] is longer than the " +
                std::to_string(rtl::IniFile::maxValueLength) +
                " characters a parameter file value may hold; it was not run";
            run.appendMemoLine("Errore query: " + messaggio);
            fallito(messaggio);
            return false;
        }
        IncrementalQuery richiesta{query, {}, {}};
        try {
            if (!opzioni.error.empty()) {
                throw Error(opzioni.error);
            }
            if (!opzioni.incrementale.empty()) {
                richiesta = incrementalQuery(*run.archive(), sezioni[i], query, tabella,
                                             opzioni.incrementale);
            }
        } catch (const std::exception& error) {
            run.appendMemoLine(std::string("Errore query: ") + error.what());
            fallito(error.what());
            return false;
        }
        std::unique_ptr<source::Query> sorgente;
        try {
            sorgente = std::make_unique<source::Query>(*run.sourceConnection());
            sorgente->open(richiesta.sql, richiesta.parameters);
        } catch (const std::exception& error) {
            run.appendMemoLine(std::string("Errore query: ") + error.what());
            fallito(error.what());
            return false;
        }
        if (!opzioni.incrementale.empty()) {
            run.appendMemoLine("Ultimo " + opzioni.incrementale + " in " + tabella + ": " +
                               (richiesta.ultimo.empty ? "nessuno, si legge tutto"
                                                       : richiesta.ultimo.value.shown()));
        }
        run.appendMemoLine("Importo " + tabella + ": " + query);
        try {
            if (opzioni.aggiorna) {
                AggiornaTabella(run, *sorgente, *run.archive(), tabella);
            } else {
                MigrateTable(run, *sorgente, *run.archive(), tabella);
            }
        } catch (const std::exception& error) {
            fallito(error.what());
            throw;
        }
        const jobs::CopyCounts& copia = run.lastCopy();
        trasferimento.read = static_cast<long long>(copia.read);
        trasferimento.added = static_cast<long long>(copia.inserted);
        trasferimento.skipped = static_cast<long long>(copia.skipped);
        trasferimento.updated = static_cast<long long>(copia.updated);
        trasferimento.unchanged = static_cast<long long>(copia.unchanged);
        if (opzioni.aggiorna) {
            run.appendMemoLine("Aggiorno " + tabella + ": " + std::to_string(copia.inserted) +
                               " aggiunte, " + std::to_string(copia.updated) + " aggiornate, " +
                               std::to_string(copia.unchanged) + " invariate");
        }
        trasferimento.seconds = secondsSince(inizio);
        run.summary().addTransfer(trasferimento);
    }
    return true;
}

}  // namespace corvane::jobs
