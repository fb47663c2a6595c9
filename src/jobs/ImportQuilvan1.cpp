// The carton import: every carton of the warehouse view that holds one article and one lot keeps,
// in WAYDATI2, one GTIN barcode text per carton and article. A carton seen for the first time gets
// its row; a row still waiting for its text (the article had no GTIN yet) gets it as soon as the
// GTIN is there; a carton with its text is left alone. Every run updates the previous one.

#include <exception>
#include <string>
#include <vector>

#include "archive/Transactions.h"
#include "jobs/ImportQuilvan1.h"
#include "jobs/JobStatements.h"
#include "jobs/OttieniCodiceGTIN.h"
#include "jobs/RiservaTabelle.h"
#include "jobs/RowFault.h"
#include "platform/firebird/FirebirdError.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/rtl/ShownText.h"
#include "platform/source/Query.h"

namespace corvane::jobs {

namespace {

// What the job's work transaction holds for the run.
const std::vector<std::string> tabelleRiservate = {"WAYDATI2"};

// One row per carton, and only for cartons of one article and one lot; the expiry and the
// quantity are the largest of its lines (the quantity is not a sum).
constexpr const char* querySorgente =
    "SELECT MAX(scr_codsoc) scr_codsoc, MAX(scd_numordine) scd_numordine, scd_numcart, "
    "MAX(scd_codart) scd_codart, MAX(scd_lotto) scd_lotto, MAX(scd_dtscadenza) scd_dtscadenza, "
    "MAX(scd_qta) scd_qta FROM VW_CASSE_CARTONI GROUP BY scd_numcart HAVING COUNT(DISTINCT "
    "scd_lotto)=1 AND COUNT(DISTINCT scd_codart)=1 ";

constexpr const char* sqlInserisci =
    "INSERT INTO WAYDATI2 (ID, DESCRIZIONE1, DESCRIZIONE2, DESCRIZIONE3) VALUES "
    "(gen_id(IDWAYDATI2COUNTER, 1), :DESCRIZIONE1, :DESCRIZIONE2, :DESCRIZIONE3)";

// Only the rows of the carton still without their text change.
constexpr const char* sqlAggiorna =
    "UPDATE WAYDATI2 SET DESCRIZIONE2 = :DESCRIZIONE2 WHERE DESCRIZIONE1=:DESCRIZIONE1 AND "
    "DESCRIZIONE2='' AND DESCRIZIONE3=:DESCRIZIONE3";

constexpr const char* sqlConta =
    "SELECT COALESCE(COUNT(*),0) AS TOT, MAX(DESCRIZIONE2) DESCRIZIONE2 FROM WAYDATI2 WHERE "
    "DESCRIZIONE1=:DESCRIZIONE1 AND DESCRIZIONE3=:DESCRIZIONE3";

}  // namespace

JobStatements statementsImportQuilvan1() {
    JobStatements statements;
    statements.source.push_back(querySorgente);
    statements.archive = {sqlInserisci, sqlAggiorna, sqlConta, sqlRicercaArticolo()};
    statements.reserved = tabelleRiservate;
    return statements;
}

bool ImportQuilvan1(Run& run) {
    bool risultato = true;
    source::Query cartoni(*run.sourceConnection());
    if (!reportAndGoOn(run, "Errore query: ", [&] { cartoni.open(querySorgente); })) {
        return false;
    }

    // Two runs at once would both count a carton as new and both insert it: the run holds
    // WAYDATI2 (RiservaTabelle), and only the transaction that holds it may write it, so the
    // insert and the update share it. The count runs in a transaction of its own, started once
    // the table is held, so that it sees what another run committed; it does not see this run's
    // inserts, which is fine since the query gives every carton once. Any error other than one
    // of a carton's own statements leaves here with nothing committed: the transactions roll
    // back.
    auto riservata = RiservaTabelle(run, "ImportQuilvan1", tabelleRiservate, RefusalLog::MEMO_ONLY);
    if (!riservata) {
        return false;
    }
    fb::Transaction& transazioneScritture = *riservata;
    fb::Statement inserisci(*run.archive(), transazioneScritture);
    inserisci.prepare(sqlInserisci);
    fb::Statement aggiorna(*run.archive(), transazioneScritture);
    aggiorna.prepare(sqlAggiorna);
    fb::Transaction transazioneConta = NuovaTransazione(run.archive(), opzioniPredefinite);
    fb::Statement conta(*run.archive(), transazioneConta);
    conta.prepare(sqlConta);

    const std::size_t numcartCampo = cartoni.fieldIndex("scd_numcart");
    const std::size_t codartCampo = cartoni.fieldIndex("scd_codart");
    const std::size_t lottoCampo = cartoni.fieldIndex("scd_lotto");
    const std::size_t scadenzaCampo = cartoni.fieldIndex("scd_dtscadenza");
    const std::size_t qtaCampo = cartoni.fieldIndex("scd_qta");
    long long letti = 0, aggiunti = 0, completati = 0, falliti = 0;
    for (; !cartoni.eof(); cartoni.next()) {
        ++letti;
        const std::string numcart = cartoni.asString(numcartCampo);
        const std::string codart = cartoni.asString(codartCampo);
        // A statement that fails for one carton (a carton number longer than its column, say)
        // leaves that carton, named, and the run goes on; the transactions stay usable for the
        // next carton. A stop, or memory run out, is not the carton's fault and ends the run.
        const auto scarta = [&](const fb::FirebirdError& error) {
            if (failureEndsTheJob()) {
                throw;
            }
            const std::string riga = "Carton " + rtl::shownValue(numcart) + " (article " +
                                     rtl::shownValue(codart) + "): " + error.what();
            run.appendMemoLine(riga);
            run.summary().setError(riga);
            risultato = false;
            ++falliti;
        };

        bool nuovo = false;
        try {
            conta.close();
            conta.setText("DESCRIZIONE1", numcart);
            conta.setText("DESCRIZIONE3", codart);
            conta.execute();
            conta.fetch();
            nuovo = conta.asInteger("TOT") < 1;
            if (!nuovo && !conta.asString("DESCRIZIONE2").empty()) {
                continue;  // the carton has its text
            }
        } catch (const fb::FirebirdError& error) {
            scarta(error);
            continue;
        }

        const std::string codice =
            OttieniCodiceGTIN(run, codart, cartoni.asString(lottoCampo),
                              cartoni.asDateTime(scadenzaCampo), cartoni.asExtended(qtaCampo));
        fb::Statement& scrivi = nuovo ? inserisci : aggiorna;
        try {
            scrivi.setText("DESCRIZIONE1", numcart);
            scrivi.setText("DESCRIZIONE2", codice);
            scrivi.setText("DESCRIZIONE3", codart);
            scrivi.execute();
            if (nuovo) {
                ++aggiunti;
            } else if (!codice.empty() && scrivi.affectedRows() > 0) {
                // Filled: an empty text became the GTIN text. Without a GTIN the update writes
                // the empty text over the empty text, and a NULL text is not matched at all.
                ++completati;
            }
        } catch (const fb::FirebirdError& error) {
            scarta(error);
        }
    }

    transazioneScritture.commit();
    run.summary().addCount("cartons read", letti);
    run.summary().addCount("cartons added", aggiunti);
    run.summary().addCount("cartons filled", completati);
    run.summary().addCount("cartons failed", falliti);
    return risultato;
}

}  // namespace corvane::jobs
