// The cutting machine's production records: the new source records are copied into
// OEE_PRODUCTION_DATA and interpreted (InterpretaProduzione), all of it in one transaction that
// holds the job's tables for the whole run.

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "jobs/ImportZurno1.h"
#include "jobs/InterpretaProduzione.h"
#include "jobs/JobStatements.h"
#include "jobs/MigrateTable.h"
#include "jobs/Refusal.h"
#include "jobs/RiservaTabelle.h"

namespace corvane::jobs {

namespace {

// Records of the machine past the given id.
std::string sqlGuardia(const std::string& macchina, const std::string& ultimoId) {
    return "SELECT COALESCE(COUNT(*),0) TOT FROM OEE_PRODUCTION_DATA WHERE ID_MACCHINA = " +
           macchina + " AND ID > " + ultimoId;
}

std::string sqlSorgenteMacchina(const std::string& macchina, const std::string& ultimoId) {
    return "SELECT " + macchina + " AS ID_MACCHINA, Id, DataXML FROM ProductionData WHERE Id > " +
           ultimoId;
}

constexpr const char* tabellaCopia = "OEE_PRODUCTION_DATA";

const std::vector<std::string> tabelleProduzione = {"OEE_PRODUCTION_DATA", "OEE_LB_PRODUZIONI",
                                                    "OEE_LB_PRODUZIONI_RIGHE"};

// The job's tables for this run. QueryAux1's view of the archive was taken at start-up, before
// another run of the job may have committed: it is taken again once the tables are held, so that
// the last imported id and the guard count what that run imported.
std::optional<fb::Transaction> riservaProduzione(Run& run, std::int32_t NrMacchina) {
    auto lavoro = RiservaTabelle(run, "ImportZurno1 NrMacchina " + std::to_string(NrMacchina),
                                 tabelleProduzione);
    if (lavoro) {
        run.startQueryAux1();
    }
    return lavoro;
}

void aggiungiConteggi(Run& run, const ConteggiProduzione& conteggi) {
    const bool ok = conteggi.riuscita;
    run.summary().addCount("records copied",
                           ok ? static_cast<long long>(run.lastCopy().inserted) : 0);
    run.summary().addCount("documents read", conteggi.documenti);
    run.summary().addCount("records passed over", conteggi.saltati);
    run.summary().addCount("production rows written", ok ? conteggi.produzioni : 0);
    run.summary().addCount("size rows written", ok ? conteggi.taglie : 0);
    run.summary().addCount("time documents applied", ok ? conteggi.tempi : 0);
}

const char* const notaNienteResta =
    "Nothing of this run remains, its copied records included: the next run does the same "
    "records again.";

bool importa(Run& run, fb::Transaction& lavoro, std::int32_t IdOEEImport, std::int32_t NrMacchina) {
    const std::string macchina = std::to_string(NrMacchina);
    const std::string ultimoId = std::to_string(IdOEEImport);

    // Records of this machine past the given id mean that this id is not the last one imported:
    // importing from it would interpret records twice.
    run.queryAux1()->close();
    run.queryAux1()->prepare(sqlGuardia(macchina, ultimoId));
    run.queryAux1()->execute();
    run.queryAux1()->fetch();
    if (run.queryAux1()->asInteger("TOT") > 0) {
        const std::string rifiuto = "ImportZurno1 NrMacchina " + macchina + " IdOEEImport " +
                                    ultimoId + " errore: trovati altri ID già importati";
        refuse(run, rifiuto, RefusalLog::RUN_LOG_TOO);
        return false;
    }

    const std::string sqlSorgente = sqlSorgenteMacchina(macchina, ultimoId);
    std::unique_ptr<source::Query> sorgente;
    if (!reportAndGoOn(run, "Errore query: ", [&] {
            sorgente = std::make_unique<source::Query>(*run.sourceConnection());
            sorgente->open(sqlSorgente);
        })) {
        return false;
    }
    // The query's text as a query keeps it: with its closing line break.
    run.appendMemoLine("Importo ProductionData: " + sqlSorgente + "\r\n");

    // The copied records and their interpretation commit together: a record whose document
    // fails is copied again, and fails again, by every later run until it is corrected, and a
    // run that is killed leaves nothing behind.
    ConteggiProduzione conteggi;
    try {
        MigrateTable(run, *sorgente, *run.archive(), tabellaCopia, &lavoro);
        sorgente.reset();
        conteggi = InterpretaProduzione(run, lavoro, IdOEEImport, NrMacchina);
    } catch (const std::exception&) {
        run.summary().addNote(notaNienteResta);
        throw;  // leaving rolls the work transaction back
    }
    aggiungiConteggi(run, conteggi);
    if (!conteggi.riuscita) {
        lavoro.rollback();
        run.summary().addNote(
            std::string("A statement failed (the messages above name its record, which fails "
                        "every run until it is corrected in the source; see the README). ") +
            notaNienteResta);
        return false;
    }
    lavoro.commit();
    return true;
}

}  // namespace

JobStatements statementsImportZurno1(std::int32_t IdOEEImport, std::int32_t NrMacchina) {
    const std::string macchina = std::to_string(NrMacchina);
    const std::string ultimoId = std::to_string(IdOEEImport);
    JobStatements statements;
    statements.archive.push_back(sqlGuardia(macchina, ultimoId));
    statements.copies.push_back({sqlSorgenteMacchina(macchina, ultimoId), tabellaCopia});
    statements.reserved = tabelleProduzione;
    for (auto& text : statementsInterpretaProduzione(IdOEEImport, NrMacchina)) {
        statements.archive.push_back(std::move(text));
    }
    return statements;
}

std::string sqlUltimoIdMacchina(std::int32_t NrMacchina) {
    return "SELECT COALESCE(MAX(ID),0) ULTIMOID FROM OEE_PRODUCTION_DATA WHERE ID_MACCHINA = " +
           std::to_string(NrMacchina);
}

JobStatements statementsImportZurno1AutoID(std::int32_t NrMacchina) {
    // The last id is known only when the query runs; the statements' shape does not depend on it.
    JobStatements statements = statementsImportZurno1(0, NrMacchina);
    statements.archive.insert(statements.archive.begin(), sqlUltimoIdMacchina(NrMacchina));
    return statements;
}

bool ImportZurno1(Run& run, std::int32_t IdOEEImport, std::int32_t NrMacchina) {
    auto lavoro = riservaProduzione(run, NrMacchina);
    return lavoro && importa(run, *lavoro, IdOEEImport, NrMacchina);
}

bool ImportZurno1AutoID(Run& run, std::int32_t NrMacchina) {
    auto lavoro = riservaProduzione(run, NrMacchina);
    if (!lavoro) {
        return false;
    }
    run.queryAux1()->close();
    run.queryAux1()->prepare(sqlUltimoIdMacchina(NrMacchina));
    run.queryAux1()->execute();
    run.queryAux1()->fetch();
    // Left open: the job runs while this cursor still holds its row.
    return importa(run, *lavoro, run.queryAux1()->asInteger("ULTIMOID"), NrMacchina);
}

}  // namespace corvane::jobs
