// The job of a run without a switch: the parameter file's sections after the first are the
// transfers, each a source query copied into an archive table.

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "archive/Transactions.h"
#include "jobs/ImportDefault.h"
#include "jobs/IncrementalQuery.h"
#include "jobs/MigrateTable.h"
#include "jobs/RiservaTabelle.h"
#include "jobs/TransferOptions.h"
#include "platform/firebird/SqlIdentifier.h"
#include "platform/firebird/Transaction.h"
#include "platform/rtl/Error.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/TextCase.h"

namespace corvane::jobs {

namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The section's own transaction, holding its destination. A table the archive lacks is not
// held: the copy then fails on it, naming it, as a section without these keys does.
std::optional<fb::Transaction> reservedTable(Run& run, const std::string& section,
                                             const std::string& table) {
    const std::string name = fb::catalogueName(table);
    if (table.empty() || !EsisteTabella(*run.archive(), name)) {
        return std::nullopt;
    }
    return reserveSectionTable(run, section, name);
}

// How far the archive goes, and what the query's comparison leaves out there.
void reportBoundary(Run& run, const IncrementalQuery& richiesta, const source::Query& sorgente,
                    const std::string& column, const std::string& table) {
    if (richiesta.ultimo.empty) {
        bool mayBeNull = true;
        for (std::size_t i = 0; i < sorgente.fieldCount(); ++i) {
            if (rtl::sameTextAscii(sorgente.field(i).name, column)) {
                mayBeNull = sorgente.field(i).nullable;
            }
        }
        run.appendMemoLine(
            firstNightLine(richiesta.comparison, column, table, richiesta.ultimo.value, mayBeNull));
    } else {
        run.appendMemoLine("Ultimo " + column + " in " + table + ": " +
                           richiesta.ultimo.value.shown());
    }
    if (!richiesta.keyed) {
        run.appendMemoLine("Incrementale=" + column + ": " +
                           unkeyedWarning(richiesta.comparison, column, table));
    }
}

// The commit of a section's own transaction fails as the copy's own commit would.
void commitSection(Run& run, fb::Transaction& transaction) {
    try {
        transaction.commit();
    } catch (const std::exception& error) {
        run.appendMemoLine(std::string("Errore import: ") + error.what());
        throw;
    }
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
    // The sections after `fallita` did not run: each is listed, so that no configured table
    // goes missing from the summary.
    const auto nonEseguite = [&](std::size_t fallita) {
        for (std::size_t j = fallita + 1; j < sezioni.size(); ++j) {
            RunSummary::Transfer saltato{
                sezioni[j], parametri->readString(sezioni[j], "TabellaDestinazione", "")};
            saltato.notRun = true;
            run.summary().addTransfer(saltato);
        }
    };
    // The first section holds the connection settings, whatever its name.
    for (std::size_t i = 1; i < sezioni.size(); ++i) {
        const auto inizio = std::chrono::steady_clock::now();
        run.setLastCopy({});
        const rtl::IniFile::Value letta = parametri->readValue(sezioni[i], "Query", "");
        const std::string& query = letta.text;
        const std::string tabella = parametri->readString(sezioni[i], "TabellaDestinazione", "");
        const TransferOptions opzioni = readTransferOptions(*parametri, sezioni[i]);
        RunSummary::Transfer trasferimento{sezioni[i], tabella};
        trasferimento.updating = opzioni.aggiorna;
        const auto fallito = [&](const std::string& messaggio) {
            trasferimento.seconds = secondsSince(inizio);
            trasferimento.read = static_cast<long long>(run.lastCopy().read);
            trasferimento.failure = messaggio;
            run.summary().addTransfer(trasferimento);
            run.summary().setError(messaggio);
            nonEseguite(i);
        };

        if (query.empty()) {
            run.appendMemoLine("TipoRiversamento non riconosciuto");
            fallito("Section " + sezioni[i] + " has no Query (TipoRiversamento non riconosciuto)");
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
        // A section that updates or reads only what is new holds its table from before the
        // largest value is read until its rows are committed: a second run of it waits, then
        // reads past what the first one wrote, and never writes the same rows beside it.
        std::optional<fb::Transaction> lavoro;
        try {
            if (!opzioni.error.empty()) {
                throw Error(opzioni.error);
            }
            if (opzioni.aggiorna || !opzioni.incrementale.empty()) {
                lavoro = reservedTable(run, sezioni[i], tabella);
            }
            if (!opzioni.incrementale.empty()) {
                richiesta = incrementalQuery(*run.archive(), sezioni[i], query, tabella,
                                             opzioni.incrementale, lavoro ? &*lavoro : nullptr);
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
            reportBoundary(run, richiesta, *sorgente, opzioni.incrementale, tabella);
        }
        run.appendMemoLine("Importo " + tabella + ": " + query);
        try {
            fb::Transaction* proprio = lavoro ? &*lavoro : nullptr;
            if (opzioni.aggiorna) {
                AggiornaTabella(run, *sorgente, *run.archive(), tabella, proprio, sezioni[i]);
            } else {
                MigrateTable(run, *sorgente, *run.archive(), tabella, proprio, sezioni[i]);
            }
            if (lavoro) {
                commitSection(run, *lavoro);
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
