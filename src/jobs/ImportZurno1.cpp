// The cutting machine's production records: the new source records are copied into
// OEE_PRODUCTION_DATA and then interpreted (InterpretaProduzione).

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "jobs/ImportZurno1.h"
#include "jobs/InterpretaProduzione.h"
#include "jobs/JobStatements.h"
#include "jobs/MigrateTable.h"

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

}  // namespace

JobStatements statementsImportZurno1(std::int32_t IdOEEImport, std::int32_t NrMacchina) {
    const std::string macchina = std::to_string(NrMacchina);
    const std::string ultimoId = std::to_string(IdOEEImport);
    JobStatements statements;
    statements.archive.push_back(sqlGuardia(macchina, ultimoId));
    statements.copies.push_back({sqlSorgenteMacchina(macchina, ultimoId), tabellaCopia});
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
        run.AppendLog(rifiuto);
        run.appendMemoLine(rifiuto);
        return false;
    }

    const std::string sqlSorgente = sqlSorgenteMacchina(macchina, ultimoId);
    std::unique_ptr<source::Query> sorgente;
    try {
        sorgente = std::make_unique<source::Query>(*run.sourceConnection());
        sorgente->open(sqlSorgente);
    } catch (const std::exception& error) {
        run.appendMemoLine(std::string("Errore query: ") + error.what());
        return false;
    }
    // The query's text as a query keeps it: with its closing line break.
    run.appendMemoLine("Importo ProductionData: " + sqlSorgente + "\r\n");
    MigrateTable(run, *sorgente, *run.archive(), tabellaCopia);
    sorgente.reset();
    // From here on the copied records are committed, whatever happens to their interpretation.

    const ConteggiProduzione conteggi = InterpretaProduzione(run, IdOEEImport, NrMacchina);
    const bool ok = conteggi.riuscita;
    run.summary().addCount("records copied", static_cast<long long>(run.lastCopy().inserted));
    run.summary().addCount("documents read", conteggi.documenti);
    run.summary().addCount("production rows written", ok ? conteggi.produzioni : 0);
    run.summary().addCount("size rows written", ok ? conteggi.taglie : 0);
    run.summary().addCount("time documents applied", ok ? conteggi.tempi : 0);
    if (!ok) {
        run.summary().addNote(
            "A statement failed (see the messages above): every production row, size row and "
            "cutting time of this run was rolled back; the copied records remain.");
    }
    return ok;
}

}  // namespace corvane::jobs
