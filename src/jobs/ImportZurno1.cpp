// The cutting machine's production records: the new source records are copied into
// OEE_PRODUCTION_DATA and then interpreted (InterpretaProduzione).

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "app/TSincroForm.h"
#include "jobs/InterpretaProduzione.h"

namespace corvane {

bool TSincroForm::ImportZurno1(std::int32_t IdOEEImport, std::int32_t NrMacchina) {
    const std::string macchina = std::to_string(NrMacchina);
    const std::string ultimoId = std::to_string(IdOEEImport);

    // Records of this machine past the given id mean that this id is not the last one imported:
    // importing from it would interpret records twice.
    QueryAux1->close();
    QueryAux1->prepare(
        "SELECT COALESCE(COUNT(*),0) TOT FROM OEE_PRODUCTION_DATA WHERE ID_MACCHINA = " + macchina +
        " AND ID > " + ultimoId);
    QueryAux1->execute();
    QueryAux1->fetch();
    if (QueryAux1->asInteger("TOT") > 0) {
        const std::string rifiuto = "ImportZurno1 NrMacchina " + macchina + " IdOEEImport " +
                                    ultimoId + " errore: trovati altri ID già importati";
        AppendLog(rifiuto);
        appendMemoLine(rifiuto);
        return false;
    }

    const std::string sqlSorgente = "SELECT " + macchina +
                                    " AS ID_MACCHINA, Id, DataXML FROM ProductionData WHERE Id > " +
                                    ultimoId;
    std::unique_ptr<source::Query> sorgente;
    try {
        sorgente = std::make_unique<source::Query>(*ADOConnection);
        sorgente->open(sqlSorgente);
    } catch (const std::exception& error) {
        appendMemoLine(std::string("Errore query: ") + error.what());
        return false;
    }
    // The query's text as a query keeps it: with its closing line break.
    appendMemoLine("Importo ProductionData: " + sqlSorgente + "\r\n");
    MigrateTable(*sorgente, *DatabaseVessina, "OEE_PRODUCTION_DATA");
    sorgente.reset();
    // From here on the copied records are committed, whatever happens to their interpretation.

    const jobs::ConteggiProduzione conteggi =
        jobs::InterpretaProduzione(*this, IdOEEImport, NrMacchina);
    const bool ok = conteggi.riuscita;
    runSummary.addCount("records copied", static_cast<long long>(lastCopy().inserted));
    runSummary.addCount("documents read", conteggi.documenti);
    runSummary.addCount("production rows written", ok ? conteggi.produzioni : 0);
    runSummary.addCount("size rows written", ok ? conteggi.taglie : 0);
    runSummary.addCount("time documents applied", ok ? conteggi.tempi : 0);
    if (!ok) {
        runSummary.addNote(
            "A statement failed (see the messages above): every production row, size row and "
            "cutting time of this run was rolled back; the copied records remain.");
    }
    return ok;
}

}  // namespace corvane
