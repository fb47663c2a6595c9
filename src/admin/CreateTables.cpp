/*
 * Makes the missing tables, generators and indexes of an archive and prints one line for each.
 * Named jobs bring their own list of objects; with no names, the sections of the parameter file
 * after the first are taken as transfers, and a missing table is built from the columns its source
 * query describes. One archive connection serves the whole command, while the source connection is
 * opened by the first section that needs it and shared by the later ones. A section hands back
 * whether it has its table and its index, and those counts decide between success and Failure.
 */
#include "admin/CreateTables.h"

#include <exception>
#include <memory>
#include <optional>

#include "admin/ConfiguredArchive.h"
#include "admin/Failure.h"
#include "admin/Usage.h"
#include "archive/Transactions.h"
#include "jobs/CreaOggetti.h"
#include "jobs/IncrementalIndex.h"
#include "jobs/IncrementalQuery.h"
#include "jobs/JobTables.h"
#include "jobs/TabellaDaQuery.h"
#include "jobs/TransferOptions.h"
#include "platform/firebird/SqlIdentifier.h"
#include "platform/rtl/TextCase.h"
#include "platform/source/Connection.h"
#include "platform/source/MarkedParameter.h"
#include "platform/source/PasswordMask.h"
#include "settings/SourceSettings.h"

namespace corvane::admin {

namespace {

void creaPerLavori(fb::Database& archive, const std::vector<std::string>& jobs, std::ostream& out) {
    for (const std::string& nome : jobs) {
        const jobs::JobTables* job = jobs::findJobTables(nome);
        jobs::creaOggettiMancanti(archive, job->objects, [&](const jobs::ObjectOutcome& fatto) {
            out << "[" << job->job << "] " << fatto.what << ": "
                << (fatto.created ? "created" : "already there");
            // The name is added only when foundAs is filled, so that a line can end in "already
            // there (as X)" and show which object was accepted.
            if (!fatto.foundAs.empty()) {
                out << " (as " << fatto.foundAs << ")";
            }
            out << '\n' << std::flush;
        });
    }
}

// The source as a run connects to it: the values of CONFIG, read-only.
std::unique_ptr<source::Connection> apriSorgente(TZevIni22& service) {
    const ConfigSection config = service.config();
    source::ConnectionValues valori;
    try {
        // Both steps come before a connection is attempted, so values that are refused here never
        // reach the driver.
        valori = sourceValues(config);
        refuseUnsafeSourceValues(valori);
    } catch (const std::exception& error) {
        // valori may still be incomplete at this point, so the password to mask is taken from
        // CONFIG itself.
        throw Failure(std::string("the source was not connected: ") +
                      source::maskPassword(error.what(), config.sorgentePassword));
    }
    auto connessione = std::make_unique<source::Connection>();
    try {
        connessione->open(valori);
    } catch (const std::exception& error) {
        // A driver may quote the connection back.
        throw Failure("the source cannot be connected through " + sourceRoute(valori) + ": " +
                      source::maskPassword(error.what(), valori.password));
    }
    return connessione;
}

// The names keep the order of the key, since that order is part of the key. Two names are joined
// by one ", " and an empty key gives an empty text.
std::string colonneChiave(const std::vector<std::string>& chiave) {
    std::string testo;
    for (const auto& nome : chiave) {
        testo += (testo.empty() ? "" : ", ") + fb::catalogueColumnName(nome);
    }
    return testo;
}

// The descending index an Incrementale column is read by, unless one serves already; false,
// said on `err`, when it cannot be made.
bool creaIndiceIncrementale(fb::Database& archive, const std::string& chi,
                            const std::string& tabella, const std::string& colonna,
                            std::ostream& out, std::ostream& err) {
    const std::string nome = jobs::incrementalIndexName(tabella, colonna);
    const std::string cosa = chi + "descending index " + nome + " on " +
                             fb::catalogueName(tabella) + " (" + fb::catalogueColumnName(colonna) +
                             ")";
    try {
        // The answer is the name of an index that already serves, or empty when there is none; it
        // need not be the name computed above.
        const std::string trovato = jobs::incrementalIndex(archive, tabella, colonna);
        if (trovato.empty()) {
            jobs::eseguiDdl(archive, jobs::incrementalIndexDdl(tabella, colonna));
            out << cosa << ": created\n" << std::flush;
        } else {
            out << cosa << ": already there" << (trovato == nome ? "" : " (as " + trovato + ")")
                << '\n'
                << std::flush;
        }
        return true;
    } catch (const std::exception& error) {
        // The exception stops here and becomes false, so an index that cannot be made does not
        // keep the later sections from being handled.
        err << programName << ": " << cosa << " not created: " << error.what() << '\n';
        return false;
    }
}

// Both start as true and a section clears only what failed. A section without a table comes back
// as {false, true}, so its index is not counted as a second failure.
struct SectionOutcome {
    bool table = true;  // the table is there
    bool index = true;  // an Incrementale column has the index it is read by
};

// One transfer section's table, and the index of its Incrementale column; what cannot be made is
// said on `err`.
SectionOutcome creaPerSezione(TZevIni22& service, fb::Database& archive,
                              std::unique_ptr<source::Connection>& sorgente,
                              const rtl::IniFile& parametri, const std::string& sezione,
                              std::ostream& out, std::ostream& err) {
    const std::string chi = "[" + sezione + "] ";
    const std::string tabella = parametri.readString(sezione, "TabellaDestinazione", "");
    if (tabella.empty()) {
        err << programName << ": " << chi << "has no TabellaDestinazione: no table to create\n";
        return {false, true};
    }
    const jobs::TransferOptions opzioni = jobs::readTransferOptions(parametri, sezione);
    // Called only once the table is there, both when it was found and when it was just made.
    // Without an Incrementale column there is nothing to index, which counts as success.
    const auto indice = [&] {
        return opzioni.incrementale.empty() ||
               creaIndiceIncrementale(archive, chi, tabella, opzioni.incrementale, out, err);
    };
    // The lookup and the messages use the catalogue's form of the name; the functions that build
    // DDL are given the name as the section has it.
    const std::string nomeCatalogo = fb::catalogueName(tabella);
    const std::string cosa = chi + "table " + nomeCatalogo;
    // A table that exists needs neither the Query nor the source, so a site whose tables are all
    // there is never connected to its source. The index is still checked.
    if (EsisteTabella(archive, nomeCatalogo)) {
        out << cosa << ": already there\n" << std::flush;
        return {true, indice()};
    }
    try {
        const rtl::IniFile::Value query = parametri.readValue(sezione, "Query", "");
        if (query.text.empty()) {
            throw Failure("the section has no Query to take the columns from");
        }
        // A cut text would be a different statement, or a broken one, and its columns could not be
        // relied on to be those of the transfer.
        if (query.cut) {
            throw Failure("its Query is longer than the " +
                          std::to_string(rtl::IniFile::maxValueLength) +
                          " characters a value may hold");
        }
        // Opened at the first section that lacks its table and kept in the caller's pointer, so
        // later sections reuse the connection.
        if (!sorgente) {
            sorgente = apriSorgente(service);
        }
        // The query as the run gives it to the source: an incremental one with :ULTIMO marked.
        const std::string testo = opzioni.incrementale.empty()
                                      ? query.text
                                      : source::markParameter(query.text, jobs::ultimoName).sql;
        std::vector<source::Field> fields;
        {
            // Preparing is enough to learn the columns; no row is fetched here. The block ends the
            // statement before the DDL runs, and fields keeps what is needed from it.
            source::Query descritta(*sorgente);
            descritta.prepare(testo);
            for (std::size_t i = 0; i < descritta.fieldCount(); ++i) {
                fields.push_back(descritta.field(i));
            }
        }
        const std::vector<std::string>& chiave = opzioni.chiavePrimaria;
        jobs::eseguiDdl(archive, jobs::tabellaDaQuery(tabella, fields, chiave));
        out << cosa << ": created, "
            << (chiave.empty() ? "without a primary key (no ChiavePrimaria): every run adds every "
                                 "row again"
                               : "primary key (" + colonneChiave(chiave) + ")")
            << '\n'
            << std::flush;
    } catch (const Failure&) {
        throw;
    } catch (const std::exception& error) {
        // The section is counted as lacking its table, and the index step is skipped because there
        // is nothing to make it on.
        err << programName << ": " << cosa << " not created: " << error.what() << '\n';
        return {false, true};
    }
    return {true, indice()};
}

void creaPerTrasferimenti(TZevIni22& service, fb::Database& archive, std::ostream& out,
                          std::ostream& err) {
    const auto parametri = service.getFileParametriIni();
    const auto sezioni = parametri->readSections();
    // With only the first section there is nothing to transfer; this is said on out and ends as a
    // success, not as a Failure.
    if (sezioni.size() < 2) {
        out << "no transfer sections in " << parametri->path()
            << " (every section after the first is one): no table to create\n";
        return;
    }
    std::unique_ptr<source::Connection> sorgente;
    std::size_t mancate = 0;
    std::size_t senzaIndice = 0;
    for (std::size_t i = 1; i < sezioni.size(); ++i) {
        const SectionOutcome fatto =
            creaPerSezione(service, archive, sorgente, *parametri, sezioni[i], out, err);
        mancate += fatto.table ? 0 : 1;
        senzaIndice += fatto.index ? 0 : 1;
    }
    // The first section is left out of the total: with 4 sections, of which 2 transfers lack a
    // table, the text is "2 of 3 transfer section(s) have no table".
    if (mancate > 0) {
        throw Failure(std::to_string(mancate) + " of " + std::to_string(sezioni.size() - 1) +
                      " transfer section(s) have no table");
    }
    // Reached only when no table is missing, so a missing table is the failure reported first. The
    // reason for each index is already on err.
    if (senzaIndice > 0) {
        throw Failure(std::to_string(senzaIndice) +
                      " Incrementale column(s) have no descending index to be read by");
    }
}

}  // namespace

void runCreateTables(TZevIni22& service, ui::Desktop& desktop, const std::vector<std::string>& jobs,
                     std::ostream& out, std::ostream& err) {
    // Connected before either way begins, so an archive that cannot be opened ends the command
    // with nothing made.
    fb::Database archive;
    apriArchivioConfigurato(service, desktop, archive);
    if (jobs.empty()) {
        creaPerTrasferimenti(service, archive, out, err);
    } else {
        creaPerLavori(archive, jobs, out);
    }
}

}  // namespace corvane::admin
